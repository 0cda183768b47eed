// The window on a real X server, driven as a user drives it: real X input
// through xdotool (XTest), and other X clients (xclip) holding the clipboard
// and the primary selection, or holding nothing at all, as after a login.
// Run under tests/x11/run_on_xvfb.sh, which starts the server and a window
// manager; the CTest label is x11.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QDrag>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <iterator>
#include <memory>
#include <string>

#include "handlers/form4_handlers.h"
#include "tests/support/other_programs.h"
#include "tests/support/qt_support.h"
#include "view/display_text.h"
#include "view/form4_window.h"

namespace window {
namespace {

constexpr int kWaitMs = testing_support::kX11WaitMs;
using testing_support::Finished;
using testing_support::run;
using testing_support::xdotool;

struct BoxCase {
    const char* name;
    TextBox& (*model)(WindowModel&);
    bool multiLine;
    bool selectsOnFocus;  // the prefix boxes have no focus handling
};

const BoxCase kBoxes[] = {
    {"Text1(0)", [](WindowModel& m) -> TextBox& { return m.Text1[0]; }, false, true},
    {"Text1(1)", [](WindowModel& m) -> TextBox& { return m.Text1[1]; }, false, true},
    {"Text2", [](WindowModel& m) -> TextBox& { return m.Text2; }, false, false},
    {"Text3", [](WindowModel& m) -> TextBox& { return m.Text3; }, false, false},
    {"T_CODE", [](WindowModel& m) -> TextBox& { return m.T_CODE; }, true, true},
    {"Text4", [](WindowModel& m) -> TextBox& { return m.Text4; }, true, true},
    {"Text5", [](WindowModel& m) -> TextBox& { return m.Text5; }, false, true},
    {"Text6", [](WindowModel& m) -> TextBox& { return m.Text6; }, false, true},
};

// Whether anybody answers for the selection ("primary" or "clipboard").
bool held(const QString& selection) {
    return run(QStringLiteral("xclip"),
               {QStringLiteral("-o"), QStringLiteral("-selection"), selection, QStringLiteral("-t"),
                QStringLiteral("TARGETS")})
               .exitCode == 0;
}

// Whether the selection answers with exactly these bytes of this type. Only
// a new owner can: "held" alone is true as well while this program still
// holds what it had before.
bool offers(const QString& selection, const QByteArray& data, const QString& type) {
    QStringList arguments = {QStringLiteral("-o"), QStringLiteral("-selection"), selection};
    if (!type.isEmpty()) {
        arguments += {QStringLiteral("-t"), type};
    }
    const Finished read = run(QStringLiteral("xclip"), arguments);
    return read.exitCode == 0 && read.output == data;
}

// Another program holding the selection with data of one type, until the
// object ends; then nobody holds it.
class Owner {
  public:
    Owner(QString selection, const QByteArray& data, const QString& type = {})
        : selection_(std::move(selection)) {
        QStringList arguments = {QStringLiteral("-quiet"), QStringLiteral("-selection"), selection_,
                                 QStringLiteral("-i")};
        if (!type.isEmpty()) {
            arguments += {QStringLiteral("-t"), type};
        }
        process_.start(QStringLiteral("xclip"), arguments);
        EXPECT_TRUE(process_.waitForStarted());
        process_.write(data);
        process_.closeWriteChannel();
        EXPECT_TRUE(QTest::qWaitFor([&] { return offers(selection_, data, type); }, kWaitMs));
    }
    ~Owner() {
        process_.kill();
        process_.waitForFinished();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !held(selection_); }, kWaitMs));
    }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    // The owner stops answering, as a program that hangs.
    void stop() { ASSERT_EQ(::kill(static_cast<pid_t>(process_.processId()), SIGSTOP), 0); }

  private:
    QString selection_;
    QProcess process_;
};

// Leaves the selection with nobody holding it, this program included.
void dropOwner(const QString& selection) {
    const Owner passing(selection, QByteArrayLiteral("passing"));
}

using testing_support::EventCount;

