#pragma once

#include <QPoint>
#include <QWidget>
#include <memory>
#include <optional>

// How the soak's user reaches the window: as Qt events handed to its QWindow
// (any platform, offscreen too), or on an X server as real input through the
// XTest extension, which the server delivers to whichever window lies under
// the pointer or holds the keyboard focus, a window manager's frame, a
// message box or nothing of ours included. Points are in the window's own
// coordinates.
struct _XDisplay;

namespace soak {

class Input {
  public:
    virtual ~Input() = default;

    virtual void press(QPoint at, Qt::MouseButton button) = 0;
    virtual void move(QPoint to) = 0;
    virtual void release(QPoint at, Qt::MouseButton button) = 0;
    virtual void click(QPoint at, Qt::MouseButton button) = 0;
    virtual void doubleClick(QPoint at, Qt::MouseButton button) = 0;
    // Lets go of the left button at a point, at once, pressed or not: ends a
    // drag, from within the drag's own loop.
    virtual void drop(QPoint at) = 0;
    // A key with modifiers, to whatever holds the keyboard focus.
    virtual void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) = 0;
    // A character typed into the focused box; one no key of the keyboard
    // types comes as an input method sends it, as text alone.
    virtual void type(QChar typed) = 0;
    // Lets everything sent so far reach the program and be handled.
    virtual void settle() = 0;
    // Whether keys sent now reach this top-level window: on an X server the
    // window manager may hand the server's focus over after Qt already calls
    // the window active.
    virtual bool keysReach(QWidget& topLevel) = 0;
};

// Qt events through the window's QWindow, as a platform plugin would hand
// them on.
std::unique_ptr<Input> qtEventInput(QWidget& window);

// Real X input through XTest on the display the program runs on; null, with
// the reason on stderr, where there is no X display or no XTest extension.
std::unique_ptr<Input> xTestInput(QWidget& window);

// The window manager on the X display, asked and told what a desktop's task
// bar asks and tells it.
class WindowManager {
  public:
    // Null where none runs.
    static std::unique_ptr<WindowManager> onDisplay();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Whether the manager has made the window an icon, as the server says.
    bool iconic(QWidget& window);
    bool onCurrentDesktop(QWidget& window);
    // Activates the window, on its desktop, restoring it if need be, as a
    // task bar does when the user picks the window in it.
    void activateFromTaskBar(QWidget& window);
    // Closes the window, as a task bar's close entry does: the manager asks
    // the program to close it, wherever it lies and whoever has the keyboard.
    void closeFromTaskBar(QWidget& window);

  private:
    explicit WindowManager(_XDisplay* display);
    std::optional<long> property(unsigned long window, const char* name, unsigned long type);
    // Sends the manager a request about a window: data 0 and 1 as given.
    void tell(unsigned long about, const char* what, long value, long time);

    _XDisplay* display_;
};

}  // namespace soak
