#include "cli/parser.h"

#include <algorithm>
#include <array>
#include <vector>

#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/help_text.h"
#include "colour/forms.h"
#include "palette/themes.h"

namespace cli {
namespace {

using colour::Colour;

[[noreturn]] void fail(std::string message) {
    throw UsageError{std::move(message)};
}

// What the options have gathered, before the rules between them are checked.
struct Reading {
    Request request;
    std::optional<std::string_view> format;
    std::optional<std::string_view> notation;
    std::vector<std::string_view> colours;  // as typed, blanks and all
    std::optional<int> theme;
    std::optional<int> depth;
    std::optional<colour::Deficiency> deficiency;
    std::optional<double> severity;
    bool custom = false;
    bool optionsEnded = false;
};

// What follows an option's name: nothing, its value (after "=" or as the
// next argument), or the two colours of the next two arguments.
enum class Takes { Nothing, Value, TwoColours };

struct Option {
    std::string_view name;
    Takes takes;
    // Takes in what the option says; `values` holds as many as it takes.
    void (*apply)(Reading& reading, std::string_view name,
                  std::span<const std::string_view> values);
};

// An option that chooses what the run prints.
struct ModeOption {
    std::string_view option;
    Mode mode;
};

// The options whose answer needs nothing else of the command line.
constexpr std::array<ModeOption, 3> kAnswers = {{
    {"--help", Mode::Help},
    {"-h", Mode::Help},
    {"--version", Mode::Version},
}};

// The reports that print in place of the palette, one at a time, and how
// many colours an item of each takes: one colour, or a text colour and its
// background; several items make a batch.
struct ReportOption {
    std::string_view option;
    Mode mode;
    std::size_t coloursPerItem;
};
constexpr std::array<ReportOption, 3> kReports = {{
    {"--contrast", Mode::Contrast, 1},
    {"--describe", Mode::Describe, 1},
    {"--suggest", Mode::Suggest, 2},
}};

Mode reportOf(std::string_view option) {
    for (const ReportOption& report : kReports) {
        if (report.option == option) {
            return report.mode;
        }
    }
    return Mode::Palette;
}

void chooseReport(Reading& reading, std::string_view name, std::span<const std::string_view>) {
    const Mode chosen = reportOf(name);
    Mode& mode = reading.request.mode;
    if (mode != Mode::Palette && mode != chosen) {
        // Both named in the table's order, whichever came first.
        std::string both;
        for (const ReportOption& report : kReports) {
            if (report.mode == mode || report.mode == chosen) {
                both += (both.empty() ? "" : " 与 ") + std::string(report.option);
            }
        }
        fail(both + " 只能选一个");
    }
    mode = chosen;
}

void readDepth(Reading& reading, std::string_view, std::span<const std::string_view> values) {
    reading.depth = readBounded(values[0], 0, 255);
    if (!reading.depth) {
        fail("色阶深度 " + echoed(values[0]) + " 不是 0..255 的整数");
    }
}

void readOutput(Reading& reading, std::string_view, std::span<const std::string_view> values) {
    if (values[0].empty()) {
        fail("--output 需要一个文件名");
    }
    // A file name is taken as it stands, blanks and all; "-" is standard
    // output.
    reading.request.output =
        values[0] == "-" ? std::nullopt : std::optional<std::string>(values[0]);
}

void readTheme(Reading& reading, std::string_view, std::span<const std::string_view> values) {
    reading.theme = readBounded(values[0], 1, palette::kBuiltInThemeCount);
    if (!reading.theme) {
        fail("配色方案 " + echoed(values[0]) + " 不是 " + themeNumbers() + " 的编号");
    }
}

void readDeficiency(Reading& reading, std::string_view, std::span<const std::string_view> values) {
    reading.deficiency = colour::deficiencyNamed(trimmed(values[0]));
    if (!reading.deficiency) {
        fail("未知的色觉类型 " + echoed(values[0]) + "，--simulate 可用的有 " +
             deficiencyNames(Deficiencies::All));
    }
}

void readSeverity(Reading& reading, std::string_view, std::span<const std::string_view> values) {
    reading.severity = readFraction(values[0]);
    if (!reading.severity) {
        fail("严重度 " + echoed(values[0]) + " 不是 0..1 之间的数");
    }
}

// Every option but the answers, in no order that matters.
constexpr std::array<Option, 12> kOptions = {{
    {"--", Takes::Nothing,
     [](Reading& reading, std::string_view, std::span<const std::string_view>) {
         reading.optionsEnded = true;
     }},
    {"--format", Takes::Value,
     [](Reading& reading, std::string_view, std::span<const std::string_view> values) {
         reading.format = values[0];
     }},
    {"--notation", Takes::Value,
     [](Reading& reading, std::string_view, std::span<const std::string_view> values) {
         reading.notation = values[0];
     }},
    {"--contrast", Takes::Nothing, chooseReport},
    {"--describe", Takes::Nothing, chooseReport},
    {"--suggest", Takes::Nothing, chooseReport},
    {"--simulate", Takes::Value, readDeficiency},
    {"--severity", Takes::Value, readSeverity},
    {"--depth", Takes::Value, readDepth},
    {"--output", Takes::Value, readOutput},
    {"--theme", Takes::Value, readTheme},
    {"--custom", Takes::TwoColours,
     [](Reading& reading, std::string_view, std::span<const std::string_view> values) {
         reading.colours.insert(reading.colours.end(), values.begin(), values.end());
         reading.custom = true;
     }},
}};

const Option* optionNamed(std::string_view name) {
    for (const Option& option : kOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// The values of an option named `name`: the one after its "=", or those of
// the arguments from `next` on, which it then takes.
std::vector<std::string_view> valuesOf(const Option& option, std::string_view name,
                                       std::optional<std::string_view> inlineValue,
                                       std::span<const std::string_view> arguments,
                                       std::size_t& next) {
    switch (option.takes) {
        case Takes::Nothing:
            return {};
        case Takes::Value:
            if (inlineValue) {
                return {*inlineValue};
            }
            if (next >= arguments.size()) {
                fail(std::string(name) + " 缺少取值");
            }
            return {arguments[next++]};
        case Takes::TwoColours:
            if (arguments.size() - next < 2) {
                fail(std::string(name) + " 需要两种颜色");
            }
            next += 2;
            return {arguments[next - 2], arguments[next - 1]};
    }
    return {};
}

// Takes in every argument from left to right: an option with what follows
// it, or else a colour.
Reading readAll(std::span<const std::string_view> arguments) {
    Reading reading;
    std::size_t next = 0;
    while (next < arguments.size()) {
        const std::string_view argument = arguments[next++];
        const std::string_view word = trimmed(argument);
        if (reading.optionsEnded || word.size() < 2 || word.front() != '-') {
            reading.colours.push_back(argument);
            continue;
        }
        // Blanks around an option's name go; a value after "=" keeps them
        // until it is read, since a file name is taken as it stands.
        const std::size_t equals = argument.find('=');
        const std::string_view name = trimmed(argument.substr(0, equals));
        const std::optional<std::string_view> inlineValue =
            equals == std::string_view::npos ? std::nullopt
                                             : std::optional(argument.substr(equals + 1));
        const Option* option = optionNamed(name);
        if (option == nullptr || (inlineValue && option->takes != Takes::Value)) {
            fail("未知的选项 " + echoed(argument));
        }
        const std::vector<std::string_view> values =
            valuesOf(*option, name, inlineValue, arguments, next);
        option->apply(reading, name, values);
    }
    return reading;
}

Colour colourOf(std::string_view text) {
    const std::optional<Colour> colour = readColour(text);
    if (!colour) {
        fail(unreadableColour(text));
    }
    return *colour;
}

// Whether the colours make a batch: more than one item of the report, or
// standard input's lines.
bool isBatch(const Reading& reading) {
    const std::size_t perItem = coloursPerItem(reading.request.mode);
    return perItem > 0 && !reading.theme && !reading.custom &&
           (reading.colours.size() > perItem ||
            std::any_of(reading.colours.begin(), reading.colours.end(),
                        [](std::string_view text) { return trimmed(text) == "-"; }));
}

// What the window is to show, from the colours and the theme options.
Shown shownOf(const Reading& reading) {
    if (reading.theme && reading.custom) {
        fail("--theme 与 --custom 只能选一个");
    }
    if ((reading.theme || reading.custom) && reading.depth) {
        fail("--depth 只用于一种颜色的色阶");
    }
    const std::size_t wanted = reading.theme ? 0 : (reading.custom ? 2 : 1);
    if (reading.colours.size() < wanted) {
        fail("缺少颜色，颜色可写作 " + colourFormList());
    }
    if (isBatch(reading)) {
        return ShadePass{Colour(0), reading.depth};  // each item's colour comes later
    }
    if (reading.colours.size() > wanted) {
        fail("多余的参数 " + echoed(reading.colours[wanted]));
    }
    std::vector<Colour> read;
    for (const std::string_view text : reading.colours) {
        read.push_back(colourOf(text));
    }
    if (reading.theme) {
        return BuiltInTheme{*reading.theme};
    }
    if (reading.custom) {
        return CustomTheme{read[0], read[1]};
    }
    return ShadePass{read[0], reading.depth};
}

// The text colour and the background of --suggest.
colour::ColourPair pairOf(const Reading& reading) {
    if (reading.theme || reading.custom) {
        fail("--suggest 只用于文字与背景两种颜色，不用于配色方案");
    }
    if (reading.depth) {
        fail("--depth 只用于一种颜色的色阶");
    }
    if (isBatch(reading)) {
        return {};  // each item's pair comes later
    }
    if (reading.colours.size() < 2) {
        fail("--suggest 需要文字颜色与背景颜色两种颜色，颜色可写作 " + colourFormList());
    }
    if (reading.colours.size() > 2) {
        fail("多余的参数 " + echoed(reading.colours[2]));
    }
    return {colourOf(reading.colours[0]), colourOf(reading.colours[1])};
}

// How the palette is to be seen, from --simulate and --severity.
std::optional<colour::Simulation> simulationOf(const Reading& reading, Mode mode) {
    if (reading.severity && !reading.deficiency) {
        fail("--severity 只用于 --simulate");
    }
    if (!reading.deficiency) {
        return std::nullopt;
    }
    if (mode == Mode::Describe || mode == Mode::Suggest) {
        fail("--simulate 只用于调色板与 --contrast");
    }
    if (reading.severity && !colour::nameOf(*reading.deficiency).graded) {
        fail(std::string(colour::nameOf(*reading.deficiency).key) +
             " 不分严重度：--severity 只用于 " + deficiencyNames(Deficiencies::WithSeverity));
    }
    return colour::Simulation(*reading.deficiency, reading.severity.value_or(1.0));
}

// The report format of that name, where `typed` is how the user wrote it.
template <typename Format, std::size_t count>
Format reportFormatNamed(const std::array<ReportFormat<Format>, count>& formats,
                         std::string_view name, std::string_view typed, Mode mode) {
    std::string names;
    for (const ReportFormat<Format>& format : formats) {
        if (format.name == name) {
            return format.format;
        }
        names += (names.empty() ? "" : "、") + std::string(format.name);
    }
    std::string_view option;
    for (const ReportOption& report : kReports) {
        option = report.mode == mode ? report.option : option;
    }
    fail("未知的格式 " + echoed(typed) + "，" + std::string(option) + " 可用的格式有 " + names);
}

// The output's format, which depends on what is asked for. Blanks around the
// value play no part, as for every other option.
void chooseFormat(Request& request, std::string_view typed) {
    const std::string_view name = trimmed(typed);
    switch (request.mode) {
        case Mode::Contrast:
            request.contrastFormat = reportFormatNamed(kContrastFormats, name, typed, request.mode);
            return;
        case Mode::Describe:
            request.describeFormat = reportFormatNamed(kDescribeFormats, name, typed, request.mode);
            return;
        case Mode::Suggest:
            request.suggestFormat = reportFormatNamed(kSuggestFormats, name, typed, request.mode);
            return;
        case Mode::Palette:
        case Mode::Help:
        case Mode::Version:
            break;
    }
    const std::optional<exporting::Format> format = exporting::formatNamed(name);
    if (!format) {
        fail("未知的格式 " + echoed(typed) + "，可用的格式有 " + formatNames());
    }
    request.format = *format;
}

// The style sheet's notation, which only the style sheet takes.
void chooseNotation(Request& request, std::string_view typed) {
    request.writeOptions.cssNotation = colour::cssFormNamed(trimmed(typed));
    if (request.writeOptions.cssNotation == nullptr) {
        fail("未知的写法 " + echoed(typed) + "，可用的写法有 " + notationNames());
    }
    if (request.mode != Mode::Palette || request.format != exporting::Format::Css) {
        fail("--notation 只用于 css 格式");
    }
}

Request requestOf(std::span<const std::string_view> arguments) {
    Reading reading = readAll(arguments);
    Request& request = reading.request;
    if (isBatch(reading)) {
        request.batch = reading.colours;
        // Without standard input the batch's items are known now, and so is
        // a colour left without its pair.
        if (!readsStandardInput(request.batch)) {
            const auto items = batchItems(request.batch, coloursPerItem(request.mode), {});
            if (const auto* error = std::get_if<UsageError>(&items)) {
                throw *error;
            }
        }
    }
    if (request.mode == Mode::Suggest) {
        request.pair = pairOf(reading);
    } else {
        request.shown = shownOf(reading);
    }
    request.simulation = simulationOf(reading, request.mode);
    if (request.mode == Mode::Describe && !std::holds_alternative<ShadePass>(request.shown)) {
        fail("--describe 只描述一种颜色");
    }
    if (request.mode == Mode::Describe && reading.depth) {
        fail("--depth 只用于一种颜色的色阶");
    }
    if (reading.format) {
        chooseFormat(request, *reading.format);
    }
    if (reading.notation) {
        chooseNotation(request, *reading.notation);
    }
    return request;
}

}  // namespace

std::size_t coloursPerItem(Mode mode) {
    for (const ReportOption& report : kReports) {
        if (report.mode == mode) {
            return report.coloursPerItem;
        }
    }
    return 0;
}

Several severalOf(const Request& request) {
    const auto of = [](const auto& formats, auto chosen) {
        for (const auto& format : formats) {
            if (format.format == chosen) {
                return format.several;
            }
        }
        return Several::Blocks;
    };
    switch (request.mode) {
        case Mode::Contrast:
            return of(kContrastFormats, request.contrastFormat);
        case Mode::Suggest:
            return of(kSuggestFormats, request.suggestFormat);
        default:
            return of(kDescribeFormats, request.describeFormat);
    }
}

std::variant<Request, UsageError> parseArguments(std::span<const std::string_view> arguments) {
    for (const std::string_view argument : arguments) {
        if (trimmed(argument) == "--") {
            break;
        }
        for (const ModeOption& answer : kAnswers) {
            if (trimmed(argument) == answer.option) {
                Request request;
                request.mode = answer.mode;
                return request;
            }
        }
    }
    try {
        return requestOf(arguments);
    } catch (const UsageError& error) {
        return error;
    }
}

}  // namespace cli
