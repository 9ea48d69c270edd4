#pragma once
// The PC speaker, every change logged with its machine time.
#include <cstdint>
#include <vector>

namespace quilbo {

struct ToneChange {
  uint64_t timeUs;  // machine time of the change
  uint16_t hz;      // 0 is silence
};

// The PC speaker. Every change is logged with its machine time; the hosts play or dump the log.
class Speaker {
 public:
  void set(uint64_t timeUs, uint16_t hz);  // a repeated frequency is not logged twice
  uint16_t frequency() const { return hz_; }
  const std::vector<ToneChange>& log() const { return log_; }

 private:
  uint16_t hz_ = 0;
  std::vector<ToneChange> log_;
};

}  // namespace quilbo
