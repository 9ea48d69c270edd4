// The speaker's tones played through SDL's audio.
#include "hosts/sdl/sdl_sound.h"

#include <fcntl.h>
#include <unistd.h>

#include "hosts/live/paced_host.h"

namespace quilbo {
namespace {

constexpr int kSampleRate = 48000;
constexpr int kBufferSamples = 2048;  // about 43 ms: the sound thread wakes rarely

// Sound libraries complain on standard error when a machine has no sound card; having no sound
// is fine here, so they are kept quiet while the device is looked for.
class QuietStandardError {
 public:
  QuietStandardError() {
    saved_ = dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

SdlSound::~SdlSound() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlSound::open() {
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &SdlSound::fill;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    // Nothing to play on: stop SDL's watch for sound devices too, which wakes ten times a second.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  synth_ = std::make_unique<ToneSynth>(have.freq);
  // A tone after a silence starts one buffer, ten milliseconds and the furthest the machine may
  // run ahead of the wall clock late: time enough for the host to hear of its end, however the
  // machine's bursts fall. Without the last part, a tone heard while the machine ran ahead had
  // its end heard too late to keep its length, and a 30 ms tone sounded twice as long.
  const uint64_t ahead = PacedHost::kQuietAheadUs * uint64_t(have.freq) / 1'000'000;
  track_ =
      std::make_unique<SpeakerTrack>(have.freq, uint64_t(have.samples) + have.freq / 100 + ahead);
  SDL_PauseAudioDevice(device_, 0);
}

void SdlSound::take(const Speaker& speaker) {
  const auto& log = speaker.log();
  if (taken_ == log.size()) return;
  if (device_ == 0) {
    taken_ = log.size();
    return;
  }
  SDL_LockAudioDevice(device_);
  for (; taken_ < log.size(); ++taken_) track_->add(*synth_, log[taken_].timeUs, log[taken_].hz);
  SDL_UnlockAudioDevice(device_);
}

void SdlSound::fill(void* self, Uint8* stream, int bytes) {
  auto* sound = static_cast<SdlSound*>(self);
  sound->synth_->render(reinterpret_cast<int16_t*>(stream), size_t(bytes) / sizeof(int16_t));
}

}  // namespace quilbo
