// The sprite to and from the desktop's clipboard, as PNG pictures.
#include "shell/clipboard_keys.h"

#include <string>
#include <vector>

#include "editor/canvas.h"
#include "editor/tools.h"
#include "editor/undo_history.h"
#include "files/sprites_panel.h"
#include "formats/colours.h"
#include "formats/picture_sprites.h"
#include "formats/png_codec.h"
#include "platform/keyboard.h"
#include "screen/panel_screen.h"
#include "text/beeps.h"
#include "text/bilingual.h"
#include "text/font.h"

namespace quilbo {

namespace {

// A picture from another program is decoded whole before its corner is taken; larger ones are
// refused so that a paste cannot take the memory of a huge screenshot.
constexpr uint32_t kLargestPastedSide = 4096;
constexpr uint32_t kLargestWidth = 62, kLargestHeight = 39;

constexpr Bilingual kCopied{"SPRITE COPIADO AL PORTAPAPELES      ",
                            "SPRITE COPIED TO THE CLIPBOARD      "};
constexpr Bilingual kNoPicture{"NO HAY IMAGEN EN EL PORTAPAPELES    ",
                               "NO PICTURE ON THE CLIPBOARD         "};

// The clipboard's picture: its PNG file decoded, or the pixels a host gave.
bool pictureOnClipboard(const Clipboard& clipboard, PngPicture& picture) {
  if (clipboard.kind != Clipboard::Kind::Image) return false;
  std::string reason;
  if (!clipboard.bytes.empty())
    return decodePng(clipboard.bytes, kLargestPastedSide, kLargestPastedSide, picture, reason);
  if (clipboard.width == 0 || clipboard.height == 0 || clipboard.width > kLargestPastedSide ||
      clipboard.height > kLargestPastedSide ||
      clipboard.rgba.size() != size_t(clipboard.width) * clipboard.height * 4)
    return false;
  picture = PngPicture{};
  picture.width = clipboard.width;
  picture.height = clipboard.height;
  picture.pixels = clipboard.rgba;
  return true;
}

void refuse(Program& p, const Bilingual& text) {
  showMessage(p, inLanguage(p, text));
  errorBeep(p);
}

}  // namespace

void runClipboardKey(Program& p, const KeyRead& key) {
  if (key.extended) return;
  if (key.code == controlCode('c')) copySpriteToClipboard(p);
  if (key.code == controlCode('v')) pasteClipboardPicture(p);
}

void copySpriteToClipboard(Program& p) {
  HistoryPicture work;
  readWork(p, work);
  const uint32_t width = uint32_t(spriteWidth(p)), height = uint32_t(spriteHeight(p));
  std::vector<uint8_t> pixels;
  pixels.reserve(size_t(width) * height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      pixels.push_back(work[history_layout::pixelAt(int(x), int(y))]);
  // As a PNG file where the program has its codec, and always as pixels, for a host that hands
  // pictures over itself.
  const Palette8 palette = widenPalette(p.workPalette);
  std::vector<uint8_t> png, rgba;
  rgba.reserve(pixels.size() * 4);
  for (uint8_t index : pixels) {
    rgba.insert(rgba.end(), &palette[size_t(index) * 3], &palette[size_t(index) * 3] + 3);
    rgba.push_back(index == 0 ? 0 : 255);
  }
  std::string reason;
  if (!encodeIndexedPng(width, height, pixels, palette, 0, png, reason)) png.clear();
  p.m.clipboard.putPicture(std::move(png), width, height, std::move(rgba));
  showMessage(p, inLanguage(p, kCopied));
}

void pasteClipboardPicture(Program& p) {
  Clipboard& clipboard = p.m.clipboard;
  clipboard.refresh();
  PngPicture picture;
  if (!pictureOnClipboard(clipboard, picture)) {
    refuse(p, kNoPicture);
    return;
  }
  const std::vector<uint8_t> block =
      pastedSpriteBlock(picture, widenPalette(p.workPalette), kLargestWidth, kLargestHeight);
  if (block.empty()) {
    refuse(p, kNoPicture);
    return;
  }
  // As MERGE: the cut marking goes, BACK gives back the sprite as it was, and the copies fixed
  // are one step of the history.
  if (p.editor.cut.marked()) dropCutMarking(p);
  erasePointer(p);
  takeSnapshot(p);
  placeFloatingCopy(p, block.data());
  waitForButtonsUp(p);
  p.pointer.buttonsNow = 0;
  commitHistoryStep(p, HistoryAction::Merge);
  saveUnderPointer(p);
  drawPointer(p);
}

}  // namespace quilbo
