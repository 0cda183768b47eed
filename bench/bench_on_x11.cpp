// The program itself on a real X server, against the fair floor
// (fair_floor.cpp): the program's own binary, started through its main(),
// driven with real X input (XTest) and timed by what the X server sees drawn
// (the DAMAGE extension), not by anything the programs report about
// themselves. Run it under a window manager on an X server of its own:
//
//   tests/x11/run_on_xvfb.sh --wm --screen 1600x1200x24 -- build/bench/bench_on_x11
//
// StartUp: exec to the first complete frame of the window (the moment 90 %
//   of the mapped window has been drawn) and the peak resident memory at
//   that moment, the program against a bare window of its size, and against
//   the fair floor's window, which draws the cells' Latin text and no
//   Chinese: what drawing text at all costs a Qt program.
// DragStep: a mouse move on the red slider's thumb to the first drawing
//   that follows it, the program against the fair floor, both on the screen
//   side by side and dragged in turn, a sweep from 0 to 255 and back each.
// DetailsWindow: Ctrl+I to the first complete frame of the window it opens,
//   in a program that has just started and settled, against a bare window
//   that opens on Ctrl+I a bare window of the size the program's details
//   window has.
//
// Every iteration runs each version once, starting with the next one in
// turn; the counters are the medians of all the iterations' samples and
// their ratios.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// A first frame is complete when this share of the window has been drawn.
constexpr double kCompleteShare = 0.9;
// A window that has drawn nothing for this long has finished what it was
// doing; a step's drawing comes in one burst well within it.
constexpr auto kQuiet = std::chrono::milliseconds(4);
constexpr auto kSettled = std::chrono::milliseconds(300);
constexpr auto kPatience = std::chrono::seconds(20);

// Where the red slider lies in both windows, in the window's pixels, and
// where its thumb is at 0: just right of the arrow button at its left end.
constexpr int kSliderLeft = 412;
constexpr int kSliderTop = 200;
constexpr int kSliderHeight = 15;
constexpr int kThumbAtZero = 24;

std::filesystem::path buildFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// The programs started for the measurement now running.
std::vector<pid_t>& running() {
    static std::vector<pid_t> pids;
    return pids;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench_on_x11: %s\n", what.c_str());
    for (const pid_t pid : running()) {
        ::kill(pid, SIGCONT);
        ::kill(pid, SIGKILL);
    }
    std::exit(1);
}

// The X connection and what it has seen of the windows on the screen.
class Screen {
  public:
    struct Window {
        ::Window id = 0;
        pid_t pid = 0;  // from _NET_WM_PID, once mapped
        bool mapped = false;
        int width = 0;
        int height = 0;
        std::vector<unsigned char> drawn;  // one byte a pixel, since the map
        long drawnPixels = 0;
        Clock::time_point lastDrawn;
        std::optional<Clock::time_point> complete;
    };

