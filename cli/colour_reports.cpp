/*
 * Writes the text of three reports: the contrast of a palette's text colours on their backgrounds,
 * the description of one colour, and the suggested changes for a pair. Each one gathers its
 * figures first, largely through pairOf, which turns the ratio and the APCA value into text once,
 * so that the formats of a report show the same digits. The formats then differ only in layout,
 * built by small helpers that either return a piece or append it to the output. The functions
 * share no changing state, and a report depends on nothing but its arguments and the colour
 * tables.
 */
#include "cli/colour_reports.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "colour/contrast.h"
#include "colour/css_forms.h"
#include "colour/forms.h"
#include "colour/vision.h"
#include "export/utf8.h"
#include "model/line_breaks.h"

namespace cli {
namespace {

using colour::Colour;

std::string hexOf(Colour colour) {
    return exporting::toUtf8(colour::cssHexForm(colour));
}
// The same added to `out`, and as a JSON string, which "#rrggbb" needs no
// escape for.
void appendHex(std::string& out, Colour colour) {
    const colour::FormText hex = colour::cssHexForm(colour);
    out.append(hex.view().begin(), hex.view().end());
}
void appendJsonHex(std::string& out, Colour colour) {
    out += '"';
    appendHex(out, colour);
    out += '"';
}

// A text as a JSON string, added to `out`: the reports write thousands of
// them in a batch, each straight into its place.
void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    const auto plain = [](char c) {
        // The cast matters where char is signed: the bytes of a UTF-8 character from 0x80 up would
        // be negative, compare below 0x20 and be escaped one by one.
        return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
    };
    while (!text.empty()) {
        // The plain run whole, then the one character it ends at, escaped.
        const auto run = std::find_if_not(text.begin(), text.end(), plain);
        out.append(text.begin(), run);
        text.remove_prefix(static_cast<std::size_t>(run - text.begin()));
        // The run reached the end of the text, so there is no character left to escape and front()
        // would have nothing to read.
        if (text.empty()) {
            break;
        }
        const char c = text.front();
        text.remove_prefix(1);
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            static constexpr char kDigits[] = "0123456789abcdef";
            out += "\\u00";
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0xF];
        }
    }
    out += '"';
}

std::string jsonString(std::string_view text) {
    std::string out;
    appendJsonString(out, text);
    return out;
}

// A caption with each of its line breaks, as the window reads its stored
// codes, replaced by `lineBreak`.
std::string withBreaks(std::u16string_view text, std::string_view lineBreak) {
    std::string out;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at < text.size();) {
        // A length of 0 means that no break starts here. Otherwise the whole code is stepped over
        // at once, so that a break of several units gives one `lineBreak` and none of its units
        // reach the output.
        if (const std::size_t length = window::breakLength(text, at)) {
            out += exporting::toUtf8(text.substr(lineStart, at - lineStart));
            out += lineBreak;
            at += length;
            lineStart = at;
        } else {
            ++at;
        }
    }
    // What follows the last break, or the whole text where there was none.
    return out + exporting::toUtf8(text.substr(lineStart));
}
// For the CSV and Markdown reports, where a caption has to stay within one row.
std::string oneLine(std::u16string_view text) {
    return withBreaks(text, " ");
}

// One text colour on one colour, with the figures as shown.
struct Pair {
    std::string name;
    Colour text;
    Colour background;
    std::u16string caption;  // as the window stores it
    // Kept as text, already in its printed form, and written into JSON without quotes as a number;
    // the same goes for `apca`.
    std::string ratio;
    colour::ContrastLevels levels;
    std::string apca;
};

// The levels are worked out from the ratio as a number, not from its printed text. The order of
// the two colours matters: APCA gives a different figure when text and background change places.
Pair pairOf(std::string name, Colour text, Colour background, std::u16string caption) {
    const double ratio = colour::contrastRatio(text, background);
    return {std::move(name),
            text,
            background,
            std::move(caption),
            exporting::toUtf8(colour::ratioText(ratio)),
            colour::contrastLevels(ratio),
            exporting::toUtf8(colour::apcaText(colour::apcaContrast(text, background)))};
}

