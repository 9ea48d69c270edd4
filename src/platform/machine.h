#pragma once
// The machine the program runs on: the old PC's parts, machine time and the link to a host.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/dac.h"
#include "platform/dos_files.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/memory_arena.h"
#include "platform/mouse.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "platform/video_memory.h"

namespace quilbo {

class Machine;

// What connects a machine to the world (a window, a script, a test). The machine calls it
// whenever machine time is about to reach or pass wakeTimeUs(); the host applies the input due by
// then and must leave the clock at exactly targetUs (it may step the clock through earlier times
// on the way, so that input lands at its own moment inside a long delay). A host ends the run
// with Machine::endRun.
class HostLink {
 public:
  virtual ~HostLink() = default;
  virtual void advance(Machine& machine, uint64_t targetUs) = 0;
  // Called when the program enters text mode or leaves it, so a window can show it.
  virtual void graphicsModeChanged(Machine&) {}
};

// Thrown by Machine::endRun through the program's frames to whoever started the run. Program code
// never catches it.
struct RunEnded {
  int exitCode;
};

// The stand-in for the old PC: one of everything the program talks to, and machine time.
class Machine {
 public:
  static constexpr uint64_t kPollCostUs = 50;

  explicit Machine(std::filesystem::path workingDirectory = std::filesystem::current_path(),
                   size_t arenaCapacity = MemoryArena::kDefaultCapacity);

  VideoMemory video;
  Dac dac;
  Graphics graphics{video};
  Mouse mouse;
  Keyboard keyboard;
  Speaker speaker;
  DosFiles files;
  MemoryArena arena;
  Random random;
  Clipboard clipboard;
  std::vector<std::string> arguments;  // the program's own arguments, without the program name
  std::ostream* console = &std::cout;  // standard output of the program (text mode messages)
  // Where the program may keep what must outlive a run (its recovery file); empty for nowhere.
  std::filesystem::path stateDirectory;
  // Set when a state directory was wanted but the environment names none (no HOME and no
  // XDG_STATE_HOME): the program says that its work cannot be kept.
  bool stateDirectoryMissing = false;
  // For tests: the state directory's disk fills up after this many more bytes (nullopt: never).
  std::optional<uint64_t> stateWriteLimit;
  // Files the user named on the command line, as full paths: the program brings each in once it
  // has started.
  std::vector<std::filesystem::path> givenFiles;
  // Files dropped on the window, in order, waiting for the program to take them on its main
  // screen.
  std::deque<std::filesystem::path> droppedFiles;
  // How many times a host asked for a timelapse of the sprite's history (the window's Ctrl+F6,
  // the page's button); the program writes it on its main screen and then tells `timelapseWritten`
  // the file's name.
  uint32_t timelapseRequests = 0;
  std::function<void(const std::string& fileName)> timelapseWritten;
  // The language a host asks the program to start in, over what its arguments say: true for
  // English, false for Spanish; none to go by the arguments alone.
  std::optional<bool> startInEnglish;

  // Machine time.
  uint64_t nowUs() const { return nowUs_; }
  void delay(uint32_t ms) { advance(uint64_t(ms) * 1000); }
  // For hosts only: set the clock while inside HostLink::advance.
  void setNow(uint64_t us) { nowUs_ = us; }

  // Input polls: each costs kPollCostUs of machine time, then reads.
  uint16_t mouseReset();
  uint8_t mouseButtons();
  // pixelsPerPlaceCount: see Mouse::readMotion.
  void mouseMotion(int16_t& dx, int16_t& dy, int pixelsPerPlaceCount = 0);
  // Where the host last put the pointer (Mouse::place). It is read right after the motion
  // counters and costs no poll of its own, so that a run without places keeps its timing.
  uint32_t mousePlace(int16_t& x, int16_t& y) const { return mouse.place(x, y); }
  bool keyPressed();
  uint8_t readKey();  // waits, polling, until a key is there

  // Speaker, stamped with machine time.
  void sound(uint16_t hz) { speaker.set(nowUs_, hz); }
  void noSound() { speaker.set(nowUs_, 0); }

  void attach(HostLink* host, uint64_t wakeTimeUs = 0) {
    host_ = host;
    wakeUs_ = wakeTimeUs;
  }
  // The host says when it next needs to be called; before then time moves without it.
  void setWakeTime(uint64_t us) { wakeUs_ = us; }
  uint64_t wakeTime() const { return wakeUs_; }

  // Ends the run with an exit code; does not return. A poll tick still set is called once more
  // first, so that the last moment of the run is kept too.
  [[noreturn]] void endRun(int exitCode);

  // Work that must go on in whatever loop the program is in: called by the input polls at most
  // once every `everyUs` of machine time. It must not poll, delay or end the run itself. An empty
  // function stops it.
  void setPollTick(std::function<void()> tick, uint64_t everyUs) {
    pollTick_ = std::move(tick);
    tickEveryUs_ = everyUs;
    nextTickUs_ = nowUs_ + everyUs;
  }

  // Text mode: the program calls these through the graphics library's closeGraph/initGraph;
  // hosts are told so a window can show it.
  void notifyGraphicsModeChanged() {
    if (host_) host_->graphicsModeChanged(*this);
  }

 private:
  void advance(uint64_t us) {
    uint64_t target = nowUs_ + us;
    if (host_ && target >= wakeUs_) {
      host_->advance(*this, target);
    }
    nowUs_ = target;
  }

  void pollTick() {
    if (pollTick_ && nowUs_ >= nextTickUs_) {
      nextTickUs_ = nowUs_ + tickEveryUs_;
      pollTick_();
    }
  }

  std::function<void()> pollTick_;
  uint64_t tickEveryUs_ = 0;
  uint64_t nextTickUs_ = 0;
  uint64_t nowUs_ = 0;
  uint64_t wakeUs_ = 0;
  HostLink* host_ = nullptr;
};

}  // namespace quilbo
