#pragma once
// Input from a person on its way to the machine.
//
// Each event reaches the program at a whole millisecond of machine time: the first one strictly
// after the moment the host saw it. It is then applied exactly as the same line of a script
// would be, by the same InputTimeline, and may be written down as that line. A recorded session
// therefore replays headless to the same screen: the headless host applies a line at the first
// poll at or after its time, and so does this.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <ostream>
#include <string>

#include "hosts/script/input_timeline.h"
#include "hosts/script/key_names.h"
#include "hosts/script/script.h"
#include "platform/machine.h"

namespace quilbo {

// When input seen at machine time nowUs reaches the program.
constexpr uint64_t inputDueUs(uint64_t nowUs) {
  return (nowUs / 1000 + 1) * 1000;
}

// The keyboard's repeat, from the codes the program sets (as the BIOS reads them): the delay
// before the first repeat, 250 ms to 1 s, and the time between repeats, from 1/30 s (code 0) to
// 1/2 s (code 31).
constexpr uint64_t typematicDelayUs(uint8_t delayCode) {
  return (uint64_t(delayCode & 3) + 1) * 250'000;
}
constexpr uint64_t typematicPeriodUs(uint8_t rateCode) {
  return (8 + uint64_t(rateCode & 7)) * (uint64_t(1) << ((rateCode >> 3) & 3)) * 1'000'000 / 240;
}

// Writes the script text of a recorded session.
class ScriptRecorder {
 public:
  explicit ScriptRecorder(std::ostream* out) : out_(out) {}

  // One command due at timeUs (a whole millisecond, never earlier than the last one).
  void add(uint64_t timeUs, const ScriptCommand& command) {
    if (!out_ || ended_) return;
    waitUntil(timeUs);
    unflushed_ = true;
    switch (command.kind) {
      case CommandKind::Move:
        *out_ << "move " << command.dx << ' ' << command.dy << '\n';
        break;
      case CommandKind::Place:
        *out_ << "point " << command.x << ' ' << command.y << '\n';
        break;
      case CommandKind::Down:
        *out_ << "down " << buttonNames(command.buttons) << '\n';
        break;
      case CommandKind::Up:
        *out_ << "up " << buttonNames(command.buttons) << '\n';
        break;
      case CommandKind::Key:
        for (const KeyStroke& key : command.keys) *out_ << "key " << keyNameOf(key) << '\n';
        break;
      case CommandKind::Quit:
        *out_ << "quit\n";
        ended_ = true;
        out_->flush();
        break;
      default:
        break;  // the window makes no other commands
    }
  }

  // The end of a run that the program ended by itself at endUs: the time up to it (rounded up,
  // so that the replay, too, ends by the program's own hand), then `quit`.
  void end(uint64_t endUs) {
    if (!out_ || ended_) return;
    waitUntil((endUs + 999) / 1000 * 1000);
    ScriptCommand quit;
    quit.kind = CommandKind::Quit;
    add(timeUs_, quit);
  }

  bool ended() const { return ended_; }

  // Hands what was written so far to the file, so that a run that is killed leaves its input up
  // to the last batch behind (a replay then goes up to the crash).
  void flush() {
    if (!out_ || !unflushed_) return;
    unflushed_ = false;
    out_->flush();
  }

  static std::string buttonNames(uint8_t buttons) {
    std::string names;
    auto add = [&](uint8_t bit, const char* name) {
      if (!(buttons & bit)) return;
      if (!names.empty()) names += '+';
      names += name;
    };
    add(kLeftButton, "left");
    add(kRightButton, "right");
    add(kMiddleButton, "middle");
    return names;
  }

 private:
  void waitUntil(uint64_t timeUs) {
    if (timeUs <= timeUs_) return;
    uint64_t ms = (timeUs - timeUs_) / 1000;
    timeUs_ = timeUs;
    for (; ms > kMaxWaitMs; ms -= kMaxWaitMs) *out_ << "wait " << kMaxWaitMs << '\n';
    if (ms > 0) *out_ << "wait " << ms << '\n';
  }