std::string passedLevels(const colour::ContrastLevels& levels) {
    const std::u16string names = colour::levelNames(levels, colour::LevelOutcome::Passed);
    return names.empty() ? "无" : exporting::toUtf8(names);
}

void appendLevels(std::string& out, const colour::ContrastLevels& levels) {
    out += '{';
    bool first = true;
    for (const colour::ContrastLevel& level : colour::kContrastLevels) {
        out += first ? "" : ", ";
        first = false;
        appendJsonString(out, level.key);
        // `level.passed` is a pointer to a member of ContrastLevels, and the dot binds tighter
        // than `.*`, so this reads the flag that belongs to this level. Taking key and flag from
        // one table entry keeps them together when the table changes.
        out += levels.*level.passed ? ": true" : ": false";
    }
    out += '}';
}

std::string levelsObject(const colour::ContrastLevels& levels) {
    std::string out;
    appendLevels(out, levels);
    return out;
}

// The figures of a pair as JSON members, after its name.
void appendPairMembers(std::string& out, const Pair& pair) {
    out += "\"foreground\": ";
    appendJsonHex(out, pair.text);
    out += ", \"background\": ";
    appendJsonHex(out, pair.background);
    out += ", \"ratio\": ";
    out += pair.ratio;
    out += ", \"levels\": ";
    appendLevels(out, pair.levels);
    out += ", \"apca\": ";
    out += pair.apca;
}

std::string csvField(const std::string& text) {
    // Only a field with a comma, a quote or a line feed needs quotes around it; a quote inside is
    // then doubled. The text a "b" is written as "a ""b""".
    if (text.find_first_of(",\"\n") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (const char c : text) {
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return out + '"';
}

std::string markdownCell(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // A bare bar would end the cell and shift the columns after it.
        out += c == '|' ? std::string("\\|") : std::string(1, c);
    }
    return out;
}

// A shown ratio in hundredths with its two decimals: 447 as "4.47".
std::string hundredthsText(int hundredths) {
    const int rest = hundredths % 100;
    // The remainder loses its leading zero as a number, so it is put back: 405 leaves 5 and gives
    // "4.05". The value must not be negative.
    return std::to_string(hundredths / 100) + (rest < 10 ? ".0" : ".") + std::to_string(rest);
}

// An OKLab distance to four decimals, a hundredth of a just-noticeable
// difference.
std::string deltaText(double deltaE) {
    std::array<char, 32> digits{};
    // snprintf returns the length without the closing zero, which is the length of the string as
    // long as the number fits the 32 characters. A distance between two colours is far shorter
    // than that.
    const int length = std::snprintf(digits.data(), digits.size(), "%.4f", deltaE);
    return std::string(digits.data(), static_cast<std::size_t>(length));
}

// The keys are the same whether or not a colour was found. Where none was, "colour" and "deltaEOK"
// are null, while "ratio" still gives the highest one that could be reached.
std::string suggestionObject(const colour::Suggestion& suggestion) {
    const colour::Repair& repair = suggestion.repair;
    const std::string_view change =
        suggestion.changed == colour::Changed::Text ? "foreground" : "background";
    return "{\"level\": " + jsonString(colour::kContrastLevels[suggestion.level].key) +
           ", \"change\": " + jsonString(change) +
           ", \"colour\": " + (repair.colour ? jsonString(hexOf(*repair.colour)) : "null") +
           ", \"ratio\": " + hundredthsText(repair.hundredths) +
           ", \"deltaEOK\": " + (repair.colour ? deltaText(repair.deltaEOK) : "null") + "}";
}

// The suggestions as a JSON array, each object after `indent` on a line of
// its own, or all on one line where `indent` is empty.
std::string suggestionsArray(const std::vector<colour::Suggestion>& suggestions,
                             std::string_view indent, std::string_view closingIndent) {
    if (suggestions.empty()) {
        return "[]";
    }
    const std::string lineBreak = indent.empty() ? "" : "\n";
    std::string out = "[" + lineBreak;
    for (std::size_t i = 0; i < suggestions.size(); ++i) {
        // On one line the comma carries a blank after it; on several, the line break follows it
        // instead. The last object gets no comma, which JSON would not allow. Two objects without
        // an indent give "[a, b]".
        out += std::string(indent) + suggestionObject(suggestions[i]) +
               (i + 1 < suggestions.size() ? (indent.empty() ? ", " : ",") : "") + lineBreak;
    }
    return out + std::string(closingIndent) + "]";
}

// "文字改为 #767676（对比度 4.54，ΔE_OK 0.0039）", or where lightness cannot
// reach the level, "背景无法达到（最高 4.47）".
std::string suggestionWords(const colour::Suggestion& suggestion) {
    const colour::Repair& repair = suggestion.repair;
    std::string out = suggestion.changed == colour::Changed::Text ? "文字" : "背景";
    // Here `hundredths` holds the best ratio reachable rather than that of a new colour, and there
    // is no distance to show.
    if (!repair.colour) {
        return out + "无法达到（最高 " + hundredthsText(repair.hundredths) + "）";
    }
    return out + "改为 " + hexOf(*repair.colour) + "（对比度 " + hundredthsText(repair.hundredths) +
           "，ΔE_OK " + deltaText(repair.deltaEOK) + "）";
}

}  // namespace

