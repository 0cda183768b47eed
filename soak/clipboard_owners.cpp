#include "soak/clipboard_owners.h"

#include <unistd.h>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QImage>
#include <QStandardPaths>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// After Qt's headers: Xlib defines names that Qt uses (None, ...).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace soak {

struct ClipboardOwners::Display {
    explicit Display(::Display* opened)
        : x(opened), clipboard(XInternAtom(x, "CLIPBOARD", False)) {}
    ~Display() { XCloseDisplay(x); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    ::Display* x;
    Atom clipboard;
};

std::unique_ptr<ClipboardOwners> ClipboardOwners::onDisplay() {
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) {
        std::fprintf(stderr, "No xclip to hold the clipboard\n");
        return nullptr;
    }
    ::Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) {
        std::fprintf(stderr, "No X display for the clipboard's owners\n");
        return nullptr;
    }
    return std::unique_ptr<ClipboardOwners>(new ClipboardOwners(std::make_unique<Display>(x)));
}

namespace {

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer png(&bytes);
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    return bytes;
}

}  // namespace

ClipboardOwners::ClipboardOwners(std::unique_ptr<Display> display) : display_(std::move(display)) {
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::darkCyan);
    smallImage_ = pngOf(small);
    // Noise, which PNG cannot make much smaller.
    QImage large(512, 512, QImage::Format_RGB32);
    std::uint32_t state = 1;
    for (int y = 0; y < large.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(large.scanLine(y));
        for (int x = 0; x < large.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = 0xFF000000u | (state >> 8);
        }
    }
    largeImage_ = pngOf(large);
}

ClipboardOwners::~ClipboardOwners() {
    for (Owner& owner : owners_) {
        owner.process->kill();
        owner.process->waitForFinished();
    }
}

void ClipboardOwners::offerText(Which which, const QByteArray& utf8) {
    take(which, {}, utf8);
}

void ClipboardOwners::offerImageOnly(Which which, ImageSize size) {
    take(which, {QStringLiteral("-t"), QStringLiteral("image/png")},
         size == ImageSize::Small ? smallImage_ : largeImage_);
}

void ClipboardOwners::leaveNobody(Which which) {
    take(which, {}, QByteArrayLiteral("soon gone"));
    // Every xclip that held it quits; unless the program took it back, the
    // server then names nobody.
    for (Owner& owner : owners_) {
        if (owner.which == which) {
            owner.process->kill();
            owner.process->waitForFinished();
        }
    }
    if (!waitFor([this, which] { return owner(which) == 0 || programOwns(which); }, 10000)) {
        std::fprintf(stderr, "The server kept an owner of a selection whose owner quit\n");
        std::exit(1);
    }
}

void ClipboardOwners::take(Which which, const QStringList& type, const QByteArray& data) {
    // An xclip ends by itself once another client takes what it held.
    std::erase_if(
        owners_, [](const Owner& owner) { return owner.process->state() == QProcess::NotRunning; });
    auto process = std::make_unique<QProcess>();
    QStringList arguments = {
        QStringLiteral("-quiet"), QStringLiteral("-selection"),
        which == Which::Clipboard ? QStringLiteral("clipboard") : QStringLiteral("primary")};
    arguments << type << QStringLiteral("-i");
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setReadChannel(QProcess::StandardError);
    process->start(QStringLiteral("xclip"), arguments);
    process->write(data);
    process->closeWriteChannel();
    // xclip says that it waits for requests once it has asked for the
    // selection; the server has the request when the owner is no longer the
    // program. The program may take it back at once, so that is not waited
    // for long.
    QByteArray said;
    const QDeadlineTimer deadline(10000);
    while (!said.contains("Waiting for selection requests")) {
        if (deadline.hasExpired() || !process->waitForReadyRead(int(deadline.remainingTime()))) {
            std::fprintf(stderr, "xclip did not take the %s: %s\n",
                         which == Which::Clipboard ? "clipboard" : "primary selection",
                         qPrintable(process->errorString()));
            std::exit(1);
        }
        said += process->readAll();
    }
    waitFor([this, which] { return owner(which) != 0 && !programOwns(which); }, 200);
    ++changes_;
    owners_.push_back({which, std::move(process)});
}

bool ClipboardOwners::waitFor(const std::function<bool()>& reached, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        // The program answers the server meanwhile, as it loses what it held.
        QApplication::processEvents();
        if (reached()) {
            return true;
        }
        usleep(500);
    }
    return false;
}

bool ClipboardOwners::programOwns(Which which) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return which == Which::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
}

unsigned long ClipboardOwners::owner(Which which) const {
    return XGetSelectionOwner(display_->x,
                              which == Which::Clipboard ? display_->clipboard : XA_PRIMARY);
}

}  // namespace soak