  std::ostream* out_;
  uint64_t timeUs_ = 0;
  bool ended_ = false;
  bool unflushed_ = false;
};

class LiveInput {
 public:
  explicit LiveInput(std::ostream* record = nullptr) : recorder_(record) {}

  // Each takes the machine time at which the host saw the input.
  void move(uint64_t nowUs, int dx, int dy) {
    ++motionCount_;
    uint64_t due = inputDueUs(nowUs);
    // Motion within one millisecond is one line; the program cannot tell it apart.
    if (!queue_.empty() && queue_.back().timeUs == due &&
        queue_.back().command.kind == CommandKind::Move) {
      ScriptCommand& last = queue_.back().command;
      int x = last.dx + dx, y = last.dy + dy;
      if (std::abs(x) <= kMaxMotion && std::abs(y) <= kMaxMotion) {
        last.dx = x;
        last.dy = y;
        dropEmptyMove();
        return;
      }
    }
    while (dx != 0 || dy != 0) {
      int stepX = std::clamp(dx, -kMaxMotion, kMaxMotion);
      int stepY = std::clamp(dy, -kMaxMotion, kMaxMotion);
      ScriptCommand command;
      command.kind = CommandKind::Move;
      command.dx = stepX;
      command.dy = stepY;
      queue_.push_back({due, command});
      dx -= stepX;
      dy -= stepY;
    }
  }
  // The hand (a free pointer, pen or finger) at the place (x, y) of the screen. Places within one
  // millisecond are one line: the program sees only the last.
  void place(uint64_t nowUs, int x, int y) {
    ++motionCount_;
    ScriptCommand command;
    command.kind = CommandKind::Place;
    command.x = std::clamp(x, 0, 319);
    command.y = std::clamp(y, 0, 199);
    uint64_t due = inputDueUs(nowUs);
    if (!queue_.empty() && queue_.back().timeUs == due &&
        queue_.back().command.kind == CommandKind::Place) {
      queue_.back().command = command;
      return;
    }
    queue_.push_back({due, command});
  }
  void press(uint64_t nowUs, uint8_t buttons) { queueButtons(nowUs, CommandKind::Down, buttons); }
  void release(uint64_t nowUs, uint8_t buttons) { queueButtons(nowUs, CommandKind::Up, buttons); }

  // A key that goes down now; while it stays down (until keyUp with the same hostKey) it repeats
  // at the keyboard's typematic rate, as the old keyboard did.
  void keyDown(uint64_t nowUs, int hostKey, KeyStroke key, uint64_t delayUs, uint64_t periodUs) {
    uint64_t due = inputDueUs(nowUs);
    queueKey(due, key);
    held_ = HeldKey{hostKey, key, due, delayUs, std::max<uint64_t>(periodUs, 1000), 0};
  }
  void keyUp(int hostKey) {
    if (held_ && held_->hostKey == hostKey) held_.reset();
  }
  void releaseKeys() { held_.reset(); }
  // A key press that does not repeat.
  void key(uint64_t nowUs, KeyStroke key) { queueKey(inputDueUs(nowUs), key); }
  // Ends the run once the program reaches the moment.
  void quit(uint64_t nowUs) {
    ScriptCommand command;
    command.kind = CommandKind::Quit;
    queue_.push_back({inputDueUs(nowUs), command});
  }

  // How many motions and places the host reported so far.
  uint64_t motionCount() const { return motionCount_; }

  // Input seen but not yet given to the machine.
  bool waiting() const { return !queue_.empty(); }
  // ... and all of it mouse motion or places.
  bool onlyMotionWaiting() const {
    return std::all_of(queue_.begin(), queue_.end(), [](const Timed& t) {
      return t.command.kind == CommandKind::Move || t.command.kind == CommandKind::Place;
    });
  }

