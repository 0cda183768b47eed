#include "cli/help_text.h"

#include <gtest/gtest.h>

#include <string>

#include "colour/forms.h"
#include "export/palette_export.h"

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
    EXPECT_NE(help.find("“-” 即从标准输入每行读一种"), std::string::npos) << help;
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

constexpr std::string_view kSource =
    ".TH X 1\n.SH 颜色\n.\\\" @COLOUR_FORMS@\n.PP\n级别（@CONTRAST_LEVELS@）\nend";

TEST(ManualPage, EachMarkerGivesWayToItsPart) {
    const std::optional<std::string> page = manualPage(kSource);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->starts_with(".TH X 1\n.SH 颜色\n.TP\n.B ")) << *page;
    EXPECT_EQ(page->find("@"), std::string::npos) << *page;
    for (const colour::ColourForm& form : colour::colourForms()) {
        const std::string example(form.example.begin(), form.example.end());
        // Hyphens are the manual's minus signs, so that a copied example works.
        std::string quoted;
        for (const char c : example) {
            quoted += c == '-' ? std::string("\\-") : std::string(1, c);
        }
        EXPECT_NE(page->find("例如\n.B \"" + quoted + "\"\n"), std::string::npos) << example;
    }
    EXPECT_TRUE(
        page->ends_with("\n.PP\n级别（正文 AA 4.5、\\:正文 AAA 7、\\:大字 AA 3、\\:大字 AAA "
                        "4.5、\\:图形与控件 3）\nend\n"))
        << *page;
}

TEST(ManualPage, AMarkerMissingOrGivenTwiceIsRefused) {
    const std::string source(kSource);
    const std::string withoutLevels = source.substr(0, source.find("级别"));
    EXPECT_FALSE(manualPage(withoutLevels));
    EXPECT_FALSE(manualPage(source + "\n@CONTRAST_LEVELS@\n"));
    EXPECT_FALSE(manualPage(source + "\n.\\\" @COLOUR_FORMS@\n"));
}

}  // namespace
}  // namespace cli
