// Writes a picture of the window's save dialog, in Chinese as the program
// shows it whatever the locale, for the README. Runs on any Qt platform;
// scripts/screenshot.sh runs it offscreen.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/chinese_texts.h"
#include "platform/export_dialog.h"
#include "view/form4_window.h"

int main(int argc, char* argv[]) {
    window::useChineseSystemLocale();
    // A user's home of its own, whose name the side bar shows.
    const QTemporaryDir root;
    const QString home = root.path() + QStringLiteral("/用户");
    qputenv("HOME", QFile::encodeName(home));
    QApplication application(argc, argv);
    if (argc != 2) {
        qCritical("usage: save_dialog_screenshot OUTPUT.png");
        return 2;
    }
    const window::ChineseTexts texts;
    // A folder of the user's earlier exports, for the list to show.
    const QString folder = home + QStringLiteral("/导出");
    QDir().mkpath(folder + QStringLiteral("/旧版本"));
    const std::pair<const char*, qint64> exports[] = {
        {"按钮配色.gpl", 1'210}, {"网页主题.css", 150'000}, {"设计令牌.tokens.json", 24'576}};
    for (const auto& [name, size] : exports) {
        QFile file(folder + u'/' + QString::fromUtf8(name));
        file.open(QIODevice::WriteOnly);
        file.resize(size);
    }

    window::Form4Window form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        qCritical("the window was never shown");
        return 1;
    }
    int status = 1;
    // The dialog runs a loop of its own; the picture is taken from it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        poll.stop();
        dialog->setDirectory(folder);
        dialog->setViewMode(QFileDialog::Detail);
        // The style sheet chosen from the type list, as a user does, so that
        // its notation choice shows enabled, at oklch().
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* notation =
            dialog->findChild<QComboBox*>(QLatin1String(window::kCssNotationChoiceName));
        if (types == nullptr || notation == nullptr) {
            qCritical("the dialog has no type list or no notation choice");
            dialog->reject();
            return;
        }
        QTest::keyClick(types, Qt::Key_Down);
        notation->setCurrentIndex(notation->findText(QStringLiteral("oklch()")));
        dialog->resize(720, 420);
        QTest::qWait(500);  // the folder is read in another thread
        status = dialog->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        if (status != 0) {
            qCritical("could not write %s", argv[1]);
        }
        dialog->reject();
    });
    poll.start(10);
    auto* exportAction = form.findChild<QAction*>(window::kExportActionName);
    if (exportAction == nullptr) {
        qCritical("the window has no export");
        return 1;
    }
    exportAction->trigger();
    return status;
}
