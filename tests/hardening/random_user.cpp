// A seeded random user that drives the program for long headless runs.
#include "random_user.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "animation/animation_layout.h"
#include "assets/font_glyphs.h"
#include "assets/main_screen_layout.h"
#include "files/sprites_panel_art.h"
#include "hosts/script/input_timeline.h"
#include "hosts/script/script.h"
#include "platform/image_block.h"
#include "platform/machine.h"
#include "shell/main_loop.h"
#include "state/program.h"
#include "text/directory_panel_art.h"
#include "workshop/workshop_layout.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define QUILBO_HAS_SANITIZER 1
#endif

namespace quilbo::testing {
namespace {

namespace fs = std::filesystem;
using namespace layout;

// Exit codes of our own, beside the program's, for the ways the harness ends a program run.
constexpr int kTimeIsUp = 1000;
constexpr int kCheckFailed = 1001;

// ----------------------------------------------------------------------------------------------
// The script of the program run in progress, shared with the watchdog and the crash report.

struct RunRecord {
  std::mutex mutex;
  std::string script;
  std::atomic<uint64_t> heartbeat{0};
};

RunRecord* gRecord = nullptr;  // for the sanitizer's death callback

void printScript(const std::string& script, const char* why) {
  std::fprintf(stderr, "\n==== random user: %s; the script that reproduces it ====\n%s", why,
               script.c_str());
  std::fprintf(stderr, "==== end of script ====\n");
  std::fflush(stderr);
}

#ifdef QUILBO_HAS_SANITIZER
void onSanitizerDeath() {
  if (gRecord) printScript(gRecord->script, "the sanitizer stopped the run");
}
#endif

// Aborts the process, with the script, when no machine time has passed for too long: the
// program is stuck in a loop that neither polls nor waits.
class Watchdog {
 public:
  Watchdog(RunRecord& record, unsigned seconds) : record_(record), seconds_(seconds) {
    thread_ = std::thread([this] { watch(); });
  }
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

 private:
  void watch() {
    uint64_t seen = record_.heartbeat.load();
    auto last = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stop_; })) {
      uint64_t now = record_.heartbeat.load();
      auto clock = std::chrono::steady_clock::now();
      if (now != seen) {
        seen = now;
        last = clock;
      } else if (clock - last > std::chrono::seconds(seconds_)) {
        std::lock_guard scriptLock(record_.mutex);
        printScript(record_.script, "machine time stopped (the program hangs)");
        std::abort();
      }
    }
  }

  RunRecord& record_;
  unsigned seconds_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

// ----------------------------------------------------------------------------------------------
// What the random user does.

struct Point {
  int x, y;
};

struct Box {
  int x1, y1, x2, y2;  // inclusive
};

// The grids a place is picked from, whose edges a pen is put at and just past: the whole screen
// (the workshop's picture, and the last steps the editor's pointer can take), the zoom view
// (where MERGE floats its sprite), the preview, the tool column, the palette strip, and the
// lists of the directory panels and the animation panel.
const std::array<Box, 9> kGrids = {{
    {0, 0, 319, 199},
    {kZoomView.x1, kZoomView.y1, kZoomView.x2, kZoomView.y2},
    {kPreview.x1, kPreview.y1, kPreview.x2, kPreview.y2},
    {kToolColumnHit.x1, kToolColumnHit.y1, kToolColumnHit.x2, kToolColumnHit.y2},
    {kPaletteStrip.x1, kPaletteStrip.y1, kPaletteStrip.x2, kPaletteStrip.y2},
    {directory_panel::kList.x1, directory_panel::kList.y1, directory_panel::kList.x2,
     directory_panel::kList.y2},
    {workshop_layout::kListHit.x1, workshop_layout::kListHit.y1, workshop_layout::kListHit.x2,
     workshop_layout::kListHit.y2},
    {animation_panel::kListField.x1, animation_panel::kListField.y1, animation_panel::kListField.x2,
     animation_panel::kListField.y2},
    {workshop_layout::kPanel.x1, workshop_layout::kPanel.y1, workshop_layout::kPanel.x2,
     workshop_layout::kPanel.y2},
}};

// Names the user types: the files of its directory, near misses and nonsense.
const std::array<const char*, 16> kNames = {
    "ball1", "ball2", "ball3", "star", "pal1", "bounce", "SUNSET",   "short",
    "huge",  "empty", "trunc", "junk", "new1", "x",      "ABCDEFGH", "toolongname"};

