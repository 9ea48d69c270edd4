// The X11 clipboard through Xlib: selection ownership, TARGETS, image/png, and INCR transfers of
// large pictures from other programs.
#include "hosts/sdl/x11_clipboard.h"

#ifdef QUILBO_X11_CLIPBOARD
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <chrono>
#include <thread>

namespace quilbo {

#ifndef QUILBO_X11_CLIPBOARD

// Exchanges pictures with other programs through the X11 CLIPBOARD selection; built without
// QUILBO_X11_CLIPBOARD, it has stubs that fail or do nothing. open() makes the connection and the
// hidden window that the rest depends on. offerPicture() claims the selection and keeps the bytes
// here, and they reach another program when serve(), or a wait inside takePicture(), answers its
// request. takePicture() first asks the owner which types it has, then converts the first wanted
// one that works.
struct X11Clipboard::Connection {};
X11Clipboard::X11Clipboard() = default;
X11Clipboard::~X11Clipboard() = default;
bool X11Clipboard::open() {
  return false;
}
void X11Clipboard::offerPicture(std::vector<uint8_t>) {}
bool X11Clipboard::takePicture(const std::vector<std::string>&, int, std::vector<uint8_t>&,
                               std::string&) {
  return false;
}
void X11Clipboard::serve() {}

#else

namespace {

// A picture from another program is not read beyond this.
constexpr size_t kLargestTransfer = 64u << 20;

}  // namespace

struct X11Clipboard::Connection {
  Display* display = nullptr;
  Window window = 0;
  Atom clipboard = 0, targets = 0, png = 0, incr = 0, property = 0;
  std::vector<uint8_t> offered;
  bool owner = false;

  // Also runs when open() gives up early, hence the tests. The window goes first, since destroying
  // it needs the connection.
  ~Connection() {
    if (display) {
      if (window) XDestroyWindow(display, window);
      XCloseDisplay(display);
    }
  }

  void answer(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // An old client names no property: the target is the property then.
    const Atom into = request.property != None ? request.property : request.target;
    // None tells the asker that it was refused. The reply is sent in either case, so that a
    // program asking for a type not held here is not left waiting.
    reply.property = None;
    if (owner && request.selection == clipboard) {
      if (request.target == targets) {
        // Xlib takes format 32 data as an array of longs, which is what Atom is, so the list can
        // be passed as it stands.
        const Atom list[] = {targets, png};
        XChangeProperty(display, request.requestor, into, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list), 2);
        reply.property = into;
      } else if (request.target == png) {
        XChangeProperty(display, request.requestor, into, png, 8, PropModeReplace, offered.data(),
                        int(offered.size()));
        reply.property = into;
      }
    }
    XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
  }

  void handle(XEvent& event) {
    if (event.type == SelectionRequest) answer(event.xselectionrequest);
    if (event.type == SelectionClear && event.xselectionclear.selection == clipboard) {
      owner = false;
      offered.clear();
    }
  }

  // Waits for an event of the type on the window, answering requests meanwhile.
  bool waitFor(int type, XEvent& found, std::chrono::steady_clock::time_point until) {
    // The queue is emptied before the clock is looked at, so an answer that has already arrived is
    // found even when the time is up. Other events go to handle(), which keeps this program
    // answering while it waits itself.
    for (;;) {
      while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == type && event.xany.window == window) {
          found = event;
          return true;
        }
        handle(event);
      }
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // The whole property, deleted once read; its type in `type`.
  bool readProperty(std::vector<uint8_t>& bytes, Atom& type, int& format) {
    bytes.clear();
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is counted in units of four bytes, so 64 MiB is asked for as 16777216. The server
    // deletes the property only when it was read to its end; a longer one leaves after above 0 and
    // the read fails.
    if (XGetWindowProperty(display, window, property, 0, long(kLargestTransfer / 4), True,
                           AnyPropertyType, &type, &format, &count, &after, &data) != Success)
      return false;
    if (data) {
      // Format 32 items arrive as longs, whatever their size in memory: where a long has 8 bytes,
      // two atoms take 16 bytes, not 8.
      const size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
      bytes.assign(data, data + count * unit);
      XFree(data);
    }
    return after == 0;
  }

