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
    EXPECT_EQ(result.machineMs, machineMs);
  }
}

}  // namespace
}  // namespace quilbo::testing
