// Driving the program the way the headless host does, without starting a process.
#include "support/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <sstream>
#include <thread>

#include "hosts/script/input_timeline.h"
#include "hosts/script/script.h"
#include "shell/main_loop.h"
#include "support/temporary_directory.h"

namespace quilbo::testing {
namespace {

// 600 s of machine time in microseconds. The fixture's deadline starts at this value, and each
// queued script moves it to at least the script's end plus this.
constexpr uint64_t kFixtureGraceUs = 600ull * 1000 * 1000;

// A one-command script, for the input methods that mirror script commands.
Script singleCommand(ScriptCommand command) {
  Script script{"session", {}};
  command.line = 0;
  script.commands.push_back(std::move(command));
  return script;
}

// A combination such as left and right goes into one command, so its buttons change together at
// one machine time.
Script buttonCommand(CommandKind kind, uint8_t buttons) {
  ScriptCommand command;
  command.kind = kind;
  command.buttons = buttons;
  return singleCommand(command);
}

// On a syntax error the current test is marked failed and false comes back, so callers queue
// nothing and the clock stays where it was.
bool parseOrFail(std::string_view text, Script& script) {
  std::string error;
  if (parseScript(text, "script", script, error)) return true;
  ADD_FAILURE() << error;
  return false;
}

}  // namespace

// ----------------------------------------------------------------------------------------------
// ProgramSession: the program runs on its own thread, but only while the test thread waits in
// handOver(); the program waits in pause(), inside HostLink::advance, whenever it reaches the
// limit of the current run(). Exactly one of the two threads runs at any moment.

struct ProgramSession::Impl : HostLink {
  // The initialisers follow the members' order: the directory must exist before the machine takes
  // its path, and the machine before the program that refers to it. limitUs is still 0, so the
  // entry runs until it first asks for a time past 0 and pauses there, or ends. The wait below
  // returns at that point, before the test sees the session.
  Impl(SessionOptions options, std::function<void(Program&)> programEntry)
      : directory(options.files),
        machine(std::make_unique<Machine>(directory.path(), options.arenaCapacity)),
        program(std::make_unique<Program>(*machine)),
        entry(std::move(programEntry)) {
    machine->arguments = std::move(options.arguments);
    machine->console = &consoleText;
    // Set before the thread starts: if it were still false, the wait below would return at once
    // and both threads would run together.
    programTurn = true;
    thread = std::thread([this] { programThread(); });
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !programTurn; });
  }

  // A paused program is woken with endRequested set, so advance() raises RunEnded out of pause()
  // and the program's stack unwinds, running its destructors. The thread must be joined before the
  // members it uses go away.
  ~Impl() override {
    if (!ended) {
      endRequested = true;
      handOver();
    }
    thread.join();
  }

  // Body of the program thread. An entry that returns normally leaves exit code 0, RunEnded gives
  // its own code, and any other exception is kept with code -1 for runUntil() to throw in the test
  // thread.
  void programThread() {
    machine->attach(this, 0);
    int code = 0;
    try {
      entry(*program);
    } catch (const RunEnded& end) {
      code = end.exitCode;
    } catch (...) {
      failure = std::current_exception();
      code = -1;
    }
    // The link is removed before the turn goes back, because the test may look at the machine as
    // soon as programTurn is false.
    machine->attach(nullptr);
    std::lock_guard lock(mutex);
    exitCode = code;
    ended = true;
    programTurn = false;
    changed.notify_all();
  }

  // Called on the program thread when the clock is to reach targetUs. With the limit at 100,000 a
  // target of 100,000 passes, while 100,050 applies the input due up to 100,000, sets the clock
  // there and pauses. The loop tries again after each pause, since the next limit may still lie
  // short of the target, as when a long delay() spans several runs.
  void advance(Machine& m, uint64_t targetUs) override {
    while (true) {
      InputTimeline::Outcome outcome = timeline.applyDue(m, std::min(targetUs, limitUs));
      if (outcome.kind == InputTimeline::Outcome::Quit) m.endRun(0);
      if (outcome.kind == InputTimeline::Outcome::Failed) {
        // Kept for runUntil(), which reports it to the test once the turn has come back.
        writeFailure = outcome.message;
        m.endRun(2);
      }
      if (targetUs <= limitUs) break;
      if (m.nowUs() < limitUs) m.setNow(limitUs);
      pause();
      if (endRequested) m.endRun(-1);
    }
    m.setNow(targetUs);
    // The earlier of the next input and the limit, so that neither is passed over.
    m.setWakeTime(std::min(timeline.nextDueUs(m), limitUs));
  }

  // Program thread: give the turn to the test and wait for it to come back.
  void pause() {
    // The condition is tested under the mutex, so a spurious wake-up, or a notification sent
    // before the wait begins, does no harm. handOver() mirrors this with the opposite value.
    std::unique_lock lock(mutex);
    programTurn = false;
    changed.notify_all();
    changed.wait(lock, [this] { return programTurn; });
  }

  // Test thread: give the turn to the program and wait until it pauses or ends.
  void handOver() {
    std::unique_lock lock(mutex);
    programTurn = true;
    changed.notify_all();
    changed.wait(lock, [this] { return !programTurn; });
  }

  // After the end this does nothing and the clock stays. limitUs can be written without the lock
  // because the program thread is waiting; taking the mutex in handOver() makes the new value
  // visible to it.
  void runUntil(uint64_t us) {
    if (ended) return;
    limitUs = us;
    handOver();
    if (!writeFailure.empty()) {
      ADD_FAILURE() << writeFailure;
      writeFailure.clear();
    }
    // The exchange empties failure first, so a fault is thrown at the test once and not again by a
    // later call.
    if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
  }

  // Queues the script at the current machine time and runs through it.
  void play(const Script& script) {
    // schedule() returns the time at which the script ends. For a single press that is the current
    // time: the program wakes in advance(), applies the press, finds its target still past the
    // limit and pauses again. The input has then acted although the clock has not moved.
    if (ended) return;
    runUntil(timeline.schedule(script, machine->nowUs()));
  }

  TemporaryDirectory directory;
  std::ostringstream consoleText;
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Program> program;
  std::function<void(Program&)> entry;
  InputTimeline timeline;

  // Guards the turn. The other shared fields are touched by whichever thread has the turn, and the
  // mutex passes their values across with it.
  std::mutex mutex;
  std::condition_variable changed;
  bool programTurn = false;
  bool endRequested = false;
  bool ended = false;
  int exitCode = 0;
  uint64_t limitUs = 0;
  std::string writeFailure;
  std::exception_ptr failure;
  // Last, so that everything the thread uses is already built when it starts.
  std::thread thread;
};

