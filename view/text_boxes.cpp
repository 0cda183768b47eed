#include "view/text_boxes.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>
#include <functional>
#include <memory>

#include "handlers/form4_handlers.h"

namespace window {
namespace {

// The window's own actions above a box's standard menu entries, apart from
// them by a line.
void insertLeadingActions(QMenu* menu, const QList<QAction*>& actions) {
    if (actions.isEmpty()) {
        return;
    }
    QAction* firstStandard = menu->actions().value(0);
    menu->insertActions(firstStandard, actions);
    menu->insertSeparator(firstStandard);
}

// The middle button pastes the selection on platforms that have one (X11).
bool pastesSelection(const QMouseEvent* event) {
    return event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection();
}

// Puts an action of the box's own in the place of the standard menu's paste,
// so that the menu pastes as the keys do. The multi-line box's standard
// actions carry names; the single-line box's do not, and its paste is known
// by the shortcut Qt writes after its text.
void replacePasteAction(QMenu* menu, const std::function<void()>& paste) {
    const QString shortcut =
        u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* standard : menu->actions()) {
        if (standard->objectName() == QLatin1String("edit-paste") ||
            (!shortcut.isEmpty() && standard->text().endsWith(shortcut))) {
            auto* own = new QAction(standard->text(), menu);
            own->setEnabled(standard->isEnabled());
            QObject::connect(own, &QAction::triggered, menu, paste);
            menu->insertAction(standard, own);
            menu->removeAction(standard);
            return;
        }
    }
}

// Where two texts differ: the span [head, beforeEnd) of `before` that became
// [head, nowEnd) of `now`, narrowed from a span that holds every difference.
struct ChangedSpan {
    qsizetype head;
    qsizetype beforeEnd;
    qsizetype nowEnd;
};

ChangedSpan narrowed(QStringView before, QStringView now, ChangedSpan span) {
    while (span.head < span.beforeEnd && span.head < span.nowEnd &&
           before[span.head] == now[span.head]) {
        ++span.head;
    }
    while (span.beforeEnd > span.head && span.nowEnd > span.head &&
           before[span.beforeEnd - 1] == now[span.nowEnd - 1]) {
        --span.beforeEnd;
        --span.nowEnd;
    }
    return span;
}

ChangedSpan changedSpan(QStringView before, QStringView now) {
    return narrowed(before, now, {0, before.size(), now.size()});
}

}  // namespace

void EntryFocus::arrived(QObject* box, Qt::FocusReason reason, std::function<void()> raise) {
    switch (reason) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            return;
        case Qt::MouseFocusReason:
            waiting_ = std::move(raise);
            QTimer::singleShot(0, box, [this] { raiseWaiting(); });
            return;
        default:
            raise();
    }
}

void EntryFocus::raiseWaiting() {
    if (waiting_) {
        const std::function<void()> raise = std::move(waiting_);
        waiting_ = nullptr;
        raise();
    }
}

std::pair<qsizetype, qsizetype> BoxBinding::selection() const {
    const auto [start, end] = model_.selection();
    return {static_cast<qsizetype>(start), static_cast<qsizetype>(end)};
}

void BoxBinding::takeUserText(std::u16string text) {
    model_.Text = std::move(text);
    shown_.Text = model_.Text;
}

void BoxBinding::takeUserSelection(qsizetype start, qsizetype end) {
    model_.SelStart = static_cast<Long>(start);
    model_.SelLength = static_cast<Long>(end - start);
    shown_.SelStart = model_.SelStart;
    shown_.SelLength = model_.SelLength;
}

void HeldPress::pressed(const QMouseEvent* event) {
    held_ = held_ || event->button() == Qt::LeftButton;
}

void HeldPress::released(const QMouseEvent* event) {
    held_ = held_ && event->button() != Qt::LeftButton;
}

void HeldPress::moved(const QMouseEvent* move, QWidget* target, const Release& release,
                      const std::function<void()>& forward) {
    check(target, release);
    if (moving_ || (!held_ && (move->buttons() & Qt::LeftButton))) {
        return;
    }
    const QScopedValueRollback<bool> moving(moving_, true);
    forward();
}

