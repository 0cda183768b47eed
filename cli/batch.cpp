/*
 * Turns the colours given to a run into items of `perItem` colours, and puts the reports made on
 * those items back together as one text. batchItems walks the arguments in order, handing the
 * place of "-" over to the lines of standard input, and stops at the first error. The items hold
 * views into the arguments and the input text, so both must outlive them. On the way out, Joined
 * takes one report at a time through add(), and its `any_` flag decides between opening the text
 * and separating from what came before; take() comes last.
 */
#include "cli/batch.h"

#include <algorithm>

#include "cli/arguments.h"

namespace cli {
namespace {

bool isStandardInput(std::string_view text) {
    return trimmed(text) == "-";
}

// The colours of one line of standard input: the line itself for a report
// on one colour, else its parts apart where blanks or a comma stand outside
// brackets.
std::vector<std::string_view> coloursOfLine(std::string_view line, std::size_t perItem) {
    // The line goes on whole, inner blanks and commas included, so that the colour's reader judges
    // them.
    if (perItem == 1) {
        return {line};
    }
    std::vector<std::string_view> colours;
    int depth = 0;
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        // One step past the end counts as a blank, so a colour that runs up to the end of the line
        // is closed by the same branch as the others. With two colours a line, "rgb(1, 2, 3) #fff"
        // gives the parts 0 to 12 and 13 to 17, because the blanks and commas at depth 1 do not
        // separate.
        const char c = i < line.size() ? line[i] : ' ';
        const bool apart = depth == 0 && (c == ' ' || c == '\t' || c == ',');
        if (apart) {
            if (start != std::string_view::npos) {
                colours.push_back(line.substr(start, i - start));
                start = std::string_view::npos;
            }
            continue;
        }
        // A closing bracket with none open leaves the depth at 0; below zero, no later blank would
        // separate.
        depth += c == '(' ? 1 : (c == ')' && depth > 0 ? -1 : 0);
        start = start == std::string_view::npos ? i : start;
    }
    return colours;
}

// The items of standard input's lines, appended to `items`.
std::optional<UsageError> appendLines(std::vector<BatchItem>& items, std::string_view input,
                                      std::size_t perItem) {
    std::size_t number = 0;
    while (!input.empty()) {
        // Where no line feed is left, find gives npos and the minimum takes the rest of the input
        // as the last line. The second minimum keeps the removal within the text, so the loop ends
        // there.
        const std::size_t end = std::min(input.find('\n'), input.size());
        std::string_view line = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
        // Counted before blank lines are skipped, so that the number in a message is the line's
        // place in the input.
        ++number;
        // A line ended the way Windows ends it is the same line.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (trimmed(line).empty()) {
            continue;
        }
        std::vector<std::string_view> colours = coloursOfLine(line, perItem);
        if (colours.size() != perItem) {
            return UsageError{"第 " + std::to_string(number) + " 行应有 " +
                              std::to_string(perItem) + " 种颜色：" + echoed(line)};
        }
        items.push_back({std::move(colours), number});
    }
    return std::nullopt;
}

// The text of a report without its last line break.
std::string_view withoutLastBreak(std::string_view text) {
    return text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
}

}  // namespace

bool readsStandardInput(std::span<const std::string_view> texts) {
    return std::any_of(texts.begin(), texts.end(), isStandardInput);
}

// "-" may stand only where an item could begin. With two colours an item, "a b - c d" gives the
// pair a b, then the pairs of the input's lines, then c d, while "a - b" is refused at "-".
std::variant<std::vector<BatchItem>, UsageError> batchItems(std::span<const std::string_view> texts,
                                                            std::size_t perItem,
                                                            std::string_view standardInput) {
    if (std::count_if(texts.begin(), texts.end(), isStandardInput) > 1) {
        return UsageError{"“-” 只能给一次：标准输入只能读一遍"};
    }
    std::vector<BatchItem> items;
    std::vector<std::string_view> pending;  // the arguments of an item not yet whole
    for (const std::string_view text : texts) {
        if (isStandardInput(text)) {
            if (!pending.empty()) {
                return UsageError{"“-” 之前的颜色不成对：" + echoed(pending.front())};
            }
            if (auto error = appendLines(items, standardInput, perItem)) {
                return *error;
            }
            continue;
        }
        pending.push_back(text);
        if (pending.size() == perItem) {
            items.push_back({std::move(pending), 0});
            // A moved-from vector has no promised content, so it is emptied before the next item
            // gathers in it.
            pending.clear();
        }
    }
    if (!pending.empty()) {
        return UsageError{"最后的颜色不成对：" + echoed(pending.front())};
    }
    return items;
}

void Joined::add(const ItemReport& item) {
    if (!any_ && item.report) {
        // Reports of one kind differ little in length; an eighth more, and
        // the indentation, leave room for the longest.
        out_.reserve(items_ * (item.report->size() + item.report->size() / 8 + 64));
    }
    switch (several_) {
        case Several::JsonArray:
            // Each element as the item prints alone, byte for byte.
            out_ += any_ ? ",\n" : "[\n";
            any_ = true;
            out_ += item.report ? withoutLastBreak(*item.report) : "null";
            return;
        case Several::Blocks:
        case Several::HeadedBlocks:
            if (!item.report) {
                return;
            }
            out_ += any_ ? "\n" : "";
            any_ = true;
            if (several_ == Several::HeadedBlocks) {
                out_ += "## " + item.colours + "\n\n";
            }
            out_ += *item.report;
            return;
        case Several::CsvRows: {
            if (!item.report) {
                return;
            }
            std::string_view rows = *item.report;
            bool header = true;
            while (!rows.empty()) {
                // The row keeps its line feed, and a last row without one runs to the end. `rows`
                // is not empty here, so the size less one cannot wrap.
                const std::size_t end = std::min(rows.find('\n'), rows.size() - 1) + 1;
                const std::string_view row = rows.substr(0, end);
                rows.remove_prefix(end);
                // The header is written for the first report alone. With "#4682b4" as the colours,
                // "a,b" and "1,2" become "colour,a,b" and "#4682b4,1,2"; a later report adds only
                // its rows.
                if (!header) {
                    out_ += item.colours;
                    out_ += ',';
                    out_ += row;
                } else if (!any_) {
                    out_ += "colour,";
                    out_ += row;
                }
                header = false;
            }
            any_ = true;
            return;
        }
    }
}

std::string Joined::take() {
    // An array that took no item has not been opened yet, so both brackets are written here. This
    // moves the text out and is meant to be called once, after the last add().
    if (several_ == Several::JsonArray) {
        out_ += any_ ? "\n]\n" : "[]\n";
    }
    return std::move(out_);
}

std::string joined(std::span<const ItemReport> reports, Several several) {
    Joined out(several);
    for (const ItemReport& item : reports) {
        out.add(item);
    }
    return out.take();
}

}  // namespace cli
