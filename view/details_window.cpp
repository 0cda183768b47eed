#include "view/details_window.h"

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
#include <QVBoxLayout>

#include "colour/contrast.h"
#include "colour/css_forms.h"
#include "colour/forms.h"
#include "colour/text_forms.h"
#include "platform/qt_text.h"
#include "view/cell_names.h"
#include "view/colour_forms.h"
#include "view/contrast_words.h"

namespace window {

// A patch of one colour with a single border, and for a pair's sample two
// lines of text in the pair's text colour: one in the window's own body text,
// one at the size the levels count as large (18 points); for a suggestion,
// one line of body text that names the colour and its ratio, closer to the
// border. Filled in whole logical pixels, so that at any density its edges
// fall on device pixels. The window keeps to two sizes of one face, regular
// only: each further size or weight of the Chinese face costs megabytes once
// loaded.
class ColourPatch : public QWidget {
  public:
    enum class Lines { None, Sample, Suggestion };

    ColourPatch(Lines lines, QWidget* parent)
        : QWidget(parent),
          lines_(lines),
          padding_(lines == Lines::Suggestion ? kSuggestionPadding : kPadding),
          line_(kSampleText) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        normal_ = font();
        large_ = font();
        large_.setPointSizeF(kLargePoints);
    }

    void setColours(QColor text, QColor background) {
        if (text == text_ && background == background_) {
            return;
        }
        text_ = text;
        background_ = background;
        update();
    }
    // The line a suggestion's patch shows.
    void setLine(const QString& line) {
        if (line != line_) {
            line_ = line;
            update();
        }
    }
    const QString& line() const { return line_; }

    QSize sizeHint() const override {
        if (lines_ == Lines::None) {
            return {kSwatchSide, kSwatchSide};
        }
        const QFontMetrics normal(normal_);
        if (lines_ == Lines::Suggestion) {
            // As wide as the widest colour's line, so that the patches of a
            // column keep one width whatever they show.
            int widest = 0;
            for (const QChar digit : QStringLiteral("0123456789abcdef")) {
                widest = std::max(
                    widest,
                    normal.horizontalAdvance(QStringLiteral("#%1 00.00:1").arg(QString(6, digit))));
            }
            return {padding_ * 2 + 2 + widest, padding_ * 2 + 2 + normal.height()};
        }
        const QFontMetrics large(large_);
        return {padding_ * 2 + 2 +
                    std::max(normal.horizontalAdvance(kSampleText),
                             large.horizontalAdvance(kSampleText)),
                padding_ * 3 + normal.height() + large.height() + 2};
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
        painter.setFont(normal_);
        if (lines_ == Lines::Suggestion) {
            // In the middle of whatever height the row gives it.
            painter.drawText(inside.adjusted(padding_, 0, -padding_, 0),
                             Qt::AlignLeft | Qt::AlignVCenter, line_);
            return;
        }
        const QFontMetrics normal(normal_);
        QRect line = inside.adjusted(padding_, padding_, -padding_, 0);
        line.setHeight(normal.height());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, line_);
        line.translate(0, normal.height() + padding_);
        line.setHeight(QFontMetrics(large_).height());
        painter.setFont(large_);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, line_);
    }

  private:
    static constexpr int kSwatchSide = 48;
    static constexpr int kPadding = 6;
    static constexpr int kSuggestionPadding = 3;
    // Large text for the levels starts at 18 points (or 14 bold).
    static constexpr qreal kLargePoints = 18;
    static inline const QString kSampleText = QStringLiteral("示例 Aa");

    Lines lines_;
    int padding_;
    QString line_;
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

