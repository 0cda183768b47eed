/*
 * Runs the palette command inside the test process and checks the status, the output text and the
 * error text it returns. Refused arguments come first, then the help, the colour notations, the
 * formats and the writing of files and streams. The last tests hold the command against the
 * window: they drive a window's model through its handlers, run the command with matching
 * arguments, and compare the JSON tokens with the model's cells. Setting a value on the model is
 * not enough there, since the handler has to be called after it for the cells to follow.
 */
#include "cli/palette_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "colour/forms.h"
#include "colour/text_forms.h"
#include "export/palette_export.h"
#include "tests/support/handled_window.h"

namespace cli {
namespace {

using colour::Colour;

// The default is a pipe, so that a binary format comes back in the result's out instead of being
// refused as it is for a terminal. The arguments are views, so the text behind them has to live
// until the call returns.
CommandResult run(std::vector<std::string_view> arguments,
                  StandardOutput out = StandardOutput::FileOrPipe) {
    return runPaletteCommand(arguments, out);
}

// Opened as binary because the files compared may hold an ase palette, whose bytes must arrive
// unaltered. A file that cannot be opened reads as an empty string, not as an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A folder of its own for each test, removed afterwards.
struct TemporaryFolder {
    // mkdtemp writes the chosen name over the six X's in place, so it needs the string's own
    // buffer, and the path is built only afterwards. EXPECT is used because an ASSERT returns void
    // and cannot stand in a lambda that returns a value.
    std::filesystem::path path = [] {
        std::string name = (std::filesystem::temp_directory_path() / "cli-XXXXXX").string();
        EXPECT_NE(mkdtemp(name.data()), nullptr);
        return std::filesystem::path(name);
    }();
    ~TemporaryFolder() { std::filesystem::remove_all(path); }
};

// googletest keeps these rows until the tests run, so the views and the pointer must refer to text
// that lasts as long: literals, or the namespace-level list of forms below.
struct UsageCase {
    const char* what;
    std::vector<std::string_view> arguments;
    StandardOutput out;
    const char* errorMentions;  // a part of the message that says what was wrong
};

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, AreRefusedWithStatusTwoAndAMessageOnStandardError) {
    const UsageCase& usage = GetParam();
    const CommandResult result = run(usage.arguments, usage.out);
    // A refusal has to satisfy all of these at once: status, silence on standard output, the
    // program's name in front, the particular mistake, and a pointer to --help.
    EXPECT_EQ(result.status, kUsageError);
    EXPECT_TRUE(result.out.empty());
    EXPECT_TRUE(result.err.starts_with("shades-palette: ")) << result.err;
    EXPECT_NE(result.err.find(usage.errorMentions), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
}

constexpr auto kPipe = StandardOutput::FileOrPipe;
constexpr auto kTerminal = StandardOutput::Terminal;
// The forms that an unreadable colour's message lists: every form the
// program writes, the last one after "或".
const std::string kEveryFormList = [] {
    std::string list;
    const auto forms = colour::colourForms();
    for (std::size_t i = 0; i < forms.size(); ++i) {
        // The separator goes in front of a form: none before the first, "或" before the last, "、"
        // otherwise. Three forms A, B, C give "A、B 或 C", and a single form stands alone because
        // the test for the first comes first.
        list += i == 0 ? "" : (i + 1 == forms.size() ? " 或 " : "、");
        list += forms[i].pattern;
    }
    return list;
}();
// Points into kEveryFormList's buffer, so it has to be defined after that string in this file; the
// string is const, which keeps the pointer valid.
const char* const kEveryForm = kEveryFormList.c_str();

// Numeric rows sit just outside their range: depth 256 and -1 around 0..255, themes 0 and 10
// around 1..9, and 16777216, which is one more than 0xFFFFFF. The last row is the only one run as
// a terminal; the same arguments to a pipe are not refused.
INSTANTIATE_TEST_SUITE_P(
    Table, UsageErrors,
    ::testing::Values(
        UsageCase{"nothing", {}, kPipe, "缺少颜色"},
        UsageCase{"unknown option", {"--colour", "#4682B4"}, kPipe, "“--colour”"},
        UsageCase{"unknown short option", {"-x", "#4682B4"}, kPipe, "“-x”"},
        UsageCase{"two colours", {"#4682B4", "#000000"}, kPipe, "多余的参数 “#000000”"},
        UsageCase{"colour beside a theme", {"--theme", "2", "#4682B4"}, kPipe, "多余的参数"},
        UsageCase{"theme and custom", {"--theme", "2", "--custom", "1", "2"}, kPipe, "只能选一个"},
        UsageCase{"custom with one colour", {"--custom", "#4682B4"}, kPipe, "两种颜色"},
        UsageCase{"depth with a theme", {"--theme", "2", "--depth", "9"}, kPipe, "--depth"},
        UsageCase{"format without value", {"#4682B4", "--format"}, kPipe, "--format 缺少取值"},
        UsageCase{"unknown format", {"--format", "png", "#4682B4"}, kPipe, "gpl、css、json"},
        UsageCase{"depth above 255", {"--depth", "256", "#4682B4"}, kPipe, "0..255"},
        UsageCase{"negative depth", {"--depth=-1", "#4682B4"}, kPipe, "0..255"},
        UsageCase{"depth not a number", {"--depth", "1e2", "#4682B4"}, kPipe, "0..255"},
        UsageCase{"theme 0", {"--theme", "0"}, kPipe, "1..9"},
        UsageCase{"theme 10", {"--theme=10"}, kPipe, "1..9"},
        UsageCase{"empty output name", {"--output=", "#4682B4"}, kPipe, "文件名"},
        UsageCase{"word for a colour", {"steelblue"}, kPipe, kEveryForm},
        UsageCase{"html form with a bad digit", {"#4682G4"}, kPipe, kEveryForm},
        UsageCase{"html form too short", {"#4682B"}, kPipe, kEveryForm},
        UsageCase{"call form beyond a channel", {"RGB(256,0,0)"}, kPipe, kEveryForm},
        UsageCase{"decimal beyond a plain colour", {"16777216"}, kPipe, kEveryForm},
        UsageCase{"decimal with exponent", {"1e3"}, kPipe, kEveryForm},
        UsageCase{"literal without its end", {"&H00B48246"}, kPipe, kEveryForm},
        UsageCase{"unreadable custom colour", {"--custom", "#4682B4", "blue"}, kPipe, "“blue”"},
        UsageCase{"ase to a terminal", {"--format", "ase", "#4682B4"}, kTerminal, "--output"}),
    [](const auto& info) {
        // googletest accepts only letters, digits and underscores in a test name, so "theme 10"
        // becomes "theme_10". Two rows whose texts differ only in punctuation would collide. The
        // cast is needed because isalnum is undefined for a negative char.
        std::string name;
        for (const char c : std::string_view(info.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

TEST(PaletteCommand, HelpAndVersionGoToStandardOutputWithStatusZero) {
    // The bad format value stands before --help on purpose: the request for help wins over an
    // error found earlier in the arguments.
    const CommandResult help = run({"--format", "nonsense", "--help"});
    EXPECT_EQ(help.status, kSuccess);
    EXPECT_TRUE(help.out.starts_with("用法：shades-palette")) << help.out;
    EXPECT_NE(help.out.find("--custom 颜色1 颜色2"), std::string::npos);
    EXPECT_TRUE(help.err.empty());

    const CommandResult version = run({"--version"});
    EXPECT_EQ(version.status, kSuccess);
    // The version is spelled out here, so a change of the program's version has to be made in this
    // line as well.
    EXPECT_EQ(version.out, "shades-palette 1.0.0\n");
    EXPECT_TRUE(version.err.empty());
}

TEST(PaletteCommand, ReadsEveryFormTheWindowWritesAsTheSameColour) {
    const std::string expected = run({"#4682B4"}).out;
    // Without this check a command that failed for every notation would pass, since empty output
    // equals empty output.
    ASSERT_FALSE(expected.empty());
    // All five name red 70, green 130, blue 180. The decimal is 70 + 130 * 256 + 180 * 65536 =
    // 11829830, and the &H form holds the same number in hexadecimal, so blue comes first: B4, 82,
    // 46.
    for (const std::string_view form :
         {"#4682b4", "RGB(70,130,180)", "rgb( 70, 130, 180 )", "&H00B48246&", "11829830"}) {
        const CommandResult result = run({form});
        EXPECT_EQ(result.status, kSuccess) << form << ": " << result.err;
        EXPECT_EQ(result.out, expected) << form;
    }
}

TEST(PaletteCommand, ReadsEveryFormsExampleAndNamesEveryFormInItsHelp) {
    const std::string expected = run({"#4682B4"}).out;
    ASSERT_FALSE(expected.empty());
    const std::string help = run({"--help"}).out;
    // Takes its rows from the program's own list, so a newly added form is tested without a change
    // here. Its example has to denote #4682B4, and its pattern has to appear word for word in the
    // help.
    for (const colour::ColourForm& form : colour::colourForms()) {
        const std::string example(form.example.begin(), form.example.end());  // ASCII
        const CommandResult result = run({example});
        EXPECT_EQ(result.status, kSuccess) << example << ": " << result.err;
        EXPECT_EQ(result.out, expected) << example;
        EXPECT_NE(help.find(form.pattern), std::string::npos) << form.pattern;
    }
}

TEST(PaletteCommand, JsonIsTheDefaultAndEachFormatIsTheExportersOwn) {
    testing_support::HandledWindow window;
    window.form.scColorChange(0);  // black: the sliders all stand at 0
    const exporting::Palette palette =
        exporting::paletteOf(window.model, window.fakes.systemColours);
    // "0" is the decimal notation of black, matching the sliders. No --depth is given, so the
    // command's default depth has to equal the position in which the window's depth slider starts.
    EXPECT_EQ(run({"0"}).out, exporting::write(exporting::Format::Json, palette));
    // The binary formats pass through here too, which works because run() claims a pipe by
    // default.
    for (const exporting::FormatInfo& info : exporting::formats()) {
        const CommandResult result = run({"--format", info.name, "0"});
        EXPECT_EQ(result.status, kSuccess) << info.name;
        EXPECT_EQ(result.out, exporting::write(info.format, palette)) << info.name;
    }
}

TEST(PaletteCommand, OutputGoesWholeIntoTheFileAndNothingToStandardOutput) {
    TemporaryFolder folder;
    const std::string file = (folder.path / "steel.ase").string();
    // A binary format may go to a file even from a terminal.
    const CommandResult result =
        run({"--format=ase", "--output", file, "#4682B4"}, StandardOutput::Terminal);
    EXPECT_EQ(result.status, kSuccess) << result.err;
    EXPECT_TRUE(result.out.empty());
    // The file must hold the same bytes that the command would have sent to a pipe, so the target
    // may not influence the content.
    EXPECT_EQ(readFile(file), run({"--format=ase", "#4682B4"}).out);
}

TEST(PaletteCommand, AFileThatCannotBeWrittenIsStatusOneWithTheSystemsReason) {
    TemporaryFolder folder;
    const std::filesystem::path earlier = folder.path / "palette.gpl";
    // The temporary stream is flushed and closed at the end of this statement, so the content is
    // on disk before the command runs.
    std::ofstream(earlier) << "earlier\n";
    // A null reason means that the test does not fix which system error is reported; the message
    // naming the target is still required.
    const struct {
        const char* what;
        std::filesystem::path target;
        const char* reason;
    } cases[] = {
        {"a missing folder", folder.path / "missing" / "palette.gpl", std::strerror(ENOENT)},
        {"a folder in the way", folder.path, nullptr},
        {"a file for a folder", earlier / "palette.gpl", std::strerror(ENOTDIR)},
    };
    for (const auto& failing : cases) {
        const std::string target = failing.target.string();
        const CommandResult result = run({"--format", "gpl", "--output", target, "#4682B4"});
        EXPECT_EQ(result.status, kWriteFailure) << failing.what;
        EXPECT_TRUE(result.out.empty()) << failing.what;
        EXPECT_NE(result.err.find("无法写入 “" + target + "”："), std::string::npos) << result.err;
        if (failing.reason != nullptr) {
            EXPECT_NE(result.err.find(failing.reason), std::string::npos) << result.err;
        }
    }
    // The third case uses this file as if it were a folder. It must come through unchanged, and
    // the count below shows that none of the failed writes left anything beside it.
    EXPECT_EQ(readFile(earlier), "earlier\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                            std::filesystem::directory_iterator()),
              1)
        << "only the earlier file, no temporary one";
}

TEST(PaletteCommand, StandardOutputThatCannotTakeTheBytesGivesTheSystemsReason) {
    // On Linux this device accepts an open but fails each write with ENOSPC, which gives a full
    // disk without filling one. writeWhole returns the reason as text, and nullopt when all bytes
    // went out.
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    EXPECT_EQ(writeWhole(full, "GIMP Palette\n"), std::string(std::strerror(ENOSPC)));
    close(full);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string bytes(200000, 'x');  // more than a pipe takes in one write
    std::string arrived;
    // The reader has to run at the same time: once the pipe is full a write blocks until someone
    // drains it, so writing all 200000 bytes from a single thread would never return.
    std::thread reader([&] {
        char buffer[4096];
        ssize_t got;
        while ((got = read(ends[0], buffer, sizeof buffer)) > 0) {
            arrived.append(buffer, static_cast<std::size_t>(got));
        }
    });
    EXPECT_EQ(writeWhole(ends[1], bytes), std::nullopt);
    // The reader's loop ends when read() returns 0, which happens only after the writing end is
    // closed; joining first would hang. The text in arrived is compared after the join, when no
    // other thread touches it.
    close(ends[1]);
    reader.join();
    close(ends[0]);
    EXPECT_EQ(arrived, bytes);
}

// The names under which the export files carry the window's cells; they are
// the files' interface, so the test spells them out itself.
std::string offsetName(int cell) {
    // Cell 0 gives 242 and "p242", cell 24 gives 2 and "p2", cell 25 gives -8 and "m8". The offset
    // is never 0, because 242 is not a multiple of 10, so zero needs no name.
    const int offset = 242 - 10 * cell;
    return (offset > 0 ? "p" : "m") + std::to_string(offset > 0 ? offset : -offset);
}

std::string tokenValue(const nlohmann::json& tokens, const std::string& role,
                       const std::string& place) {
    // at() throws when the role or the place is missing, which fails the test instead of comparing
    // an empty value.
    const nlohmann::json& token = tokens.at(role).at(place);
    EXPECT_EQ(token.at("$type"), "color") << role << " " << place;
    return token.at("$value").get<std::string>();
}

std::string shown(Colour colour) {
    std::string html;
    for (const char16_t c : colour::htmlForm(colour)) {
        // Letters are lowered, so the tokens are expected in lower case: #4682B4 is compared as
        // "#4682b4". Narrowing to char is enough for the ASCII of this notation.
        html += static_cast<char>(std::tolower(static_cast<int>(c)));
    }
    return html;
}

// Every cell the window shows, against the command line's design tokens. The
// model is that of a window whose user moved the depth and then each colour
// slider in turn, through the handlers, as the window's events run them.
void expectSameCells(const window::WindowModel& model, const std::string& json, bool theme) {
    const nlohmann::json tokens = nlohmann::json::parse(json);
    // Starts at 2 because cells 0 and 1 of Label2 are exported under another role; they are
    // compared below as preview "1" and "2".
    for (int k = 2; k < window::kSwatchCells; ++k) {
        EXPECT_EQ(tokenValue(tokens, "swatch", std::to_string(k)),
                  shown(model.Label2[static_cast<std::size_t>(k)].BackColor.get()))
            << "swatch " << k;
    }
    // One index serves two rows of labels: Label1 against "ramp" and Label3 against "contrast",
    // both under the same offset name.
    for (int i = 0; i < window::kRampCells; ++i) {
        const auto cell = static_cast<std::size_t>(i);
        EXPECT_EQ(tokenValue(tokens, "ramp", offsetName(i)),
                  shown(model.Label1[cell].BackColor.get()))
            << i;
        EXPECT_EQ(tokenValue(tokens, "contrast", offsetName(i)),
                  shown(model.Label3[cell].BackColor.get()))
            << i;
    }
    EXPECT_EQ(tokenValue(tokens, "preview", "1"), shown(model.Label2[0].BackColor.get()));
    EXPECT_EQ(tokenValue(tokens, "preview", "2"), shown(model.Label2[1].BackColor.get()));
    // Checked in both directions: a palette made from a single colour must not carry a theme at
    // all, not even an empty one.
    EXPECT_EQ(tokens.contains("theme"), theme);
    if (theme) {
        for (int i = 0; i < window::kThemeEntries; ++i) {
            const auto entry = static_cast<std::size_t>(i);
            EXPECT_EQ(tokenValue(tokens, "theme", std::to_string(i)),
                      shown(model.ThemeColors[entry]))
                << "theme entry " << i;
        }
    }
}

struct ShadeCase {
    const char* colour;
    int depth;  // -1: left where the window starts
};

class SameAsTheWindow : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(SameAsTheWindow, AfterAShadePass) {
    const ShadeCase& shade = GetParam();
    testing_support::HandledWindow window;
    std::vector<std::string_view> arguments = {shade.colour};
    // Declared outside the if because arguments keeps a view of it until run() is called further
    // down.
    const std::string depth = std::to_string(shade.depth);
    if (shade.depth >= 0) {
        window.model.H1.Value.setByUser(shade.depth);
        window.form.H1Change();
        arguments.insert(arguments.end(), {"--depth", depth});
    }
    std::u16string typed(shade.colour, shade.colour + std::strlen(shade.colour));
    const Colour colour = colour::notation(colour::kHtmlNotation).read(typed);
    // The slider positions come from the same text that the command receives: #FF8000 gives 255,
    // 128 and 0.
    const colour::Rgb channels = colour::LongToRgb(colour);
    const int positions[3] = {channels.red, channels.green, channels.blue};
    // The handler runs after each slider, so the model passes through mixed colours on the way;
    // only the state after the third call is compared.
    for (std::size_t i = 0; i < 3; ++i) {
        window.model.scColor[i].Value.setByUser(positions[i]);
        window.form.scColorChange(static_cast<int>(i));
    }

    const CommandResult result = run(arguments);
    ASSERT_EQ(result.status, kSuccess) << result.err;
    expectSameCells(window.model, result.out, false);
}

// The -1 row leaves --depth out and thereby compares the command's default with the window's
// starting position. The others include both ends of the depth, 0 and 255, and the darkest and
// lightest colours.
INSTANTIATE_TEST_SUITE_P(Table, SameAsTheWindow,
                         ::testing::Values(ShadeCase{"#4682B4", -1}, ShadeCase{"#4682B4", 40},
                                           ShadeCase{"#000000", 255}, ShadeCase{"#FFFFFF", 0},
                                           ShadeCase{"#FF8000", 128}, ShadeCase{"#0A0B0C", 7},
                                           ShadeCase{"#FEFEFE", 200}));

TEST(SameAsTheWindowTheme, EachBuiltInThemeAfterTheThemeButton) {
    testing_support::HandledWindow window;
    // One window serves all nine rounds: a click moves on to the next theme, so the click count
    // and the theme number stay in step only if the loop starts at 1 and skips none.
    for (int theme = 1; theme <= 9; ++theme) {
        window.form.command2Click();
        const std::string number = std::to_string(theme);
        const CommandResult result = run({"--theme", number});
        ASSERT_EQ(result.status, kSuccess) << result.err;
        expectSameCells(window.model, result.out, true);
    }
}

TEST(SameAsTheWindowTheme, TheCustomThemeAfterTypingBothColoursAndGenerating) {
    testing_support::HandledWindow window;
    window.model.Text1[0].Text = u"RGB(70,130,180)";
    window.model.Text1[1].Text = u"RGB(255,128,0)";
    window.form.command3Click();
    // The same two colours in other notations than the window was given: &H000080FF& has blue 00,
    // green 80 and red FF, that is RGB(255,128,0). The final comparison changes both notations
    // once more and must give identical output.
    const CommandResult result = run({"--custom", "#4682B4", "&H000080FF&"});
    ASSERT_EQ(result.status, kSuccess) << result.err;
    expectSameCells(window.model, result.out, true);
    EXPECT_EQ(result.out, run({"--custom", "11829830", "RGB(255,128,0)"}).out);
}

}  // namespace
}  // namespace cli
