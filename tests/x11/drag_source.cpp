// Another program to drag from: a small window in the screen's top left
// corner that starts a drag with what its arguments name as soon as a button
// goes down on it, and prints "ready" once it is on the screen and the drop's
// action when the drag ends. It stays until it is ended: the target of a drop
// asks the source for the data only after the drag has ended.
//
//   drag_source text TEXT | image | nothing
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class Source : public QWidget {
  public:
    explicit Source(QMimeData* (*make)(const QString&), QString text)
        : make_(make), text_(std::move(text)) {}

  protected:
    void mousePressEvent(QMouseEvent* /*event*/) override {
        auto* drag = new QDrag(this);
        drag->setMimeData(make_(text_));
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("dropped %d\n", static_cast<int>(action));
        std::fflush(stdout);
    }

  private:
    QMimeData* (*make_)(const QString&);
    QString text_;
};

QMimeData* text(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

QMimeData* image(const QString& /*text*/) {
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    return data;
}

QMimeData* nothing(const QString& /*text*/) {
    return new QMimeData;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QString kind = arguments.value(1);
    QMimeData* (*make)(const QString&) = kind == QLatin1String("text")    ? text
                                         : kind == QLatin1String("image") ? image
                                                                          : nothing;
    Source source(make, arguments.value(2));
    source.setWindowTitle(QStringLiteral("drag source"));
    source.setGeometry(0, 0, 120, 80);
    source.show();
    QTimer::singleShot(0, &source, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return application.exec();
}