// The levels a pair's suggestions help it to, by their rows in
// kContrastLevels: 正文 AA and AAA. 大字 AAA and 图形与控件 ask for the ratios
// of 正文 AA and 大字 AA and would repeat their colours; and 大字 AA is never
// all that a colour can reach: at the ends of its lightness it is black and
// white, and one of them has at least 4.58:1 (the square root of 21) with any
// colour, enough for 正文 AA, whose suggestion is then nearer or the same.
constexpr std::size_t kAaNormal = 0;
constexpr std::size_t kAaaNormal = 1;
static_assert(colour::kContrastLevels[kAaNormal].key == "aaNormal");
static_assert(colour::kContrastLevels[kAaaNormal].key == "aaaNormal");
constexpr std::array<std::size_t, 2> kSuggestedLevels = {kAaNormal, kAaaNormal};
constexpr std::array<colour::Changed, 2> kSuggestedChanges = {colour::Changed::Text,
                                                              colour::Changed::Background};

QColor toColour(Colour colour) {
    const colour::Rgb rgb = colour::LongToRgb(colour);
    return {rgb.red, rgb.green, rgb.blue};
}

QString html(Colour colour) {
    return toQString(colour::htmlForm(colour));
}

// A suggested colour as style sheets write it, "#rrggbb", as the command
// line's suggestions give it too.
QString cssHex(Colour colour) {
    return toQString(colour::cssHexForm(colour).str());
}

QString levelName(std::size_t level) {
    return toQString(colour::kContrastLevels[level].name);
}

QString changedName(colour::Changed changed) {
    return changed == colour::Changed::Text ? QStringLiteral("文字") : QStringLiteral("背景");
}

}  // namespace

QString suggestionKey(std::size_t level, colour::Changed changed) {
    return QStringLiteral("%1,%2").arg(QLatin1String(colour::kContrastLevels[level].key),
                                       changed == colour::Changed::Text
                                           ? QLatin1String("foreground")
                                           : QLatin1String("background"));
}

DetailsWindow::DetailsWindow(Clipboard& clipboard, const Families& families, QWidget* parent)
    : OwnWindow(families, parent), clipboard_(clipboard) {
    setObjectName(QStringLiteral("details"));
    setWindowTitle(QStringLiteral("颜色详情"));
    setAccessibleName(QStringLiteral("颜色详情"));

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
    nameScrolledParts(*scroll, QStringLiteral("颜色与对比度"));
    content->setAccessibleName(QStringLiteral("颜色与对比度"));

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

    // Tab goes down the forms, each text then its button, then down the
    // suggestions' buttons, pair by pair, then to the close button.
    std::vector<QWidget*> order;
    for (const FormRow& row : forms_) {
        order.insert(order.end(), {row.text, row.copy});
    }
    for (const PairView& pair : pairs_) {
        for (const SuggestionCell& cell : pair.suggestions) {
            order.push_back(cell.copy);
        }
    }
    order.push_back(close);
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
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
                  textLabel(QStringLiteral("apca"), box),
                  nullptr,
                  {},
                  {},
                  {}};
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
    addSuggestionRows(view, index, box);
    return view;
}

