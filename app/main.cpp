#include <QApplication>

#include "window/view/form4_window.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    window::Form4Window form;
    form.show();
    return application.exec();
}
