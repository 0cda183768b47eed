#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "colour/colour.h"
#include "colour/contrast.h"

// The nearest colour that makes a pair of colours readable enough: one colour
// of the pair keeps its OKLCH hue and chroma and moves only its lightness,
// each lightness brought into sRGB by the gamut mapping of style sheets from
// those OKLCH coordinates (gamutMappedOklch) and rounded to bytes; of the
// colours so made whose shown ratio with the other colour (ratioHundredths,
// truncated) reaches the target, the one whose own OKLCH lightness lies
// nearest the original's, lighter or darker.
//
// The lightnesses tried are those of four decimals, 0.0000 to 1.0000. The
// gamut mapping's binary search on chroma makes its bytes flicker between
// neighbours over stretches of lightness a millionth wide, so a continuous
// line has no set of colours that could be searched short of trying it
// everywhere; over these 10,001 lightnesses the search is exact: it returns
// what trying every one of them returns, and it never returns a colour that
// fails.
namespace colour {

inline constexpr int kLightnessSteps = 10000;  // four decimals

// One question: how far `changed` must move for `kept` and it to reach
// `target`, a shown ratio in hundredths (450 for 4.5:1). Which of the two is
// the text does not matter: the ratio is the same either way round.
struct RepairQuestion {
    Colour changed;
    Colour kept;
    int target = 0;
};

struct Repair {
    // The nearest passing colour; nothing where no lightness reaches the
    // target.
    std::optional<Colour> colour;
    // The shown ratio of `colour` with the kept colour, in hundredths; where
    // there is no colour, the best that lightness alone reaches.
    int hundredths = 0;
    // The OKLab distance of `colour` from the changed colour, unscaled
    // (lightness 0..1); 0 where there is no colour.
    double deltaEOK = 0.0;

    friend bool operator==(const Repair&, const Repair&) = default;
};

// The answers in the order of the questions. Questions that move the same
// colour share one walk along its lightness, however many targets and other
// colours they ask about: all the suggestions for a window's pairs are
// cheapest asked in one call.
std::vector<Repair> nearestPassing(std::span<const RepairQuestion> questions);
Repair nearestPassing(const RepairQuestion& question);

// Which colour of a pair a suggestion moves.
enum class Changed { Text, Background };

struct ColourPair {
    Colour text;
    Colour background;
};

// One way to make a pair pass one level.
struct Suggestion {
    std::size_t level;  // its row in kContrastLevels
    Changed changed;
    Repair repair;
};

// For each level the pair fails, in the order of kContrastLevels, the
// nearest passing text colour and then the nearest passing background; none
// for a level it passes.
std::vector<Suggestion> suggestionsFor(const ColourPair& pair);
// The same for several pairs at once, each pair's in its place, with the
// walks along a colour shared by the pairs that have it: a details window's
// four pairs in one call.
std::vector<std::vector<Suggestion>> suggestionsFor(std::span<const ColourPair> pairs);

// The colours that moving one colour's lightness makes, as the search tries
// them.
class LightnessLine {
  public:
    explicit LightnessLine(Colour colour);
    // The colour at lightness step / kLightnessSteps (0..kLightnessSteps),
    // the hue and chroma kept, gamut-mapped and rounded.
    Colour at(int step) const;

  private:
    double chroma_;
    double hue_;
};

}  // namespace colour
