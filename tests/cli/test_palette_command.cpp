#include "cli/palette_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "colour/contrast.h"
#include "colour/css_forms.h"
#include "colour/forms.h"
#include "colour/text_forms.h"
#include "export/palette_export.h"
#include "export/system_reason.h"
#include "tests/support/handled_window.h"

namespace cli {
namespace {

using colour::Colour;

CommandResult run(std::vector<std::string_view> arguments,
                  StandardOutput out = StandardOutput::FileOrPipe) {
    return runPaletteCommand(arguments, out);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A folder of its own for each test, removed afterwards.
struct TemporaryFolder {
    std::filesystem::path path = [] {
        std::string name = (std::filesystem::temp_directory_path() / "cli-XXXXXX").string();
        EXPECT_NE(mkdtemp(name.data()), nullptr);
        return std::filesystem::path(name);
    }();
    ~TemporaryFolder() { std::filesystem::remove_all(path); }
};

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
        list += i == 0 ? "" : (i + 1 == forms.size() ? " 或 " : "、");
        list += forms[i].pattern;
    }
    return list;
}();
const char* const kEveryForm = kEveryFormList.c_str();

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
        UsageCase{"call form with two channels", {"RGB(70,130)"}, kPipe, kEveryForm},
        UsageCase{"css form with two channels", {"hsl(120 50%)"}, kPipe, kEveryForm},
        UsageCase{"css form without its end", {"lab(50 0 0"}, kPipe, kEveryForm},
        UsageCase{"css form translucent", {"oklch(0.5 0.1 30 / 50%)"}, kPipe, kEveryForm},
        UsageCase{"translucent said", {"oklch(0.5 0.1 30 / 50%)"}, kPipe, "只接受不透明的颜色"},
        UsageCase{"translucent hex said", {"#4682b480"}, kPipe, "只接受不透明的颜色"},
        UsageCase{"css comma syntax of hwb", {"hwb(0, 0%, 0%)"}, kPipe, kEveryForm},
        UsageCase{"css hue in percent", {"lch(50 30 10%)"}, kPipe, kEveryForm},
        UsageCase{
            "contrast and describe", {"--contrast", "--describe", "#4682B4"}, kPipe, "只能选一个"},
        UsageCase{"contrast as gpl",
                  {"--contrast", "--format", "gpl", "#4682B4"},
                  kPipe,
                  "csv、json、md"},
        UsageCase{
            "describe as csv", {"--describe", "--format=csv", "#4682B4"}, kPipe, "text、json"},
        UsageCase{"describe a theme", {"--describe", "--theme", "2"}, kPipe, "一种颜色"},
        UsageCase{
            "describe with a depth", {"--describe", "--depth", "9", "#4682B4"}, kPipe, "--depth"},
        UsageCase{"notation of tokens", {"--notation", "lab", "#4682B4"}, kPipe, "css 格式"},
        UsageCase{"unknown notation",
                  {"--format", "css", "--notation", "cmyk", "#4682B4"},
                  kPipe,
                  "hex、rgb、hsl、hwb、lab、lch、oklab、oklch"},
        UsageCase{"decimal beyond a plain colour", {"16777216"}, kPipe, kEveryForm},
        UsageCase{"decimal with exponent", {"1e3"}, kPipe, kEveryForm},
        UsageCase{"literal without its end", {"&H00B48246"}, kPipe, kEveryForm},
        UsageCase{"unreadable custom colour", {"--custom", "#4682B4", "blue"}, kPipe, "“blue”"},
        UsageCase{"ase to a terminal", {"--format", "ase", "#4682B4"}, kTerminal, "--output"}),
    [](const auto& info) {
        std::string name;
        for (const char c : std::string_view(info.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

TEST(PaletteCommand, HelpAndVersionGoToStandardOutputWithStatusZero) {
    const CommandResult help = run({"--format", "nonsense", "--help"});
    EXPECT_EQ(help.status, kSuccess);
    EXPECT_TRUE(help.out.starts_with("用法：shades-palette")) << help.out;
    EXPECT_NE(help.out.find("--custom 颜色1 颜色2"), std::string::npos);
    EXPECT_TRUE(help.err.empty());

    const CommandResult version = run({"--version"});
    EXPECT_EQ(version.status, kSuccess);
    EXPECT_EQ(version.out, "shades-palette 1.0.0\n");
    EXPECT_TRUE(version.err.empty());
}

TEST(PaletteCommand, ReadsEveryFormTheWindowWritesAsTheSameColour) {
    const std::string expected = run({"#4682B4"}).out;
    ASSERT_FALSE(expected.empty());
    for (const std::string_view form :
         {"#4682b4", "RGB(70,130,180)", "rgb( 70, 130, 180 )", "&H00B48246&", "11829830"}) {
        const CommandResult result = run({form});
        EXPECT_EQ(result.status, kSuccess) << form << ": " << result.err;
        EXPECT_EQ(result.out, expected) << form;
    }
}

// Style sheets' forms, read as style sheets read them: clamped where they
// clamp, hues wrapped, out-of-sRGB colours gamut-mapped.
TEST(PaletteCommand, ReadsStyleSheetForms) {
    struct Case {
        const char* text;
        const char* same;  // a form the window writes of the colour read
    };
    const Case cases[] = {
        {"hsl(207.27 44% 49.02%)", "#4682B4"},
        {"hsl(567.27deg, 44%, 49.02%)", "#4682B4"},
        {"hwb(0.5758turn 27.45% 29.41%)", "#4682B4"},
        {"LAB(51.99 -8.36 -32.83)", "#4682B4"},
        {"lch(51.99 33.88 -104.29)", "#4682B4"},
        {"oklab(0.588 -0.04082 -0.09057)", "#4682B4"},
        {"oklch(58.8% 0.09934 245.739 / 1)", "#4682B4"},
        {"#4682b4ff", "#4682B4"},
        {"rgb(70 130 180)", "#4682B4"},
        {"RGB(256,0,0)", "#FF0000"},   // style sheets clamp each channel
        {"lab(50 200 0)", "#FF0089"},  // beyond sRGB, gamut-mapped
    };
    for (const Case& c : cases) {
        const CommandResult result = run({c.text});
        EXPECT_EQ(result.status, kSuccess) << c.text << ": " << result.err;
        EXPECT_EQ(result.out, run({c.same}).out) << c.text;
    }
}

// One colour every way: each form in the JSON reads back as the colour, and
// the contrast with white and black text is the colour's own.
TEST(PaletteCommand, DescribeGivesEveryFormThatReadsBack) {
    const CommandResult described = run({"--describe", "--format", "json", "#4682B4"});
    ASSERT_EQ(described.status, kSuccess) << described.err;
    const auto root = nlohmann::ordered_json::parse(described.out);
    std::vector<std::string> names;
    for (const auto& [name, value] : root.items()) {
        if (name == "contrast") {
            continue;
        }
        names.push_back(name);
        const std::string text = value.get<std::string>();
        const CommandResult again = run({"--describe", "--format", "json", text});
        EXPECT_EQ(again.status, kSuccess) << text << ": " << again.err;
        EXPECT_EQ(again.out, described.out) << text;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"LONG", "HTML", "RGB", "VB", "hex", "rgb", "hsl",
                                               "hwb", "lab", "lch", "oklab", "oklch"}));
    EXPECT_EQ(root.at("hsl"), "hsl(207.27 44% 49.02%)");
    const auto& white = root.at("contrast").at("white");
    EXPECT_EQ(white.at("foreground"), "#ffffff");
    EXPECT_EQ(white.at("background"), "#4682b4");
    EXPECT_EQ(white.at("ratio"), 4.10);
    EXPECT_EQ(white.at("levels").at("aaNormal"), false);
    EXPECT_EQ(white.at("levels").at("aaLarge"), true);
    EXPECT_EQ(white.at("apca"), -73.5);
    EXPECT_EQ(root.at("contrast").at("black").at("ratio"), 5.11);

    const CommandResult text = run({"--describe", "#4682B4"});
    EXPECT_EQ(text.status, kSuccess);
    EXPECT_NE(text.out.find("oklch  oklch(0.588 0.09934 245.739)\n"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("白色文字：对比度 4.10，通过 大字 AA、图形，APCA Lc -73.5\n"),
              std::string::npos)
        << text.out;
}

// Every text colour on its colour: the sixty ramp cells and the two
// previews, in each format, with the figures of the colours' own contrast.
TEST(PaletteCommand, ContrastListsEveryColourWithText) {
    const CommandResult json = run({"--contrast", "--format", "json", "#4682B4"});
    ASSERT_EQ(json.status, kSuccess) << json.err;
    const auto rows = nlohmann::json::parse(json.out);
    ASSERT_TRUE(rows.is_array());
    ASSERT_EQ(rows.size(), 62u);
    const auto colourOf = [](const std::string& hex) {
        std::u16string text(hex.begin(), hex.end());
        return colour::readCssColour(text).value();
    };
    for (const auto& row : rows) {
        const Colour text = colourOf(row.at("foreground"));
        const Colour background = colourOf(row.at("background"));
        const double ratio = colour::contrastRatio(text, background);
        const std::u16string shown = colour::ratioText(ratio);
        EXPECT_EQ(row.at("ratio").get<double>(), std::stod(std::string(shown.begin(), shown.end())))
            << row;
        EXPECT_EQ(row.at("levels").at("aaNormal"), colour::contrastLevels(ratio).aaNormal) << row;
        EXPECT_NEAR(row.at("apca").get<double>(), colour::apcaContrast(text, background), 0.05)
            << row;
    }
    EXPECT_EQ(rows[0].at("name"), "ramp-p242");
    EXPECT_EQ(rows[0].at("ratio"), 21.0);
    EXPECT_EQ(rows[60].at("name"), "preview-1");
    EXPECT_EQ(rows[60].at("background"), "#4682b4");
    EXPECT_EQ(rows[60].at("foreground"), "#b97d4b");
    EXPECT_EQ(rows[60].at("caption"), "Tarnvik\nLong=11829830\n#4682B4\nRGB(70,130,180)");

    const CommandResult csv = run({"--contrast", "--format", "csv", "#4682B4"});
    EXPECT_TRUE(csv.out.starts_with(
        "name,foreground,background,ratio,aaNormal,aaaNormal,aaLarge,aaaLarge,graphics,apca,"
        "caption\nramp-p242,#000000,#ffffff,21.00,true,true,true,true,true,106.0,0\n"))
        << csv.out;
    EXPECT_NE(csv.out.find("\npreview-1,#b97d4b,#4682b4,1.19,false,false,false,false,false,0.0,"
                           "\"Tarnvik Long=11829830 #4682B4 RGB(70,130,180)\"\n"),
              std::string::npos)
        << csv.out;
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 63);

    const CommandResult markdown = run({"--contrast", "#4682B4"});
    EXPECT_TRUE(
        markdown.out.starts_with("| 名称 | 文字 | 背景 | 对比度 | 通过 | APCA Lc | 标题 |\n"))
        << markdown.out;
    EXPECT_NE(markdown.out.find("| ramp-p242 | #000000 | #ffffff | 21.00 | 正文 AA、正文 AAA、大字 "
                                "AA、大字 AAA、图形 | 106.0 | 0 |\n"),
              std::string::npos);
    EXPECT_EQ(std::count(markdown.out.begin(), markdown.out.end(), '\n'), 64);
}

// The style sheet in another notation is the exporter's, and hex is today's.
TEST(PaletteCommand, CssNotationIsTheExportersOwn) {
    testing_support::HandledWindow window;
    window.form.scColorChange(0);
    const exporting::Palette palette =
        exporting::paletteOf(window.model, window.fakes.systemColours);
    for (const colour::ColourForm* form : colour::cssForms()) {
        const std::string name(form->name.begin(), form->name.end());
        const CommandResult result = run({"--format", "css", "--notation", name, "0"});
        EXPECT_EQ(result.status, kSuccess) << name;
        EXPECT_EQ(result.out, exporting::write(exporting::Format::Css, palette, {form})) << name;
    }
    EXPECT_EQ(run({"--format", "css", "--notation", "hex", "0"}).out,
              run({"--format", "css", "0"}).out);
}

TEST(PaletteCommand, ReadsEveryFormsExampleAndNamesEveryFormInItsHelp) {
    const std::string expected = run({"#4682B4"}).out;
    ASSERT_FALSE(expected.empty());
    const std::string help = run({"--help"}).out;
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
    EXPECT_EQ(run({"0"}).out, exporting::write(exporting::Format::Json, palette));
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
    EXPECT_EQ(readFile(file), run({"--format=ase", "#4682B4"}).out);
}

TEST(PaletteCommand, AFileThatCannotBeWrittenIsStatusOneWithTheSystemsReason) {
    TemporaryFolder folder;
    const std::filesystem::path earlier = folder.path / "palette.gpl";
    std::ofstream(earlier) << "earlier\n";
    const struct {
        const char* what;
        std::filesystem::path target;
        std::string reason;
    } cases[] = {
        {"a missing folder", folder.path / "missing" / "palette.gpl",
         exporting::systemReason(ENOENT)},
        {"a folder in the way", folder.path, exporting::systemReason(EISDIR)},
        {"a file for a folder", earlier / "palette.gpl", exporting::systemReason(ENOTDIR)},
    };
    for (const auto& failing : cases) {
        const std::string target = failing.target.string();
        const CommandResult result = run({"--format", "gpl", "--output", target, "#4682B4"});
        EXPECT_EQ(result.status, kWriteFailure) << failing.what;
        EXPECT_TRUE(result.out.empty()) << failing.what;
        EXPECT_NE(result.err.find("无法写入 “" + target + "”："), std::string::npos) << result.err;
        EXPECT_TRUE(result.err.ends_with("”：" + failing.reason + "\n")) << result.err;
    }
    EXPECT_EQ(readFile(earlier), "earlier\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                            std::filesystem::directory_iterator()),
              1)
        << "only the earlier file, no temporary one";
}

// What the program prints, through finish() as main() passes it: the whole
// of it into a pipe that reads it all, the reason in Chinese where standard
// output is full, and status 1 without a word where the reader has gone.
TEST(PaletteCommand, FinishWritesStandardOutputWholeOrSaysWhyNot) {
    // A write to a pipe without its reader fails with EPIPE instead of
    // ending the test, as it does in the program.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const std::string bytes(200000, 'x');  // more than a pipe takes in one write
    const std::string fullMessage =
        "shades-palette: 无法写出标准输出：" + exporting::systemReason(ENOSPC) + "\n";
    const struct {
        const char* what;
        const char* out;  // "/dev/full", or "" for a pipe
        bool reader;
        int status;
        std::string err;
    } cases[] = {
        {"a pipe that reads it all", "", true, kSuccess, "earlier\n"},
        {"a full device", "/dev/full", false, kWriteFailure, "earlier\n" + fullMessage},
        {"a pipe whose reader has gone", "", false, kWriteFailure, "earlier\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int out[2] = {-1, -1};
        if (std::string_view(c.out).empty()) {
            ASSERT_EQ(pipe(out), 0);
        } else {
            out[1] = open(c.out, O_WRONLY);
            ASSERT_GE(out[1], 0);
        }
        int err[2];
        ASSERT_EQ(pipe(err), 0);
        std::string arrived;
        std::thread reader;
        if (c.reader) {
            reader = std::thread([&] {
                char buffer[4096];
                ssize_t got;
                while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
                    arrived.append(buffer, static_cast<std::size_t>(got));
                }
            });
        } else if (out[0] >= 0) {
            close(out[0]);
            out[0] = -1;
        }
        const int status = finish({kSuccess, bytes, "earlier\n"}, out[1], err[1]);
        close(out[1]);
        close(err[1]);
        if (reader.joinable()) {
            reader.join();
        }
        if (out[0] >= 0) {
            close(out[0]);
        }
        std::string said(4096, '\0');
        said.resize(
            static_cast<std::size_t>(std::max<ssize_t>(read(err[0], said.data(), said.size()), 0)));
        close(err[0]);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(said, c.err);
        EXPECT_EQ(arrived, c.reader ? bytes : "");
    }
    std::signal(SIGPIPE, previous);
}

// One rule for every argument that is read: blanks around it are ignored,
// leading zeros are allowed wherever a number is, and a blank inside a
// colour is an error.
TEST(PaletteCommand, ArgumentSpellings) {
    const std::string steel = run({"#4682B4"}).out;
    const std::string black = run({"#000000"}).out;
    const std::string deep = run({"--depth", "255", "#4682B4"}).out;
    const std::string theme1 = run({"--theme", "1"}).out;
    const std::string gpl = run({"--format", "gpl", "#4682B4"}).out;
    ASSERT_FALSE(steel.empty() || black.empty() || deep.empty() || theme1.empty() || gpl.empty());
    const struct {
        std::vector<std::string_view> arguments;
        const std::string* same;  // nullptr: a usage error
    } cases[] = {
        {{"#4682B4 "}, &steel},
        {{" #4682B4"}, &steel},
        {{"\t#4682b4\n"}, &steel},
        {{"&H00B48246& "}, &steel},
        {{" &h00b48246&"}, &steel},
        {{"11829830 "}, &steel},
        {{"011829830"}, &steel},
        {{"RGB(070,130,180)"}, &steel},
        {{" rgb( 70 , 130 ,180 ) "}, &steel},
        {{"RGB(70,00130,180)"}, &steel},
        {{"0"}, &black},
        {{"00"}, &black},
        {{" 000 "}, &black},
        {{"--depth", "00255", "#4682B4"}, &deep},
        {{"--depth= 255 ", "#4682B4"}, &deep},
        {{"--theme", "01"}, &theme1},
        {{"--theme=0001"}, &theme1},
        {{"--format", " gpl ", "#4682B4"}, &gpl},
        {{" --format ", "gpl", "#4682B4"}, &gpl},
        {{"--format = gpl", "#4682B4"}, &gpl},
        {{"--theme ", " 1"}, &theme1},
        {{"1677 7215"}, nullptr},
        {{"#4682 B4"}, nullptr},
        {{"# 4682B4"}, nullptr},
        {{"&H00 B48246&"}, nullptr},
        {{"RGB(7 0,130,180)"}, nullptr},
        {{"R GB(70,130,180)"}, nullptr},
        {{"#04682B4"}, nullptr},  // a zero in a code of fixed width is a digit too many
        {{"&H000B48246&"}, nullptr},
        {{"+11829830"}, nullptr},
        {{"--depth", "2 55", "#4682B4"}, nullptr},
        {{"--depth", "", "#4682B4"}, nullptr},
        {{"--theme", "00"}, nullptr},
        {{"--theme", "0010"}, nullptr},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string_view argument : c.arguments) {
            shown += "[" + std::string(argument) + "]";
        }
        SCOPED_TRACE(shown);
        const CommandResult result = run(c.arguments);
        if (c.same != nullptr) {
            EXPECT_EQ(result.status, kSuccess) << result.err;
            EXPECT_EQ(result.out, *c.same);
        } else {
            EXPECT_EQ(result.status, kUsageError);
            EXPECT_TRUE(result.out.empty());
        }
    }
}

