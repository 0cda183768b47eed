#include "view/details_window.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "colour/contrast.h"
#include "colour/forms.h"
#include "colour/text_forms.h"
#include "platform/qt_text.h"
#include "view/beside_placement.h"
#include "view/cell_names.h"
#include "view/colour_forms.h"
#include "view/contrast_words.h"

namespace window {

// A patch of one colour with a single border, and for a pair's sample two
// lines of text in the pair's text colour: one in the window's own body text,
// one at the size the levels count as large (18 points). Filled in whole
// logical pixels, so that at any density its edges fall on device pixels.
// The window keeps to two sizes of one face, regular only: each further size
// or weight of the Chinese face costs megabytes once loaded.
class ColourPatch : public QWidget {
  public:
    enum class Lines { None, Sample };

    ColourPatch(Lines lines, QWidget* parent) : QWidget(parent), lines_(lines) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        if (lines_ == Lines::Sample) {
            normal_ = font();
            large_ = font();
            large_.setPointSizeF(kLargePoints);
        }
    }

    void setColours(QColor text, QColor background) {
        if (text == text_ && background == background_) {
            return;
        }
        text_ = text;
        background_ = background;
        update();
    }

    QSize sizeHint() const override {
        if (lines_ == Lines::None) {
            return {kSwatchSide, kSwatchSide};
        }
        const QFontMetrics normal(normal_);
        const QFontMetrics large(large_);
        return {kPadding * 2 + 2 +
                    std::max(normal.horizontalAdvance(kSampleText),
                             large.horizontalAdvance(kSampleText)),
                kPadding * 3 + normal.height() + large.height() + 2};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::WindowText));
        const QRect inside = rect().adjusted(1, 1, -1, -1);
        painter.fillRect(inside, background_);
        if (lines_ == Lines::None) {
            return;
        }
        painter.setPen(text_);
        const QFontMetrics normal(normal_);
        QRect line = inside.adjusted(kPadding, kPadding, -kPadding, 0);
        line.setHeight(normal.height());
        painter.setFont(normal_);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, kSampleText);
        line.translate(0, normal.height() + kPadding);
        line.setHeight(QFontMetrics(large_).height());
        painter.setFont(large_);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, kSampleText);
    }

  private:
    static constexpr int kSwatchSide = 48;
    static constexpr int kPadding = 6;
    // Large text for the levels starts at 18 points (or 14 bold).
    static constexpr qreal kLargePoints = 18;
    static inline const QString kSampleText = QStringLiteral("示例 Aa");

    Lines lines_;
    QFont normal_;
    QFont large_;
    QColor text_{Qt::black};
    QColor background_{Qt::white};
};

namespace {

// The scrolled part of the window, as large as its content at its natural
// size (Qt's own scroll area asks for no more than a few dozen lines),
// with room for a vertical scroll bar, so that a window cut short by a low
// screen scrolls down without also scrolling across.
class WholeContentScroll : public QScrollArea {
  public:
    explicit WholeContentScroll(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
    }

    QSize sizeHint() const override {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const QSize content = widget() != nullptr ? widget()->sizeHint() : QSize();
        return content + QSize(bar + 2 * frameWidth(), 2 * frameWidth());
    }
};

// Points of the window's text: a desktop's usual size, where the designed
// window keeps to its measured 8.
constexpr qreal kFontPoints = 10;

QColor toColour(Colour colour) {
    const colour::Rgb rgb = colour::LongToRgb(colour);
    return {rgb.red, rgb.green, rgb.blue};
}

QString html(Colour colour) {
    return toQString(colour::htmlForm(colour));
}

// A label that shows program text as it stands and says it to screen readers.
QLabel* textLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setSpoken(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(text);
}

}  // namespace

