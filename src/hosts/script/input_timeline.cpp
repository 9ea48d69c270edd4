// Script commands at their machine times, applied to the machine one by one.
#include "hosts/script/input_timeline.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "hosts/script/quoted.h"
#include "hosts/script/screen_dumps.h"

namespace quilbo {

namespace {

// A stand-in clipboard holds what a desktop's would: nothing near this size.
constexpr size_t kLargestClipboardFile = 16u << 20;

// Replaces `bytes` with the whole file, unchanged. A file of exactly `atMost` bytes is accepted
// and one byte more is refused; an empty file succeeds and leaves `bytes` empty.
bool readBytes(const std::filesystem::path& path, size_t atMost, std::vector<uint8_t>& bytes,
               std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + quoteForMessage(path.string());
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (in.bad() || bytes.size() > atMost) {
    error = quoteForMessage(path.string()) + " is too large for the clipboard";
    return false;
  }
  return true;
}

}  // namespace

// Works out this script's times from startUs, then merges them into what is already pending, so
// scripts can follow one another or overlap. With startUs 0, `wait 5` and then `click left` give a
// press at 5,000 and a release at 25,000, and the result is 45,000.
uint64_t InputTimeline::schedule(const Script& script, uint64_t startUs) {
  // One copy of the name is shared by the commands of this call, so a message can still name the
  // script after the Script object is gone.
  auto name = std::make_shared<const std::string>(script.name);
  uint64_t timeUs = startUs;
  std::deque<TimedCommand> added;
  for (const ScriptCommand& command : script.commands) {
    switch (command.kind) {
      case CommandKind::Wait:
        // Widened before multiplying: 5,000,000 ms is 5,000,000,000 microseconds, more than 32
        // bits hold.
        timeUs += uint64_t(command.ms) * 1000;
        break;
      case CommandKind::Click: {
        ScriptCommand press = command;
        press.kind = CommandKind::Down;
        added.push_back({timeUs, press, name});
        timeUs += 20'000;
        ScriptCommand release = command;
        release.kind = CommandKind::Up;
        added.push_back({timeUs, release, name});
        timeUs += 20'000;
        break;
      }
      default:
        added.push_back({timeUs, command, name});
        break;
    }
  }
  // Merge, keeping earlier-queued commands first among those due at the same moment.
  std::deque<TimedCommand> merged;
  // Both inputs must already be in time order: pending_ is kept so, and added is because timeUs
  // never falls. On equal times std::merge takes from the first range, so pending_ has to be
  // passed first.
  std::merge(std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()),
             std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
             std::back_inserter(merged),
             [](const TimedCommand& a, const TimedCommand& b) { return a.timeUs < b.timeUs; });
  pending_ = std::move(merged);
  return timeUs;
}

uint64_t InputTimeline::nextDueUs(const Machine& m) const {
  if (!typeAhead_.empty()) return m.nowUs();
  return pending_.empty() ? kNever : pending_.front().timeUs;
}

// A key leaves typeAhead_ only after the keyboard has taken it, so a refusal loses nothing and the
// next call starts again with the same key. ascii 0 marks an extended key, passed by its scan
// code.
void InputTimeline::feedKeys(Machine& m) {
  while (!typeAhead_.empty()) {
    KeyStroke key = typeAhead_.front();
    bool taken =
        key.ascii != 0 ? m.keyboard.pushChar(key.ascii) : m.keyboard.pushExtended(key.scan);
    if (!taken) return;
    typeAhead_.pop_front();
  }
}