void DetailsWindow::addSuggestionRows(PairView& view, std::size_t pair, QWidget* box) {
    // Under a heading, a row a level and a column a colour to change.
    view.advice = new QWidget(box);
    view.advice->setObjectName(QStringLiteral("advice"));
    view.advice->setAccessibleName(QStringLiteral("只改明度、最近的可通过颜色"));
    auto* grid = new QGridLayout(view.advice);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    const std::array<std::pair<QString, QString>, 3> headings = {{
        {QStringLiteral("adviceHeading"), QStringLiteral("最近的可通过颜色：")},
        {QStringLiteral("changeForeground"), QStringLiteral("改文字")},
        {QStringLiteral("changeBackground"), QStringLiteral("改背景")},
    }};
    for (std::size_t i = 0; i < headings.size(); ++i) {
        QLabel* heading = textLabel(headings[i].first, view.advice);
        setSpoken(heading, headings[i].second);
        grid->addWidget(heading, 0, i == 0 ? 0 : static_cast<int>(i * 2 - 1), 1, i == 0 ? 1 : 2);
    }
    for (std::size_t level = 0; level < kSuggestionLevels; ++level) {
        const int row = static_cast<int>(level) + 1;
        view.levels[level] =
            textLabel(QStringLiteral("suggestedLevel(%1)")
                          .arg(QLatin1String(colour::kContrastLevels[kSuggestedLevels[level]].key)),
                      view.advice);
        setSpoken(view.levels[level], levelName(kSuggestedLevels[level]));
        grid->addWidget(view.levels[level], row, 0);
        for (std::size_t change = 0; change < kSuggestedChanges.size(); ++change) {
            const std::size_t i = level * 2 + change;
            const QString key = suggestionKey(kSuggestedLevels[level], kSuggestedChanges[change]);
            SuggestionCell& cell = view.suggestions[i];
            cell.sample = new ColourPatch(ColourPatch::Lines::Suggestion, view.advice);
            cell.sample->setObjectName(QStringLiteral("suggestion(%1)").arg(key));
            cell.outOfReach = textLabel(QStringLiteral("outOfReach(%1)").arg(key), view.advice);
            cell.copy = new QPushButton(QStringLiteral("复制"), view.advice);
            cell.copy->setObjectName(QStringLiteral("copySuggestion(%1)").arg(key));
            cell.copy->setAutoDefault(false);
            // The view is copied into its place once made: the button finds
            // its cell from there.
            connect(cell.copy, &QPushButton::clicked, this,
                    [this, pair, i] { copySuggestion(pairs_[pair].suggestions[i]); });
            const int column = 1 + static_cast<int>(change) * 2;
            grid->addWidget(cell.sample, row, column);
            grid->addWidget(cell.outOfReach, row, column, 1, 2);
            grid->addWidget(cell.copy, row, column + 1);
        }
    }
    // What room is left goes after the last column, so that the buttons
    // keep their size beside their patches.
    grid->setColumnStretch(1 + static_cast<int>(kSuggestedChanges.size()) * 2, 1);
    view.block->addWidget(view.advice);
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
    showBeside();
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

void DetailsWindow::render() {
    shown_ = true;
    // What was last copied belongs to the colour then shown.
    status_->hide();
    const std::optional<Inspection>& inspected = state_.inspected;
    formsBox_->setEnabled(inspected.has_value());
    for (const Pair pair : {Pair::ContrastCell, Pair::White, Pair::Black}) {
        pairs_[static_cast<std::size_t>(pair)].box->setVisible(inspected.has_value());
    }
    std::vector<PairView*> shown;
    const auto show = [&](Pair pair, const QString& title, Colour text, Colour background) {
        PairView& view = pairs_[static_cast<std::size_t>(pair)];
        showPair(view, title, text, background);
        shown.push_back(&view);
    };
    if (inspected) {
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

        pairs_[static_cast<std::size_t>(Pair::ContrastCell)].box->setVisible(
            inspected->contrastCell.has_value());
        if (inspected->contrastCell) {
            // The other cell of the column: Label3 under Label1, Label1 above
            // Label3.
            const CellRef other{
                inspected->cell->array == CellArray::Label1 ? CellArray::Label3 : CellArray::Label1,
                inspected->cell->index};
            show(Pair::ContrastCell,
                 QStringLiteral("与%1").arg(toQString(cellNameText(cellName(other)))),
                 *inspected->contrastCell, colour);
        }
        show(Pair::White, QStringLiteral("与白色"), colour::kWhite, colour);
        show(Pair::Black, QStringLiteral("与黑色"), colour::kBlack, colour);
    } else {
        setSpoken(heading_,
                  QStringLiteral("尚未检视颜色。\n在主窗口中按下一个色格，或从屏幕取色。"));
        swatch_->setAccessibleName(QStringLiteral("未检视颜色"));
        for (const FormRow& row : forms_) {
            row.text->clear();
        }
    }
    show(Pair::Colours, QStringLiteral("颜色1 在颜色2 上"), state_.colour1, state_.colour2);

    // Every shown pair's suggestions in one call, which walks the lightness
    // of a colour that several pairs share (the inspected colour is the
    // background of three) once for all of them.
    std::vector<colour::ColourPair> asked;
    for (const PairView* view : shown) {
        asked.push_back(view->shownPair);
    }
    const std::vector<std::vector<colour::Suggestion>> suggestions = colour::suggestionsFor(asked);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        showSuggestions(*shown[i], suggestions[i]);
    }
}

