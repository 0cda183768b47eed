#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <string>

#include "platform/qt_text.h"
#include "tests/support/qt_support.h"
#include "tests/support/scroll_bar_part.h"
#include "view/form4_window.h"
#include "view/label_widget.h"
#include "view/scroll_bar.h"

namespace testing_support {

inline QString text(std::u16string_view stored) {
    return window::toQString(stored);
}

// What a screen reader hears of a widget.
inline QString spoken(QWidget* widget, QAccessible::Text which) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible == nullptr ? QStringLiteral("(not accessible)") : accessible->text(which);
}

// The real window, shown and active, with something of the user's on the
// clipboard, and helpers that find its controls by their designed names and
// read back what they show.
struct ShownWindow : ::testing::Test {
    void SetUp() override {
        QGuiApplication::clipboard()->setText(QStringLiteral("copied before"));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    template <typename Widget = QWidget>
    Widget* control(const QString& name) {
        return testing_support::findControl<Widget>(form, name);
    }
    window::LabelWidget* label(const QString& name) { return control<window::LabelWidget>(name); }
    window::ScrollBarWidget* bar(const QString& name) {
        return control<window::ScrollBarWidget>(name);
    }

    // The colour a widget shows at its centre, read back from the screen.
    static QColor shownColour(QWidget* widget, QPoint at = {}) {
        const QImage image = widget->grab().toImage();
        return image.pixelColor(at.isNull() ? image.rect().center() : at);
    }
    QColor modelColour(colour::Colour colour) const {
        return window::toQColor(colour, form.systemColours());
    }

    // Moves the colour sliders the way a key or an arrow would.
    void chooseColour(int red, int green, int blue) {
        bar("scColor(0)")->setValue(red);
        bar("scColor(1)")->setValue(green);
        bar("scColor(2)")->setValue(blue);
    }

    QRect part(QScrollBar* scrollBar, QStyle::SubControl subControl) {
        return scrollBarPart(scrollBar, subControl);
    }

    // The point of a control in the coordinates of the window.
    QPoint inWindow(QWidget* widget, QPoint at = {}) {
        return widget->mapTo(&form, at.isNull() ? widget->rect().center() : at);
    }

    window::Form4Window form;
    window::WindowModel& model = form.model();
};

}  // namespace testing_support
