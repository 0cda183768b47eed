#include <QApplication>
#include <cstdio>

#include "app/command_line.h"
#include "app/display_environment.h"
#include "app_id.h"
#include "platform/chinese_texts.h"
#include "view/form4_window.h"

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationVersion(QLatin1String(kVersion));
    window::useChineseSystemLocale();
    // The help and the version are answered on a terminal without a display
    // as well, so they need no window system.
    if (app::asksForHelpOrVersion(argc, argv)) {
        const QCoreApplication application(argc, argv);
        const window::ChineseTexts texts;
        return app::readCommandLine(application).exitStatus.value_or(0);
    }
    const app::DisplayEnvironment environment = app::DisplayEnvironment::prepare(argc, argv);
    QApplication application(argc, argv);
    // Qt's own texts are the program's too: Chinese whatever the locale.
    const window::ChineseTexts texts;
    if (!texts.hasQtTranslations()) {
        std::fputs(
            "shades：找不到 Qt 的中文翻译（qtbase_zh_CN.qm），Qt 自己的部分文字将显示为英文。\n",
            stderr);
    }
    // Wayland compositors and X11 docks match the window with its launcher,
    // and so with its name and icon, by the launcher's file name.
    QGuiApplication::setDesktopFileName(QLatin1String(kAppId));
    const app::CommandLine commandLine = app::readCommandLine(application);
    if (commandLine.exitStatus) {
        return *commandLine.exitStatus;
    }
    window::Form4Window form;
    form.show();
    if (commandLine.pick) {
        form.pickFromScreen();
    }
    // Returning from main destroys the application normally, which is when
    // Qt hands the clipboard's last text to a clipboard manager, so that it
    // stays pasteable after the window has closed.
    return application.exec();
}
