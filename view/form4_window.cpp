#include "view/form4_window.h"

#include <QFocusEvent>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "view/label_widget.h"
#include "view/scroll_bar.h"
#include "view/text_boxes.h"

namespace window {
namespace {

// The design is in twips, 15 to a pixel at 96 dots per inch. Qt's own
// scaling takes the pixels on to high-density screens.
constexpr int kTwipsPerPixel = 15;

struct Twips {
    int left;
    int top;
    int width;
    int height;
};

QRect toPixels(Twips twips) {
    return QRect(twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel,
                 twips.width / kTwipsPerPixel, twips.height / kTwipsPerPixel);
}

constexpr int kClientWidth = 9480;
constexpr int kClientHeight = 6915;

// The ramp: thirteen cells to a row, each upper cell with its contrast cell
// right under it. Cells overlap their neighbours by one pixel so that their
// borders coincide.
constexpr int kRampColumns = 13;
enum class RampHalf { Upper, Lower };
Twips rampCell(int index, RampHalf half) {
    const int column = index % kRampColumns;
    const int row = index / kRampColumns;
    const int lower = half == RampHalf::Lower ? 360 : 0;
    return {60 + 720 * column, 60 + 720 * row + lower, 735, 375};
}

// The numbered swatches run as a serpentine from the colour-1 preview,
// leftwards, rightwards, leftwards; swatch 20 spans the first three columns
// of the last row (the zeros).
constexpr std::array<std::array<int, 7>, 3> kSwatchRows = {{
    {8, 7, 6, 5, 4, 3, 2},
    {9, 10, 11, 12, 13, 14, 15},
    {20, 0, 0, 19, 18, 17, 16},
}};
constexpr std::array<int, 3> kSwatchTops = {3780, 4320, 4860};
constexpr int kWideSwatch = 20;

Twips swatch(int index) {
    for (std::size_t row = 0; row < kSwatchRows.size(); ++row) {
        for (std::size_t k = 0; k < kSwatchRows[row].size(); ++k) {
            if (kSwatchRows[row][k] == index) {
                const int width = index == kWideSwatch ? 1815 : 615;
                return {1680 + 600 * static_cast<int>(k), kSwatchTops[row], width, 555};
            }
        }
    }
    return {};
}

constexpr std::array<Twips, 2> kPreviews = {{{5880, 3780, 1815, 735}, {7680, 3780, 1755, 735}}};
constexpr std::array<Twips, 2> kText1 = {{{5880, 4500, 1815, 315}, {7680, 4500, 1755, 315}}};
constexpr std::array<Twips, 6> kLbRgb = {{
    {5880, 3000, 270, 240},
    {5880, 3240, 270, 240},
    {5880, 3480, 270, 240},
    {9060, 3000, 330, 240},
    {9060, 3240, 330, 240},
    {9060, 3480, 330, 240},
}};
constexpr std::array<Twips, 3> kScColor = {{
    {6180, 3000, 2880, 225},
    {6180, 3240, 2880, 240},
    {6180, 3480, 2880, 240},
}};
constexpr std::array<Twips, 4> kOption1 = {{
    {6300, 4860, 855, 255},
    {7140, 4860, 675, 255},
    {7860, 4860, 675, 255},
    {8580, 4860, 615, 255},
}};
constexpr std::array<const char*, 4> kOption1Captions = {"LONG", "HTML", "RGB", "VB"};
constexpr std::array<Twips, 4> kCommands = {{
    {8160, 6360, 1215, 495},  // Command1
    {8160, 5820, 1215, 495},  // Command2
    {8160, 5340, 1215, 435},  // Command3
    {1680, 6180, 1215, 495},  // Command4
}};
constexpr Twips kText2 = {120, 3840, 1275, 375};
constexpr Twips kText3 = {120, 4200, 1275, 375};
constexpr Twips kTCode = {120, 4560, 1275, 795};
constexpr Twips kLabel5 = {540, 5400, 1095, 255};
constexpr Twips kH1 = {540, 5760, 2955, 315};
constexpr Twips kLabel4 = {3660, 5460, 3435, 1095};
constexpr Twips kText4 = {4620, 5460, 1515, 375};
constexpr Twips kText6 = {4620, 5820, 1515, 375};
constexpr Twips kText5 = {4620, 6180, 1515, 375};

constexpr int kColourPageStep = 16;
constexpr int kDepthPageStep = 1;

constexpr qreal kWindowFontPoints = 8;

// The option buttons sit on the window's designed colour, whatever the
// window itself later turns to.
constexpr QRgb kOptionBackground = 0xE0E0E0;

// The designed faces, each with what stands in for it where it is missing:
// Liberation Sans has Arial's metrics, and the Song faces are the serif CJK
// faces that fonts packages for Debian carry.
struct Face {
    QString designed;
    QStringList substitutes;
};
const Face kArial = {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}};
const Face kSongTi = {QStringLiteral("宋体"),
                      {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")}};

// The installed family that draws a face, chosen from `installed`. Asking
// for that family by name, rather than for a missing one that Qt then
// substitutes, spares Qt a search of every installed font for fallbacks each
// time it first loads the face.
QString installedFamily(const Face& face, const QStringList& installed) {
    for (const QString& family : QStringList{face.designed} + face.substitutes) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
    return face.designed;
}

// The families that draw the designed faces, and the Simplified Chinese face
// that draws the captions' Chinese. Without it, fontconfig's fallback for Han
// characters may be a Japanese face, whose glyph forms differ.
struct Families {
    QString latin;
    QString song;
    QString chinese;
};
const Face kChineseSans = {QStringLiteral("Noto Sans CJK SC"),
                           {QStringLiteral("WenQuanYi Zen Hei")}};

// Looked up once per window, since each lookup lists every installed family.
Families installedFamilies() {
    const QStringList installed = QFontDatabase::families();
    return Families{installedFamily(kArial, installed), installedFamily(kSongTi, installed),
                    installedFamily(kChineseSans, installed)};
}

QFont designedFont(const QString& family, qreal points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A button that answers a press anywhere on it: Qt counts only part of a
// button as the button (a push button's bevel, an option button's indicator
// and caption).
template <typename Button>
class WholeButton : public Button {
  public:
    using Button::Button;

  protected:
    bool hitButton(const QPoint& position) const override {
        return this->rect().contains(position);
    }
};

// An option button of the notation group. Tabbing into the group lands on
// the selected member, so that the group is one stop in the focus order;
// Qt would otherwise land on whichever member comes first.
class OptionButtonWidget : public WholeButton<QRadioButton> {
  public:
    using WholeButton::WholeButton;

  protected:
    void focusInEvent(QFocusEvent* event) override {
        const bool tabbed =
            event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
        if (tabbed && !isChecked()) {
            const auto members =
                parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
            for (QRadioButton* member : members) {
                if (member->isChecked()) {
                    member->setFocus(event->reason());
                    return;
                }
            }
        }
        WholeButton::focusInEvent(event);
    }
};

// The option buttons were designed around a narrow gap between the round
// indicator and the caption; the style's own gap clips "HTML" in its button.
class CompactOptionStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_RadioButtonLabelSpacing) {
            return kOptionLabelSpacing;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

  private:
    static constexpr int kOptionLabelSpacing = 2;
};

void place(QWidget* widget, const QString& name, Twips twips) {
    widget->setObjectName(name);
    widget->setGeometry(toPixels(twips));
}

template <typename Box>
Box* makeBox(QWidget* window, TextBox& model, const QString& name, Twips twips) {
    auto* box = new Box(model, window);
    place(box, name, twips);
    return box;
}

void setBase(QWidget* box, QRgb colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(colour));
    box->setPalette(palette);
}

template <typename Widget, std::size_t N, typename Model>
void applyAll(const std::array<Widget*, N>& widgets, const std::array<Model, N>& models) {
    for (std::size_t i = 0; i < N; ++i) {
        widgets[i]->apply(models[i]);
    }
}

}  // namespace

QString memberName(const char* array, std::size_t index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

Form4Window::Form4Window(QWidget* parent)
    : QWidget(parent),
      messageBox_(this, [this] { refresh(); }),
      form_(model_, Platform{systemColours_, clipboard_, messageBox_}),
      shownBackColor_(model_.Form4.BackColor.get()) {
    // The layout was measured for a narrow 8-point interface face; the
    // desktop's usual 9 or 10 points of a wider face would clip captions such
    // as "HTML" and the previews' fourth line.
    const Families families = installedFamilies();
    QFont windowFont = designedFont(families.latin, kWindowFontPoints, false);
    windowFont.setFamilies({families.latin, families.chinese});
    setFont(windowFont);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth / kTwipsPerPixel, kClientHeight / kTwipsPerPixel);
    // The launcher's icon, drawn from its source at whatever size and
    // density the window system asks for; message boxes inherit it.
    setWindowIcon(QIcon(QStringLiteral(":/shades.svg")));

    // Created before everything else, the labels lie beneath the boxes,
    // buttons and scroll bars.
    createLabels(families.latin, families.song);
    createControls();
    nameForScreenReaders();
    connectEvents();
    setFocusOrder();
    refresh();
    command_[0]->setFocus();
}

Form4Window::~Form4Window() = default;

void Form4Window::createLabels(const QString& latinFamily, const QString& songFamily) {
    const auto make = [this](const QString& name, Twips twips, LabelWidget::Design design) {
        auto* label = new LabelWidget(systemColours_, design, this);
        place(label, name, twips);
        return label;
    };
    const QFont cellFont = designedFont(latinFamily, 6.75, false);
    for (std::size_t i = 0; i < kRampCells; ++i) {
        const int index = static_cast<int>(i);
        label1_[i] = make(memberName("Label1", i), rampCell(index, RampHalf::Upper), {});
        label3_[i] = make(memberName("Label3", i), rampCell(index, RampHalf::Lower), {});
        label1_[i]->setFont(cellFont);
        label3_[i]->setFont(cellFont);
        label1_[i]->describeAsColourCell(u"色格", index);
        label3_[i]->describeAsColourCell(u"对比色格", index);
    }
    for (std::size_t i = 0; i < kSwatchCells; ++i) {
        const int index = static_cast<int>(i);
        const bool preview = i < kPreviews.size();
        label2_[i] = make(memberName("Label2", i), preview ? kPreviews[i] : swatch(index), {});
        // The previews are those of colour 1 and colour 2.
        label2_[i]->describeAsColourCell(preview ? u"颜色预览" : u"色样",
                                         preview ? index + 1 : index);
    }
    const QFont readoutFont = designedFont(latinFamily, 8.25, true);
    for (std::size_t i = 0; i < lbRGB_.size(); ++i) {
        lbRGB_[i] = make(memberName("lbRGB", i), kLbRgb[i], {.border = LabelWidget::Border::None});
        lbRGB_[i]->setFont(readoutFont);
    }
    // The depth readout is the one control in the Song face, whose CJK
    // substitute is a large font: its caption waits for the frame after the
    // window's first. The caption is only ever the depth in digits, which the
    // face itself holds and which need no shaping, so Qt is spared both the
    // search for fallback faces and the shaper's tables of that font.
    label5_ = make(QStringLiteral("Label5"), kLabel5,
                   {LabelWidget::Border::None, LabelWidget::Fill::Transparent,
                    LabelWidget::Alignment::Left, LabelWidget::FirstFrame::WithoutCaption});
    QFont depthFont = designedFont(songFamily, 12, true);
    depthFont.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging));
    label5_->setFont(depthFont);
    label4_ = make(QStringLiteral("Label4"), kLabel4, {});
}

