#include "view/text_boxes.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "handlers/form4_handlers.h"

namespace window {
namespace {

// Raises GotFocus for a focus change inside the window. The focus coming back
// with the window's activation, or from a context menu, is not the user
// entering the box: raising it would overwrite the clipboard each time the
// user returns from another program. A click lands after the focus, so the
// event waits until the click has placed the cursor, and the selection the
// handler makes is the one that stays.
template <typename Box>
void raiseGotFocus(Box* box, Qt::FocusReason reason) {
    switch (reason) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            return;
        case Qt::MouseFocusReason:
            QTimer::singleShot(0, box, [box] { emit box->gotFocus(); });
            return;
        default:
            emit box->gotFocus();
    }
}

}  // namespace

std::pair<qsizetype, qsizetype> BoxBinding::selection() const {
    const auto length = static_cast<qsizetype>(model_.Text.size());
    const qsizetype start = std::clamp<qsizetype>(model_.SelStart, 0, length);
    const qsizetype end = std::clamp<qsizetype>(start + model_.SelLength, start, length);
    return {start, end};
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

LineBox::LineBox(TextBox& model, QWidget* parent) : QLineEdit(parent), binding_(model) {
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
        setText(QString::fromStdU16String(binding_.model().Text));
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
    binding_.takeUserText(text().toStdU16String());
    takeUserSelection();
}

void LineBox::takeUserSelection() {
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    binding_.takeUserSelection(start, start + selectedText().size());
}

void LineBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    raiseGotFocus(this, event->reason());
}

void LineBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        emit keyPress(kEnterKey);
    } else if (!event->text().isEmpty()) {
        emit keyPress(event->text().front().unicode());
    }
    QLineEdit::keyPressEvent(event);
}

AreaBox::AreaBox(TextBox& model, QWidget* parent) : QPlainTextEdit(parent), binding_(model) {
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
        displayed_ = DisplayedText(binding_.model().Text);
        setPlainText(displayed_.text());
    }
    const auto [start, end] = binding_.selection();
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(displayed_.shownPosition(start)));
    cursor.setPosition(static_cast<int>(displayed_.shownPosition(end)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    binding_.markShown();
}

void AreaBox::takeUserText() {
    const QString before = displayed_.text();
    const QString now = toPlainText();

    // Qt said where the document changed, but it may say more than changed
    // (at times the whole text, counting its invisible end); a report that
    // does not fit the two texts counts as the whole text. What lies between
    // the unchanged start and end within it is what the user replaced, and
    // only that part of the stored text is rewritten.
    qsizetype head = 0;
    qsizetype beforeEnd = before.size();
    qsizetype nowEnd = now.size();
    if (const auto [at, removed, added] = lastChange_;
        at >= 0 && at + removed <= before.size() && at + added <= now.size() &&
        before.size() - removed == now.size() - added &&
        QStringView(before).first(at) == QStringView(now).first(at) &&
        QStringView(before).sliced(at + removed) == QStringView(now).sliced(at + added)) {
        head = at;
        beforeEnd = at + removed;
        nowEnd = at + added;
    }
    while (head < beforeEnd && head < nowEnd && before[head] == now[head]) {
        ++head;
    }
    while (beforeEnd > head && nowEnd > head && before[beforeEnd - 1] == now[nowEnd - 1]) {
        --beforeEnd;
        --nowEnd;
    }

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

void AreaBox::takeUserSelection() {
    const QTextCursor cursor = textCursor();
    binding_.takeUserSelection(displayed_.storedPosition(cursor.selectionStart()),
                               displayed_.storedPosition(cursor.selectionEnd()));
}

void AreaBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    raiseGotFocus(this, event->reason());
}

void AreaBox::contextMenuEvent(QContextMenuEvent* event) {
    if (leadingMenuActions_.isEmpty()) {
        QPlainTextEdit::contextMenuEvent(event);
        return;
    }
    // Opened as Qt opens the standard menu: without a nested event loop, and
    // gone once closed.
    QMenu* menu = createStandardContextMenu(event->pos());
    QAction* firstStandard = menu->actions().value(0);
    menu->insertActions(firstStandard, leadingMenuActions_);
    menu->insertSeparator(firstStandard);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace window
