#include <array>
#include <bit>
#include <cstdint>

#include "colour/contrast.h"
#include "colour/css_forms.h"
#include "export/palette_export.h"
#include "export/utf8.h"
#include "model/line_breaks.h"

namespace exporting {
namespace {

using colour::Rgb;

// The line end of a text file on this platform.
#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

Rgb channelsOf(const NamedColour& entry) {
    return colour::LongToRgb(entry.colour);
}

// "#rrggbb" in lower case, as style sheets and token files write colours.
std::string lowerHex(colour::Colour colour) {
    return toUtf8(colour::cssHexForm(colour));
}

// The name of a colour inside its role's group: "ramp-p242" is "p242" in the
// group "ramp".
std::string_view placeInGroup(const ColourGroup& group, const NamedColour& entry) {
    return std::string_view(entry.name).substr(group.role.size() + 1);
}

std::string line(std::string_view text) {
    return std::string(text) + std::string(kLineEnd);
}

// The layout GIMP itself writes: a header, the name, the number of columns of
// its grid (the window's ramp has thirteen to a row), comments, then one row
// per colour with the channels right-aligned in three places and a tab before
// the name.
std::string writeGpl(const Palette& palette, const WriteOptions& /*options*/) {
    std::string out = line("GIMP Palette");
    out += line("Name: " + palette.title);
    out += line("Columns: 13");
    out += line("#");
    for (const ColourGroup& group : palette.groups) {
        out += line("# " + group.role);
        for (const NamedColour& entry : group.colours) {
            const Rgb rgb = channelsOf(entry);
            // "%3d %3d %3d\t", written by hand: the C library's formatting
            // was a third of a whole run of the command line.
            for (const int channel : {int{rgb.red}, int{rgb.green}, int{rgb.blue}}) {
                const std::array<char, 4> digits = {
                    channel >= 100 ? static_cast<char>('0' + channel / 100) : ' ',
                    channel >= 10 ? static_cast<char>('0' + channel / 10 % 10) : ' ',
                    static_cast<char>('0' + channel % 10), ' '};
                out.append(digits.data(), digits.size());
            }
            out.back() = '\t';
            out += line(entry.name);
        }
    }
    return out;
}

std::string writeCss(const Palette& palette, const WriteOptions& options) {
    std::string out = line("/* " + palette.title + " */");
    out += line(":root {");
    for (const ColourGroup& group : palette.groups) {
        out += line("  /* " + group.role + " */");
        for (const NamedColour& entry : group.colours) {
            const colour::ColourForm& notation =
                options.cssNotation == nullptr ? colour::defaultCssForm() : *options.cssNotation;
            const std::string value = toUtf8(notation.write(entry.colour));
            out += line("  --" + entry.name + ": " + value + ";");
        }
    }
    out += line("}");
    return out;
}

// Every name the palette holds is plain ASCII without quotes or backslashes,
// so a JSON string is the name in quotes.
std::string quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

// What the program adds to a colour that carries text, after its value.
std::string tokenExtension(const NamedColour& entry) {
    if (!entry.text) {
        return {};
    }
    const double ratio = colour::contrastRatio(*entry.text, entry.colour);
    return R"(, "$extensions": { ")" + std::string(kTokenExtension) + R"(": { "text": )" +
           quoted(lowerHex(*entry.text)) + R"(, "contrastRatio": )" +
           toUtf8(colour::ratioText(ratio)) + R"(, "apcaLc": )" +
           toUtf8(colour::apcaText(colour::apcaContrast(*entry.text, entry.colour))) + " } }";
}

// One group per role, one colour token per cell, in the window's order.
std::string writeJson(const Palette& palette, const WriteOptions& /*options*/) {
    std::string out = line("{");
    for (std::size_t g = 0; g < palette.groups.size(); ++g) {
        const ColourGroup& group = palette.groups[g];
        out += line("  " + quoted(group.role) + ": {");
        for (std::size_t c = 0; c < group.colours.size(); ++c) {
            const NamedColour& entry = group.colours[c];
            out += line("    " + quoted(placeInGroup(group, entry)) +
                        R"(: { "$type": "color", "$value": )" + quoted(lowerHex(entry.colour)) +
                        tokenExtension(entry) + " }" + (c + 1 < group.colours.size() ? "," : ""));
        }
        out += line(std::string("  }") + (g + 1 < palette.groups.size() ? "," : ""));
    }
    out += line("}");
    return out;
}

// Adobe Swatch Exchange: big-endian throughout.
class AseBlocks {
  public:
    void groupStart(std::string_view name) {
        std::string body;
        appendName(body, name);
        block(0xC001, body);
    }
    void groupEnd() { block(0xC002, {}); }
    void colour(std::string_view name, Rgb rgb) {
        std::string body;
        appendName(body, name);
        body += "RGB ";
        for (const colour::Channel channel : {rgb.red, rgb.green, rgb.blue}) {
            append32(body, std::bit_cast<std::uint32_t>(static_cast<float>(channel) / 255.0f));
        }
        append16(body, kNormalColour);
        block(0x0001, body);
    }

