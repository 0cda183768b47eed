#include "cli/palette_command.h"

#include <cerrno>
#include <stdexcept>
#include <variant>

#include "cli/arguments.h"
#include "cli/colour_reports.h"
#include "cli/help_text.h"
#include "cli/parser.h"
#include "cli/version.h"
#include "colour/forms.h"
#include "export/palette_export.h"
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
        case Mode::Help:
        case Mode::Version:
            break;
    }
    return exporting::write(request.format, palette, request.writeOptions);
}

// What a request prints, from a fresh window brought to what it shows.
std::string printed(const Request& request) {
    window::WindowModel model;
    // A light desktop's, so that the output depends on the arguments alone,
    // never on the desktop the command happens to run on.
    const colour::LightDesktopColours systemColours;
    NoClipboard clipboard;
    NoMessageBox messageBox;
    NoScreenPicker screenPicker;
    window::Form4Handlers form(
        model, window::Platform{systemColours, clipboard, messageBox, screenPicker});
    show(model, form, request.shown);
    return outputOf(request, exporting::paletteOf(model, systemColours));
}

CommandResult usageError(const std::string& message) {
    return {kUsageError,
            {},
            std::string(kProgram) + ": " + message + "\n用法见 “shades-palette --help”。\n"};
}

}  // namespace

CommandResult runPaletteCommand(std::span<const std::string_view> arguments,
                                StandardOutput standardOutput) {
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
            break;
    }
    const exporting::FormatInfo& info = exporting::formatInfo(request.format);
    if (request.mode == Mode::Palette && info.binary && !request.output &&
        standardOutput == StandardOutput::Terminal) {
        return usageError(std::string(info.name) +
                          " 是二进制格式，不写到终端：请用 --output 文件，或接到管道");
    }
    std::string bytes = printed(request);
    if (!request.output) {
        return {kSuccess, std::move(bytes), {}};
    }
    if (const auto reason = exporting::writeFileAtomically(*request.output, bytes)) {
        return {kWriteFailure,
                {},
                std::string(kProgram) + ": 无法写入 " + echoed(*request.output, std::string::npos) +
                    "：" + *reason + "\n"};
    }
    return {};
}

int finish(CommandResult result, int outDescriptor, int errDescriptor) {
    if (const int error = exporting::writeAll(outDescriptor, result.out); error != 0) {
        result.status = kWriteFailure;
        // A reader that has gone, as "| head" does, wants no more, and no
        // message either.
        if (error != EPIPE) {
            result.err += std::string(kProgram) + ": 无法写出标准输出：" +
                          exporting::systemReason(error) + "\n";
        }
    }
    // Nothing is left to tell of a standard error that cannot be written.
    static_cast<void>(exporting::writeAll(errDescriptor, result.err));
    return result.status;
}

}  // namespace cli
