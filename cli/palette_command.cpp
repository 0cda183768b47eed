#include "cli/palette_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <span>
#include <stdexcept>
#include <variant>
#include <vector>

#include "cli/version.h"
#include "colour/failure.h"
#include "colour/forms.h"
#include "export/palette_export.h"
#include "handlers/form4_handlers.h"
#include "model/window_model.h"

namespace cli {
namespace {

using colour::Colour;

constexpr std::string_view kProgram = "shades-palette";
constexpr int kLastTheme = 9;

// A light desktop's system colours, fixed: the output depends on the
// arguments alone, never on the desktop the command happens to run on.
class LightSystemColours : public colour::SystemColours {
  public:
    Colour colour(int index) const override {
        switch (index) {
            case colour::kWindowBackground.systemIndex():
                return colour::kWhite;
            case colour::kWindowText.systemIndex():
                return colour::kBlack;
            case colour::kButtonFace.systemIndex():
                return Colour(0xF0F0F0);
            default:
                return Colour(0);
        }
    }
};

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

// What the window is asked to show.
struct ShadePass {
    Colour colour;
    std::optional<int> depth;  // the window's start value when not given
};
struct BuiltInTheme {
    int number;
};
struct CustomTheme {
    Colour colour1;
    Colour colour2;
};
using Shown = std::variant<ShadePass, BuiltInTheme, CustomTheme>;

struct Request {
    enum class Kind { Palette, Help, Version } kind = Kind::Palette;
    Shown shown = ShadePass{};
    exporting::Format format = exporting::Format::Json;
    std::optional<std::string> output;
};

// A bad command line, with what to tell the user.
struct UsageError {
    std::string message;
};

std::string quoted(std::string_view text) {
    return "“" + std::string(text) + "”";
}

// The blanks that the colour readers skip wherever they stand.
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

std::u16string comparable(std::u16string_view text) {
    std::u16string out;
    for (const char16_t c : text) {
        if (!isBlank(c)) {
            out += c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
        }
    }
    return out;
}

// A colour in any form that the window writes, read by the reader of that
// form: the text is taken in a notation when the notation's writer gives it
// back, letter case and blanks aside. Only plain colours are colours here.
std::optional<Colour> readColour(std::string_view text) {
    std::u16string typed;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return std::nullopt;
        }
        typed += static_cast<char16_t>(c);
    }
    const std::u16string wanted = comparable(typed);
    for (const colour::ColourForm& form : colour::colourForms()) {
        const std::optional<Colour> read = colour::readIn(form, typed);
        if (read && read->isPlain() && comparable(form.write(*read)) == wanted) {
            return read;
        }
    }
    return std::nullopt;
}

// The forms that readColour takes, as the usage message and its errors list
// them, with an example.
std::string colourFormList() {
    std::string list;
    const std::span<const colour::ColourForm> forms = colour::colourForms();
    for (std::size_t i = 0; i < forms.size(); ++i) {
        list += i == 0 ? "" : (i + 1 == forms.size() ? " 或 " : "、");
        list += forms[i].pattern;
    }
    std::string example;
    for (const char16_t c : colour::notation(colour::kHtmlNotation).example) {
        example += static_cast<char>(c);  // the HTML form is ASCII
    }
    return list + "，例如 '" + example + "'";
}

// A whole number in first..last written in decimal digits alone.
std::optional<int> readBounded(std::string_view text, int first, int last) {
    if (text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < first || value > last) {
        return std::nullopt;
    }
    return value;
}

std::string formatNames() {
    std::string names;
    for (const exporting::FormatInfo& info : exporting::formats()) {
        names += names.empty() ? "" : "、";
        names += info.name;
    }
    return names;
}

std::string helpText() {
    std::string text;
    text += "用法：shades-palette [选项] 颜色\n";
    text += "      shades-palette [选项] --theme 编号\n";
    text += "      shades-palette [选项] --custom 颜色1 颜色2\n";
    text +=
        "输出窗口所示的调色板：一种颜色的色阶、一套内置配色方案，或由两种颜色派生的配色方案。\n";
    text += "\n选项：\n";
    text += "  --format 格式          输出格式：" + formatNames() + "（默认 json）\n";
    text += "  --depth N              色样 20 的色阶深度 0..255（默认同窗口启动时）\n";
    text += "  --output 文件          写入文件而非标准输出；文件要么完整写成，要么保持原样\n";
    text += "  --theme 编号           内置配色方案 1..9\n";
    text += "  --custom 颜色1 颜色2   由两种颜色派生的配色方案\n";
    text += "  --help                 显示本帮助并退出\n";
    text += "  --version              显示版本并退出\n";
    text += "\n颜色可写作 " + colourFormList() + "。\n";
    text += "ase 是二进制格式，只写入 --output 指定的文件或管道，不写到终端。\n";
    text += "\n退出状态：0 成功，1 无法写出，2 用法错误。\n";
    return text;
}

// Reads the command line from left to right. Options may come anywhere, with
// their value as the next argument or after "=", and "--" ends them.
class Parser {
  public:
    explicit Parser(std::span<const std::string_view> arguments) : arguments_(arguments) {}

    std::variant<Request, UsageError> parse() {
        // Asking for help or the version is answered whatever else the
        // command line holds.
        for (const std::string_view argument : arguments_) {
            if (argument == "--") {
                break;
            }
            if (argument == "--help" || argument == "-h" || argument == "--version") {
                Request request;
                request.kind =
                    argument == "--version" ? Request::Kind::Version : Request::Kind::Help;
                return request;
            }
        }
        try {
            return parseOrFail();
        } catch (const UsageError& error) {
            return error;
        }
    }

