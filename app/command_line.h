#pragma once

#include <optional>

#include <QStringList>

namespace app {

// What the command line asks for.
struct CommandLine {
    bool pick = false;  // start a pick from the screen as soon as the window shows
    // Set when the program has already answered (--help, --version) or
    // refused the command line, and ends with this status.
    std::optional<int> exitStatus;
};

// Reads the program's arguments, leaving out Qt's own options, so that it
// reads them alike before QApplication has taken those out and after.
// Prints the help or the version on the standard output, and an unknown
// option or a stray argument as an error on the standard error (status 2).
// Qt's own words in them are Chinese while a window::ChineseTexts lives.
CommandLine readCommandLine(const QStringList& arguments);

}  // namespace app
