// The window host: SDL events to live input, the screen and the sound, hotkeys and recording.
#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

#include "hosts/live/live_mouse.h"
#include "hosts/live/paced_host.h"
#include "hosts/script/screen_dumps.h"
#include "hosts/sdl/event_wait.h"
#include "hosts/sdl/sdl_keys.h"
#include "hosts/sdl/sdl_screen.h"
#include "hosts/sdl/sdl_sound.h"
#include "hosts/sdl/x11_clipboard.h"

namespace quilbo {
namespace {

const std::string kTitleFree = "Quilbo - Ctrl+F10 captures the mouse";
const std::string kTitleReleased = "Quilbo - click to capture the mouse";
const std::string kTitleCaptured = "Quilbo - Ctrl+F10 releases the mouse";

// Set only by the end-to-end tests: the file that gets the 64,000 visible bytes at the end.
constexpr const char* kDumpAtExitVariable = "QUILBO_DUMP_AT_EXIT";

uint8_t driverButtonOf(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return kLeftButton;
    case SDL_BUTTON_RIGHT:
      return kRightButton;
    case SDL_BUTTON_MIDDLE:
      return kMiddleButton;
    default:
      return 0;
  }
}

class SdlHost final : public PacedHost {
 public:
  SdlHost(const SdlOptions& options, std::ostream* record)
      : PacedHost(record), options_(options), mouse_(options.mouseSpeed, options.mouseFree) {}

  ~SdlHost() override {
    if (mouse_.captured()) SDL_SetRelativeMouseMode(SDL_FALSE);
    showCursor(true);
  }

  bool open(Machine& m, std::string& error) {
    if (!screen_.open(title(), options_.scale, options_.fullscreen, error)) return false;
    // Pictures go to and come from the desktop's clipboard through X11 where there is one;
    // texts through SDL everywhere.
    x11_.open();
    m.clipboard.fetch = [this](Clipboard& clipboard) { fetchClipboard(clipboard); };
    m.clipboard.publish = [this](const Clipboard& clipboard) {
      if (clipboard.kind == Clipboard::Kind::Image) x11_.offerPicture(clipboard.bytes);
    };
    setFramePeriodUs(screen_.refreshPeriodUs());
    wait_ = std::make_unique<EventWait>(screen_.window());
    SDL_StartTextInput();
    sound_.open();
    return true;
  }

  void graphicsModeChanged(Machine& m) override {
    screen_.setTextMode(!m.graphics.inGraphicsMode());
  }

 protected:
  uint64_t wallClockUs() override {
    using namespace std::chrono;
    return uint64_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
  }

  bool waitForEvents(uint64_t timeoutUs) override {
    if (waiting_) return true;
    int ms = int(std::clamp<uint64_t>((timeoutUs + 999) / 1000, 1, 1000));
    return wait_->wait(ms, waitingEvent_, waiting_);
  }

  void sleepFor(uint64_t timeoutUs) override {
    SDL_Delay(Uint32(std::clamp<uint64_t>((timeoutUs + 999) / 1000, 1, 1000)));
  }

