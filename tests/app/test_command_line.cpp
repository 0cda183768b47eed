// The program's command line, run as users run it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "tests/support/qt_support.h"

namespace {

// A null output demands an empty standard output, but a null error leaves standard error
// unchecked, so a help row passes whatever else is printed there.
struct CommandLineCase {
    const char* name;
    QStringList arguments;
    int exitStatus;
    const char* output;   // a line the standard output holds, or nothing
    const char* error;    // a line the standard error holds, or nothing
    bool display = true;  // false: run where no display server is named at all
};

// googletest picks this overload to show a row by its name in failure messages; without it the
// struct would appear as raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.name;
}

struct CommandLineTest : ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, AnswersOrRefusesBeforeAnyWindowOpens) {
    const CommandLineCase& c = GetParam();
    QProcess shades;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets a row run on a machine with no screen. With display false all
    // three variables go, so the row passes only if the program answers without a display server
    // named in its environment.
    if (c.display) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environment.remove(QLatin1String(name));
        }
    }
    shades.setProcessEnvironment(environment);
    shades.start(QStringLiteral(SHADES_PROGRAM), c.arguments);
    // The exit code means something only once the process has ended, so a program that fails to
    // start, or still runs after 20 seconds, stops the test here.
    ASSERT_TRUE(shades.waitForFinished(20000)) << "the program ended by itself";
    EXPECT_EQ(shades.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(shades.exitCode(), c.exitStatus);
    // Split into lines so that contains() asks for a whole line: the version text inside a longer
    // line would not count.
    const QStringList output = QString::fromUtf8(shades.readAllStandardOutput()).split('\n');
    const QStringList error = QString::fromUtf8(shades.readAllStandardError()).split('\n');
    if (c.output != nullptr) {
        EXPECT_TRUE(output.contains(QString::fromUtf8(c.output)))
            << output.join(QLatin1Char('|')).toStdString();
    } else {
        EXPECT_EQ(output.join(QString()), QString());
    }
    if (c.error != nullptr) {
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error)))
            << error.join(QLatin1Char('|')).toStdString();
    }
}

// Refusals end with status 2, answers with 0. In the last row the pair "-platform xcb" is accepted
// and only "colour.txt" is reported as stray.
const CommandLineCase kCases[] = {
    {"Help", {"--help"}, 0, "  --pick         打开窗口并立即从屏幕取色（Ctrl+Shift+C）。", nullptr},
    {"ShortHelp", {"-h"}, 0, "选项：", nullptr},
    {"Version", {"--version"}, 0, "shades " SHADES_VERSION, nullptr},
    {"UnknownOption", {"--bogus"}, 2, nullptr, "shades: 未知选项“bogus”。"},
    {"UnknownOptionWithPick", {"--pick", "-x"}, 2, nullptr, "shades: 未知选项“x”。"},
    {"StrayArgument", {"colour.txt"}, 2, nullptr, "shades: 多余的参数“colour.txt”。"},
    {"HelpWithoutADisplay", {"--help"}, 0, "选项：", nullptr, false},
    {"VersionWithoutADisplay", {"-v"}, 0, "shades " SHADES_VERSION, nullptr, false},
    {"UnknownOptionWithoutADisplay", {"--bogus"}, 2, nullptr, "shades: 未知选项“bogus”。", false},
    {"StrayArgumentWithoutADisplay",
     {"-platform", "xcb", "colour.txt"},
     2,
     nullptr,
     "shades: 多余的参数“colour.txt”。",
     false},
};

INSTANTIATE_TEST_SUITE_P(Shades, CommandLineTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
