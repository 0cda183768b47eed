#include "soak/soak_input.h"

#include <unistd.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <cstdio>
#include <cstdlib>

// After Qt's headers: Xlib defines names that Qt uses (KeyPress, None, ...).
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace soak {
namespace {

// The focused box takes a character no key types as an input method hands
// it over: text alone, with no key code.
void sendAsInputMethod(QChar typed) {
    // With no focused widget the character is dropped without a report.
    if (QWidget* focus = QApplication::focusWidget()) {
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(typed), Qt::NoModifier);
    }
}

// Events go to the top-level QWindow in window coordinates, and Qt itself finds the child widget
// under the point.
class QtEventInput : public Input {
  public:
    explicit QtEventInput(QWidget& window) : window_(window) {}

    void press(QPoint at, Qt::MouseButton button) override {
        QTest::mousePress(handle(), button, {}, at);
    }
    void move(QPoint to) override { QTest::mouseMove(handle(), to); }
    void release(QPoint at, Qt::MouseButton button) override {
        QTest::mouseRelease(handle(), button, {}, at);
    }
    void click(QPoint at, Qt::MouseButton button) override {
        QTest::mouseClick(handle(), button, {}, at);
    }
    void doubleClick(QPoint at, Qt::MouseButton button) override {
        QTest::mouseDClick(handle(), button, {}, at);
    }
    // A release alone will do here, whereas XTestInput has to press first.
    void drop(QPoint at) override { release(at, Qt::LeftButton); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers) override {
        QTest::keyClick(handle(), key, modifiers);
    }
    void type(QChar typed) override {
        // 'a' (0x61) becomes a key click on the window; 'é' (0xe9) is past the limit and goes as
        // text to the focused widget.
        if (typed.unicode() < 0x80) {
            QTest::keyClick(handle(), typed.toLatin1());
        } else {
            // QTest knows keys only for Latin-1.
            sendAsInputMethod(typed);
        }
    }
    void settle() override { QApplication::processEvents(); }
    // Qt's own view of the active window is enough, as these keys never pass through the X server.
    bool keysReach(QWidget& topLevel) override { return topLevel.isActiveWindow(); }

  private:
    // Null until the widget has a native window, so the window must be created before any input.
    // It is looked up on each call, so a recreated native window is picked up.
    QWindow* handle() { return window_.windowHandle(); }

    QWidget& window_;
};

// After each batch of input the server is sent a mark: a client message to
// the program's own window from the same connection as the input. The server
// handles one connection's requests in order and sends the program its
// events in the order it makes them, so once the program has seen the mark
// it has received every event the input caused before it.
class XTestInput : public Input, public QAbstractNativeEventFilter {
  public:
    // Takes over the display connection. Atoms are numbered for the whole server, so the mark made
    // here has the same value when it arrives on Qt's connection. The application object must
    // already exist, since the event filter is installed on it.
    XTestInput(QWidget& window, Display* display)
        : window_(window),
          display_(display),
          mark_(XInternAtom(display, "_SHADES_SOAK_MARK", False)) {
        QApplication::instance()->installNativeEventFilter(this);
    }
    ~XTestInput() override {
        QApplication::instance()->removeNativeEventFilter(this);
        XCloseDisplay(display_);
    }

    // An XTest button event carries no position and happens wherever the pointer is, so the
    // pointer is moved first.
    void press(QPoint at, Qt::MouseButton button) override {
        move(at);
        XTestFakeButtonEvent(display_, buttonNumber(button), True, CurrentTime);
    }
    // The -1 means the screen the pointer is on. Qt's global position serves as root window
    // pixels, which agree at a scale factor of 1. XTest reads the last argument as a delay, and
    // CurrentTime is 0: no delay.
    void move(QPoint to) override {
        const QPoint global = window_.mapToGlobal(to);
        XTestFakeMotionEvent(display_, -1, global.x(), global.y(), CurrentTime);
    }
    void release(QPoint at, Qt::MouseButton button) override {
        move(at);
        XTestFakeButtonEvent(display_, buttonNumber(button), False, CurrentTime);
    }
    void click(QPoint at, Qt::MouseButton button) override {
        press(at, button);
        release(at, button);
    }
    // Qt makes the double click itself, from two presses at one place in quick succession.
    void doubleClick(QPoint at, Qt::MouseButton button) override {
        click(at, button);
        click(at, button);
    }
    // A box can start a drag from a move it makes up itself (Qt's text
    // boxes scroll while the button is held, and keep doing so when the
    // release went to a window that opened meanwhile), with the button up:
    // the server sends no release for a button that is up, so it is pressed
    // first.
    void drop(QPoint at) override {
        press(at, Qt::LeftButton);
        release(at, Qt::LeftButton);
        // Sends the requests off at once without waiting for their events. The other mouse and key
        // calls may stay in Xlib's buffer until something like settle() flushes it.
        XFlush(display_);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers) override {
        const KeySym symbol = keySymbol(key);
        // An unmapped key ends the whole run, so that no input is silently skipped.
        if (symbol == NoSymbol) {
            std::fprintf(stderr, "The soak has no X key for Qt key %#x\n", key);
            std::exit(1);
        }
        strike(XKeysymToKeycode(display_, symbol), modifiers);
    }
    void type(QChar typed) override {
        const ushort code = typed.unicode();
        // Latin-1 key symbols are the characters' own codes.
        const KeyCode keyCode =
            code >= 0x20 && code < 0x7f ? XKeysymToKeycode(display_, code) : KeyCode(0);
        // Zero means the character is outside printable ASCII or no key on the current layout
        // gives it. Earlier keys may still be on their way through the server while the text below
        // is delivered directly, so without settle() the 'é' of "aé" could overtake the 'a'.
        if (keyCode == 0) {
            settle();
            sendAsInputMethod(typed);
            return;
        }
        // Compares with the key's unshifted symbol: where a key gives 'a' (0x61), typing 'A'
        // (0x41) differs and needs Shift, while 'a' matches and does not.
        const bool shifted = XkbKeycodeToKeysym(display_, keyCode, 0, 0) != code;
        strike(keyCode, shifted ? Qt::ShiftModifier : Qt::NoModifier);
    }

    void settle() override {
        XClientMessageEvent message = {};
        message.type = ClientMessage;
        message.window = window_.winId();
        message.message_type = mark_;
        message.format = 32;
        // Each mark carries its own number, so one left from an earlier call cannot end this wait.
        message.data.l[0] = static_cast<long>(++sent_);
        // With no event mask the event goes to the client that made the
        // window: the program.
        XSendEvent(display_, message.window, False, NoEventMask,
                   reinterpret_cast<XEvent*>(&message));
        // Once this returns the server has handled the input and the mark; what remains is for Qt
        // to read them from its own connection.
        XSync(display_, False);
        const QDeadlineTimer deadline(10000);
        // On the third call sent_ is 3, and the loop runs until nativeEventFilter() has stored 3
        // in seen_ from within processEvents().
        while (seen_ < sent_) {
            QApplication::processEvents();
            if (deadline.hasExpired()) {
                std::fprintf(stderr, "The program did not receive its X events in 10 s\n");
                std::exit(1);
            }
            // Checked again so that a mark that has just arrived costs no sleep.
            if (seen_ < sent_) {
                usleep(100);
            }
        }
        // What the events posted in turn.
        QApplication::processEvents();
    }

    // The server sends faked keys to its own focus window, which can differ for a while from the
    // window Qt holds active, so both must agree.
    bool keysReach(QWidget& topLevel) override {
        ::Window focus = 0;
        int revertTo = 0;
        XGetInputFocus(display_, &focus, &revertTo);
        return topLevel.isActiveWindow() && focus == static_cast<::Window>(topLevel.winId());
    }

    // Qt calls this for native events as it reads them. False lets an event go on to Qt; true
    // keeps the mark from it.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit flags events made by XSendEvent, as the mark is: 0xa1 masked gives 0x21, the
        // client message code. Unmasked, the mark would never match.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
            return false;
        }
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type != mark_) {
            return false;
        }
        seen_ = client->data.data32[0];
        return true;
    }

  private:
    // X counts left, middle, right as 1, 2, 3; any other button is sent as left.
    static unsigned buttonNumber(Qt::MouseButton button) {
        switch (button) {
            case Qt::MiddleButton:
                return 2;
            case Qt::RightButton:
                return 3;
            default:
                return 1;
        }
    }

    static KeySym keySymbol(Qt::Key key) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            return XK_a + (key - Qt::Key_A);
        }
        switch (key) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                return XK_Tab;
            case Qt::Key_Return:
                return XK_Return;
            case Qt::Key_Escape:
                return XK_Escape;
            case Qt::Key_Space:
                return XK_space;
            case Qt::Key_Insert:
                return XK_Insert;
            case Qt::Key_Left:
                return XK_Left;
            case Qt::Key_Right:
                return XK_Right;
            case Qt::Key_Up:
                return XK_Up;
            case Qt::Key_Down:
                return XK_Down;
            case Qt::Key_PageUp:
                return XK_Prior;
            case Qt::Key_PageDown:
                return XK_Next;
            case Qt::Key_Home:
                return XK_Home;
            case Qt::Key_End:
                return XK_End;
            default:
                return NoSymbol;
        }
    }

    // Modifiers go down before the key and come up after it in reverse order, so none stays held
    // for the next input. Control and Shift are the only ones sent.
    void strike(KeyCode keyCode, Qt::KeyboardModifiers modifiers) {
        const KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
        const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
        if (modifiers & Qt::ControlModifier) {
            XTestFakeKeyEvent(display_, control, True, CurrentTime);
        }
        if (modifiers & Qt::ShiftModifier) {
            XTestFakeKeyEvent(display_, shift, True, CurrentTime);
        }
        XTestFakeKeyEvent(display_, keyCode, True, CurrentTime);
        XTestFakeKeyEvent(display_, keyCode, False, CurrentTime);
        if (modifiers & Qt::ShiftModifier) {
            XTestFakeKeyEvent(display_, shift, False, CurrentTime);
        }
        if (modifiers & Qt::ControlModifier) {
            XTestFakeKeyEvent(display_, control, False, CurrentTime);
        }
    }

    QWidget& window_;
    Display* display_;
    Atom mark_;
    // Number of the last mark sent; seen_ is the last one received and lags behind while a mark is
    // under way.
    unsigned long sent_ = 0;
    unsigned long seen_ = 0;
};

}  // namespace

