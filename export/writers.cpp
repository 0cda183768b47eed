#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>

#include "colour/contrast.h"
#include "export/palette_export.h"

namespace exporting {
namespace {

using colour::Rgb;

// The line end of a text file on this platform.
#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

constexpr std::array<FormatInfo, 5> kFormats = {{
    {Format::Gpl, "gpl", ".gpl", u"GIMP 调色板", false},
    {Format::Css, "css", ".css", u"CSS 自定义属性", false},
    {Format::Json, "json", ".tokens.json", u"设计令牌 (DTCG)", false},
    {Format::Ase, "ase", ".ase", u"Adobe 色板交换文件", true},
    {Format::Code, "code", ".txt", u"代码框文本", false},
}};

// Each format's row sits at its enumerator, so that its number finds it.
constexpr bool rowsInEnumOrder() {
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
        if (static_cast<std::size_t>(kFormats[i].format) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rowsInEnumOrder());

// The style-sheet forms and the contrast figures are ASCII.
std::string ascii(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

Rgb channelsOf(const NamedColour& entry) {
    return colour::LongToRgb(entry.colour);
}

// "#rrggbb" in lower case, as style sheets and token files write colours.
std::string lowerHex(const NamedColour& entry) {
    const Rgb rgb = channelsOf(entry);
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", static_cast<unsigned>(rgb.red),
                  static_cast<unsigned>(rgb.green), static_cast<unsigned>(rgb.blue));
    return std::string(text.data(), 7);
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
            std::array<char, 16> channels{};
            const int length = std::snprintf(channels.data(), channels.size(), "%3d %3d %3d\t",
                                             rgb.red, rgb.green, rgb.blue);
            out.append(channels.data(), static_cast<std::size_t>(length));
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
            const std::string value = options.cssNotation == nullptr
                                          ? lowerHex(entry)
                                          : ascii(options.cssNotation->write(entry.colour));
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
    const NamedColour text{entry.name, *entry.text};
    const double ratio = colour::contrastRatio(*entry.text, entry.colour);
    return R"(, "$extensions": { ")" + std::string(kTokenExtension) + R"(": { "text": )" +
           quoted(lowerHex(text)) + R"(, "contrastRatio": )" + ascii(colour::ratioText(ratio)) +
           R"(, "apcaLc": )" +
           ascii(colour::apcaText(colour::apcaContrast(*entry.text, entry.colour))) + " } }";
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
                        R"(: { "$type": "color", "$value": )" + quoted(lowerHex(entry)) +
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

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr bool isBreakCode(char16_t code) {
    return code == u'\n' || code == u'\r';
}
constexpr bool isHighSurrogate(char16_t code) {
    return code >= 0xD800 && code <= 0xDBFF;
}
constexpr bool isLowSurrogate(char16_t code) {
    return code >= 0xDC00 && code <= 0xDFFF;
}

// The character at `at` as UTF-8, a surrogate pair as one; gives where the
// next one starts.
std::size_t appendCharacter(std::string& out, std::u16string_view text, std::size_t at) {
    const char16_t code = text[at];
    if (isHighSurrogate(code) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
        appendUtf8(out, 0x10000 + ((char32_t{code} - 0xD800) << 10) + (text[at + 1] - 0xDC00));
        return at + 2;
    }
    appendUtf8(out, isHighSurrogate(code) || isLowSurrogate(code) ? U'\uFFFD' : code);
    return at + 1;
}

// The code box's text as UTF-8 with this platform's line ends. The box ends
// lines with the codes 13 13, 13, 10 13 or 13 10 (what a typed break is
// stored as): a pair of break codes, or a lone one, is one line break, as the
// box shows it. A lone surrogate, which no character is, becomes U+FFFD.
std::string writeCode(const Palette& palette, const WriteOptions& /*options*/) {
    const std::u16string_view text = palette.code;
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char16_t code = text[at];
        if (isBreakCode(code)) {
            out += kLineEnd;
            at += at + 1 < text.size() && isBreakCode(text[at + 1]) ? 2 : 1;
        } else {
            at = appendCharacter(out, text, at);
        }
    }
    return out;
}

}  // namespace

std::string utf8(std::u16string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        at = appendCharacter(out, text, at);
    }
    return out;
}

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
    using Writer = std::string (*)(const Palette&, const WriteOptions&);
    constexpr std::array<Writer, kFormats.size()> kWriters = {writeGpl, writeCss, writeJson,
                                                              writeAse, writeCode};
    return kWriters[static_cast<std::size_t>(format)](palette, options);
}

}  // namespace exporting
