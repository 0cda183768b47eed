// The least a plain Qt Widgets program needs to show what the window shows,
// written with nothing of the program's own, for bench_on_x11 to time the
// program against on a real X server.
//
//   fair_floor bare WIDTH HEIGHT
//   fair_floor details WIDTH HEIGHT
//   fair_floor drag
//
// "bare": a plain QWidget of the given size, the toolkit's own start.
// "details": a bare window of the program's size; Ctrl+I opens a second bare
//   window of the given size, parented to it as the program's details window
//   is.
// "drag": the parts of the window that a step of the red slider's drag
//   changes, laid out where the window has them: the 120 ramp cells and the 21
//   previews and swatches, each a filled rectangle with a border and its
//   number or caption, the channel readouts, the three sliders, and the code
//   box showing ten lines. The colours, captions and code text of each
//   position of the red slider are worked out when it is first shown and
//   kept, so that a step to a position shown before costs only what the
//   toolkit needs to show it.
#include <QApplication>
#include <QKeySequence>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QString>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The window's size and where its parts lie, in pixels.
constexpr int kWidth = 632;
constexpr int kHeight = 461;
constexpr int kRampCells = 60;

QRect rampCell(int index, bool lower) {
    return {4 + 48 * (index % 13), 4 + 48 * (index / 13) + (lower ? 24 : 0), 49, 25};
}
// The swatches 2..20, then the two previews.
QRect swatch(int index) {
    static constexpr std::array<std::array<int, 7>, 3> kRows = {{
        {8, 7, 6, 5, 4, 3, 2},
        {9, 10, 11, 12, 13, 14, 15},
        {20, 0, 0, 19, 18, 17, 16},
    }};
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 7; ++k) {
            if (kRows[row][k] == index) {
                return {112 + 40 * k, 252 + 36 * row, index == 20 ? 121 : 41, 37};
            }
        }
    }
    return {};
}
constexpr std::array<QRect, 2> kPreviews = {{{392, 252, 121, 49}, {512, 252, 117, 49}}};
constexpr std::array<QRect, 6> kReadouts = {{
    {392, 200, 18, 16},
    {392, 216, 18, 16},
    {392, 232, 18, 16},
    {604, 200, 22, 16},
    {604, 216, 22, 16},
    {604, 232, 22, 16},
}};
constexpr std::array<QRect, 3> kSliders = {{
    {412, 200, 192, 15},
    {412, 216, 192, 16},
    {412, 232, 192, 16},
}};
constexpr QRect kCodeBox = {8, 304, 85, 53};