    std::string file() const {
        std::string out = "ASEF";
        append16(out, 1);  // version 1.0
        append16(out, 0);
        append32(out, count_);
        return out + blocks_;
    }

  private:
    static constexpr std::uint16_t kNormalColour = 2;  // neither global nor spot

    static void append16(std::string& out, std::uint32_t value) {
        out += static_cast<char>((value >> 8) & 0xFF);
        out += static_cast<char>(value & 0xFF);
    }
    static void append32(std::string& out, std::uint32_t value) {
        append16(out, value >> 16);
        append16(out, value & 0xFFFF);
    }
    // The length in UTF-16 code units with the closing 0, then the units. The
    // names are ASCII, one unit a character.
    static void appendName(std::string& out, std::string_view name) {
        append16(out, static_cast<std::uint32_t>(name.size() + 1));
        for (const char character : name) {
            append16(out, static_cast<unsigned char>(character));
        }
        append16(out, 0);
    }
    void block(std::uint16_t type, const std::string& body) {
        append16(blocks_, type);
        append32(blocks_, static_cast<std::uint32_t>(body.size()));
        blocks_ += body;
        ++count_;
    }

    std::string blocks_;
    std::uint32_t count_ = 0;
};

std::string writeAse(const Palette& palette, const WriteOptions& /*options*/) {
    AseBlocks ase;
    for (const ColourGroup& group : palette.groups) {
        ase.groupStart(group.role);
        for (const NamedColour& entry : group.colours) {
            ase.colour(entry.name, channelsOf(entry));
        }
        ase.groupEnd();
    }
    return ase.file();
}

// The code box's text as UTF-8 with this platform's line ends. The box ends
// lines with the codes 13 13, 13, 10 13 or 13 10 (what a typed break is
// stored as): each line break it shows is one line end in the file.
std::string writeCode(const Palette& palette, const WriteOptions& /*options*/) {
    const std::u16string_view text = palette.code;
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;  // of the line being read
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t length = window::breakLength(text, at); length > 0) {
            out += toUtf8(text.substr(start, at - start));
            out += kLineEnd;
            at += length;
            start = at;
        } else {
            ++at;
        }
    }
    out += toUtf8(text.substr(start));
    return out;
}

using Writer = std::string (*)(const Palette&, const WriteOptions&);

struct FormatRow {
    FormatInfo info;
    Writer write;
};

// One row a format, in the order the save dialog lists them.
constexpr std::array<FormatRow, 5> kRows = {{
    {{Format::Gpl, "gpl", ".gpl", u"GIMP 调色板", false}, writeGpl},
    {{Format::Css, "css", ".css", u"CSS 自定义属性", false}, writeCss},
    {{Format::Json, "json", ".tokens.json", u"设计令牌 (DTCG)", false}, writeJson},
    {{Format::Ase, "ase", ".ase", u"Adobe 色板交换文件", true}, writeAse},
    {{Format::Code, "code", ".txt", u"代码框文本", false}, writeCode},
}};

// Each format's row sits at its enumerator, so that its number finds it.
constexpr bool rowsInEnumOrder() {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (static_cast<std::size_t>(kRows[i].info.format) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rowsInEnumOrder());

// What formats() hands out: each row without its writer.
constexpr std::array<FormatInfo, kRows.size()> kFormats = [] {
    std::array<FormatInfo, kRows.size()> infos{};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        infos[i] = kRows[i].info;
    }
    return infos;
}();

}  // namespace

std::span<const FormatInfo> formats() {
    return kFormats;
}

const FormatInfo& formatInfo(Format format) {
    return kFormats[static_cast<std::size_t>(format)];
}

std::optional<Format> formatNamed(std::string_view name) {
    for (const FormatInfo& info : kFormats) {
        if (info.name == name) {
            return info.format;
        }
    }
    return std::nullopt;
}

std::string write(Format format, const Palette& palette, const WriteOptions& options) {
    return kRows[static_cast<std::size_t>(format)].write(palette, options);
}

}  // namespace exporting
