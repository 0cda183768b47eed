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
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cli/colour_reports.h"
#include "cli/help_text.h"
#include "colour/css_forms.h"
#include "colour/forms.h"
#include "colour/text_forms.h"
#include "export/palette_export.h"
#include "export/simulated_palette.h"
#include "export/system_reason.h"
#include "palette/themes.h"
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

// A command line that cannot be read, or a binary format for a terminal:
// status 2, nothing on standard output, and on standard error the program's
// name, what was wrong and where help is.
TEST(PaletteCommand, AUsageErrorIsStatusTwoWithAMessageOnStandardError) {
    const struct {
        std::vector<std::string_view> arguments;
        StandardOutput out;
        std::string err;
    } cases[] = {
        {{"--colour", "#4682B4"},
         StandardOutput::FileOrPipe,
         "shades-palette: 未知的选项 “--colour”\n用法见 “shades-palette --help”。\n"},
        {{"--format", "ase", "#4682B4"},
         StandardOutput::Terminal,
         "shades-palette: ase 是二进制格式，不写到终端：请用 --output 文件，或接到管道\n"
         "用法见 “shades-palette --help”。\n"},
    };
    for (const auto& c : cases) {
        const CommandResult result = run(c.arguments, c.out);
        EXPECT_EQ(result.status, kUsageError);
        EXPECT_TRUE(result.out.empty());
        EXPECT_EQ(result.err, c.err);
    }
    // A text format may go to a terminal.
    EXPECT_EQ(run({"--format", "gpl", "#4682B4"}, StandardOutput::Terminal).status, kSuccess);
}

TEST(PaletteCommand, HelpAndVersionGoToStandardOutputWithStatusZero) {
    const CommandResult help = run({"--format", "nonsense", "--help"});
    EXPECT_EQ(help.status, kSuccess);
    EXPECT_EQ(help.out, helpText());
    EXPECT_TRUE(help.err.empty());

    const CommandResult version = run({"--version"});
    EXPECT_EQ(version.status, kSuccess);
    EXPECT_EQ(version.out, "shades-palette 1.0.0\n");
    EXPECT_TRUE(version.err.empty());
}

// The palette that the window shows of steel blue, its sliders moved there.
exporting::Palette steelBluePalette() {
    testing_support::HandledWindow window;
    window.model.scColor[0].Value.setByUser(70);
    window.model.scColor[1].Value.setByUser(130);
    window.model.scColor[2].Value.setByUser(180);
    window.form.scColorChange(2);
    return exporting::paletteOf(window.model, window.fakes.systemColours);
}

TEST(PaletteCommand, TheReportsAreOnWhatTheWindowShows) {
    const exporting::Palette palette = steelBluePalette();
    for (const ReportFormat<ContrastFormat>& format : kContrastFormats) {
        const CommandResult result = run({"--contrast", "--format", format.name, "#4682B4"});
        EXPECT_EQ(result.status, kSuccess) << result.err;
        EXPECT_EQ(result.out, contrastReport(palette, format.format)) << format.name;
    }
    for (const ReportFormat<DescribeFormat>& format : kDescribeFormats) {
        const CommandResult result = run({"--describe", "--format", format.name, "#4682B4"});
        EXPECT_EQ(result.status, kSuccess) << result.err;
        EXPECT_EQ(result.out, describeReport(Colour(0xB48246), format.format)) << format.name;
    }
    for (const ReportFormat<SuggestFormat>& format : kSuggestFormats) {
        const CommandResult result =
            run({"--suggest", "--format", format.name, "#4682B4", "#FFFFFF"});
        EXPECT_EQ(result.status, kSuccess) << result.err;
        EXPECT_EQ(result.out, suggestReport({Colour(0xB48246), colour::kWhite}, format.format))
            << format.name;
    }
}