// Where each kind of owner puts what; "none" is nobody at all.
enum class Offer { None, Text, ImageOnly };
const char* name(Offer offer) {
    switch (offer) {
        case Offer::None:
            return "no owner";
        case Offer::Text:
            return "a text owner";
        case Offer::ImageOnly:
            return "an image-only owner";
    }
    return "";
}

std::unique_ptr<Owner> offer(Offer what, const QString& selection) {
    switch (what) {
        case Offer::None:
            dropOwner(selection);
            return nullptr;
        case Offer::Text:
            return std::make_unique<Owner>(selection, QByteArrayLiteral("#FF8000"));
        case Offer::ImageOnly:
            return std::make_unique<Owner>(selection, QByteArray("\x89PNG\r\n\x1a\n", 8),
                                           QStringLiteral("image/png"));
    }
    return nullptr;
}

struct X11WindowTest : ::testing::Test {
    Form4Window form;

    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    template <typename Widget = QWidget>
    Widget* control(const char* name) {
        return testing_support::findControl<Widget>(form, QLatin1String(name));
    }

    // The widget that takes a box's mouse events.
    static QWidget* mouseTarget(QWidget* box) {
        if (auto* area = qobject_cast<QPlainTextEdit*>(box)) {
            return area->viewport();
        }
        return box;
    }

    static QString shown(QWidget* box) {
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            return line->text();
        }
        return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
    }

    void expectModelFollows(const BoxCase& box) {
        const std::u16string& text = box.model(form.model()).Text;
        EXPECT_EQ(shown(control(box.name)),
                  box.multiLine ? displayText(text) : QString::fromStdU16String(text));
    }

    // Moves the real pointer to a point of a widget, returning once the
    // server has it there.
    void pointAt(QWidget* widget, QPoint at) {
        const QPoint inWindow = widget->mapTo(&form, at);
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                 QString::number(form.winId()), QString::number(inWindow.x()),
                 QString::number(inWindow.y())});
        const QPoint there = widget->mapToGlobal(at);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == there; }, kWaitMs))
            << "the pointer is at " << QCursor::pos().x() << "," << QCursor::pos().y();
    }

    // A click of the real mouse at a point of a widget, returning once the
    // widget has had the release.
    void click(QWidget* widget, QPoint at, int button) {
        pointAt(widget, at);
        QWidget* target = mouseTarget(widget);
        const EventCount releases(target, QEvent::MouseButtonRelease);
        xdotool({QStringLiteral("click"), QString::number(button)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return releases.count > 0; }, kWaitMs));
    }

    // A point right of a box's first line of "ab", where a click puts the
    // cursor at the end of the text.
    static QPoint afterTheText(QWidget* box) {
        return {box->width() - 4, std::min(box->height() / 2, 8)};
    }

    // Real keys to the focused box, returning once it has had them.
    void keys(QWidget* box, const QString& sequence) {
        const EventCount presses(box, QEvent::KeyPress);
        xdotool({QStringLiteral("key"), sequence});
        ASSERT_TRUE(QTest::qWaitFor([&] { return presses.count > 0; }, kWaitMs));
    }

    void holdAboveTheSelection(const char* name);

    // Gives the box "ab", as the program would, and lets it take the focus
    // with a real click, which selects its text or puts the cursor after it.
    void prepare(const BoxCase& box) {
        box.model(form.model()) = TextBox{u"ab", 0, 0};
        form.refresh();
        QWidget* edit = control(box.name);
        if (edit->hasFocus()) {
            control("Command4")->setFocus(Qt::TabFocusReason);
        }
        click(edit, afterTheText(edit), 1);
        const TextBox& model = box.model(form.model());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return edit->hasFocus() && model.SelStart + model.SelLength == 2 &&
                       model.SelLength == (box.selectsOnFocus ? 2 : 0);
            },
            kWaitMs));
    }
};

// One middle click with nobody holding the selection ended the program on Qt
// 6.4 in the multi-line boxes. In every box, with every kind of owner, the
// click inserts the text where there is one and nothing where there is none.
TEST_F(X11WindowTest, AMiddleClickPastesTheSelectionOrNothing) {
    for (const Offer what : {Offer::None, Offer::Text, Offer::ImageOnly}) {
        for (const BoxCase& box : kBoxes) {
            SCOPED_TRACE(::testing::Message() << name(what) << ", " << box.name);
            prepare(box);
            const std::unique_ptr<Owner> owner = offer(what, QStringLiteral("primary"));
            click(control(box.name), afterTheText(control(box.name)), 2);
            EXPECT_EQ(shown(control(box.name)),
                      what == Offer::Text ? QStringLiteral("ab#FF8000") : QStringLiteral("ab"));
            expectModelFollows(box);
        }
    }
}