void HeldPress::check(QWidget* target, const Release& release) {
    if (!held_) {
        return;
    }
    const QWidget* modal = QApplication::activeModalWidget();
    const bool blocked = modal != nullptr && modal != target->window();
    if (blocked || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        end(target, release);
    }
}

void HeldPress::end(QWidget* target, const Release& release) {
    if (!held_) {
        return;
    }
    held_ = false;
    const QPoint global = QCursor::pos();
    QMouseEvent up(QEvent::MouseButtonRelease, target->mapFromGlobal(QPointF(global)),
                   QPointF(global), Qt::LeftButton, Qt::NoButton,
                   QGuiApplication::keyboardModifiers());
    release(&up);
}

LineBox::LineBox(TextBox& model, QWidget* parent)
    : QLineEdit(parent),
      binding_(model),
      release_([this](QMouseEvent* up) { QLineEdit::mouseReleaseEvent(up); }) {
    setMaxLength(static_cast<int>(kLineBoxLimit));
    connect(this, &QLineEdit::textChanged, this, &LineBox::takeUserText);
    connect(this, &QLineEdit::cursorPositionChanged, this, &LineBox::takeUserSelection);
    connect(this, &QLineEdit::selectionChanged, this, &LineBox::takeUserSelection);
    apply();
}

void LineBox::apply() {
    if (binding_.upToDate()) {
        return;
    }
    const QSignalBlocker blocker(this);
    if (!binding_.textUpToDate()) {
        const QString now = QString::fromStdU16String(binding_.model().Text);
        if (binding_.inUserEdit()) {
            // Replacing only what changed keeps the paste on the undo list.
            forgetOldEdits();
            const auto [head, beforeEnd, nowEnd] = changedSpan(text(), now);
            edits_.count(beforeEnd - head, nowEnd - head);
            setSelection(static_cast<int>(head), static_cast<int>(beforeEnd - head));
            insert(now.sliced(head, nowEnd - head));
        }
        if (text() != now) {
            setText(now);
        }
    }
    const auto [start, end] = binding_.selection();
    if (end > start) {
        setSelection(static_cast<int>(start), static_cast<int>(end - start));
    } else {
        setCursorPosition(static_cast<int>(start));
    }
    binding_.markShown();
}

void LineBox::takeUserText() {
    const QString now = text();
    const auto [head, beforeEnd, nowEnd] =
        changedSpan(QString::fromStdU16String(binding_.model().Text), now);
    edits_.count(beforeEnd - head, nowEnd - head);
    binding_.takeUserText(now.toStdU16String());
    takeUserSelection();
}

void LineBox::forgetOldEdits() {
    if (!edits_.spent()) {
        return;
    }
    // Setting the text is the only way to empty the undo list; the text, the
    // cursor and the selection stay as they are, so the model does too.
    const QSignalBlocker blocker(this);
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = static_cast<int>(selectedText().size());
    setText(text());
    if (start < 0) {
        setCursorPosition(cursor);
    } else if (cursor == start) {
        setSelection(start + length, -length);
    } else {
        setSelection(start, length);
    }
}

void LineBox::takeUserSelection() {
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    binding_.takeUserSelection(start, start + selectedText().size());
}

void LineBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    entry_.arrived(this, event->reason(), [this] { emit gotFocus(); });
}