// The colours the window derives from its base colour, by the same
// arithmetic, so that a step changes the same cells as in the window: a ramp
// cell moves each channel by its offset, a negative result reflected and a
// result above 255 held there; a swatch shifts red and green by its offset
// and blue in proportion to itself, held within 0..255.
int channel(int value) {
    return std::min(std::abs(value), 255);
}
QColor lighten(QColor colour, int offset) {
    return {channel(colour.red() + offset), channel(colour.green() + offset),
            channel(colour.blue() + offset)};
}
QColor shift(QColor colour, int offset) {
    const auto held = [offset](int value) {
        return offset > 0 ? std::min(value, 255) : std::max(value, 0);
    };
    return {held(colour.red() + offset), held(colour.green() + offset),
            held(colour.blue() + colour.blue() * offset / 192)};
}
// The swatches 3..19: the swatch each shifts, and by how much.
constexpr std::array<std::pair<int, int>, 17> kSwatchShifts = {{
    {2, -24},
    {2, -84},
    {2, -72},
    {2, -32},
    {6, -32},
    {6, -24},
    {6, -22},
    {6, +16},
    {6, +10},
    {6, +5},
    {2, -36},
    {2, -32},
    {2, -48},
    {2, -10},
    {2, -5},
    {2, +16},
    {2, +10},
}};
QColor inverse(QColor colour) {
    return {255 - colour.red(), 255 - colour.green(), 255 - colour.blue()};
}
QString rgbText(QColor colour) {
    return QStringLiteral("RGB(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// A rectangle of one colour with a one-pixel border and its caption's lines
// centred along the top, or a readout without a border.
class Cell : public QWidget {
  public:
    Cell(QRect area, const QFont& font, bool border, QWidget* parent)
        : QWidget(parent), border_(border) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(area);
        setFont(font);
    }

    void show(QColor back, QColor text, const QString& caption) {
        if (back == back_ && text == text_ && caption == caption_) {
            return;
        }
        back_ = back;
        text_ = text;
        caption_ = caption;
        update();
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        QRect inside = rect();
        if (border_) {
            painter.fillRect(inside, Qt::black);
            inside.adjust(1, 1, -1, -1);
        }
        painter.fillRect(inside, back_);
        painter.setPen(text_);
        painter.drawText(inside, Qt::AlignHCenter | Qt::AlignTop, caption_);
    }

  private:
    bool border_;
    QColor back_ = Qt::white;
    QColor text_ = Qt::black;
    QString caption_;
};

struct Shown {
    QColor back;
    QColor text;
    QString caption;
};

// What the window shows at one position of the red slider.
struct Frame {
    std::vector<Shown> cells;       // the ramp's upper and lower cells, swatches 2..20, previews
    std::array<Shown, 2> readouts;  // the red chip and its number
    QString code;
};

Frame frameOf(int red) {
    const QColor base(red, 0, 0);
    Frame frame;
    std::vector<Shown> upper;
    std::vector<Shown> lower;
    for (int i = 0; i < kRampCells; ++i) {
        const QColor colour = lighten(base, 242 - 10 * i);
        upper.push_back({colour, inverse(colour), QString::number(i)});
        lower.push_back({inverse(colour), colour, QString::number(i)});
        if ((i >= 33 && i < 38) || i >= 55) {
            frame.code += QStringLiteral("%1%2=%3\n")
                              .arg(i < 38 ? QStringLiteral("HCol") : QStringLiteral("FCol"))
                              .arg(i < 38 ? i - 32 : i - 54)
                              .arg(rgbText(inverse(colour)));
        }
    }
    frame.cells = upper;
    frame.cells.insert(frame.cells.end(), lower.begin(), lower.end());
    std::array<QColor, 21> swatches;
    swatches[2] = shift(base, 48);
    for (int k = 3; k <= 19; ++k) {
        const auto [source, offset] = kSwatchShifts[static_cast<std::size_t>(k - 3)];
        swatches[static_cast<std::size_t>(k)] =
            shift(swatches[static_cast<std::size_t>(source)], offset);
    }
    swatches[20] = swatches[2];  // at the depth of 0
    for (int k = 2; k <= 20; ++k) {
        frame.cells.push_back(
            {swatches[static_cast<std::size_t>(k)], Qt::black, QString::number(k)});
    }
    for (const auto& [title, colour] : {std::pair{QStringLiteral("Tarnvik"), base},
                                        std::pair{QStringLiteral("Selvane"), inverse(base)}}) {
        const QString caption =
            QStringLiteral("%1\nLong=%2\n%3\n%4")
                .arg(title)
                .arg(colour.red() + 256 * colour.green() + 65536 * colour.blue())
                .arg(colour.name(QColor::HexRgb).toUpper(), rgbText(colour));
        frame.cells.push_back({colour, inverse(colour), caption});
    }
    frame.readouts = {Shown{QColor(red, 0, 0), Qt::white, QStringLiteral("R")},
                      Shown{QColor(red, 0, 0), Qt::white, QString::number(red)}};
    return frame;
}

class DragFloor : public QWidget {
  public:
    DragFloor() {
        setWindowTitle(QStringLiteral("Form1"));
        setFixedSize(kWidth, kHeight);
        setAutoFillBackground(true);
        QPalette background = palette();
        background.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
        setPalette(background);
        QFont windowFont(QStringLiteral("Liberation Sans"));
        windowFont.setPointSizeF(8);
        setFont(windowFont);
        QFont cellFont = windowFont;
        cellFont.setPointSizeF(6.75);
        QFont readoutFont = windowFont;
        readoutFont.setPointSizeF(8.25);
        readoutFont.setBold(true);

        for (int lower = 0; lower < 2; ++lower) {
            for (int i = 0; i < kRampCells; ++i) {
                cells_.push_back(new Cell(rampCell(i, lower != 0), cellFont, true, this));
            }
        }
        for (int k = 2; k <= 20; ++k) {
            cells_.push_back(new Cell(swatch(k), windowFont, true, this));
        }
        for (const QRect& preview : kPreviews) {
            cells_.push_back(new Cell(preview, windowFont, true, this));
        }
        for (const QRect& readout : kReadouts) {
            readouts_.push_back(new Cell(readout, readoutFont, false, this));
        }
        for (const QRect& area : kSliders) {
            auto* slider = new QScrollBar(Qt::Horizontal, this);
            slider->setGeometry(area);
            slider->setRange(0, 255);
            slider->setPageStep(16);
            sliders_.push_back(slider);
        }
        code_ = new QPlainTextEdit(this);
        code_->setGeometry(kCodeBox);
        code_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        code_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        code_->document()->setDocumentMargin(2);
        QPalette white = code_->palette();
        white.setColor(QPalette::Base, Qt::white);
        code_->setPalette(white);

        frames_.resize(256);
        const std::array<QString, 3> channels = {QStringLiteral("R"), QStringLiteral("G"),
                                                 QStringLiteral("B")};
        for (std::size_t i = 0; i < 3; ++i) {
            const QColor chip(i == 0 ? 255 : 0, i == 1 ? 255 : 0, i == 2 ? 255 : 0);
            readouts_[i]->show(chip, Qt::white, channels[i]);
            readouts_[i + 3]->show(chip, Qt::white, QStringLiteral("0"));
        }
        connect(sliders_[0], &QScrollBar::valueChanged, this, &DragFloor::showFrame);
        showFrame(0);
    }

  private:
    void showFrame(int red) {
        std::optional<Frame>& known = frames_[static_cast<std::size_t>(red)];
        if (!known) {
            known = frameOf(red);
        }
        const Frame& frame = *known;
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            cells_[i]->show(frame.cells[i].back, frame.cells[i].text, frame.cells[i].caption);
        }
        readouts_[0]->show(frame.readouts[0].back, Qt::white, frame.readouts[0].caption);
        readouts_[3]->show(frame.readouts[1].back, Qt::white, frame.readouts[1].caption);
        code_->setPlainText(frame.code);
    }

    std::vector<Cell*> cells_;
    std::vector<Cell*> readouts_;
    std::vector<QScrollBar*> sliders_;
    QPlainTextEdit* code_ = nullptr;
    // Each worked out when first shown: the drag's first sweep shows every
    // position before any step is timed.
    std::vector<std::optional<Frame>> frames_;
};

std::unique_ptr<QWidget> bareWindow(const QString& title, int width, int height) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    window->setFixedSize(width, height);
    return window;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const bool sized = argc == 4;
    std::unique_ptr<QWidget> window;
    if (sized && std::strcmp(argv[1], "bare") == 0) {
        window = bareWindow(QStringLiteral("Form1"), std::atoi(argv[2]), std::atoi(argv[3]));
    } else if (sized && std::strcmp(argv[1], "details") == 0) {
        window = bareWindow(QStringLiteral("Form1"), kWidth, kHeight);
        const int width = std::atoi(argv[2]);
        const int height = std::atoi(argv[3]);
        auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), window.get());
        QObject::connect(open, &QShortcut::activated, window.get(), [&window, width, height] {
            auto* details = new QWidget(window.get(), Qt::Window);
            details->setWindowTitle(QStringLiteral("颜色详情"));
            details->resize(width, height);
            details->show();
        });
    } else if (argc == 2 && std::strcmp(argv[1], "drag") == 0) {
        window = std::make_unique<DragFloor>();
    } else {
        return 2;
    }
    window->show();
    return application.exec();
}