// The paste keys and the context menu's paste with every kind of clipboard
// owner. Entering the box selected its text, so a paste replaces it.
TEST_F(X11WindowTest, PasteKeysAndTheMenuPasteTheClipboardOrNothing) {
    enum class Way { CtrlV, ShiftInsert, Menu };
    for (const Way way : {Way::CtrlV, Way::ShiftInsert, Way::Menu}) {
        for (const Offer what : {Offer::None, Offer::Text, Offer::ImageOnly}) {
            for (const BoxCase& box : kBoxes) {
                SCOPED_TRACE(::testing::Message()
                             << static_cast<int>(way) << ", " << name(what) << ", " << box.name);
                prepare(box);
                const std::unique_ptr<Owner> owner = offer(what, QStringLiteral("clipboard"));
                QWidget* edit = control(box.name);
                if (way == Way::Menu) {
                    // The menu opens on the press and takes the release.
                    pointAt(edit, afterTheText(edit));
                    xdotool({QStringLiteral("click"), QStringLiteral("3")});
                    ASSERT_TRUE(QTest::qWaitFor(
                        [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                        kWaitMs));
                    // The menu's paste by its underlined letter; a paste
                    // the menu greys out is not chosen, and Escape closes.
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    xdotool({QStringLiteral("key"), QStringLiteral("p")});
                    if (QApplication::activePopupWidget() == menu) {
                        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
                    }
                    ASSERT_TRUE(QTest::qWaitFor(
                        [] { return QApplication::activePopupWidget() == nullptr; }, kWaitMs));
                } else {
                    keys(edit, way == Way::CtrlV ? QStringLiteral("ctrl+v")
                                                 : QStringLiteral("shift+Insert"));
                }
                const QString pasted =
                    box.selectsOnFocus ? QStringLiteral("#FF8000") : QStringLiteral("ab#FF8000");
                EXPECT_EQ(shown(edit), what == Offer::Text ? pasted : QStringLiteral("ab"));
                expectModelFollows(box);
            }
        }
    }
}

// An owner that holds the selection and never answers: the window waits
// for Qt's time limit on the answer (ten seconds), then pastes nothing and
// goes on. One box only, for the wait.
TEST_F(X11WindowTest, AnOwnerThatDoesNotAnswerBringsNothing) {
    const BoxCase& box = kBoxes[4];
    prepare(box);
    Owner owner(QStringLiteral("primary"), QByteArrayLiteral("#FF8000"));
    owner.stop();
    click(control(box.name), afterTheText(control(box.name)), 2);
    EXPECT_EQ(shown(control(box.name)), QStringLiteral("ab"));
    expectModelFollows(box);
}

// Long texts come from their owner in pieces (the X server's incremental
// transfer); the boxes take a text up to their limit whole and refuse a
// mebibyte, and the window goes on.
TEST_F(X11WindowTest, LongSelectionsGoInWholeOrNotAtAll) {
    struct Case {
        std::size_t length;
        bool taken;
    };
    for (const BoxCase& box : {kBoxes[0], kBoxes[4]}) {
        const std::size_t limit = box.multiLine ? kAreaBoxLimit : kLineBoxLimit;
        for (const Case c :
             {Case{std::size_t{1} << 20, false}, Case{64 * 1024, false}, Case{limit - 2, true}}) {
            SCOPED_TRACE(::testing::Message() << box.name << ", " << c.length);
            prepare(box);
            // Words, so that the multi-line box wraps them quickly.
            QByteArray text(static_cast<qsizetype>(c.length), '9');
            for (qsizetype i = 7; i < text.size(); i += 8) {
                text[i] = ' ';
            }
            const Owner owner(QStringLiteral("primary"), text);
            click(control(box.name), afterTheText(control(box.name)), 2);
            EXPECT_EQ(shown(control(box.name)).size(),
                      static_cast<qsizetype>(c.taken ? c.length + 2 : 2));
            expectModelFollows(box);
        }
    }
}

// A drag from another program dropped right of a box's text: a text goes in
// there, a drag of an image only or of nothing at all brings nothing.
TEST_F(X11WindowTest, ADropFromAnotherProgramBringsItsTextOrNothing) {
    struct Case {
        const char* kind;
        bool brings;
    };
    for (const Case c : {Case{"text", true}, Case{"image", false}, Case{"nothing", false}}) {
        for (const BoxCase& box : kBoxes) {
            SCOPED_TRACE(::testing::Message() << c.kind << ", " << box.name);
            prepare(box);
            QProcess source;
            source.setStandardInputFile(QProcess::nullDevice());
            source.start(QStringLiteral(SHADES_DRAG_SOURCE),
                         {QLatin1String(c.kind), QStringLiteral("12\n3")});
            ASSERT_TRUE(QTest::qWaitFor([&] { return source.canReadLine(); }, kWaitMs));
            const QByteArray window =
                run(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--sync"),
                     QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                     QStringLiteral("^drag source$")})
                    .output.split('\n')
                    .value(0);
            ASSERT_FALSE(window.isEmpty());
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QLatin1String(window),
                     QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("mousedown"),
                     QStringLiteral("1")});
            // A drag moves on in steps, as a hand does.
            QWidget* edit = control(box.name);
            for (const QPoint step : {QPoint(-40, -20), QPoint(-10, 0)}) {
                pointAt(edit, afterTheText(edit) + step);
            }
            // A box that takes the text answers the drag's last position
            // before the button goes up: a release that came first would
            // find the drop not yet accepted, on a slow machine.
            const EventCount moves(mouseTarget(edit), QEvent::DragMove);
            pointAt(edit, afterTheText(edit));
            if (c.brings) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return moves.count > 0; }, kWaitMs));
            }
            xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
            // The source knows the drag's end once the box has taken or
            // refused the drop; a box that took it then asks for the text.
            QByteArray report;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    report += source.readAll();
                    return report.contains("dropped");
                },
                kWaitMs));
            if (c.brings) {
                EXPECT_TRUE(
                    QTest::qWaitFor([&] { return shown(edit) != QStringLiteral("ab"); }, kWaitMs));
            }
            source.kill();
            source.waitForFinished();
            EXPECT_EQ(shown(edit), c.brings ? QStringLiteral("ab12\n3") : QStringLiteral("ab"))
                << report.toStdString();
            expectModelFollows(box);
        }
    }
}

