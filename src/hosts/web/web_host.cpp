// The web page's host: the page's events to live input, the screen on its canvas, its store.
#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "hosts/live/paced_host.h"
#include "hosts/script/screen_dumps.h"
#include "hosts/web/page_events.h"
#include "hosts/web/web_keys.h"

// The page's side of the host lives in the page's script (Module.quilboPage); these are the few
// calls the host makes into it. The waits give the browser its turn: the program is suspended
// there and resumes when they end.
EM_ASYNC_JS(int, pageWait, (int ms), { return await Module.quilboPage.wait(ms); });
EM_ASYNC_JS(void, pageSleep, (int ms), { await Module.quilboPage.sleep(ms); });
EM_JS(int, pageTakeEvents, (int32_t * out, int capacity),
      { return Module.quilboPage.takeEvents(HEAP32, out >> 2, capacity); });
EM_JS(void, pagePresent, (const uint8_t* rgba, int bytes),
      { Module.quilboPage.present(HEAPU8.subarray(rgba, rgba + bytes)); });
EM_JS(void, pageTone, (double machineMs, int hz), { Module.quilboPage.tone(machineMs, hz); });
EM_JS(void, pageTextMode, (int on), { Module.quilboPage.textMode(on); });
EM_JS(void, pageEnded, (int exitCode), { Module.quilboEnded(exitCode); });
EM_JS(void, pagePointerMode, (int freePointer), { Module.quilboPage.pointerMode(freePointer); });
EM_ASYNC_JS(int, pageStoreFiles, (), { return await Module.quilboPage.storeFiles(); });
EM_ASYNC_JS(int, pageOpenStore, (const char* directory),
            { return await Module.quilboPage.openStore(UTF8ToString(directory)); });
EM_JS(int, pageTabNumber, (), { return Module.quilboPage.tabFolderNumber(); });
EM_JS(void, pageTimelapseWritten, (const char* name),
      { Module.quilboPage.timelapseWritten(UTF8ToString(name)); });
// The browser's clipboard: read (the program waits for it), then taken into the program's memory.
EM_ASYNC_JS(int, pageReadClipboard, (), { return await Module.quilboPage.readClipboard(); });
EM_JS(int, pageClipboardSize, (int32_t * width, int32_t* height), {
  const held = Module.quilboPage.heldClipboard();
  HEAP32[width >> 2] = held.width;
  HEAP32[height >> 2] = held.height;
  return held.bytes.length;
});
EM_JS(void, pageTakeClipboard, (uint8_t * out),
      { HEAPU8.set(Module.quilboPage.heldClipboard().bytes, out); });
EM_JS(void, pageWriteClipboardPicture, (int width, int height, const uint8_t* rgba), {
  Module.quilboPage.writeClipboardPicture(width, height,
                                          HEAPU8.slice(rgba, rgba + width * height * 4));
});

namespace quilbo {
namespace {

constexpr const char* kStoreDirectory = "/quilbo";

class WebHost final : public PacedHost {
 public:
  static constexpr uint64_t kMaxBusyUs = 25'000;  // the browser gets a turn at least this often
  // Each turn given to the browser unwinds and rewinds the program's stack: an editor that waits
  // wakes the page's renderer only four times a second.
  static constexpr uint64_t kQuietLeadUs = 250'000;

  WebHost(const WebOptions& options, std::ostream* record)
      : PacedHost(record), events_(options.mouseSpeed, options.mouseFree), record_(record) {
    setFramePeriodUs(1'000'000 / 60);
    setQuietLeadUs(kQuietLeadUs);
  }

  void graphicsModeChanged(Machine& m) override { pageTextMode(!m.graphics.inGraphicsMode()); }

