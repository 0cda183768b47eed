// A soak of the real window: random user actions (presses, double-clicks,
// drags, keys and typing on every control, Tab, clicks anywhere, pastes with
// Ctrl+V, Shift+Insert, the middle button and the context menu), with every
// message box answered and every context menu used as soon as it opens.
// Along the way and at the end, every label, box and scroll bar must show
// what the model holds, and over the actions after the first tenth (or
// --warm-up N) the program's own resident memory (not the pages of the files
// it maps) may grow by at most 1 MiB. What an action opened is closed before
// the next one, as a user closes it; one that stays open fails the run.
//
//   soak_form4_window [--actions N] [--warm-up N] [--seed S] [--no-memory-bound]
//                     [--no-exports] [--exit-live]
//
// On an X server (the xcb platform) the input is real X input through XTest,
// and the mix gains what only a desktop has: other clients (xclip) that take
// the clipboard and the primary selection with a text (short, 64 KiB, a
// mebibyte, random bytes) or an image only (small, or some 770 KiB of
// PNG) and quit, leaving nobody; through the window manager, minimise,
// restore and activation; message boxes closed with Enter, Space, Escape or
// a click on OK; the details window, opened with Ctrl+I, its copy buttons
// used, closed with Escape or its button; the colour-vision window, opened
// with Ctrl+M, its deficiency and severity changed from the keyboard, closed
// the same way; the screen pick, from its shortcut and the context menus,
// through its overlay, taken at a point or cancelled; and the export, from
// its shortcut and the context menus, through the save dialog, saved under a
// typed name and type, or cancelled. With --no-exports
// the save dialog opens only once, before the memory is measured. Elsewhere
// (QT_QPA_PLATFORM=offscreen needs no display) the input is Qt events handed
// to the window's QWindow, and the export stays out of the mix.
//
// The memory bound means nothing under a tool that keeps memory of its own,
// such as valgrind; --no-memory-bound leaves it out. --exit-live ends the
// program without freeing what it holds, for a heap profiler to report all
// of it as left: two runs of different lengths then show what the longer
// one kept more of.
//
// Exits 0 when every check held, 1 otherwise.
#include <malloc.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "colour/forms.h"
#include "platform/x11_screen_picker.h"
#include "soak/clipboard_owners.h"
#include "soak/soak_input.h"
#include "tests/support/scroll_bar_part.h"
#include "view/display_text.h"
#include "view/form4_window.h"
#include "view/label_widget.h"
#include "view/scroll_bar.h"
#include "view/shared_icons_style.h"
#include "view/text_boxes.h"

namespace {

using soak::ClipboardOwners;
using window::Form4Window;
using window::LabelWidget;
using window::memberName;
using window::WindowModel;

constexpr long kAllowedGrowth = 1024 * 1024;  // bytes, after the first tenth of the actions

// The resident memory, and the part of it that is the program's own: its
// anonymous and shared memory (heap, images, the server's shared buffers).
// The rest maps files, the code of the libraries and the fonts, whose pages
// come in as code runs for the first time and are shared and clean; the
// bound is on the program's own, where growth means something kept.
struct Resident {
    long total = 0;  // bytes
    long own = 0;    // bytes
};
Resident resident() {
    std::ifstream status("/proc/self/status");
    Resident now;
    std::string line;
    while (std::getline(status, line)) {
        const long kib = std::strtol(line.c_str() + line.find(':') + 1, nullptr, 10);
        if (line.rfind("VmRSS:", 0) == 0) {
            now.total = kib * 1024;
        } else if (line.rfind("RssAnon:", 0) == 0 || line.rfind("RssShmem:", 0) == 0) {
            now.own += kib * 1024;
        }
    }
    return now;
}

// The resident KiB of each mapping, by its start address and what it maps.
using Mappings = std::map<std::string, long>;
Mappings residentMappings() {
    std::ifstream smaps("/proc/self/smaps");
    Mappings mappings;
    std::string line;
    std::string current;
    while (std::getline(smaps, line)) {
        if (line.rfind("Rss:", 0) == 0) {
            mappings[current] = std::strtol(line.c_str() + 4, nullptr, 10);
        } else if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
                   line.find(':') > line.find(' ')) {
            // By its start, so that a heap that grew is still the same one.
            current = line.substr(0, line.find('-')) + line.substr(line.find(' '));
        }
    }
    return mappings;
}

// Where the memory went, when the bound fails: the mappings whose resident
// size grew most, so that a heap can be told from an image or a font.
void showGrowth(const Mappings& before, const Mappings& after) {
    std::vector<std::pair<long, std::string>> grown;
    for (const auto& [mapping, kib] : after) {
        const auto old = before.find(mapping);
        const long growth = kib - (old == before.end() ? 0 : old->second);
        if (growth > 0) {
            grown.emplace_back(growth, mapping);
        }
    }
    std::sort(grown.rbegin(), grown.rend());
    grown.resize(std::min<std::size_t>(grown.size(), 8));
    for (const auto& [growth, mapping] : grown) {
        std::fprintf(stderr, "  %+ld KiB  %s\n", growth, mapping.c_str());
    }
}

// Whether no window of the program's but the main window is on the screen.
bool aloneOnScreen(const QWidget& window) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(), [&](const QWidget* other) {
        return other != &window && other->isVisible();
    });
}

// What the program holds on its heap, apart from the memory the allocator
// keeps: tells a growing heap from memory that only became resident.
long heapBytes() {
    return static_cast<long>(mallinfo2().uordblks);
}

// Plays the user in front of what holds the program in a loop of its own:
// each message box is answered with OK as soon as it is shown; a context menu
// is closed or one of its enabled entries chosen (paste, cut, undo, select
// all, the program's own ...); a drag that a box starts from its selection
// is dropped somewhere in the window by letting go of the button.
class Answerer : public QObject {
  public:
    // With the picks in the mix (on an X server), the context menus' pick
    // entry is chosen too; with the exports, the export entry, and the save
    // dialog saves into `folder` at times.
    Answerer(QWidget& window, unsigned seed, bool picks, bool exports, QString folder)
        : window_(window),
          random_(seed),
          picks_(picks),
          exports_(exports),
          folder_(std::move(folder)) {
        // A drag runs a loop of its own, so it is looked for from a timer,
        // which that loop runs too.
        connect(&dragWatch_, &QTimer::timeout, this, &Answerer::dropDrags);
        dragWatch_.start(100);
    }

