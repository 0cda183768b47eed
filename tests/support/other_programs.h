#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

namespace testing_support {

struct Finished {
    int exitCode = -1;
    QByteArray output;
};

// Long enough for Qt's own wait for an owner that does not answer: ten
// seconds for each question about the offered forms (Qt 6.4 on xcb).
inline constexpr int kX11WaitMs = 30000;

// Runs another program (an X client such as xdotool or xclip) to its end
// while this program's events go on, so that it can ask this program for the
// clipboard.
inline Finished run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted()) << program.toStdString();
    const bool ended =
        QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, kX11WaitMs);
    EXPECT_TRUE(ended) << program.toStdString() << " " << arguments.join(' ').toStdString();
    if (!ended) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput()};
}

// Real X input, through XTest.
inline void xdotool(const QStringList& arguments) {
    EXPECT_EQ(run(QStringLiteral("xdotool"), arguments).exitCode, 0)
        << arguments.join(' ').toStdString();
}

}  // namespace testing_support
