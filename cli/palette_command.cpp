#include "cli/palette_command.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <stdexcept>
#include <variant>
#include <vector>

#include "cli/colour_reports.h"
#include "cli/version.h"
#include "colour/failure.h"
#include "colour/forms.h"
#include "colour/typed_text.h"
#include "export/palette_export.h"
#include "export/system_reason.h"
#include "export/utf8.h"
#include "handlers/form4_handlers.h"
#include "model/window_model.h"

namespace cli {
namespace {

using colour::Colour;

constexpr std::string_view kProgram = "shades-palette";
constexpr int kLastTheme = 9;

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
    enum class Kind { Palette, Contrast, Describe, Help, Version } kind = Kind::Palette;
    Shown shown = ShadePass{};
    exporting::Format format = exporting::Format::Json;
    ContrastFormat contrastFormat = ContrastFormat::Markdown;
    DescribeFormat describeFormat = DescribeFormat::Text;
    exporting::WriteOptions writeOptions;
    std::optional<std::string> output;
};

// A bad command line, with what to tell the user.
struct UsageError {
    std::string message;
};

// The longest echo of an argument in a message, in characters.
constexpr std::size_t kEchoLimit = 60;

// The characters that would move or hide text on a terminal: the C1
// controls, the zero-width and direction marks, the line and paragraph
// separators and the byte order mark.
bool isInvisible(char32_t code) {
    return (code >= 0x80 && code <= 0x9F) || code == 0x061C || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x206F) ||
           code == 0xFEFF;
}

// A text from the user as a message shows it, in quotes: printable UTF-8 as
// it is, a backslash doubled, a tab or line feed as \t or \n, any other
// control or invisible character as \u followed by its code, and a byte that
// is no UTF-8 as \x followed by its value. Beyond `limit` characters, escapes
// counted as written, it ends in "…" at `limit` in all.
std::string echoed(std::string_view text, std::size_t limit = kEchoLimit) {
    std::string shown;
    std::size_t characters = 0;
    while (!text.empty()) {
        char32_t code = 0;
        const std::size_t length = exporting::utf8SequenceAt(text, code);
        std::array<char, 16> escape{};
        std::string_view piece = text.substr(0, length);
        if (length == 0) {
            std::snprintf(escape.data(), escape.size(), "\\x%02X",
                          static_cast<unsigned>(static_cast<unsigned char>(text[0])));
            piece = escape.data();
        } else if (code == '\\') {
            piece = "\\\\";
        } else if (code == '\t') {
            piece = "\\t";
        } else if (code == '\n') {
            piece = "\\n";
        } else if (code < 0x20 || code == 0x7F || isInvisible(code)) {
            std::snprintf(escape.data(), escape.size(), "\\u%04X", static_cast<unsigned>(code));
            piece = escape.data();
        }
        const std::size_t width = length == 0 || piece.size() != length ? piece.size() : 1;
        text.remove_prefix(length == 0 ? 1 : length);
        const std::size_t room = text.empty() ? limit : limit - 1;
        if (characters + width > room) {
            shown += "…";
            break;
        }
        shown += piece;
        characters += width;
    }
    return "“" + shown + "”";
}

// An argument that is read, without the blanks around it.
std::string_view trimmed(std::string_view argument) {
    return colour::withoutOuterBlanks(argument);
}

// A typed colour's spelling, as the rule on the command line compares it
// with the form the window writes: letters in upper case, blanks beside the
// call form's brackets and commas left out, and a decimal number's leading
// zeros left out. Any other blank stays, and so never matches.
std::u16string spelling(std::u16string_view text) {
    const auto separates = [](char16_t c) { return c == u'(' || c == u',' || c == u')'; };
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = colour::upperAscii(text[i]);
        if (colour::isBlank(c)) {
            std::size_t end = i;
            while (end < text.size() && colour::isBlank(text[end])) {
                ++end;
            }
            const bool besideSeparator = (!out.empty() && separates(out.back())) ||
                                         (end < text.size() && separates(text[end]));
            if (!besideSeparator) {
                out.append(end - i, u' ');
            }
            i = end - 1;
            continue;
        }
        const bool startsNumber = out.empty() || out.back() == u'(' || out.back() == u',';
        if (c == u'0' && startsNumber && i + 1 < text.size() && text[i + 1] >= u'0' &&
            text[i + 1] <= u'9') {
            continue;  // a leading zero, with a digit still to come
        }
        out += c;
    }
    return out;
}