void DetailsWindow::showPair(PairView& view, const QString& title, Colour text, Colour background) {
    view.shownPair = {text, background};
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

void DetailsWindow::showSuggestions(PairView& view,
                                    const std::vector<colour::Suggestion>& suggestions) {
    const auto find = [&](std::size_t level, colour::Changed changed) {
        const auto found = std::find_if(
            suggestions.begin(), suggestions.end(),
            [&](const colour::Suggestion& s) { return s.level == level && s.changed == changed; });
        return found == suggestions.end() ? nullptr : &*found;
    };
    bool any = false;
    for (std::size_t level = 0; level < kSuggestionLevels; ++level) {
        bool rowShown = false;
        for (std::size_t change = 0; change < kSuggestedChanges.size(); ++change) {
            const colour::Changed changed = kSuggestedChanges[change];
            SuggestionCell& cell = view.suggestions[level * 2 + change];
            const colour::Suggestion* suggestion = find(kSuggestedLevels[level], changed);
            showSuggestion(cell, view.shownPair, suggestion);
            rowShown = rowShown || suggestion != nullptr;
        }
        view.levels[level]->setVisible(rowShown);
        any = any || rowShown;
    }
    view.advice->setVisible(any);
}

void DetailsWindow::showSuggestion(SuggestionCell& cell, const colour::ColourPair& pair,
                                   const colour::Suggestion* suggestion) {
    cell.shown = suggestion != nullptr ? std::optional(*suggestion) : std::nullopt;
    const bool reached = suggestion != nullptr && suggestion->repair.colour.has_value();
    cell.sample->setVisible(reached);
    cell.copy->setVisible(reached);
    cell.outOfReach->setVisible(suggestion != nullptr && !reached);
    if (suggestion == nullptr) {
        return;
    }
    const colour::Repair& repair = suggestion->repair;
    const QString ratio = toQString(hundredthsCaption(repair.hundredths));
    const QString what = QStringLiteral("%1：%2").arg(levelName(suggestion->level),
                                                      changedName(suggestion->changed));
    if (!reached) {
        cell.outOfReach->setText(QStringLiteral("无法达到，最高 %1").arg(ratio));
        cell.outOfReach->setAccessibleName(QStringLiteral("%1无法达到，最高 %2").arg(what, ratio));
        return;
    }
    const Colour colour = *repair.colour;
    const bool text = suggestion->changed == colour::Changed::Text;
    const Colour foreground = text ? colour : pair.text;
    const Colour background = text ? pair.background : colour;
    cell.sample->setColours(toColour(foreground), toColour(background));
    cell.sample->setLine(QStringLiteral("%1 %2").arg(cssHex(colour), ratio));
    cell.sample->setAccessibleName(
        QStringLiteral("%1改为 %2，对比度 %3；示例：文字 %4，背景 %5")
            .arg(what, cssHex(colour), ratio, cssHex(foreground), cssHex(background)));
    cell.copy->setAccessibleName(
        QStringLiteral("复制 %1 的%2颜色 %3")
            .arg(levelName(suggestion->level), changedName(suggestion->changed), cssHex(colour)));
}

void DetailsWindow::copySuggestion(const SuggestionCell& cell) {
    if (!cell.shown || !cell.shown->repair.colour) {
        return;
    }
    const QString colour = cssHex(*cell.shown->repair.colour);
    clipboard_.setText(colour.toStdU16String());
    setSpoken(status_,
              QStringLiteral("已复制 %1 的%2颜色：%3")
                  .arg(levelName(cell.shown->level), changedName(cell.shown->changed), colour));
    status_->show();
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
