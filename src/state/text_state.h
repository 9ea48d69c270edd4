#pragma once
// The text floor's record: the name prompts' default and the message strip's capture.
#include <cstdint>
#include <string>

namespace quilbo {

struct TextState {
  std::string defaultName;          // every name prompt starts with it
  uint8_t* messageStrip = nullptr;  // capture of the strip while it is open (workshop)
};

}  // namespace quilbo