  void pumpEvents(Machine& m) override {
    wait_->displayTouched();
    x11_.serve();
    if (waiting_) {
      waiting_ = false;
      handle(m, waitingEvent_);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(m, event);
  }

  bool screenChanged(const Machine& m) override {
    return m.video.changed() || m.dac.changed() || screen_.needsPresent();
  }

  void present(Machine& m) override {
    wait_->displayTouched();
    screen_.present(m.video, m.dac);
    m.video.clearChanged();
    m.dac.clearChanged();
  }

  void takeSound(Machine& m) override { sound_.take(m.speaker); }

 private:
  void handle(Machine& m, const SDL_Event& event) {
    const uint64_t now = m.nowUs();
    switch (event.type) {
      case SDL_QUIT:
        input().quit(now);
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            setCaptured(m, false);
            mouse_.focusLost(now, input());
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_EXPOSED:
            screen_.invalidate();
            break;
          case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            setFramePeriodUs(screen_.refreshPeriodUs());
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEMOTION:
        if (!mouse_.motion(now, input(), event.motion.xrel, event.motion.yrel) &&
            mouse_.freePointer()) {
          placeAt(now, event.motion.x, event.motion.y);
        }
        break;
      case SDL_MOUSEBUTTONDOWN: {
        uint8_t button = driverButtonOf(event.button.button);
        if (button == 0) break;
        if (mouse_.freePointer() && !placeAt(now, event.button.x, event.button.y)) {
          // A click, a tap or a pen acts where it lands; in the bars beside the picture it only
          // moves the pointer to the edge, and the press and its release are the window's.
          mouse_.swallow(button);
          break;
        }
        // The click that takes the mouse is the window's, not the program's.
        if (!mouse_.press(now, input(), button)) setCaptured(m, true);
        break;
      }
      case SDL_MOUSEBUTTONUP:
        mouse_.release(now, input(), driverButtonOf(event.button.button));
        break;
      case SDL_KEYDOWN:
        keyDown(m, event.key);
        break;
      case SDL_KEYUP:
        input().keyUp(event.key.keysym.scancode);
        break;
      case SDL_TEXTINPUT:
        text(m, event.text.text);
        break;
      case SDL_DROPFILE:
        // Read where it lies, by the program on its main screen.
        if (event.drop.file) {
          m.droppedFiles.emplace_back(event.drop.file);
          SDL_free(event.drop.file);
        }
        break;
      default:
        break;
    }
  }

  void keyDown(Machine& m, const SDL_KeyboardEvent& event) {
    const SDL_Keysym& key = event.keysym;
    textKey_.reset();
    if (hotkey(m, key, event.repeat != 0)) return;
    // Held keys repeat at the rate the program set, not the desktop's; the desktop's repeats,
    // and the text they bring, are dropped.
    repeatText_ = event.repeat != 0;
    if (event.repeat) return;
    if (std::optional<KeyStroke> pc = pcKeyOf(key)) {
      input().keyDown(m.nowUs(), key.scancode, *pc, typematicDelayUs(m.keyboard.typematicDelay()),
                      typematicPeriodUs(m.keyboard.typematicRate()));
      return;
    }
    textKey_ = key.scancode;  // its character follows as text input
  }

  void text(Machine& m, const char* utf8) {
    if (repeatText_) {
      repeatText_ = false;
      return;
    }
    std::string characters;
    for (const char* c = utf8; *c; ++c) {
      if (*c >= ' ' && *c <= '~') characters += *c;
    }
    if (characters.size() == 1 && textKey_) {
      input().keyDown(m.nowUs(), *textKey_, KeyStroke{uint8_t(characters[0]), 0},
                      typematicDelayUs(m.keyboard.typematicDelay()),
                      typematicPeriodUs(m.keyboard.typematicRate()));
    } else {
      for (char c : characters) input().key(m.nowUs(), KeyStroke{uint8_t(c), 0});
    }
    textKey_.reset();
  }

  // The window's own keys; they never reach the program.
  bool hotkey(Machine& m, const SDL_Keysym& key, bool repeat) {
    bool alt = key.mod & KMOD_ALT, ctrl = key.mod & KMOD_CTRL;
    if (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)) {
      if (!repeat) screen_.toggleFullscreen();
      return true;
    }
    if (ctrl && key.sym == SDLK_F10) {
      if (!repeat) setFree(m, !mouse_.freePointer());
      return true;
    }
    if (ctrl && key.sym == SDLK_F5) {
      if (!repeat) screenshot(m);
      return true;
    }
    if (ctrl && key.sym == SDLK_F6) {
      // The program writes the timelapse of the sprite's history on its main screen.
      if (!repeat) ++m.timelapseRequests;
      return true;
    }
    return false;
  }