const std::array<const char*, 29> kKeys = {
    "enter", "esc",  "backspace", "tab", "space", "up", "down", "left", "right", "home",
    "end",   "pgup", "pgdn",      "ins", "del",   "f1", "f2",   "f10",  "0",     "p",
    "y",     "n",    "s",         "Y",   "N",     "S",  "1",    "9",    "a"};

class RandomUser {
 public:
  explicit RandomUser(uint64_t seed) : random_(seed) {}

  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(int percent) { return between(1, 100) <= percent; }

  // The next action as lines of the script language; each takes at least a millisecond.
  std::string next(const Program& p) {
    std::ostringstream out;
    const int pick = between(1, 100);
    if (pick <= 4 && merge(out, p)) {
      // MERGE was pressed and given a sprite.
    } else if (pick <= 30) {
      pointAt(out, p, place(p));
      out << "click " << (chance(85) ? "left" : "right") << '\n';
    } else if (pick <= 38) {
      // A drag: drawing with the tool, marking a cut, a shape, a held slider, floating a merged
      // sprite. With a pen it is a stroke of places, now and then past the screen's edge.
      const bool pen = pointAt(out, p, place(p));
      out << "down left\n";
      for (int steps = pen ? between(1, 24) : between(1, 8); steps > 0; --steps) {
        if (pen) {
          placeTo(out, {place_.x + between(-24, 24), place_.y + between(-16, 16)});
        } else {
          out << "move " << between(-12, 12) << ' ' << between(-8, 8) << '\n';
        }
        out << "wait " << between(5, 200) << '\n';
      }
      out << "up left\n";
    } else if (pick <= 46) {
      // A held button: the size buttons and the panels' repeating buttons.
      pointAt(out, p, place(p));
      const char* button = chance(70) ? "left" : "right";
      out << "down " << button << "\nwait " << between(50, 2500) << "\nup " << button << '\n';
    } else if (pick <= 62) {
      out << "key " << kKeys[size_t(between(0, int(kKeys.size()) - 1))] << '\n';
    } else if (pick <= 72) {
      out << "type " << name() << '\n';
      if (chance(70)) out << "key enter\n";
    } else if (pick <= 76) {
      for (int n = between(2, 12); n > 0; --n)
        out << "key " << kKeys[size_t(between(5, 8))] << '\n';
    } else if (pick <= 88) {
      // Moving about; with a pen, hovering somewhere.
      if (chance(30)) {
        placeTo(out, place(p));
      } else {
        out << "move " << between(-40, 40) << ' ' << between(-30, 30) << '\n';
      }
    } else if (pick <= 90) {
      // A middle or both buttons, which the program takes as neither left nor right.
      out << "click " << (chance(50) ? "middle" : "left+right") << '\n';
    } else {
      out << "wait " << between(100, 3000) << '\n';
    }
    out << "wait " << between(1, 300) << '\n';
    return out.str();
  }

 private:
  std::string name() {
    if (chance(60)) return kNames[size_t(between(0, int(kNames.size()) - 1))];
    std::string text;
    for (int n = between(1, 10); n > 0; --n) {
      // Mostly what the font can show, now and then something it cannot.
      text += chance(90) ? char(between('0', 'Z')) : char(between('a', 'z'));
    }
    return text;
  }

  // Presses MERGE and names a sprite at once, so that the actions after it float the sprite
  // about and stamp it until a right press ends it: MERGE of whatever panel shows it, or else,
  // from the editor's top bar, the Sprites panel's MERGE pressed where the panel will show it.
  bool merge(std::ostringstream& out, const Program& p) {
    if (const auto found = word(p, "MERGE")) {
      pointAt(out, p, *found);
      out << "click left\n";
    } else if (const auto sprite = word(p, "SPRITE")) {
      const auto& hit = sprites_panel::kMerge.hit;
      placeTo(out, *sprite);
      out << "wait " << between(1, 40) << "\nclick left\nwait " << between(300, 900) << '\n';
      placeTo(out, {(hit.x1 + hit.x2) / 2, (hit.y1 + hit.y2) / 2});
      out << "wait " << between(1, 40) << "\nclick left\n";
    } else {
      return false;
    }
    out << "wait " << between(50, 500) << "\ntype " << kNames[size_t(between(0, 3))]
        << "\nkey enter\n";
    return true;
  }

  // Somewhere worth pressing, now and then at or just past the edge of a grid.
  Point place(const Program& p) { return chance(15) ? edge() : target(p); }

