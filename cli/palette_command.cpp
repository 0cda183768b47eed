#include "cli/palette_command.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <variant>
#include <vector>

#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/colour_reports.h"
#include "cli/help_text.h"
#include "cli/parser.h"
#include "cli/version.h"
#include "colour/css_forms.h"
#include "colour/forms.h"
#include "export/palette_export.h"
#include "export/simulated_palette.h"
#include "export/system_reason.h"
#include "handlers/form4_handlers.h"
#include "model/window_model.h"

namespace cli {
namespace {

constexpr std::string_view kProgram = "shades-palette";

// The command line runs only handlers that neither copy nor report; one that
// reached for the clipboard or a message box here would be a defect.
class NoClipboard : public window::Clipboard {
  public:
    void setText(const std::u16string& /*text*/) override {
        throw std::logic_error("shades-palette has no clipboard");
    }
    std::optional<std::u16string> offeredText(window::ClipboardMode /*mode*/) override {
        throw std::logic_error("shades-palette has no clipboard");
    }
};
class NoMessageBox : public window::MessageBox {
  public:
    void show(const std::u16string& /*text*/) override {
        throw std::logic_error("shades-palette shows no message boxes");
    }
};
class NoScreenPicker : public window::ScreenPicker {
  public:
    void start(Done /*done*/) override {
        throw std::logic_error("shades-palette picks nothing from the screen");
    }
};

// Brings a fresh window to what the request shows, through the handlers of
// the window's own controls.
void show(window::WindowModel& model, window::Form4Handlers& form, const Shown& shown) {
    if (const auto* pass = std::get_if<ShadePass>(&shown)) {
        if (pass->depth) {
            model.H1.Value.setByUser(*pass->depth);
            form.H1Change();
        }
        // The user's sliders at the colour's channels, then their Change
        // handling: the shade pass of that colour with the boxes' prefixes.
        const colour::Rgb channels = colour::LongToRgb(pass->colour);
        model.scColor[0].Value.setByUser(channels.red);
        model.scColor[1].Value.setByUser(channels.green);
        model.scColor[2].Value.setByUser(channels.blue);
        form.scColorChange(2);
    } else if (const auto* theme = std::get_if<BuiltInTheme>(&shown)) {
        for (int i = 0; i < theme->number; ++i) {
            form.command2Click();
        }
    } else if (const auto* custom = std::get_if<CustomTheme>(&shown)) {
        // Typed in the notation the window starts with, then generated.
        const colour::ColourForm& notation = window::selectedNotation(model);
        model.Text1[0].Text = notation.write(custom->colour1).str();
        model.Text1[1].Text = notation.write(custom->colour2).str();
        form.command3Click();
    }
}

// What the run prints: the palette in its format, or a report on its colours.
std::string outputOf(const Request& request, const exporting::Palette& palette) {
    switch (request.mode) {
        case Mode::Contrast:
            return contrastReport(palette, request.contrastFormat);
        case Mode::Describe:
            return describeReport(std::get<ShadePass>(request.shown).colour,
                                  request.describeFormat);
        case Mode::Palette:
        case Mode::Suggest:
        case Mode::Help:
        case Mode::Version:
            break;
    }
    return exporting::write(request.format, palette, request.writeOptions);
}

// The window the command line brings to what a request shows: the state
// model with its handlers, on a light desktop's system colours, so that the
// output depends on the arguments alone, never on the desktop the command
// happens to run on.
class CommandWindow {
  public:
    CommandWindow()
        : form_(model_, window::Platform{systemColours_, clipboard_, messageBox_, screenPicker_}) {}

    // What a request prints. A pair's report and a description are of their
    // colours alone, and need no window. A shade pass rewrites all that the
    // palette is read from, so the items of a batch, one pass after another
    // on the one window, each print what they print alone, as a drag of the
    // window's sliders shows one colour after another.
    std::string printed(const Request& request) {
        if (request.mode == Mode::Suggest) {
            return suggestReport(request.pair, request.suggestFormat);
        }
        if (request.mode == Mode::Describe) {
            return describeReport(std::get<ShadePass>(request.shown).colour,
                                  request.describeFormat);
        }
        show(model_, form_, request.shown);
        const exporting::Palette palette = exporting::paletteOf(model_, systemColours_);
        return outputOf(request, request.simulation
                                     ? exporting::simulatedPalette(palette, *request.simulation)
                                     : palette);
    }