  // Ctrl+C and Ctrl+V through the browser's clipboard, which hands pictures over as pixels.
  static void connectClipboard(Machine& m) {
    m.clipboard.fetch = [](Clipboard& clipboard) {
      clipboard.hold(Clipboard::Kind::Empty, {});
      const int kind = pageReadClipboard();
      int32_t width = 0, height = 0;
      const int size = pageClipboardSize(&width, &height);
      std::vector<uint8_t> bytes(size_t(std::max(size, 0)));
      if (!bytes.empty()) pageTakeClipboard(bytes.data());
      if (kind == 2) {
        clipboard.hold(Clipboard::Kind::Text, std::move(bytes));
      } else if (kind == 1 && width > 0 && height > 0 &&
                 bytes.size() == size_t(width) * size_t(height) * 4) {
        clipboard.hold(Clipboard::Kind::Image, {});
        clipboard.width = uint32_t(width);
        clipboard.height = uint32_t(height);
        clipboard.rgba = std::move(bytes);
      }
    };
    m.clipboard.publish = [](const Clipboard& clipboard) {
      if (clipboard.kind == Clipboard::Kind::Image && !clipboard.rgba.empty()) {
        pageWriteClipboardPicture(int(clipboard.width), int(clipboard.height),
                                  clipboard.rgba.data());
      }
    };
  }

  bool inputTaken() { return !input().waiting(); }
  bool screenShown(const Machine& m) { return !m.video.changed() && !m.dac.changed(); }

 protected:
  uint64_t wallClockUs() override { return uint64_t(emscripten_get_now() * 1000.0); }

  bool waitForEvents(uint64_t timeoutUs) override {
    pageTurn();
    int woken = pageWait(int(std::clamp<uint64_t>((timeoutUs + 999) / 1000, 1, 1000)));
    lastTurnUs_ = wallClockUs();
    return woken != 0;
  }

  void sleepFor(uint64_t timeoutUs) override {
    pageTurn();
    pageSleep(int(std::clamp<uint64_t>((timeoutUs + 999) / 1000, 1, 1000)));
    lastTurnUs_ = wallClockUs();
  }

  void pumpEvents(Machine& m) override {
    // A program busy drawing never sleeps; the page must still see its input and paint.
    if (wallClockUs() >= lastTurnUs_ + kMaxBusyUs) {
      pageTurn();
      pageSleep(0);
      lastTurnUs_ = wallClockUs();
    }
    std::array<PageEvent, 64> batch;
    for (;;) {
      int count = pageTakeEvents(&batch[0].kind, int(batch.size()));
      for (int i = 0; i < count; ++i) events_.handle(m, input(), batch[size_t(i)]);
      if (count < int(batch.size())) break;
    }
  }

  bool screenChanged(const Machine& m) override { return m.video.changed() || m.dac.changed(); }

  void present(Machine& m) override {
    const Palette& colours = m.dac.entries();
    std::array<uint32_t, 256> rgba;
    for (int i = 0; i < 256; ++i) {
      rgba[size_t(i)] = uint32_t(dacTo8Bit(colours[size_t(i) * 3])) |
                        uint32_t(dacTo8Bit(colours[size_t(i) * 3 + 1])) << 8 |
                        uint32_t(dacTo8Bit(colours[size_t(i) * 3 + 2])) << 16 | 0xff000000u;
    }
    for (int i = 0; i < VideoMemory::kVisible; ++i) {
      pixels_[size_t(i)] = rgba[m.video.read(uint16_t(i))];
    }
    pagePresent(reinterpret_cast<const uint8_t*>(pixels_.data()),
                int(pixels_.size() * sizeof(uint32_t)));
    m.video.clearChanged();
    m.dac.clearChanged();
  }

  void takeSound(Machine& m) override {
    const auto& log = m.speaker.log();
    for (; toneTaken_ < log.size(); ++toneTaken_) {
      pageTone(double(log[toneTaken_].timeUs) / 1000.0, log[toneTaken_].hz);
    }
  }

 private:
  // The page runs only while the program waits: whatever it may look at must be complete then.
  void pageTurn() {
    if (record_) record_->flush();
  }

