#pragma once
// Thumbnails of the editor's files for file managers: a sprite on the palette the editor shows it
// in, a palette as its 256 swatches, an animation as its first frame, each enlarged a whole
// number of times so that every pixel stays sharp.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/colours.h"

namespace quilbo::convert {

// The largest size asked for that is honoured; a larger one is taken as this (the largest size
// desktops keep thumbnails in), so that no request makes a picture of unbounded size.
constexpr int kLargestThumbnail = 1024;

struct Thumbnail {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;  // palette indices, row by row
  Palette8 palette{};
  int transparentIndex = -1;  // colour 0 of sprites and frames, the empty pixel; -1 for none
};

// Reads the file (by its extension, .spr .pal .ani in any letter case, or else by its content)
// and draws its picture as large as fits in size x size pixels, at least at its own size. A file
// the editor would not show, or one that is not an ordinary file, is refused with a reason. Reads
// only small, bounded amounts: the file itself and, for an animation, its first frame's sprite and
// its palette found beside it by name.
bool makeThumbnail(const std::string& path, int size, Thumbnail& thumbnail, std::string& reason);

// Writes the thumbnail's file. Thumbnail services create the output file themselves and may read
// it back through the descriptor they keep open, so an ordinary file already at the path is
// written in place; any other path gets a new file that appears only when complete (written
// beside it under a temporary name and renamed), so that a link there is replaced and never
// written through.
bool writeThumbnailFile(const std::string& path, std::span<const uint8_t> bytes,
                        std::string& reason);

}  // namespace quilbo::convert
