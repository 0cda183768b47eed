/*
 * Draws a window's title bar and border and turns pointer and touch events on them into moving,
 * minimising, closing or the window menu. Painting and hit testing both take their places from
 * margins and buttonRect, so what is drawn and what reacts stay together. Events inside the
 * contents are answered with false. A mouse press is remembered in pressed_ until the release,
 * whereas a touch acts at once.
 */
#include "decoration/title_bar.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWindow>

namespace decoration {
namespace {

// Qt's own decoration has the same margins, so the window's surface keeps
// the size it has with Qt's title bar.
constexpr int kTitleHeight = 30;
constexpr int kBorder = 3;
constexpr qreal kCornerRadius = 3;

constexpr qreal kButtonSize = 18;
constexpr qreal kButtonGap = 5;
constexpr qreal kButtonsRightMargin = 8;
// The glyphs sit this far inside their button's square.
constexpr qreal kGlyphInset = 5;
constexpr qreal kGlyphPen = 2;

constexpr int kIconSize = 22;
constexpr int kIconGap = 5;

}  // namespace

QMargins TitleBar::margins(MarginsType marginsType) const {
    // The frame casts no shadow.
    if (marginsType == ShadowsOnly) {
        return {};
    }
    // Left, top, right, bottom. The full margins and those without shadows are the same.
    return {kBorder, kTitleHeight, kBorder, kBorder};
}

QRectF TitleBar::buttonRect(Button button, qreal frameWidth) {
    // Close at the right edge, minimise to its left.
    const int fromRight = button == Button::Close ? 0 : 1;
    // Counted from the right edge: in a frame 406 wide, Close spans 380 to 398 and Minimise 357 to
    // 375, both from 6 to 24 in height.
    const qreal right = frameWidth - kButtonsRightMargin - fromRight * (kButtonSize + kButtonGap);
    return {right - kButtonSize, (kTitleHeight - kButtonSize) / 2, kButtonSize, kButtonSize};
}

QRectF TitleBar::frame() const {
    const QMargins frameMargins = margins();
    // The window's size covers its contents only, so the margins are added: 400 by 300 becomes 406
    // by 333, with the origin at the title bar's top left corner.
    return QRectF(QPointF(), QSizeF(window()->size().grownBy(frameMargins)));
}

TitleBar::Button TitleBar::buttonAt(const QPointF& local) const {
    const qreal width = frame().width();
    for (const Button button : {Button::Minimise, Button::Close}) {
        if (buttonRect(button, width).contains(local)) {
            return button;
        }
    }
    // The gap between the two buttons also ends here, so a press there moves the window.
    return Button::None;
}

void TitleBar::press(Button button) {
    QWindow* const shown = window();
    switch (button) {
        case Button::Minimise:
            shown->setWindowState(Qt::WindowMinimized);
            break;
        // The window is the context of the queued call, so Qt drops the call if the window is
        // destroyed before it runs.
        case Button::Close:
            // Closing may destroy the window and this decoration with it, so
            // it happens after the event that asked for it.
            QMetaObject::invokeMethod(
                shown, [shown] { shown->close(); }, Qt::QueuedConnection);
            break;
        case Button::None:
            break;
    }
}

bool TitleBar::handleMouse(QtWaylandClient::QWaylandInputDevice* inputDevice, const QPointF& local,
                           const QPointF& /*global*/, Qt::MouseButtons buttons,
                           Qt::KeyboardModifiers /*modifiers*/) {
    if (frame().marginsRemoved(QMarginsF(margins())).contains(local)) {
        // The buttons are recorded here too, so that one pressed in the contents and dragged onto
        // the title bar is not taken for a new click.
        setMouseButtons(buttons);
        return false;
    }
    const Button under = buttonAt(local);
    if (isRightClicked(buttons)) {
        showWindowMenu(inputDevice);
    } else if (isLeftClicked(buttons)) {
        // Stored even when it is None, so that the release can be compared with where the press
        // began.
        pressed_ = under;
        if (under == Button::None) {
            startMove(inputDevice, buttons);
        }
    } else if (isLeftReleased(buttons)) {
        // A button acts when the press and the release are both on it.
        if (pressed_ == under) {
            // Both may be None, after a press and release on the bare title bar; press then does
            // nothing.
            press(under);
        }
        pressed_ = Button::None;
    }
    // This must follow the tests above, which compare the event's buttons with those of the event
    // before.
    setMouseButtons(buttons);
    return true;
}

bool TitleBar::handleTouch(QtWaylandClient::QWaylandInputDevice* inputDevice, const QPointF& local,
                           const QPointF& /*global*/, QEventPoint::State state,
                           Qt::KeyboardModifiers /*modifiers*/) {
    if (frame().marginsRemoved(QMarginsF(margins())).contains(local)) {
        return false;
    }
    // Only the start of a touch acts; its later states are consumed without effect.
    if (state == QEventPoint::Pressed) {
        const Button under = buttonAt(local);
        if (under != Button::None) {
            press(under);
        } else {
            // A touch moves the window as a press of the left button does.
            setMouseButtons(Qt::NoButton);
            // With no button recorded as held, the left button passed here counts as newly
            // pressed.
            startMove(inputDevice, Qt::LeftButton);
        }
    }
    return true;
}

void TitleBar::paint(QPaintDevice* device) {
    // The device's size is in physical pixels, while margins and buttons are in logical ones: 812
    // by 666 at a ratio of 2 gives 406 by 333.
    const QRectF outer(QPointF(),
                       QSizeF(device->width(), device->height()) / device->devicePixelRatioF());
    const QRectF contents = outer.marginsRemoved(QMarginsF(margins()));
    const QPalette palette = QGuiApplication::palette();
    const QColor ink = window()->isActive()
                           ? palette.color(QPalette::Active, QPalette::WindowText)
                           : palette.color(QPalette::Disabled, QPalette::WindowText);

    QPainter painter(device);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath border;
    border.addRoundedRect(outer, kCornerRadius, kCornerRadius);
    QPainterPath inside;
    inside.addRect(contents);
    // Taking the contents out of the rounded shape leaves the area that the window itself fills
    // unpainted.
    painter.fillPath(border.subtracted(inside), palette.color(QPalette::Window));

    const QRect iconRect(kBorder + kIconGap, (kTitleHeight - kIconSize) / 2, kIconSize, kIconSize);
    const QIcon icon = window()->icon();
    icon.paint(&painter, iconRect);

    // The title is centred over the window and stops short of the icon
    // and the buttons.
    const QRectF minimise = buttonRect(Button::Minimise, outer.width());
    // QRect::right() is the last column inside the rectangle, hence the 1: the icon starts at 8
    // and is 22 wide, right() gives 29, and the title may start at 35.
    const qreal titleLeft = iconRect.right() + 1 + kIconGap;
    const QRectF titleSpace(titleLeft, 0, minimise.left() - kButtonGap - titleLeft, kTitleHeight);
    const QFontMetrics metrics(painter.font());
    const QString title =
        metrics.elidedText(window()->title(), Qt::ElideRight, qRound(titleSpace.width()));
    QRectF titleRect(0, 0, metrics.horizontalAdvance(title), kTitleHeight);
    titleRect.moveCenter({outer.center().x(), kTitleHeight / 2.0});
    // At a width of 406 the space runs from 35 to 352. A title 300 wide would start at 53 when
    // centred and is moved to 52; one 280 wide stays at 63.
    titleRect.moveLeft(
        qBound(titleSpace.left(), titleRect.left(), titleSpace.right() - titleRect.width()));
    painter.setPen(ink);
    painter.drawText(titleRect, Qt::AlignCenter, title);

    QPen glyph(ink, kGlyphPen);
    // Flat caps end the strokes exactly at the inset instead of half a pen width beyond it.
    glyph.setCapStyle(Qt::FlatCap);
    painter.setPen(glyph);
    // An inset of 5 on each side leaves an 8 by 8 square, and the minimise glyph is its bottom
    // edge.
    const QRectF minimiseGlyph =
        minimise.adjusted(kGlyphInset, kGlyphInset, -kGlyphInset, -kGlyphInset);
    painter.drawLine(minimiseGlyph.bottomLeft(), minimiseGlyph.bottomRight());
    const QRectF close = buttonRect(Button::Close, outer.width())
                             .adjusted(kGlyphInset, kGlyphInset, -kGlyphInset, -kGlyphInset);
    // The two diagonals of the same inset square form the cross.
    painter.drawLine(close.topLeft(), close.bottomRight());
    painter.drawLine(close.bottomLeft(), close.topRight());
}

}  // namespace decoration