InputTimeline::Outcome InputTimeline::applyDue(Machine& m, uint64_t upToUs) {
  // Keys left from earlier calls go in first, ahead of anything the due commands type.
  feedKeys(m);
  while (!pending_.empty() && pending_.front().timeUs <= upToUs) {
    TimedCommand timed = std::move(pending_.front());
    // Taken off before it is applied, so a command that quits or fails is not repeated by a later
    // call; the commands behind it stay queued.
    pending_.pop_front();
    // The clock only moves forward: a command whose time has passed is applied at the present
    // time.
    if (timed.timeUs > m.nowUs()) m.setNow(timed.timeUs);
    const ScriptCommand& command = timed.command;
    switch (command.kind) {
      case CommandKind::Move:
        m.mouse.addMotion(command.dx, command.dy);
        break;
      case CommandKind::Place:
        m.mouse.placeAt(command.x, command.y);
        break;
      case CommandKind::Down:
        m.mouse.press(command.buttons);
        break;
      case CommandKind::Up:
        m.mouse.release(command.buttons);
        break;
      case CommandKind::Key:
      case CommandKind::Type:
        // Appended behind keys still waiting, which keeps the typing order. Later commands do not
        // wait for this queue: if 40 characters are typed and 15 fit, a press that follows is
        // applied while 25 still wait.
        typeAhead_.insert(typeAhead_.end(), command.keys.begin(), command.keys.end());
        feedKeys(m);
        break;
      case CommandKind::Shot:
      case CommandKind::DumpScreen:
      case CommandKind::DumpVram:
      case CommandKind::DumpDac:
      case CommandKind::DumpTones:
      case CommandKind::DumpClipboard: {
        std::string message;
        if (!write(m, timed, message)) return Outcome{Outcome::Failed, message};
        break;
      }
      case CommandKind::Clipboard: {
        std::string message;
        if (!fillClipboard(m, timed, message)) return Outcome{Outcome::Failed, message};
        break;
      }
      case CommandKind::Quit:
        return Outcome{Outcome::Quit, {}};
      case CommandKind::Wait:
      case CommandKind::Click:
        break;  // turned into times and presses by schedule
    }
  }
  return Outcome{};
}

bool InputTimeline::write(Machine& m, const TimedCommand& timed, std::string& message) const {
  const ScriptCommand& command = timed.command;
  std::filesystem::path path = command.file;
  // Relative names are resolved against the machine's file directory; an absolute path is used as
  // it stands.
  if (path.is_relative()) path = m.files.directory() / path;
  std::string error;
  bool written = false;
  switch (command.kind) {
    case CommandKind::Shot:
      written = writeScreenshot(path, m.video, m.dac, error);
      break;
    case CommandKind::DumpScreen:
      written = writeBytes(path, m.video.bytes().data(), VideoMemory::kVisible, error);
      break;
    case CommandKind::DumpVram:
      written = writeBytes(path, m.video.bytes().data(), VideoMemory::kSize, error);
      break;
    case CommandKind::DumpDac:
      written = writeBytes(path, m.dac.entries().data(), m.dac.entries().size(), error);
      break;
    case CommandKind::DumpTones: {
      std::string text = formatToneLog(m.speaker.log());
      written = writeBytes(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
      break;
    }
    case CommandKind::DumpClipboard:
      written = writeBytes(path, m.clipboard.bytes.data(), m.clipboard.bytes.size(), error);
      break;
    default:
      return true;
  }
  if (!written) message = *timed.scriptName + ":" + std::to_string(command.line) + ": " + error;
  return written;
}

bool InputTimeline::fillClipboard(Machine& m, const TimedCommand& timed,
                                  std::string& message) const {
  const ScriptCommand& command = timed.command;
  std::filesystem::path path = command.file;
  if (path.is_relative()) path = m.files.directory() / path;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!readBytes(path, kLargestClipboardFile, bytes, error)) {
    message = *timed.scriptName + ":" + std::to_string(command.line) + ": " + error;
    return false;
  }
  // A PNG file stands for a picture on the clipboard; anything else for a text.
  static constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The length is tested first so that std::equal never reads past a short file, which then counts
  // as text. The result is worked out ahead of the hold call because that call may move bytes away
  // before its other argument is evaluated.
  const bool picture =
      bytes.size() >= 8 && std::equal(bytes.begin(), bytes.begin() + 8, kPngSignature);
  m.clipboard.hold(picture ? Clipboard::Kind::Image : Clipboard::Kind::Text, std::move(bytes));
  return true;
}

}  // namespace quilbo