DetailsWindow::DetailsWindow(Clipboard& clipboard, const Families& families, QWidget* parent)
    : QWidget(parent, Qt::Window), clipboard_(clipboard) {
    setObjectName(QStringLiteral("details"));
    setWindowTitle(QStringLiteral("颜色详情"));
    setAccessibleName(QStringLiteral("颜色详情"));
    QFont windowFont;
    windowFont.setFamilies({families.latin, families.chinese});
    windowFont.setPointSizeF(kFontPoints);
    setFont(windowFont);

    // One column that scrolls: the colour with its forms, then the pairs,
    // each pair a block that grows downwards; below it, outside the scrolled
    // part, the copy status and the close button. One column keeps the
    // window narrow enough to open beside the main window on a usual screen.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);

    auto* header = new QHBoxLayout;
    swatch_ = new ColourPatch(ColourPatch::Lines::None, content);
    swatch_->setObjectName(QStringLiteral("swatch"));
    heading_ = textLabel(QStringLiteral("heading"), content);
    header->addWidget(swatch_);
    header->addWidget(heading_, 1);
    column->addLayout(header);
    formsBox_ = createForms(content);
    column->addWidget(formsBox_);
    for (std::size_t i = 0; i < kPairs; ++i) {
        pairs_[i] = createPair(static_cast<Pair>(i), content);
        column->addWidget(pairs_[i].box);
    }
    column->addStretch();

    auto* scroll = new WholeContentScroll(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setWidget(content);
    // Screen readers meet the scrolled part and its bars too.
    const std::pair<QWidget*, QString> named[] = {
        {scroll, QStringLiteral("颜色与对比度")},
        {scroll->viewport(), QStringLiteral("颜色与对比度")},
        {content, QStringLiteral("颜色与对比度")},
        {scroll->verticalScrollBar(), QStringLiteral("上下滚动")},
        {scroll->verticalScrollBar()->parentWidget(), QStringLiteral("上下滚动")},
        {scroll->horizontalScrollBar(), QStringLiteral("左右滚动")},
        {scroll->horizontalScrollBar()->parentWidget(), QStringLiteral("左右滚动")},
    };
    for (const auto& [widget, name] : named) {
        widget->setAccessibleName(name);
    }

    auto* footer = new QHBoxLayout;
    status_ = textLabel(QStringLiteral("status"), this);
    status_->hide();
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setAccessibleName(QStringLiteral("关闭颜色详情"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    footer->addWidget(status_);
    footer->addStretch();
    footer->addWidget(close);

    auto* window = new QVBoxLayout(this);
    window->addWidget(scroll, 1);
    window->addLayout(footer);

    // Escape closes the window whichever of its controls has the focus.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WindowShortcut);
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);

    // Tab goes down the forms, each text then its button, then to the close
    // button.
    QWidget* previous = nullptr;
    for (const FormRow& row : forms_) {
        for (QWidget* next : {static_cast<QWidget*>(row.text), static_cast<QWidget*>(row.copy)}) {
            if (previous != nullptr) {
                setTabOrder(previous, next);
            }
            previous = next;
        }
    }
    setTabOrder(previous, close);
}

QGroupBox* DetailsWindow::createForms(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("颜色形式"), parent);
    box->setObjectName(QStringLiteral("forms"));
    auto* grid = new QGridLayout(box);
    const std::vector<ShownForm> forms = everyForm(Colour(0));
    // Wide enough for the longest form of any colour: the widest of the
    // registry's examples, with room for four more digits (a sign, a longer
    // number) and the box's own frame and margins.
    int textWidth = 0;
    for (const colour::ColourForm& form : colour::colourForms()) {
        textWidth = std::max(textWidth, fontMetrics().horizontalAdvance(toQString(form.example)));
    }
    constexpr int kFrameAndMargins = 12;
    textWidth += fontMetrics().horizontalAdvance(QStringLiteral("0000")) + kFrameAndMargins;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const QString& name = forms[i].name;
        FormRow row{textLabel(QStringLiteral("formName(%1)").arg(i), box), new QLineEdit(box),
                    new QPushButton(QStringLiteral("复制"), box)};
        row.name->setText(name);
        row.text->setObjectName(QStringLiteral("formText(%1)").arg(i));
        row.text->setReadOnly(true);
        row.text->setMinimumWidth(textWidth);
        row.text->setAccessibleName(QStringLiteral("%1 形式").arg(name));
        row.copy->setObjectName(QStringLiteral("copyForm(%1)").arg(i));
        row.copy->setAccessibleName(QStringLiteral("复制 %1 形式").arg(name));
        row.copy->setAutoDefault(false);
        connect(row.copy, &QPushButton::clicked, this, [this, i] { copyForm(i); });
        const int at = static_cast<int>(i);
        grid->addWidget(row.name, at, 0);
        grid->addWidget(row.text, at, 1);
        grid->addWidget(row.copy, at, 2);
        forms_.push_back(row);
    }
    grid->setColumnStretch(1, 1);
    // Twelve rows: closer than Qt's spacing, so that the window keeps within
    // a usual screen's height.
    grid->setVerticalSpacing(2);
    return box;
}