    void use(soak::Input* input) { input_ = input; }

    int messageBoxes = 0;
    int menus = 0;
    int drops = 0;
    int saveDialogs = 0;
    int saves = 0;
    int picks = 0;
    int pickSecondTries = 0;  // frozen screens that the user's first answer did not end
    int secondTries = 0;      // dialogs that the user's first keys did not reach
    int stuck = 0;            // dialogs still open 5 s after the user's second try
    int stuckBehindDrags = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                QTimer::singleShot(0, box, [this, box = QPointer<QMessageBox>(box)] {
                    if (box) {
                        ++messageBoxes;
                        closeMessage(box);
                    }
                });
            } else if (auto* menu = qobject_cast<QMenu*>(watched)) {
                QTimer::singleShot(0, menu, [this, menu = QPointer<QMenu>(menu)] {
                    if (menu) {
                        ++menus;
                        choose(menu);
                    }
                });
            } else if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
                QTimer::singleShot(0, dialog, [this, dialog = QPointer<QFileDialog>(dialog)] {
                    if (dialog) {
                        ++saveDialogs;
                        answer(dialog);
                    }
                });
            } else if (auto* widget = qobject_cast<QWidget*>(watched);
                       widget != nullptr &&
                       widget->objectName() == window::X11ScreenPicker::kOverlayName) {
                // A pick from the screen: taken at a random point, or cancelled.
                QTimer::singleShot(0, widget, [this, widget = QPointer<QWidget>(widget)] {
                    if (widget) {
                        ++picks;
                        // Real input reaches the overlay once it holds the
                        // grabs it takes when it is on the screen.
                        const auto over = [&] { return !widget || widget->isHidden(); };
                        const bool grabbed =
                            input_ != nullptr && QTest::qWaitFor([&] {
                                return over() || QWidget::keyboardGrabber() == widget;
                            });
                        // A pick that ended by itself (the server refused
                        // its grabs) has nothing left to answer: a click now
                        // would reach the window beneath.
                        if (over()) {
                            return;
                        }
                        if (!grabbed) {
                            QTest::keyClick(widget, Qt::Key_Escape);
                            return;
                        }
                        if (below(2) == 0) {
                            input_->key(Qt::Key_Escape);
                        } else {
                            // The overlay covers the screen, the window too.
                            input_->click(QPoint(below(window_.width()), below(window_.height())),
                                          Qt::LeftButton);
                        }
                        input_->settle();
                        // A frozen screen that took no notice gets Escape once
                        // more, as a user would press it; one that ignores
                        // that too is left to the check after the action.
                        if (!QTest::qWaitFor(over, 3000)) {
                            ++pickSecondTries;
                            input_->key(Qt::Key_Escape);
                            input_->settle();
                        }
                    }
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // The user reads the message and closes it as a user does: with Enter,
    // Space or Escape once the box has the keyboard, or with a click on OK.
    // Without real input (offscreen) OK is clicked through Qt.
    void closeMessage(QMessageBox* box) {
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (!picks_ || input_ == nullptr) {
            ok->click();
            return;
        }
        const QPointer<QMessageBox> alive(box);
        watchUntilClosed(box);
        const bool reached =
            QTest::qWaitFor([&] { return !alive || input_->keysReach(*box); }, 5000);
        if (!alive) {
            return;
        }
        if (reached && below(4) != 0) {
            static constexpr Qt::Key kKeys[] = {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape};
            input_->key(kKeys[below(3)]);
        } else {
            // A click reaches the box whoever has the keyboard.
            clickOn(ok);
        }
        input_->settle();
    }

    // A click with the pointer in the middle of a widget of any window.
    void clickOn(QWidget* widget) {
        input_->click(window_.mapFromGlobal(widget->mapToGlobal(widget->rect().center())),
                      Qt::LeftButton);
    }

    // Should a dialog not close on the user's keys, the user tries again.
    void watchUntilClosed(QDialog* dialog) {
        QTimer::singleShot(5000, dialog, [this, dialog = QPointer<QDialog>(dialog)] {
            if (dialog && dialog->isVisible()) {
                tryAgain(dialog);
            }
        });
    }

    // The user thinks better of it, or saves: the file's type chosen at
    // times in the type list (a Tab from the name box, then Down), a name
    // typed over the one offered, with or without an extension, and Enter.
    // Without the exports in the mix it is always the former.
    void answer(QFileDialog* dialog) {
        // Real input reaches the dialog once it holds the server's focus.
        const bool real = exports_ && input_ != nullptr &&
                          QTest::qWaitFor([&] { return input_->keysReach(*dialog); }, 5000);
        if (real) {
            watchUntilClosed(dialog);
        }
        if (!real || below(2) == 0) {
            if (real) {
                input_->key(Qt::Key_Escape);
                input_->settle();
            } else {
                dialog->reject();
            }
            return;
        }
        // The folder the user keeps exports in, emptied, so that no name
        // typed there completes to an earlier file or asks to replace it.
        QDir folder(folder_);
        for (const QString& file : folder.entryList(QDir::Files)) {
            folder.remove(file);
        }
        dialog->setDirectory(folder_);
        input_->settle();
        if (below(3) == 0) {
            input_->key(Qt::Key_Tab);
            for (int downs = below(5); downs > 0; --downs) {
                input_->key(Qt::Key_Down);
            }
            input_->key(Qt::Key_Tab, Qt::ShiftModifier);
        }
        static const QString kExtensions[] = {QString(),
                                              QStringLiteral(".gpl"),
                                              QStringLiteral(".css"),
                                              QStringLiteral(".tokens.json"),
                                              QStringLiteral(".ase"),
                                              QStringLiteral(".txt")};
        const QString name = QStringLiteral("soak%1").arg(saves) +
                             kExtensions[below(static_cast<int>(std::size(kExtensions)))];
        input_->key(Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : name) {
            input_->type(c);
        }
        ++saves;
        input_->key(Qt::Key_Return);
        input_->settle();
    }

    // On the real server a dialog at times misses the first keys the user
    // gives it, moments after a pick: while it is active and holds the
    // server's focus, no key event reaches any of its widgets. At times the
    // window manager has handed the focus elsewhere meanwhile. The user then
    // brings the dialog to the front where need be and presses Escape once
    // more. Should the dialog ignore that too, the soak says so and goes on.
    void tryAgain(QDialog* dialog) {
        ++secondTries;
        // A message box: a click on OK, which reaches it whoever has the
        // keyboard.
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            box->raise();
            clickOn(box->button(QMessageBox::Ok));
            input_->settle();
            watchStuck(dialog);
            return;
        }
        if (!input_->keysReach(*dialog)) {
            dialog->activateWindow();
            const bool reached = QTest::qWaitFor(
                [&] { return !dialog->isVisible() || input_->keysReach(*dialog); }, 5000);
            if (!reached || !dialog->isVisible()) {
                dialog->reject();
                return;
            }
        }
        input_->key(Qt::Key_Escape);
        input_->settle();
        watchStuck(dialog);
    }

    // A dialog still open five seconds after the user's second try is
    // stuck: the soak says so, closes it and goes on.
    void watchStuck(QDialog* dialog) {
        QTimer::singleShot(5000, dialog, [this, dialog = QPointer<QDialog>(dialog)] {
            if (dialog && dialog->isVisible()) {
                std::fprintf(stderr,
                             "%s still open after the user's second try (active %d, keys reach "
                             "it %d, the keyboard grabbed by %s, the active window %s)\n",
                             dialog->metaObject()->className(), dialog->isActiveWindow(),
                             input_->keysReach(*dialog),
                             QWidget::keyboardGrabber() != nullptr
                                 ? qPrintable(QWidget::keyboardGrabber()->objectName())
                                 : "nothing",
                             QApplication::activeWindow() != nullptr
                                 ? QApplication::activeWindow()->metaObject()->className()
                                 : "none");
                // A box behind the dialog that started a drag by itself
                // holds the input; that fault has a test of its own.
                ++(window_.findChild<QDrag*>() != nullptr ? stuckBehindDrags : stuck);
                dialog->reject();
            }
        });
    }

    void dropDrags() {
        if (input_ != nullptr && window_.findChild<QDrag*>() != nullptr) {
            ++drops;
            input_->drop(QPoint(below(window_.width()), below(window_.height())));
        }
    }

    void choose(QMenu* menu) {
        std::vector<QAction*> entries;
        for (QAction* action : menu->actions()) {
            // The pick and the export are in the mix only on an X server,
            // where the pick has an overlay to take or cancel and the save
            // dialog takes real input; the export unless told otherwise. The
            // details window has rounds of its own in the mix, and the
            // colour-vision window, which draws from the same state, tests of
            // its own.
            const bool ownAction =
                (!picks_ && action->objectName() == window::kPickActionName) ||
                (!exports_ && action->objectName() == window::kExportActionName) ||
                action->objectName() == window::kDetailsActionName ||
                action->objectName() == window::kVisionActionName;
            if (action->isEnabled() && !action->isSeparator() && action->menu() == nullptr &&
                !ownAction) {
                entries.push_back(action);
            }
        }
        const auto chosen = static_cast<std::size_t>(below(static_cast<int>(entries.size()) + 1));
        // The menu closes first, as it does when the user chooses. One that
        // has closed meanwhile, or that a pick started meanwhile (its
        // shortcut reaches the window through an open menu) or a dialog has
        // put out of the user's reach, offers nothing to choose.
        const QWidget* grabber = QWidget::mouseGrabber();
        const bool reachable = menu->isVisible() && (grabber == nullptr || grabber == menu) &&
                               QApplication::activeModalWidget() == nullptr;
        menu->close();
        if (reachable && chosen < entries.size()) {
            entries[chosen]->trigger();
        }
    }

    int below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    QWidget& window_;
    std::mt19937 random_;
    bool picks_;
    bool exports_;
    QString folder_;
    soak::Input* input_ = nullptr;
    QTimer dragWatch_;
};

class Soak {
  public:
    // Counts of what the user did, for the report.
    struct Done {
        int typings = 0;
        int pastes = 0;
        int minimised = 0;
        int activations = 0;
        int desktopReturns = 0;
        int fromTaskBar = 0;
        int notMinimised = 0;
        int notActivated = 0;
        int largeTexts = 0;
        int detailsRounds = 0;
        int visionRounds = 0;
        int visionKeys = 0;
        // Of both windows of the program's own.
        int ownMissed = 0;
        int ownStuck = 0;
        int ownFromTaskBar = 0;
        int ownLate = 0;
        int copies = 0;
        int leftOpen = 0;
    };

    Soak(Form4Window& form, unsigned seed, std::unique_ptr<soak::Input> input,
         std::unique_ptr<ClipboardOwners> owners,
         std::unique_ptr<soak::WindowManager> windowManager, bool exports)
        : exports_(exports),
          form_(form),
          random_(seed),
          input_(std::move(input)),
          owners_(std::move(owners)),
          windowManager_(std::move(windowManager)) {
        for (std::size_t i = 0; i < window::kRampCells; ++i) {
            cells_.push_back(label(memberName("Label1", i)));
            cells_.push_back(label(memberName("Label3", i)));
        }
        for (std::size_t i = 0; i < window::kSwatchCells; ++i) {
            cells_.push_back(label(memberName("Label2", i)));
        }
        for (std::size_t i = 0; i < 3; ++i) {
            bars_.push_back(widget<QScrollBar>(memberName("scColor", i)));
        }
        bars_.push_back(widget<QScrollBar>(QStringLiteral("H1")));
        for (const char* name : {"Text1(0)", "Text1(1)", "Text2", "Text3", "Text5", "Text6"}) {
            lines_.push_back(widget<QLineEdit>(QLatin1String(name)));
            boxes_.push_back(lines_.back());
        }
        for (const char* name : {"T_CODE", "Text4"}) {
            areas_.push_back(widget<QPlainTextEdit>(QLatin1String(name)));
            boxes_.push_back(areas_.back());
        }
        for (std::size_t i = 0; i < colour::kNotationCount; ++i) {
            options_.push_back(widget<QAbstractButton>(memberName("Option1", i)));
        }
        buttons_ = options_;
        for (int i = 1; i <= 4; ++i) {
            buttons_.push_back(widget<QAbstractButton>(QStringLiteral("Command%1").arg(i)));
        }
    }

    const Done& done() const { return done_; }

    // Texts of every writing system, pasted into each box once, as by a user
    // who has pasted text in every language: a few characters of each, and
    // every character that UTF-8 writes in two bytes. For each font a box
    // draws in and each writing system, Qt loads the installed faces that
    // draw it the first time it meets a character they alone have
    // (fontconfig's match for each fallback, FreeType's tables and hinting
    // data of each face), and it keeps every glyph it has drawn: bounded by
    // the installed fonts, but filled only slowly by pastes of random bytes,
    // which reach a new writing system now and then and bring some sixty
    // characters of the two-byte range each.
    void pasteEveryWritingSystem() {
        // Once what the window's own actions opened has closed.
        static_cast<void>(QTest::qWaitFor([this] { return openWindows().empty(); }, 10000));
        const auto printable = [](char32_t c) {
            return (c < 0xD800 || c >= 0xE000) && QChar::isPrint(c);
        };
        const qsizetype most = static_cast<qsizetype>(window::kLineBoxLimit) - 2;
        std::vector<QString> texts(1);
        std::vector<int> taken(QChar::ScriptCount, 0);
        for (char32_t c = 0x20; c < 0x30000 && texts.back().size() < most; ++c) {
            const QChar::Script script = QChar::script(c);
            if (printable(c) && taken[script] < 3) {
                ++taken[script];
                texts.back() += QString::fromUcs4(&c, 1);
            }
        }
        texts.emplace_back();
        for (char32_t c = 0x80; c < 0x800; ++c) {
            if (texts.back().size() >= most) {
                texts.emplace_back();
            }
            if (printable(c)) {
                texts.back() += QString::fromUcs4(&c, 1);
            }
        }
        // Into the window first, wherever the manager put the focus.
        if (windowManager_ && !input_->keysReach(form_)) {
            windowManager_->activateFromTaskBar(form_);
            static_cast<void>(QTest::qWaitFor([this] { return input_->keysReach(form_); }, 5000));
        }
        int took = 0;
        for (const QString& text : texts) {
            if (owners_) {
                owners_->offerText(ClipboardOwners::Which::Clipboard, text.toUtf8());
            } else {
                QGuiApplication::clipboard()->setText(text);
            }
            for (QWidget* box : boxes_) {
                // A click that the box did not take is tried again, as a user
                // would.
                bool into = false;
                for (int attempt = 0; attempt < 3 && !into; ++attempt) {
                    into = clickInto(box);
                }
                if (into) {
                    input_->key(Qt::Key_A, Qt::ControlModifier);
                    input_->key(Qt::Key_V, Qt::ControlModifier);
                    input_->settle();
                    ++took;
                }
            }
        }
        std::printf("every writing system pasted: %d of %zu pastes into the boxes\n", took,
                    texts.size() * boxes_.size());
    }
    int ownerChanges() const { return owners_ ? owners_->changes() : 0; }

    void act() {
        if (windowManager_ && !windowManager_->onCurrentDesktop(form_)) {
            // The manager moved to another desktop (on some input of the
            // soak's that reached it, not the program); the user comes back
            // through the task bar.
            ++done_.desktopReturns;
            windowManager_->activateFromTaskBar(form_);
            awaitState("shown on its desktop",
                       [this] { return windowManager_->onCurrentDesktop(form_); });
        }
        const int kind = below(owners_ ? 22 : 18);
        switch (kind) {
            case 0:
            case 1:
                click(pick(cells_), randomButton());
                break;
            case 2:
                input_->doubleClick(inside(pick(cells_)), randomButton());
                break;
            case 3:
                click(pick(buttons_), Qt::LeftButton);
                break;
            case 4:
                input_->click(QPoint(below(form_.width()), below(form_.height())), randomButton());
                break;
            case 5:
                click(pick(bars_), Qt::LeftButton);
                break;
            case 6:
                dragThumb(pick(bars_));
                break;
            case 7:
                keyOnBar(pick(bars_));
                break;
            case 8:
            case 9:
                typeInto(pick(boxes_));
                break;
            case 10:
                input_->key(Qt::Key_Tab, below(2) == 0 ? Qt::NoModifier : Qt::ShiftModifier);
                break;
            case 11:
                click(pick(lines_), Qt::LeftButton);
                break;
            case 12:
                pasteWithKeys(pick(boxes_));
                break;
            case 13:
                ++done_.pastes;
                click(pick(boxes_), Qt::MiddleButton);
                break;
            case 14:
                // The box's context menu, which the answerer uses.
                click(pick(boxes_), Qt::RightButton);
                break;
            case 15:
            case 16:
                changeClipboardOwner();
                break;
            case 18:
                // The window's own actions by their shortcuts, on an X server
                // alone (see the answerer).
                input_->key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
                break;
            case 19:
                if (exports_) {
                    input_->key(Qt::Key_S, Qt::ControlModifier);
                }
                break;
            case 17:
                minimiseOrActivate();
                break;
            case 20:
                detailsRound();
                break;
            case 21:
                visionRound();
                break;
            default:
                break;
        }
        input_->settle();
        // What an event loop does between events; the soak's loop is its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // What the action opened the user has closed before the next one: a
        // box or a dialog left open would take the next action's input.
        // A window that opened late (a window of the program's own at times
        // shows only after its round has given up on it) the user closes as
        // any other.
        if (!QTest::qWaitFor([this] { return openWindows().empty(); }, 10000)) {
            for (QWidget* open : openWindows()) {
                if (isOwnWindow(*open)) {
                    ++done_.ownLate;
                    closeOwnWindow(open);
                    continue;
                }
                ++done_.leftOpen;
                std::fprintf(stderr, "An action (of kind %d) left %s \"%s\" open\n", kind,
                             open->metaObject()->className(), qPrintable(open->objectName()));
                // Escape ends a pick properly, releasing its grabs, where
                // closing its window would not.
                QTest::keyClick(open, Qt::Key_Escape);
                if (!QTest::qWaitFor([open] { return open->isHidden(); }, 1000)) {
                    open->close();
                }
            }
        }
    }

    // The program's windows on the screen beside the main window, tool tips
    // apart, which go by themselves.
    QWidgetList openWindows() const {
        QWidgetList open;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != &form_ && window->isVisible() && window->windowType() != Qt::ToolTip) {
                open.push_back(window);
            }
        }
        return open;
    }

    // Whether every widget shows what the model holds; says what differs.
    bool showsTheModel() {
        const WindowModel& m = form_.model();
        bool same = true;
        const auto expect = [&same](bool holds, const QString& what) {
            if (!holds) {
                std::fprintf(stderr, "The window does not show the model: %s\n", qPrintable(what));
                same = false;
            }
        };
        const auto expectLabel = [&](const QString& name, const window::Label& model) {
            LabelWidget* shown = label(name);
            expect(
                shown->shown() == model && shown->caption() == window::displayText(model.Caption),
                name);
            expect(mostlyShows(shown, model.BackColor.get()), name + QStringLiteral(" colour"));
        };
        for (std::size_t i = 0; i < window::kRampCells; ++i) {
            expectLabel(memberName("Label1", i), m.Label1[i]);
            expectLabel(memberName("Label3", i), m.Label3[i]);
        }
        for (std::size_t i = 0; i < window::kSwatchCells; ++i) {
            expectLabel(memberName("Label2", i), m.Label2[i]);
        }
        for (std::size_t i = 0; i < m.lbRGB.size(); ++i) {
            expectLabel(memberName("lbRGB", i), m.lbRGB[i]);
        }
        expectLabel(QStringLiteral("Label4"), m.Label4);
        expect(label(QStringLiteral("Label5"))->shown() == m.Label5, QStringLiteral("Label5"));

        for (std::size_t i = 0; i < 3; ++i) {
            expect(bars_[i]->value() == m.scColor[i].Value.get(), memberName("scColor", i));
        }
        expect(bars_[3]->value() == m.H1.Value.get(), QStringLiteral("H1"));
        const window::TextBox* lineModels[] = {&m.Text1[0], &m.Text1[1], &m.Text2,
                                               &m.Text3,    &m.Text5,    &m.Text6};
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            expect(lines_[i]->text() == QString::fromStdU16String(lineModels[i]->Text),
                   lines_[i]->objectName());
        }
        // The document's own text: its plain text would turn a no-break
        // space into a space.
        const window::TextBox* areaModels[] = {&m.T_CODE, &m.Text4};
        for (std::size_t i = 0; i < areas_.size(); ++i) {
            const QString shown = areas_[i]->document()->toRawText().replace(
                QChar::ParagraphSeparator, QLatin1Char('\n'));
            expect(shown == window::DisplayedText(areaModels[i]->Text).text(),
                   areas_[i]->objectName());
        }
        for (std::size_t i = 0; i < m.Option1.size(); ++i) {
            expect(options_[i]->isChecked() == m.Option1[i].Value, memberName("Option1", i));
        }
        expect(form_.windowTitle() == QString::fromStdU16String(m.Form4.Caption),
               QStringLiteral("Caption"));
        return same;
    }

  private:
    template <typename Widget>
    Widget* widget(const QString& name) {
        auto* found = form_.findChild<Widget*>(name);
        if (found == nullptr) {
            std::fprintf(stderr, "The window has no control %s\n", qPrintable(name));
            std::exit(1);
        }
        return found;
    }
    LabelWidget* label(const QString& name) { return widget<LabelWidget>(name); }

    int below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    template <typename T>
    T pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
    }
    Qt::MouseButton randomButton() {
        static constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::LeftButton,
                                                       Qt::RightButton, Qt::MiddleButton};
        return kButtons[below(4)];
    }

    // A point inside a widget, in the window's coordinates.
    QPoint inside(QWidget* widget) {
        const QRect area = widget->rect();
        return widget->mapTo(&form_, QPoint(below(area.width()), below(area.height())));
    }

    void click(QWidget* widget, Qt::MouseButton button) { input_->click(inside(widget), button); }

    // Press on the thumb, a few steps along the bar, release.
    void dragThumb(QScrollBar* bar) {
        QPoint at = bar->mapTo(
            &form_, testing_support::scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center());
        input_->press(at, Qt::LeftButton);
        for (int steps = 1 + below(5); steps > 0; --steps) {
            at.setX(bar->mapTo(&form_, QPoint(below(bar->width()), 0)).x());
            input_->move(at);
        }
        input_->release(at, Qt::LeftButton);
    }

    void keyOnBar(QScrollBar* bar) {
        static constexpr Qt::Key kKeys[] = {Qt::Key_Left,     Qt::Key_Right, Qt::Key_PageUp,
                                            Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};
        bar->setFocus(Qt::TabFocusReason);
        input_->key(kKeys[below(6)]);
    }

    // Clicks into a box and reports whether the box took the focus; a message
    // box or a refusal may take it elsewhere.
    bool clickInto(QWidget* box) {
        click(box, Qt::LeftButton);
        input_->settle();
        // The box takes the focus once the click is over, as the user sees
        // the cursor in it.
        return QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }, 500);
    }

    // Clicks into a box, often selects all first so that texts stay short,
    // types a few characters and sometimes Enter.
    void typeInto(QWidget* box) {
        if (!clickInto(box)) {
            return;
        }
        ++done_.typings;
        if (below(4) != 0) {
            input_->key(Qt::Key_A, Qt::ControlModifier);
        }
        static const QString kTyped =
            QStringLiteral("0123456789ABCDEFabcdef#&Hh,.+- ()RGB颜色") + QChar(0xFF10);
        for (int length = below(12); length > 0; --length) {
            input_->type(kTyped[below(static_cast<int>(kTyped.size()))]);
        }
        if (below(3) == 0) {
            input_->key(Qt::Key_Return);
        }
    }

    void pasteWithKeys(QWidget* box) {
        if (!clickInto(box)) {
            return;
        }
        ++done_.pastes;
        if (below(3) == 0) {
            input_->key(Qt::Key_A, Qt::ControlModifier);
        }
        if (below(2) == 0) {
            input_->key(Qt::Key_V, Qt::ControlModifier);
        } else {
            input_->key(Qt::Key_Insert, Qt::ShiftModifier);
        }
    }

    // Another program takes the clipboard or the selection with a text,
    // mostly short, at times with line breaks of every kind or long, or with
    // an image only; or it quits and leaves nobody holding it.
    void changeClipboardOwner() {
        if (!owners_) {
            return typeInto(pick(boxes_));
        }
        // Texts of every kind, and every form's own example.
        static const std::vector<QByteArray> kTexts = [] {
            std::vector<QByteArray> texts = {"#FF8000", "&H00FF00&", "RGB(12, 34, 56)",
                                             "4210752", "abc",       "颜色 ２５５",
                                             "  42  ",  "1\r\n2",    "line1\nline2\rline3\r\n",
                                             "",        "\t",        "RGB(300,-1,1e9)"};
            for (const colour::ColourForm& form : colour::colourForms()) {
                texts.push_back(QString::fromUtf16(form.example.data(),
                                                   static_cast<qsizetype>(form.example.size()))
                                    .toUtf8());
            }
            return texts;
        }();
        const auto which =
            below(2) == 0 ? ClipboardOwners::Which::Clipboard : ClipboardOwners::Which::Primary;
        switch (below(10)) {
            case 0:
                return owners_->offerImageOnly(which, ClipboardOwners::ImageSize::Small);
            case 1:
                return owners_->offerImageOnly(which, ClipboardOwners::ImageSize::Large);
            case 2:
                return owners_->leaveNobody(which);
            case 3:
                if (below(2) == 0) {
                    return owners_->offerText(which, QByteArray(64 * 1024, '7'));
                }
                ++done_.largeTexts;
                return owners_->offerText(which, largeText());
            case 4:
                return owners_->offerText(which, randomBytes());
            default:
                return owners_->offerText(which, pick(kTexts));
        }
    }

    // A mebibyte of text, as a log or a style sheet is: lines of colours and
    // words, made once.
    static const QByteArray& largeText() {
        static const QByteArray text = [] {
            QByteArray lines;
            for (int i = 0; lines.size() < 1024 * 1024; ++i) {
                lines += "color: #" + QByteArray::number(i * 2654435761u % 0xFFFFFF, 16) +
                         "; /* 颜色 " + QByteArray::number(i) + " */\n";
            }
            lines.truncate(1024 * 1024);
            return lines;
        }();
        return text;
    }

    // Up to 4 KiB of any bytes, as a binary file copied by mistake is; what
    // is no UTF-8 among them included.
    QByteArray randomBytes() {
        QByteArray bytes(below(4096) + 1, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(below(256));
        }
        return bytes;
    }

    static bool isOwnWindow(const QWidget& window) {
        return window.objectName() == QLatin1String("details") ||
               window.objectName() == QLatin1String("vision");
    }

    // Opens a window of the program's own, `name`, by its shortcut Ctrl+`key`
    // from the main window, as a user does; nothing where it did not open
    // with the keys in it.
    QWidget* openOwnWindow(Qt::Key key, const QString& name) {
        // The keys go where the server sends them, which is not always the
        // window that Qt calls active; the user first brings it back.
        if (!input_->keysReach(form_)) {
            form_.activateWindow();
            if (!QTest::qWaitFor([this] { return input_->keysReach(form_); }, 5000)) {
                ++done_.ownMissed;
                return nullptr;
            }
        }
        input_->key(key, Qt::ControlModifier);
        input_->settle();
        auto* window = form_.findChild<QWidget*>(name);
        if (window == nullptr ||
            !QTest::qWaitFor([&] { return window->isVisible() && input_->keysReach(*window); },
                             5000)) {
            // The shortcut went elsewhere (a menu or a dialog took it), or
            // the manager gave the window no focus: the next actions go on.
            ++done_.ownMissed;
            if (window != nullptr && window->isVisible()) {
                closeOwnWindow(window);
            }
            return nullptr;
        }
        return window;
    }

    // The details window as a user goes through it: opened with Ctrl+I from
    // the window, a few forms copied with their buttons (found by what they
    // say to a screen reader, wherever the window lays them out), by a
    // click, or by Tab and Space, then closed with Escape or its close
    // button. A window that does not close on the user's second try fails
    // the run.
    void detailsRound() {
        QWidget* details = openOwnWindow(Qt::Key_I, QStringLiteral("details"));
        if (details == nullptr) {
            return;
        }
        ++done_.detailsRounds;
        std::vector<QAbstractButton*> copies;
        for (QAbstractButton* button : details->findChildren<QAbstractButton*>()) {
            if (button->accessibleName().startsWith(QStringLiteral("复制 ")) &&
                button->isEnabled() && !button->visibleRegion().isEmpty()) {
                copies.push_back(button);
            }
        }
        for (int times = below(4); times > 0 && !copies.empty(); --times) {
            ++done_.copies;
            if (below(3) == 0) {
                for (int tabs = 1 + below(6); tabs > 0; --tabs) {
                    input_->key(Qt::Key_Tab);
                }
                input_->key(Qt::Key_Space);
            } else {
                QAbstractButton* copy = pick(copies);
                const QRect visible = copy->visibleRegion().boundingRect();
                input_->click(form_.mapFromGlobal(copy->mapToGlobal(visible.center())),
                              Qt::LeftButton);
            }
            input_->settle();
        }
        closeOwnWindow(details);
    }

    // The colour-vision window as a user goes through it: opened with Ctrl+M,
    // a few keys on its controls (Tab between them; the arrows and the page
    // keys choose the deficiency and move the severity), each redrawing the
    // palette as seen, then closed as the details window is.
    void visionRound() {
        QWidget* vision = openOwnWindow(Qt::Key_M, QStringLiteral("vision"));
        if (vision == nullptr) {
            return;
        }
        ++done_.visionRounds;
        static constexpr std::array kKeys = {Qt::Key_Tab,  Qt::Key_Down,     Qt::Key_Up,
                                             Qt::Key_Left, Qt::Key_Right,    Qt::Key_PageUp,
                                             Qt::Key_Home, Qt::Key_PageDown, Qt::Key_End};
        for (int times = below(7); times > 0; --times) {
            ++done_.visionKeys;
            input_->key(kKeys[static_cast<std::size_t>(below(static_cast<int>(kKeys.size())))]);
            input_->settle();
        }
        closeOwnWindow(vision);
    }

    void closeOwnWindow(QWidget* own) {
        const auto closed = [own] { return !own->isVisible(); };
        for (int attempt = 0; attempt < 2 && !closed(); ++attempt) {
            auto* close = own->findChild<QAbstractButton*>(QStringLiteral("close"));
            if (attempt == 0 && close != nullptr && below(2) == 0 &&
                !close->visibleRegion().isEmpty()) {
                const QRect visible = close->visibleRegion().boundingRect();
                input_->click(form_.mapFromGlobal(close->mapToGlobal(visible.center())),
                              Qt::LeftButton);
            } else {
                // Escape, brought to the front first where the keys go
                // elsewhere; on the second try from the task bar, which
                // closes it wherever it lies and whoever has the keys (the
                // manager may keep a window from taking the focus, or put it
                // under the main one).
                if (attempt > 0 && windowManager_) {
                    ++done_.ownFromTaskBar;
                    windowManager_->closeFromTaskBar(*own);
                } else {
                    if (!input_->keysReach(*own)) {
                        own->activateWindow();
                        static_cast<void>(
                            QTest::qWaitFor([&] { return input_->keysReach(*own); }, 5000));
                    }
                    input_->key(Qt::Key_Escape);
                }
            }
            input_->settle();
            static_cast<void>(QTest::qWaitFor(closed, 5000));
        }
        if (!closed()) {
            std::fprintf(stderr,
                         "The window \"%s\" did not close on the user's second try (active %d, "
                         "keys reach it %d, at %d,%d %dx%d, the window at %d,%d, focus in %s)\n",
                         qPrintable(own->objectName()), own->isActiveWindow(),
                         input_->keysReach(*own), own->geometry().x(), own->geometry().y(),
                         own->geometry().width(), own->geometry().height(), form_.x(), form_.y(),
                         QApplication::focusWidget() != nullptr
                             ? qPrintable(QApplication::focusWidget()->objectName())
                             : "nothing");
            ++done_.ownStuck;
            own->close();
        }
    }

    // Through the window manager: minimise and restore from the task bar, or
    // ask for the activation. Where there is none the window only asks to be
    // active again when it is not, as a user would by clicking into it.
    void minimiseOrActivate() {
        if (!windowManager_) {
            if (!form_.isActiveWindow() && QApplication::activeModalWidget() == nullptr) {
                ++done_.activations;
                form_.activateWindow();
            }
            return;
        }
        ++done_.activations;
        if (below(2) == 0) {
            ++done_.minimised;
            if (form_.isMinimized()) {
                // Qt 6.4 at times keeps the widget minimised after the
                // manager restored it, and would then not ask again.
                form_.showNormal();
            }
            form_.showMinimized();
            // The widget says so at once; the server once the manager did it,
            // which it may also decline.
            if (!QTest::qWaitFor([this] { return windowManager_->iconic(form_); }, 2000)) {
                ++done_.notMinimised;
            }
            form_.showNormal();
        }
        form_.activateWindow();
        const auto active = [this] {
            return !windowManager_->iconic(form_) && form_.isActiveWindow();
        };
        if (!QTest::qWaitFor(active, 2000)) {
            // A manager may keep a window from taking the focus, or from
            // coming back, by itself, asking for attention instead; the user
            // then picks it in the task bar.
            ++done_.fromTaskBar;
            windowManager_->activateFromTaskBar(form_);
            if (!QTest::qWaitFor(active, 5000)) {
                // Seen with openbox now and then; the next action that needs
                // the window brings it back from its desktop, or clicks into it.
                ++done_.notActivated;
            }
        }
    }

    template <typename Reached>
    void awaitState(const char* state, Reached reached) {
        if (!QTest::qWaitFor(reached, 5000)) {
            std::fprintf(stderr, "The window did not become %s through the window manager\n",
                         state);
            std::exit(1);
        }
    }

    // Whether most of a label's pixels show its background colour; captions
    // and borders take the rest.
    bool mostlyShows(QWidget* widget, colour::Colour colour) {
        if (widget->objectName().startsWith(QStringLiteral("lbRGB(")) && colour.isSystem()) {
            return true;
        }
        const QImage image = widget->grab().toImage();
        const QColor want = window::toQColor(colour, form_.systemColours());
        long matching = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                matching += image.pixelColor(x, y) == want;
            }
        }
        return 2 * matching > static_cast<long>(image.width()) * image.height();
    }

    bool exports_;
    Form4Window& form_;
    std::mt19937 random_;
    std::unique_ptr<soak::Input> input_;
    std::unique_ptr<ClipboardOwners> owners_;
    std::unique_ptr<soak::WindowManager> windowManager_;
    Done done_;
    std::vector<LabelWidget*> cells_;
    std::vector<QScrollBar*> bars_;
    std::vector<QLineEdit*> lines_;
    std::vector<QPlainTextEdit*> areas_;
    std::vector<QWidget*> boxes_;
    std::vector<QAbstractButton*> options_;  // Option1(0..)
    std::vector<QAbstractButton*> buttons_;  // the options, then the commands
};