// A colour in any form of the registry, read by the reader of that form. A
// window's notation takes the text when its writer gives the same spelling
// back; a style-sheet form reads as style sheets read it, blanks inside
// included. Only plain colours are colours here.
std::optional<Colour> readColour(std::string_view text) {
    std::u16string typed;
    for (const char c : trimmed(text)) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return std::nullopt;
        }
        typed += static_cast<char16_t>(c);
    }
    const std::u16string wanted = spelling(typed);
    for (const colour::ColourForm& form : colour::colourForms()) {
        const std::optional<Colour> read = colour::readIn(form, typed);
        if (read && read->isPlain() && (form.css || spelling(form.write(*read)) == wanted)) {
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

// Whether the colour may be refused for its alpha: a style sheet's "/ alpha"
// or a hex form with an alpha digit or two.
bool mayHaveAlpha(std::string_view text) {
    const std::string_view inner = trimmed(text);
    return inner.find('/') != std::string_view::npos ||
           (inner.starts_with('#') && (inner.size() == 5 || inner.size() == 9));
}

// Whether the colour's trouble is a blank inside it.
bool hasInnerBlank(std::string_view text) {
    const std::string_view inner = trimmed(text);
    std::u16string typed(inner.begin(), inner.end());
    return spelling(typed).find(u' ') != std::u16string::npos;
}

// A whole number in first..last written in decimal digits, leading zeros
// allowed.
std::optional<int> readBounded(std::string_view text, int first, int last) {
    text = trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }
    while (text.size() > 1 && text.front() == '0') {
        text.remove_prefix(1);
    }
    if (text.size() > 4) {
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

std::string notationNames() {
    std::string names;
    for (const colour::ColourForm* form : colour::cssForms()) {
        names += names.empty() ? "" : "、";
        names += std::string(form->name.begin(), form->name.end());  // ASCII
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
    text += "  --notation 写法        css 格式中颜色的写法：" + notationNames() + "（默认 hex）\n";
    text +=
        "  --contrast             列出每个色阶格与两个预览的文字对比度、通过的级别与 APCA Lc，\n";
    text += "                         格式为 csv、json 或 md（默认 md）\n";
    text += "  --describe             列出一种颜色的各种写法及其与白色、黑色文字的对比度，\n";
    text += "                         格式为 text 或 json（默认 text）\n";
    text += "  --depth N              色样 20 的色阶深度 0..255（默认同窗口启动时）\n";
    text +=
        "  --output 文件          写入文件而非标准输出（- "
        "即标准输出）；文件要么完整写成，要么保持原样\n";
    text += "  --theme 编号           内置配色方案 1..9\n";
    text += "  --custom 颜色1 颜色2   由两种颜色派生的配色方案\n";
    text += "  --help                 显示本帮助并退出\n";
    text += "  --version              显示版本并退出\n";
    text += "\n颜色可写作 " + colourFormList() + "。\n";
    text += "参数前后的空白不论，数字可带前导零，颜色中间不能有空白（CSS 的写法除外）。\n";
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
        for (const std::string_view raw : arguments_) {
            const std::string_view argument = trimmed(raw);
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
        std::optional<std::string_view> format;
        std::optional<std::string_view> notation;
        std::vector<std::string_view> colours;
        std::optional<int> theme;
        std::optional<int> depth;
        bool custom = false;
        bool optionsEnded = false;
        while (next_ < arguments_.size()) {
            const std::string_view argument = arguments_[next_++];
            const std::string_view word = trimmed(argument);
            if (optionsEnded || word.size() < 2 || word.front() != '-') {
                colours.push_back(argument);
                continue;
            }
            // Blanks around an option's name go; a value after "=" keeps
            // them until it is read, since a file name is taken as it stands.
            const std::size_t equals = argument.find('=');
            const std::string_view name = trimmed(argument.substr(0, equals));
            inlineValue_ = equals == std::string_view::npos
                               ? std::nullopt
                               : std::optional(argument.substr(equals + 1));
            if (name == "--") {
                optionsEnded = true;
            } else if (name == "--format") {
                format = valueOf(name);
            } else if (name == "--notation") {
                notation = valueOf(name);
            } else if ((name == "--contrast" || name == "--describe") && !inlineValue_) {
                const auto kind =
                    name == "--contrast" ? Request::Kind::Contrast : Request::Kind::Describe;
                if (request.kind != Request::Kind::Palette && request.kind != kind) {
                    fail("--contrast 与 --describe 只能选一个");
                }
                request.kind = kind;
            } else if (name == "--depth") {
                const std::string_view value = valueOf(name);
                depth = readBounded(value, 0, 255);
                if (!depth) {
                    fail("色阶深度 " + echoed(value) + " 不是 0..255 的整数");
                }
            } else if (name == "--output") {
                const std::string_view value = valueOf(name);
                if (value.empty()) {
                    fail("--output 需要一个文件名");
                }
                // A file name is taken as it stands, blanks and all; "-"
                // is standard output.
                request.output = value == "-" ? std::nullopt : std::optional<std::string>(value);
            } else if (name == "--theme") {
                const std::string_view value = valueOf(name);
                theme = readBounded(value, 1, kLastTheme);
                if (!theme) {
                    fail("配色方案 " + echoed(value) + " 不是 1..9 的编号");
                }
            } else if (name == "--custom" && !inlineValue_) {
                if (arguments_.size() - next_ < 2) {
                    fail("--custom 需要两种颜色");
                }
                colours.push_back(arguments_[next_++]);
                colours.push_back(arguments_[next_++]);
                custom = true;
            } else {
                fail("未知的选项 " + echoed(argument));
            }
        }
        request.shown = shown(colours, theme, custom, depth);
        if (request.kind == Request::Kind::Describe &&
            !std::holds_alternative<ShadePass>(request.shown)) {
            fail("--describe 只描述一种颜色");
        }
        if (request.kind == Request::Kind::Describe && depth) {
            fail("--depth 只用于一种颜色的色阶");
        }
        chooseOutput(request, format, notation);
        return request;
    }

    // The output's format and the style sheet's notation, which depend on
    // what is asked for.
    static void chooseOutput(Request& request, std::optional<std::string_view> typedFormat,
                             std::optional<std::string_view> typedNotation) {
        // Blanks around a value play no part, as for every other option.
        const auto format = typedFormat ? std::optional(trimmed(*typedFormat)) : std::nullopt;
        const auto notation = typedNotation ? std::optional(trimmed(*typedNotation)) : std::nullopt;
        switch (request.kind) {
            case Request::Kind::Contrast:
                if (format == "csv") {
                    request.contrastFormat = ContrastFormat::Csv;
                } else if (format == "json") {
                    request.contrastFormat = ContrastFormat::Json;
                } else if (format && format != "md") {
                    fail("未知的格式 " + echoed(*typedFormat) +
                         "，--contrast 可用的格式有 csv、json、md");
                }
                break;
            case Request::Kind::Describe:
                if (format == "json") {
                    request.describeFormat = DescribeFormat::Json;
                } else if (format && format != "text") {
                    fail("未知的格式 " + echoed(*typedFormat) +
                         "，--describe 可用的格式有 text、json");
                }
                break;
            default:
                if (format) {
                    const auto named = exporting::formatNamed(*format);
                    if (!named) {
                        fail("未知的格式 " + echoed(*typedFormat) + "，可用的格式有 " +
                             formatNames());
                    }
                    request.format = *named;
                }
                break;
        }
        if (!notation) {
            return;
        }
        request.writeOptions.cssNotation = colour::cssFormNamed(*notation);
        if (request.writeOptions.cssNotation == nullptr) {
            fail("未知的写法 " + echoed(*typedNotation) + "，可用的写法有 " + notationNames());
        }
        if (request.kind != Request::Kind::Palette || request.format != exporting::Format::Css) {
            fail("--notation 只用于 css 格式");
        }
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
            fail("多余的参数 " + echoed(colours[wanted]));
        }
        std::vector<Colour> read;
        for (const std::string_view text : colours) {
            const auto colour = readColour(text);
            if (!colour) {
                fail("无法读取颜色 " + echoed(text) + "：" +
                     (hasInnerBlank(text) && text.find('(') == std::string_view::npos
                          ? "颜色中间不能有空白；"
                          : "") +
                     (mayHaveAlpha(text) ? "只接受不透明的颜色；" : "") + "颜色可写作 " +
                     colourFormList());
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
        model.Text1[0].Text = notation.write(custom->colour1).str();
        model.Text1[1].Text = notation.write(custom->colour2).str();
        form.command3Click();
    }
}

// What the run prints: the palette in its format, or a report on its colours.
std::string outputOf(const Request& request, const exporting::Palette& palette) {
    switch (request.kind) {
        case Request::Kind::Contrast:
            return contrastReport(palette, request.contrastFormat);
        case Request::Kind::Describe:
            return describeReport(std::get<ShadePass>(request.shown).colour,
                                  request.describeFormat);
        default:
            return exporting::write(request.format, palette, request.writeOptions);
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
        case Request::Kind::Contrast:
        case Request::Kind::Describe:
            break;
    }
    const exporting::FormatInfo& info = exporting::formatInfo(request.format);
    if (request.kind == Request::Kind::Palette && info.binary && !request.output &&
        standardOutput == StandardOutput::Terminal) {
        return usageError(std::string(info.name) +
                          " 是二进制格式，不写到终端：请用 --output 文件，或接到管道");
    }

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
    std::string bytes = outputOf(request, exporting::paletteOf(model, systemColours));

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
