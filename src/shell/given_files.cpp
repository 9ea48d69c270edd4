// Bringing in the files the user hands over from the desktop: by their kind, where they are.
#include "shell/given_files.h"

#include <deque>
#include <string>
#include <system_error>
#include <vector>

#include "editor/palette_file_io.h"
#include "editor/sprite_reading.h"
#include "editor/undo_history.h"
#include "files/files_panel.h"
#include "formats/colours.h"
#include "formats/picture_sprites.h"
#include "formats/png_codec.h"
#include "screen/panel_screen.h"
#include "screen/pointer.h"
#include "text/beeps.h"
#include "text/bilingual.h"
#include "text/font.h"
#include "text/prompts.h"
#include "text/remembered_name.h"
#include "workshop/picture_workshop.h"

namespace quilbo {

namespace {

namespace fs = std::filesystem;

constexpr Bilingual kNameNotKept{"NOMBRE NO RECORDADO: LARGO O RARO   ",
                                 "NAME NOT KEPT: LONG OR ODD LETTERS  "};
constexpr Bilingual kNotAPicture{"IMAGEN PNG ILEGIBLE                 ",
                                 "CANNOT READ THIS PNG PICTURE        "};
constexpr Bilingual kSeeThrough{"IMAGEN CON PIXELS SEMITRANSPARENTES ",
                                "PICTURE HAS HALF SEE-THROUGH PIXELS "};
// No PNG file of a sprite's size comes near this; a larger one is not read.
constexpr uint32_t kLargestPng = 4u << 20;
constexpr Bilingual kUnknownKind{"NO ABRO ESTA CLASE DE ARCHIVO      ",
                                 "CANNOT OPEN THIS KIND OF FILE       "};

enum class Kind { Sprite, Palette, Animation, Picture, Png, Other };

Kind kindOf(const fs::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".spr") return Kind::Sprite;
  if (extension == ".pal") return Kind::Palette;
  if (extension == ".ani") return Kind::Animation;
  if (extension == ".pcx") return Kind::Picture;
  if (extension == ".png") return Kind::Png;
  return Kind::Other;
}

// A name the program's prompts could have given: one to eight letters or digits. Anything longer
// or odder would be cut or lost when remembered, so it is not remembered at all.
bool nameFits(const std::string& stem) {
  if (stem.empty() || stem.size() > kRememberedNameLength) return false;
  for (char c : stem) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

void say(Program& p, const Bilingual& text) {
  showMessage(p, inLanguage(p, text));
  errorBeep(p);
  keepMessageOnLine(p);
}

// A PNG picture becomes a sprite as the converter makes one: at most 62x39, an indexed picture
// with its own indices, any other in the work palette's nearest colours, see-through pixels
// colour 0. True when it came onto the canvas.
bool loadPngSprite(Program& p, std::string_view name, const FileToRead& file) {
  std::vector<uint8_t> bytes;
  uint32_t size = 0;
  const uint8_t code = readFileBlock(p.m.files, file, bytes, kLargestPng, &size);
  if (code != dos::kOk) {
    reportIoError(p, code);
    keepMessageOnLine(p);
    return false;
  }
  PngPicture picture;
  std::string reason;
  if (size > kLargestPng ||
      !decodePng(bytes, kLargestWidthM1 + 1u, kLargestHeightM1 + 1u, picture, reason)) {
    say(p, reason.find("larger than") != std::string::npos ? kSpriteTooBig : kNotAPicture);
    return false;
  }
  std::vector<uint8_t> block;
  if (!spriteBlockOfPicture(picture, widenPalette(p.workPalette), block, reason)) {
    say(p, kSeeThrough);
    return false;
  }
  loadSpriteBlock(p, name, block.data());
  return true;
}

}  // namespace

void bringInFile(Program& p, const fs::path& file) {
  const Kind kind = kindOf(file);
  if (kind == Kind::Other) {
    say(p, kUnknownKind);
    return;
  }
  const std::string stem = file.stem().string();
  const bool fits = nameFits(stem);
  const std::string name = fits ? stem : std::string();
  // A file of the working directory is read by its name, as a prompt's answer is; any other
  // where it lies, and so is a link the user named, which the directory's own names never follow
  // out of it.
  std::error_code error;
  const bool here = fs::equivalent(file.parent_path(), p.m.files.directory(), error) &&
                    !fs::is_symlink(file, error);
  const FileToRead source =
      here && fits ? FileToRead{file.filename().string(), {}} : FileToRead{{}, file};

  bool broughtIn = false;
  switch (kind) {
    case Kind::Sprite:
      broughtIn = loadSpriteFile(p, name, source);
      commitHistoryStep(p, HistoryAction::Load);
      break;
    case Kind::Png:
      broughtIn = loadPngSprite(p, name, source);
      commitHistoryStep(p, HistoryAction::Load);
      break;
    case Kind::Palette:
      broughtIn = loadPaletteFile(p, source);
      if (broughtIn && fits) p.editor.paletteName = rememberedName(name);
      if (!broughtIn) keepMessageOnLine(p);
      commitHistoryStep(p, HistoryAction::PaletteLoad);
      break;
    case Kind::Animation:
      // Read when the panel opens, with its palette question and its frames.
      p.givenAnimation = Program::GivenAnimation{name, source};
      if (fits) p.animationName = rememberedName(name);
      broughtIn = true;
      break;
    case Kind::Picture:
      runPictureWorkshopWith(p, name, source);
      p.m.arena.release(p.editor.startupMark);
      commitHistoryStep(p, p.pictureEditPending ? HistoryAction::Edit : HistoryAction::Workshop);
      // The workshop shows its own messages; once it is left, nothing more is said.
      return;
    case Kind::Other:
      break;
  }
  if (broughtIn && !fits) say(p, kNameNotKept);
}

void bringInDroppedFiles(Program& p) {
  std::deque<fs::path>& dropped = p.m.droppedFiles;
  if (dropped.empty()) return;
  erasePointer(p);
  while (!dropped.empty()) {
    const fs::path file = dropped.front();
    dropped.pop_front();
    bringInFile(p, file);
  }
  saveUnderPointer(p);
  drawPointer(p);
}

}  // namespace quilbo