DetailsWindow::PairView DetailsWindow::createPair(Pair pair, QWidget* parent) {
    const auto index = static_cast<std::size_t>(pair);
    auto* box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(kPairNames[index]));
    PairView view{box,
                  new QVBoxLayout(box),
                  new ColourPatch(ColourPatch::Lines::Sample, box),
                  textLabel(QStringLiteral("colours"), box),
                  textLabel(QStringLiteral("ratio"), box),
                  textLabel(QStringLiteral("passed"), box),
                  textLabel(QStringLiteral("failed"), box),
                  textLabel(QStringLiteral("apca"), box)};
    view.sample->setObjectName(QStringLiteral("sample"));

    // The sample on the left; beside it the colours, the two figures on one
    // line, and the levels passed and failed. Whatever else a pair shows goes
    // in rows under them, so that the block grows downwards.
    auto* top = new QHBoxLayout;
    top->addWidget(view.sample, 0, Qt::AlignTop);
    auto* figures = new QVBoxLayout;
    auto* ratios = new QHBoxLayout;
    ratios->addWidget(view.ratio);
    ratios->addSpacing(view.ratio->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 2);
    ratios->addWidget(view.apca);
    ratios->addStretch();
    figures->setSpacing(2);
    figures->addWidget(view.colours);
    figures->addLayout(ratios);
    figures->addWidget(view.passed);
    figures->addWidget(view.failed);
    figures->addStretch();
    top->addLayout(figures, 1);
    view.block->addLayout(top);
    return view;
}

void DetailsWindow::follow(const DetailsState& state) {
    if (state == state_ && shown_) {
        return;
    }
    state_ = state;
    shown_ = false;
    if (isVisible()) {
        render();
    }
}

void DetailsWindow::open() {
    // Filled before it shows, so that it opens at the size of what it shows.
    if (!shown_) {
        render();
    }
    // A window the user minimised comes back as it was; a closed one opens
    // anew beside the main window, wherever that is now.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (isHidden() && parentWidget() != nullptr) {
        placeBeside(*this, *parentWidget());
    }
    show();
    raise();
    activateWindow();
}

void DetailsWindow::prepare() {
    if (isVisible()) {
        return;
    }
    if (!shown_) {
        render();
    }
    adjustSize();
    // Still sized by what it shows when it opens, as a window never resized.
    setAttribute(Qt::WA_Resized, false);
    // Drawn a strip at a time through a buffer of one strip, at the screen's
    // density, so that the glyphs cached are the ones the window draws.
    constexpr int kStripHeight = 32;
    const qreal ratio = devicePixelRatioF();
    QImage strip(QSize(width(), kStripHeight) * ratio, QImage::Format_RGB32);
    strip.setDevicePixelRatio(ratio);
    for (int top = 0; top < height(); top += kStripHeight) {
        QWidget::render(&strip, {}, QRegion(0, top, width(), kStripHeight));
    }
}

void DetailsWindow::showEvent(QShowEvent* event) {
    if (!shown_) {
        render();
    }
    QWidget::showEvent(event);
}

// The window is drawn into a buffer of its size, four bytes a pixel (shared
// with the X server there): 2 MiB on a plain screen, four times that at
// double density. Qt keeps it after the window has closed; a closed window
// gives it back once the event that closed it is over, and opens anew.
void DetailsWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    QTimer::singleShot(0, this, [this] {
        if (isHidden()) {
            destroy();
        }
    });
}