// Drops the zeros at the end, unlike hundredthsText: 300 gives "3", 450 gives "4.5" and 705 gives
// "7.05", where the tens digit 0 has to stay.
std::string ratioFigure(int hundredths) {
    std::string figure = std::to_string(hundredths / 100);
    if (const int rest = hundredths % 100; rest != 0) {
        figure +=
            "." + std::to_string(rest / 10) + (rest % 10 != 0 ? std::to_string(rest % 10) : "");
    }
    return figure;
}

// An entry's own colour is the background and its `text` the foreground. Entries without a text
// colour are left out, and the rest keep the palette's order in every format.
std::string contrastReport(const exporting::Palette& palette, ContrastFormat format) {
    // Counted beforehand so that the list of pairs is allocated once.
    std::size_t withText = 0;
    for (const exporting::ColourGroup& group : palette.groups) {
        withText += static_cast<std::size_t>(std::count_if(
            group.colours.begin(), group.colours.end(),
            [](const exporting::NamedColour& entry) { return entry.text.has_value(); }));
    }
    std::vector<Pair> pairs;
    pairs.reserve(withText);
    for (const exporting::ColourGroup& group : palette.groups) {
        for (const exporting::NamedColour& entry : group.colours) {
            if (entry.text) {
                pairs.push_back(pairOf(entry.name, *entry.text, entry.colour, entry.caption));
            }
        }
    }
    std::string out;
    switch (format) {
        case ContrastFormat::Json: {
            // Every pair's suggestions in one call, which walks each colour
            // that several pairs share once.
            std::vector<colour::ColourPair> asked;
            for (const Pair& pair : pairs) {
                asked.push_back({pair.text, pair.background});
            }
            // The answers are used by index below, so `asked` must hold the pairs in the same
            // order and with none left out.
            const auto suggestions = colour::suggestionsFor(asked);
            // An estimate of 256 bytes a pair to spare repeated growth, not a limit; longer
            // captions or suggestions still fit.
            out.reserve(256 * pairs.size());
            out = "[\n";
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                const Pair& pair = pairs[i];
                out += "  {\"name\": ";
                appendJsonString(out, pair.name);
                out += ", ";
                appendPairMembers(out, pair);
                // The member is left out where there is no caption. Its breaks become line feeds
                // here, which appendJsonString then writes as the escape \n.
                if (!pair.caption.empty()) {
                    out += ", \"caption\": ";
                    appendJsonString(out, withBreaks(pair.caption, "\n"));
                }
                out += ", \"suggestions\": " + suggestionsArray(suggestions[i], "", "");
                // No comma after the last object. With no pairs at all the loop is skipped and the
                // brackets alone remain, still a valid array.
                out += i + 1 < pairs.size() ? "},\n" : "}\n";
            }
            return out + "]\n";
        }
        case ContrastFormat::Csv:
            out = "name,foreground,background,ratio";
            // The level columns come from the same table, in the same order, as the values in the
            // rows below, so a level added to the table appears in both.
            for (const colour::ContrastLevel& level : colour::kContrastLevels) {
                out += ',' + std::string(level.key);
            }
            out += ",apca,caption\n";
            out.reserve(out.size() + 96 * pairs.size());
            for (const Pair& pair : pairs) {
                // Each field straight into the text, as a batch writes thousands.
                out += pair.name;
                out += ',';
                appendHex(out, pair.text);
                out += ',';
                appendHex(out, pair.background);
                out += ',';
                out += pair.ratio;
                for (const colour::ContrastLevel& level : colour::kContrastLevels) {
                    out += pair.levels.*level.passed ? ",true" : ",false";
                }
                out += ',';
                out += pair.apca;
                out += ',';
                // Breaks are turned into blanks before the quoting is decided, so a caption is
                // quoted for its commas and quotes, not for its line breaks.
                out += csvField(oneLine(pair.caption));
                out += '\n';
            }
            return out;
        case ContrastFormat::Markdown:
            out = "| 名称 | 文字 | 背景 | 对比度 | 通过 | APCA Lc | 标题 |\n";
            // The colon at the end of a rule sets the ratio and APCA columns to the right. There
            // must be as many rules as headings, seven here, and each row below has to match.
            out += "|---|---|---|---:|---|---:|---|\n";
            for (const Pair& pair : pairs) {
                out += "| " + pair.name + " | " + hexOf(pair.text) + " | " +
                       hexOf(pair.background) + " | " + pair.ratio + " | " +
                       passedLevels(pair.levels) + " | " + pair.apca + " | " +
                       markdownCell(oneLine(pair.caption)) + " |\n";
            }
            return out;
    }
    // Each case above returns, so this is reached only with a value that is none of the
    // enumerators.
    return out;
}

