/*
 * Words a contrast ratio in Chinese: the ratio gives a set of level flags, and one table, walked
 * in order, turns those flags into names.
 */
#include "view/contrast_words.h"

#include <array>
#include <string_view>

namespace window {
namespace {

struct LevelName {
    // A member pointer lets one loop test whichever flag the row names.
    bool colour::ContrastLevels::*passed;
    std::u16string_view name;
};

// "正文" is text at its normal size, "大字" large text (18 points, or 14
// bold), as the levels define them.
constexpr std::array<LevelName, 5> kLevelNames = {{
    {&colour::ContrastLevels::aaNormal, u"正文 AA"},
    {&colour::ContrastLevels::aaaNormal, u"正文 AAA"},
    {&colour::ContrastLevels::aaLarge, u"大字 AA"},
    {&colour::ContrastLevels::aaaLarge, u"大字 AAA"},
    {&colour::ContrastLevels::graphics, u"图形与控件"},
}};

}  // namespace

std::u16string ratioCaption(double ratio) {
    return colour::ratioText(ratio) + u":1";
}

std::u16string levelNames(const colour::ContrastLevels& levels, LevelOutcome outcome) {
    std::u16string names;
    for (const LevelName& level : kLevelNames) {
        // Passed skips levels whose flag is false; any other outcome skips those whose flag is
        // true. With only aaLarge and graphics set, Passed gives "大字 AA、图形与控件".
        if ((levels.*level.passed) != (outcome == LevelOutcome::Passed)) {
            continue;
        }
        if (!names.empty()) {
            names += u'、';
        }
        names += level.name;
    }
    return names;
}

std::u16string contrastSentence(double ratio) {
    std::u16string text = u"对比度 " + ratioCaption(ratio);
    const std::u16string passed = levelNames(colour::contrastLevels(ratio), LevelOutcome::Passed);
    // An empty list means no level was passed, which needs wording of its own.
    text += passed.empty() ? u"，未达任何等级" : u"，通过 " + passed;
    return text;
}

}  // namespace window
