#include "view/form4_window.h"

#include <QAction>
#include <QFont>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <utility>
#include <vector>

#include "colour/forms.h"
#include "platform/qt_text.h"
#include "view/buttons.h"
#include "view/copy_as_menu.h"
#include "view/details_window.h"
#include "view/faces.h"
#include "view/label_widget.h"
#include "view/layout.h"
#include "view/scroll_bar.h"
#include "view/text_boxes.h"

namespace window {
namespace {

using namespace layout;

// The layout was measured for a narrow 8-point interface face; the
// desktop's usual 9 or 10 points of a wider face would clip captions such as
// "HTML" and the previews' fourth line.
constexpr qreal kWindowFontPoints = 8;

static_assert(kOption1.size() == colour::kNotationCount, "one option button per notation");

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

// Blocks the signals of every one of `widgets` while the blockers live.
template <typename Widget, std::size_t N>
std::array<QSignalBlocker, N> blockSignalsOfAll(const std::array<Widget*, N>& widgets) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<QSignalBlocker, N>{QSignalBlocker(widgets[I])...};
    }
    (std::make_index_sequence<N>());
}

}  // namespace

QString memberName(const char* array, std::size_t index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

Form4Window::Form4Window(QWidget* parent)
    : QWidget(parent),
      messageBox_(this, [this] { refresh(); }),
      screenPicker_(this, messageBox_, [this] { refresh(); }),
      form_(model_, platform()),
      exportDialog_(this),
      paletteExport_(model_, platform(), exportDialog_),
      shownBackColor_(model_.Form4.BackColor.get()) {
    const Families families = installedFamilies();
    QFont windowFont = designedFont(families.latin, kWindowFontPoints, FontWeight::Regular);
    windowFont.setFamilies({families.latin, families.chinese});
    setFont(windowFont);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth / kTwipsPerPixel, kClientHeight / kTwipsPerPixel);

    // Created before everything else, the labels lie beneath the boxes,
    // buttons and scroll bars.
    createLabels(families.latin, families.song);
    createControls();
    createShortcuts();
    createInspectorMenus(families);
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
    const QFont cellFont = designedFont(latinFamily, 6.75, FontWeight::Regular);
    for (std::size_t i = 0; i < kRampCells; ++i) {
        const int index = static_cast<int>(i);
        label1_[i] = make(memberName("Label1", i), rampCell(index, RampHalf::Upper), {});
        label3_[i] = make(memberName("Label3", i), rampCell(index, RampHalf::Lower), {});
        label1_[i]->setFont(cellFont);
        label3_[i]->setFont(cellFont);
    }
    for (std::size_t i = 0; i < kRampCells; ++i) {
        const int index = static_cast<int>(i);
        label1_[i]->describeAsColourCell(cellName({CellArray::Label1, index}), label3_[i]);
        label3_[i]->describeAsColourCell(cellName({CellArray::Label3, index}));
    }
    for (std::size_t i = 0; i < kSwatchCells; ++i) {
        const int index = static_cast<int>(i);
        const bool preview = i < kPreviews.size();
        label2_[i] = make(memberName("Label2", i), preview ? kPreviews[i] : swatch(index), {});
        label2_[i]->describeAsColourCell(cellName({CellArray::Label2, index}));
    }
    const QFont readoutFont = designedFont(latinFamily, 8.25, FontWeight::Bold);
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
    QFont depthFont = designedFont(songFamily, 12, FontWeight::Bold);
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
        // Each option button is captioned with the name of its notation.
        option1_[i] = new OptionButtonWidget(toQString(colour::notation(i).name), this);
        option1_[i]->setStyle(optionStyle);
        place(option1_[i], memberName("Option1", i), kOption1[i]);
        QPalette palette = option1_[i]->palette();
        // They sit on the window's designed colour, whatever the window
        // itself later turns to.
        palette.setColor(QPalette::Window, toQColor(kDesignedFormColour, systemColours_));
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

void Form4Window::createShortcuts() {
    // Window shortcuts, so that they work whichever control has the focus,
    // the text boxes included; the code box's menu offers them, in this
    // order, above its edit entries.
    const auto add = [this](const QString& caption, const QString& name, const QKeySequence& keys,
                            auto run) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
        tCode_->addLeadingMenuAction(action);
    };
    add(QStringLiteral("从屏幕取色"), kPickActionName,
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] { pickFromScreen(); });
    add(QStringLiteral("导出调色板…"), kExportActionName, QKeySequence(Qt::CTRL | Qt::Key_S),
        [this] { dispatch([&] { paletteExport_.exportPalette(); }); });
}

void Form4Window::createInspectorMenus(const Families& families) {
    detailsFamilies_ = families;
    copyAs_ = new CopyAsMenu(clipboard_, this);
    auto* showDetails = new QAction(QStringLiteral("颜色详情"), this);
    showDetails->setObjectName(kDetailsActionName);
    showDetails->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    showDetails->setShortcutContext(Qt::WindowShortcut);
    showDetails->setShortcutVisibleInContextMenu(true);
    connect(showDetails, &QAction::triggered, this, &Form4Window::showDetails);
    addAction(showDetails);
    text4_->addLeadingMenuAction(showDetails);
    text4_->addLeadingMenuAction(copyAs_->menuAction());
    for (LineBox* box : {text5_, text6_}) {
        box->addLeadingMenuAction(showDetails);
        box->addLeadingMenuAction(copyAs_->menuAction());
    }
}

