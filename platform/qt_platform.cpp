/*
 * Serves the handlers' colour, clipboard, message and picking requests from Qt's application-wide
 * objects. Palette and clipboard are read anew at each call, so a change of either shows in the
 * next answer. The message box and the picker each take a callback for the window: one runs before
 * the box blocks, the other after a pick has delivered its colour.
 */
#include "platform/qt_platform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>

#include "platform/portal_screen_picker.h"
#include "platform/x11_screen_picker.h"

namespace window {

colour::Colour QtSystemColours::colour(int index) const {
    QPalette::ColorRole role;
    if (index == colour::kWindowBackground.systemIndex()) {
        role = QPalette::Base;
    } else if (index == colour::kWindowText.systemIndex()) {
        role = QPalette::WindowText;
    } else if (index == colour::kButtonFace.systemIndex()) {
        role = QPalette::Button;
    } else {
        // An index that matches none of the three gives Colour(0), which a caller cannot tell from
        // a real colour of that value.
        return colour::Colour(0);
    }
    // The Active group is named so that the answer stays the same while the window is out of
    // focus.
    const QColor shown = QGuiApplication::palette().color(QPalette::Active, role);
    return colour::Colour::fromRgb(shown.red(), shown.green(), shown.blue());
}

void QtClipboard::setText(const std::u16string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
}

std::optional<std::u16string> QtClipboard::offeredText(ClipboardMode mode) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QClipboard::Mode qtMode =
        mode == ClipboardMode::Selection ? QClipboard::Selection : QClipboard::Clipboard;
    if (qtMode == QClipboard::Selection && !clipboard->supportsSelection()) {
        return std::nullopt;
    }
    // The owner is asked which forms it offers before the text itself, so
    // that an image-only owner is never asked for text. Nobody holding it, or
    // no answer in time (Qt waits a few seconds on X11), is no form at all.
    const QMimeData* offered = clipboard->mimeData(qtMode);
    if (offered == nullptr || !offered->hasText()) {
        return std::nullopt;
    }
    const QString text = offered->text();
    // Empty text counts as nothing offered, so a returned string has at least one character.
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text.toStdU16String();
}

QtMessageBox::QtMessageBox(QWidget* parent, std::function<void()> beforeShow)
    : parent_(parent), beforeShow_(std::move(beforeShow)) {}

void QtMessageBox::show(const std::u16string& text) {
    if (beforeShow_) {
        beforeShow_();
    }
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    QString::fromStdU16String(text), QMessageBox::Ok, parent_);
    // Blocks in an event loop of its own until the box is dismissed.
    box.exec();
}

namespace {

bool readsTheScreenItself() {
    // Both must hold: under XWayland the platform is xcb too, but WAYLAND_DISPLAY is set, say to
    // "wayland-0", and the portal is used.
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

QtScreenPicker::QtScreenPicker(QWidget* window, MessageBox& messageBox,
                               std::function<void()> afterPick)
    : afterPick_(std::move(afterPick)) {
    // Settled once here; every later pick goes the same way.
    if (readsTheScreenItself()) {
        picker_ = std::make_unique<X11ScreenPicker>(window);
    } else {
        picker_ = std::make_unique<PortalScreenPicker>(window, messageBox);
    }
}

QtScreenPicker::~QtScreenPicker() = default;

void QtScreenPicker::start(Done done) {
    picker_->start([this, done = std::move(done)](std::optional<colour::Colour> picked) {
        // The caller's handler comes first, as it stores the colour that afterPick_ then shows; a
        // cancelled pick skips afterPick_.
        done(picked);
        if (picked && afterPick_) {
            afterPick_();
        }
    });
}

}  // namespace window