// All figures are gathered before the format is looked at, so the JSON and the plain text describe
// the colour alike.
std::string describeReport(Colour colour, DescribeFormat format) {
    // Every form by its name, in the registry's order.
    std::vector<std::pair<std::string, std::string>> forms;
    // Made once and handed to each form's writer, rather than once for each form.
    const colour::WrittenColour written(colour);
    for (const colour::ColourForm& form : colour::colourForms()) {
        forms.emplace_back(exporting::toUtf8(form.name), exporting::toUtf8(form.write(written)));
    }
    // The described colour is the background in both pairs, with white and then black as the text
    // on it. The plain text below relies on this order for its captions.
    const std::array<std::pair<std::string, Pair>, 2> against = {{
        {"white", pairOf("white", colour::kWhite, colour, {})},
        {"black", pairOf("black", colour::kBlack, colour, {})},
    }};
    // As seen with each deficiency at its full severity.
    std::vector<std::pair<const colour::DeficiencyName*, std::string>> simulated;
    for (const colour::DeficiencyName& deficiency : colour::kDeficiencies) {
        // The pointer stays good after the loop because the loop variable is a reference to the
        // table's own entry, not a copy of it.
        simulated.emplace_back(&deficiency,
                               hexOf(colour::Simulation(deficiency.deficiency)(colour)));
    }
    std::string out;
    if (format == DescribeFormat::Json) {
        out = "{\n";
        for (const auto& [name, text] : forms) {
            out += "  ";
            appendJsonString(out, name);
            out += ": ";
            appendJsonString(out, text);
            // The comma is right after the last form too, since "contrast" always follows.
            out += ",\n";
        }
        out += "  \"contrast\": {\n";
        for (std::size_t i = 0; i < against.size(); ++i) {
            out += "    ";
            appendJsonString(out, against[i].first);
            out += ": {";
            appendPairMembers(out, against[i].second);
            out += i + 1 < against.size() ? "},\n" : "}\n";
        }
        out += "  },\n  \"simulated\": {";
        for (std::size_t i = 0; i < simulated.size(); ++i) {
            out += (i == 0 ? "" : ", ") + jsonString(simulated[i].first->key) + ": " +
                   jsonString(simulated[i].second);
        }
        // Closes "simulated" and then the whole object.
        return out + "}\n}\n";
    }
    std::size_t width = 0;
    for (const auto& form : forms) {
        // The width of the longest name, in bytes, so the padding below cannot go under two
        // blanks. If the longest takes 6 bytes, a name of 3 is followed by 6 + 2 - 3 = 5 blanks.
        width = std::max(width, form.first.size());
    }
    for (const auto& [name, text] : forms) {
        out += name + std::string(width + 2 - name.size(), ' ') + text + '\n';
    }
    // Matched to `against` by index, so the two must keep the same order.
    const std::array<std::string_view, 2> captions = {"白色文字", "黑色文字"};
    for (std::size_t i = 0; i < against.size(); ++i) {
        const Pair& pair = against[i].second;
        out += std::string(captions[i]) + "：对比度 " + pair.ratio + "，通过 " +
               passedLevels(pair.levels) + "，APCA Lc " + pair.apca + '\n';
    }
    out += "色觉模拟：";
    for (std::size_t i = 0; i < simulated.size(); ++i) {
        out += (i == 0 ? "" : "、") + exporting::toUtf8(simulated[i].first->name) + " " +
               simulated[i].second;
    }
    return out + '\n';
}