    Screen() {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) {
            fail("no X display; run it under tests/x11/run_on_xvfb.sh --wm");
        }
        int error = 0;
        int major = 0;
        int minor = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error) ||
            !XTestQueryExtension(display_, &error, &error, &major, &minor)) {
            fail("the X server has no DAMAGE or no XTEST extension");
        }
        XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });  // windows come and go
        root_ = DefaultRootWindow(display_);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
        XSync(display_, False);
    }
    ~Screen() { XCloseDisplay(display_); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Handles the events that arrive until `deadline`, or until `done` holds.
    void pump(Clock::time_point deadline, const std::function<bool()>& done) {
        while (!done()) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                handle(event, Clock::now());
                if (done()) {
                    return;
                }
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return;
            }
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            ::poll(&connection, 1, static_cast<int>((left.count() + 999) / 1000));
        }
    }

    // The first mapped window of `pid` that maps after `since` windows of it
    // have been seen, once it is complete.
    Window& completeWindow(pid_t pid, std::size_t since) {
        Window* found = nullptr;
        pump(Clock::now() + kPatience, [&] {
            found = nthWindow(pid, since);
            return found != nullptr && found->complete;
        });
        if (found == nullptr || !found->complete) {
            fail("no complete frame of a window of process " + std::to_string(pid));
        }
        return *found;
    }

    std::size_t windowsOf(pid_t pid) {
        std::size_t count = 0;
        for (const auto& [id, window] : windows_) {
            count += window.mapped && window.pid == pid ? 1 : 0;
        }
        return count;
    }

    // Waits until `window` has drawn nothing for `quiet`.
    void waitQuiet(const Window& window, Clock::duration quiet) {
        const auto deadline = Clock::now() + kPatience;
        auto since = std::max(window.lastDrawn, Clock::now());
        while (Clock::now() < deadline) {
            pump(since + quiet, [] { return false; });
            if (window.lastDrawn <= since) {
                return;
            }
            since = window.lastDrawn;
        }
        fail("a window never stopped drawing");
    }

    // The first drawing into `window` after now, within `within`.
    std::optional<Clock::time_point> nextDrawing(const Window& window, Clock::duration within) {
        const auto before = window.lastDrawn;
        pump(Clock::now() + within, [&] { return window.lastDrawn != before; });
        if (window.lastDrawn == before) {
            return std::nullopt;
        }
        return window.lastDrawn;
    }

    // Where a point of `window` lies on the screen.
    std::pair<int, int> onScreen(const Window& window, int x, int y) {
        int rootX = 0;
        int rootY = 0;
        ::Window child = 0;
        XTranslateCoordinates(display_, window.id, root_, x, y, &rootX, &rootY, &child);
        return {rootX, rootY};
    }

    // Asks the window manager to move `window` to a point of the screen.
    void move(const Window& window, int x, int y) {
        XMoveWindow(display_, window.id, x, y);
        XSync(display_, False);
    }

    void movePointer(int x, int y) {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XFlush(display_);
    }
    void button(bool down) {
        XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
        XFlush(display_);
    }
    void key(KeySym symbol, bool down) {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, symbol), down ? True : False,
                          CurrentTime);
        XFlush(display_);
    }

  private:
    void handle(const XEvent& event, Clock::time_point at) {
        if (event.type == CreateNotify) {
            const XCreateWindowEvent& created = event.xcreatewindow;
            if (created.override_redirect) {
                return;
            }
            Window& window = windows_[created.window];
            window = Window{};
            window.id = created.window;
            window.width = created.width;
            window.height = created.height;
            XSelectInput(display_, created.window, StructureNotifyMask);
            // Each rectangle drawn is reported; the window's damage goes with it.
            XDamageCreate(display_, created.window, XDamageReportRawRectangles);
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display_, created.window, &attributes) != 0 &&
                attributes.map_state != IsUnmapped) {
                mapped(window);
            }
        } else if (event.type == MapNotify) {
            const auto known = windows_.find(event.xmap.window);
            if (known != windows_.end() && !known->second.mapped) {
                mapped(known->second);
            }
        } else if (event.type == ConfigureNotify) {
            const auto known = windows_.find(event.xconfigure.window);
            if (known != windows_.end() && !known->second.mapped) {
                known->second.width = event.xconfigure.width;
                known->second.height = event.xconfigure.height;
            }
        } else if (event.type == DestroyNotify) {
            // The server hands the same ids out again to later clients.
            windows_.erase(event.xdestroywindow.window);
            std::erase(mappedOrder_, event.xdestroywindow.window);
        } else if (event.type == damageEvent_ + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const auto known = windows_.find(damage.drawable);
            if (known != windows_.end() && known->second.mapped) {
                drawn(known->second, damage.area, at);
            }
        }
    }

    void mapped(Window& window) {
        window.mapped = true;
        window.drawn.assign(static_cast<std::size_t>(window.width) * window.height, 0);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window.id, pidAtom_, 0, 1, False, XA_CARDINAL, &type,
                               &format, &items, &after, &data) == Success &&
            data != nullptr) {
            if (items == 1 && format == 32) {
                window.pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
            }
            XFree(data);
        }
        mappedOrder_.push_back(window.id);
    }

    void drawn(Window& window, const XRectangle& area, Clock::time_point at) {
        window.lastDrawn = at;
        const int right = std::min<int>(area.x + area.width, window.width);
        const int bottom = std::min<int>(area.y + area.height, window.height);
        for (int y = std::max<int>(area.y, 0); y < bottom; ++y) {
            for (int x = std::max<int>(area.x, 0); x < right; ++x) {
                unsigned char& pixel = window.drawn[static_cast<std::size_t>(y) * window.width + x];
                window.drawnPixels += pixel == 0 ? 1 : 0;
                pixel = 1;
            }
        }
        if (!window.complete && window.drawnPixels >= kCompleteShare * window.drawn.size()) {
            window.complete = at;
        }
    }

    Window* nthWindow(pid_t pid, std::size_t n) {
        std::size_t seen = 0;
        for (::Window id : mappedOrder_) {
            const auto known = windows_.find(id);
            if (known == windows_.end() || known->second.pid != pid) {
                continue;
            }
            if (seen++ == n) {
                return &known->second;
            }
        }
        return nullptr;
    }

    Display* display_ = nullptr;
    ::Window root_ = 0;
    int damageEvent_ = 0;
    Atom pidAtom_ = 0;
    std::map<::Window, Window> windows_;
    std::vector<::Window> mappedOrder_;
};

