#pragma once
// Reading a .spr file for the canvas, with the checks LOAD and MERGE share.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/sprite_file.h"
#include "platform/file_blocks.h"
#include "state/program.h"
#include "text/bilingual.h"

namespace quilbo {

// Files of this many bytes or more are refused before they are read.
constexpr uint32_t kSpriteFileLimit = 2506;
constexpr uint16_t kLargestWidthM1 = 61, kLargestHeightM1 = 38;

constexpr Bilingual kSpriteTooBig{"      SPRITE DEMASIADO GRANDE       ",
                                  "           SPRITE TOO BIG           "};
constexpr Bilingual kSpriteDoesNotFit{"SP NO ENTRA EN PANTALLA DE SPRITES",
                                      "SPRITE NOT ENTER ON SPRITES SCREEN"};

// The file a typed name stands for: its first 8 characters, as DOS kept them, and ".spr". So a
// nine-character name saves and loads the file the remembered name and the directory list show.
std::string spriteFileName(std::string_view name);

enum class SpriteRead {
  Read,        // the bytes hold a whole sprite of at most 62x39
  Failed,      // reported: the file could not be read, is too long, or holds fewer bytes than
               // its header claims
  DoesNotFit,  // the header is larger than 62x39; its message is shown and the beep sounded
};

// Reads `fileName` (with extension) into `bytes` and its header into `header`. Every failure has
// been shown on the message line when this returns; nothing of the program has changed.
SpriteRead readSpriteFile(Program& p, std::string_view fileName, std::vector<uint8_t>& bytes,
                          SpriteHeader& header);
SpriteRead readSpriteFile(Program& p, const FileToRead& file, std::vector<uint8_t>& bytes,
                          SpriteHeader& header);

}  // namespace quilbo