ProgramSession::ProgramSession(SessionOptions options)
    : ProgramSession(std::move(options), [](Program& p) { runProgram(p); }) {}

ProgramSession::ProgramSession(SessionOptions options, std::function<void(Program&)> entry)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(entry))) {}

ProgramSession::~ProgramSession() = default;

// Widened before multiplying, since 32 bits would overflow above 4,294,967 ms.
void ProgramSession::run(uint32_t ms) {
  impl_->runUntil(impl_->machine->nowUs() + uint64_t(ms) * 1000);
}

void ProgramSession::move(int dx, int dy) {
  ScriptCommand command;
  command.kind = CommandKind::Move;
  command.dx = dx;
  command.dy = dy;
  impl_->play(singleCommand(command));
}

void ProgramSession::place(int x, int y) {
  ScriptCommand command;
  command.kind = CommandKind::Place;
  command.x = x;
  command.y = y;
  impl_->play(singleCommand(command));
}

void ProgramSession::down(uint8_t buttons) {
  impl_->play(buttonCommand(CommandKind::Down, buttons));
}

void ProgramSession::up(uint8_t buttons) {
  impl_->play(buttonCommand(CommandKind::Up, buttons));
}

// Unlike down() and up(), this moves the clock: the command lasts 40 ms, 20 with the buttons held
// and 20 after.
void ProgramSession::click(uint8_t buttons) {
  impl_->play(buttonCommand(CommandKind::Click, buttons));
}

// An unknown name fails the test and sends nothing.
void ProgramSession::key(std::string_view name) {
  std::optional<KeyStroke> key = keyFromName(name);
  if (!key) {
    ADD_FAILURE() << "unknown key '" << name << "'";
    return;
  }
  ScriptCommand command;
  command.kind = CommandKind::Key;
  command.keys = {*key};
  impl_->play(singleCommand(command));
}

// The characters travel in one command, so they become due together and the program reads them one
// after another at its own pace.
void ProgramSession::type(std::string_view text) {
  ScriptCommand command;
  command.kind = CommandKind::Type;
  for (char c : text) command.keys.push_back(KeyStroke{uint8_t(c), 0});
  impl_->play(singleCommand(command));
}

