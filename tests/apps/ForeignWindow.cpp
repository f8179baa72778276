/*
 * Plays the desktop's part towards another process's window over an X connection of its own. The
 * constructor looks for the window until it appears or time runs out, and the other methods give
 * up at once when it was not found. DropFile runs the source's side of a drag as a chain of client
 * messages and answers, clicks and keys go through XTEST with pauses between them, and the pixel
 * readers fetch images from the server. Points given from the bottom left are flipped to X's
 * top-left rows on the way.
 */
#include "ForeignWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>

namespace VexloTest {
namespace {

using Clock = std::chrono::steady_clock;

// The XDND version this source speaks; a target may ask for less.
constexpr long xdnd_version = 5;
// How long a step of a drag waits for the target's answer.
constexpr auto answer_wait = std::chrono::seconds(5);
// Between the steps of a click or key press: a few frames of the game.
constexpr auto step_pause = std::chrono::milliseconds(80);

// A window may go while it is looked at; Xlib's default handler would end the process.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// "file://" and the path, every byte but the unreserved ones and "/" percent-encoded.
std::string FileUri(const std::filesystem::path& file) {
  std::string uri = "file://";
  for (const unsigned char c : std::filesystem::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      // Room for "%", two digits and the terminating zero.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

}  // namespace

// The display together with the atoms a drag needs, looked up once, and the X calls that several
// methods of the window share.
struct ForeignWindow::Connection {
  Display* display = nullptr;
  Atom aware = 0, enter = 0, position = 0, status = 0, leave = 0, drop = 0, finished = 0;
  Atom selection = 0, actionCopy = 0, uriList = 0;

  explicit Connection(Display* display) : display(display) {
    // False creates an atom that no client has named yet, so the names can be compared even if the
    // target has never used them.
    const auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    aware = atom("XdndAware");
    enter = atom("XdndEnter");
    position = atom("XdndPosition");
    status = atom("XdndStatus");
    leave = atom("XdndLeave");
    drop = atom("XdndDrop");
    finished = atom("XdndFinished");
    selection = atom("XdndSelection");
    actionCopy = atom("XdndActionCopy");
    uriList = atom("text/uri-list");
  }

  Window Root() const { return DefaultRootWindow(display); }

  // Looks at the root's direct children only, where a top-level window sits as long as no window
  // manager has put it in a frame. They come in stacking order from the bottom, so of two windows
  // with one title the lower is taken. 0 means none.
  Window FindTitled(const std::string& title) const {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, Root(), &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
      XWindowAttributes attributes;
      // A child may have gone since the tree was read; the call then returns 0 and the child is
      // passed over.
      if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
      char* name = nullptr;
      if (XFetchName(display, children[i], &name) && name) {
        if (title == name) found = children[i];
        XFree(name);
      }
    }
    if (children) XFree(children);
    return found;
  }

  // Format 32 means five longs on the client's side, whatever the size of a long. With an empty
  // event mask the server hands the message to the client that created the window.
  void Send(Window to, Atom type, long a, long b, long c, long d, long e) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = to;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = a;
    event.xclient.data.l[1] = b;
    event.xclient.data.l[2] = c;
    event.xclient.data.l[3] = d;
    event.xclient.data.l[4] = e;
    XSendEvent(display, to, False, NoEventMask, &event);
    XFlush(display);
  }

  // The next event, waiting until `deadline`; false when none came.
  bool Next(XEvent& event, Clock::time_point deadline) const {
    // Asked before each poll because Xlib may already have read events into its own queue, and the
    // socket would then stay silent. The loop also covers a poll that wakes without bringing an
    // event.
    while (!XPending(display)) {
      // Rounded down to whole milliseconds: less than one left counts as time over.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      ::poll(&fd, 1, static_cast<int>(left));
    }
    XNextEvent(display, &event);
    return true;
  }

  // Where a window point (from the bottom left) lies on the screen.
  bool ToRoot(Window window, int x, int y, int& rootX, int& rootY) const {
    // In a window 600 high, y 0 is row 599 from the top and y 599 is row 0. The height is read
    // anew on each call, so a resized window is still hit where meant.
    XWindowAttributes attributes;
    Window child = 0;
    return XGetWindowAttributes(display, window, &attributes) &&
           XTranslateCoordinates(display, window, Root(), x, attributes.height - 1 - y, &rootX, &rootY, &child);
  }

