#include "colour/contrast_repair.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <queue>

#include "colour/colour_spaces.h"
#include "colour/contrast.h"

namespace colour {

LightnessLine::LightnessLine(Colour colour) {
    const Triple polar = polarFromRectangular(oklabOf(colour));
    chroma_ = polar.second;
    hue_ = polar.third;
}

Colour LightnessLine::at(int step) const {
    return gamutMappedOklch({static_cast<double>(step) / kLightnessSteps, chroma_, hue_});
}

namespace {

// Between two tried lightnesses at most this many steps apart (0.0128),
// every colour that the line makes lies within one byte, channel by channel,
// of the range that the two end colours span: the gamut mapping's flicker
// moves a byte by one and never by two. Trying every lightness along 2,000
// random colours' lines, it held for every stretch up to twice as long, and
// failed on six lines (the blues') for stretches four times as long, where a
// channel turns back inside the stretch.
constexpr int kTrustedSteps = 128;
// How far a colour's own lightness can lie from the lightness it was made
// at: the gamut mapping moves it by less than its just-noticeable difference
// of 0.02, and rounding to bytes next to black by up to about 0.05 (0.0506
// at most along 3,000 random colours' lines).
constexpr double kLightnessDrift = 0.1;
// The most colours a stretch's bounds may hold for each to be tried before
// the stretch is split.
constexpr int kLargestBox = 125;

int shown(double luminance, double keptLuminance) {
    return ratioHundredths(luminanceRatio(luminance, keptLuminance));
}

// A passing colour with what ranks it: nearer in lightness first, then
// nearer altogether, then the higher ratio, then the lower value, so that
// the answer never depends on the order the colours were found in.
struct Candidate {
    Colour colour;
    double distance;
    double deltaE;
    int hundredths;
};
bool better(const Candidate& a, const Candidate& b) {
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    if (a.deltaE != b.deltaE) {
        return a.deltaE < b.deltaE;
    }
    if (a.hundredths != b.hundredths) {
        return a.hundredths > b.hundredths;
    }
    return a.colour < b.colour;
}

struct Asked {
    double kept;  // the relative luminance of the kept colour
    int target;
    std::optional<Candidate> best;
    int highest = -1;  // the best shown ratio among the colours that fail
};

// The lightness steps strictly between low and high, whose end colours are
// known, with what bounds the colours inside.
struct Stretch {
    // No colour inside lies nearer the original's lightness than this.
    double bound;
    int low;
    int high;
    Colour lowColour;
    Colour highColour;
    // For a trusted stretch, the darkest and the lightest colours that can
    // lie inside: relative luminance and OKLab lightness both rise with
    // every byte, so every colour inside lies between them in both.
    Colour darkest;
    Colour lightest;
};
struct Farther {
    bool operator()(const Stretch& a, const Stretch& b) const { return a.bound > b.bound; }
};

// A best-first walk along one colour's lightness for every question about
// it: stretches are split where a colour inside could still pass nearer than
// the best found, or reach a higher ratio where nothing passes yet, and
// dropped where none can.
class Walk {
  public:
    Walk(Colour original, std::vector<Asked>& asked)
        : line_(original), origin_(oklabOf(original)), asked_(asked) {}

    void run() {
        const Colour first = line_.at(0);
        const Colour last = line_.at(kLightnessSteps);
        consider(first);
        consider(last);
        push(0, first, kLightnessSteps, last);
        while (!stretches_.empty()) {
            const Stretch stretch = stretches_.top();
            stretches_.pop();
            if (allAnsweredNearerThan(stretch.bound)) {
                return;
            }
            if (!worthSplitting(stretch)) {
                continue;
            }
            const int middle = stretch.low + (stretch.high - stretch.low) / 2;
            const Colour colour = line_.at(middle);
            consider(colour);
            push(stretch.low, stretch.lowColour, middle, colour);
            push(middle, colour, stretch.high, stretch.highColour);
        }
    }

