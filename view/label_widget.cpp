#include "view/label_widget.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

#include "colour/text_forms.h"
#include "view/contrast_words.h"
#include "view/display_text.h"

namespace window {
namespace {

// Screen readers take a label for a piece of text, not for an empty panel,
// which is all that Qt knows of a plain widget, and read the label's own
// texts.
class LabelAccessible : public QAccessibleWidget {
  public:
    explicit LabelAccessible(LabelWidget* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text which) const override {
        const auto* label = static_cast<const LabelWidget*>(widget());
        if (which == QAccessible::Name && label->accessibleName().isEmpty()) {
            return label->spokenName();
        }
        if (which == QAccessible::Description && label->accessibleDescription().isEmpty()) {
            const QString description = label->spokenDescription();
            if (!description.isNull()) {
                return description;
            }
        }
        return QAccessibleWidget::text(which);
    }
};

QAccessibleInterface* labelAccessible(const QString& className, QObject* object) {
    auto* label = qobject_cast<LabelWidget*>(object);
    if (label == nullptr || className != QLatin1String(LabelWidget::staticMetaObject.className())) {
        return nullptr;
    }
    return new LabelAccessible(label);
}

}  // namespace

QColor toQColor(colour::Colour colour, const colour::SystemColours& system) {
    const colour::Rgb rgb = colour::LongToRgb(colour::Get颜色的值(colour, system));
    return QColor(rgb.red, rgb.green, rgb.blue);
}

LabelWidget::LabelWidget(const colour::SystemColours& system, Design design, QWidget* parent)
    : QWidget(parent), system_(system), design_(design) {
    // The label paints every pixel itself when it is opaque; Qt need not
    // clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent, design.fill == Fill::Opaque);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(labelAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

void LabelWidget::describeAsColourCell(CellName name, const LabelWidget* contrastCell) {
    colourCell_ = ColourCell{name, contrastCell};
}

void LabelWidget::apply(const Label& label) {
    if (label == shown_) {
        return;
    }
    const bool captionChanged = label.Caption != shown_.Caption;
    const bool colourChanged = label.BackColor != shown_.BackColor;
    if (captionChanged) {
        caption_ = displayText(label.Caption);
    }
    if (label.ToolTipText != shown_.ToolTipText) {
        setToolTip(displayText(label.ToolTipText));
    }
    const bool repaint = captionChanged || colourChanged || label.ForeColor != shown_.ForeColor;
    shown_ = label;
    if (captionChanged || (colourChanged && colourCell_)) {
        tellScreenReaders();
    }
    if (repaint) {
        update();
    }
}

void LabelWidget::tellScreenReaders() {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent description(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

// "色样 7，#4682B4".
QString LabelWidget::spokenName() const {
    if (!colourCell_) {
        return caption_;
    }
    std::u16string text = cellNameText(colourCell_->name);
    text += u'，';
    colour::appendHtmlForm(text,
                           colour::LongToRgb(colour::Get颜色的值(shown_.BackColor.get(), system_)));
    return QString::fromStdU16String(text);
}

// "色样 7：十进制 4620870，#4682B4，RGB(70,130,180)", for a ramp cell then
// "；与对比色格 7 的对比度 4.49:1，通过 大字 AA、图形与控件", then the caption's
// lines where it says more than the number.
QString LabelWidget::spokenDescription() const {
    if (!colourCell_) {
        return {};
    }
    const colour::Colour colour = colour::Get颜色的值(shown_.BackColor.get(), system_);
    const colour::Rgb channels = colour::LongToRgb(colour);
    std::u16string text = cellNameText(colourCell_->name);
    const std::u16string number = text.substr(colourCell_->name.kind.size() + 1);
    text += u"：十进制 ";
    colour::appendEveryForm(text, colour, channels, u"，");
    const LabelWidget* other = colourCell_->contrastCell;
    if (other != nullptr && other->colourCell_) {
        const colour::Colour otherColour =
            colour::Get颜色的值(other->shown_.BackColor.get(), system_);
        text += u"；与";
        text += cellNameText(other->colourCell_->name);
        text += u" 的";
        text += contrastSentence(colour::contrastRatio(colour, otherColour));
    }
    if (!shown_.Caption.empty() && shown_.Caption != number) {
        text += u'；';
        for (const QChar c : caption_) {
            text += c == u'\n' ? u'，' : c.unicode();
        }
    }
    return QString::fromStdU16String(text);
}

void paintLabel(QPainter& painter, QRect area, LabelWidget::Design design,
                const LabelColours& colours, const QString& caption) {
    const bool opaque = design.fill == LabelWidget::Fill::Opaque;
    if (design.border == LabelWidget::Border::Single) {
        // Filled strips of one pixel rather than a drawn outline: a pen of
        // one pixel straddles the edge, and on a screen of twice the density
        // it would leave a thin outer edge and a shared edge shifted half a
        // pixel; filled strips scale to exactly the same shape. An opaque
        // label fills the whole of itself in the border's colour and then its
        // inside in its own, the same pixels in two fills rather than five.
        if (opaque) {
            painter.fillRect(area, colours.border);
        } else {
            const int x = area.x();
            const int y = area.y();
            const int w = area.width();
            const int h = area.height();
            painter.fillRect(x, y, w, 1, colours.border);
            painter.fillRect(x, y + h - 1, w, 1, colours.border);
            painter.fillRect(x, y + 1, 1, h - 2, colours.border);
            painter.fillRect(x + w - 1, y + 1, 1, h - 2, colours.border);
        }
        area.adjust(1, 1, -1, -1);
    }
    if (opaque) {
        painter.fillRect(area, colours.back);
    }
    if (caption.isEmpty()) {
        return;
    }
    const int horizontal =
        design.alignment == LabelWidget::Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.setPen(colours.text);
    painter.drawText(area, horizontal | Qt::AlignTop | Qt::TextWordWrap, caption);
}

void LabelWidget::paintEvent(QPaintEvent* /*event*/) {
    const bool holdCaption = design_.firstFrame == FirstFrame::WithoutCaption && !painted_;
    const bool caughtUp = holdingCaption_ && !holdCaption;
    painted_ = true;
    holdingCaption_ = holdCaption;
    if (holdCaption) {
        // The next frame, a turn of the event loop later, has the caption.
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
    }
    {
        QPainter painter(this);
        paintLabel(
            painter, rect(), design_,
            {toQColor(shown_.BackColor.get(), system_), toQColor(colour::kWindowText, system_),
             toQColor(shown_.ForeColor.get(), system_)},
            holdCaption ? QString() : caption_);
    }
    if (caughtUp) {
        emit captionDrawn();
    }
}

void LabelWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit mouseDown();
}

void LabelWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt's default would treat the second press as another press.
    event->accept();
    emit dblClick();
}

}  // namespace window
