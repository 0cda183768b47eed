// Writes a picture of the window after a palette generation, for the README.
// Runs on any Qt platform; scripts/screenshot.sh runs it offscreen.
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "view/form4_window.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        qCritical("usage: window_screenshot OUTPUT.png");
        return 2;
    }
    window::Form4Window form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        qCritical("the window was never shown");
        return 1;
    }

    // The user's way to a palette: the three colour sliders and the depth
    // slider moved as the arrow keys move them, then a cell pressed into the
    // inspector.
    const auto bar = [&](const char* name) { return form.findChild<QScrollBar*>(name); };
    const std::array<std::pair<const char*, int>, 4> moves = {
        {{"scColor(0)", 70}, {"scColor(1)", 130}, {"scColor(2)", 180}, {"H1", 40}}};
    for (const auto& [name, value] : moves) {
        bar(name)->setValue(value);
    }
    QTest::mouseClick(form.findChild<QWidget*>("Label1(20)"), Qt::LeftButton);

    if (!form.grab().save(QString::fromLocal8Bit(argv[1]))) {
        qCritical("could not write %s", argv[1]);
        return 1;
    }
    return 0;
}
