// Three seeded random users in a short run; `make soak` gives each an hour of machine time
// (QUILBO_RANDOM_USER_MINUTES), and QUILBO_RANDOM_USER_SEED puts one user of its own in their
// place.
#include "random_user.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/scenario_helpers.h"
#include "support/session.h"

namespace quilbo::testing {
namespace {

uint64_t fromEnvironment(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

TEST(RandomUser, StaysHealthyThroughMinutesOfRandomInput) {
  std::vector<uint64_t> seeds = {1, 2, 3};
  if (const uint64_t seed = fromEnvironment("QUILBO_RANDOM_USER_SEED", 0)) seeds = {seed};
  const uint64_t minutes = fromEnvironment("QUILBO_RANDOM_USER_MINUTES", 0);
  // Each user works that many minutes of machine time; without it, 80 s each.
  const uint64_t machineMs = minutes ? minutes * 60'000 : 80'000;

  for (uint64_t seed : seeds) {
    RandomRunOptions options;
    options.seed = seed;
    options.machineMs = machineMs;
    options.examples = std::string(QUILBO_SOURCE_DIR) + "/examples";
    const auto start = std::chrono::steady_clock::now();
    const RandomRunResult result = runRandomUser(options);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "random user %llu: %llu ms of machine time, %u program runs, %llu actions, %.1f s\n",
        (unsigned long long)seed, (unsigned long long)result.machineMs, result.programRuns,
        (unsigned long long)result.actions, seconds);
    // QUILBO_RANDOM_USER_SCRIPT=FILE keeps the script of the last program run, to look at.
    if (const char* keep = std::getenv("QUILBO_RANDOM_USER_SCRIPT"))
      std::ofstream(keep, std::ios::binary) << result.script;
    ASSERT_TRUE(result.healthy) << "seed " << seed << ": " << result.failure
                                << "\nthe script that reproduces it:\n"
                                << result.script;
    // Machine time covered the whole length asked for: the run never stalled.
    EXPECT_GE(result.machineMs, machineMs);
  }
}

// What a failure prints must bring the failure back: the script of a program run, played by the
// headless host's own timeline in a copy of the directory it started with, ends on the same
// screen at the same moment.
TEST(RandomUser, ItsScriptReplaysToTheSameScreen) {
  for (uint64_t seed : {7, 8}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomRunOptions options;
    options.seed = seed;
    options.machineMs = 40'000;
    options.examples = std::string(QUILBO_SOURCE_DIR) + "/examples";
    const RandomRunResult result = runRandomUser(options);
    ASSERT_TRUE(result.healthy) << result.failure;

    SessionOptions replay;
    if (result.english) replay.arguments = {"/0"};
    replay.files = result.startFiles;
    ProgramSession s(replay);
    s.script(result.script);
    EXPECT_EQ(s.machine().nowUs() / 1000, result.lastRunMs);
    EXPECT_EQ(countDifferences(visibleScreen(s.machine()), result.screen), 0);
    EXPECT_EQ(visibleScreen(s.machine()).size(), result.screen.size());
  }
}

}  // namespace
}  // namespace quilbo::testing
