/*
 * Backs the handlers' platform services with Qt: palette lookups, clipboard text, a modal message
 * box and a screen colour pick. The box and the picker each hold an optional callback, run before
 * the box opens or after a pick that yields a colour. Which picker serves is settled once, at
 * construction.
 */
#include "view/qt_platform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPalette>

#include "view/portal_screen_picker.h"
#include "view/x11_screen_picker.h"

namespace window {

// Reads the palette afresh on each call, so nothing here goes stale when the theme changes; an
// index outside the three handled gives colour value 0.
colour::Colour QtSystemColours::colour(int index) const {
    QPalette::ColorRole role;
    if (index == colour::kWindowBackground.systemIndex()) {
        role = QPalette::Base;
    } else if (index == colour::kWindowText.systemIndex()) {
        role = QPalette::WindowText;
    } else if (index == colour::kButtonFace.systemIndex()) {
        role = QPalette::Button;
    } else {
        return colour::Colour(0);
    }
    const QColor shown = QGuiApplication::palette().color(QPalette::Active, role);
    return colour::Colour::fromRgb(shown.red(), shown.green(), shown.blue());
}

void QtClipboard::setText(const std::u16string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
}

QtMessageBox::QtMessageBox(QWidget* parent, std::function<void()> beforeShow)
    : parent_(parent), beforeShow_(std::move(beforeShow)) {}

void QtMessageBox::show(const std::u16string& text) {
    if (beforeShow_) {
        beforeShow_();
    }
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    QString::fromStdU16String(text), QMessageBox::Ok, parent_);
    // Blocks in a nested event loop until the box is closed, so the caller resumes only then.
    box.exec();
}

namespace {

// An xcb program in a Wayland session runs through XWayland, where X11 reads miss native windows,
// so a non-empty WAYLAND_DISPLAY selects the portal.
bool readsTheScreenItself() {
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

QtScreenPicker::QtScreenPicker(QWidget* window, MessageBox& messageBox,
                               std::function<void()> afterPick)
    : afterPick_(std::move(afterPick)) {
    if (readsTheScreenItself()) {
        picker_ = std::make_unique<X11ScreenPicker>(window);
    } else {
        picker_ = std::make_unique<PortalScreenPicker>(window, messageBox);
    }
}

QtScreenPicker::~QtScreenPicker() = default;

void QtScreenPicker::start(Done done) {
    picker_->start([this, done = std::move(done)](std::optional<colour::Colour> picked) {
        // Runs before afterPick_, so that callback sees what done changed; an empty result still
        // reaches done but skips afterPick_.
        done(picked);
        if (picked && afterPick_) {
            afterPick_();
        }
    });
}

}  // namespace window