  bool HasXTest() const {
    int event = 0, error = 0, major = 0, minor = 0;
    return XTestQueryExtension(display, &event, &error, &major, &minor);
  }
};

ForeignWindow::ForeignWindow(const std::string& title, double seconds) {
  // The handler holds for the whole process, not just this connection, and must be in place before
  // the first window is looked at.
  XSetErrorHandler(IgnoreError);
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  // A server busy dropping an ended client may turn a connection away for a moment.
  while (true) {
    // Opened once and kept for later rounds; only a missing connection is tried again.
    if (!x)
      if (Display* display = XOpenDisplay(nullptr)) x = new Connection(display);
    if (x && (window = x->FindTitled(title))) return;
    // Tested after the search, so even a wait of 0 seconds looks once. `window` is then still 0,
    // which Found() reports.
    if (Clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

ForeignWindow::~ForeignWindow() {
  if (!x) return;
  XCloseDisplay(x->display);
  delete x;
}

std::string ForeignWindow::DropFile(const std::filesystem::path& file) {
  if (!Found()) return "no window";
  Display* display = x->display;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Asks for one 32-bit item of type ATOM; if the property is missing or of another type, the
  // count is 0.
  if (XGetWindowProperty(display, window, x->aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after, &data) !=
          Success ||
      count == 0) {
    if (data) XFree(data);
    return "the window takes no drops (no XdndAware)";
  }
  // Xlib hands out format 32 data as longs, hence the cast to Atom. The lower version is spoken: a
  // target announcing 4 gets 4, one announcing 6 gets 5.
  const long version = std::min(xdnd_version, static_cast<long>(*reinterpret_cast<Atom*>(data)));
  XFree(data);

  // The source: an unmapped window of ours that owns the drag's selection and hears the answers.
  const Window source = XCreateSimpleWindow(display, x->Root(), 0, 0, 1, 1, 0, 0, 0);
  // Must come before the enter message, since the target asks the selection's owner for the data.
  // The call itself reports no refusal, so the owner is read back.
  XSetSelectionOwner(display, x->selection, source, CurrentTime);
  if (XGetSelectionOwner(display, x->selection) != source) {
    XDestroyWindow(display, source);
    return "could not own XdndSelection";
  }
  int rootX = 0, rootY = 0;
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  x->ToRoot(window, attributes.width / 2, attributes.height / 2, rootX, rootY);

  // Each line of a text/uri-list ends with CR LF, a single one too.
  const std::string uriList = FileUri(file) + "\r\n";
  std::string problem;
  XEvent event;
  // Set once: the waits for the status and for the finish draw on the same five seconds.
  const auto deadline = Clock::now() + answer_wait;
  // Three types or fewer travel in the enter message itself: no type list.
  x->Send(window, x->enter, static_cast<long>(source), version << 24, static_cast<long>(x->uriList), 0, 0);
  // The screen point travels in one long, x in the upper half: 500, 300 becomes 500 * 65536 + 300
  // = 32768300.
  x->Send(window, x->position, static_cast<long>(source), 0, (rootX << 16) | rootY, CurrentTime,
          static_cast<long>(x->actionCopy));
  bool accepted = false;
  // Events of other kinds that arrive meanwhile are read and dropped.
  for (bool answered = false; !answered;) {
    if (!x->Next(event, deadline)) {
      problem = "no XdndStatus from the window";
      break;
    }
    if (event.type == ClientMessage && event.xclient.message_type == x->status) {
      answered = true;
      // Bit 0 of the second long says whether the target would take a drop here.
      accepted = event.xclient.data.l[1] & 1;
      if (!accepted) problem = "the window refused the drop";
    }
  }
  if (!accepted) {
    // Sent after a refusal and after silence alike, so that a target which did see the enter can
    // end the drag on its side.
    x->Send(window, x->leave, static_cast<long>(source), 0, 0, 0, 0);
    XDestroyWindow(display, source);
    return problem;
  }

  x->Send(window, x->drop, static_cast<long>(source), 0, CurrentTime, 0, 0);
  // The target fetches the data between the drop and its finish, so requests must be answered
  // inside this wait or the finish may not come.
  for (bool done = false; !done;) {
    if (!x->Next(event, deadline)) {
      problem = "no XdndFinished from the window";
      break;
    }
    if (event.type == SelectionRequest) {
      const XSelectionRequestEvent& request = event.xselectionrequest;
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.display = display;
      reply.xselection.requestor = request.requestor;
      reply.xselection.selection = request.selection;
      reply.xselection.target = request.target;
      reply.xselection.time = request.time;
      // None tells the requestor it gets nothing. Requests for other selections or types are
      // answered this way too, rather than left waiting.
      reply.xselection.property = None;
      if (request.selection == x->selection && request.target == x->uriList && request.property != None) {
        // The data has to be on the requestor's window before the notify goes out, as the notify
        // is its sign to read it.
        XChangeProperty(display, request.requestor, request.property, x->uriList, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(uriList.data()), static_cast<int>(uriList.size()));
        reply.xselection.property = request.property;
      }
      XSendEvent(display, request.requestor, False, NoEventMask, &reply);
      XFlush(display);
    } else if (event.type == ClientMessage && event.xclient.message_type == x->finished) {
      done = true;
      // Before version 5 the finish says nothing of success.
      if (version >= 5 && !(event.xclient.data.l[1] & 1)) problem = "the window did not take the file";
    }
  }
  // Destroying the source window gives up the selection as well.
  XDestroyWindow(display, source);
  XFlush(display);
  return problem;
}

bool ForeignWindow::Click(int pointX, int pointY) {
  // Stops at the first step that fails, so no button goes down unless the pointer was moved.
  return MoveTo(pointX, pointY) && SetButton(true) && SetButton(false);
}

bool ForeignWindow::MoveTo(int pointX, int pointY) {
  int rootX = 0, rootY = 0;
  if (!Found() || !x->HasXTest() || !x->ToRoot(window, pointX, pointY, rootX, rootY)) return false;
  Display* display = x->display;
  XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
  // Waits until the server has handled the motion, so the pause counts from then and not from the
  // queuing.
  XSync(display, False);
  std::this_thread::sleep_for(step_pause);
  return true;
}

// A press lasts until a later call with false, which lets a caller move the pointer in between and
// so drag.
bool ForeignWindow::SetButton(bool pressed) {
  if (!Found() || !x->HasXTest()) return false;
  XTestFakeButtonEvent(x->display, Button1, pressed ? True : False, CurrentTime);
  XSync(x->display, False);
  std::this_thread::sleep_for(step_pause);
  return true;
}

bool ForeignWindow::PressKey(const std::string& keyName) {
  if (!Found() || !x->HasXTest()) return false;
  Display* display = x->display;
  const KeySym symbol = XStringToKeysym(keyName.c_str());
  // 0 is no valid key code; it stands for an unknown name as well as for a key this keyboard
  // lacks. No modifier is pressed along with the key, so "A" types what "a" does.
  const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
  if (code == 0) return false;
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XSync(display, False);
  std::this_thread::sleep_for(step_pause);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XSync(display, False);
  // A press right behind a release would read as the key's autorepeat.
  std::this_thread::sleep_for(step_pause);
  return true;
}

std::optional<ForeignWindow::Rgb> ForeignWindow::PixelAt(int pointX, int pointY) {
  if (!Found()) return std::nullopt;
  XWindowAttributes attributes;
  // Checked beforehand because the server answers a request reaching outside the window with an
  // error instead of an image.
  if (!XGetWindowAttributes(x->display, window, &attributes) || pointX < 0 || pointY < 0 ||
      pointX >= attributes.width || pointY >= attributes.height)
    return std::nullopt;
  XImage* image = XGetImage(x->display, window, pointX, attributes.height - 1 - pointY, 1, 1, AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  // As an example, 0xFF8040 comes out as 255, 128, 64.
  const unsigned long pixel = XGetPixel(image, 0, 0);
  // The screen's true-colour masks: 8 bits a channel at 24 bits deep.
  const Rgb rgb{static_cast<std::uint8_t>((pixel & image->red_mask) >> 16),
                static_cast<std::uint8_t>((pixel & image->green_mask) >> 8),
                static_cast<std::uint8_t>(pixel & image->blue_mask)};
  XDestroyImage(image);
  return rgb;
}

bool ForeignWindow::SavePng(const std::filesystem::path& file) {
  if (!Found()) return false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x->display, window, &attributes)) return false;
  // Taken from the top row down, the order a surface has too, so nothing is flipped here.
  XImage* image = XGetImage(x->display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return false;
  bool saved = false;
  if (SDL_Surface* surface =
          SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 32, SDL_PIXELFORMAT_RGB888)) {
    for (int row = 0; row < image->height; ++row) {
      // The pitch counts bytes and may exceed four times the width, so the row is found on a byte
      // pointer before the cast.
      auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch);
      for (int column = 0; column < image->width; ++column)
        out[column] = static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xFFFFFFu);
    }
    saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
  }
  XDestroyImage(image);
  return saved;
}

}  // namespace VexloTest
