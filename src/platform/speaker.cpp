// The speaker's log of tones.
#include "platform/speaker.h"

namespace quilbo {

void Speaker::set(uint64_t timeUs, uint16_t hz) {
  if (hz == hz_) return;
  hz_ = hz;
  log_.push_back(ToneChange{timeUs, hz});
}

}  // namespace quilbo
