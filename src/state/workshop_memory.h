#pragma once
// What the picture workshop keeps between visits.
#include <cstdint>
#include <string>

namespace quilbo {

// What the picture workshop keeps from one visit to the next, besides the picture buffer and the
// pending-edit flag.
struct WorkshopMemory {
  // Top-left pixel of the last EDIT box, 0..258 and 0..161; the edited sprite returns there.
  int16_t editBoxX = 0, editBoxY = 0;
  std::string pcxBaseName;  // the last picture asked for, at most 8 characters
};

}  // namespace quilbo