  // Asks the selection's owner for a target and reads the answer, whole or in INCR pieces.
  bool convert(Atom target, int timeoutMs, std::vector<uint8_t>& bytes, Atom& type, int& format) {
    // One deadline covers the whole transfer, all INCR pieces included; it does not start again
    // with each piece.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A leftover from an earlier transfer must not be taken for this answer.
    XDeleteProperty(display, window, property);
    XConvertSelection(display, clipboard, target, property, window, CurrentTime);
    XFlush(display);
    XEvent event;
    if (!waitFor(SelectionNotify, event, until) || event.xselection.property == None) return false;
    if (!readProperty(bytes, type, format)) return false;
    // For INCR, the read just done has also deleted the property, which is the owner's signal to
    // send the first piece.
    if (type != incr) return true;
    // INCR: the owner sends the picture piece by piece, each when the last one was deleted, and
    // ends with an empty piece.
    std::vector<uint8_t> whole, piece;
    for (;;) {
      XEvent change;
      // Deleting a piece raises a PropertyNotify too, with the state PropertyDelete, so those are
      // passed over until a new value is there.
      do {
        if (!waitFor(PropertyNotify, change, until)) return false;
      } while (change.xproperty.atom != property || change.xproperty.state != PropertyNewValue);
      if (!readProperty(piece, type, format)) return false;
      if (piece.empty()) break;
      whole.insert(whole.end(), piece.begin(), piece.end());
      // readProperty() limits a single piece; this limits their sum.
      if (whole.size() > kLargestTransfer) return false;
    }
    bytes = std::move(whole);
    return true;
  }
};

X11Clipboard::X11Clipboard() = default;
X11Clipboard::~X11Clipboard() = default;

bool X11Clipboard::open() {
  // Filled in aside and moved to x_ when complete, so x_ is either null or ready for use, which
  // the other methods test.
  auto x = std::make_unique<Connection>();
  x->display = XOpenDisplay(nullptr);
  if (!x->display) return false;
  const Window root = DefaultRootWindow(x->display);
  x->window = XCreateSimpleWindow(x->display, root, 0, 0, 1, 1, 0, 0, 0);
  // Without this mask no PropertyNotify would come, and INCR transfers would run into their
  // deadline.
  XSelectInput(x->display, x->window, PropertyChangeMask);
  x->clipboard = XInternAtom(x->display, "CLIPBOARD", False);
  x->targets = XInternAtom(x->display, "TARGETS", False);
  x->png = XInternAtom(x->display, "image/png", False);
  x->incr = XInternAtom(x->display, "INCR", False);
  x->property = XInternAtom(x->display, "QUILBO_CLIPBOARD", False);
  x_ = std::move(x);
  return true;
}

void X11Clipboard::offerPicture(std::vector<uint8_t> png) {
  if (!x_) return;
  x_->offered = std::move(png);
  XSetSelectionOwner(x_->display, x_->clipboard, x_->window, CurrentTime);
  // XSetSelectionOwner does not report whether the claim succeeded, so the owner is asked for.
  x_->owner = XGetSelectionOwner(x_->display, x_->clipboard) == x_->window;
  XFlush(x_->display);
}

bool X11Clipboard::takePicture(const std::vector<std::string>& types, int timeoutMs,
                               std::vector<uint8_t>& bytes, std::string& type) {
  if (!x_) return false;
  const Window owner = XGetSelectionOwner(x_->display, x_->clipboard);
  if (owner == None) return false;
  // The picture is this program's own: it is copied directly, without a trip through the server.
  if (owner == x_->window && x_->owner) {
    bytes = x_->offered;
    type = "image/png";
    return true;
  }
  std::vector<uint8_t> list;
  Atom listType = None;
  int format = 0;
  // Format 32 is required because the bytes are read as Atoms below.
  if (!x_->convert(x_->targets, timeoutMs, list, listType, format) || format != 32) return false;
  const Atom* offered = reinterpret_cast<const Atom*>(list.data());
  const size_t count = list.size() / sizeof(Atom);
  // The caller's order decides, not the owner's: with image/png wanted before image/bmp, an owner
  // listing bmp first still gives png. A type that fails leads on to the next. Each conversion has
  // its own timeoutMs, so with 500 ms the list and two failing types can take about 1500 ms.
  for (const std::string& wanted : types) {
    const Atom atom = XInternAtom(x_->display, wanted.c_str(), False);
    for (size_t i = 0; i < count; ++i) {
      if (offered[i] != atom) continue;
      Atom got = None;
      if (x_->convert(atom, timeoutMs, bytes, got, format) && format == 8 && !bytes.empty()) {
        type = wanted;
        return true;
      }
    }
  }
  return false;
}

void X11Clipboard::serve() {
  if (!x_) return;
  // XNextEvent would block on an empty queue, so XPending is asked before each one.
  while (XPending(x_->display)) {
    XEvent event;
    XNextEvent(x_->display, &event);
    x_->handle(event);
  }
}

#endif

}  // namespace quilbo
