#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace app {
namespace {

constexpr int kUsageError = 2;

}  // namespace

bool asksForHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QLatin1String argument(argv[i]);
        if (argument == QLatin1String("--")) {
            break;
        }
        for (const char* asked : {"-h", "--help", "-v", "--version"}) {
            if (argument == QLatin1String(asked)) {
                return true;
            }
        }
    }
    return false;
}

CommandLine readCommandLine(const QCoreApplication& application) {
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
    const bool parsed = parser.parse(application.arguments());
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
    if (commandLine.exitStatus == kUsageError) {
        std::fprintf(stderr, "运行“%s --help”查看可用的选项。\n",
                     qPrintable(QCoreApplication::applicationName()));
    }
    return commandLine;
}

}  // namespace app
