#include "view/qt_platform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPalette>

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
    box.exec();
}

}  // namespace window
