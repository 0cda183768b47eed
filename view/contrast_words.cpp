/*
 * Builds the spoken sentence around the caption, so both give the same figure.
 */
#include "view/contrast_words.h"

namespace window {

std::u16string ratioCaption(double ratio) {
    return colour::ratioText(ratio) + u":1";
}

std::u16string contrastSentence(double ratio) {
    std::u16string text = u"对比度 " + ratioCaption(ratio);
    // Levels come from the ratio itself, not from its truncated text.
    const std::u16string passed =
        colour::levelNames(colour::contrastLevels(ratio), colour::LevelOutcome::Passed);
    text += passed.empty() ? u"，未达任何等级" : u"，通过 " + passed;
    return text;
}

}  // namespace window
