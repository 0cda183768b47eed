#include "platform/portal_screen_picker.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QUuid>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>

namespace window {
namespace {

// The session bus, connected at the first pick rather than at start-up.
QDBusConnection bus() {
    return QDBusConnection::sessionBus();
}

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
// The names under which the portal's backends serve it, one a desktop
// ("org.freedesktop.impl.portal.desktop.wlr"): Qt watches the names a name
// ending in "*" begins, as the bus's own namespace of names.
const QString kBackends = QStringLiteral("org.freedesktop.impl.portal.desktop*");

constexpr uint kResponseSuccess = 0;

constexpr char16_t kNoPicker[] = u"这个桌面没有提供屏幕取色器。";
constexpr char16_t kPickerGone[] = u"桌面的屏幕取色器在取色时退出了，颜色没有改变。请再取一次。";

// The portal's request object for a token, which the portal documents so
// that a caller can listen before it calls: the caller's unique bus name
// without its colon and with underscores for dots, then the token.
QString requestPath(const QDBusConnection& bus, const QString& token) {
    QString sender = bus.baseService();
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

// The window that the desktop's picker belongs to, where the portal can
// tell it (an X11 window id); elsewhere the desktop chooses.
QString parentWindow(QWidget* window) {
    if (window == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return {};
    }
    return QStringLiteral("x11:%1").arg(window->winId(), 0, 16);
}

// The errors by which a bus says that nobody there offers the picker.
bool noPicker(const QDBusError& error) {
    constexpr std::array kMissing = {QDBusError::ServiceUnknown, QDBusError::UnknownObject,
                                     QDBusError::UnknownInterface, QDBusError::UnknownMethod,
                                     QDBusError::Disconnected};
    return std::find(kMissing.begin(), kMissing.end(), error.type()) != kMissing.end();
}

// The colour of a portal's answer: three channels in 0..1, each rounded to
// the nearest of 0..255; nothing for anything else.
std::optional<colour::Colour> portalColour(const QVariant& value) {
    if (value.metaType() != QMetaType::fromType<QDBusArgument>()) {
        return std::nullopt;
    }
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)")) {
        return std::nullopt;
    }
    std::array<double, 3> channels{};
    argument.beginStructure();
    argument >> channels[0] >> channels[1] >> channels[2];
    argument.endStructure();
    std::array<int, 3> rounded{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (!(channels[i] >= 0.0 && channels[i] <= 1.0)) {
            return std::nullopt;
        }
        rounded[i] = static_cast<int>(std::lround(channels[i] * 255.0));
    }
    return colour::Colour::fromRgb(rounded[0], rounded[1], rounded[2]);
}

}  // namespace

PortalScreenPicker::PortalScreenPicker(QWidget* window, MessageBox& messageBox)
    : window_(window), messageBox_(messageBox) {}

PortalScreenPicker::~PortalScreenPicker() {
    if (!requestPath_.isEmpty()) {
        bus().call(QDBusMessage::createMethodCall(kPortalService, requestPath_, kRequestInterface,
                                                  QStringLiteral("Close")),
                   QDBus::NoBlock);
        stopListening();
    }
}

void PortalScreenPicker::start(Done done) {
    done_ = std::move(done);
    if (!bus().isConnected()) {
        messageBox_.show(kNoPicker);
        finish(std::nullopt);
        return;
    }
    // Watching the owners starts before the call too, so that an owner that
    // goes at any time after it is seen.
    if (!owners_) {
        owners_ = std::make_unique<QDBusServiceWatcher>(QString(), bus(),
                                                        QDBusServiceWatcher::WatchForOwnerChange);
        connect(owners_.get(), &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString& name, const QString& oldOwner, const QString& /*new*/) {
                    ownerChanged(name, oldOwner);
                });
    }
    backendGone_ = false;
    owners_->setWatchedServices({kPortalService, kBackends});
    // Listening starts before the call, as the portal may answer before
    // its reply with the request's path arrives.
    const QString token = QStringLiteral("shades_") + QUuid::createUuid().toString(QUuid::Id128);
    listenTo(requestPath(bus(), token));

    QDBusMessage call = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, kScreenshotInterface, QStringLiteral("PickColor"));
    call << parentWindow(window_) << QVariantMap{{QStringLiteral("handle_token"), token}};
    call_ = std::make_unique<QDBusPendingCallWatcher>(bus().asyncCall(call));
    connect(call_.get(), &QDBusPendingCallWatcher::finished, this,
            &PortalScreenPicker::callAnswered);
}

void PortalScreenPicker::callAnswered(QDBusPendingCallWatcher* call) {
    const QDBusPendingReply<QDBusObjectPath> reply = *call;
    call_.release()->deleteLater();
    if (!open()) {
        return;  // the answer came first
    }
    if (reply.isError()) {
        stopListening();
        if (noPicker(reply.error())) {
            messageBox_.show(kNoPicker);
        }
        finish(std::nullopt);
        return;
    }
    // A portal older than the documented path names a request of its own.
    const QString path = reply.value().path();
    if (path != requestPath_) {
        stopListening();
        listenTo(path);
    }
}

void PortalScreenPicker::response(uint code, const QVariantMap& results) {
    stopListening();
    if (code == kResponseSuccess) {
        finish(portalColour(results.value(QStringLiteral("color"))));
        return;
    }
    if (backendGone_) {
        messageBox_.show(kPickerGone);
    }
    finish(std::nullopt);
}

void PortalScreenPicker::ownerChanged(const QString& name, const QString& oldOwner) {
    // A name that gains its first owner takes no request of ours with it.
    if (!open() || oldOwner.isEmpty()) {
        return;
    }
    if (name != kPortalService) {
        backendGone_ = true;  // the portal answers for it
        return;
    }
    stopListening();
    call_.reset();  // its answer, if one still came, would be for a pick that ended
    messageBox_.show(kPickerGone);
    finish(std::nullopt);
}

void PortalScreenPicker::listenTo(const QString& path) {
    requestPath_ = path;
    bus().connect(kPortalService, requestPath_, kRequestInterface, QStringLiteral("Response"), this,
                  SLOT(response(uint, QVariantMap)));
}

void PortalScreenPicker::stopListening() {
    bus().disconnect(kPortalService, requestPath_, kRequestInterface, QStringLiteral("Response"),
                     this, SLOT(response(uint, QVariantMap)));
    requestPath_.clear();
}

void PortalScreenPicker::finish(std::optional<colour::Colour> picked) {
    if (owners_) {
        owners_->setWatchedServices({});
    }
    Done done = std::move(done_);
    done_ = nullptr;
    if (done) {
        done(picked);
    }
}

}  // namespace window