  private:
    double distance(double lightness) const { return std::abs(lightness - origin_.first); }

    void consider(Colour colour) {
        const Triple oklab = oklabOf(colour);
        const double luminance = relativeLuminance(colour);
        for (Asked& asked : asked_) {
            const int hundredths = shown(luminance, asked.kept);
            if (hundredths < asked.target) {
                asked.highest = std::max(asked.highest, hundredths);
                continue;
            }
            const Candidate candidate{colour, distance(oklab.first), deltaEOK(oklab, origin_),
                                      hundredths};
            if (!asked.best || better(candidate, *asked.best)) {
                asked.best = candidate;
            }
        }
    }

    void push(int low, Colour lowColour, int high, Colour highColour) {
        if (high - low < 2) {
            return;
        }
        Stretch stretch{0.0, low, high, lowColour, highColour, kBlack, kWhite};
        if (high - low <= kTrustedSteps) {
            const Rgb a = LongToRgb(lowColour);
            const Rgb b = LongToRgb(highColour);
            stretch.darkest =
                Colour::fromRgb(std::min(a.red, b.red) - 1, std::min(a.green, b.green) - 1,
                                std::min(a.blue, b.blue) - 1);
            stretch.lightest =
                Colour::fromRgb(std::max(a.red, b.red) + 1, std::max(a.green, b.green) + 1,
                                std::max(a.blue, b.blue) + 1);
            const double darkest = oklabOf(stretch.darkest).first;
            const double lightest = oklabOf(stretch.lightest).first;
            stretch.bound = std::max({0.0, darkest - origin_.first, origin_.first - lightest});
        } else {
            const double from = static_cast<double>(low) / kLightnessSteps - kLightnessDrift;
            const double to = static_cast<double>(high) / kLightnessSteps + kLightnessDrift;
            stretch.bound = std::max({0.0, from - origin_.first, origin_.first - to});
        }
        stretches_.push(stretch);
    }

    bool allAnsweredNearerThan(double bound) const {
        return std::all_of(asked_.begin(), asked_.end(), [&](const Asked& asked) {
            return asked.best && asked.best->distance < bound;
        });
    }

