/*
 * Checks how command lines are turned into a Request or refused with a UsageError. Refusals come
 * mostly from a table that runs through one parameterised test, which looks for a telling part of
 * each message. Accepted lines go through requestOf(), which unwraps the Request so that a test
 * can compare its fields directly. Expected names and lists are largely taken from the program's
 * own tables, such as formatNames() and kContrastFormats, so the tests follow when those grow. The
 * tests share only constants and do not depend on the order they run in.
 */
#include "cli/parser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/help_text.h"
#include "colour/forms.h"
#include "palette/themes.h"

namespace cli {
namespace {

using colour::Colour;

// The value holds blue in the high byte and red in the low one, so #4682B4 is written 0xB48246
// here.
constexpr Colour kSteelBlue{0xB48246};

// Taking a vector lets a test write its command line as a braced list. The elements are views, so
// a string built at run time must outlive the call.
std::variant<Request, UsageError> parse(std::vector<std::string_view> arguments) {
    return parseArguments(arguments);
}

// The request of a command line that must be read, or a failed test.
Request requestOf(std::vector<std::string_view> arguments) {
    const auto parsed = parse(arguments);
    // ADD_FAILURE records the failure without returning, which a helper with a return value needs:
    // the ASSERT macros work only in functions returning void. The caller then goes on with a
    // default Request, and its later checks may fail as well.
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        ADD_FAILURE() << "refused: " << error->message;
        return {};
    }
    return std::get<Request>(parsed);
}

// The brackets make blanks and empty arguments visible in a failure: {"--theme ", " 1"} is shown
// as [--theme ][ 1].
std::string shownArguments(const std::vector<std::string_view>& arguments) {
    std::string shown;
    for (const std::string_view argument : arguments) {
        shown += "[" + std::string(argument) + "]";
    }
    return shown;
}

// One refused command line. The arguments are views kept until the test runs, so they may point
// only at literals or at strings that live as long as the program.
struct UsageCase {
    // Also the source of the test's name, so two rows must still differ once their blanks and
    // signs have become underscores.
    const char* what;
    std::vector<std::string_view> arguments;
    std::string mentions;  // a part of the message that says what was wrong
};

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, AreRefusedWithAMessageThatSaysWhy) {
    const UsageCase& usage = GetParam();
    const auto parsed = parse(usage.arguments);
    // Stops the test when the line was accepted; std::get below would otherwise throw instead of
    // showing the arguments.
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << shownArguments(usage.arguments);
    const std::string& message = std::get<UsageError>(parsed).message;
    // Only a part of the message is looked for, so a row can pin down the words that matter and
    // leave the rest free to change.
    EXPECT_NE(message.find(usage.mentions), std::string::npos) << message;
}

// --theme with the number after the last built-in theme's.
const std::string kPastTheLastThemeOption =
    "--theme=" + std::to_string(palette::kBuiltInThemeCount + 1);
// The view needs a named string behind it, since a view of the temporary sum would dangle. Within
// one source file the string, defined first, is also initialised first.
const std::string_view kPastTheLastTheme = kPastTheLastThemeOption;

// What an unreadable colour's message ends in.
const std::string kEveryForm = "颜色可写作 " + colourFormList();