void Form4Window::createControls() {
    for (std::size_t i = 0; i < scColor_.size(); ++i) {
        scColor_[i] = new ScrollBarWidget(kColourPageStep, this);
        place(scColor_[i], memberName("scColor", i), kScColor[i]);
    }
    h1_ = new ScrollBarWidget(kDepthPageStep, this);
    place(h1_, QStringLiteral("H1"), kH1);

    for (std::size_t i = 0; i < text1_.size(); ++i) {
        text1_[i] = makeBox<LineBox>(this, model_.Text1[i], memberName("Text1", i), kText1[i]);
        setBase(text1_[i], 0xFFFFFF);
    }
    text2_ = makeBox<LineBox>(this, model_.Text2, QStringLiteral("Text2"), kText2);
    text3_ = makeBox<LineBox>(this, model_.Text3, QStringLiteral("Text3"), kText3);
    tCode_ = makeBox<AreaBox>(this, model_.T_CODE, QStringLiteral("T_CODE"), kTCode);
    setBase(tCode_, 0xFFFFFF);
    text4_ = makeBox<AreaBox>(this, model_.Text4, QStringLiteral("Text4"), kText4);
    text6_ = makeBox<LineBox>(this, model_.Text6, QStringLiteral("Text6"), kText6);
    text5_ = makeBox<LineBox>(this, model_.Text5, QStringLiteral("Text5"), kText5);

    auto* optionStyle = new CompactOptionStyle;
    optionStyle->setParent(this);
    for (std::size_t i = 0; i < option1_.size(); ++i) {
        option1_[i] = new OptionButtonWidget(QLatin1String(kOption1Captions[i]), this);
        option1_[i]->setStyle(optionStyle);
        place(option1_[i], memberName("Option1", i), kOption1[i]);
        QPalette palette = option1_[i]->palette();
        palette.setColor(QPalette::Window, QColor(kOptionBackground));
        option1_[i]->setPalette(palette);
        option1_[i]->setBackgroundRole(QPalette::Window);
        option1_[i]->setAutoFillBackground(true);
    }

    const std::array<QString, 4> captions = {QStringLiteral("自定义颜色"),
                                             QStringLiteral("颜色风格"), QStringLiteral("产生颜色"),
                                             QStringLiteral("Command4")};
    for (std::size_t i = 0; i < command_.size(); ++i) {
        command_[i] = new WholeButton<QPushButton>(captions[i], this);
        place(command_[i], QStringLiteral("Command%1").arg(i + 1), kCommands[i]);
    }
}