    bool worthSplitting(const Stretch& stretch) {
        if (stretch.high - stretch.low > kTrustedSteps) {
            return std::any_of(asked_.begin(), asked_.end(), [&](const Asked& asked) {
                return !asked.best || stretch.bound <= asked.best->distance;
            });
        }
        // First the corners: the ratio is highest at one end of the
        // luminances inside.
        const double darkest = relativeLuminance(stretch.darkest);
        const double lightest = relativeLuminance(stretch.lightest);
        maybeBetter_.clear();
        for (const Asked& asked : asked_) {
            const int reach = std::max(shown(darkest, asked.kept), shown(lightest, asked.kept));
            if (!asked.best) {
                if (reach >= asked.target || reach > asked.highest) {
                    return true;
                }
            } else if (reach >= asked.target && stretch.bound <= asked.best->distance) {
                maybeBetter_.push_back(&asked);
            }
        }
        if (maybeBetter_.empty()) {
            return false;
        }
        // Then, where the box is small, every colour in it: one that passes
        // but lies farther than the best found beside one that lies nearer
        // but fails is no reason to look inside.
        const Rgb low = LongToRgb(stretch.darkest);
        const Rgb high = LongToRgb(stretch.lightest);
        const int volume =
            (high.red - low.red + 1) * (high.green - low.green + 1) * (high.blue - low.blue + 1);
        if (volume > kLargestBox) {
            return true;
        }
        for (int red = low.red; red <= high.red; ++red) {
            for (int green = low.green; green <= high.green; ++green) {
                for (int blue = low.blue; blue <= high.blue; ++blue) {
                    if (beatsABest(Colour::fromRgb(red, green, blue))) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Whether `colour` would pass and rank before the best of one of the
    // questions in maybeBetter_.
    bool beatsABest(Colour colour) const {
        const double luminance = relativeLuminance(colour);
        std::optional<Triple> oklab;
        for (const Asked* asked : maybeBetter_) {
            const int hundredths = shown(luminance, asked->kept);
            if (hundredths < asked->target) {
                continue;
            }
            if (!oklab) {
                oklab = oklabOf(colour);
            }
            const double away = distance(oklab->first);
            if (away <= asked->best->distance &&
                better({colour, away, deltaEOK(*oklab, origin_), hundredths}, *asked->best)) {
                return true;
            }
        }
        return false;
    }

    LightnessLine line_;
    Triple origin_;
    std::vector<Asked>& asked_;
    std::priority_queue<Stretch, std::vector<Stretch>, Farther> stretches_;
    std::vector<const Asked*> maybeBetter_;
};

}  // namespace

std::vector<Repair> nearestPassing(std::span<const RepairQuestion> questions) {
    std::vector<Repair> repairs(questions.size());
    std::vector<bool> answered(questions.size(), false);
    for (std::size_t first = 0; first < questions.size(); ++first) {
        if (answered[first]) {
            continue;
        }
        // Every question about this colour, answered by one walk.
        const Colour changed = questions[first].changed;
        std::vector<std::size_t> indexes;
        std::vector<Asked> asked;
        for (std::size_t i = first; i < questions.size(); ++i) {
            if (questions[i].changed == changed) {
                indexes.push_back(i);
                asked.push_back(
                    {relativeLuminance(questions[i].kept), questions[i].target, std::nullopt});
                answered[i] = true;
            }
        }
        Walk(changed, asked).run();
        for (std::size_t k = 0; k < indexes.size(); ++k) {
            const Asked& done = asked[k];
            repairs[indexes[k]] =
                done.best ? Repair{done.best->colour, done.best->hundredths, done.best->deltaE}
                          : Repair{std::nullopt, done.highest, 0.0};
        }
    }
    return repairs;
}

Repair nearestPassing(const RepairQuestion& question) {
    return nearestPassing(std::span(&question, 1)).front();
}

std::vector<std::vector<Suggestion>> suggestionsFor(std::span<const ColourPair> pairs) {
    // Each suggestion names its question; levels of the same threshold, and
    // pairs that share a colour and a partner, ask it once.
    std::vector<RepairQuestion> questions;
    const auto questionFor = [&](Colour changed, Colour kept, int target) {
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const RepairQuestion& asked = questions[i];
            if (asked.changed == changed && asked.kept == kept && asked.target == target) {
                return i;
            }
        }
        questions.push_back({changed, kept, target});
        return questions.size() - 1;
    };
    struct Pending {
        std::size_t pair;
        Suggestion suggestion;
        std::size_t question;
    };
    std::vector<Pending> pending;
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const ColourPair& pair = pairs[p];
        const ContrastLevels passed = contrastLevels(contrastRatio(pair.text, pair.background));
        for (std::size_t level = 0; level < kContrastLevels.size(); ++level) {
            const ContrastLevel& row = kContrastLevels[level];
            if (passed.*row.passed) {
                continue;
            }
            pending.push_back({p,
                               {level, Changed::Text, {}},
                               questionFor(pair.text, pair.background, row.hundredths)});
            pending.push_back({p,
                               {level, Changed::Background, {}},
                               questionFor(pair.background, pair.text, row.hundredths)});
        }
    }
    const std::vector<Repair> repairs = nearestPassing(questions);
    std::vector<std::vector<Suggestion>> out(pairs.size());
    for (Pending& entry : pending) {
        entry.suggestion.repair = repairs[entry.question];
        out[entry.pair].push_back(entry.suggestion);
    }
    return out;
}

std::vector<Suggestion> suggestionsFor(const ColourPair& pair) {
    return suggestionsFor(std::span(&pair, 1)).front();
}

}  // namespace colour