// A point of a box's first line on its text "ab", between the middles of
// the two letters, in the coordinates of the widget that takes its mouse
// events.
QPoint onTheText(QWidget* box) {
    if (auto* area = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor between = area->textCursor();
        between.setPosition(1);
        const QRect rect = area->cursorRect(between);
        return {rect.x() - 1, rect.top() + 2};
    }
    auto* line = qobject_cast<QLineEdit*>(box);
    const int y = line->height() / 2;
    for (int x = 0; x < line->width(); ++x) {
        if (line->cursorPositionAt({x, y}) == 1) {
            return {x + 1, y};
        }
    }
    return {};
}

// Gives the box "ab", selected, presses the real left button on it and
// moves the pointer just above the text, nearer than a drag's start: the
// multi-line boxes scroll towards the pointer from here on, as if the
// button were held for them.
void X11WindowTest::holdAboveTheSelection(const char* name) {
    const BoxCase& box = *std::find_if(std::begin(kBoxes), std::end(kBoxes), [&](const BoxCase& b) {
        return qstrcmp(b.name, name) == 0;
    });
    prepare(box);
    ASSERT_EQ(box.model(form.model()).SelLength, 2);
    QWidget* target = mouseTarget(control(name));
    const QPoint on = onTheText(control(name));
    ASSERT_FALSE(on.isNull());
    pointAt(target, on);
    const EventCount presses(target, QEvent::MouseButtonPress);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return presses.count > 0; }, kWaitMs));
    pointAt(target, {on.x(), -2});
}