// Rows worth knowing before a change: 1e2 and 1e-1 would lie in range as numbers, 100 and 0.1, but
// exponents are refused for depth and severity alike. The pair --contrast and --describe is named
// in the same order whichever was typed first. After "--", --help is no longer an option and is
// refused as an argument. A lone "0" in a row is a readable colour, there so that the fault under
// test is the only one.
INSTANTIATE_TEST_SUITE_P(
    Table, UsageErrors,
    ::testing::Values(
        UsageCase{"nothing", {}, "缺少颜色"},
        UsageCase{"unknown option", {"--colour", "#4682B4"}, "未知的选项 “--colour”"},
        UsageCase{"unknown short option", {"-x", "#4682B4"}, "“-x”"},
        UsageCase{"a switch given a value", {"--contrast=md", "#4682B4"}, "“--contrast=md”"},
        UsageCase{"custom given a value", {"--custom=1", "2", "3"}, "“--custom=1”"},
        UsageCase{"the end of options given a value", {"--=x", "#4682B4"}, "“--=x”"},
        UsageCase{"two colours", {"#4682B4", "#000000"}, "多余的参数 “#000000”"},
        UsageCase{"colour beside a theme", {"--theme", "2", "#4682B4"}, "多余的参数"},
        UsageCase{"theme and custom", {"--theme", "2", "--custom", "1", "2"}, "只能选一个"},
        UsageCase{"custom with one colour", {"--custom", "#4682B4"}, "--custom 需要两种颜色"},
        UsageCase{"depth with a theme", {"--theme", "2", "--depth", "9"}, "--depth"},
        UsageCase{"format without value", {"#4682B4", "--format"}, "--format 缺少取值"},
        UsageCase{
            "unknown format", {"--format", "png", "#4682B4"}, "可用的格式有 " + formatNames()},
        UsageCase{"depth above 255", {"--depth", "256", "#4682B4"}, "“256” 不是 0..255 的整数"},
        UsageCase{"negative depth", {"--depth=-1", "#4682B4"}, "0..255"},
        UsageCase{"depth not a number", {"--depth", "1e2", "#4682B4"}, "0..255"},
        UsageCase{"theme 0", {"--theme", "0"}, "“0” 不是 " + themeNumbers() + " 的编号"},
        UsageCase{"theme past the last", {kPastTheLastTheme}, themeNumbers()},
        UsageCase{"empty output name", {"--output=", "#4682B4"}, "--output 需要一个文件名"},
        UsageCase{"word for a colour", {"steelblue"}, "无法读取颜色 “steelblue”：" + kEveryForm},
        UsageCase{"blank inside a colour", {"1677 7215"}, "：颜色中间不能有空白；颜色可写作"},
        UsageCase{"translucent", {"oklch(0.5 0.1 30 / 50%)"}, "：只接受不透明的颜色；颜色可写作"},
        UsageCase{"unreadable custom colour", {"--custom", "#4682B4", "blue"}, "“blue”"},
        UsageCase{"contrast and describe",
                  {"--contrast", "--describe", "#4682B4"},
                  "--contrast 与 --describe 只能选一个"},
        UsageCase{"describe and contrast",
                  {"--describe", "--contrast", "#4682B4"},
                  "--contrast 与 --describe 只能选一个"},
        UsageCase{"contrast as gpl",
                  {"--contrast", "--format", "gpl", "#4682B4"},
                  "未知的格式 “gpl”，--contrast 可用的格式有 csv、json、md"},
        UsageCase{"describe as csv",
                  {"--describe", "--format=csv", "#4682B4"},
                  "--describe 可用的格式有 text、json"},
        UsageCase{"describe a theme", {"--describe", "--theme", "2"}, "--describe 只描述一种颜色"},
        UsageCase{"describe with a depth",
                  {"--describe", "--depth", "9", "#4682B4"},
                  "--depth 只用于一种颜色的色阶"},
        UsageCase{
            "notation of tokens", {"--notation", "lab", "#4682B4"}, "--notation 只用于 css 格式"},
        UsageCase{"unknown notation",
                  {"--format", "css", "--notation", "cmyk", "#4682B4"},
                  "未知的写法 “cmyk”，可用的写法有 " + notationNames()},
        UsageCase{"help after the end of options", {"--", "--help"}, "“--help”"},
        UsageCase{"nothing to simulate", {"--simulate", "protanopia"}, "缺少颜色，" + kEveryForm},
        UsageCase{"unknown deficiency",
                  {"--simulate", "red", "#4682B4"},
                  "未知的色觉类型 “red”，--simulate 可用的有 protanopia、deuteranopia、"
                  "tritanopia、achromatopsia"},
        UsageCase{"severity above 1",
                  {"--simulate", "protanopia", "--severity", "1.5", "#4682B4"},
                  "严重度 “1.5” 不是 0..1 之间的数"},
        UsageCase{"negative severity",
                  {"--simulate=tritanopia", "--severity", "-0.5", "0"},
                  "“-0.5” 不是 0..1 之间的数"},
        UsageCase{"severity not a number",
                  {"--simulate=tritanopia", "--severity=1e-1", "0"},
                  "“1e-1” 不是 0..1 之间的数"},
        UsageCase{"severity of achromatopsia",
                  {"--simulate", "achromatopsia", "--severity", "1", "0"},
                  "achromatopsia 不分严重度：--severity 只用于 protanopia、deuteranopia、"
                  "tritanopia"},
        UsageCase{"severity without a simulation",
                  {"--severity", "0.5", "#4682B4"},
                  "--severity 只用于 --simulate"},
        UsageCase{"simulated description",
                  {"--describe", "--simulate", "protanopia", "#4682B4"},
                  "--simulate 只用于调色板与 --contrast"},
        UsageCase{"suggest for one colour",
                  {"--suggest", "#4682B4"},
                  "--suggest 需要文字颜色与背景颜色两种颜色，" + kEveryForm},
        UsageCase{"suggest for three colours",
                  {"--suggest", "#4682B4", "#FFFFFF", "#000000"},
                  "最后的颜色不成对：“#000000”"},
        UsageCase{"suggest for a theme", {"--suggest", "--theme", "2"}, "不用于配色方案"},
        UsageCase{"suggest with a depth",
                  {"--suggest", "--depth", "9", "#4682B4", "0"},
                  "--depth 只用于一种颜色的色阶"},
        UsageCase{"suggest as csv",
                  {"--suggest", "--format", "csv", "#4682B4", "0"},
                  "--suggest 可用的格式有 text、json"},
        UsageCase{"suggest and contrast",
                  {"--suggest", "--contrast", "#4682B4", "0"},
                  "--contrast 与 --suggest 只能选一个"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameterised test's name,
        // so "depth above 255" becomes depth_above_255.
        std::string name;
        for (const char c : std::string_view(info.param.what)) {
            // The cast matters because isalnum is undefined for a negative char other than EOF,
            // which a non-ASCII byte can be where char is signed.
            name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

// Where two faults stand on one command line, the one that comes first in
// reading order is the one the user hears of.
TEST(ParseArguments, TheFirstFaultIsTheOneReported) {
    // Three faults in a row: 300 is above 255, no theme has the number 0, and steelblue is not a
    // readable colour. The whole message is compared, so a later fault may not be added to it.
    const auto parsed = parse({"--depth", "300", "--theme", "0", "steelblue"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
    EXPECT_EQ(std::get<UsageError>(parsed).message, "色阶深度 “300” 不是 0..255 的整数");
}

TEST(ParseArguments, HelpAndVersionWhateverElseTheCommandLineHolds) {
    // Help wins even over a bad value that stands before it, which makes it an exception to the
    // rule that the first fault is reported. A parser that stopped at "nonsense" would fail here.
    EXPECT_EQ(requestOf({"--format", "nonsense", "--help"}).mode, Mode::Help);
    // The blanks around -h are dropped, and a theme number that would be refused by itself does no
    // harm after it.
    EXPECT_EQ(requestOf({" -h ", "--theme", "99"}).mode, Mode::Help);
    EXPECT_EQ(requestOf({"steelblue", "--version"}).mode, Mode::Version);
}

TEST(ParseArguments, WhatTheWindowIsToShow) {
    const Request shade = requestOf({"#4682B4"});
    EXPECT_EQ(shade.mode, Mode::Palette);
    EXPECT_EQ(shade.format, exporting::Format::Json);
    // No output name stands for standard output; "--output=-" gives the same empty value.
    EXPECT_FALSE(shade.output);
    ASSERT_TRUE(std::holds_alternative<ShadePass>(shade.shown));
    EXPECT_EQ(std::get<ShadePass>(shade.shown).colour, kSteelBlue);
    // The depth stays empty unless given, so code that uses the request can tell a missing depth
    // from a depth of 0.
    EXPECT_FALSE(std::get<ShadePass>(shade.shown).depth);

    const Request deep = requestOf({"--depth", "40", "0"});
    // An empty depth compares unequal to 40, so this also checks that a depth was stored at all.
    EXPECT_EQ(std::get<ShadePass>(deep.shown).depth, 40);

    const Request theme = requestOf({"--theme", "3"});
    ASSERT_TRUE(std::holds_alternative<BuiltInTheme>(theme.shown));
    EXPECT_EQ(std::get<BuiltInTheme>(theme.shown).number, 3);

    // The second colour is in the &H form, whose digits run blue, green, red: 00, 80, FF is the
    // colour #FF8000. The two colours must keep the order they were typed in.
    const Request custom = requestOf({"--custom", "#4682B4", "&H000080FF&"});
    ASSERT_TRUE(std::holds_alternative<CustomTheme>(custom.shown));
    EXPECT_EQ(std::get<CustomTheme>(custom.shown).colour1, kSteelBlue);
    EXPECT_EQ(std::get<CustomTheme>(custom.shown).colour2, Colour(0x0080FF));

    // "--" ends the options: what follows is a colour, even when it looks
    // like an option.
    EXPECT_EQ(std::get<ShadePass>(requestOf({"--", "0"}).shown).colour, Colour(0));
    // Here --theme and 1 are both taken as colours, and the first cannot be read as one.
    EXPECT_TRUE(std::holds_alternative<UsageError>(parse({"--", "--theme", "1"})));
}

TEST(ParseArguments, WhatIsPrintedAndWhere) {
    // Walks the program's own list, so a format added there is tested without a new row here.
    for (const exporting::FormatInfo& info : exporting::formats()) {
        EXPECT_EQ(requestOf({"--format", info.name, "0"}).format, info.format) << info.name;
    }
    for (const colour::ColourForm* form : colour::cssForms()) {
        // Copies the name character by character into a narrow string, which is right only while
        // the names are ASCII. The string is named because the argument list holds just a view of
        // it.
        const std::string name(form->name.begin(), form->name.end());
        // The notation is compared by address: the request must point at the very entry that
        // cssForms() lists, not at an equal copy.
        EXPECT_EQ(requestOf({"--format", "css", "--notation", name, "0"}).writeOptions.cssNotation,
                  form)
            << name;
    }
    // Each report mode has its own set of formats and its own field in the request, so the value
    // of --format is looked up by mode and not in the palette's list.
    for (const ReportFormat<ContrastFormat>& format : kContrastFormats) {
        const Request request = requestOf({"--contrast", "--format", format.name, "0"});
        EXPECT_EQ(request.mode, Mode::Contrast);
        EXPECT_EQ(request.contrastFormat, format.format) << format.name;
    }
    // Without --format each mode falls back on its own default: Markdown here, plain text for
    // --describe and --suggest, and JSON for a palette.
    EXPECT_EQ(requestOf({"--contrast", "0"}).contrastFormat, ContrastFormat::Markdown);
    for (const ReportFormat<DescribeFormat>& format : kDescribeFormats) {
        const Request request = requestOf({"--describe", "--format", format.name, "0"});
        EXPECT_EQ(request.mode, Mode::Describe);
        EXPECT_EQ(request.describeFormat, format.format) << format.name;
    }
    EXPECT_EQ(requestOf({"--describe", "0"}).describeFormat, DescribeFormat::Text);
    for (const ReportFormat<SuggestFormat>& format : kSuggestFormats) {
        const Request request = requestOf({"--suggest", "--format", format.name, "#4682B4", "0"});
        EXPECT_EQ(request.mode, Mode::Suggest);
        EXPECT_EQ(request.suggestFormat, format.format) << format.name;
        // The first colour is the text and the second the background. Swapping them would matter,
        // since the suggestions name which of the two to change.
        EXPECT_EQ(request.pair.text, kSteelBlue);
        EXPECT_EQ(request.pair.background, Colour(0));
    }
    EXPECT_EQ(requestOf({"--suggest", "0", "#4682B4"}).suggestFormat, SuggestFormat::Text);

    // Other values lose their outer blanks, as " gpl " does, but a blank may be a real part of a
    // file name and is kept.
    EXPECT_EQ(requestOf({"--output", " my palette.gpl", "0"}).output, " my palette.gpl")
        << "a file name is taken as it stands";
    EXPECT_EQ(requestOf({"--output=-", "0"}).output, std::nullopt) << "standard output";
}

// A simulation for every palette and for the contrast report; the severity
// 1 unless given, and none for achromatopsia.
TEST(ParseArguments, HowThePaletteIsSeen) {
    EXPECT_FALSE(requestOf({"#4682B4"}).simulation);
    // The third case puts --severity before --simulate, so the two can be joined only after both
    // have been read. Its 0 must also survive as a given value and not turn into the default 1.
    const struct {
        std::vector<std::string_view> arguments;
        colour::Deficiency deficiency;
        double severity;
    } cases[] = {
        {{"--simulate", "protanopia", "#4682B4"}, colour::Deficiency::Protanopia, 1.0},
        {{"--simulate= deuteranopia ", "--severity", " .5 ", "0"},
         colour::Deficiency::Deuteranopia,
         0.5},
        {{"--severity=0", "--simulate", "tritanopia", "--theme", "2"},
         colour::Deficiency::Tritanopia,
         0.0},
        {{"--simulate", "achromatopsia", "--custom", "0", "#4682B4"},
         colour::Deficiency::Achromatopsia,
         1.0},
        {{"--contrast", "--simulate", "protanopia", "--severity", "0.25", "0"},
         colour::Deficiency::Protanopia,
         0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shownArguments(c.arguments));
        const Request request = requestOf(c.arguments);
        ASSERT_TRUE(request.simulation);
        EXPECT_EQ(request.simulation->deficiency(), c.deficiency);
        // Exact comparison is sound because 0, 0.25, 0.5 and 1 have exact binary values; a
        // severity such as 0.1 would deserve a second thought.
        EXPECT_EQ(request.simulation->severity(), c.severity);
    }
}

// The rule of arguments.h holds for the options' names and values too.
TEST(ParseArguments, OptionSpellings) {
    // Each line must read the same as its plain spelling. Leading zeros and outer blanks are
    // dropped, and "--format = gpl" is split at the equals sign before both halves are trimmed.
    const struct {
        std::vector<std::string_view> arguments;
        std::vector<std::string_view> same;
    } cases[] = {
        {{"--depth", "00255", "0"}, {"--depth", "255", "0"}},
        {{"--depth= 255 ", "0"}, {"--depth", "255", "0"}},
        {{"--theme", "01"}, {"--theme", "1"}},
        {{"--theme=0001"}, {"--theme", "1"}},
        {{"--theme ", " 1"}, {"--theme", "1"}},
        {{"--format", " gpl ", "0"}, {"--format", "gpl", "0"}},
        {{" --format ", "gpl", "0"}, {"--format", "gpl", "0"}},
        {{"--format = gpl", "0"}, {"--format", "gpl", "0"}},
        {{"--contrast", "--format", " csv", "0"}, {"--contrast", "--format", "csv", "0"}},
        {{"--format", "css", "--notation= oklch", "0"},
         {"--format", "css", "--notation", "oklch", "0"}},
    };
    // Gathers the fields these spellings can affect into one comparable tuple. A missing theme
    // becomes 0, a number that --theme refuses, so it cannot be mistaken for a real one. Colours,
    // output and simulation are not compared.
    const auto fieldsOf = [](const Request& r) {
        const auto* pass = std::get_if<ShadePass>(&r.shown);
        const auto* theme = std::get_if<BuiltInTheme>(&r.shown);
        return std::tuple(r.mode, r.format, r.contrastFormat, r.writeOptions.cssNotation,
                          pass ? pass->depth : std::nullopt, theme ? theme->number : 0);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shownArguments(c.arguments));
        // If both lines were refused, two default requests would compare equal, but requestOf()
        // has by then already failed the test.
        EXPECT_EQ(fieldsOf(requestOf(c.arguments)), fieldsOf(requestOf(c.same)));
    }
}

// A message shows an argument it cannot read through the echo, wherever on
// the command line it stands, and stays short however long the argument.
TEST(ParseArguments, AnUnreadableArgumentIsEchoed) {
    const std::string huge(100000, 'z');
    // The first argument holds a terminal escape sequence that would switch the text to red; the
    // second is far too long to print.
    for (const std::string& argument : {std::string("a\x1B[31mb"), huge}) {
        // Tries the argument as a colour, as the value of --format and as the value of --theme,
        // since each is refused with a message of its own.
        for (const std::vector<std::string_view>& arguments :
             {std::vector<std::string_view>{argument},
              std::vector<std::string_view>{"--format", argument, "0"},
              std::vector<std::string_view>{"--theme", argument}}) {
            const auto parsed = parse(arguments);
            ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
            const std::string& message = std::get<UsageError>(parsed).message;
            EXPECT_NE(message.find(echoed(argument)), std::string::npos) << message;
            // The echo's 60 characters and the list of every form an
            // unreadable colour's message gives.
            EXPECT_LT(message.size(), 600u);
        }
    }
}

}  // namespace
}  // namespace cli
