// Writes a picture of the window after a palette generation, for the README,
// and, where asked, one of its details window showing the pressed cell.
// Runs on any Qt platform; scripts/screenshot.sh runs it offscreen.
#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "view/form4_window.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        qCritical("usage: window_screenshot OUTPUT.png [DETAILS.png]");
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
    if (argc == 2) {
        return 0;
    }

    // The details window as Ctrl+I opens it: two colours picked, the same
    // palette again, and the same cell pressed.
    QTest::mouseDClick(form.findChild<QWidget*>("Label1(12)"), Qt::LeftButton);
    QTest::mouseDClick(form.findChild<QWidget*>("Label1(45)"), Qt::LeftButton);
    for (const auto& [name, value] : moves) {
        bar(name)->setValue(value);
    }
    QTest::mouseClick(form.findChild<QWidget*>("Label1(20)"), Qt::LeftButton);
    form.findChild<QAction*>(window::kDetailsActionName)->trigger();
    auto* details = form.findChild<QWidget*>("details");
    if (!QTest::qWaitForWindowExposed(details)) {
        qCritical("the details window was never shown");
        return 1;
    }
    // At its natural size, as a usual screen shows it whole; the offscreen
    // screen is smaller.
    details->resize(details->sizeHint());
    if (!QTest::qWaitFor([&] { return details->size() == details->sizeHint(); })) {
        qCritical("the details window kept another size");
        return 1;
    }
    QCoreApplication::processEvents();
    if (!details->grab().save(QString::fromLocal8Bit(argv[2]))) {
        qCritical("could not write %s", argv[2]);
        return 1;
    }
    return 0;
}