// --simulate writes the palette the window shows as the simulation sees it,
// in every format, and the contrast report on it.
TEST(PaletteCommand, TheSimulatedPaletteInEveryFormat) {
    const exporting::Palette seen = exporting::simulatedPalette(
        steelBluePalette(), colour::Simulation(colour::Deficiency::Tritanopia, 0.4));
    for (const exporting::FormatInfo& info : exporting::formats()) {
        const CommandResult result = run(
            {"--simulate", "tritanopia", "--severity", "0.4", "--format", info.name, "#4682B4"});
        EXPECT_EQ(result.status, kSuccess) << info.name << ": " << result.err;
        EXPECT_EQ(result.out, exporting::write(info.format, seen)) << info.name;
    }
    EXPECT_TRUE(
        run({"--simulate", "tritanopia", "--severity", "0.4", "--format", "gpl", "#4682B4"})
            .out.starts_with("GIMP Palette\nName: 色阶 #4682B4 深度 0（模拟蓝色弱 0.4）\n"));
    EXPECT_EQ(run({"--contrast", "--simulate", "tritanopia", "--severity", "0.4", "#4682B4"}).out,
              contrastReport(seen, ContrastFormat::Markdown));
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

TEST(PaletteCommand, EveryFormsExampleGivesTheSamePalette) {
    const std::string expected = exporting::write(exporting::Format::Json, steelBluePalette());
    for (const colour::ColourForm& form : colour::colourForms()) {
        const std::string example(form.example.begin(), form.example.end());  // ASCII
        const CommandResult result = run({example});
        EXPECT_EQ(result.status, kSuccess) << example << ": " << result.err;
        EXPECT_EQ(result.out, expected) << example;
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
    EXPECT_EQ(readFile(file), run({"--format=ase", "#4682B4"}).out);

    // A report goes there too.
    const std::string report = (folder.path / "suggestions.json").string();
    const CommandResult suggested =
        run({"--suggest", "--format", "json", "--output", report, "#4682B4", "#FFFFFF"});
    EXPECT_EQ(suggested.status, kSuccess) << suggested.err;
    EXPECT_TRUE(suggested.out.empty());
    EXPECT_EQ(readFile(report), run({"--suggest", "--format", "json", "#4682B4", "#FFFFFF"}).out);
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

CommandResult runWithInput(std::vector<std::string_view> arguments, std::string input) {
    return runPaletteCommand(arguments, StandardOutput::FileOrPipe,
                             [input] { return std::variant<std::string, int>(input); });
}

// Several colours in one run, as arguments or as the lines of standard input
// ("-"): in JSON an array whose every element is what that colour gives
// alone, in input order; the depth holds for each. The batch's shade passes
// run one after another on one window, so the colours include neighbours
// and far apart ones, the extremes and forty seeded at random.
TEST(PaletteCommand, ABatchGivesEachColourWhatItGivesAlone) {
    std::vector<std::string> texts = {"#4682B4",  "#4682B5",           "0",
                                      "16777215", "oklch(0.7 0.1 30)", "RGB(255,0,0)"};
    std::mt19937 random(28);
    for (int i = 0; i < 40; ++i) {
        texts.push_back(std::to_string(random() & 0xFFFFFF));
    }
    const std::vector<std::string_view> colours(texts.begin(), texts.end());
    std::string lines;
    for (const std::string& text : texts) {
        lines += text + "\n";
    }
    const std::vector<std::vector<std::string_view>> reports = {
        {"--describe"}, {"--contrast"}, {"--contrast", "--depth", "40"}};
    for (const auto& report : reports) {
        std::vector<std::string_view> arguments = report;
        arguments.insert(arguments.end(), {"--format", "json"});
        std::vector<nlohmann::json> alone;
        for (const std::string_view colour : colours) {
            std::vector<std::string_view> one = arguments;
            one.push_back(colour);
            alone.push_back(nlohmann::json::parse(run(one).out));
        }
        std::vector<std::string_view> several = arguments;
        several.insert(several.end(), colours.begin(), colours.end());
        std::vector<std::string_view> fromInput = arguments;
        fromInput.push_back("-");
        for (const CommandResult& result : {run(several), runWithInput(fromInput, lines)}) {
            EXPECT_EQ(result.status, kSuccess) << result.err;
            EXPECT_EQ(nlohmann::json::parse(result.out), nlohmann::json(alone)) << report[0];
        }
    }
    // Text in one block each, apart by an empty line; CSV in one table, the
    // colour in its first column.
    EXPECT_EQ(run({"--describe", "#4682B4", "0"}).out,
              run({"--describe", "#4682B4"}).out + "\n" + run({"--describe", "0"}).out);
    const std::string table = run({"--contrast", "--format", "csv", "#4682B4", "0"}).out;
    const std::string steelBlue = run({"--contrast", "--format", "csv", "#4682B4"}).out;
    EXPECT_TRUE(table.starts_with("colour," + steelBlue.substr(0, steelBlue.find('\n') + 1)));
    EXPECT_NE(table.find("\n#4682b4," + steelBlue.substr(steelBlue.find('\n') + 1, 40)),
              std::string::npos);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'),
              1 + 2 * (std::count(steelBlue.begin(), steelBlue.end(), '\n') - 1));
}

// --suggest takes its batch in pairs: two colours an item, a pair a line on
// standard input (apart by blanks or a comma outside brackets).
TEST(PaletteCommand, ABatchOfPairsGivesEachPairWhatItGivesAlone) {
    const std::vector<std::pair<std::string_view, std::string_view>> pairs = {
        {"#4682B4", "#FFFFFF"}, {"0", "1118481"}, {"rgb(1 2 3)", "#fff"}, {"#777", "#888"}};
    std::vector<std::string_view> several = {"--suggest", "--format", "json"};
    std::string lines;
    std::vector<nlohmann::json> alone;
    for (const auto& [text, background] : pairs) {
        alone.push_back(
            nlohmann::json::parse(run({"--suggest", "--format", "json", text, background}).out));
        several.insert(several.end(), {text, background});
        lines += std::string(text) + ", " + std::string(background) + "\n";
    }
    for (const CommandResult& result :
         {run(several), runWithInput({"--suggest", "--format", "json", "-"}, lines)}) {
        EXPECT_EQ(result.status, kSuccess) << result.err;
        EXPECT_EQ(nlohmann::json::parse(result.out), nlohmann::json(alone));
    }
    const CommandResult odd = runWithInput({"--suggest", "-"}, "#4682B4 #FFFFFF\n#000\n");
    EXPECT_EQ(odd.status, kUsageError);
    EXPECT_NE(odd.err.find("第 2 行应有 2 种颜色：“#000”"), std::string::npos) << odd.err;
}

// An unreadable line is told of with its number, status 2, and the others
// are still written: in JSON as null, so that the array keeps input order.
TEST(PaletteCommand, ABatchTellsOfEachUnreadableLineAndWritesTheOthers) {
    const CommandResult result = runWithInput({"--describe", "--format", "json", "-"},
                                              "#4682B4\nsteelblue\n\n0\nrgba(0, 0, 0, 0.5)\n");
    EXPECT_EQ(result.status, kUsageError);
    EXPECT_EQ(result.err, "shades-palette: 第 2 行：无法读取颜色 “steelblue”：颜色可写作 " +
                              colourFormList() +
                              "\nshades-palette: 第 5 行：无法读取颜色 “rgba(0, 0, 0, "
                              "0.5)”：只接受不透明的颜色；颜色可写作 " +
                              colourFormList() + "\n");
    const nlohmann::json out = nlohmann::json::parse(result.out);
    ASSERT_EQ(out.size(), 4U);
    EXPECT_EQ(out[0],
              nlohmann::json::parse(run({"--describe", "--format", "json", "#4682B4"}).out));
    EXPECT_TRUE(out[1].is_null());
    EXPECT_EQ(out[2], nlohmann::json::parse(run({"--describe", "--format", "json", "0"}).out));
    EXPECT_TRUE(out[3].is_null());

    // Among arguments, the colour itself says which.
    const CommandResult arguments = run({"--describe", "#4682B4", "blue"});
    EXPECT_EQ(arguments.status, kUsageError);
    EXPECT_TRUE(arguments.err.starts_with("shades-palette: 无法读取颜色 “blue”："))
        << arguments.err;
    EXPECT_EQ(arguments.out, run({"--describe", "#4682B4"}).out);
}

// Into standard output, a batch goes out in pieces as it is made: together
// they are what the batch gives whole; a write that fails stops the run with
// status 1, and the reason unless the reader has gone.
TEST(PaletteCommand, ABatchGoesOutInPiecesThatMakeTheWhole) {
    std::string lines;
    for (int i = 0; i < 300; ++i) {
        lines += std::to_string(i * 55001) + "\n";
    }
    const std::vector<std::string_view> arguments = {"--contrast", "--format", "json", "-"};
    const CommandResult whole = runWithInput(arguments, lines);
    const StandardInput input = [lines] { return std::variant<std::string, int>(lines); };
    std::vector<std::string> pieces;
    const CommandResult streamed = runPaletteCommand(arguments, StandardOutput::FileOrPipe, input,
                                                     [&](std::string_view piece) {
                                                         pieces.emplace_back(piece);
                                                         return 0;
                                                     });
    EXPECT_EQ(streamed.status, kSuccess) << streamed.err;
    EXPECT_GT(pieces.size(), 10U) << "some 14 KB a colour, in pieces of 64 KiB";
    std::string joined;
    for (const std::string& piece : pieces) {
        joined += piece;
    }
    EXPECT_EQ(joined + streamed.out, whole.out);

    for (const int error : {EPIPE, ENOSPC}) {
        int writes = 0;
        const CommandResult failed =
            runPaletteCommand(arguments, StandardOutput::FileOrPipe, input, [&](std::string_view) {
                ++writes;
                return error;
            });
        EXPECT_EQ(failed.status, kWriteFailure);
        EXPECT_EQ(writes, 1) << "no write after the one that failed";
        EXPECT_TRUE(failed.out.empty());
        EXPECT_EQ(failed.err, error == EPIPE ? ""
                                             : "shades-palette: 无法写出标准输出：" +
                                                   exporting::systemReason(error) + "\n");
    }
}

// Standard input as a batch of its own: an array even of one line or none,
// so that a script never meets a lone object; into a file as anything else.
TEST(PaletteCommand, StandardInputIsAlwaysABatch) {
    const std::string alone = run({"--describe", "--format", "json", "#4682B4"}).out;
    EXPECT_EQ(
        nlohmann::json::parse(runWithInput({"--describe", "--format", "json", "-"}, "#4682B4").out),
        nlohmann::json::array({nlohmann::json::parse(alone)}));
    EXPECT_EQ(runWithInput({"--contrast", "--format", "json", "-"}, "").out, "[]\n");

    TemporaryFolder folder;
    const std::string file = (folder.path / "described.json").string();
    const CommandResult written =
        runWithInput({"--describe", "--format", "json", "--output", file, "-"}, "#4682B4\nx\n");
    EXPECT_EQ(written.status, kUsageError);
    EXPECT_TRUE(written.out.empty());
    EXPECT_EQ(nlohmann::json::parse(readFile(file)).size(), 2U);

    const CommandResult unreadable = runPaletteCommand(
        std::vector<std::string_view>{"--describe", "-"}, StandardOutput::FileOrPipe,
        [] { return std::variant<std::string, int>(EIO); });
    EXPECT_EQ(unreadable.status, kWriteFailure);
    EXPECT_EQ(unreadable.err,
              "shades-palette: 无法读取标准输入：" + exporting::systemReason(EIO) + "\n");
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
    for (int theme = 1; theme <= palette::kBuiltInThemeCount; ++theme) {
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
