#include "colour/contrast_repair.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "colour/colour_spaces.h"
#include "colour/contrast.h"

namespace colour {
namespace {

constexpr Colour hex(std::uint32_t rrggbb) {
    return Colour::fromRgb(static_cast<int>(rrggbb >> 16), static_cast<int>((rrggbb >> 8) & 0xFF),
                           static_cast<int>(rrggbb & 0xFF));
}

int shown(Colour a, Colour b) {
    return ratioHundredths(contrastRatio(a, b));
}

// The oracle: every one of the lightnesses tried, and of those that pass the
// one whose own lightness lies nearest the original's; ties go to the
// nearer in OKLab, then the higher ratio, then the lower value. Where none
// passes, the best ratio seen.
Repair everyLightness(const RepairQuestion& question) {
    const LightnessLine line(question.changed);
    const Triple origin = oklabOf(question.changed);
    std::optional<Colour> best;
    double bestDistance = 0.0;
    double bestDeltaE = 0.0;
    int bestShown = 0;
    int highest = 0;
    for (int step = 0; step <= kLightnessSteps; ++step) {
        const Colour colour = line.at(step);
        const int ratio = shown(colour, question.kept);
        if (ratio < question.target) {
            highest = std::max(highest, ratio);
            continue;
        }
        const Triple oklab = oklabOf(colour);
        const double distance = std::abs(oklab.first - origin.first);
        const double deltaE = deltaEOK(oklab, origin);
        const auto rank = [](double d, double e, int r, Colour c) {
            return std::make_tuple(d, e, -r, c.value());
        };
        if (!best || rank(distance, deltaE, ratio, colour) <
                         rank(bestDistance, bestDeltaE, bestShown, *best)) {
            best = colour;
            bestDistance = distance;
            bestDeltaE = deltaE;
            bestShown = ratio;
        }
    }
    return best ? Repair{best, bestShown, bestDeltaE} : Repair{std::nullopt, highest, 0.0};
}

std::string described(const Repair& repair) {
    return (repair.colour ? std::to_string(repair.colour->value()) : std::string("none")) + " at " +
           std::to_string(repair.hundredths);
}

void expectAsEveryLightness(const RepairQuestion& question, const Repair& repair) {
    const Repair expected = everyLightness(question);
    EXPECT_EQ(repair, expected) << described(repair) << ", trying every lightness gives "
                                << described(expected);
    if (repair.colour) {
        EXPECT_GE(shown(*repair.colour, question.kept), question.target);
        EXPECT_EQ(shown(*repair.colour, question.kept), repair.hundredths);
    }
}

// Pairs around the places where a search goes wrong: colours whose line runs
// into the edges of sRGB (where the gamut mapping flickers), near-black
// colours whose bytes jump as they round, a colour on itself, a target that
// the original already meets, and targets no lightness reaches.
TEST(ContrastRepair, NamedPairsAsTryingEveryLightness) {
    struct Case {
        const char* name;
        RepairQuestion question;
    };
    const Case cases[] = {
        {"steel blue on white, 7:1", {hex(0x4682B4), kWhite, 700}},
        {"steel blue on white, 4.5:1", {hex(0x4682B4), kWhite, 450}},
        {"spring green on white, 4.5:1", {hex(0x00FF80), kWhite, 450}},
        {"yellow on white, 3:1", {hex(0xFFFF00), kWhite, 300}},
        {"blue on black, 4.5:1", {hex(0x0000FF), kBlack, 450}},
        {"deep purple on black, 7:1", {hex(0x2A0F3C), kBlack, 700}},
        {"red on red, 3:1", {hex(0xFF0000), hex(0xFF0000), 300}},
        {"near-black blue on black, 3:1", {hex(0x000001), kBlack, 300}},
        {"black on white, already 21:1", {kBlack, kWhite, 450}},
        {"white on mid grey, 7:1 out of reach", {kWhite, hex(0x777777), 700}},
        {"orange on mid grey, 7:1 out of reach", {hex(0xFF8000), hex(0x777777), 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectAsEveryLightness(c.question, nearestPassing(c.question));
    }
}

TEST(ContrastRepair, SeededRandomQuestionsInOneCallAsTryingEveryLightness) {
    std::mt19937 random(20261226);
    std::vector<RepairQuestion> questions;
    for (int line = 0; line < 24; ++line) {
        const Colour changed(static_cast<std::int32_t>(random() & 0xFFFFFF));
        const Colour kept(static_cast<std::int32_t>(random() & 0xFFFFFF));
        for (const int target : {300, 450, 700}) {
            questions.push_back({changed, kept, target});
        }
    }
    const std::vector<Repair> repairs = nearestPassing(questions);
    ASSERT_EQ(repairs.size(), questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i) + ": " +
                     std::to_string(questions[i].changed.value()) + " with " +
                     std::to_string(questions[i].kept.value()) + " to " +
                     std::to_string(questions[i].target));
        expectAsEveryLightness(questions[i], repairs[i]);
    }
}

// #777777 has luminance 0.18447: white on it is 4.47:1 and black 4.68:1, so
// no grey reaches 7:1 and the best is black's.
TEST(ContrastRepair, OutOfReachGivesNoColourAndTheBestRatio) {
    const Repair repair = nearestPassing({kWhite, hex(0x777777), 700});
    EXPECT_FALSE(repair.colour.has_value());
    EXPECT_EQ(repair.hundredths, 468);
    EXPECT_EQ(repair.deltaEOK, 0.0);
}

TEST(ContrastRepair, SuggestionsForEachFailedLevelTextThenBackground) {
    // Grey #777777 on white is 4.47:1: it passes large text AA and graphics.
    const ColourPair pair{hex(0x777777), kWhite};
    const std::vector<Suggestion> suggestions = suggestionsFor(pair);
    const std::size_t failed[] = {0, 1, 3};  // aaNormal, aaaNormal, aaaLarge
    ASSERT_EQ(suggestions.size(), 2 * std::size(failed));
    for (std::size_t i = 0; i < suggestions.size(); ++i) {
        const Suggestion& suggestion = suggestions[i];
        const ContrastLevel& level = kContrastLevels[suggestion.level];
        SCOPED_TRACE(std::string(level.key));
        EXPECT_EQ(suggestion.level, failed[i / 2]);
        EXPECT_EQ(suggestion.changed, i % 2 == 0 ? Changed::Text : Changed::Background);
        const RepairQuestion question =
            suggestion.changed == Changed::Text
                ? RepairQuestion{pair.text, pair.background, level.hundredths}
                : RepairQuestion{pair.background, pair.text, level.hundredths};
        EXPECT_EQ(suggestion.repair, nearestPassing(question));
    }
    // White cannot darken enough for 7:1 against the grey: only the text can.
    EXPECT_TRUE(suggestions[2].repair.colour.has_value());
    EXPECT_FALSE(suggestions[3].repair.colour.has_value());
    EXPECT_TRUE(suggestionsFor(ColourPair{kBlack, kWhite}).empty());
}

// The details window's four pairs share colours: asked together, each pair's
// suggestions are those it has alone.
TEST(ContrastRepair, PairsAskedTogetherAsEachAlone) {
    const Colour colour = hex(0x4682B4);
    const ColourPair pairs[] = {
        {hex(0xB97D4B), colour}, {kWhite, colour}, {kBlack, colour}, {hex(0x808080), colour}};
    const std::vector<std::vector<Suggestion>> together = suggestionsFor(pairs);
    ASSERT_EQ(together.size(), std::size(pairs));
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        const std::vector<Suggestion> alone = suggestionsFor(pairs[i]);
        ASSERT_EQ(together[i].size(), alone.size()) << "pair " << i;
        for (std::size_t k = 0; k < alone.size(); ++k) {
            EXPECT_EQ(together[i][k].level, alone[k].level);
            EXPECT_EQ(together[i][k].changed, alone[k].changed);
            EXPECT_EQ(together[i][k].repair, alone[k].repair) << "pair " << i << ", " << k;
        }
    }
}

}  // namespace
}  // namespace colour
