#pragma once

#include <QAction>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <functional>
#include <utility>

#include "handlers/platform.h"
#include "model/window_model.h"
#include "view/display_text.h"

class QMenu;
class QMimeData;

// The window's text boxes, each bound to one TextBox of the model. What the
// user types, and where the user puts the selection, goes into the model at
// once, so that the model always holds what the box shows; apply() shows the
// model's state after a handler has run.
//
// Text from elsewhere never goes into a box directly: a paste (Ctrl+V,
// Shift+Insert, the context menu, a middle click on X11) raises pasteWanted
// with where it comes from, and a drop raises textArrived with its text, the
// cursor already at the drop point. The window runs the paste handler, which
// reads the text through the platform port, and apply() then shows the
// result as one edit that Ctrl+Z takes back. This keeps the boxes' limits
// one rule, and keeps the multi-line boxes away from Qt 6.4's own paste: it
// compares the first of the offered forms with text/markdown without looking
// whether there is any, and on X11 nobody holding the clipboard or the
// selection offers none, so a middle click or Ctrl+V there crashed.
namespace window {

// The bond between a box and its TextBox: what the box last showed, so that
// apply() touches the box only when the model moved on, and the writes of
// what the user did, which keep both sides the same.
class BoxBinding {
  public:
    explicit BoxBinding(TextBox& model) : model_(model) {}

    const TextBox& model() const { return model_; }
    bool upToDate() const { return model_ == shown_; }
    bool textUpToDate() const { return model_.Text == shown_.Text; }
    // The model's selection limited to its text, as stored start and end.
    std::pair<qsizetype, qsizetype> selection() const;
    // The box now shows what the model holds.
    void markShown() { shown_ = model_; }

    void takeUserText(std::u16string text);
    void takeUserSelection(qsizetype start, qsizetype end);

    // While a paste of the user's is applied, apply() shows it as an edit of
    // the shown text rather than a new text, so that the box can undo it.
    class UserEdit {
      public:
        explicit UserEdit(BoxBinding& binding) : binding_(binding) { binding_.userEdit_ = true; }
        ~UserEdit() { binding_.userEdit_ = false; }
        UserEdit(const UserEdit&) = delete;
        UserEdit& operator=(const UserEdit&) = delete;

      private:
        BoxBinding& binding_;
    };
    bool inUserEdit() const { return userEdit_; }

  private:
    TextBox& model_;
    TextBox shown_;
    bool userEdit_ = false;
};

// When a box raises GotFocus for a focus change inside the window. The focus
// coming back with the window's activation, or from a context menu, is not
// the user entering the box: raising it would overwrite the clipboard each
// time the user returns from another program. A click lands after the
// focus, so GotFocus waits until the click has placed the cursor, and the
// selection it makes is the one that stays. The context menu that a right
// click opens is built within the click, before that: there the waiting
// GotFocus is raised first, so that the menu offers what its selection
// allows, as it does on every later click.
class EntryFocus {
  public:
    // The focus arrived for `reason`; `raise` raises GotFocus, now or once
    // the click that brought the focus is over.
    void arrived(QObject* box, Qt::FocusReason reason, std::function<void()> raise);
    // Raises a GotFocus that waits for its click, if any.
    void raiseWaiting();

  private:
    std::function<void()> waiting_;
};

// Qt's boxes keep every edit for undo until the program sets their whole
// text: the single-line box a record for each character typed, pasted or
// removed, in a list that never gives its memory back, the multi-line box
// every character it was ever given. A box the program never sets (the
// prefixes, the code boxes) would grow for as long as the user edits it. Past
// about a thousand characters edited, a box forgets its older edits before
// the next one, so that the latest edits stay undoable and the memory stays
// bounded.
class EditBudget {
  public:
    // An edit that replaced `removed` characters by `added`.
    void count(qsizetype removed, qsizetype added) { edited_ += removed + added + 1; }
    // Whether the box should forget its older edits now; counts afresh if so.
    bool spent() {
        if (edited_ <= kKept) {
            return false;
        }
        edited_ = 0;
        return true;
    }

