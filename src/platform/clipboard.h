#pragma once
// The desktop's clipboard as the program sees it: a picture or a text. A host carries it between
// the program and the desktop's clipboard, or a script's stand-in.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quilbo {

struct Clipboard {
  enum class Kind : uint8_t { Empty, Image, Text };
  Kind kind = Kind::Empty;
  // A picture as the bytes of a PNG file, a text as its characters.
  std::vector<uint8_t> bytes;
  // A picture also (or only, from a host that decodes pictures itself, as the web page does)
  // as width x height RGBA pixels, row by row.
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;

  // Set by a host. `fetch` brings what the desktop's clipboard holds now into the record, before
  // the program reads it; `publish` hands the record to the desktop after the program filled it.
  std::function<void(Clipboard&)> fetch;
  std::function<void(const Clipboard&)> publish;

  // What the program calls.
  void refresh() {
    if (fetch) fetch(*this);
  }
  void putPicture(std::vector<uint8_t> png, uint32_t pixelsWide, uint32_t pixelsHigh,
                  std::vector<uint8_t> pixels) {
    kind = Kind::Image;
    bytes = std::move(png);
    width = pixelsWide;
    height = pixelsHigh;
    rgba = std::move(pixels);
    if (publish) publish(*this);
  }
  // For hosts: the record as the desktop's clipboard holds it.
  void hold(Kind newKind, std::vector<uint8_t> newBytes) {
    kind = newKind;
    bytes = std::move(newBytes);
    width = height = 0;
    rgba.clear();
  }
  std::string text() const {
    return kind == Kind::Text ? std::string(bytes.begin(), bytes.end()) : "";
  }
};

}  // namespace quilbo
