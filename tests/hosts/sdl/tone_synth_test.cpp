// The square wave of the speaker's tones: their lengths, fades and machine-time spacing.
#include "hosts/sdl/tone_synth.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace quilbo {
namespace {

constexpr int kRate = 48000;

std::vector<int16_t> render(ToneSynth& synth, size_t count) {
  std::vector<int16_t> samples(count);
  synth.render(samples.data(), count);
  return samples;
}

// First and one past the last sample that is not silent.
std::pair<size_t, size_t> soundingSpan(const std::vector<int16_t>& samples) {
  size_t first = samples.size(), last = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    first = std::min(first, i);
    last = i + 1;
  }
  return {first, last};
}

TEST(ToneSynth, AThirtyMillisecondToneLastsThirtyMillisecondsAndFadesInAndOut) {
  ToneSynth synth(kRate, 5000);
  synth.schedule(1000, 500);
  synth.schedule(1000 + 30 * kRate / 1000, 0);
  std::vector<int16_t> samples = render(synth, 4000);
  auto [first, last] = soundingSpan(samples);
  const size_t ramp = size_t(synth.rampSamples());
  EXPECT_EQ(first, 1000u);
  EXPECT_EQ(last, 1000u + 1440u + ramp - 1);
  // Full strength from the end of the fade-in to the end of the tone.
  for (size_t i = 1000 + ramp; i < 1000 + 1440; ++i) ASSERT_EQ(std::abs(samples[i]), 5000) << i;
  // No click: the wave starts and stops from next to nothing.
  EXPECT_LE(std::abs(samples[first]), 5000 / int(ramp) + 1);
  EXPECT_LE(std::abs(samples[last - 1]), 5000 / int(ramp) + 1);
  // 500 Hz over 30 ms: 15 whole waves, 30 changes of sign.
  int flips = 0;
  for (size_t i = first + 1; i < 1000 + 1440; ++i)
    flips += (samples[i] > 0) != (samples[i - 1] > 0);
  EXPECT_NEAR(flips, 30, 1);
  EXPECT_TRUE(synth.idle());
}

TEST(ToneSynth, ChangesOfFrequencyFollowEachOtherWithoutAGap) {
  // The error beep: 80 Hz for 30 ms, then 100 Hz for 100 ms, then silence.
  ToneSynth synth(kRate, 5000);
  synth.schedule(0, 80);
  synth.schedule(1440, 100);
  synth.schedule(1440 + 4800, 0);
  std::vector<int16_t> samples = render(synth, 8000);
  for (size_t i = size_t(synth.rampSamples()); i < 6240; ++i) {
    ASSERT_EQ(std::abs(samples[i]), 5000) << i;
  }
  EXPECT_EQ(samples[7000], 0);
}

TEST(SpeakerTrack, KeepsTheSpacingOfMachineTime) {
  ToneSynth synth(kRate);
  SpeakerTrack track(kRate, 960);  // the first tone starts 20 ms from now
  std::vector<int16_t> samples(48000);
  synth.render(samples.data(), 1000);

  // Three 30 ms tones, 100 ms apart, each heard of while the sound thread is somewhere in its
  // 512-sample buffers.
  size_t rendered = 0;
  for (int i = 0; i < 3; ++i) {
    track.add(synth, 5'000'000 + uint64_t(i) * 100'000, 440);
    track.add(synth, 5'030'000 + uint64_t(i) * 100'000, 0);
    for (int b = 0; b < 9; ++b, rendered += 512) synth.render(samples.data() + rendered, 512);
  }
  std::vector<size_t> starts;
  for (size_t i = 1; i < rendered; ++i) {
    if (samples[i] != 0 && samples[i - 1] == 0) starts.push_back(i);
  }
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0], 960u);  // the lead, counted from the sample being played
  EXPECT_EQ(starts[1] - starts[0], 4800u);
  EXPECT_EQ(starts[2] - starts[1], 4800u);
}

TEST(SpeakerTrack, StartsAfreshWhenMachineTimeJumps) {
  ToneSynth synth(kRate);
  SpeakerTrack track(kRate, 960);
  std::vector<int16_t> samples(6000);
  track.add(synth, 5'000'000, 440);
  track.add(synth, 5'030'000, 0);
  synth.render(samples.data(), 6000);

  // A minute later in machine time: not a minute of silence, but 20 ms from where the sound is.
  track.add(synth, 65'000'000, 440);
  track.add(synth, 65'010'000, 0);
  synth.render(samples.data(), 6000);
  auto [first, last] = soundingSpan(samples);
  EXPECT_EQ(first, 960u);
  EXPECT_EQ(last - first, 480u + size_t(synth.rampSamples()) - 1);
}

}  // namespace
}  // namespace quilbo
