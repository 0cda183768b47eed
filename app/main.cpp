#include <QApplication>
#include <cstdio>

#include "app/command_line.h"
#include "app/display_environment.h"
#include "app_id.h"
#include "platform/chinese_texts.h"
#include "view/form4_window.h"
#include "view/shared_icons_style.h"

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationVersion(QLatin1String(kVersion));
    window::useChineseSystemLocale();
    // The command line is read before a display is looked for: the help,
    // the version and a refused option are answered alike on a terminal
    // without a display, with no window system.
    {
        const QCoreApplication early(argc, argv);
        const window::ChineseTexts texts;
        const app::CommandLine read = app::readCommandLine(QCoreApplication::arguments());
        if (read.exitStatus) {
            return *read.exitStatus;
        }
    }
    const app::DisplayEnvironment environment = app::DisplayEnvironment::prepare(argc, argv);
    QApplication application(argc, argv);
    // Every save dialog and message box would otherwise load its icons anew.
    window::useApplicationStyle();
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
    const app::CommandLine commandLine = app::readCommandLine(QCoreApplication::arguments());
    if (commandLine.exitStatus) {
        return *commandLine.exitStatus;
    }
    window::Form4Window form;
    form.show();
    if (commandLine.pick) {
        form.pickFromScreenOnceDrawn();
    }
    // Returning from main destroys the application normally, which is when
    // Qt hands the clipboard's last text to a clipboard manager, so that it
    // stays pasteable after the window has closed.
    return application.exec();
}
