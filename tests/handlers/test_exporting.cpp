/*
 * Runs the palette export from the dialog's answer to its outcome: a real file in a scratch
 * folder, or a message box. Each test puts an answer in the fake dialog, calls the export and
 * compares the file with what the exporting library writes directly for the same palette.
 * Cancelled and failing exports are checked by what they leave behind: the folder's entries, the
 * messages and the window's model.
 */
#include "handlers/exporting.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "export/utf8.h"
#include "tests/support/handled_window.h"

namespace window {
namespace {

// A save dialog that answers as a user would have, and counts the times it
// was asked.
class FakeExportDialog : public ExportDialog {
  public:
    // Empty stands for a cancelled dialog. Set it before each export, since the same answer is
    // given until it is replaced.
    std::optional<ExportTarget> answer;
    int asked = 0;
    // Holds the name from the latest call only.
    std::string suggested;

    std::optional<ExportTarget> askTarget(const std::string& suggestedName) override {
        ++asked;
        suggested = suggestedName;
        return answer;
    }
};

// Binary mode keeps line ends as written. A file that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Two windows brought to the same state: one exports, the other shows that
// exporting changed nothing.
struct ExportingWindow : ::testing::Test {
    // Both windows must go through these same steps in the same order, or the comparisons of their
    // models mean nothing.
    static void bringToState(testing_support::HandledWindow& window) {
        window.model.H1.Value.setByUser(30);
        window.form.H1Change();
        window.model.scColor[2].Value.setByUser(180);
        window.form.scColorChange(2);
        window.form.command2Click();  // a theme over the first cells
    }

