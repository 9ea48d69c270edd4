// The name prompt, the yes/no question and the error reports on the message line.
#include "text/prompts.h"

#include <algorithm>

#include "assets/font_glyphs.h"
#include "platform/keyboard.h"
#include "screen/pointer.h"
#include "text/beeps.h"
#include "text/font.h"
#include "text/messages.h"

namespace quilbo {

namespace {

constexpr size_t kNameLength = 8;      // a ninth character ends the entry
constexpr size_t kDosNameLength = 12;  // name, dot and extension

constexpr uint8_t kEnter = 13, kBackspace = 8, kEsc = 27;

uint8_t upperCase(uint8_t c) {
  return c >= 'a' && c <= 'z' ? uint8_t(c - 'a' + 'A') : c;
}

// Reads one key press. An extended key arrives as 0 and its scan code; both bytes are taken, so
// that the scan code is never seen later as a key of its own.
uint8_t readKeyPress(Program& p) {
  uint8_t key = p.m.readKey();
  p.pointer.lastKey = key;
  if (key == 0 && p.m.keyPressed()) p.pointer.lastKey = p.m.readKey();
  return key;
}

void putBlank(Program& p, size_t cell, int16_t x, int16_t y) {
  p.m.graphics.putImage(int16_t(x + 7 * int(cell)), y, fontGlyph(kBlankGlyph), PutMode::Copy);
}

// Keys typed for the name that the entry did not take (an Enter after a ninth character, more
// letters) are dropped, so that none of them acts on what lies under the prompt.
void dropWaitingKeys(Program& p) {
  p.m.keyboard.clear();
}

// Leaves the entry: motion made meanwhile does not move the pointer afterwards.
void finishEntry(Program& p) {
  int16_t dx = 0, dy = 0;
  p.m.mouseMotion(dx, dy);
  showMessage(p, message(p.editor.language, Message::BlankMessageLine));
  waitForButtonsUp(p);
  dropWaitingKeys(p);
}

}  // namespace

namespace {

// The clipboard's text as a name prompt takes it: blanks around it dropped, letters in upper
// case, up to the first character a name cannot hold (the dot of "star.spr"), at most `room`.
std::string pastedName(Program& p, size_t room) {
  p.m.clipboard.refresh();
  const std::string text = p.m.clipboard.text();
  size_t start = text.find_first_not_of(" \t\r\n");
  std::string name;
  for (size_t i = start; i < text.size() && name.size() < room; ++i) {
    const uint8_t c = upperCase(uint8_t(text[i]));
    if (c < '0' || c > 'Z') break;
    name += char(c);
  }
  return name;
}

}  // namespace

std::string enterName(Program& p, int16_t x, int16_t y) {
  std::string name;
  showMessage(p, message(p.editor.language, Message::EnterNamePrompt));
  if (!p.text.defaultName.empty()) {
    name = p.text.defaultName;
    drawText(p, x, y, name);
  }
  p.m.graphics.putImage(int16_t(x + 7 * int(name.size())), y, caretImage(), PutMode::Transparent);
  waitForButtonsUp(p);

  for (;;) {
    uint8_t key = 0;
    uint8_t buttons = readButtons(p);
    if (p.m.keyPressed()) key = readKeyPress(p);
    if (buttons == kLeftButton) key = kEnter;
    if (buttons == kRightButton) key = kBackspace;
    if (buttons == kMiddleButton) key = kEsc;
    if (key == 0) p.m.delay(50);

    if (key == kEsc) {
      drawText(p, x, y, "         ");
      finishEntry(p);
      return {};
    }
    if (key == kEnter) {
      putBlank(p, name.size(), x, y);
      finishEntry(p);
      return name;
    }

    if (key == controlCode('v')) {
      // Ctrl+V: the text on the clipboard, as much of it as the name has room for.
      name += pastedName(p, kNameLength - std::min(name.size(), kNameLength));
      drawText(p, x, y, name);
      p.m.graphics.putImage(int16_t(x + 7 * int(name.size())), y, caretImage(),
                            PutMode::Transparent);
      continue;
    }

    key = upperCase(key);
    if (key >= '0' && key <= 'Z') {
      name += char(key);
    } else if (key != kBackspace || !name.empty()) {
      // Backspace takes the last character; any other key only blanks the caret for a moment,
      // which makes it blink while nothing is typed.
      if (key == kBackspace) name.pop_back();
      putBlank(p, name.size(), x, y);
      if (name.size() < kNameLength) putBlank(p, name.size() + 1, x, y);
      p.m.delay(50);
    }

    drawText(p, x, y, name);
    p.m.graphics.putImage(int16_t(x + 7 * int(name.size())), y, caretImage(), PutMode::Transparent);
    if (name.size() > kNameLength) {
      putBlank(p, name.size(), x, y);
      dropWaitingKeys(p);
      return name;
    }
  }
}

bool askYesNo(Program& p) {
  bool answer = false;
  uint16_t counter = 6000;  // the first reminder comes sooner than the others
  uint8_t buttons = 0;
  do {
    if (counter == 18000) {
      reminderBeep(p);
      counter = 0;
    }
    buttons = readButtons(p);
    if (buttons == kLeftButton) answer = true;
    if (buttons == kMiddleButton) answer = false;
    if (p.m.keyPressed()) buttons = 8;
    ++counter;
  } while (buttons == 0);

  if (buttons == 8) {
    uint8_t key = readKeyPress(p);
    if (key == 'Y' || key == 'y' || key == 'S' || key == 's') answer = true;
  }
  return answer;
}

bool confirmOverwrite(Program& p) {
  std::string name = p.text.defaultName.substr(0, kDosNameLength);
  // Looked up as the file the save will write: a ninth character of the name is not part of it,
  // so ABCDEFGHI.spr asks before it replaces ABCDEFGH.spr.
  std::string upper = DosFiles::dosName(p.text.defaultName);
  for (char& c : upper) c = char(upperCase(uint8_t(c)));

  bool keep = false;
  DosFindResult found;
  if (p.m.files.findFirst(upper, dos::kArchive, found) == dos::kOk && found.name == upper) {
    Language language = p.editor.language;
    showMessage(p, message(language, Message::OverwriteQuestion));
    if (askYesNo(p)) {
      showMessage(p, message(language, Message::BlankMessageLine));
    } else {
      keep = true;
      showMessage(p, message(language, Message::FileNotSaved));
    }
  }
  p.text.defaultName = name;
  return keep;
}

void reportIoError(Program& p, uint8_t code) {
  std::string text(ioErrorText(p.editor.language, code));
  if (text.empty()) {
    text = std::string(message(p.editor.language, Message::IoErrorDefault)) + std::to_string(code);
  }
  showMessage(p, text);
  errorBeep(p);
}

}  // namespace quilbo
