#pragma once

#include <optional>

class QCoreApplication;

namespace app {

// What the command line asks for.
struct CommandLine {
    bool pick = false;  // start a pick from the screen as soon as the window shows
    // Set when the program has already answered (--help, --version) or
    // refused the command line, and ends with this status.
    std::optional<int> exitStatus;
};

// Whether the arguments ask for the help or the version, which the program
// answers without opening a display.
bool asksForHelpOrVersion(int argc, char** argv);

// Reads the application's arguments (Qt's own options already taken out).
// Prints the help or the version on the standard output, and an unknown
// option or a stray argument as an error on the standard error (status 2).
// Qt's own words in them are Chinese while a window::ChineseTexts lives.
CommandLine readCommandLine(const QCoreApplication& application);

}  // namespace app