void DetailsWindow::render() {
    shown_ = true;
    // What was last copied belongs to the colour then shown.
    status_->hide();
    const std::optional<Inspection>& inspected = state_.inspected;
    formsBox_->setEnabled(inspected.has_value());
    for (const Pair pair : {Pair::ContrastCell, Pair::White, Pair::Black}) {
        pairs_[static_cast<std::size_t>(pair)].box->setVisible(inspected.has_value());
    }
    showPair(pairs_[static_cast<std::size_t>(Pair::Colours)], QStringLiteral("颜色1 在颜色2 上"),
             state_.colour1, state_.colour2);
    if (!inspected) {
        setSpoken(heading_,
                  QStringLiteral("尚未检视颜色。\n在主窗口中按下一个色格，或从屏幕取色。"));
        swatch_->setAccessibleName(QStringLiteral("未检视颜色"));
        for (const FormRow& row : forms_) {
            row.text->clear();
        }
        return;
    }

    const Colour colour = inspected->colour;
    const QString source = inspected->cell ? toQString(cellNameText(cellName(*inspected->cell)))
                                           : QStringLiteral("屏幕取色");
    setSpoken(heading_, QStringLiteral("检视的颜色：%1，%2").arg(source, html(colour)));
    swatch_->setColours(toColour(colour), toColour(colour));
    swatch_->setAccessibleName(QStringLiteral("检视的颜色 %1").arg(html(colour)));
    const std::vector<ShownForm> forms = everyForm(colour);
    for (std::size_t i = 0; i < forms_.size(); ++i) {
        forms_[i].text->setText(forms[i].text);
        forms_[i].text->setCursorPosition(0);
    }

    PairView& withCell = pairs_[static_cast<std::size_t>(Pair::ContrastCell)];
    withCell.box->setVisible(inspected->contrastCell.has_value());
    if (inspected->contrastCell) {
        // The other cell of the column: Label3 under Label1, Label1 above
        // Label3.
        const CellRef other{
            inspected->cell->array == CellArray::Label1 ? CellArray::Label3 : CellArray::Label1,
            inspected->cell->index};
        showPair(withCell, QStringLiteral("与%1").arg(toQString(cellNameText(cellName(other)))),
                 *inspected->contrastCell, colour);
    }
    showPair(pairs_[static_cast<std::size_t>(Pair::White)], QStringLiteral("与白色"),
             colour::kWhite, colour);
    showPair(pairs_[static_cast<std::size_t>(Pair::Black)], QStringLiteral("与黑色"), Colour(0),
             colour);
}

void DetailsWindow::showPair(PairView& view, const QString& title, Colour text, Colour background) {
    view.box->setTitle(title);
    view.box->setAccessibleName(title);
    view.sample->setColours(toColour(text), toColour(background));
    const QString colours = QStringLiteral("文字 %1，背景 %2").arg(html(text), html(background));
    setSpoken(view.colours, colours);
    view.sample->setAccessibleName(QStringLiteral("示例：") + colours);
    const double ratio = colour::contrastRatio(text, background);
    const colour::ContrastLevels levels = colour::contrastLevels(ratio);
    const auto orNone = [](const std::u16string& names) {
        return names.empty() ? QStringLiteral("无") : toQString(names);
    };
    setSpoken(view.ratio, QStringLiteral("对比度 ") + toQString(ratioCaption(ratio)));
    setSpoken(view.passed, QStringLiteral("通过：") +
                               orNone(colour::levelNames(levels, colour::LevelOutcome::Passed)));
    setSpoken(view.failed, QStringLiteral("未通过：") +
                               orNone(colour::levelNames(levels, colour::LevelOutcome::Failed)));
    setSpoken(view.apca, QStringLiteral("APCA Lc ") +
                             toQString(colour::apcaText(colour::apcaContrast(text, background))));
}

void DetailsWindow::copyForm(std::size_t row) {
    if (!state_.inspected) {
        return;
    }
    const ShownForm form = everyForm(state_.inspected->colour).at(row);
    clipboard_.setText(form.text.toStdU16String());
    setSpoken(status_, QStringLiteral("已复制 %1：%2").arg(form.name, form.text));
    status_->show();
}

}  // namespace window