  // When the host must next be called for input: the first due item, a key repeat, or now while
  // keys wait for room in the keyboard buffer.
  uint64_t nextDueUs(const Machine& m) const {
    uint64_t next = timeline_.nextDueUs(m);
    if (!queue_.empty()) next = std::min(next, queue_.front().timeUs);
    if (held_) next = std::min(next, repeatTimeUs(*held_));
    return next;
  }

  // Applies everything due by upToUs, each at its own time, the repeats of a held key included.
  // A quit ends the run here, through the machine.
  void applyDue(Machine& m, uint64_t upToUs) {
    bool scheduled = false;
    // A held key repeats only into an empty keyboard buffer, so that keys do not pile up while
    // the program is busy (inside a long delay, say).
    bool keysWaiting = m.keyboard.keyAvailable() || !timeline_.empty();
    Script batch;
    uint64_t batchUs = 0;
    auto flush = [&] {
      if (batch.commands.empty()) return;
      timeline_.schedule(batch, batchUs);
      batch.commands.clear();
      scheduled = true;
    };
    for (;;) {
      uint64_t queued = queue_.empty() ? kNever : queue_.front().timeUs;
      uint64_t repeat = held_ ? repeatTimeUs(*held_) : kNever;
      uint64_t next = std::min(queued, repeat);
      if (next > upToUs) break;
      ScriptCommand command;
      if (queued <= repeat) {
        command = std::move(queue_.front().command);
        queue_.pop_front();
      } else {
        ++held_->repeats;
        if (keysWaiting) continue;
        command.kind = CommandKind::Key;
        command.keys = {held_->key};
      }
      if (command.kind == CommandKind::Key) keysWaiting = true;
      recorder_.add(next, command);
      if (next != batchUs) flush();
      batchUs = next;
      batch.commands.push_back(std::move(command));
    }
    flush();
    recorder_.flush();
    InputTimeline::Outcome outcome = timeline_.applyDue(m, upToUs);
    if (outcome.kind == InputTimeline::Outcome::Quit) m.endRun(0);
    // The timeline keeps a little for every batch; start afresh once it holds nothing.
    if (scheduled && ++batches_ >= 1024 && timeline_.empty()) {
      timeline_ = InputTimeline{};
      batches_ = 0;
    }
  }

  // For a run that the program ended by itself.
  void endRecording(uint64_t endUs) { recorder_.end(endUs); }

 private:
  struct Timed {
    uint64_t timeUs;
    ScriptCommand command;
  };
  struct HeldKey {
    int hostKey;
    KeyStroke key;
    uint64_t downUs, delayUs, periodUs;
    uint64_t repeats;
  };

  static uint64_t repeatTimeUs(const HeldKey& held) {
    uint64_t at = held.downUs + held.delayUs + held.repeats * held.periodUs;
    return (at + 999) / 1000 * 1000;  // a whole millisecond, like all input
  }

  void queueButtons(uint64_t nowUs, CommandKind kind, uint8_t buttons) {
    if (buttons == 0) return;
    ScriptCommand command;
    command.kind = kind;
    command.buttons = buttons;
    queue_.push_back({inputDueUs(nowUs), command});
  }
  void queueKey(uint64_t due, KeyStroke key) {
    if (keyNameOf(key).empty()) return;  // nothing the program or a script knows
    ScriptCommand command;
    command.kind = CommandKind::Key;
    command.keys = {key};
    queue_.push_back({due, command});
  }
  void dropEmptyMove() {
    const ScriptCommand& last = queue_.back().command;
    if (last.dx == 0 && last.dy == 0) queue_.pop_back();
  }

  ScriptRecorder recorder_;
  InputTimeline timeline_;
  std::deque<Timed> queue_;
  std::optional<HeldKey> held_;
  int batches_ = 0;
  uint64_t motionCount_ = 0;
};

}  // namespace quilbo
