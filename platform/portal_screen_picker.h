#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "handlers/platform.h"

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;
class QWidget;

namespace window {

// A pick by the desktop, through its portal on the session bus, where the
// program cannot read the screen itself (Wayland). The portal answers the
// call with a request object and later tells the outcome by that object's
// Response signal. Where the session offers no portal, a message box says
// that this desktop has no colour picker, and the pick ends with nothing.
// While a pick is open the names of the portal and of its backends on the
// bus are watched. When the portal's owner goes (the portal died, or the
// desktop restarted it), no answer can come, so the pick ends with nothing
// and a message box says so; the next pick asks whoever owns the name then.
// When a backend goes (the desktop's own picker behind the portal), the
// portal still answers, but with the code by which some desktops also
// answer a user's cancel (wlroots: 2 for both; KDE: 1 for a cancel, 2 for
// the backend's death): an answer without a colour after a backend went is
// said as the portal's death is; any other stays silent.
class PortalScreenPicker : public QObject, public ScreenPicker {
    Q_OBJECT

  public:
    PortalScreenPicker(QWidget* window, MessageBox& messageBox);
    // An open request is closed, so that the desktop takes its picker away.
    ~PortalScreenPicker() override;

    void start(Done done) override;

  private slots:
    void response(uint code, const QVariantMap& results);

  private:
    bool open() const { return static_cast<bool>(done_); }
    void listenTo(const QString& requestPath);
    void stopListening();
    void callAnswered(QDBusPendingCallWatcher* call);
    void finish(std::optional<colour::Colour> picked);
    void ownerChanged(const QString& name, const QString& oldOwner);

    QPointer<QWidget> window_;
    MessageBox& messageBox_;
    QString requestPath_;
    std::unique_ptr<QDBusPendingCallWatcher> call_;
    std::unique_ptr<QDBusServiceWatcher> owners_;
    bool backendGone_ = false;  // a backend of the portal went during this pick
    Done done_;
};

}  // namespace window