void ProgramSession::script(std::string_view text) {
  Script script;
  if (parseOrFail(text, script)) impl_->play(script);
}

// Needs no lock: the test thread calls this while it has the turn, after the mutex has passed the
// value over.
bool ProgramSession::ended() const {
  return impl_->ended;
}
int ProgramSession::exitCode() const {
  return impl_->exitCode;
}
Machine& ProgramSession::machine() {
  return *impl_->machine;
}
Program& ProgramSession::program() {
  return *impl_->program;
}
uint8_t ProgramSession::pixel(int x, int y) const {
  return impl_->machine->video.pixel(x, y);
}
std::filesystem::path ProgramSession::directory() const {
  return impl_->directory.path();
}
std::string ProgramSession::console() const {
  return impl_->consoleText.str();
}
std::vector<ToneChange> ProgramSession::tones() const {
  return impl_->machine->speaker.log();
}

// ----------------------------------------------------------------------------------------------
// ProgramFixture: no thread; queued input is applied whenever the procedure under test polls.

struct ProgramFixture::Impl : HostLink {
  // Everything happens on the calling thread: the machine calls advance() from inside the polls
  // and delays of the procedure under test.
  explicit Impl(SessionOptions options)
      : directory(options.files),
        machine(std::make_unique<Machine>(directory.path(), options.arenaCapacity)),
        program(std::make_unique<Program>(*machine)) {
    machine->arguments = std::move(options.arguments);
    machine->console = &consoleText;
    machine->attach(this, 0);
  }
  ~Impl() override { machine->attach(nullptr); }

  // Past the deadline the clock stops exactly on it, and endRun() throws RunEnded through the
  // procedure to the test, so the lines after it are not reached.
  void advance(Machine& m, uint64_t targetUs) override {
    applyDue(m, std::min(targetUs, deadlineUs));
    if (targetUs > deadlineUs) {
      m.setNow(deadlineUs);
      m.endRun(-1);
    }
    m.setNow(targetUs);
    m.setWakeTime(std::min(timeline.nextDueUs(m), deadlineUs));
  }

  // Also reached from queue(), where a quit that is due at once throws RunEnded out of script()
  // itself.
  void applyDue(Machine& m, uint64_t upToUs) {
    InputTimeline::Outcome outcome = timeline.applyDue(m, upToUs);
    if (outcome.kind == InputTimeline::Outcome::Quit) m.endRun(0);
    if (outcome.kind == InputTimeline::Outcome::Failed) {
      ADD_FAILURE() << outcome.message;
      m.endRun(2);
    }
  }

  void queue(const Script& script) {
    Machine& m = *machine;
    uint64_t endUs = timeline.schedule(script, m.nowUs());
    // The maximum keeps a short script from pulling the deadline in front of one set by a longer
    // script queued earlier.
    deadlineUs = std::max(deadlineUs, endUs + kFixtureGraceUs);
    // What is due now (a dump, say) happens at once, not at the next poll.
    applyDue(m, m.nowUs());
    // The wake time set earlier knew nothing of this script, whose first input may come sooner.
    m.setWakeTime(std::min(timeline.nextDueUs(m), deadlineUs));
  }

  TemporaryDirectory directory;
  std::ostringstream consoleText;
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Program> program;
  InputTimeline timeline;
  uint64_t deadlineUs = kFixtureGraceUs;
};

ProgramFixture::ProgramFixture(SessionOptions options)
    : ProgramFixture(std::move(options), [](Program& p) { startProgram(p); }) {}

ProgramFixture::ProgramFixture(SessionOptions options, const std::function<void(Program&)>& start)
    : impl_(std::make_unique<Impl>(std::move(options))), m(*impl_->machine), p(*impl_->program) {
  // Runs to its end inside the constructor, under the same deadline as later calls, so the clock
  // may already stand well past 0 when the test begins.
  start(p);
}

ProgramFixture::~ProgramFixture() = default;

void ProgramFixture::script(std::string_view text) {
  Script script;
  if (parseOrFail(text, script)) impl_->queue(script);
}

std::filesystem::path ProgramFixture::directory() const {
  return impl_->directory.path();
}
std::string ProgramFixture::console() const {
  return impl_->consoleText.str();
}

}  // namespace quilbo::testing