void LineBox::keyPressEvent(QKeyEvent* event) {
    forgetOldEdits();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        emit keyPress(kEnterKey);
    } else if (!event->text().isEmpty()) {
        emit keyPress(event->text().front().unicode());
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        wantPaste(ClipboardMode::Clipboard);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LineBox::focusOutEvent(QFocusEvent* event) {
    press_.end(this, release_);
    QLineEdit::focusOutEvent(event);
}

void LineBox::mousePressEvent(QMouseEvent* event) {
    press_.pressed(event);
    QLineEdit::mousePressEvent(event);
}

void LineBox::mouseMoveEvent(QMouseEvent* event) {
    press_.moved(event, this, release_, [&] { QLineEdit::mouseMoveEvent(event); });
}

void LineBox::timerEvent(QTimerEvent* event) {
    press_.check(this, release_);
    QLineEdit::timerEvent(event);
}

void LineBox::mouseReleaseEvent(QMouseEvent* event) {
    press_.released(event);
    if (!pastesSelection(event)) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    wantPaste(ClipboardMode::Selection);
}

void LineBox::contextMenuEvent(QContextMenuEvent* event) {
    entry_.raiseWaiting();
    QMenu* menu = createStandardContextMenu();
    replacePasteAction(menu, [this] { wantPaste(ClipboardMode::Clipboard); });
    insertLeadingActions(menu, leadingMenuActions_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void LineBox::dropEvent(QDropEvent* event) {
    forgetOldEdits();
    // A drag out of this very box moves or copies its own text, which Qt
    // handles well; text from elsewhere goes the way of a paste.
    if (event->source() == this || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString text = event->mimeData()->text();
    event->acceptProposedAction();
    // Ends the drag's own cursor display, as Qt's drop would.
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    const BoxBinding::UserEdit edit(binding_);
    emit textArrived(text);
}

void LineBox::wantPaste(ClipboardMode from) {
    const BoxBinding::UserEdit edit(binding_);
    emit pasteWanted(from);
}

AreaBox::AreaBox(TextBox& model, QWidget* parent)
    : QPlainTextEdit(parent),
      binding_(model),
      release_([this](QMouseEvent* up) { QPlainTextEdit::mouseReleaseEvent(up); }) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on through the window, as in every other box.
    setTabChangesFocus(true);
    // The boxes are only a few lines high; Qt's wide margin would hide one.
    document()->setDocumentMargin(2);
    // The document reports where it changed before the box reports that it
    // did; the report is kept for the box's handling.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int at, int removed, int added) {
                lastChange_ = {at, removed, added};
            });
    connect(this, &QPlainTextEdit::textChanged, this, &AreaBox::takeUserText);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &AreaBox::takeUserSelection);
    connect(this, &QPlainTextEdit::selectionChanged, this, &AreaBox::takeUserSelection);
    apply();
}

void AreaBox::apply() {
    if (binding_.upToDate()) {
        return;
    }
    const QSignalBlocker blocker(this);
    if (!binding_.textUpToDate()) {
        showText();
    }
    const auto [start, end] = binding_.selection();
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(displayed_.shownPosition(start)));
    cursor.setPosition(static_cast<int>(displayed_.shownPosition(end)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    binding_.markShown();
}

void AreaBox::showText() {
    DisplayedText next(binding_.model().Text);
    if (binding_.inUserEdit()) {
        // Replacing only what changed keeps the paste on the undo list.
        forgetOldEdits();
        const auto [head, beforeEnd, nowEnd] = changedSpan(displayed_.text(), next.text());
        edits_.count(beforeEnd - head, nowEnd - head);
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        cursor.setPosition(static_cast<int>(head));
        cursor.setPosition(static_cast<int>(beforeEnd), QTextCursor::KeepAnchor);
        cursor.insertText(next.text().sliced(head, nowEnd - head));
        cursor.endEditBlock();
    }
    if (!binding_.inUserEdit() || toPlainText() != next.text()) {
        setPlainText(next.text());
    }
    displayed_ = std::move(next);
}

void AreaBox::takeUserText() {
    const QString before = displayed_.text();
    const QString now = toPlainText();

    // Qt said where the document changed, but it may say more than changed
    // (at times the whole text, counting its invisible end); a report that
    // does not fit the two texts counts as the whole text. What lies between
    // the unchanged start and end within it is what the user replaced, and
    // only that part of the stored text is rewritten.
    ChangedSpan reported = {0, before.size(), now.size()};
    if (const auto [at, removed, added] = lastChange_;
        at >= 0 && at + removed <= before.size() && at + added <= now.size() &&
        before.size() - removed == now.size() - added &&
        QStringView(before).first(at) == QStringView(now).first(at) &&
        QStringView(before).sliced(at + removed) == QStringView(now).sliced(at + added)) {
        reported = {at, at + removed, at + added};
    }
    const auto [head, beforeEnd, nowEnd] = narrowed(before, now, reported);
    edits_.count(beforeEnd - head, nowEnd - head);

    const qsizetype from = displayed_.storedPosition(head);
    const qsizetype to = displayed_.storedPosition(beforeEnd);
    std::u16string text = binding_.model().Text;
    text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from),
                 storedText(now.sliced(head, nowEnd - head)));

    DisplayedText spliced(text);
    if (spliced.text() != now) {
        // The splice joined two line-break codes into one break; store what
        // the box shows instead, so that model and box still agree.
        text = storedText(now);
        spliced = DisplayedText(text);
    }
    displayed_ = std::move(spliced);
    binding_.takeUserText(std::move(text));
    takeUserSelection();
}

