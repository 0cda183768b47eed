/*
 * Checks the Qt-backed system colours, clipboard and message box by changing or reading the
 * running application's state through Qt itself and comparing both sides. The tests need the
 * QApplication that qt_support.h registers as a global test environment. Palette and clipboard
 * belong to the whole process, so the palette test puts back what it found and each clipboard test
 * sets its own content before reading.
 */
#include "platform/qt_platform.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QMimeData>
#include <QPalette>
#include <QWidget>

#include "tests/support/qt_support.h"

namespace window {
namespace {

using colour::Colour;

TEST(QtPlatformTest, SystemColoursFollowTheRunningPalette) {
    const QPalette before = QApplication::palette();
    QPalette palette = before;
    // Three different colours, so that a mix-up between two roles fails the checks.
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::WindowText, QColor(4, 5, 6));
    palette.setColor(QPalette::Button, QColor(7, 8, 9));
    QApplication::setPalette(palette);

    const QtSystemColours system;
    EXPECT_EQ(system.colour(5), Colour::fromRgb(1, 2, 3)) << "window background";
    EXPECT_EQ(system.colour(8), Colour::fromRgb(4, 5, 6)) << "window text";
    EXPECT_EQ(system.colour(15), Colour::fromRgb(7, 8, 9)) << "button face";
    EXPECT_EQ(system.colour(2), Colour(0)) << "an index the window never uses";
    // The checks above are EXPECTs, so a failing one still reaches this restore.
    QApplication::setPalette(before);
}

TEST(QtPlatformTest, ClipboardTakesTheExactText) {
    QtClipboard clipboard;
    // The doubled carriage return and the Chinese characters would reveal any line-end conversion
    // or lossy encoding.
    clipboard.setText(u"HCol1=RGB(1,2,3)\r\r颜色");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("HCol1=RGB(1,2,3)\r\r颜色"));
}

// What the clipboard offers to a paste: its text, or nothing where it holds
// none or only an image. Offscreen there is no primary selection, so it
// offers nothing even while the clipboard holds text; the real X server's
// selection is tested under the label x11.
TEST(QtPlatformTest, ClipboardOffersOnlyAText) {
    QtClipboard clipboard;
    QClipboard* system = QGuiApplication::clipboard();
    system->setText(QStringLiteral("#FF8000\r\n"));
    EXPECT_EQ(clipboard.offeredText(ClipboardMode::Clipboard), u"#FF8000\r\n");
    EXPECT_EQ(clipboard.offeredText(ClipboardMode::Selection), std::nullopt);

    auto* image = new QMimeData;
    image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    // The clipboard takes ownership of the mime data, so the test must not delete it.
    system->setMimeData(image);
    EXPECT_EQ(clipboard.offeredText(ClipboardMode::Clipboard), std::nullopt);
    // An empty text counts as no text: the offer is nullopt, not an empty string.
    system->setText(QString());
    EXPECT_EQ(clipboard.offeredText(ClipboardMode::Clipboard), std::nullopt);
    system->clear();
    EXPECT_EQ(clipboard.offeredText(ClipboardMode::Clipboard), std::nullopt);
}

TEST(QtPlatformTest, MessageBoxIsModalWithOkAndTheDefaultTitleAfterTheWindowCaughtUp) {
    QWidget window;
    window.show();
    int refreshes = 0;
    QtMessageBox messageBox(&window, [&] { ++refreshes; });

    // Must exist before show(), which blocks: its timer fires inside the box's event loop and
    // presses OK.
    testing_support::MessageBoxCloser user;
    messageBox.show(u"15790320");

    ASSERT_EQ(user.seen.size(), 1u) << "show() returns only once the box is closed";
    EXPECT_EQ(user.seen[0].text, "15790320");
    EXPECT_EQ(user.seen[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(user.seen[0].title, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
}  // namespace window