void Form4Window::nameForScreenReaders() {
    // The bars and boxes by what they hold; the buttons, the option buttons
    // and the labels speak their captions, the colour cells their colours.
    const std::array<std::pair<QWidget*, QString>, 13> names = {{
        {scColor_[0], QStringLiteral("R")},
        {scColor_[1], QStringLiteral("G")},
        {scColor_[2], QStringLiteral("B")},
        {h1_, QStringLiteral("色阶深度")},
        {text1_[0], QStringLiteral("颜色1")},
        {text1_[1], QStringLiteral("颜色2")},
        {text2_, QStringLiteral("第一前缀")},
        {text3_, QStringLiteral("第二前缀")},
        {tCode_, QStringLiteral("颜色代码")},
        {text4_, QStringLiteral("十进制值")},
        {text6_, QStringLiteral("HTML 颜色")},
        {text5_, QStringLiteral("RGB 颜色")},
        {label4_, QStringLiteral("检视色块")},
    }};
    for (const auto& [widget, name] : names) {
        widget->setAccessibleName(name);
    }
}

template <typename Handler>
void Form4Window::dispatch(Handler&& handler) {
    std::forward<Handler>(handler)();
    refresh();
}

template <std::size_t N>
void Form4Window::connectCells(const std::array<LabelWidget*, N>& cells, CellArray array) {
    for (std::size_t i = 0; i < N; ++i) {
        const int index = static_cast<int>(i);
        connect(cells[i], &LabelWidget::mouseDown, this,
                [this, array, index] { dispatch([&] { form_.cellMouseDown(array, index); }); });
        connect(cells[i], &LabelWidget::dblClick, this,
                [this, array, index] { dispatch([&] { form_.cellDblClick(array, index); }); });
    }
}

