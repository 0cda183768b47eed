#include "palette/shades.h"

#include <array>

#include "colour/text_forms.h"

namespace palette {
namespace {

using colour::Colour;
using colour::Long;
using colour::Rgb;
using window::Label;
using window::WindowModel;

// The source must have a lower number than the swatch it feeds, or the shift would start from the
// previous palette's colour.
struct SwatchShift {
    int source;  // the swatch whose colour is shifted, as written earlier in the pass
    Long offset;
};

// Swatches 3..6 and 13..19 shift swatch 2, swatches 7..12 shift swatch 6.
// Swatch 20 shifts swatch 2 by the depth, read at the time of the pass.
constexpr int kDepthSwatch = 20;
// Entry k - 3 belongs to swatch k, so the first is swatch 3 and the last swatch 19. Swatch 7 is
// reached in three steps from the base: +48 to swatch 2, -32 to swatch 6, then -32 again.
constexpr std::array<SwatchShift, kDepthSwatch - 3> kSwatchShifts = {{
    {2, -24},
    {2, -84},
    {2, -72},
    {2, -32},  // 3..6
    {6, -32},
    {6, -24},
    {6, -22},
    {6, +16},
    {6, +10},
    {6, +5},  // 7..12
    {2, -36},
    {2, -32},
    {2, -48},
    {2, -10},
    {2, -5},
    {2, +16},  // 13..18
    {2, +10},  // 19
}};

constexpr std::u16string_view kCaptionBreak = u"\n\r";  // codes 10 then 13

// The code lines name the contrast colours of two runs of five ramp cells,
// numbered 1..5 within each run: cells 33..37 under the first prefix, each
// line ended by two 13s, and cells 55..59 under the second, ended by one.
struct CodeGroup {
    int firstCell;
    std::u16string_view ending;
};
constexpr int kCodeLinesPerGroup = 5;
constexpr CodeGroup kFirstCodeGroup = {33, u"\r\r"};
constexpr CodeGroup kSecondCodeGroup = {55, u"\r"};

// The number of cell i's line within the group, 1..5; 0 outside it.
constexpr int codeLineNumber(const CodeGroup& group, int i) {
    const int number = i - group.firstCell + 1;
    return number >= 1 && number <= kCodeLinesPerGroup ? number : 0;
}

// The texts below are rewritten in place: a drag regenerates them on every
// step, and reusing each property's buffer keeps the pass free of allocations.

void writePreviewCaption(std::u16string& text, std::u16string_view title, Colour back,
                         Rgb channels) {
    text.assign(title);
    text += kCaptionBreak;
    text += u"Long=";
    colour::appendEveryForm(text, back, channels, kCaptionBreak);
}

// "i=colour", "#RRGGBB", "RGB(r,g,b)" joined by code 10 alone.
void writeCellToolTip(std::u16string& text, int index, Colour back, Rgb channels) {
    text.clear();
    colour::appendDecimal(text, index);
    text += u'=';
    colour::appendEveryForm(text, back, channels, u"\n");
}

void writeDecimal(std::u16string& text, std::int64_t value) {
    text.clear();
    colour::appendDecimal(text, value);
}

void appendCodeLine(std::u16string& code, const std::u16string& prefix, int number, Rgb channels,
                    std::u16string_view ending) {
    code += prefix;
    colour::appendDecimal(code, number);
    code += u'=';
    colour::appendCallForm(code, channels);
    code += ending;
}

void paintSwatches(WindowModel& model, Colour base, colour::Integer depth) {
    auto& swatch = model.Label2;
    swatch[2].BackColor.set(colour::qz改变颜色(base, 48));
    for (std::size_t k = 3; k < kDepthSwatch; ++k) {
        const SwatchShift& shift = kSwatchShifts[k - 3];
        const Colour source = swatch[static_cast<std::size_t>(shift.source)].BackColor.get();
        swatch[k].BackColor.set(colour::qz改变颜色(source, shift.offset));
    }
    swatch[kDepthSwatch].BackColor.set(colour::qz改变颜色(swatch[2].BackColor.get(), -Long{depth}));
}

void paintCell(WindowModel& model, Colour baseColour, int i, const std::u16string& firstPrefix,
               const std::u16string& secondPrefix) {
    Label& upper = model.Label1[static_cast<std::size_t>(i)];
    Label& lower = model.Label3[static_cast<std::size_t>(i)];

    const Long offset = colour::toInteger(rampOffset(i));
    upper.BackColor.set(colour::LightenColor(baseColour, offset));
    lower.ForeColor.set(upper.BackColor.get());
    Rgb channels = colour::LongToRgb(upper.BackColor.get());
    upper.ForeColor.set(colour::InvertColor(channels.red, channels.green, channels.blue));
    lower.BackColor.set(upper.ForeColor.get());
    writeDecimal(upper.Caption, i);
    writeCellToolTip(upper.ToolTipText, i, upper.BackColor.get(), channels);

    channels = colour::LongToRgb(lower.BackColor.get());
    writeDecimal(lower.Caption, i);
    writeCellToolTip(lower.ToolTipText, i, lower.BackColor.get(), channels);

    if (const int first = codeLineNumber(kFirstCodeGroup, i)) {
        appendCodeLine(model.T_CODE.Text, firstPrefix, first, channels, kFirstCodeGroup.ending);
    } else if (const int second = codeLineNumber(kSecondCodeGroup, i)) {
        appendCodeLine(model.T_CODE.Text, secondPrefix, second, channels, kSecondCodeGroup.ending);
    }
}

}  // namespace

void BuildPalette(WindowModel& model, const colour::SystemColours& system, Colour baseColour,
                  const std::u16string& firstPrefix, const std::u16string& secondPrefix) {
    const colour::Integer depth = model.ShadeDepth;
    paintSwatches(model, colour::Get颜色的值(baseColour, system), depth);

    Rgb channels = colour::LongToRgb(baseColour);
    Label& first = model.Label2[0];
    Label& second = model.Label2[1];
    first.BackColor.set(baseColour);
    first.ForeColor.set(colour::InvertColor(channels.red, channels.green, channels.blue));
    second.BackColor.set(first.ForeColor.get());
    second.ForeColor.set(first.BackColor.get());
    writePreviewCaption(first.Caption, u"Tarnvik", first.BackColor.get(), channels);

    model.lbRGB[0].BackColor.set(Colour::fromRgb(channels.red, 0, 0));
    model.lbRGB[1].BackColor.set(Colour::fromRgb(0, channels.green, 0));
    model.lbRGB[2].BackColor.set(Colour::fromRgb(0, 0, channels.blue));
    writeDecimal(model.lbRGB[3].Caption, channels.red);
    writeDecimal(model.lbRGB[4].Caption, channels.green);
    writeDecimal(model.lbRGB[5].Caption, channels.blue);

    // Each write that moves a slider may run a whole nested pass before the
    // next write; the rest of this pass then overwrites what that pass wrote.
    model.scColor[0].Value.set(channels.red);
    model.scColor[1].Value.set(channels.green);
    model.scColor[2].Value.set(channels.blue);

    channels = colour::LongToRgb(second.BackColor.get());
    writePreviewCaption(second.Caption, u"Selvane", second.BackColor.get(), channels);

    model.T_CODE.Text.clear();
    for (int i = 0; i < window::kRampCells; ++i) {
        paintCell(model, baseColour, i, firstPrefix, secondPrefix);
    }
    // Recorded last, so that the outer pass, not a nested one, is what the
    // window is said to show; a theme shown before is painted over.
    model.painted = {window::ShadesPainted{baseColour, depth}, std::nullopt};
}

}  // namespace palette
