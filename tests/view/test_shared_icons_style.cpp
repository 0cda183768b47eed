// The application's style: one icon for each standard icon, drawn from one
// entry of Qt's pixmap cache however many dialogs ask for it, and the same
// images as the style beneath it.
#include "view/shared_icons_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "tests/support/qt_support.h"

namespace window {
namespace {

struct SharedIconsStyleTest : testing::Test {
    static void SetUpTestSuite() { QApplication::setStyle(new SharedIconsStyle); }
};

// The pixmap Qt draws of a tool button's icon, through its pixmap cache.
QPixmap drawn(QFileDialog& dialog, const char* button) {
    auto* tool = dialog.findChild<QToolButton*>(QLatin1String(button));
    return tool != nullptr ? tool->icon().pixmap(16) : QPixmap();
}

TEST_F(SharedIconsStyleTest, SaveDialogsInTurnDrawTheirIconsFromTheSameImages) {
    // Each dialog used to load its icons anew, and Qt's pixmap cache, which
    // keys them by their images, kept a copy of each for every dialog.
    QPixmap first[3];
    const char* const kButtons[] = {"backButton", "toParentButton", "detailModeButton"};
    for (int round = 0; round < 2; ++round) {
        QFileDialog dialog(nullptr, QStringLiteral("导出调色板"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        for (int i = 0; i < 3; ++i) {
            const QPixmap pixmap = drawn(dialog, kButtons[i]);
            ASSERT_FALSE(pixmap.isNull()) << kButtons[i];
            if (round == 0) {
                first[i] = pixmap;
            } else {
                EXPECT_EQ(pixmap.cacheKey(), first[i].cacheKey()) << kButtons[i];
            }
        }
    }
}

TEST_F(SharedIconsStyleTest, IconsShowWhatTheStyleBeneathShowsInEitherDirection) {
    struct Case {
        QStyle::StandardPixmap icon;
        Qt::LayoutDirection direction;
    };
    const Case kCases[] = {
        {QStyle::SP_ArrowBack, Qt::LeftToRight},
        {QStyle::SP_ArrowBack, Qt::RightToLeft},
        {QStyle::SP_FileDialogBack, Qt::RightToLeft},
        {QStyle::SP_FileDialogBack, Qt::LeftToRight},
        {QStyle::SP_DirIcon, Qt::LeftToRight},
        {QStyle::SP_MessageBoxWarning, Qt::LeftToRight},
        {QStyle::SP_DialogSaveButton, Qt::LeftToRight},
    };
    // A style of its own, made as the one beneath the application's.
    const auto* shared = qobject_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_NE(shared, nullptr);
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(shared->baseStyle()->name()));
    ASSERT_NE(plain, nullptr);
    for (const Case& c : kCases) {
        QStyleOption option;
        option.direction = c.direction;
        const QIcon icon = QApplication::style()->standardIcon(c.icon, &option);
        const QImage want = plain->standardIcon(c.icon, &option).pixmap(16).toImage();
        EXPECT_EQ(icon.pixmap(16).toImage(), want) << c.icon << " " << c.direction;
        EXPECT_EQ(QApplication::style()->standardIcon(c.icon, &option).cacheKey(), icon.cacheKey())
            << c.icon << " " << c.direction;
    }
    // The two directions' back arrows are two icons.
    QStyleOption leftToRight;
    leftToRight.direction = Qt::LeftToRight;
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    EXPECT_NE(QApplication::style()->standardIcon(QStyle::SP_ArrowBack, &leftToRight).cacheKey(),
              QApplication::style()->standardIcon(QStyle::SP_ArrowBack, &rightToLeft).cacheKey());
}

}  // namespace
}  // namespace window
