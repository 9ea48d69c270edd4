#pragma once
// The speaker through the sound card, for the window host.
#include <SDL.h>

#include <cstddef>
#include <memory>

#include "hosts/sdl/tone_synth.h"
#include "platform/speaker.h"

namespace quilbo {

// The speaker through the sound card. Without a sound device the run goes on in silence.
class SdlSound {
 public:
  SdlSound() = default;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;
  ~SdlSound();

  void open();
  bool playing() const { return device_ != 0; }
  // Hands the speaker's new changes to the sound thread.
  void take(const Speaker& speaker);

 private:
  static void fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<ToneSynth> synth_;
  std::unique_ptr<SpeakerTrack> track_;
  size_t taken_ = 0;
};

}  // namespace quilbo
