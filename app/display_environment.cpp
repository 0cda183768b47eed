#include "app/display_environment.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QVersionNumber>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {
namespace {

// As a program ends that could not do its work.
constexpr int kNoDisplayStatus = 1;

// The name under which the program's title bar plugin offers itself.
constexpr char kTitleBarKey[] = "shades";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The platforms Qt will try, as "-platform" or QT_QPA_PLATFORM names them
// ("wayland;xcb", "xcb:option"); empty for Qt's own choice.
std::string requestedPlatforms(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") {
            return argv[i + 1];
        }
    }
    return environment("QT_QPA_PLATFORM");
}

struct DisplaysNeeded {
    bool x11 = false;
    bool wayland = false;
};

// Which display servers the requested platforms talk to; none where any of
// them needs no display server of these two (offscreen, minimal, vnc …).
std::optional<DisplaysNeeded> displaysNeeded(std::string_view platforms) {
    if (platforms.empty()) {
        // Qt tries X11, and Wayland where the session names a compositor.
        return DisplaysNeeded{.x11 = true, .wayland = !environment("WAYLAND_DISPLAY").empty()};
    }
    DisplaysNeeded needed;
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        const std::string_view entry = platforms.substr(0, end);
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name == "xcb") {
            needed.x11 = true;
        } else if (name.starts_with("wayland")) {
            needed.wayland = true;
        } else {
            return std::nullopt;
        }
        platforms = end == std::string_view::npos ? std::string_view() : platforms.substr(end + 1);
    }
    return needed;
}

bool x11Answers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// The compositor's socket as the Wayland client library finds it.
std::string waylandDisplayName() {
    const std::string name = environment("WAYLAND_DISPLAY");
    return name.empty() ? std::string("wayland-0") : name;
}

bool waylandAnswers() {
    if (!environment("WAYLAND_SOCKET").empty()) {
        return true;  // a connection handed down by the compositor
    }
    std::string path = waylandDisplayName();
    if (path.front() != '/') {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return false;
        }
        path = runtime + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

// Whether a program of this name lies in one of the folders of PATH.
bool onPath(std::string_view program) {
    const std::string variable = environment("PATH");
    std::string_view folders = variable;
    std::string path;
    while (!folders.empty()) {
        const std::size_t colon = std::min(folders.find(':'), folders.size());
        path.assign(folders.substr(0, colon));
        path += '/';
        path += program;
        if (colon > 0 && ::access(path.c_str(), X_OK) == 0) {
            return true;
        }
        folders.remove_prefix(std::min(colon + 1, folders.size()));
    }
    return false;
}

// Ends the program when none of the display servers it needs answers.
void requireDisplay(int argc, char** argv) {
    const std::optional<DisplaysNeeded> needed = displaysNeeded(requestedPlatforms(argc, argv));
    if (!needed || (needed->x11 && x11Answers()) || (needed->wayland && waylandAnswers())) {
        return;
    }
    std::vector<std::string> silent;
    if (needed->x11 && !environment("DISPLAY").empty()) {
        silent.push_back(environment("DISPLAY"));
    }
    if (needed->wayland && (!environment("WAYLAND_DISPLAY").empty() || !needed->x11)) {
        silent.push_back(waylandDisplayName());
    }
    std::string message;
    if (silent.empty()) {
        message = "没有可以打开窗口的显示器";
    } else {
        message = "显示器 " + silent.front();
        for (std::size_t i = 1; i < silent.size(); ++i) {
            message += "、" + silent[i];
        }
        message += " 没有应答";
    }
    // The virtual display is an X server, so a request for Wayland alone
    // must give way to X11 there.
    const std::string platform = needed->x11 ? "" : "QT_QPA_PLATFORM=xcb ";
    // A machine with only the program installed may lack the virtual
    // display: then the package that brings it is named first.
    const std::string install = onPath("xvfb-run") ? "" : "安装 xvfb 软件包后，";
    message +=
        "；" + install + "可以在虚拟显示器上运行：" + platform + "xvfb-run -a " + argv[0] + '\n';
    std::fputs(message.c_str(), stderr);
    std::exit(kNoDisplayStatus);
}

// Offers Qt the program's title bar for Wayland windows, from the plugin
// folder that lies beside the program as the build and the installation lay
// it out. Qt's interface for title bars holds within one minor version, so
// a Qt other than the one built against keeps its own.
void offerTitleBar() {
#ifdef SHADES_PLUGIN_DIR_FROM_BIN
    const QVersionNumber running = QVersionNumber::fromString(QLatin1String(qVersion()));
    if (running.majorVersion() != QT_VERSION_MAJOR || running.minorVersion() != QT_VERSION_MINOR) {
        return;
    }
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return;
    }
    const std::filesystem::path plugins =
        (program.parent_path() / SHADES_PLUGIN_DIR_FROM_BIN).lexically_normal();
    if (!std::filesystem::is_directory(plugins / "wayland-decoration-client", error)) {
        return;
    }
    QCoreApplication::addLibraryPath(QString::fromStdString(plugins.string()));
    if (environment("QT_WAYLAND_DECORATION").empty()) {
        qputenv("QT_WAYLAND_DECORATION", kTitleBarKey);
    }
#endif
}

}  // namespace

DisplayEnvironment DisplayEnvironment::prepare(int argc, char** argv) {
    requireDisplay(argc, argv);
    DisplayEnvironment prepared;
    // Qt warns when a session gives it no runtime folder, as xvfb-run and
    // service managers do; a private one of the program's own serves.
    if (environment("XDG_RUNTIME_DIR").empty()) {
        prepared.runtimeFolder_ =
            RuntimeFolder::make(QFile::encodeName(QDir::tempPath()).toStdString());
        if (prepared.runtimeFolder_ != nullptr) {
            qputenv("XDG_RUNTIME_DIR", prepared.runtimeFolder_->path().c_str());
        }
    }
    offerTitleBar();
    return prepared;
}

}  // namespace app