WindowManager::WindowManager(Display* display) : display_(display) {}

WindowManager::~WindowManager() {
    XCloseDisplay(display_);
}

// Null when there is no display and also when no window manager runs on it.
std::unique_ptr<WindowManager> WindowManager::onDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return nullptr;
    }
    // Owned from here on, so the early return below closes the connection too.
    std::unique_ptr<WindowManager> manager(new WindowManager(display));
    // A manager names itself on the root window.
    if (!manager->property(DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)) {
        return nullptr;
    }
    return manager;
}

// Reads the first 32-bit value of a property. A property that is missing, empty or of another type
// gives no value.
std::optional<long> WindowManager::property(unsigned long window, const char* name,
                                            unsigned long type) {
    Atom found = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    std::optional<long> read;
    if (XGetWindowProperty(display_, window, XInternAtom(display_, name, False), 0, 1, False, type,
                           &found, &format, &items, &left, &value) == Success &&
        found == type && format == 32 && items == 1) {
        // Xlib hands over format 32 items as longs, even where a long has 64 bits.
        read = *reinterpret_cast<long*>(value);
    }
    // Xlib can allocate a buffer even when the checks above fail, so it is freed outside them.
    if (value != nullptr) {
        XFree(value);
    }
    return read;
}

// The property's type bears the same name as the property. A window without it counts as not
// iconic.
bool WindowManager::iconic(QWidget& window) {
    // IconicState, in Xutil.h
    return property(window.winId(), "WM_STATE", XInternAtom(display_, "WM_STATE", False)) == 3;
}

