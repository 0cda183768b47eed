#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "colour/contrast.h"
#include "colour/css_forms.h"
#include "colour/forms.h"
#include "export/palette_export.h"
#include "palette/emitter.h"
#include "palette/shades.h"
#include "tests/support/fake_platform.h"

// Each format is read back by a reader written here from the format's
// published description, not by running the writer backwards: a writer and a
// reader that shared a mistake would agree with each other.
namespace exporting {
namespace {

using colour::Colour;
using colour::Rgb;

struct Swatch {
    std::string name;
    Rgb rgb;
    friend bool operator==(const Swatch&, const Swatch&) = default;
};
using Swatches = std::vector<Swatch>;

void PrintTo(const Swatch& swatch, std::ostream* out) {
    *out << swatch.name << '(' << swatch.rgb.red << ',' << swatch.rgb.green << ','
         << swatch.rgb.blue << ')';
}

Swatches swatchesOf(const Palette& palette) {
    Swatches all;
    for (const ColourGroup& group : palette.groups) {
        for (const NamedColour& entry : group.colours) {
            all.push_back({entry.name, colour::LongToRgb(entry.colour)});
        }
    }
    return all;
}

bool isLowerHexColour(std::string_view text) {
    return text.size() == 7 && text[0] == '#' &&
           std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

Rgb hexChannels(const std::string& text) {
    EXPECT_TRUE(isLowerHexColour(text)) << text;
    const unsigned long value = std::stoul(text.substr(1), nullptr, 16);
    return {static_cast<colour::Channel>(value >> 16),
            static_cast<colour::Channel>(value >> 8 & 0xFF),
            static_cast<colour::Channel>(value & 0xFF)};
}

std::string trimmed(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// GIMP's palette file: the line "GIMP Palette", then "Name:" and "Columns:"
// lines, "#" comments, and one colour a line: three decimal channels 0..255
// separated by white space, then the colour's name after white space.
struct GimpPalette {
    std::string name;
    int columns = -1;
    Swatches swatches;
};

GimpPalette readGpl(const std::string& text) {
    GimpPalette read;
    std::istringstream lines(text);
    std::string line;
    EXPECT_TRUE(std::getline(lines, line) && line == "GIMP Palette") << line;
    while (std::getline(lines, line)) {
        EXPECT_FALSE(line.ends_with('\r')) << "a line end of another platform";
        if (line.starts_with("Name: ")) {
            read.name = line.substr(6);
        } else if (line.starts_with("Columns: ")) {
            read.columns = std::stoi(line.substr(9));
        } else if (!line.empty() && line[0] != '#') {
            std::istringstream row(line);
            int red = -1, green = -1, blue = -1;
            row >> red >> green >> blue;
            std::string name;
            std::getline(row >> std::ws, name);
            EXPECT_TRUE(row.eof() || !row.fail()) << line;
            for (const int channel : {red, green, blue}) {
                EXPECT_TRUE(channel >= 0 && channel <= 255) << line;
            }
            read.swatches.push_back(
                {name,
                 {static_cast<colour::Channel>(red), static_cast<colour::Channel>(green),
                  static_cast<colour::Channel>(blue)}});
        }
    }
    return read;
}

// A style sheet with comments, and in it one rule ":root" whose declarations
// are custom properties "--name: value;".
Swatches readCss(const std::string& sheet) {
    std::string text;
    for (std::size_t at = 0; at < sheet.size();) {
        const std::size_t open = sheet.find("/*", at);
        text += sheet.substr(at, open - at);
        if (open == std::string::npos) {
            break;
        }
        const std::size_t close = sheet.find("*/", open + 2);
        EXPECT_NE(close, std::string::npos) << "an open comment";
        at = close == std::string::npos ? sheet.size() : close + 2;
    }
    text = trimmed(text);
    EXPECT_TRUE(text.starts_with(":root") && text.ends_with('}')) << text;
    const std::size_t brace = text.find('{');
    EXPECT_EQ(trimmed(text.substr(5, brace - 5)), "") << "one selector, :root";
    const std::string body = text.substr(brace + 1, text.size() - brace - 2);
    EXPECT_EQ(body.find_first_of("{}"), std::string::npos) << "one rule";

    Swatches read;
    std::size_t at = 0;
    for (std::size_t end; (end = body.find(';', at)) != std::string::npos; at = end + 1) {
        const std::string declaration = trimmed(body.substr(at, end - at));
        const std::size_t colon = declaration.find(':');
        const std::string property = trimmed(declaration.substr(0, colon));
        EXPECT_TRUE(property.starts_with("--") && property.size() > 2) << declaration;
        EXPECT_EQ(property.find_first_not_of(
                      "-_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                  std::string::npos)
            << property;
        read.push_back({property.substr(2), hexChannels(trimmed(declaration.substr(colon + 1)))});
    }
    EXPECT_EQ(trimmed(body.substr(at)), "") << "a declaration without its ';'";
    return read;
}

// Design tokens in the Community Group's format: nested groups, each token an
// object with "$value" and "$type" (here "color", a hex colour) and perhaps
// "$extensions"; the names of groups and tokens hold no "{", "}" or "." and
// do not start with "$". The swatches are read as group-token paths joined
// by "-".
Swatches readTokens(const std::string& text) {
    const auto root = nlohmann::ordered_json::parse(text);
    Swatches read;
    EXPECT_TRUE(root.is_object());
    const auto validName = [](const std::string& name) {
        return !name.empty() && name[0] != '$' && name.find_first_of("{}.") == std::string::npos;
    };
    for (const auto& [role, group] : root.items()) {
        EXPECT_TRUE(validName(role)) << role;
        EXPECT_TRUE(group.is_object() && !group.contains("$value")) << role;
        for (const auto& [name, token] : group.items()) {
            EXPECT_TRUE(validName(name)) << name;
            for (const auto& [key, value] : token.items()) {
                EXPECT_TRUE(key == "$type" || key == "$value" || key == "$extensions") << key;
            }
            EXPECT_EQ(token.at("$type"), "color") << name;
            read.push_back({role + '-' + name, hexChannels(token.at("$value"))});
        }
    }
    return read;
}

// Adobe Swatch Exchange, big-endian: "ASEF", version 1.0 as two 16-bit
// numbers, the number of blocks, then blocks of a 16-bit type and a 32-bit
// length of what follows. A group start (0xC001) and a colour (0x0001) begin
// with a name: its length in UTF-16 units counting the closing 0, then the
// units. A colour goes on with its model ("RGB ": three 32-bit floats 0..1)
// and its type (0 global, 1 spot, 2 normal). A group ends with 0xC002.
struct AseFile {
    std::vector<std::string> groups;
    Swatches swatches;
    std::vector<int> types;
};

class BigEndian {
  public:
    explicit BigEndian(std::string_view bytes) : bytes_(bytes) {}
    bool atEnd() const { return at_ == bytes_.size(); }
    std::size_t position() const { return at_; }
    std::uint32_t number(int size) {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            if (at_ >= bytes_.size()) {
                ADD_FAILURE() << "read past the end";
                return 0;
            }
            value = value << 8 | static_cast<unsigned char>(bytes_[at_++]);
        }
        return value;
    }
    std::string text(std::size_t size) {
        std::string out(bytes_.substr(at_, size));
        at_ += size;
        return out;
    }
    std::string name() {
        const std::uint32_t units = number(2);
        EXPECT_GE(units, 1u);
        std::string out;
        for (std::uint32_t i = 0; i + 1 < units; ++i) {
            const std::uint32_t unit = number(2);
            EXPECT_TRUE(unit > 0 && unit < 0x80) << "these names are ASCII";
            out += static_cast<char>(unit);
        }
        EXPECT_EQ(number(2), 0u) << "closing 0 of " << out;
        return out;
    }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

AseFile readAse(std::string_view bytes) {
    AseFile read;
    BigEndian in(bytes);
    EXPECT_EQ(in.text(4), "ASEF");
    EXPECT_EQ(in.number(2), 1u);
    EXPECT_EQ(in.number(2), 0u);
    const std::uint32_t blocks = in.number(4);
    std::uint32_t seen = 0;
    bool inGroup = false;
    while (!in.atEnd() && !testing::Test::HasFailure()) {
        const std::uint32_t type = in.number(2);
        const std::uint32_t length = in.number(4);
        const std::size_t start = in.position();
        ++seen;
        if (type == 0xC001) {
            EXPECT_FALSE(inGroup) << "groups do not nest";
            inGroup = true;
            read.groups.push_back(in.name());
        } else if (type == 0xC002) {
            EXPECT_TRUE(inGroup);
            inGroup = false;
        } else if (type == 0x0001) {
            EXPECT_TRUE(inGroup);
            Swatch swatch{in.name(), {}};
            EXPECT_EQ(in.text(4), "RGB ");
            colour::Channel* channels[] = {&swatch.rgb.red, &swatch.rgb.green, &swatch.rgb.blue};
            for (colour::Channel* channel : channels) {
                const float value = std::bit_cast<float>(in.number(4));
                EXPECT_TRUE(value >= 0.0f && value <= 1.0f) << value;
                *channel = static_cast<colour::Channel>(std::lround(value * 255.0f));
            }
            read.types.push_back(static_cast<int>(in.number(2)));
            read.swatches.push_back(swatch);
        } else {
            ADD_FAILURE() << "block type " << type;
        }
        EXPECT_EQ(in.position() - start, length) << "length of block " << seen;
    }
    EXPECT_FALSE(inGroup);
    EXPECT_EQ(seen, blocks);
    return read;
}

struct Window {
    testing_support::FixedSystemColours system;
    window::WindowModel model;
};

using Setup = void (*)(Window&);
struct Shown {
    const char* name;
    Setup setup;
};

void shadeSteelBlue(Window& w) {
    palette::BuildPalette(w.model, w.system, Colour::fromRgb(70, 130, 180), u"HCol", u"FCol");
}

void PrintTo(const Shown& shown, std::ostream* out) {
    *out << shown.name;
}

const Shown kShown[] = {
    {"start", [](Window&) {}},
    {"shade pass of #4682B4", shadeSteelBlue},
    {"theme over a shade pass",
     [](Window& w) {
         shadeSteelBlue(w);
         palette::NextTheme(w.model);
     }},
};

class EveryFormat : public testing::TestWithParam<Shown> {
  protected:
    void SetUp() override {
        GetParam().setup(window_);
        palette_ = paletteOf(window_.model, window_.system);
    }
    Window window_;
    Palette palette_;
};

std::string roleOf(const Swatch& swatch) {
    return swatch.name.substr(0, swatch.name.find('-'));
}

TEST_P(EveryFormat, GimpPaletteReadsBackEveryColourByName) {
    const GimpPalette read = readGpl(write(Format::Gpl, palette_));
    EXPECT_EQ(read.name, palette_.title);
    EXPECT_GT(read.columns, 0);
    EXPECT_EQ(read.swatches, swatchesOf(palette_));
}

TEST_P(EveryFormat, CssReadsBackEveryColourByName) {
    EXPECT_EQ(readCss(write(Format::Css, palette_)), swatchesOf(palette_));
}

TEST_P(EveryFormat, TokensReadBackEveryColourByGroupAndName) {
    EXPECT_EQ(readTokens(write(Format::Json, palette_)), swatchesOf(palette_));
}

// Each colour with text on it carries the text colour, their contrast ratio
// as shown and the APCA Lc of the text on it; no other colour carries any.
TEST_P(EveryFormat, TokensCarryTheContrastOfEachColourWithText) {
    const auto root = nlohmann::json::parse(write(Format::Json, palette_));
    int carried = 0;
    for (const ColourGroup& group : palette_.groups) {
        for (const NamedColour& entry : group.colours) {
            const auto& token = root.at(group.role).at(entry.name.substr(group.role.size() + 1));
            if (!entry.text) {
                EXPECT_FALSE(token.contains("$extensions")) << entry.name;
                continue;
            }
            ++carried;
            const auto& ours = token.at("$extensions").at(std::string(kTokenExtension));
            const Rgb text = hexChannels(ours.at("text"));
            EXPECT_EQ(Colour::fromRgb(text.red, text.green, text.blue), *entry.text) << entry.name;
            const std::u16string ratio =
                colour::ratioText(colour::contrastRatio(entry.colour, *entry.text));
            EXPECT_EQ(ours.at("contrastRatio").get<double>(),
                      std::stod(std::string(ratio.begin(), ratio.end())))
                << entry.name;
            EXPECT_NEAR(ours.at("apcaLc").get<double>(),
                        colour::apcaContrast(*entry.text, entry.colour), 0.05)
                << entry.name;
        }
    }
    EXPECT_EQ(carried, window::kRampCells + 2);
}

// The style sheet in every style-sheet form: hex is the default byte for
// byte, and every value reads back as its colour.
TEST_P(EveryFormat, CssInEveryNotationReadsBackEveryColour) {
    for (const colour::ColourForm* form : colour::cssForms()) {
        SCOPED_TRACE(testing::PrintToString(form->name));
        const std::string sheet = write(Format::Css, palette_, {form});
        if (form->name == u"hex") {
            EXPECT_EQ(sheet, write(Format::Css, palette_));
        }
        const Swatches expected = swatchesOf(palette_);
        std::size_t next = 0;
        for (std::size_t at = sheet.find("  --"); at != std::string::npos;
             at = sheet.find("  --", at)) {
            const std::size_t colon = sheet.find(": ", at);
            const std::size_t end = sheet.find(";\n", colon);
            ASSERT_NE(end, std::string::npos);
            const std::string name = sheet.substr(at + 4, colon - at - 4);
            const std::string value = sheet.substr(colon + 2, end - colon - 2);
            ASSERT_LT(next, expected.size());
            EXPECT_EQ(name, expected[next].name);
            const std::optional<Colour> read =
                colour::readCssColour(std::u16string(value.begin(), value.end()));
            ASSERT_TRUE(read) << value;
            EXPECT_EQ(colour::LongToRgb(*read), expected[next].rgb) << value;
            ++next;
            at = end;
        }
        EXPECT_EQ(next, expected.size());
    }
}

TEST_P(EveryFormat, AseReadsBackEveryColourInOneGroupPerRole) {
    const AseFile read = readAse(write(Format::Ase, palette_));
    EXPECT_EQ(read.swatches, swatchesOf(palette_));
    std::vector<std::string> roles;
    for (const ColourGroup& group : palette_.groups) {
        roles.push_back(group.role);
    }
    EXPECT_EQ(read.groups, roles);
    EXPECT_EQ(read.types, std::vector<int>(read.swatches.size(), 2));
    for (const Swatch& swatch : read.swatches) {
        EXPECT_NE(std::find(roles.begin(), roles.end(), roleOf(swatch)), roles.end());
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, EveryFormat, testing::ValuesIn(kShown), [](const auto& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
});

// The exact bytes for one known palette, so that any change to a format is a
// decision and not an accident. These files are also what the real programs
// of the consumers tests read.
TEST(Fixtures, EachFormatForSteelBlueByteForByte) {
    Window w;
    shadeSteelBlue(w);
    const Palette palette = paletteOf(w.model, w.system);
    for (const FormatInfo& info : formats()) {
        SCOPED_TRACE(info.name);
        const std::string path =
            std::string(SHADES_EXPORT_FIXTURES) + "/steelblue" + std::string(info.extension);
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path;
        const std::string pinned{std::istreambuf_iterator<char>(file), {}};
        EXPECT_EQ(write(info.format, palette), pinned);
    }

    // The list that the consumers tests compare what real programs read with.
    std::ifstream list(std::string(SHADES_EXPORT_FIXTURES) + "/steelblue.colours");
    Swatches listed;
    for (std::string name, hex; list >> name >> hex;) {
        listed.push_back({name, hexChannels(hex)});
    }
    EXPECT_EQ(listed, swatchesOf(palette));

    // And the list of what the tokens carry for each colour with text: its
    // name, the text colour, the ratio and the Lc, as the consumers tests
    // read them back through Terrazzo and Style Dictionary.
    std::ifstream contrasts(std::string(SHADES_EXPORT_FIXTURES) + "/steelblue.contrast");
    std::vector<std::string> pinnedContrasts;
    for (std::string row; std::getline(contrasts, row);) {
        pinnedContrasts.push_back(row);
    }
    std::vector<std::string> carried;
    for (const ColourGroup& group : palette.groups) {
        for (const NamedColour& entry : group.colours) {
            if (entry.text) {
                const auto ascii = [](const std::u16string& text) {
                    return std::string(text.begin(), text.end());
                };
                const colour::Rgb text = colour::LongToRgb(*entry.text);
                char hex[8];
                std::snprintf(hex, sizeof hex, "#%02x%02x%02x", static_cast<unsigned>(text.red),
                              static_cast<unsigned>(text.green), static_cast<unsigned>(text.blue));
                carried.push_back(
                    entry.name + " " + hex + " " +
                    ascii(colour::ratioText(colour::contrastRatio(*entry.text, entry.colour))) +
                    " " + ascii(colour::apcaText(colour::apcaContrast(*entry.text, entry.colour))));
            }
        }
    }
    EXPECT_EQ(pinnedContrasts, carried);
}

// The code box stores its line ends as the generators wrote them (13 13 and
// 13 after shade lines, 13 after theme lines, 10 13 in captions) or as a
// typed break (13 10). Each pair of these codes, or a lone one, is one line
// end in the file, as the box shows one line break for it.
TEST(CodeText, LineEndsAndUtf8) {
    struct Case {
        std::u16string stored;
        std::string file;
    };
    const Case cases[] = {
        {u"HCol1=RGB(1,2,3)\r\rFCol1=RGB(4,5,6)\r", "HCol1=RGB(1,2,3)\nFCol1=RGB(4,5,6)\n"},
        {u"a\n\rb\r\nc\nd", "a\nb\nc\nd"},
        {u"a\r\r\r\rb", "a\n\nb"},
        {u"qz颜色(0)=&H00F2F6F8&\r", "qz\xE9\xA2\x9C\xE8\x89\xB2(0)=&H00F2F6F8&\n"},
        {u"\U0001F3A8", "\xF0\x9F\x8E\xA8"},
        {std::u16string(1, char16_t{0xD800}) + u"x", "\xEF\xBF\xBDx"},
        {u"", ""},
    };
    for (const Case& c : cases) {
        Palette palette;
        palette.code = c.stored;
        EXPECT_EQ(write(Format::Code, palette), c.file) << testing::PrintToString(c.file);
    }
}

TEST(Formats, NamesExtensionsAndTheBinaryOne) {
    std::vector<std::string> names;
    for (const FormatInfo& info : formats()) {
        names.emplace_back(info.name);
        EXPECT_EQ(&formatInfo(info.format), &info);
        EXPECT_EQ(formatNamed(info.name), info.format);
        EXPECT_EQ(info.binary, info.format == Format::Ase) << info.name;
        EXPECT_TRUE(info.extension.starts_with('.')) << info.name;
        EXPECT_FALSE(info.caption.empty()) << info.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"gpl", "css", "json", "ase", "code"}));
    EXPECT_EQ(formatInfo(Format::Json).extension, ".tokens.json");
    EXPECT_EQ(formatNamed("txt"), std::nullopt);
    EXPECT_EQ(formatNamed("GPL"), std::nullopt);
}

}  // namespace
}  // namespace exporting