std::string suggestReport(const colour::ColourPair& pair, SuggestFormat format) {
    // Only the figures are wanted, so the name and the caption stay empty.
    const Pair figures = pairOf({}, pair.text, pair.background, {});
    const std::vector<colour::Suggestion> suggestions = colour::suggestionsFor(pair);
    if (format == SuggestFormat::Json) {
        return "{\n  \"foreground\": " + jsonString(hexOf(pair.text)) +
               ",\n  \"background\": " + jsonString(hexOf(pair.background)) +
               ",\n  \"ratio\": " + figures.ratio +
               ",\n  \"levels\": " + levelsObject(figures.levels) +
               ",\n  \"suggestions\": " + suggestionsArray(suggestions, "    ", "  ") + "\n}\n";
    }
    std::string out = "文字 " + hexOf(pair.text) + "，背景 " + hexOf(pair.background) +
                      "：对比度 " + figures.ratio + "，通过 " + passedLevels(figures.levels) + '\n';
    // An empty list is taken to mean that no level is left to reach.
    if (suggestions.empty()) {
        return out + "每个级别都已通过，无需修改\n";
    }
    // One line a level, the text's suggestion and then the background's.
    for (std::size_t i = 0; i < suggestions.size(); i += 2) {
        // Relies on the suggestions coming two by two for the same level, the text's before the
        // background's: the level is read from the first, and the second is taken at i + 1 without
        // a check, so the count has to be even.
        const colour::ContrastLevel& level = colour::kContrastLevels[suggestions[i].level];
        // The level's threshold is shown in its short form, 450 as "4.5", while the ratios reached
        // keep two decimals.
        out += exporting::toUtf8(level.name) + " " + ratioFigure(level.hundredths) + "：" +
               suggestionWords(suggestions[i]) + "；" + suggestionWords(suggestions[i + 1]) + '\n';
    }
    return out;
}

}  // namespace cli