// The message about an argument that cannot be read shows at most sixty
// characters of it, escapes and all, and nothing that is not printable
// UTF-8 as it stands.
TEST(PaletteCommand, AnUnreadableArgumentIsEchoedShortAndPrintable) {
    const std::string huge(100000, 'z');
    const std::string fiftyNine(59, 'z');
    const std::string sixty(60, 'z');
    const std::string chinese =
        "颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色"
        "颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色颜色";  // 62 characters
    const struct {
        std::string argument;
        std::string echo;
    } cases[] = {
        {"steelblue", "“steelblue”"},
        {sixty, "“" + sixty + "”"},
        {sixty + "z", "“" + fiftyNine + "…”"},
        {huge, "“" + fiftyNine + "…”"},
        {chinese, "“" + chinese.substr(0, 59 * 3) + "…”"},
        {"caf\xE9", "“caf\\xE9”"},
        {"\xC0\xAF\xED\xA0\x80", "“\\xC0\\xAF\\xED\\xA0\\x80”"},  // overlong, surrogate
        {"a\x1B[31mb\x7F", "“a\\u001B[31mb\\u007F”"},
        {"tab\there\nnext", "“tab\\there\\nnext”"},
        {"back\\slash", "“back\\\\slash”"},
        {"\u202Eevil\u200B\u0085", "“\\u202Eevil\\u200B\\u0085”"},
        {std::string(58, 'z') + "\x01", "“" + std::string(58, 'z') + "…”"},  // no escape cut in two
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.echo);
        for (const std::vector<std::string_view>& arguments :
             {std::vector<std::string_view>{c.argument},
              std::vector<std::string_view>{"--format", c.argument, "0"}}) {
            const CommandResult result = run(arguments);
            EXPECT_EQ(result.status, kUsageError);
            EXPECT_NE(result.err.find(c.echo), std::string::npos) << result.err;
            // The echo's 60 characters, the usage hint and the list of every
            // form an unreadable colour's message gives.
            EXPECT_LT(result.err.size(), 600u);
        }
    }
}

