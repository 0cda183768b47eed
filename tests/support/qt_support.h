#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include <ostream>

// Lets GoogleTest print Qt's strings and lists in its failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}
inline void PrintTo(const QColor& colour, std::ostream* out) {
    *out << colour.name().toStdString();
}

namespace testing_support {

// The one QApplication of a test program. It exists while the tests run, not
// while CTest lists them, so listing needs no display. Unless told otherwise,
// the tests run on the offscreen platform with a private runtime folder, so a
// test program run by hand behaves as under CTest.
class QtApplication : public testing::Environment {
  public:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
            runtimeDir_ = std::make_unique<QTemporaryDir>();  // created 0700
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir_->path()));
        }
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

  private:
    std::unique_ptr<QTemporaryDir> runtimeDir_;
    int argc_ = 1;
    char name_[6] = "tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

inline testing::Environment* const kQtApplication =
    testing::AddGlobalTestEnvironment(new QtApplication);

// Plays the user in front of modal message boxes: while it lives, it notes
// every message box that becomes the active modal window and presses its OK
// button, so that the code that opened it carries on.
class MessageBoxCloser {
  public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };

    MessageBoxCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            seen.push_back({box->windowTitle(), box->text(), box->standardButtons()});
            whileOpen();
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start(10);
    }

    std::vector<Seen> seen;
    // Runs while each box is still open, before OK is pressed.
    std::function<void()> whileOpen = [] {};

  private:
    QTimer timer_;
};

// The colour that most pixels of `area` (in logical pixels) have in `image`,
// at whatever density it was drawn: a colour cell's own, whatever caption
// it carries.
inline QColor mostCommonColour(const QImage& image, QRect area) {
    const qreal scale = image.devicePixelRatio();
    QHash<QRgb, int> counts;
    for (int y = qRound(area.top() * scale); y < qRound((area.bottom() + 1) * scale); ++y) {
        for (int x = qRound(area.left() * scale); x < qRound((area.right() + 1) * scale); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > mostCount) {
            most = it.key();
            mostCount = it.value();
        }
    }
    return QColor::fromRgb(most);
}

// A control of a window by its designed name ("T_CODE", "Text1(0)"); the
// test fails where there is none.
template <typename Widget = QWidget>
Widget* findControl(const QWidget& window, const QString& name) {
    auto* found = window.findChild<Widget*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Counts the events of one type that reach an object.
class EventCount : public QObject {
  public:
    EventCount(QObject* watched, QEvent::Type type) : type_(type) {
        watched->installEventFilter(this);
    }
    int count = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        count += event->type() == type_ ? 1 : 0;
        return false;
    }

  private:
    QEvent::Type type_;
};

}  // namespace testing_support
