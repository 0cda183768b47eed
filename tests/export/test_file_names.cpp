#include <gtest/gtest.h>

#include "export/palette_export.h"

namespace exporting {
namespace {

TEST(FileNames, AKnownExtensionNamesItsFormat) {
    struct Case {
        std::string_view name;
        std::optional<Format> format;
    };
    const Case cases[] = {
        {"x.gpl", Format::Gpl},
        {"x.css", Format::Css},
        {"x.tokens.json", Format::Json},
        {"x.ase", Format::Ase},
        {"x.txt", Format::Code},
        {"X.CSS", Format::Css},
        {"调色板.Tokens.JSON", Format::Json},
        {"a.css.gpl", Format::Gpl},
        {"x.json", std::nullopt},  // plain JSON is no token file
        {"x", std::nullopt},
        {"x.palette", std::nullopt},
        {"xcss", std::nullopt},
        {".css", std::nullopt},  // a hidden file named by the extension alone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatOfFileName(c.name), c.format) << c.name;
    }
}

// The save dialog replaces the name's last extension part with the new
// type's before it tells of the change, so both what the user had and what
// the dialog made of it come in here.
TEST(FileNames, SwitchingTypesReplacesTheExtension) {
    struct Case {
        std::string_view name;
        Format format;
        std::string_view expected;
    };
    const Case cases[] = {
        {"调色板", Format::Gpl, "调色板.gpl"},
        {"调色板.gpl", Format::Json, "调色板.tokens.json"},
        {"调色板.json", Format::Json, "调色板.tokens.json"},  // the dialog's ".gpl" → ".json"
        {"调色板.tokens.json", Format::Code, "调色板.txt"},
        {"调色板.tokens.txt", Format::Code, "调色板.txt"},  // the dialog's ".json" → ".txt"
        {"调色板.tokens.json", Format::Json, "调色板.tokens.json"},
        {"调色板.TOKENS.css", Format::Css, "调色板.css"},
        {"色阶 #4682B4 深度 0", Format::Ase, "色阶 #4682B4 深度 0.ase"},
        {"a.b.css", Format::Gpl, "a.b.gpl"},
        {"x.", Format::Css, "x.css"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameForFormat(c.name, c.format), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace exporting
