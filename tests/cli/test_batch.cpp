/*
 * Runs tables of cases through batchItems, which turns argument texts and the text of standard
 * input into items, and through joined, which puts the items' reports together into one output.
 * batchItems answers with either the items or a UsageError, so each case first checks which of the
 * two it holds. joined takes the reports in input order, an item that could not be read having no
 * report. Standard input is passed in as a string, so nothing is piped.
 */
#include "cli/batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cli {
namespace {

// An item as the table writes it: its colours, and its line (0: an argument).
struct Expected {
    std::vector<std::string> colours;
    std::size_t line;
};

TEST(BatchItems, ArgumentsAndTheLinesOfStandardInputInOrder) {
    const struct {
        const char* what;
        std::vector<std::string_view> texts;
        std::size_t perItem;
        std::string_view input;
        std::vector<Expected> items;
    } cases[] = {
        {"arguments", {"#fff", "#000"}, 1, "", {{{"#fff"}, 0}, {{"#000"}, 0}}},
        {"the lines of standard input where \"-\" stands",
         {"#fff", "-", "#000"},
         1,
         "red\n  #123  \n",
         {{{"#fff"}, 0}, {{"red"}, 1}, {{"  #123  "}, 2}, {{"#000"}, 0}}},
        {"blank lines are no items, yet count", {"-"}, 1, "\n \t\n#abc", {{{"#abc"}, 3}}},
        {"a line ended by CR LF", {"-"}, 1, "#abc\r\n#def\r\n", {{{"#abc"}, 1}, {{"#def"}, 2}}},
        {"a line of one colour keeps its inner blanks",
         {"-"},
         1,
         "rgb(1 2 3)\n#46 82B4\n",
         {{{"rgb(1 2 3)"}, 1}, {{"#46 82B4"}, 2}}},
        {"an empty standard input", {"-"}, 1, "", {}},
        {"pairs of arguments",
         {"#fff", "#000", "#123", "#456"},
         2,
         "",
         {{{"#fff", "#000"}, 0}, {{"#123", "#456"}, 0}}},
        {"a pair a line, apart by blanks or a comma outside brackets",
         {"-"},
         2,
         "#fff #000\nrgb(1, 2, 3), hsl(0 0% 0%)\n\tRGB(1,2,3)\t&H00FFFFFF&\n",
         {{{"#fff", "#000"}, 1},
          {{"rgb(1, 2, 3)", "hsl(0 0% 0%)"}, 2},
          {{"RGB(1,2,3)", "&H00FFFFFF&"}, 3}}},
    };
    for (const auto& c : cases) {
        const auto items = batchItems(c.texts, c.perItem, c.input);
        ASSERT_TRUE(std::holds_alternative<std::vector<BatchItem>>(items)) << c.what;
        std::vector<Expected> got;
        for (const BatchItem& item : std::get<std::vector<BatchItem>>(items)) {
            got.push_back({{item.colours.begin(), item.colours.end()}, item.line});
        }
        // The loop indexes both vectors up to got's size, so unequal sizes must end the test
        // first.
        ASSERT_EQ(got.size(), c.items.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].colours, c.items[i].colours) << c.what << ", item " << i;
            EXPECT_EQ(got[i].line, c.items[i].line) << c.what << ", item " << i;
        }
    }
}

// A pair cannot straddle "-": a colour still waiting for its partner there is an error, whatever
// the input holds. " - " with blanks around it counts as "-" too.
TEST(BatchItems, WhatCannotBeSplitIntoItemsIsAUsageError) {
    const struct {
        const char* what;
        std::vector<std::string_view> texts;
        std::size_t perItem;
        std::string_view input;
        std::string message;
    } cases[] = {
        {"standard input twice", {"-", "#fff", " - "}, 1, "", "“-” 只能给一次"},
        {"an odd colour left", {"#fff", "#000", "#123"}, 2, "", "最后的颜色不成对：“#123”"},
        {"an odd colour before \"-\"", {"#fff", "-"}, 2, "", "“-” 之前的颜色不成对：“#fff”"},
        {"a line of three", {"-"}, 2, "#fff #000\n#1 #2 #3\n", "第 2 行应有 2 种颜色：“#1 #2 #3”"},
        {"a line of one", {"-"}, 2, "#fff\n", "第 1 行应有 2 种颜色"},
    };
    for (const auto& c : cases) {
        const auto items = batchItems(c.texts, c.perItem, c.input);
        ASSERT_TRUE(std::holds_alternative<UsageError>(items)) << c.what;
        // The expected text need only occur somewhere in the message.
        EXPECT_NE(std::get<UsageError>(items).message.find(c.message), std::string::npos)
            << c.what << ": " << std::get<UsageError>(items).message;
    }
}

TEST(Joined, InInputOrderWithTheUnreadableLeftOutOrNull) {
    const std::vector<ItemReport> reports = {
        {"#ffffff", "{\n  \"a\": 1\n}\n"},
        {"", std::nullopt},
        {"#000000", "{\n  \"a\": 2\n}\n"},
    };
    // The unreadable second item becomes null, so an element's place in the array still matches
    // its place in the input.
    EXPECT_EQ(joined(reports, Several::JsonArray),
              "[\n{\n  \"a\": 1\n},\nnull,\n{\n  \"a\": 2\n}\n]\n");
    EXPECT_EQ(joined({}, Several::JsonArray), "[]\n");

    const std::vector<ItemReport> blocks = {
        {"#ffffff", "one\nblock\n"}, {"", std::nullopt}, {"#000000", "two\n"}};
    EXPECT_EQ(joined(blocks, Several::Blocks), "one\nblock\n\ntwo\n");
    EXPECT_EQ(joined(blocks, Several::HeadedBlocks),
              "## #ffffff\n\none\nblock\n\n## #000000\n\ntwo\n");

    // With the first table absent, the header has to come from the first one present. It is
    // written once, with the colour column put in front.
    const std::vector<ItemReport> tables = {{"", std::nullopt},
                                            {"#ffffff", "name,ratio\na,1\nb,2\n"},
                                            {"#000000", "name,ratio\na,3\n"}};
    EXPECT_EQ(joined(tables, Several::CsvRows),
              "colour,name,ratio\n#ffffff,a,1\n#ffffff,b,2\n#000000,a,3\n");
    EXPECT_EQ(joined({}, Several::Blocks), "");
}

}  // namespace
}  // namespace cli