    void SetUp() override {
        bringToState(window);
        bringToState(twin);
        // mkdtemp overwrites the six X's in place, so it needs a writable string. If it fails,
        // folder stays empty and TearDown finds nothing to remove.
        std::string name = (std::filesystem::temp_directory_path() / "export-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    testing_support::HandledWindow window;
    testing_support::HandledWindow twin;
    FakeExportDialog dialog;
    // Built from window and dialog, so it must be declared after them. It sees the dialog itself,
    // which is why a test can change the answer between exports.
    PaletteExport paletteExport{window.model, window.fakes.platform(), dialog};
    std::filesystem::path folder;
};

TEST_F(ExportingWindow, WritesTheChosenFormatOfWhatTheWindowShowsAndChangesNothing) {
    const exporting::Palette shown = exporting::paletteOf(window.model, window.fakes.systemColours);
    for (const exporting::FormatInfo& info : exporting::formats()) {
        // The extension carries its own dot, giving names such as palette.css.
        const std::filesystem::path file = folder / ("palette" + std::string(info.extension));
        dialog.answer = ExportTarget{file.string(), info.format};
        paletteExport.exportPalette();
        EXPECT_EQ(readFile(file), exporting::write(info.format, shown)) << info.name;
    }
    EXPECT_EQ(dialog.asked, static_cast<int>(exporting::formats().size()));
    EXPECT_EQ(dialog.suggested, "配色方案 1");  // the palette's title names the file
    EXPECT_TRUE(window.fakes.messageBox.shown.empty());
    EXPECT_FALSE(window.fakes.clipboard.text.has_value());
    EXPECT_TRUE(window.model == twin.model);
}

TEST_F(ExportingWindow, TheTargetsNotationWritesTheStyleSheetAndNoOtherFormat) {
    const exporting::Palette shown = exporting::paletteOf(window.model, window.fakes.systemColours);
    // Each notation writes over the files of the one before, so palette.css ends up in the last
    // notation.
    for (const colour::ColourForm* notation : colour::cssForms()) {
        const exporting::WriteOptions options{notation};
        for (const exporting::FormatInfo& info : exporting::formats()) {
            const std::filesystem::path file = folder / ("palette" + std::string(info.extension));
            dialog.answer = ExportTarget{file.string(), info.format, options};
            paletteExport.exportPalette();
            const std::string expected = info.format == exporting::Format::Css
                                             ? exporting::write(info.format, shown, options)
                                             : exporting::write(info.format, shown);
            EXPECT_EQ(readFile(file), expected) << info.name;
        }
    }
    // The last notation written, not the default, reached the file.
    const colour::ColourForm& last = *colour::cssForms().back();
    const std::string firstColour =
        exporting::toUtf8(last.write(shown.groups.front().colours.front().colour));
    const std::string css = readFile(folder / "palette.css");
    // The colon and semicolon make the colour match as a whole value, not as part of a longer one.
    EXPECT_NE(css.find(": " + firstColour + ";"), std::string::npos) << css;
    EXPECT_TRUE(window.fakes.messageBox.shown.empty());
}

TEST_F(ExportingWindow, ACancelledDialogWritesNothing) {
    dialog.answer = std::nullopt;
    paletteExport.exportPalette();
    EXPECT_EQ(dialog.asked, 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(window.fakes.messageBox.shown.empty());
    EXPECT_TRUE(window.model == twin.model);
}

TEST_F(ExportingWindow, AFailureShowsTheSystemsReasonAndLeavesWhatWasThere) {
    const std::filesystem::path earlier = folder / "palette.gpl";
    // The temporary stream closes at the end of this statement, so the text is on disk before any
    // export runs.
    std::ofstream(earlier) << "earlier\n";
    // The reasons say, in order: the folder or file does not exist, the target is a folder, and
    // part of the path is not a folder.
    const struct {
        const char* what;
        std::filesystem::path target;
        std::u16string reason;  // as the system reasons read in Chinese
    } cases[] = {
        {"a missing folder", folder / "missing" / "palette.gpl", u"文件夹或文件不存在"},
        {"a folder in the way", folder, u"目标是一个文件夹"},
        {"a file for a folder", earlier / "palette.gpl", u"路径中有一段不是文件夹"},
    };
    for (const auto& failing : cases) {
        // Emptied for each case, so that the single message counted below belongs to this export.
        window.fakes.messageBox.shown.clear();
        dialog.answer = ExportTarget{failing.target.string(), exporting::Format::Gpl};
        paletteExport.exportPalette();
        ASSERT_EQ(window.fakes.messageBox.shown.size(), 1u) << failing.what;
        const std::u16string& message = window.fakes.messageBox.shown.front();
        const std::string path = failing.target.string();
        // Widens the path byte by byte, which is right only while the scratch folder's path is
        // ASCII. Names beyond ASCII have their own test.
        const std::u16string prefix =
            u"无法导出调色板到“" + std::u16string(path.begin(), path.end()) + u"”：";
        EXPECT_TRUE(message.starts_with(prefix)) << failing.what;
        EXPECT_GT(message.size(), prefix.size()) << failing.what << ": no reason given";
        EXPECT_TRUE(message.ends_with(failing.reason)) << failing.what;
    }
    EXPECT_EQ(readFile(earlier), "earlier\n");
    // One entry means that only the earlier file is there, with no partial or temporary file
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(window.model == twin.model);
}

TEST_F(ExportingWindow, TheMessageNamesTheFileAsTypedAndAnyByteThatIsNoUtf8AsReplaced) {
    // Each byte that fits no valid sequence becomes one U+FFFD. In the last name C0 AF would be an
    // overlong slash and ED A0 80 the surrogate D800, so five bytes give five replacements.
    const struct {
        std::string name;
        std::u16string shown;
    } cases[] = {
        {"调色板 😀.gpl", u"调色板 😀.gpl"},
        {"caf\xE9.gpl", u"caf\uFFFD.gpl"},
        {"\xC0\xAF\xED\xA0\x80.gpl", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD.gpl"},  // overlong, surrogate
    };
    for (const auto& named : cases) {
        window.fakes.messageBox.shown.clear();
        // The missing folder makes the export fail whatever the name, so the name always reaches a
        // message and no such file has to be created.
        dialog.answer =
            ExportTarget{(folder / "missing" / named.name).string(), exporting::Format::Gpl};
        paletteExport.exportPalette();
        ASSERT_EQ(window.fakes.messageBox.shown.size(), 1u);
        // Matching from the folder to the closing quote checks the whole name without depending on
        // the scratch folder's path.
        EXPECT_NE(window.fakes.messageBox.shown.front().find(u"/missing/" + named.shown + u"”"),
                  std::u16string::npos)
            << named.name;
    }
}

}  // namespace
}  // namespace window