void Form4Window::makeDetails() {
    if (details_ == nullptr) {
        details_ = new DetailsWindow(clipboard_, detailsFamilies_, this);
        details_->follow(detailsState());
    }
}

void Form4Window::showDetails() {
    makeDetails();
    details_->open();
}

DetailsState Form4Window::detailsState() const {
    return {form_.inspection(), model_.Color1, model_.Color2};
}

void Form4Window::pickFromScreen() {
    dispatch([this] { form_.pickFromScreen(); });
}

void Form4Window::pickFromScreenOnceDrawn() {
    // The depth readout is the one control that draws its caption a frame
    // after the window's first.
    if (label5_->drawnWhole()) {
        pickFromScreen();
        return;
    }
    connect(
        label5_, &LabelWidget::captionDrawn, this,
        [this] {
            // Queued, to run once the frame that is being painted has been
            // handed to the window system.
            QMetaObject::invokeMethod(this, &Form4Window::pickFromScreen, Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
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

Platform Form4Window::platform() {
    return Platform{systemColours_, clipboard_, messageBox_, screenPicker_};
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
    connectBars();
    connectBoxes();
    connectCommands();
    connectOptions();
}

void Form4Window::connectBars() {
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
}

void Form4Window::connectBoxes() {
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

    const auto onPaste = [this](auto* box, EditBox which) {
        using Box = std::remove_pointer_t<decltype(box)>;
        connect(box, &Box::pasteWanted, this,
                [this, which](ClipboardMode from) { dispatch([&] { form_.paste(which, from); }); });
        connect(box, &Box::textArrived, this, [this, which](const QString& text) {
            dispatch([&] { form_.pasteText(which, text.toStdU16String()); });
        });
    };
    onPaste(text1_[0], EditBox::Text1_0);
    onPaste(text1_[1], EditBox::Text1_1);
    onPaste(text2_, EditBox::Text2);
    onPaste(text3_, EditBox::Text3);
    onPaste(tCode_, EditBox::T_CODE);
    onPaste(text4_, EditBox::Text4);
    onPaste(text5_, EditBox::Text5);
    onPaste(text6_, EditBox::Text6);

    for (std::size_t i = 0; i < text1_.size(); ++i) {
        const int index = static_cast<int>(i);
        connect(text1_[i], &LineBox::keyPress, this, [this, index](int code) {
            auto keyCode = static_cast<Integer>(code);
            dispatch([&] { form_.text1KeyPress(index, keyCode); });
        });
    }
}

void Form4Window::connectCommands() {
    constexpr std::array<void (Form4Handlers::*)(), 4> clicks = {
        &Form4Handlers::command1Click, &Form4Handlers::command2Click, &Form4Handlers::command3Click,
        &Form4Handlers::command4Click};
    for (std::size_t i = 0; i < command_.size(); ++i) {
        connect(command_[i], &QPushButton::clicked, this,
                [this, click = clicks[i]] { dispatch([&] { (form_.*click)(); }); });
    }
}

void Form4Window::connectOptions() {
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
    std::vector<QWidget*> order = {command_[0], command_[1], text1_[0], command_[2], tCode_};
    order.insert(order.end(), option1_.begin(), option1_.end());
    order.insert(order.end(), {text1_[1], scColor_[0], scColor_[1], scColor_[2], text2_, text3_,
                               text4_, text5_, text6_, command_[3], h1_});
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

    // The details window and the copy menu follow the inspector on the
    // event that changed it; both compare before they touch anything.
    if (details_ != nullptr) {
        details_->follow(detailsState());
    }
    const std::optional<Inspection>& inspected = form_.inspection();
    copyAs_->follow(inspected ? std::optional(inspected->colour) : std::nullopt);

    for (std::size_t i = 0; i < option1_.size(); ++i) {
        if (m.Option1[i].Value && !option1_[i]->isChecked()) {
            const auto blockers = blockSignalsOfAll(option1_);
            option1_[i]->setChecked(true);
        }
    }
}

void Form4Window::paintEvent(QPaintEvent* /*event*/) {
    QPainter(this).fillRect(rect(), toQColor(shownBackColor_, systemColours_));
    if (!iconShown_) {
        // The launcher's icon, drawn from its source at whatever size and
        // density the window system asks for; message boxes inherit it. Its
        // vector source brings a plugin and a library and is drawn at six
        // sizes, which the first frame need not wait for: it comes once that
        // frame is on the screen.
        iconShown_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                setWindowIcon(QIcon(QStringLiteral(":/shades.svg")));
                // The details window's two sizes of the Chinese face, its
                // layout and its glyphs take longer than a bare window takes
                // to open: they are made ready here, once the frames that
                // follow the first (the depth readout's caption) are on the
                // screen, so that Ctrl+I has only to show it. Made at the
                // start, they would only slow it.
                QTimer::singleShot(0, this, [this] {
                    makeDetails();
                    details_->prepare();
                });
            },
            Qt::QueuedConnection);
    }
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
