/*
 * Checks the command line's help text and the manual page that manualPage() makes from a template.
 * Most lists expected in them are built from the program's own tables of colour forms, export
 * formats, notations and themes, so a new entry is looked for without a change here. The wording
 * around those lists is spelled out and must match to the byte, including full-width punctuation
 * and line ends.
 */
#include "cli/help_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour/forms.h"
#include "export/palette_export.h"
#include "export/utf8.h"
#include "palette/themes.h"

namespace cli {
namespace {

TEST(HelpText, NamesEveryFormFormatAndNotation) {
    const std::string help = helpText();
    EXPECT_TRUE(help.starts_with("用法：shades-palette")) << help;
    for (const colour::ColourForm& form : colour::colourForms()) {
        EXPECT_NE(help.find(form.pattern), std::string::npos) << form.pattern;
    }
    EXPECT_NE(help.find("输出格式：" + formatNames() + "（默认 json）\n"), std::string::npos);
    EXPECT_NE(help.find("写法：" + notationNames() + "（默认 hex）\n"), std::string::npos);
    EXPECT_NE(help.find("格式为 csv、json 或 md（默认 md）\n"), std::string::npos) << help;
    EXPECT_NE(help.find("格式为 text 或 json（默认 text）\n"), std::string::npos) << help;
    EXPECT_NE(help.find("--custom 颜色1 颜色2"), std::string::npos);
    EXPECT_NE(help.find("--suggest 文字颜色 背景颜色\n"), std::string::npos) << help;
    // The leading colon and the closing line end pin the whole list: a fifth name at either end
    // would fail.
    EXPECT_NE(help.find("：protanopia、deuteranopia、tritanopia 或 achromatopsia\n"),
              std::string::npos)
        << help;
    EXPECT_NE(help.find("“-” 即从标准输入每行读一种（一对）"), std::string::npos) << help;
    EXPECT_TRUE(
        help.ends_with("\n退出状态：0 成功，1 无法写出或读入，2 用法错误或有无法读取的颜色。\n"))
        << help;
}

// The forms as alternatives: "a、b … 或 z", then an example to copy.
TEST(HelpText, TheColourFormListEndsInItsExample) {
    const auto forms = colour::colourForms();
    const std::string list = colourFormList();
    EXPECT_TRUE(list.starts_with(std::string(forms.front().pattern) + "、")) << list;
    EXPECT_TRUE(list.ends_with(" 或 " + std::string(forms.back().pattern) + "，例如 '#4682B4'"))
        << list;
}

// A page of every part the build writes: the comment lines stand for lists of
// their own, the tokens inside lines for words in them.
constexpr std::string_view kSource =
    ".TH X 1\n"
    ".\\\" @COLOUR_FORMS@\n"
    "级别（@CONTRAST_LEVELS@）\n"
    ".\\\" @EXPORT_FORMATS@\n"
    ".\\\" @CSS_NOTATIONS@\n"
    ".B @BINARY_FORMATS@\n"
    "编号 1 到 @LAST_THEME@。\n"
    "end";

TEST(ManualPage, EachTokenGivesWayToItsPart) {
    const std::optional<std::string> page = manualPage(kSource);
    ASSERT_TRUE(page);
    // Holds only while neither the rest of kSource nor an inserted part contains an "@" of its
    // own.
    EXPECT_EQ(page->find("@"), std::string::npos) << *page;
    // ".TP" straight after the title shows that the comment mark before the token went with it.
    EXPECT_TRUE(page->starts_with(".TH X 1\n.TP\n.B ")) << *page;
    for (const colour::ColourForm& form : colour::colourForms()) {
        // Copied unit by unit, which keeps the text only while the examples are ASCII.
        const std::string example(form.example.begin(), form.example.end());
        // Hyphens are the manual's minus signs, so that a copied example works.
        std::string quoted;
        for (const char c : example) {
            quoted += c == '-' ? std::string("\\-") : std::string(1, c);
        }
        EXPECT_NE(page->find("例如\n.B \"" + quoted + "\"\n"), std::string::npos) << example;
    }
    // "\\:" reaches the page as \:, where roff may break the line without a hyphen.
    std::vector<std::string> rest = {
        "级别（正文 AA 4.5、\\:正文 AAA 7、\\:大字 AA 3、\\:大字 AAA 4.5、\\:图形与控件 3）\n",
        ".BR json \"（设计令牌 (DTCG)，默认）、\"\n",
        ".BR ase \"（Adobe 色板交换文件，二进制）、\"\n",
        ".BR hex \"（如 #4682b4，默认）、\" rgb \"、\" ",
        ".B ase\n",
        "编号 1 到 " + std::to_string(palette::kBuiltInThemeCount) + "。\nend\n",
    };
    // Every format on a line of its own, the last ending the sentence, and
    // every notation, the last after "或".
    const auto formats = exporting::formats();
    for (const exporting::FormatInfo& info : formats) {
        // The bracket stays open because what follows the caption differs: "，默认" for json, "，二进制"
        // for ase, or the closing bracket at once.
        rest.push_back(".BR " + std::string(info.name) + " \"（" + exporting::toUtf8(info.caption));
    }
    // The two lists meet here because their tokens stand on neighbouring lines of kSource.
    rest.push_back("）。\"\n.BR hex");
    const std::u16string_view last = colour::cssForms().back()->name;
    rest.push_back("\" 或 \" " + std::string(last.begin(), last.end()) + " \"，\"\n");
    for (const std::string& part : rest) {
        EXPECT_NE(page->find(part), std::string::npos) << part << "\nin\n" << *page;
    }
}

TEST(ManualPage, AMissingTokenIsRefused) {
    const std::string source(kSource);
    for (const std::string_view token : {"@COLOUR_FORMS@", "@CONTRAST_LEVELS@", "@LAST_THEME@"}) {
        // A fresh copy each time, so that exactly one token is missing. The token must occur in
        // kSource, as erase() throws when find() gives npos.
        std::string without = source;
        without.erase(without.find(token), token.size());
        EXPECT_FALSE(manualPage(without)) << token;
    }
}

}  // namespace
}  // namespace cli
