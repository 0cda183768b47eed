// The save dialog's model: the same files as Qt's file system model, and one
// image for the name column's header however often the header is drawn.
#include "platform/steady_header_model.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "tests/support/qt_support.h"

namespace window {
namespace {

// The pixmap of the name column's header as the header draws it.
QPixmap headerPixmap(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr) {
        return {};
    }
    const QVariant decoration = view->model()->headerData(0, Qt::Horizontal, Qt::DecorationRole);
    // As the header takes it: an icon, else a pixmap made of what it is.
    QIcon icon = qvariant_cast<QIcon>(decoration);
    if (icon.isNull()) {
        icon = QIcon(qvariant_cast<QPixmap>(decoration));
    }
    return icon.pixmap(16, 1);
}

TEST(SteadyHeaderModelTest, DialogsDrawTheNameHeaderFromOneImageAndListTheirFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("调色板.gpl")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    qint64 first = 0;
    for (int round = 0; round < 2; ++round) {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setProxyModel(new SteadyHeaderModel(&dialog));
        dialog.setViewMode(QFileDialog::Detail);
        dialog.setDirectory(folder.path());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

        // What Qt's own model gives, drawn the same.
        auto* files = dialog.findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        const QImage own = files->headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QImage>();
        const QPixmap drawn = headerPixmap(dialog);
        ASSERT_FALSE(drawn.isNull());
        EXPECT_EQ(drawn.size(), own.size());
        EXPECT_EQ(drawn.toImage().convertToFormat(own.format()), own);
        EXPECT_EQ(headerPixmap(dialog).cacheKey(), drawn.cacheKey());
        if (round == 0) {
            first = drawn.cacheKey();
        } else {
            EXPECT_EQ(drawn.cacheKey(), first);
        }

        auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QModelIndex root = view->rootIndex();
            return view->model()->rowCount(root) == 1 &&
                   view->model()->index(0, 0, root).data().toString() ==
                       QStringLiteral("调色板.gpl");
        }));
    }
}

}  // namespace
}  // namespace window
