/* Drops files on a window as a file manager does, by the XDND protocol: enter, position, drop,
 * then the file list as text/uri-list when the window asks for it, until it says it is finished.
 * Usage: xdnd_drop WINDOW X Y FILE...  (X, Y in the window's own pixels) */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Builds the complete URI list first, then makes an unmapped 1x1 window the owner of XdndSelection
   and announces the drag to the target. One loop then answers events: the first accepting status
   sends the drop, each selection request is served from the list, and the finished message ends
   with exit code 0. The list and the ownership come before the first message because the target
   may ask for data once it knows of the drag. */
static Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

static void message(Display* d, Window target, Window source, const char* type, long l1, long l2,
                    long l3, long l4) {
  XEvent e;
  memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.display = d;
  e.xclient.window = target;
  e.xclient.message_type = atom(d, type);
  /* Format 32 makes Xlib take the data as an array of long, even where long has 64 bits. */
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)source;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(d, target, False, NoEventMask, &e);
  XFlush(d);
}

/* file:// and the path, each byte outside the unreserved set written as %XX. */
static void appendUri(char* list, size_t room, const char* path) {
  strncat(list, "file://", room - strlen(list) - 1);
  /* Bytes are read unsigned so that those above 127 still give two hex digits: C3 becomes %C3, a
     space %20. */
  for (const unsigned char* c = (const unsigned char*)path; *c; ++c) {
    char piece[4];
    if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
        strchr("/-._~", *c))
      snprintf(piece, sizeof piece, "%c", *c);
    else
      snprintf(piece, sizeof piece, "%%%02X", *c);
    strncat(list, piece, room - strlen(list) - 1);
  }
  strncat(list, "\r\n", room - strlen(list) - 1);
}

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  Display* d = XOpenDisplay(NULL);
  if (!d) return 1;
  const Window target = (Window)strtoul(argv[1], NULL, 0);
  /* Static storage starts zeroed, so the first strncat finds an empty string. */
  static char list[65536];
  for (int i = 4; i < argc; ++i) appendUri(list, sizeof list, argv[i]);

  const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  const Atom uriList = atom(d, "text/uri-list"), selection = atom(d, "XdndSelection");
  XSetSelectionOwner(d, selection, source, CurrentTime);

  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(d, target, DefaultRootWindow(d), atoi(argv[2]), atoi(argv[3]), &x, &y,
                        &child);
  /* The top byte carries protocol version 5; the clear low bit says the types fit in this message. */
  message(d, target, source, "XdndEnter", 5L << 24, (long)uriList, 0, 0);
  /* Root coordinates share one long, x in the high half: (300, 200) gives 19661000. */
  message(d, target, source, "XdndPosition", 0, ((long)x << 16) | y, CurrentTime,
          (long)atom(d, "XdndActionCopy"));

  const time_t giveUp = time(NULL) + 10;
  int dropped = 0;
  while (time(NULL) < giveUp) {
    /* XNextEvent would block on an empty queue and the deadline would go unchecked. */
    if (!XPending(d)) {
      struct timespec pause = {0, 5000000};
      nanosleep(&pause, NULL);
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == ClientMessage && e.xclient.message_type == atom(d, "XdndStatus") && !dropped) {
      /* Bit 0 is the target's consent. */
      if (!(e.xclient.data.l[1] & 1)) {
        fprintf(stderr, "xdnd_drop: the window does not accept the drop\n");
        return 1;
      }
      message(d, target, source, "XdndDrop", 0, CurrentTime, 0, 0);
      dropped = 1;
    } else if (e.type == SelectionRequest) {
      XSelectionRequestEvent* r = &e.xselectionrequest;
      XEvent reply;
      memset(&reply, 0, sizeof reply);
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = r->requestor;
      reply.xselection.selection = r->selection;
      reply.xselection.target = r->target;
      reply.xselection.time = r->time;
      /* None tells the requestor that the conversion was refused; it stays for any target but
         text/uri-list. */
      reply.xselection.property = None;
      if (r->target == uriList) {
        /* The data must be in the property before the notify announces it. */
        XChangeProperty(d, r->requestor, r->property, uriList, 8, PropModeReplace,
                        (unsigned char*)list, (int)strlen(list));
        reply.xselection.property = r->property;
      }
      XSendEvent(d, r->requestor, False, NoEventMask, &reply);
      XFlush(d);
    } else if (e.type == ClientMessage && e.xclient.message_type == atom(d, "XdndFinished")) {
      XCloseDisplay(d);
      return 0;
    }
  }
  fprintf(stderr, "xdnd_drop: no answer from the window\n");
  return 1;
}
