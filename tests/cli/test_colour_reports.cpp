/*
 * Checks the contrast, describe and suggest reports against the colour library's own functions and
 * against fixed figures for steel blue and mid grey. The contrast report is made from a palette
 * taken from a window whose sliders were set in code; the other two take a colour or a pair
 * directly. JSON output is parsed and compared by value, while the text, CSV and Markdown outputs
 * are compared as strings, so their wording and line breaks count. The last test ties two reports
 * together: the suggestions in the contrast report must equal those of the suggest report for the
 * same pair.
 */
#include "cli/colour_reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "colour/contrast.h"
#include "colour/css_forms.h"
#include "colour/forms.h"
#include "tests/support/handled_window.h"

namespace cli {
namespace {

using colour::Colour;

// Red is the lowest byte: 0x46 is red 70, 0x82 green 130 and 0xB4 blue 180, which is #4682b4 in
// CSS order and 11829830 in decimal.
constexpr Colour kSteelBlue{0xB48246};

// The palette of a window whose sliders the user moved to steel blue.
exporting::Palette steelBluePalette() {
    testing_support::HandledWindow window;
    const colour::Rgb channels = colour::LongToRgb(kSteelBlue);
    window.model.scColor[0].Value.setByUser(channels.red);
    window.model.scColor[1].Value.setByUser(channels.green);
    window.model.scColor[2].Value.setByUser(channels.blue);
    // One change call follows once all three sliders are set, so the palette is read only after
    // the form has handled the complete colour.
    window.form.scColorChange(2);
    return exporting::paletteOf(window.model, window.fakes.systemColours);
}

// Narrows each UTF-16 unit to one char, which keeps the text intact only while it is ASCII.
std::string ascii(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

// Every text colour on its colour: the sixty ramp cells and the two
// previews, in each format, with the figures of the colours' own contrast.
TEST(ContrastReport, ListsEveryColourWithText) {
    const exporting::Palette palette = steelBluePalette();
    const auto rows = nlohmann::json::parse(contrastReport(palette, ContrastFormat::Json));
    ASSERT_TRUE(rows.is_array());
    ASSERT_EQ(rows.size(), 62u);
    const auto colourOf = [](const std::string& hex) {
        std::u16string text(hex.begin(), hex.end());
        // value() throws on a colour that does not read, which fails the test instead of comparing
        // a made-up colour.
        return colour::readCssColour(text).value();
    };
    for (const auto& row : rows) {
        const Colour text = colourOf(row.at("foreground"));
        const Colour background = colourOf(row.at("background"));
        const double ratio = colour::contrastRatio(text, background);
        // The expected ratio goes through ratioText and back to a number, so both sides carry the
        // same rounding and can be compared exactly. The levels below are worked out from the
        // unrounded ratio.
        EXPECT_EQ(row.at("ratio").get<double>(), std::stod(ascii(colour::ratioText(ratio)))) << row;
        EXPECT_EQ(row.at("levels").at("aaNormal"), colour::contrastLevels(ratio).aaNormal) << row;
        // The report gives one decimal, so rounding alone can move the figure by up to 0.05.
        EXPECT_NEAR(row.at("apca").get<double>(), colour::apcaContrast(text, background), 0.05)
            << row;
    }
    EXPECT_EQ(rows[0].at("name"), "ramp-p242");
    // Black on white is the largest ratio there is: (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_EQ(rows[0].at("ratio"), 21.0);
    EXPECT_EQ(rows[60].at("name"), "preview-1");
    EXPECT_EQ(rows[60].at("background"), "#4682b4");
    // Each channel is 255 less the background's: 255 - 70 = 185 (b9), 255 - 130 = 125 (7d), 255 -
    // 180 = 75 (4b).
    EXPECT_EQ(rows[60].at("foreground"), "#b97d4b");
    EXPECT_EQ(rows[60].at("caption"), "Tarnvik\nLong=11829830\n#4682B4\nRGB(70,130,180)");

    const std::string csv = contrastReport(palette, ContrastFormat::Csv);
    EXPECT_TRUE(csv.starts_with(
        "name,foreground,background,ratio,aaNormal,aaaNormal,aaLarge,aaaLarge,graphics,apca,"
        "caption\nramp-p242,#000000,#ffffff,21.00,true,true,true,true,true,106.0,0\n"))
        << csv;
    // The caption's line breaks become spaces, and its commas make the quotes necessary. The
    // leading \n ties the match to the start of a row.
    EXPECT_NE(csv.find("\npreview-1,#b97d4b,#4682b4,1.19,false,false,false,false,false,0.0,"
                       "\"Tarnvik Long=11829830 #4682B4 RGB(70,130,180)\"\n"),
              std::string::npos)
        << csv;
    // A header and 62 rows; a line break left in a caption would raise the count.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 63);

    const std::string markdown = contrastReport(palette, ContrastFormat::Markdown);
    EXPECT_TRUE(markdown.starts_with("| 名称 | 文字 | 背景 | 对比度 | 通过 | APCA Lc | 标题 |\n"))
        << markdown;
    EXPECT_NE(markdown.find("| ramp-p242 | #000000 | #ffffff | 21.00 | 正文 AA、正文 AAA、大字 "
                            "AA、大字 AAA、图形与控件 | 106.0 | 0 |\n"),
              std::string::npos);
    // One more than the CSV, for the separator line that a Markdown table needs under its header.
    EXPECT_EQ(std::count(markdown.begin(), markdown.end(), '\n'), 64);
}

// One colour every way: each form of the registry under its name, reading
// back as the colour, and the contrast with white and black text is the
// colour's own.
TEST(DescribeReport, GivesEveryFormThatReadsBack) {
    // ordered_json keeps the keys as they were written; plain json would sort them, and the
    // comparison with the registry's order would mean nothing.
    const auto root =
        nlohmann::ordered_json::parse(describeReport(kSteelBlue, DescribeFormat::Json));
    std::vector<std::string> names;
    for (const auto& [name, value] : root.items()) {
        if (name != "contrast" && name != "simulated") {
            names.push_back(name);
        }
    }
    std::vector<std::string> registry;
    for (const colour::ColourForm& form : colour::colourForms()) {
        const std::string name = ascii(form.name);
        registry.push_back(name);
        const std::string text = root.at(name).get<std::string>();
        EXPECT_EQ(colour::readIn(form, std::u16string(text.begin(), text.end())), kSteelBlue)
            << text;
    }
    EXPECT_EQ(names, registry) << "every form, in the registry's order";
    EXPECT_EQ(root.at("hsl"), "hsl(207.27 44% 49.02%)");
    const auto& white = root.at("contrast").at("white");
    EXPECT_EQ(white.at("foreground"), "#ffffff");
    EXPECT_EQ(white.at("background"), "#4682b4");
    // 4.10 lies between the 3 that large text needs for AA and the 4.5 that normal text needs,
    // hence the two different levels below.
    EXPECT_EQ(white.at("ratio"), 4.10);
    EXPECT_EQ(white.at("levels").at("aaNormal"), false);
    EXPECT_EQ(white.at("levels").at("aaLarge"), true);
    // APCA's sign tells the polarity: negative for light text on a darker background, positive for
    // dark on light.
    EXPECT_EQ(white.at("apca"), -73.5);
    EXPECT_EQ(root.at("contrast").at("black").at("ratio"), 5.11);
    // As colorspacious 1.1.2 sees steel blue at severity 1, and its
    // luminance 0.2064 in grey.
    EXPECT_EQ(root.at("simulated"), nlohmann::ordered_json::parse(R"({"protanopia": "#6c83b6",
        "deuteranopia": "#5d78b3", "tritanopia": "#008e93", "achromatopsia": "#7d7d7d"})"));

    const std::string text = describeReport(kSteelBlue, DescribeFormat::Text);
    EXPECT_NE(text.find("oklch  oklch(0.588 0.09934 245.739)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("白色文字：对比度 4.10，通过 大字 AA、图形与控件，APCA Lc -73.5\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with(
        "\n色觉模拟：红色盲 #6c83b6、绿色盲 #5d78b3、蓝色盲 #008e93、全色盲 #7d7d7d\n"))
        << text;
}

// The pair's suggestions as colour::suggestionsFor gives them, written as
// shown: #777777 on white is 4.47:1; white can only darken, and no grey
// reaches 7:1 on #777777, whose best is black's 4.68. The figures were
// checked against trying every lightness (tests/colour/test_contrast_repair.cpp).
TEST(SuggestReport, EachFailedLevelWithBothSuggestions) {
    const colour::ColourPair pair{Colour(0x777777), colour::kWhite};
    const auto root = nlohmann::ordered_json::parse(suggestReport(pair, SuggestFormat::Json));
    // At 4.47 three levels fail, and each gets one suggestion per side, six in all. Where no
    // colour reaches the level, colour and deltaEOK are null and ratio is the best that can be
    // had. Normal AA and large AAA both ask for 4.5, so their suggestions are the same. Comparing
    // ordered_json checks the order of the keys as well.
    EXPECT_EQ(root, nlohmann::ordered_json::parse(R"({
      "foreground": "#777777", "background": "#ffffff", "ratio": 4.47,
      "levels": {"aaNormal": false, "aaaNormal": false, "aaLarge": true, "aaaLarge": false,
                 "graphics": true},
      "suggestions": [
        {"level": "aaNormal", "change": "foreground", "colour": "#767676", "ratio": 4.54,
         "deltaEOK": 0.0034},
        {"level": "aaNormal", "change": "background", "colour": "#060606", "ratio": 4.52,
         "deltaEOK": 0.8779},
        {"level": "aaaNormal", "change": "foreground", "colour": "#595959", "ratio": 7.00,
         "deltaEOK": 0.1053},
        {"level": "aaaNormal", "change": "background", "colour": null, "ratio": 4.68,
         "deltaEOK": null},
        {"level": "aaaLarge", "change": "foreground", "colour": "#767676", "ratio": 4.54,
         "deltaEOK": 0.0034},
        {"level": "aaaLarge", "change": "background", "colour": "#060606", "ratio": 4.52,
         "deltaEOK": 0.8779}]})"));

    EXPECT_EQ(suggestReport(pair, SuggestFormat::Text),
              "文字 #777777，背景 #ffffff：对比度 4.47，通过 大字 AA、图形与控件\n"
              "正文 AA 4.5：文字改为 #767676（对比度 4.54，ΔE_OK 0.0034）；"
              "背景改为 #060606（对比度 4.52，ΔE_OK 0.8779）\n"
              "正文 AAA 7：文字改为 #595959（对比度 7.00，ΔE_OK 0.1053）；"
              "背景无法达到（最高 4.68）\n"
              "大字 AAA 4.5：文字改为 #767676（对比度 4.54，ΔE_OK 0.0034）；"
              "背景改为 #060606（对比度 4.52，ΔE_OK 0.8779）\n");

    const colour::ColourPair passing{colour::kBlack, colour::kWhite};
    // With nothing failed the key is still there, holding an empty array.
    EXPECT_EQ(nlohmann::json::parse(suggestReport(passing, SuggestFormat::Json)).at("suggestions"),
              nlohmann::json::array());
    EXPECT_EQ(suggestReport(passing, SuggestFormat::Text),
              "文字 #000000，背景 #ffffff：对比度 21.00，通过 正文 AA、正文 AAA、大字 AA、大字 "
              "AAA、图形与控件\n每个级别都已通过，无需修改\n");
}

// In the contrast report's JSON every pair carries the suggestions that
// --suggest gives it alone.
TEST(ContrastReport, EachPairCarriesItsSuggestions) {
    const auto rows =
        nlohmann::json::parse(contrastReport(steelBluePalette(), ContrastFormat::Json));
    ASSERT_EQ(rows.size(), 62u);
    std::size_t failing = 0;
    for (const auto& row : rows) {
        const std::string text = row.at("foreground");
        const std::string background = row.at("background");
        const colour::ColourPair pair{
            colour::readCssColour(std::u16string(text.begin(), text.end())).value(),
            colour::readCssColour(std::u16string(background.begin(), background.end())).value()};
        // The pair is read back from the row's own hex colours, so the row must agree with what a
        // user would get by passing those two colours on.
        EXPECT_EQ(row.at("suggestions"),
                  nlohmann::json::parse(suggestReport(pair, SuggestFormat::Json)).at("suggestions"))
            << row.at("name");
        failing += row.at("suggestions").empty() ? 0 : 1;
    }
    // Without this the test would also pass if both reports gave empty suggestions for every pair.
    EXPECT_GT(failing, 10u) << "steel blue's ramp has pairs that fail";
}

}  // namespace
}  // namespace cli