// Window on 1 with 2 current gives false. If neither property is set, two empty values compare
// equal and the answer is true.
bool WindowManager::onCurrentDesktop(QWidget& window) {
    return property(window.winId(), "_NET_WM_DESKTOP", XA_CARDINAL) ==
           property(DefaultRootWindow(display_), "_NET_CURRENT_DESKTOP", XA_CARDINAL);
}

void WindowManager::tell(unsigned long about, const char* what, long value, long time) {
    XClientMessageEvent message = {};
    message.type = ClientMessage;
    message.window = about;
    message.message_type = XInternAtom(display_, what, False);
    message.format = 32;
    message.data.l[0] = value;
    message.data.l[1] = time;
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask,
               reinterpret_cast<XEvent*>(&message));
}

void WindowManager::activateFromTaskBar(QWidget& window) {
    // The window's desktop first, should the user have left it.
    if (const auto desktop = property(window.winId(), "_NET_WM_DESKTOP", XA_CARDINAL)) {
        tell(DefaultRootWindow(display_), "_NET_CURRENT_DESKTOP", *desktop, CurrentTime);
    }
    tell(window.winId(), "_NET_ACTIVE_WINDOW", 2, CurrentTime);  // 2: from a pager or task bar
    XFlush(display_);
}

void WindowManager::closeFromTaskBar(QWidget& window) {
    tell(window.winId(), "_NET_CLOSE_WINDOW", CurrentTime, 2);  // 2: from a pager or task bar
    XFlush(display_);
}

// The window is held by reference and must outlive the returned input; the same goes for
// xTestInput().
std::unique_ptr<Input> qtEventInput(QWidget& window) {
    return std::make_unique<QtEventInput>(window);
}

std::unique_ptr<Input> xTestInput(QWidget& window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "No X display to send input to\n");
        return nullptr;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // No object owns the connection yet, so a failure here closes it by hand; on success
    // XTestInput takes it over.
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "The X server has no XTest extension\n");
        XCloseDisplay(display);
        return nullptr;
    }
    return std::make_unique<XTestInput>(window, display);
}

}  // namespace soak
