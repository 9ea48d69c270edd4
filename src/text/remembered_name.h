#pragma once
// The names the program remembers (sprite, merge, palette, animation, frame and picture names)
// and the files it makes from them keep the first eight characters of what was typed, as many as
// a name field shows.
#include <cstddef>
#include <string>
#include <string_view>

namespace quilbo {

constexpr size_t kRememberedNameLength = 8;

inline std::string rememberedName(std::string_view name) {
  return std::string(name.substr(0, kRememberedNameLength));
}

}  // namespace quilbo
