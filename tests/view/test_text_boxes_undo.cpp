// A box the program never sets keeps Qt's undo list of the user's edits only
// so far: after about a thousand characters edited it forgets the older
// edits, while the latest stay undoable and the model keeps what the box
// shows.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/support/qt_support.h"
#include "view/display_text.h"
#include "view/form4_window.h"

namespace window {
namespace {

struct TextBoxesUndoTest : ::testing::TestWithParam<const char*> {
    Form4Window form;

    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
};

QString shown(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        return line->text();
    }
    return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
}

// Text2 holds the first prefix, Text4 a code: the handlers write neither
// while the user types there.
TEST_P(TextBoxesUndoTest, ForgetsOlderEditsAndKeepsTheLatest) {
    auto* box = form.findChild<QWidget*>(QLatin1String(GetParam()));
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::TabFocusReason);
    // Typing adds to the text: the focus by Tab selected all of it.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    const qsizetype before = shown(box).size();
    constexpr int kTyped = 1000;  // within the single-line boxes' limit
    for (int i = 0; i < kTyped; ++i) {
        QTest::keyClick(box, 'a');
    }
    const TextBox& model =
        GetParam() == QLatin1String("Text2") ? form.model().Text2 : form.model().Text4;
    ASSERT_EQ(shown(box).size(), before + kTyped);

    for (int undo = 0; undo < kTyped; ++undo) {
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    }
    const qsizetype kept = shown(box).size();
    EXPECT_LT(kept, before + kTyped) << "the latest typing can be undone";
    EXPECT_GT(kept, before) << "the oldest typing is no longer on the undo list";
    EXPECT_EQ(shown(box), DisplayedText(model.Text).text());
}

INSTANTIATE_TEST_SUITE_P(Boxes, TextBoxesUndoTest, ::testing::Values("Text2", "Text4"));

}  // namespace
}  // namespace window