// Three things Qt says over and over that are no fault: the offscreen
// platform each time a window asks it for something it does without, the X
// server's refusal to let the program take the clipboard or the selection
// when another client took it after the program's last event, which the
// soak's clients do all the time, and that no font has the OpenType tables
// of a script that a paste of random bytes brought (each font Qt falls back
// on says so once). Everything else Qt says is shown.
void showMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QStringLiteral("This plugin does not support")) &&
        !message.contains(QStringLiteral("Cannot set X11 selection owner")) &&
        !message.contains(QStringLiteral("OpenType support missing for"))) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    long actions = 100000;
    long warmUpActions = -1;  // a tenth of the actions unless told
    unsigned seed = 1;
    bool memoryBound = true;
    bool exports = true;
    bool exitLive = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--no-memory-bound") {
            memoryBound = false;
        } else if (option == "--no-exports") {
            exports = false;
        } else if (option == "--exit-live") {
            exitLive = true;
        } else if (option == "--actions" && i + 1 < argc) {
            actions = std::strtol(argv[++i], nullptr, 10);
        } else if (option == "--warm-up" && i + 1 < argc) {
            warmUpActions = std::strtol(argv[++i], nullptr, 10);
        } else if (option == "--seed" && i + 1 < argc) {
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr,
                         "usage: %s [--actions N] [--warm-up N] [--seed S] [--no-memory-bound] "
                         "[--no-exports] [--exit-live]\n",
                         argv[0]);
            return 2;
        }
    }

    qInstallMessageHandler(showMessage);
    QApplication application(argc, argv);
    // As the program does.
    window::useApplicationStyle();
    const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");

    bool held = true;
    {
        QTemporaryDir folder;
        Form4Window form;
        Answerer answerer(form, seed, onX, onX && exports, folder.path());
        application.installEventFilter(&answerer);
        form.show();
        if (!QTest::qWaitForWindowActive(&form)) {
            std::fprintf(stderr, "The window did not become active\n");
            return 1;
        }
        std::unique_ptr<soak::Input> input =
            onX ? soak::xTestInput(form) : soak::qtEventInput(form);
        std::unique_ptr<ClipboardOwners> owners = onX ? ClipboardOwners::onDisplay() : nullptr;
        if (!input || (onX && !owners)) {
            return 1;
        }
        answerer.use(input.get());
        std::unique_ptr<soak::WindowManager> windowManager =
            onX ? soak::WindowManager::onDisplay() : nullptr;
        const bool managed = windowManager != nullptr;
        Soak soak(form, seed, std::move(input), std::move(owners), std::move(windowManager),
                  onX && exports);
        // The window's own actions once, before the memory is measured: the
        // first save dialog, the first pick and the two windows of the
        // program's own load what they keep for the rest of the run, as they
        // would for a user who has used them once. The two windows are closed
        // again, so that the user goes on in the window.
        for (const QLatin1String name : {window::kExportActionName, window::kPickActionName,
                                         window::kDetailsActionName, window::kVisionActionName}) {
            if (auto* action = form.findChild<QAction*>(name)) {
                action->trigger();
                QTest::qWait(200);
            }
        }
        for (const QLatin1String name : {QLatin1String("details"), QLatin1String("vision")}) {
            if (auto* own = form.findChild<QWidget*>(name)) {
                own->close();
            }
        }
        form.activateWindow();
        QTest::qWait(200);
        soak.pasteEveryWritingSystem();
        const long warmUp = warmUpActions >= 0 ? std::min(warmUpActions, actions) : actions / 10;
        const long checkEvery = std::max(1L, actions / 10);
        Resident before = resident();
        long heapBefore = heapBytes();
        Mappings mappingsBefore = residentMappings();
        const auto start = std::chrono::steady_clock::now();
        for (long done = 1; done <= actions; ++done) {
            soak.act();
            if (done == warmUp || done == actions) {
                // The memory is read with the window alone on the screen: a
                // pick's frozen screen holds an image of the desktop until it
                // ends, and a dialog what it shows.
                if (!QTest::qWaitFor([&] { return aloneOnScreen(form); }, 10000)) {
                    std::fprintf(stderr,
                                 "A window of the program's stayed open after %ld actions\n", done);
                    held = false;
                }
            }
            if (done == warmUp) {
                before = resident();
                heapBefore = heapBytes();
                mappingsBefore = residentMappings();
            }
            if (done % checkEvery == 0 && !soak.showsTheModel()) {
                std::fprintf(stderr, "after %ld actions\n", done);
                held = false;
            }
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const Resident after = resident();
        const long heapAfter = heapBytes();
        const Mappings mappingsAfter = residentMappings();
        held = soak.showsTheModel() && held;
        const Soak::Done& done = soak.done();
        if (done.leftOpen > 0 || done.ownStuck > 0) {
            std::fprintf(stderr,
                         "%d windows stayed open after their action, %d windows of the "
                         "program's own did not close\n",
                         done.leftOpen, done.ownStuck);
            held = false;
        }
        if (answerer.stuck > 0) {
            std::fprintf(stderr, "%d dialogs did not close on the user's second try\n",
                         answerer.stuck);
            held = false;
        }
        const long growth = after.own - before.own;
        std::printf(
            "%ld actions (seed %u) on %s%s in %.0f s: %d typings, %d pastes, "
            "%d clipboard owners, %d minimised (%d declined), "
            "%d activations (%d from the task bar, %d not granted), "
            "%d returns from another desktop, %d context menus, %d drags dropped, "
            "%d message boxes answered, %d save dialogs (%d saved, %d tried twice, %d stuck, "
            "%d behind a drag), "
            "%d screen picks (%d tried twice), %d details windows (%d copies), "
            "%d colour-vision windows (%d keys) (of both %d missed, %d shown late, %d closed "
            "from the task bar), %d mebibyte texts\n",
            actions, seed, qPrintable(QGuiApplication::platformName()),
            managed ? " with a window manager" : "", seconds, done.typings, done.pastes,
            soak.ownerChanges(), done.minimised, done.notMinimised, done.activations,
            done.fromTaskBar, done.notActivated, done.desktopReturns, answerer.menus,
            answerer.drops, answerer.messageBoxes, answerer.saveDialogs, answerer.saves,
            answerer.secondTries, answerer.stuck, answerer.stuckBehindDrags, answerer.picks,
            answerer.pickSecondTries, done.detailsRounds, done.copies, done.visionRounds,
            done.visionKeys, done.ownMissed, done.ownLate, done.ownFromTaskBar, done.largeTexts);
        std::printf(
            "resident memory %.1f MiB after %ld actions, %.1f MiB at the end: %+ld KiB over the "
            "last %ld actions, of which the program's own %+ld KiB (heap in use %+ld KiB)\n",
            before.total / 1048576.0, warmUp, after.total / 1048576.0,
            (after.total - before.total) / 1024, actions - warmUp, growth / 1024,
            (heapAfter - heapBefore) / 1024);
        if (memoryBound && growth > kAllowedGrowth) {
            std::fprintf(stderr,
                         "The program's own resident memory grew by more than 1 MiB, most in:\n");
            showGrowth(mappingsBefore, mappingsAfter);
            held = false;
        }
        if (exitLive) {
            // Without freeing what the window and Qt hold: a heap profiler
            // then reports all of it as left, so that two runs of different
            // lengths show what the longer one kept more of.
            std::printf("%s\n", held ? "Every check held." : "A check failed.");
            std::fflush(stdout);
            std::exit(held ? 0 : 1);
        }
    }
    std::printf("%s\n", held ? "Every check held." : "A check failed.");
    return held ? 0 : 1;
}
