/*
 * Decides what a run of the program does from its arguments. Qt's own options are filtered out
 * first, a QCommandLineParser reads what is left, and a chain of cases turns the outcome into
 * either a status to end with or the pick flag. Nothing here exits: the caller must look at
 * exitStatus before going on, and pick stays false whenever a status is set. The version printed
 * is the one QCoreApplication holds at that moment, so it has to be set before the call.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace app {
namespace {

// Also the mark by which the closing hint tells a refusal from an answered --help or --version, so
// it must stay different from 0.
constexpr int kUsageError = 2;

// The arguments less Qt's own options, which QApplication takes out when it
// starts: the command line is read once before, so that a program without
// a display answers as one with a display does.
QStringList withoutQtOptions(const QStringList& arguments) {
    // Names stand without dashes because the loop strips one or two before the lookup. Each of
    // these takes the argument after it as its value.
    static const QStringList kWithValue = {QStringLiteral("platform"),
                                           QStringLiteral("platformpluginpath"),
                                           QStringLiteral("platformtheme"),
                                           QStringLiteral("plugin"),
                                           QStringLiteral("qwindowgeometry"),
                                           QStringLiteral("geometry"),
                                           QStringLiteral("qwindowtitle"),
                                           QStringLiteral("title"),
                                           QStringLiteral("qwindowicon"),
                                           QStringLiteral("icon"),
                                           QStringLiteral("session"),
                                           QStringLiteral("display"),
                                           QStringLiteral("name"),
                                           QStringLiteral("style"),
                                           QStringLiteral("stylesheet"),
                                           QStringLiteral("visual")};
    static const QStringList kAlone = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                       QStringLiteral("nograb"),  QStringLiteral("dograb"),
                                       QStringLiteral("sync"),    QStringLiteral("testability")};
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i > 0 && argument == QLatin1String("--")) {
            kept += arguments.mid(i);
            break;
        }
        QString name = argument;
        // The program's own name is kept whatever it looks like, since the parser skips the first
        // entry of its list.
        if (i == 0 || !name.startsWith(u'-')) {
            kept += argument;
            continue;
        }
        name.remove(0, name.startsWith(QLatin1String("--")) ? 2 : 1);
        if (kWithValue.contains(name)) {
            // With "shades -platform xcb --pick", i moves from 1 to 2 here and the loop goes on at
            // 3, which leaves "shades --pick". When the option comes last, i passes the end and
            // the loop stops.
            ++i;  // and its value
        } else if (!kAlone.contains(name) && !name.startsWith(QLatin1String("qmljsdebugger="))) {
            // Unknown options stay in, so that the parser can refuse them. The debugger option
            // carries its value after the equals sign, so it is matched by its beginning and takes
            // no further argument with it.
            kept += argument;
        }
    }
    return kept;
}

}  // namespace

CommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("从一个颜色派生一组色阶，并生成可直接粘贴的颜色代码。"));
    // The parser's own help and version options would bring English texts
    // and a help of Qt's options that the program does not read.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("显示这些选项的帮助。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("显示版本信息。"));
    const QCommandLineOption pick(QStringLiteral("pick"),
                                  QStringLiteral("打开窗口并立即从屏幕取色（Ctrl+Shift+C）。"));
    parser.addOptions({help, version, pick});

    CommandLine commandLine;
    // Unlike process(), parse() neither prints nor exits, which leaves the wording and the status
    // to the cases below.
    const bool parsed = parser.parse(withoutQtOptions(arguments));
    // Errors come before answers: "--help extra" is refused with status 2, and "-h -v" prints the
    // help alone.
    if (parsed && !parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(QCoreApplication::translate("QCommandLineParser",
                                                            "Unexpected argument '%1'.")
                                    .arg(parser.positionalArguments().first())));
        commandLine.exitStatus = kUsageError;
    } else if (!parsed) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(parser.errorText()));
        commandLine.exitStatus = kUsageError;
    } else if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        commandLine.exitStatus = 0;
    } else if (parser.isSet(version)) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        commandLine.exitStatus = 0;
    } else {
        commandLine.pick = parser.isSet(pick);
    }
    // An empty exitStatus compares unequal to any number, so a normal run prints no hint.
    if (commandLine.exitStatus == kUsageError) {
        std::fprintf(stderr, "运行“%s --help”查看可用的选项。\n",
                     qPrintable(QCoreApplication::applicationName()));
    }
    return commandLine;
}

}  // namespace app