  // A place on the edge of one of the grids, or up to three pixels either side of it: the first
  // and last cells, and the frame and whatever lies beyond.
  Point edge() {
    const Box& grid = kGrids[size_t(between(0, int(kGrids.size()) - 1))];
    int x = between(grid.x1, grid.x2), y = between(grid.y1, grid.y2);
    switch (between(0, 4)) {
      case 0:
        x = grid.x1 + between(-3, 3);
        break;
      case 1:
        x = grid.x2 + between(-3, 3);
        break;
      case 2:
        y = grid.y1 + between(-3, 3);
        break;
      case 3:
        y = grid.y2 + between(-3, 3);
        break;
      default:  // a corner
        x = (chance(50) ? grid.x1 : grid.x2) + between(-3, 3);
        y = (chance(50) ? grid.y1 : grid.y2) + between(-3, 3);
        break;
    }
    return {x, y};
  }

  // Somewhere worth pressing: a command of the top bar, a tool, a size button, the help button,
  // the palette strip, the views, or a button or label of whatever panel is open.
  Point target(const Program& p) {
    const int pick = between(1, 100);
    if (pick <= 12) {
      const TopBarEntry& entry = kTopBarEntries[size_t(between(0, int(kTopBarEntries.size()) - 1))];
      return {between(entry.hitX1, entry.hitX2), between(kTopBarHitTop, kTopBarHitBottom)};
    }
    if (pick <= 20) return inside(kToolCells[size_t(between(0, int(kToolCells.size()) - 1))].cell);
    if (pick <= 26) {
      const SizeButton* buttons[] = {&kWidthLess, &kWidthMore, &kHeightLess, &kHeightMore};
      return inside(buttons[between(0, 3)]->hit);
    }
    if (pick <= 32) return inside(kPaletteStrip);
    if (pick <= 42) return inside(chance(80) ? kZoomView : kPreview);
    if (pick <= 50) {
      // Mostly the way out of whatever is open; now and then the workshop's FILES, which has no
      // bevel, and the ways out of the workshop and the program.
      static constexpr const char* kWords[] = {"ESC",   "ESC",  "ESC",  "ESC", "FILES",
                                               "FILES", "LOAD", "QUIT", "EDIT"};
      if (auto found = word(p, kWords[between(0, 8)])) return *found;
    }
    if (pick <= 80) {
      if (auto found = button(p)) return *found;
    }
    if (pick <= 90) {
      if (auto found = label(p)) return *found;
    }
    return {between(0, 319), between(0, 199)};
  }

  Point inside(const Rect& r) { return {between(r.x1, r.x2), between(r.y1, r.y2)}; }

  // A random button of whatever is on the screen now, found by its look: the top-left corner of
  // a raised bevel (light edge along the top and down the left, over a face). Each button counts
  // once however large it is, so the small ones of a panel are pressed as often as its body.
  std::optional<Point> button(const Program& p) {
    const VideoMemory& video = p.m.video;
    auto at = [&video](int x, int y) {
      return x < 0 || y < 0 || x > 319 || y > 199 ? -1 : int(video.pixel(x, y));
    };
    std::vector<std::pair<Point, Point>> buttons;
    for (int y = 0; y < 199; ++y) {
      for (int x = 0; x < 319; ++x) {
        if (at(x, y) != kLightEdge || at(x - 1, y) == kLightEdge || at(x, y - 1) == kLightEdge)
          continue;
        if (at(x + 1, y) != kLightEdge || at(x, y + 1) != kLightEdge) continue;
        int x2 = x, y2 = y;
        while (at(x2 + 1, y) == kLightEdge) ++x2;
        while (at(x, y2 + 1) == kLightEdge) ++y2;
        if (x2 - x >= 3 && y2 - y >= 3) buttons.push_back({{x, y}, {x2, y2}});
      }
    }
    if (buttons.empty()) return std::nullopt;
    const auto& [from, to] = buttons[size_t(between(0, int(buttons.size()) - 1))];
    return Point{between(from.x + 1, to.x), between(from.y + 1, to.y)};
  }

