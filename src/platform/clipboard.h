#pragma once
// The desktop's clipboard as the program sees it: an image (the bytes of a PNG file) or a text.
// A host carries it between the program and the desktop's clipboard, or a script's stand-in.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quilbo {

struct Clipboard {
  enum class Kind : uint8_t { Empty, Image, Text };
  Kind kind = Kind::Empty;
  std::vector<uint8_t> bytes;  // a PNG file for an image, the characters for a text

  // Set by a host. `fetch` brings what the desktop's clipboard holds now into the record, before
  // the program reads it; `publish` hands the record to the desktop after the program filled it.
  std::function<void(Clipboard&)> fetch;
  std::function<void(const Clipboard&)> publish;

  // What the program calls.
  void refresh() {
    if (fetch) fetch(*this);
  }
  void put(Kind newKind, std::vector<uint8_t> newBytes) {
    kind = newKind;
    bytes = std::move(newBytes);
    if (publish) publish(*this);
  }
  std::string text() const {
    return kind == Kind::Text ? std::string(bytes.begin(), bytes.end()) : "";
  }
};

}  // namespace quilbo
