/*
 * Creates one menu entry per colour form up front, then rewrites only the captions as the
 * inspected colour changes. A click works its form out again from the remembered colour, so the
 * doubled "&" of a caption never reaches the clipboard.
 */
#include "view/copy_as_menu.h"

#include "view/colour_forms.h"

namespace window {

CopyAsMenu::CopyAsMenu(Clipboard& clipboard, QWidget* parent)
    : QMenu(QStringLiteral("复制为"), parent), clipboard_(clipboard) {
    setObjectName(QStringLiteral("copyAs"));
    // Colour 0 serves only to count the forms; follow() indexes by this count, so no colour may
    // yield fewer.
    const std::size_t forms = everyForm(colour::Colour(0)).size();
    for (std::size_t i = 0; i < forms; ++i) {
        QAction* entry = addAction(QString());
        entry->setObjectName(QStringLiteral("copyAs(%1)").arg(i));
        connect(entry, &QAction::triggered, this, [this, i] {
            if (shown_) {
                clipboard_.setText(everyForm(*shown_).at(i).text.toStdU16String());
            }
        });
        entries_.push_back(entry);
    }
    setEnabled(false);
    menuAction()->setEnabled(false);
}

void CopyAsMenu::follow(std::optional<colour::Colour> inspected) {
    // With no colour yet, a first empty call returns here and relies on the constructor having
    // disabled the menu.
    if (inspected == shown_) {
        return;
    }
    shown_ = inspected;
    menuAction()->setEnabled(inspected.has_value());
    setEnabled(inspected.has_value());
    if (!inspected) {
        return;
    }
    const std::vector<ShownForm> forms = everyForm(*inspected);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // A menu entry takes "&" for the mark of its key; the literal form
        // has two.
        QString text = forms[i].name + QStringLiteral("：") + forms[i].text;
        entries_[i]->setText(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
}

}  // namespace window