  // The middle of a word written on the screen in the program's font, found by the glyphs'
  // strokes (the same strokes in a label of the art and in text on a field); one of them at
  // random when the word is there more than once, as it is when one panel opens over another.
  std::optional<Point> word(const Program& p, std::string_view text) {
    const VideoMemory& video = p.m.video;
    const int width = 7 * int(text.size());
    std::vector<Point> found;
    for (int y = 0; y + 8 <= 200; ++y) {
      for (int x = 0; x + width <= 320; ++x) {
        bool same = true;
        for (size_t i = 0; i < text.size() && same; ++i) {
          const uint8_t* glyph = imagePixels(fontGlyph(text[i] - '0'));
          for (int gy = 0; gy < 8 && same; ++gy) {
            for (int gx = 0; gx < 7 && same; ++gx) {
              const bool stroke = glyph[gy * 8 + gx] == 255;
              same = stroke == (video.pixel(x + 7 * int(i) + gx, y + gy) == 255);
            }
          }
        }
        if (same) found.push_back({x + width / 2, y + 4});
      }
    }
    if (found.empty()) return std::nullopt;
    return found[size_t(between(0, int(found.size()) - 1))];
  }

  // A random pixel of a label's stroke: the words on buttons, and the text of fields and lists.
  std::optional<Point> label(const Program& p) {
    for (int tries = 0; tries < 2000; ++tries) {
      Point at{between(0, 319), between(0, 199)};
      if (p.m.video.pixel(at.x, at.y) == 255) return at;
    }
    return std::nullopt;
  }

  // Puts a pen or a finger at a place (kept on the screen, as a pen's place always is): now
  // and then straight there, as a tap is; else in a few places from where it was last, as a pen
  // is carried across.
  void placeTo(std::ostringstream& out, Point to) {
    to = {std::clamp(to.x, 0, 319), std::clamp(to.y, 0, 199)};
    if (placed_ && chance(50)) {
      const Point from = place_;
      for (int steps = between(1, 5), i = 1; i < steps; ++i) {
        out << "point " << from.x + (to.x - from.x) * i / steps << ' '
            << from.y + (to.y - from.y) * i / steps << "\nwait " << between(1, 20) << '\n';
      }
    }
    out << "point " << to.x << ' ' << to.y << '\n';
    place_ = to;
    placed_ = true;
  }

  // Walks the pointer to a place; tells whether a pen took it there. A third of the time by a
  // pen's places. Else half the time from where the editor's pointer is, four pixels a count;
  // otherwise without knowing where it is: pushed into the top-left corner in steps (a step that
  // would leave the screen is refused whole, so the last ones creep up to the edge), then moved
  // there at four pixels a count or at one, as the picture workshop's pointer moves.
  bool pointAt(std::ostringstream& out, const Program& p, Point to) {
    if (chance(33)) {
      placeTo(out, to);
      out << "wait " << between(1, 40) << '\n';
      return true;
    }
    if (chance(50)) {
      const int dx = (to.x - p.pointer.x) / 4, dy = (to.y - p.pointer.y) / 4;
      if (dx != 0 || dy != 0)
        out << "move " << dx << ' ' << dy << "\nwait " << between(1, 40) << '\n';
      return false;
    }
    for (int axis = 0; axis < 2; ++axis) {
      const int big = axis == 0 ? 32 : 20;
      for (int i = 0; i < big + 10; ++i) {
        const int step = i < big ? -10 : -1;
        out << "move " << (axis == 0 ? step : 0) << ' ' << (axis == 0 ? 0 : step) << "\nwait 1\n";
      }
    }
    const int scale = chance(50) ? 4 : 1;
    out << "move " << to.x / scale << ' ' << to.y / scale << "\nwait " << between(1, 40) << '\n';
    return false;
  }

  std::mt19937_64 random_;
  // Where the pen was put last, once it has been put anywhere.
  Point place_{0, 0};
  bool placed_ = false;
};

// ----------------------------------------------------------------------------------------------
// The host: input is made up as machine time reaches the end of what has been made so far, so
// the commands stand back to back from time 0 exactly as in a script file.

class RandomUserHost : public HostLink {
 public:
  RandomUserHost(RandomUser& user, Program& p, RunRecord& record, uint64_t endUs)
      : user_(user), p_(p), record_(record), endUs_(endUs) {}

  uint64_t actions() const { return actions_; }
  const std::string& failure() const { return failure_; }