void AreaBox::forgetOldEdits() {
    if (edits_.spent()) {
        // Turning undo off empties its list and lets the document drop the
        // characters that only the list still needed.
        document()->setUndoRedoEnabled(false);
        document()->setUndoRedoEnabled(true);
    }
}

void AreaBox::takeUserSelection() {
    const QTextCursor cursor = textCursor();
    binding_.takeUserSelection(displayed_.storedPosition(cursor.selectionStart()),
                               displayed_.storedPosition(cursor.selectionEnd()));
}

void AreaBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    entry_.arrived(this, event->reason(), [this] { emit gotFocus(); });
}

void AreaBox::keyPressEvent(QKeyEvent* event) {
    forgetOldEdits();
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        wantPaste(ClipboardMode::Clipboard);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void AreaBox::focusOutEvent(QFocusEvent* event) {
    press_.end(viewport(), release_);
    QPlainTextEdit::focusOutEvent(event);
}

void AreaBox::mousePressEvent(QMouseEvent* event) {
    press_.pressed(event);
    QPlainTextEdit::mousePressEvent(event);
}

void AreaBox::mouseMoveEvent(QMouseEvent* event) {
    press_.moved(event, viewport(), release_, [&] { QPlainTextEdit::mouseMoveEvent(event); });
}

// The stale press ends before the timer's event goes on: the timer it
// stopped then no longer matches the event, which starts nothing.
void AreaBox::timerEvent(QTimerEvent* event) {
    press_.check(viewport(), release_);
    QPlainTextEdit::timerEvent(event);
}

void AreaBox::mouseReleaseEvent(QMouseEvent* event) {
    press_.released(event);
    if (!pastesSelection(event)) {
        QPlainTextEdit::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    setTextCursor(cursorForPosition(event->position().toPoint()));
    wantPaste(ClipboardMode::Selection);
}

void AreaBox::contextMenuEvent(QContextMenuEvent* event) {
    entry_.raiseWaiting();
    // Opened as Qt opens the standard menu: without a nested event loop, and
    // gone once closed.
    QMenu* menu = createStandardContextMenu(event->pos());
    replacePasteAction(menu, [this] { wantPaste(ClipboardMode::Clipboard); });
    insertLeadingActions(menu, leadingMenuActions_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool AreaBox::canInsertFromMimeData(const QMimeData* source) const {
    // Asks only which forms are offered: Qt's own test reads the whole text
    // of every drag that merely passes over the box.
    return source != nullptr && source->hasText();
}

void AreaBox::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText()) {
        return;
    }
    const QString text = source->text();
    // A drop has put Qt's cursor at the drop point without reporting it.
    takeUserSelection();
    // Qt's drop calls this inside an edit block of its own, in which the
    // document's layout waits for the block's end: showing the window's
    // answer there made the box place its cursor on lines not laid out yet,
    // and it crashed. The text goes on once Qt's drop is over.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            const BoxBinding::UserEdit edit(binding_);
            emit textArrived(text);
        },
        Qt::QueuedConnection);
}

void AreaBox::wantPaste(ClipboardMode from) {
    const BoxBinding::UserEdit edit(binding_);
    emit pasteWanted(from);
}

}  // namespace window
