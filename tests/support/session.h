#pragma once
// Drives the program the way the headless host does, without starting a process.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "state/program.h"

namespace quilbo::testing {

struct SessionOptions {
  std::vector<std::string> arguments = {};  // the program's own, e.g. {"/0"}
  size_t arenaCapacity = MemoryArena::kDefaultCapacity;
  // Files to put in the fresh working directory before the program starts: name -> bytes.
  std::vector<std::pair<std::string, std::string>> files = {};
};

// The whole program (runProgram) on a thread of its own, in lock-step with the test: the program
// only runs inside run(), so between calls the test may look at everything and queue input.
// Input takes effect at the machine time at which it is queued, exactly like the script commands
// of the same names.
class ProgramSession {
 public:
  explicit ProgramSession(SessionOptions options = {});
  // The same with another entry in place of runProgram, e.g. one procedure on its own.
  ProgramSession(SessionOptions options, std::function<void(Program&)> entry);
  ~ProgramSession();  // ends the run if the program is still going, removes the directory

  void run(uint32_t ms);  // let the program run ms of machine time with the input as it is
  void move(int dx, int dy);
  void place(int x, int y);    // the hand (a free pointer, pen, finger) at a screen pixel
  void down(uint8_t buttons);  // kLeftButton, kRightButton, kMiddleButton or a combination
  void up(uint8_t buttons);
  void click(uint8_t buttons);       // down, run 20, up, run 20
  void key(std::string_view name);   // a printable character or enter, esc, up, f1, ...
  void type(std::string_view text);  // each character as a key press
  // Runs a script of the headless host's language from here on.
  void script(std::string_view text);

  bool ended() const;
  int exitCode() const;  // the program's exit code once ended()

  Machine& machine();
  Program& program();
  uint8_t pixel(int x, int y) const;
  std::filesystem::path directory() const;
  std::string console() const;  // what the program wrote to standard output
  std::vector<ToneChange> tones() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Machine time the start-up needs before the main loop polls (title intro and fade included).
constexpr uint32_t kStartupMs = 6000;

// For calling single procedures from the test thread: a machine and a program after
// startProgram, with input queued ahead in machine time. When queued input runs out the clock
// simply goes on; a procedure that is still polling 600 s of machine time after the last queued
// input ends with RunEnded{-1}, so a test can never hang.
class ProgramFixture {
  struct Impl;
  std::unique_ptr<Impl> impl_;  // first, so that m and p below refer into it once it is built

 public:
  explicit ProgramFixture(SessionOptions options = {});
  // The same with another start in place of startProgram (an empty one: a fresh program).
  ProgramFixture(SessionOptions options, const std::function<void(Program&)>& start);
  ~ProgramFixture();

  Machine& m;
  Program& p;

  // Input at a machine time from now (ms), in the script language: "wait 100\nkey a\nclick left".
  void script(std::string_view text);
  uint8_t pixel(int x, int y) const { return m.video.pixel(x, y); }
  std::filesystem::path directory() const;
  std::string console() const;
};

}  // namespace quilbo::testing