  const std::string& title() const {
    return mouse_.freePointer() ? kTitleFree : mouse_.captured() ? kTitleCaptured : kTitleReleased;
  }

  // Takes the mouse in relative mode, or lets it go; a mouse that cannot be taken stays free.
  void setCaptured(Machine& m, bool captured) {
    if (captured == mouse_.captured()) return;
    if (captured && SDL_SetRelativeMouseMode(SDL_TRUE) != 0) {
      std::cerr << "quilbo: cannot capture the mouse: " << SDL_GetError() << '\n';
      return;
    }
    if (!captured) SDL_SetRelativeMouseMode(SDL_FALSE);
    mouse_.setCaptured(m.nowUs(), input(), captured);
    screen_.setTitle(title());
  }

  // Ctrl+F10: from a free pointer to a captured mouse (taken at once) and back.
  void setFree(Machine& m, bool free) {
    if (!mouse_.setFreePointer(m.nowUs(), input(), free)) return;
    lastPlace_.reset();
    if (free) {
      setCaptured(m, false);
    } else {
      showCursor(true);
      setCaptured(m, true);
    }
    screen_.setTitle(title());
  }

  // The free pointer at a place of the window: over the picture the desktop's pointer is hidden
  // and the program's own shows where it is; off the picture the place is kept to its edge.
  // Returns whether the place is over the picture.
  bool placeAt(uint64_t now, int windowX, int windowY) {
    int x = 0, y = 0;
    const bool over = screen_.screenPixelAt(windowX, windowY, x, y);
    showCursor(!over);
    if (lastPlace_ && lastPlace_->first == x && lastPlace_->second == y) return over;
    lastPlace_ = {x, y};
    input().place(now, x, y);
    return over;
  }

  void showCursor(bool shown) {
    if (shown == cursorShown_) return;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    cursorShown_ = shown;
  }

  void screenshot(Machine& m) {
    for (int number = 1; number <= 999; ++number) {
      char name[32];
      std::snprintf(name, sizeof name, "quilbo-%03d.png", number);
      std::filesystem::path path = m.files.directory() / name;
      std::error_code failure;
      if (std::filesystem::exists(path, failure) || failure) continue;
      std::string error;
      if (writeScreenshot(path, m.video, m.dac, error)) {
        std::cerr << "quilbo: screenshot saved as " << name << '\n';
      } else {
        std::cerr << "quilbo: " << error << '\n';
      }
      return;
    }
    std::cerr << "quilbo: no screenshot: quilbo-001.png to quilbo-999.png all exist\n";
  }

  // What the desktop's clipboard holds: a PNG picture, else a BMP one (its pixels, which SDL
  // reads), else a text.
  void fetchClipboard(Clipboard& clipboard) {
    std::vector<uint8_t> bytes;
    std::string type;
    clipboard.hold(Clipboard::Kind::Empty, {});
    if (x11_.takePicture({"image/png", "image/bmp"}, kClipboardWaitMs, bytes, type)) {
      if (type == "image/png") {
        clipboard.hold(Clipboard::Kind::Image, std::move(bytes));
        return;
      }
      if (bmpPixels(bytes, clipboard)) return;
    }
    if (SDL_HasClipboardText()) {
      char* text = SDL_GetClipboardText();
      if (text) {
        const std::string characters(text);
        SDL_free(text);
        clipboard.hold(Clipboard::Kind::Text, {characters.begin(), characters.end()});
      }
    }
  }