Screen& screen() {
    static Screen shared;
    return shared;
}

// A program started for a measurement, ended with it.
class Process {
  public:
    explicit Process(std::vector<std::string> arguments) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        started_ = Clock::now();
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            fail("cannot start " + arguments[0]);
        }
        running().push_back(pid_);
    }
    ~Process() {
        std::erase(running(), pid_);
        ::kill(pid_, SIGCONT);
        ::kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    Clock::time_point started() const { return started_; }

    // The peak resident memory so far, in MiB, read with the process
    // stopped so that it cannot grow meanwhile.
    double peakMiB() const {
        ::kill(pid_, SIGSTOP);
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string field;
        double kib = 0;
        while (status >> field) {
            if (field == "VmHWM:") {
                status >> kib;
                break;
            }
            status.ignore(1 << 12, '\n');
        }
        ::kill(pid_, SIGCONT);
        return kib / 1024;
    }

    // Waits until the process uses no processor time for a while: what it
    // does after its first frame is over.
    void waitIdle() const {
        const std::string stat = "/proc/" + std::to_string(pid_) + "/schedstat";
        const auto running = [&] {
            std::ifstream in(stat);
            unsigned long long nanoseconds = 0;
            in >> nanoseconds;
            return nanoseconds;
        };
        const auto deadline = Clock::now() + kPatience;
        auto before = running();
        while (Clock::now() < deadline) {
            screen().pump(Clock::now() + kSettled, [] { return false; });
            const auto now = running();
            if (now - before < 1'000'000) {
                return;
            }
            before = now;
        }
        fail("process " + std::to_string(pid_) + " never settled");
    }

  private:
    pid_t pid_ = 0;
    Clock::time_point started_;
};

std::vector<std::string> program() {
    return {(buildFolder() / "app" / "shades").string()};
}
std::vector<std::string> floorProgram(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), (buildFolder() / "bench" / "fair_floor").string());
    return arguments;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Samples of several versions taken in turn, reported as medians and the
// ratio of the first version's median to each other's.
class Samples {
  public:
    explicit Samples(std::vector<std::string> names) : names_(std::move(names)) {
        values_.resize(names_.size());
    }
    const std::vector<std::string>& names() const { return names_; }
    void add(std::size_t version, double value) { values_[version].push_back(value); }
    void add(std::size_t version, const std::vector<double>& values) {
        values_[version].insert(values_[version].end(), values.begin(), values.end());
    }

    void report(benchmark::State& state, const std::string& unit) const {
        for (std::size_t v = 0; v < names_.size(); ++v) {
            state.counters[names_[v] + "_" + unit] = median(values_[v]);
        }
        for (std::size_t v = 1; v < names_.size(); ++v) {
            const double other = median(values_[v]);
            state.counters[names_[0] + "_" + unit + "/" + names_[v]] =
                other > 0 ? median(values_[0]) / other : 0;
        }
    }

  private:
    std::vector<std::string> names_;
    std::vector<std::vector<double>> values_;
};

// Runs `measure` on each version once an iteration, starting with the next
// version each time.
void inTurn(benchmark::State& state, std::size_t versions,
            const std::function<void(std::size_t)>& measure) {
    std::size_t first = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < versions; ++k) {
            measure((first + k) % versions);
        }
        first = (first + 1) % versions;
    }
}

// The window size of the program's window.
constexpr int kWindowWidth = 632;
constexpr int kWindowHeight = 461;

