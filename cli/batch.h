#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/colour_reports.h"
#include "cli/parser.h"

// Several colours through one run: a report that takes a colour, or a pair,
// at a time takes a batch of them from the command line, "-" standing for
// the lines of standard input, one item a line. Each item is read and
// reported on its own, as it would be alone; the reports then join in input
// order, and an item that cannot be read is told of on standard error while
// the others are still written.
namespace cli {

// One item of a batch: its colours as typed, and the line of standard input
// it stands on (0 for the command line's arguments).
struct BatchItem {
    std::vector<std::string_view> colours;
    std::size_t line = 0;
};

// The items of the batch `texts` (the colours of the command line, "-" once
// among them for the lines of `standardInput`), `perItem` colours each: a
// line with more than one colour has them apart where blanks or a comma
// stand outside brackets. Blank lines are no items. A second "-", an odd
// colour left over, or a line with another count of colours is an error.
std::variant<std::vector<BatchItem>, UsageError> batchItems(std::span<const std::string_view> texts,
                                                            std::size_t perItem,
                                                            std::string_view standardInput);

// Whether the batch reads standard input.
bool readsStandardInput(std::span<const std::string_view> texts);

// One item's report, as it prints alone, with the colours it is on as
// #rrggbb (a pair's apart by a space), which name it in the joined report;
// nothing for an item that could not be read.
struct ItemReport {
    std::string colours;
    std::optional<std::string> report;
};

// The reports of a batch joined as `several` says, one item after another
// in input order, into the text that the run prints: a JSON array with null
// for each item that could not be read, blocks apart by an empty line (with
// a heading "## #rrggbb" each for HeadedBlocks), or CSV with one header and
// the colours in a first column.
class Joined {
  public:
    // For `items` items in all: the text is made room for at the first
    // report, so that it grows without being copied again and again. None
    // for a text that goes out a piece at a time.
    explicit Joined(Several several, std::size_t items = 0) : several_(several), items_(items) {}
    void add(const ItemReport& item);
    // The text made since the last piece went out.
    std::string_view piece() const { return out_; }
    void pieceWentOut() { out_.clear(); }
    // The rest of the text, once every item is in.
    std::string take();

  private:
    Several several_;
    std::size_t items_;
    std::string out_;
    bool any_ = false;  // an item in the array, or a report in the text
};

// The same for reports already made.
std::string joined(std::span<const ItemReport> reports, Several several);

}  // namespace cli