  void advance(Machine& m, uint64_t targetUs) override {
    record_.heartbeat.fetch_add(1);
    if (targetUs > endUs_ + kLongestPauseUs) {
      // Nothing in the program pauses this long: the user has stopped acting.
      failure_ = "machine time ran " + std::to_string((targetUs - endUs_) / 1000) +
                 " ms past the end of the run without the run ending";
      m.endRun(kCheckFailed);
    }
    while (true) {
      timeline_.applyDue(m, targetUs);
      // The next action comes once the last one's time is over, even while typed keys still
      // wait for room in a keyboard buffer nobody reads: a user goes on with the mouse then.
      if (scriptEndUs_ > targetUs) break;
      if (scriptEndUs_ >= endUs_) {
        // The run ends where its script does, at the first poll or pause that passes the end,
        // just as a headless run of the script stops there: the two leave the same screen.
        if (targetUs == scriptEndUs_) break;
        m.setNow(scriptEndUs_);
        m.endRun(kTimeIsUp);
      }
      addAction(m);
    }
    m.setNow(targetUs);
    m.setWakeTime(std::min(timeline_.nextDueUs(m), scriptEndUs_));
  }

 private:
  void addAction(Machine&) {
    const std::string lines = scriptEndUs_ == 0 && actions_ == 0
                                  ? "wait " + std::to_string(user_.between(0, 7000)) + "\n"
                                  : user_.next(p_);
    Script script;
    std::string error;
    if (!parseScript(lines, "random user", script, error)) {
      std::fprintf(stderr, "random user made a bad line: %s\n%s", error.c_str(), lines.c_str());
      std::abort();
    }
    {
      std::lock_guard lock(record_.mutex);
      record_.script += lines;
    }
    scriptEndUs_ = timeline_.schedule(script, scriptEndUs_);
    ++actions_;
  }

  static constexpr uint64_t kLongestPauseUs = 600ull * 1000 * 1000;

  RandomUser& user_;
  const Program& p_;
  RunRecord& record_;
  std::string failure_;
  InputTimeline timeline_;
  uint64_t endUs_;
  uint64_t scriptEndUs_ = 0;
  uint64_t actions_ = 0;
};

// ----------------------------------------------------------------------------------------------
// The working directory.

std::string randomBytes(std::mt19937_64& random, size_t n) {
  std::string bytes(n, '\0');
  for (char& c : bytes) c = char(random() & 0xff);
  return bytes;
}

void putFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Everything in a directory tree: relative path -> bytes ("/" for a directory).
std::vector<std::pair<std::string, std::string>> snapshot(const fs::path& root) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error); !error && it != end(it);
       it.increment(error)) {
    const std::string name = fs::relative(it->path(), root).string();
    entries.emplace_back(name, it->is_directory() ? "/" : readFile(it->path()));
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The examples, and files a careless user might have lying about: too short, too large,
// truncated and plain garbage, under every extension the program reads.
void fillWorkingDirectory(const fs::path& work, const fs::path& examples, uint64_t seed) {
  fs::create_directories(work);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(examples, error)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".py") continue;
    fs::copy_file(entry.path(), work / entry.path().filename(), error);
  }
  std::mt19937_64 random(seed);
  putFile(work / "empty.spr", "");
  putFile(work / "short.spr", "\x05\x00");
  // Claims 200 x 200 pixels but holds a few.
  putFile(work / "huge.spr", std::string("\xc7\x00\xc7\x00", 4) + randomBytes(random, 40));
  putFile(work / "trunc.pal", randomBytes(random, 100));
  putFile(work / "junk.ani", randomBytes(random, 130));
  putFile(work / "junk.pcx", randomBytes(random, 900));
  putFile(work / "trunc.PCX", readFile(examples / "SUNSET.PCX").substr(0, 2000));
}

struct ProgramRunOutcome {
  int exitCode = 0;
  std::string failure;
  uint64_t endUs = 0;
  uint64_t actions = 0;
  std::vector<uint8_t> screen;
};

ProgramRunOutcome runOnce(const fs::path& work, RandomUser& user, RunRecord& record,
                          uint64_t machineUs, bool english) {
  ProgramRunOutcome outcome;
  std::ostringstream console;
  auto machine = std::make_unique<Machine>(work);
  machine->console = &console;
  if (english) machine->arguments = {"/0"};
  auto program = std::make_unique<Program>(*machine);
  program->onMainLoopIdle = [&outcome](Program& p) {
    const size_t used = p.m.arena.used(), mark = p.editor.startupMark.used;
    if (used != mark) {
      outcome.failure = "the main loop is idle with " + std::to_string(used) +
                        " bytes of the arena in use, the start-up mark is " + std::to_string(mark);
      p.m.endRun(kCheckFailed);
    }
  };
  RandomUserHost host(user, *program, record, machineUs);
  machine->attach(&host, 0);
  try {
    runProgram(*program);
  } catch (const RunEnded& end) {
    outcome.exitCode = end.exitCode;
  } catch (const std::exception& e) {
    outcome.failure = std::string("exception out of the program: ") + e.what();
  }
  machine->attach(nullptr);
  if (outcome.failure.empty()) outcome.failure = host.failure();
  outcome.endUs = machine->nowUs();
  const auto& video = machine->video.bytes();
  outcome.screen.assign(video.begin(), video.begin() + 64000);
  outcome.actions = host.actions();
  if (outcome.failure.empty() && outcome.exitCode != 0 && outcome.exitCode != kTimeIsUp)
    outcome.failure = "the program ended with exit code " + std::to_string(outcome.exitCode) +
                      "; it wrote: " + console.str();
  return outcome;
}