void Form4Window::connectEvents() {
    connectCells(label1_, CellArray::Label1);
    connectCells(label2_, CellArray::Label2);
    connectCells(label3_, CellArray::Label3);

    // A bar the user moved stands at its new position before its event runs.
    const auto connectBar = [this](ScrollBarWidget* bar, ScrollValue& value, auto scroll,
                                   auto change) {
        connect(bar, &ScrollBarWidget::scrolled, this, [this, &value, scroll](int moved) {
            value.setByUser(moved);
            dispatch(scroll);
        });
        connect(bar, &ScrollBarWidget::changed, this, [this, &value, change](int moved) {
            value.setByUser(moved);
            dispatch(change);
        });
    };
    for (std::size_t i = 0; i < scColor_.size(); ++i) {
        const int index = static_cast<int>(i);
        connectBar(
            scColor_[i], model_.scColor[i].Value, [this, index] { form_.scColorScroll(index); },
            [this, index] { form_.scColorChange(index); });
    }
    connectBar(
        h1_, model_.H1.Value, [this] { form_.H1Scroll(); }, [this] { form_.H1Change(); });

    const auto onFocus = [this](auto* box, FocusBox which) {
        connect(box, &std::remove_pointer_t<decltype(box)>::gotFocus, this,
                [this, which] { dispatch([&] { form_.gotFocus(which); }); });
    };
    onFocus(text1_[0], FocusBox::Text1_0);
    onFocus(text1_[1], FocusBox::Text1_1);
    onFocus(tCode_, FocusBox::T_CODE);
    onFocus(text4_, FocusBox::Text4);
    onFocus(text5_, FocusBox::Text5);
    onFocus(text6_, FocusBox::Text6);

    for (std::size_t i = 0; i < text1_.size(); ++i) {
        const int index = static_cast<int>(i);
        connect(text1_[i], &LineBox::keyPress, this, [this, index](int code) {
            auto keyCode = static_cast<Integer>(code);
            dispatch([&] { form_.text1KeyPress(index, keyCode); });
        });
    }

    constexpr std::array<void (Form4Handlers::*)(), 4> clicks = {
        &Form4Handlers::command1Click, &Form4Handlers::command2Click, &Form4Handlers::command3Click,
        &Form4Handlers::command4Click};
    for (std::size_t i = 0; i < command_.size(); ++i) {
        connect(command_[i], &QPushButton::clicked, this,
                [this, click = clicks[i]] { dispatch([&] { (form_.*click)(); }); });
    }

    // Selecting a notation has no handler; the model just follows the group.
    for (QRadioButton* option : option1_) {
        connect(option, &QRadioButton::toggled, this, [this] {
            for (std::size_t i = 0; i < option1_.size(); ++i) {
                model_.Option1[i].Value = option1_[i]->isChecked();
            }
        });
    }
}