  PageEvents events_;
  std::ostream* record_;
  std::vector<uint32_t> pixels_ = std::vector<uint32_t>(VideoMemory::kVisible);
  size_t toneTaken_ = 0;
  uint64_t lastTurnUs_ = 0;
};

// The work-in-progress folder of the page's tab number `tab` (from 1).
std::string stateFolderOfTab(int tab) {
  return tab <= 1 ? ".state" : ".state-" + std::to_string(tab);
}

// The run in progress, for the page's questions about it.
Machine* runningMachine = nullptr;
WebHost* runningHost = nullptr;

}  // namespace

bool openWebStore(std::string& directory, std::string& stateFolder) {
  directory = kStoreDirectory;
  const bool lasting = pageOpenStore(kStoreDirectory) != 0;
  stateFolder = stateFolderOfTab(pageTabNumber());
  return lasting;
}

int runWeb(const WebOptions& options, Machine& m, const std::function<void(Machine&)>& program) {
  std::unique_ptr<std::ofstream> record;
  if (!options.recordFile.empty()) {
    record = std::make_unique<std::ofstream>(options.recordFile, std::ios::binary);
    if (!*record) {
      std::cerr << "quilbo: cannot write the recording '" << options.recordFile << "'\n";
      return 2;
    }
    *record << "# Recorded by quilbo in the web page. Replay: quilbo --headless --script FILE\n";
  }
  // A save is lasting only once the page's store holds it; until then it has not succeeded.
  if (options.lastingStore) m.files.afterSave = [] { return pageStoreFiles() != 0; };
  // The page's Timelapse button downloads the file the program wrote.
  m.timelapseWritten = [](const std::string& name) { pageTimelapseWritten(name.c_str()); };

  int exitCode = 0;
  {
    WebHost host(options, record.get());
    pagePointerMode(options.mouseFree ? 1 : 0);
    WebHost::connectClipboard(m);
    runningMachine = &m;
    runningHost = &host;
    exitCode = runWithHost(m, host, program);
    runningMachine = nullptr;
    runningHost = nullptr;
  }
  m.files.afterSave = nullptr;
  m.timelapseWritten = nullptr;
  if (record) record->close();
  pageEnded(exitCode);
  return exitCode;
}

}  // namespace quilbo

// Questions the page asks while the program waits for it.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* quilbo_web_key_names() {
  static const std::string names = quilbo::webKeyNameList();
  return names.c_str();
}

// Machine time in milliseconds, or -1 when no run is going on.
EMSCRIPTEN_KEEPALIVE double quilbo_web_machine_ms() {
  return quilbo::runningMachine ? double(quilbo::runningMachine->nowUs()) / 1000.0 : -1.0;
}

// The page's Timelapse button: the program writes the timelapse of the sprite's history on its
// main screen and hands its name to the page (timelapseWritten), which downloads it.
EMSCRIPTEN_KEEPALIVE void quilbo_web_timelapse() {
  if (quilbo::runningMachine) ++quilbo::runningMachine->timelapseRequests;
}

// 1 when all input the page saw has reached the program.
EMSCRIPTEN_KEEPALIVE int quilbo_web_input_taken() {
  return quilbo::runningHost && quilbo::runningHost->inputTaken() ? 1 : 0;
}

// 1 when the page shows the screen as it is.
EMSCRIPTEN_KEEPALIVE int quilbo_web_screen_shown() {
  if (!quilbo::runningHost || !quilbo::runningMachine) return 0;
  return quilbo::runningHost->screenShown(*quilbo::runningMachine) ? 1 : 0;
}

}  // extern "C"

extern "C" {

// Whether the program could find a file of this name: the page refuses any other.
EMSCRIPTEN_KEEPALIVE int quilbo_web_fits_name(const char* name) {
  return quilbo::DosFiles::fitsDosName(name) ? 1 : 0;
}

}  // extern "C"