// What must hold of the directories after a program run: the pristine copy beside the working
// directory untouched, nothing new beside them, and no temporary file of a save left inside.
std::string checkDirectories(const fs::path& outer, const fs::path& work,
                             const std::vector<std::pair<std::string, std::string>>& outerBefore) {
  auto outerNow = snapshot(outer);
  // Only the working directory's own contents may have changed.
  auto outside = [&work, &outer](std::vector<std::pair<std::string, std::string>> entries) {
    const std::string prefix = fs::relative(work, outer).string();
    std::erase_if(entries, [&prefix](const auto& e) {
      return e.first.compare(0, prefix.size() + 1, prefix + "/") == 0;
    });
    return entries;
  };
  if (outside(outerNow) != outside(outerBefore))
    return "a file outside the working directory changed";
  for (const auto& entry : fs::directory_iterator(work)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory()) return "a directory appeared in the working directory: " + name;
    if (name[0] == '.') return "a save left its temporary file behind: " + name;
  }
  return {};
}

}  // namespace

RandomRunResult runRandomUser(const RandomRunOptions& options) {
  RandomRunResult result;
  RandomUser user(options.seed);
  const uint64_t totalUs = options.machineMs * 1000;
  uint64_t doneUs = 0;

  std::string pattern = (fs::temp_directory_path() / "quilbo-random-user-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    result.healthy = false;
    result.failure = "cannot make a temporary directory";
    return result;
  }
  const fs::path outer = pattern;

  RunRecord record;
  gRecord = &record;
#ifdef QUILBO_HAS_SANITIZER
  __sanitizer_set_death_callback(onSanitizerDeath);
#endif
  Watchdog watchdog(record, options.hangSeconds);

  while (doneUs < totalUs && result.healthy) {
    ++result.programRuns;
    const bool english = user.chance(50);
    std::error_code ignored;
    fs::remove_all(outer / "work", ignored);
    fs::remove_all(outer / "start", ignored);
    fillWorkingDirectory(outer / "start", options.examples, options.seed + result.programRuns);
    fs::copy(outer / "start", outer / "work", ignored);
    const auto outerBefore = snapshot(outer);
    {
      std::lock_guard lock(record.mutex);
      record.script = "# random user, seed " + std::to_string(options.seed) + ", program run " +
                      std::to_string(result.programRuns) + "\n# in a copy of " +
                      (outer / "start").string() + ": quilbo --headless --script FILE" +
                      (english ? " /0" : "") + "\n";
    }

    ProgramRunOutcome run = runOnce(outer / "work", user, record, totalUs - doneUs, english);
    doneUs += run.endUs;
    result.actions += run.actions;
    std::string problem = run.failure;
    if (problem.empty()) problem = checkDirectories(outer, outer / "work", outerBefore);
    {
      std::lock_guard lock(record.mutex);
      result.script = record.script;
    }
    result.startFiles.clear();
    for (const auto& [name, bytes] : snapshot(outer / "start"))
      result.startFiles.push_back({name, bytes});
    result.english = english;
    result.screen = std::move(run.screen);
    result.lastRunMs = run.endUs / 1000;
    if (!problem.empty()) {
      result.healthy = false;
      result.failure = problem + " (machine time " + std::to_string(run.endUs / 1000) +
                       " ms; the directories are kept in " + outer.string() + ")";
      putFile(outer / "failing-script.txt", result.script);
    }
    // A program run that ends by QUIT at once would make no progress; the next one starts anew.
    if (run.endUs == 0) break;
  }
  result.machineMs = doneUs / 1000;
  gRecord = nullptr;
  if (result.healthy) {
    std::error_code ignored;
    fs::remove_all(outer, ignored);
  }
  return result;
}

}  // namespace quilbo::testing