void Form4Window::setFocusOrder() {
    const std::array<QWidget*, 20> order = {
        command_[0], command_[1], text1_[0], command_[2], tCode_,      option1_[0], option1_[1],
        option1_[2], option1_[3], text1_[1], scColor_[0], scColor_[1], scColor_[2], text2_,
        text3_,      text4_,      text5_,    text6_,      command_[3], h1_,
    };
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void Form4Window::refresh() {
    const WindowModel& m = model_;
    if (m.Form4.Caption != shownCaption_) {
        shownCaption_ = m.Form4.Caption;
        setWindowTitle(QString::fromStdU16String(shownCaption_));
    }
    if (m.Form4.BackColor.get() != shownBackColor_) {
        shownBackColor_ = m.Form4.BackColor.get();
        update();
    }

    applyAll(label1_, m.Label1);
    applyAll(label3_, m.Label3);
    applyAll(label2_, m.Label2);
    applyAll(lbRGB_, m.lbRGB);
    label4_->apply(m.Label4);
    label5_->apply(m.Label5);

    for (std::size_t i = 0; i < scColor_.size(); ++i) {
        scColor_[i]->apply(m.scColor[i].Value.get());
    }
    h1_->apply(m.H1.Value.get());

    for (LineBox* box : {text1_[0], text1_[1], text2_, text3_, text5_, text6_}) {
        box->apply();
    }
    tCode_->apply();
    text4_->apply();

    for (std::size_t i = 0; i < option1_.size(); ++i) {
        if (m.Option1[i].Value && !option1_[i]->isChecked()) {
            const QSignalBlocker b0(option1_[0]), b1(option1_[1]), b2(option1_[2]), b3(option1_[3]);
            option1_[i]->setChecked(true);
        }
    }
}

void Form4Window::paintEvent(QPaintEvent* /*event*/) {
    QPainter(this).fillRect(rect(), toQColor(shownBackColor_, systemColours_));
}

void Form4Window::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // Qt hands on to the window every press that a control leaves alone (most
    // controls use the left button only); those are presses on the control,
    // not on the window. Only the free area is the window's own.
    if (childAt(event->position().toPoint()) != nullptr) {
        return;
    }
    dispatch([&] { form_.formMouseDown(); });
}

void Form4Window::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click is no further press on the window.
    event->accept();
}

}  // namespace window