  static bool bmpPixels(const std::vector<uint8_t>& bmp, Clipboard& clipboard) {
    SDL_RWops* source = SDL_RWFromConstMem(bmp.data(), int(bmp.size()));
    SDL_Surface* picture = source ? SDL_LoadBMP_RW(source, 1) : nullptr;
    if (!picture) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    if (!rgba) return false;
    const size_t rowBytes = size_t(rgba->w) * 4;
    clipboard.hold(Clipboard::Kind::Image, {});
    clipboard.width = uint32_t(rgba->w);
    clipboard.height = uint32_t(rgba->h);
    clipboard.rgba.resize(rowBytes * size_t(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
      std::copy(row, row + rowBytes, clipboard.rgba.begin() + long(rowBytes * size_t(y)));
    }
    SDL_FreeSurface(rgba);
    return true;
  }

  // How long another program may take to hand over what it holds on the clipboard.
  static constexpr int kClipboardWaitMs = 1000;

  SdlOptions options_;
  X11Clipboard x11_;
  SdlScreen screen_;
  SdlSound sound_;
  LiveMouse mouse_;  // free: the desktop pointer moves freely and is the program's
  bool cursorShown_ = true;
  std::optional<std::pair<int, int>> lastPlace_;  // the last screen pixel given to the program
  std::optional<int> textKey_;
  bool repeatText_ = false;
  std::unique_ptr<EventWait> wait_;
  SDL_Event waitingEvent_{};
  bool waiting_ = false;
};

// SDL for the length of one run.
class SdlSession {
 public:
  bool start(std::string& error) {
    // An idle editor should not keep the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot start the window system: ") + SDL_GetError();
      return false;
    }
    started_ = true;
    // Under X11 the window's pixels go straight to the X server, shared-memory, a rectangle at a
    // time; the default would push every change through an OpenGL texture of the whole window.
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    return true;
  }
  ~SdlSession() {
    if (started_) SDL_Quit();
  }

 private:
  bool started_ = false;
};

// The program's arguments for the recording's first line, which is a comment: nothing in them
// may end the line and make the rest a command.
std::string printableArguments(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    text += ' ';
    for (char c : argument) text += (c >= ' ' && c <= '~') ? c : '?';
  }
  return text;
}

void dumpScreenAtExit(const Machine& m) {
  const char* path = std::getenv(kDumpAtExitVariable);
  if (!path || !*path) return;
  std::string error;
  if (!writeBytes(path, m.video.bytes().data(), VideoMemory::kVisible, error)) {
    std::cerr << "quilbo: " << error << '\n';
  }
}

}  // namespace

int runSdl(const SdlOptions& options, Machine& m, const std::function<void(Machine&)>& program) {
  constexpr int kHostFailure = 2;
  m.timelapseWritten = [](const std::string& name) {
    std::cerr << "quilbo: timelapse saved as " << name << '\n';
  };
  std::unique_ptr<std::ofstream> record;
  if (!options.recordFile.empty()) {
    record = std::make_unique<std::ofstream>(options.recordFile, std::ios::binary);
    if (!*record) {
      std::cerr << "quilbo: cannot write the recording '" << options.recordFile << "'\n";
      return kHostFailure;
    }
    // The language the window took from the desktop, and the files it opened, so that the
    // replay starts alike.
    std::vector<std::string> files;
    for (const auto& file : m.givenFiles) files.push_back(file.string());
    std::string language;
    if (m.startInEnglish) language = *m.startInEnglish ? " --lang en" : " --lang es";
    *record << "# Recorded by quilbo. Replay: quilbo --headless --script FILE" << language
            << printableArguments(m.arguments) << printableArguments(files) << '\n';
  }

  SdlSession session;
  std::string error;
  if (!session.start(error)) {
    std::cerr << "quilbo: " << error << '\n';
    return kHostFailure;
  }
  int exitCode = 0;
  {
    SdlHost host(options, record.get());
    if (!host.open(m, error)) {
      std::cerr << "quilbo: " << error << '\n';
      return kHostFailure;
    }
    exitCode = runWithHost(m, host, program);
  }
  dumpScreenAtExit(m);
  if (record) {
    record->close();
    if (record->fail()) {
      std::cerr << "quilbo: the recording '" << options.recordFile << "' could not be written\n";
      if (exitCode == 0) exitCode = kHostFailure;
    }
  }
  return exitCode;
}

}  // namespace quilbo