// The names under which the export files carry the window's cells; they are
// the files' interface, so the test spells them out itself.
std::string offsetName(int cell) {
    const int offset = 242 - 10 * cell;
    return (offset > 0 ? "p" : "m") + std::to_string(offset > 0 ? offset : -offset);
}

std::string tokenValue(const nlohmann::json& tokens, const std::string& role,
                       const std::string& place) {
    const nlohmann::json& token = tokens.at(role).at(place);
    EXPECT_EQ(token.at("$type"), "color") << role << " " << place;
    return token.at("$value").get<std::string>();
}

std::string shown(Colour colour) {
    std::string html;
    for (const char16_t c : colour::htmlForm(colour)) {
        html += static_cast<char>(std::tolower(static_cast<int>(c)));
    }
    return html;
}

// Every cell the window shows, against the command line's design tokens. The
// model is that of a window whose user moved the depth and then each colour
// slider in turn, through the handlers, as the window's events run them.
void expectSameCells(const window::WindowModel& model, const std::string& json, bool theme) {
    const nlohmann::json tokens = nlohmann::json::parse(json);
    for (int k = 2; k < window::kSwatchCells; ++k) {
        EXPECT_EQ(tokenValue(tokens, "swatch", std::to_string(k)),
                  shown(model.Label2[static_cast<std::size_t>(k)].BackColor.get()))
            << "swatch " << k;
    }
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
    const std::string depth = std::to_string(shade.depth);
    if (shade.depth >= 0) {
        window.model.H1.Value.setByUser(shade.depth);
        window.form.H1Change();
        arguments.insert(arguments.end(), {"--depth", depth});
    }
    std::u16string typed(shade.colour, shade.colour + std::strlen(shade.colour));
    const Colour colour = colour::notation(colour::kHtmlNotation).read(typed);
    const colour::Rgb channels = colour::LongToRgb(colour);
    const int positions[3] = {channels.red, channels.green, channels.blue};
    for (std::size_t i = 0; i < 3; ++i) {
        window.model.scColor[i].Value.setByUser(positions[i]);
        window.form.scColorChange(static_cast<int>(i));
    }

    const CommandResult result = run(arguments);
    ASSERT_EQ(result.status, kSuccess) << result.err;
    expectSameCells(window.model, result.out, false);
}

INSTANTIATE_TEST_SUITE_P(Table, SameAsTheWindow,
                         ::testing::Values(ShadeCase{"#4682B4", -1}, ShadeCase{"#4682B4", 40},
                                           ShadeCase{"#000000", 255}, ShadeCase{"#FFFFFF", 0},
                                           ShadeCase{"#FF8000", 128}, ShadeCase{"#0A0B0C", 7},
                                           ShadeCase{"#FEFEFE", 200}));

TEST(SameAsTheWindowTheme, EachBuiltInThemeAfterTheThemeButton) {
    testing_support::HandledWindow window;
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
    const CommandResult result = run({"--custom", "#4682B4", "&H000080FF&"});
    ASSERT_EQ(result.status, kSuccess) << result.err;
    expectSameCells(window.model, result.out, true);
    EXPECT_EQ(result.out, run({"--custom", "11829830", "RGB(255,128,0)"}).out);
}

}  // namespace
}  // namespace cli
