#pragma once
// The speaker as sound: a square wave at the speaker's frequency, silence between tones.
//
// Tone changes are placed on the sample clock by their machine time stamps, so a 30 ms tone
// lasts 30 ms however late the host hears of it. A tone fades in and out over a couple of
// milliseconds, which removes the clicks of a wave cut off in mid-swing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace quilbo {

class ToneSynth {
 public:
  explicit ToneSynth(int sampleRate, int16_t amplitude = 5000)
      : rate_(sampleRate), amplitude_(amplitude), rampSamples_(std::max(1, sampleRate / 500)) {}

  int sampleRate() const { return rate_; }
  int rampSamples() const { return rampSamples_; }
  // The next sample render() will produce.
  uint64_t position() const { return position_; }
  // Silent, and nothing is waiting to sound.
  bool idle() const { return changes_.empty() && hz_ == 0 && level_ == 0; }

  // From sample `at` on, the frequency is hz (0: silence). A time already played means now.
  void schedule(uint64_t at, uint16_t hz) {
    at = std::max(at, position_);
    if (!changes_.empty()) at = std::max(at, changes_.back().at);
    changes_.push_back({at, hz});
  }

  void render(int16_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i, ++position_) {
      while (!changes_.empty() && changes_.front().at <= position_) {
        hz_ = changes_.front().hz;
        if (hz_ != 0) soundingHz_ = hz_;
        changes_.pop_front();
      }
      if (hz_ != 0 && level_ < rampSamples_) ++level_;
      if (hz_ == 0 && level_ > 0) --level_;
      if (level_ == 0) {
        phase_ = 0;  // the next tone starts at the top of its wave
        out[i] = 0;
        continue;
      }
      int32_t value = int32_t(amplitude_) * level_ / rampSamples_;
      out[i] = int16_t(phase_ < uint64_t(rate_) ? value : -value);
      // Phase counts in steps of hz over a period of 2 * rate samples: exact, no drift.
      phase_ += 2 * uint64_t(soundingHz_);
      if (phase_ >= 2 * uint64_t(rate_)) phase_ -= 2 * uint64_t(rate_);
    }
  }

 private:
  struct Change {
    uint64_t at;
    uint16_t hz;
  };
  int rate_;
  int16_t amplitude_;
  int rampSamples_;
  std::deque<Change> changes_;
  uint64_t position_ = 0;
  uint16_t hz_ = 0, soundingHz_ = 0;
  int level_ = 0;
  uint64_t phase_ = 0;
};

// Puts speaker changes stamped with machine time on a synthesiser's sample clock, keeping their
// spacing: a beep of 30 ms lasts 30 ms, and tones 100 ms apart stay 100 ms apart. The first tone
// is placed `leadSamples` after the sample being played, which leaves the host time to hear of the
// change that ends it. When machine time and the sample clock have drifted apart (the machine
// let a lag go), the next change starts afresh the same way.
class SpeakerTrack {
 public:
  SpeakerTrack(int sampleRate, uint64_t leadSamples) : rate_(sampleRate), lead_(leadSamples) {}

  void add(ToneSynth& synth, uint64_t timeUs, uint16_t hz) {
    uint64_t now = synth.position();
    bool anchor = !anchored_ || timeUs < anchorUs_;
    uint64_t at = 0;
    if (!anchor) {
      at = anchorSample_ + (timeUs - anchorUs_) * uint64_t(rate_) / 1'000'000;
      if (at < now || at > now + lead_ + uint64_t(rate_) / 10) anchor = true;
    }
    if (anchor) {
      anchored_ = true;
      anchorUs_ = timeUs;
      anchorSample_ = now + lead_;
      at = anchorSample_;
    }
    synth.schedule(at, hz);
  }

 private:
  int rate_;
  uint64_t lead_;
  bool anchored_ = false;
  uint64_t anchorUs_ = 0, anchorSample_ = 0;
};

}  // namespace quilbo