  private:
    static constexpr qsizetype kKept = 1024;
    qsizetype edited_ = 0;
};

// Qt's boxes take the left button as held from its press on them until they
// see its release, and start a drag of their selection from timers of their
// own: the single-line box half a second after a press on the selection, the
// multi-line box from the moves it makes up while it scrolls towards a
// pointer that left its text. A release that never reaches the box (a modal
// dialog opened meanwhile and blocks the window, a popup or a window
// minimised under the pointer took it) leaves them a button that nobody
// holds, and the drag they then start waits for a release that never comes,
// holding the pointer and the keyboard. So each box ends Qt's press itself,
// with a release of its own, once the button is no longer held on it: when
// the box loses the focus, when a modal dialog blocks its window, when the
// button is up; and no move with the button reaches Qt's box without a press
// on it. A drag runs its loop inside the box's handling of the move that
// started it, and the multi-line box goes on making up moves meanwhile,
// which would start a drag within the drag (Qt refuses it and never deletes
// it); no move reaches Qt's box while it handles one.
class HeldPress {
  public:
    // Hands a release to the box's Qt class.
    using Release = std::function<void(QMouseEvent*)>;

    void pressed(const QMouseEvent* event);
    void released(const QMouseEvent* event);
    // Hands a move on to the box's Qt class through `forward`, unless it
    // comes while the box handles another or with a button that no press on
    // the box holds; ends a stale press.
    void moved(const QMouseEvent* move, QWidget* target, const Release& release,
               const std::function<void()>& forward);
    // Ends the press if it is stale (before a timer of the box's runs).
    void check(QWidget* target, const Release& release);
    // Ends the press, if any, whatever the button does.
    void end(QWidget* target, const Release& release);

  private:
    bool held_ = false;
    bool moving_ = false;
};

// A single-line box. It shows the stored text as it is.
class LineBox : public QLineEdit {
    Q_OBJECT

  public:
    LineBox(TextBox& model, QWidget* parent);

    void apply();
    // Actions of the program's own, offered at the top of the box's context
    // menu above its standard edit entries. The window owns them.
    void addLeadingMenuAction(QAction* action) { leadingMenuActions_.append(action); }

  signals:
    // The focus arrived from elsewhere in the window.
    void gotFocus();
    // A key that types a character, with its character code (Enter is 13),
    // raised before the box takes the key.
    void keyPress(int code);
    void pasteWanted(ClipboardMode from);
    void textArrived(const QString& text);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void takeUserText();
    void takeUserSelection();
    void wantPaste(ClipboardMode from);
    void forgetOldEdits();

    BoxBinding binding_;
    EditBudget edits_;
    EntryFocus entry_;
    HeldPress press_;
    const HeldPress::Release release_;
    QList<QAction*> leadingMenuActions_;
};

// A multi-line box without scroll bars. It shows each stored line on a line
// of its own while the model keeps the stored line-break codes; an edit is
// spliced into the stored text so that the untouched parts keep their codes.
class AreaBox : public QPlainTextEdit {
    Q_OBJECT

  public:
    AreaBox(TextBox& model, QWidget* parent);

    void apply();
    // Actions of the program's own, offered at the top of the box's context
    // menu above its standard edit entries. The window owns them.
    void addLeadingMenuAction(QAction* action) { leadingMenuActions_.append(action); }

  signals:
    void gotFocus();
    void pasteWanted(ClipboardMode from);
    void textArrived(const QString& text);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Drops, and any way in that Qt adds beyond those handled above, bring
    // their forms here: only a plain text goes on, to the window.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    void takeUserText();
    void takeUserSelection();
    void wantPaste(ClipboardMode from);
    void showText();
    void forgetOldEdits();

    struct Change {
        qsizetype at = -1;
        qsizetype removed = 0;
        qsizetype added = 0;
    };

    BoxBinding binding_;
    EditBudget edits_;
    EntryFocus entry_;
    DisplayedText displayed_;
    Change lastChange_;
    QList<QAction*> leadingMenuActions_;
    HeldPress press_;
    const HeldPress::Release release_;
};

}  // namespace window