  private:
    Request parseOrFail() {
        Request request;
        std::vector<std::string_view> colours;
        std::optional<int> theme;
        std::optional<int> depth;
        bool custom = false;
        bool optionsEnded = false;
        while (next_ < arguments_.size()) {
            const std::string_view argument = arguments_[next_++];
            if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
                colours.push_back(argument);
                continue;
            }
            const std::size_t equals = argument.find('=');
            const std::string_view name = argument.substr(0, equals);
            inlineValue_ = equals == std::string_view::npos
                               ? std::nullopt
                               : std::optional(argument.substr(equals + 1));
            if (name == "--") {
                optionsEnded = true;
            } else if (name == "--format") {
                const std::string_view value = valueOf(name);
                const auto format = exporting::formatNamed(value);
                if (!format) {
                    fail("未知的格式 " + quoted(value) + "，可用的格式有 " + formatNames());
                }
                request.format = *format;
            } else if (name == "--depth") {
                const std::string_view value = valueOf(name);
                depth = readBounded(value, 0, 255);
                if (!depth) {
                    fail("色阶深度 " + quoted(value) + " 不是 0..255 的整数");
                }
            } else if (name == "--output") {
                const std::string_view value = valueOf(name);
                if (value.empty()) {
                    fail("--output 需要一个文件名");
                }
                request.output = std::string(value);
            } else if (name == "--theme") {
                const std::string_view value = valueOf(name);
                theme = readBounded(value, 1, kLastTheme);
                if (!theme) {
                    fail("配色方案 " + quoted(value) + " 不是 1..9 的编号");
                }
            } else if (name == "--custom" && !inlineValue_) {
                if (arguments_.size() - next_ < 2) {
                    fail("--custom 需要两种颜色");
                }
                colours.push_back(arguments_[next_++]);
                colours.push_back(arguments_[next_++]);
                custom = true;
            } else {
                fail("未知的选项 " + quoted(argument));
            }
        }
        request.shown = shown(colours, theme, custom, depth);
        return request;
    }

    static Shown shown(const std::vector<std::string_view>& colours, std::optional<int> theme,
                       bool custom, std::optional<int> depth) {
        if (theme && custom) {
            fail("--theme 与 --custom 只能选一个");
        }
        if ((theme || custom) && depth) {
            fail("--depth 只用于一种颜色的色阶");
        }
        const std::size_t wanted = theme ? 0 : (custom ? 2 : 1);
        if (colours.size() < wanted) {
            fail("缺少颜色");
        }
        if (colours.size() > wanted) {
            fail("多余的参数 " + quoted(colours[wanted]));
        }
        std::vector<Colour> read;
        for (const std::string_view text : colours) {
            const auto colour = readColour(text);
            if (!colour) {
                fail("无法读取颜色 " + quoted(text) + "：颜色可写作 " + colourFormList());
            }
            read.push_back(*colour);
        }
        if (theme) {
            return BuiltInTheme{*theme};
        }
        if (custom) {
            return CustomTheme{read[0], read[1]};
        }
        return ShadePass{read[0], depth};
    }

    std::string_view valueOf(std::string_view option) {
        if (inlineValue_) {
            return *inlineValue_;
        }
        if (next_ >= arguments_.size()) {
            fail(std::string(option) + " 缺少取值");
        }
        return arguments_[next_++];
    }

    [[noreturn]] static void fail(std::string message) { throw UsageError{std::move(message)}; }

    std::span<const std::string_view> arguments_;
    std::size_t next_ = 0;
    std::optional<std::string_view> inlineValue_;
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
        model.Text1[0].Text = notation.write(custom->colour1);
        model.Text1[1].Text = notation.write(custom->colour2);
        form.command3Click();
    }
}

CommandResult usageError(const std::string& message) {
    return {kUsageError,
            {},
            std::string(kProgram) + ": " + message + "\n用法见 “shades-palette --help”。\n"};
}

}  // namespace

CommandResult runPaletteCommand(std::span<const std::string_view> arguments,
                                StandardOutput standardOutput) {
    auto parsed = Parser(arguments).parse();
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        return usageError(error->message);
    }
    const Request& request = std::get<Request>(parsed);
    switch (request.kind) {
        case Request::Kind::Help:
            return {kSuccess, helpText(), {}};
        case Request::Kind::Version:
            return {kSuccess, std::string(kProgram) + " " + std::string(kVersion) + "\n", {}};
        case Request::Kind::Palette:
            break;
    }
    const exporting::FormatInfo& info = exporting::formatInfo(request.format);
    if (info.binary && !request.output && standardOutput == StandardOutput::Terminal) {
        return usageError(std::string(info.name) +
                          " 是二进制格式，不写到终端：请用 --output 文件，或接到管道");
    }

    window::WindowModel model;
    const LightSystemColours systemColours;
    NoClipboard clipboard;
    NoMessageBox messageBox;
    NoScreenPicker screenPicker;
    window::Form4Handlers form(
        model, window::Platform{systemColours, clipboard, messageBox, screenPicker});
    show(model, form, request.shown);
    std::string bytes =
        exporting::write(request.format, exporting::paletteOf(model, systemColours));

    if (!request.output) {
        return {kSuccess, std::move(bytes), {}};
    }
    if (const auto reason = exporting::writeFileAtomically(*request.output, bytes)) {
        return {kWriteFailure,
                {},
                std::string(kProgram) + ": 无法写入 " + quoted(*request.output) + "：" + *reason +
                    "\n"};
    }
    return {};
}

std::optional<std::string> writeWhole(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::string(std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

}  // namespace cli