void StartUp(benchmark::State& state) {
    const std::vector<std::vector<std::string>> commands = {
        program(),
        floorProgram({"bare", std::to_string(kWindowWidth), std::to_string(kWindowHeight)}),
        floorProgram({"drag"})};
    Samples times({"shades", "bare", "floor"});
    Samples memory({"shades", "bare", "floor"});
    inTurn(state, commands.size(), [&](std::size_t version) {
        const Process process(commands[version]);
        const Screen::Window& window = screen().completeWindow(process.pid(), 0);
        memory.add(version, process.peakMiB());
        times.add(version, Milliseconds(*window.complete - process.started()).count());
        process.waitIdle();
    });
    times.report(state, "ms");
    memory.report(state, "MiB");
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->Iterations(15);

// One version's window with its red slider, dragged in sweeps.
class Dragged {
  public:
    explicit Dragged(std::vector<std::string> command)
        : process_(std::move(command)), window_(&screen().completeWindow(process_.pid(), 0)) {
        process_.waitIdle();
    }

    // Finds where the window now lies, once it has settled where it is.
    void place() {
        screen().waitQuiet(*window_, kSettled);
        start_ =
            screen().onScreen(*window_, kSliderLeft + kThumbAtZero, kSliderTop + kSliderHeight / 2);
    }

    const Screen::Window& window() const { return *window_; }

    // A sweep of the thumb from 0 to the end and back, each step timed from
    // the move to the first drawing after it. The first sweep finds how far
    // the thumb goes: the step after the end draws nothing.
    std::vector<double> sweep() {
        Screen& x = screen();
        x.movePointer(start_.first, start_.second);
        x.waitQuiet(*window_, kSettled);
        x.button(true);
        x.waitQuiet(*window_, kSettled);
        std::vector<double> steps;
        const auto step = [&](int offset, Clock::duration within) {
            const auto moved = Clock::now();
            x.movePointer(start_.first + offset, start_.second);
            const std::optional<Clock::time_point> drawn = x.nextDrawing(*window_, within);
            if (drawn) {
                steps.push_back(std::chrono::duration<double, std::micro>(*drawn - moved).count());
                x.waitQuiet(*window_, kQuiet);
            }
            return drawn.has_value();
        };
        if (span_ == 0) {
            while (step(span_ + 1, kSettled)) {
                ++span_;
            }
            if (span_ < 100) {
                fail("the press missed the red slider's thumb");
            }
        } else {
            for (int offset = 1; offset <= span_; ++offset) {
                if (!step(offset, kPatience)) {
                    fail("a step of the drag drew nothing");
                }
            }
        }
        for (int offset = span_ - 1; offset >= 0; --offset) {
            if (!step(offset, kPatience)) {
                fail("a step of the drag drew nothing");
            }
        }
        x.button(false);
        x.waitQuiet(*window_, kSettled);
        return steps;
    }

  private:
    Process process_;
    const Screen::Window* window_;
    std::pair<int, int> start_;
    int span_ = 0;
};

void DragStep(benchmark::State& state) {
    std::vector<std::unique_ptr<Dragged>> versions;
    versions.push_back(std::make_unique<Dragged>(program()));
    versions.push_back(std::make_unique<Dragged>(floorProgram({"drag"})));
    // Side by side, so that neither covers the other.
    screen().move(versions[0]->window(), 0, 0);
    screen().move(versions[1]->window(), kWindowWidth + 40, 0);
    for (auto& version : versions) {
        version->place();
    }
    const auto [left0, top0] = screen().onScreen(versions[0]->window(), 0, 0);
    const auto [left1, top1] = screen().onScreen(versions[1]->window(), 0, 0);
    if (std::abs(left0 - left1) < kWindowWidth && std::abs(top0 - top1) < kWindowHeight) {
        fail("the two windows overlap; give the X server a screen that holds both side by side");
    }
    for (auto& version : versions) {
        version->sweep();  // the first steps fill the window and find the thumb's end
    }
    Samples steps({"shades", "floor"});
    inTurn(state, versions.size(),
           [&](std::size_t version) { steps.add(version, versions[version]->sweep()); });
    steps.report(state, "us");
}
BENCHMARK(DragStep)->Unit(benchmark::kMillisecond)->Iterations(6);

// Ctrl+I in a window that has settled, timed to the first complete frame of
// the window it opens; returns that window's size too.
struct Opened {
    double milliseconds;
    int width;
    int height;
};
Opened openDetails(const Process& process) {
    Screen& x = screen();
    x.completeWindow(process.pid(), 0);
    process.waitIdle();
    const std::size_t before = x.windowsOf(process.pid());
    x.key(XK_Control_L, true);
    const auto pressed = Clock::now();
    x.key(XK_i, true);
    x.key(XK_i, false);
    x.key(XK_Control_L, false);
    const Screen::Window& details = x.completeWindow(process.pid(), before);
    return {Milliseconds(*details.complete - pressed).count(), details.width, details.height};
}

void DetailsWindow(benchmark::State& state) {
    // The bare window opens at the size the program's details window has.
    const Opened measured = [] {
        const Process process(program());
        return openDetails(process);
    }();
    const std::vector<std::vector<std::string>> commands = {
        program(),
        floorProgram({"details", std::to_string(measured.width), std::to_string(measured.height)})};
    Samples times({"shades", "bare"});
    inTurn(state, commands.size(), [&](std::size_t version) {
        const Process process(commands[version]);
        times.add(version, openDetails(process).milliseconds);
    });
    times.report(state, "ms");
    state.counters["width"] = measured.width;
    state.counters["height"] = measured.height;
}
BENCHMARK(DetailsWindow)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