// A press on a box's selected text, and a modal dialog that opens before
// the release, which then goes to the dialog's blocking and never to the
// box. Qt's boxes start a drag of their selection from timers of their own
// (the single-line box half a second after the press, the multi-line box
// while it scrolls for a pointer that left its text): behind the dialog,
// with no button down, such a drag would wait for a release that nobody
// makes, holding the pointer and the keyboard, and the dialog would take no
// input. No drag starts, and the dialog closes with Escape.
TEST_F(X11WindowTest, ABoxBehindAModalDialogStartsNoDrag) {
    for (const char* name : {"T_CODE", "Text4", "Text1(0)", "Text5"}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(holdAboveTheSelection(name));

        // Any drag that starts from here is found, recorded and cancelled,
        // so that the test goes on to report it.
        bool dragged = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!form.findChildren<QDrag*>().isEmpty()) {
                dragged = true;
                QDrag::cancel();
            }
        });
        watch.start(50);

        QDialog dialog(&form);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.resize(240, 120);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        const QPoint centre = dialog.rect().center();
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                 QString::number(dialog.winId()), QString::number(centre.x()),
                 QString::number(centre.y())});
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return QCursor::pos() == dialog.mapToGlobal(centre); }, kWaitMs));
        QTest::qWait(1500);
        EXPECT_FALSE(dragged) << "a drag started with no button held";

        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, kWaitMs));
        watch.stop();
        dialog.hide();
    }
}

// A drag of a multi-line box's selection that leaves the box. The box's
// scrolling towards a pointer outside its text goes on while the drag runs
// and makes up moves with the button held; each began another drag, which
// Qt refused and never deleted, so that it lived on with a copy of the
// selection. One press starts one drag, and nothing of it stays after the
// release.
TEST_F(X11WindowTest, OnePressOnTheSelectionStartsOneDrag) {
    for (const char* name : {"T_CODE", "Text4"}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(holdAboveTheSelection(name));
        QWidget* edit = control(name);
        QTest::qWait(300);

        // The drag runs a loop of its own, so the release comes from a timer
        // that this loop runs too, a while after the drag began.
        qsizetype mostDrags = 0;
        int ticksDragging = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const qsizetype drags = form.findChildren<QDrag*>().size();
            mostDrags = std::max(mostDrags, drags);
            if (drags > 0 && ++ticksDragging == 12) {
                xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
            }
        });
        watch.start(50);
        // Onto a colour cell, which takes no drop; the drag begins on the way.
        QWidget* cell = control("Label1(7)");
        pointAt(cell, cell->rect().center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticksDragging >= 12; }, kWaitMs))
            << "no drag started";
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.findChildren<QDrag*>().isEmpty(); }, kWaitMs))
            << form.findChildren<QDrag*>().size() << " drags left after the release";
        watch.stop();
        EXPECT_EQ(mostDrags, 1);
        EXPECT_EQ(shown(edit), QStringLiteral("ab"));
    }
}

// What a focus puts on the clipboard, read back by another program: the
// code box's whole text with its line ends exactly as stored, and an
// inspector box's text.
TEST_F(X11WindowTest, AnotherProgramReadsWhatAFocusCopied) {
    const auto clipboard = [] {
        return run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                             QStringLiteral("clipboard")});
    };
    auto* theme = control<QPushButton>("Command2");
    click(theme, theme->rect().center(), 1);
    const std::u16string& code = form.model().T_CODE.Text;
    ASSERT_NE(code.find(u'\r'), std::u16string::npos);
    click(control("T_CODE"), {4, 4}, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form.model().T_CODE.SelLength == static_cast<Long>(code.size()); }, kWaitMs));
    const Finished read = clipboard();
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.output, QString::fromStdU16String(code).toUtf8());

    auto* cell = control("Label1(7)");
    click(cell, cell->rect().center(), 1);
    click(control("Text5"), {4, 4}, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.model().Text5.SelLength > 0; }, kWaitMs));
    EXPECT_EQ(clipboard().output, QString::fromStdU16String(form.model().Text5.Text).toUtf8());
}

}  // namespace
}  // namespace window