  private:
    window::WindowModel model_;
    const colour::LightDesktopColours systemColours_;
    NoClipboard clipboard_;
    NoMessageBox messageBox_;
    NoScreenPicker screenPicker_;
    window::Form4Handlers form_;
};

CommandResult usageError(const std::string& message) {
    return {kUsageError,
            {},
            std::string(kProgram) + ": " + message + "\n用法见 “shades-palette --help”。\n"};
}

// What the run says of a standard output that could not be written: the
// system's reason, or nothing where its reader has gone, as "| head" does,
// which wants no more, and no message either.
std::string standardOutputFailure(int error) {
    return error == EPIPE ? std::string()
                          : std::string(kProgram) + ": 无法写出标准输出：" +
                                exporting::systemReason(error) + "\n";
}

// How much of a batch's text gathers before it goes out.
constexpr std::size_t kPiece = 64 * 1024;

// A batch: each item read and reported on its own, the unreadable ones told
// of on standard error, line by line, with status 2. Into standard output
// through `writer`, its text goes out a piece at a time.
CommandResult runBatch(const Request& request, const StandardInput& standardInput,
                       const StandardOutputWriter& writer) {
    std::string input;
    if (readsStandardInput(request.batch) && standardInput) {
        auto read = standardInput();
        if (const int* error = std::get_if<int>(&read)) {
            return {kWriteFailure,
                    {},
                    std::string(kProgram) + ": 无法读取标准输入：" +
                        exporting::systemReason(*error) + "\n"};
        }
        input = std::move(std::get<std::string>(read));
    }
    const auto items = batchItems(request.batch, coloursPerItem(request.mode), input);
    if (const auto* error = std::get_if<UsageError>(&items)) {
        return usageError(error->message);
    }
    CommandResult result;
    // Each item as if its colours had been the only ones given.
    Request single = request;
    single.batch.clear();
    const std::optional<int> depth = std::get<ShadePass>(request.shown).depth;
    const std::vector<BatchItem>& all = std::get<std::vector<BatchItem>>(items);
    const bool streamed = writer && !request.output;
    Joined joined(severalOf(request), streamed ? 0 : all.size());
    CommandWindow window;
    for (const BatchItem& item : all) {
        std::vector<colour::Colour> colours;
        ItemReport report;
        for (const std::string_view text : item.colours) {
            const std::optional<colour::Colour> colour = readColour(text);
            if (!colour) {
                const std::string where =
                    item.line > 0 ? "第 " + std::to_string(item.line) + " 行：" : "";
                result.err += std::string(kProgram) + ": " + where + unreadableColour(text) + "\n";
                result.status = kUsageError;
                break;
            }
            colours.push_back(*colour);
            const colour::FormText hex = colour::cssHexForm(*colour);
            report.colours += (report.colours.empty() ? "" : " ") +
                              std::string(hex.view().begin(), hex.view().end());
        }
        if (colours.size() == item.colours.size()) {
            // The item's colours where a single one's would stand.
            single.shown = ShadePass{colours[0], depth};
            if (colours.size() == 2) {
                single.pair = {colours[0], colours[1]};
            }
            report.report = window.printed(single);
        }
        joined.add(report);
        if (streamed && joined.piece().size() >= kPiece) {
            if (const int error = writer(joined.piece()); error != 0) {
                result.status = kWriteFailure;
                result.err += standardOutputFailure(error);
                return result;
            }
            joined.pieceWentOut();
        }
    }
    result.out = joined.take();
    return result;
}

// Where a run's bytes go: standard output, or the --output file, written
// whole or not at all.
CommandResult delivered(const Request& request, CommandResult result) {
    if (!request.output) {
        return result;
    }
    if (const auto reason = exporting::writeFileAtomically(*request.output, result.out)) {
        return {kWriteFailure,
                {},
                result.err + std::string(kProgram) + ": 无法写入 " +
                    echoed(*request.output, std::string::npos) + "：" + *reason + "\n"};
    }
    result.out.clear();
    return result;
}

}  // namespace

CommandResult runPaletteCommand(std::span<const std::string_view> arguments,
                                StandardOutput standardOutput, const StandardInput& standardInput,
                                const StandardOutputWriter& writer) {
    const auto parsed = parseArguments(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        return usageError(error->message);
    }
    const Request& request = std::get<Request>(parsed);
    switch (request.mode) {
        case Mode::Help:
            return {kSuccess, helpText(), {}};
        case Mode::Version:
            return {kSuccess, std::string(kProgram) + " " + std::string(kVersion) + "\n", {}};
        case Mode::Palette:
        case Mode::Contrast:
        case Mode::Describe:
        case Mode::Suggest:
            break;
    }
    const exporting::FormatInfo& info = exporting::formatInfo(request.format);
    if (request.mode == Mode::Palette && info.binary && !request.output &&
        standardOutput == StandardOutput::Terminal) {
        return usageError(std::string(info.name) +
                          " 是二进制格式，不写到终端：请用 --output 文件，或接到管道");
    }
    if (!request.batch.empty()) {
        return delivered(request, runBatch(request, standardInput, writer));
    }
    return delivered(request, {kSuccess, CommandWindow().printed(request), {}});
}

std::variant<std::string, int> readAll(int descriptor) {
    std::string bytes;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
        if (got == 0) {
            return bytes;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

int finish(CommandResult result, int outDescriptor, int errDescriptor) {
    if (const int error = exporting::writeAll(outDescriptor, result.out); error != 0) {
        result.status = kWriteFailure;
        result.err += standardOutputFailure(error);
    }
    // Nothing is left to tell of a standard error that cannot be written.
    static_cast<void>(exporting::writeAll(errDescriptor, result.err));
    return result.status;
}

}  // namespace cli
