#pragma once
#include <cstdint>
#include <string>

namespace quilbo {

struct TextState {
  std::string defaultName;          // every name prompt starts with it
  uint8_t* messageStrip = nullptr;  // capture of the strip while it is open (workshop)
};

}  // namespace quilbo
