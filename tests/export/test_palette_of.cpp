/*
 * Runs shade passes and themes over a window model and checks the palette that paletteOf reads
 * from it: which groups it has, their order, names, colours, title and code. The early tests share
 * a small fixture that pairs a fresh model with fixed system colours, so a test's steps alone
 * decide what is shown. What paletteOf reports follows the model's painted record as well as the
 * cells, so several tests move a setting after a pass or stop a theme part way to tell the two
 * apart. The last test sends user actions through the window's handlers and, after each, repeats
 * the recorded passes on a fresh model to prove that record and cells agree.
 */
#include <gtest/gtest.h>

#include <set>

#include "colour/failure.h"
#include "export/palette_export.h"
#include "palette/emitter.h"
#include "palette/shades.h"
#include "tests/support/fake_platform.h"
#include "tests/support/handled_window.h"

namespace exporting {
namespace {

using colour::Colour;
using window::WindowModel;

constexpr Colour kSteelBlue = Colour::fromRgb(70, 130, 180);  // #4682B4

// A new Exported has had no pass run on it. Tests that need a clean start make another one, since
// passes leave cells, theme and record behind in the model.
struct Exported {
    testing_support::FixedSystemColours system;
    WindowModel model;

    // HCol and FCol are the prefixes of the names assigned in the generated code, which the
    // palette carries along with the colours.
    void shade(Colour colour) { palette::BuildPalette(model, system, colour, u"HCol", u"FCol"); }
    Palette palette() const { return paletteOf(model, system); }
};

// Returns a pointer into the given palette, so the palette must be a named object that outlives
// it. A role that is absent gives nullptr, which some tests expect and others must rule out before
// they dereference.
const ColourGroup* groupOf(const Palette& palette, std::string_view role) {
    for (const ColourGroup& group : palette.groups) {
        if (group.role == role) {
            return &group;
        }
    }
    return nullptr;
}

// Keeps the palette's order, so that a comparison checks the sequence of the groups and not only
// their presence.
std::vector<std::string> rolesOf(const Palette& palette) {
    std::vector<std::string> roles;
    for (const ColourGroup& group : palette.groups) {
        roles.push_back(group.role);
    }
    return roles;
}

TEST(PaletteOf, ShadePassGivesEveryCellByRoleInTheWindowsOrder) {
    Exported e;
    e.shade(kSteelBlue);
    const Palette p = e.palette();
    const WindowModel& m = e.model;

    EXPECT_EQ(p.title, "色阶 #4682B4 深度 0");
    EXPECT_EQ(p.code, m.T_CODE.Text);
    // An assertion that stops the test, because the size checks further down dereference groupOf
    // without looking for nullptr.
    ASSERT_EQ(rolesOf(p), (std::vector<std::string>{"swatch", "ramp", "contrast", "preview"}));

    // One spot check: the entry at this position of the role's group must have this name and show
    // this colour.
    struct Cell {
        std::string_view role;
        std::size_t position;
        std::string_view name;
        Colour shown;
    };
    // A swatch is named by its index in the window, and the group starts at Label2[2], so position
    // 0 is swatch-2 and position 18 is swatch-20. Ramp and contrast names carry an offset that
    // falls by 10 a cell from 242, with p for plus and m for minus: position 24 gives 242 - 240 =
    // 2, named p2, and position 25 gives -8, named m8. The last, position 59, gives 242 - 590 =
    // -348.
    const Cell cells[] = {
        {"swatch", 0, "swatch-2", m.Label2[2].BackColor.get()},
        {"swatch", 18, "swatch-20", m.Label2[20].BackColor.get()},
        {"ramp", 0, "ramp-p242", m.Label1[0].BackColor.get()},
        {"ramp", 24, "ramp-p2", m.Label1[24].BackColor.get()},
        {"ramp", 25, "ramp-m8", m.Label1[25].BackColor.get()},
        {"ramp", 59, "ramp-m348", m.Label1[59].BackColor.get()},
        {"contrast", 0, "contrast-p242", m.Label3[0].BackColor.get()},
        {"contrast", 59, "contrast-m348", m.Label3[59].BackColor.get()},
        {"preview", 0, "preview-1", kSteelBlue},
        {"preview", 1, "preview-2", colour::InvertColor(70, 130, 180)},
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.name);
        const ColourGroup* group = groupOf(p, cell.role);
        ASSERT_NE(group, nullptr);
        // Guards the indexing below: a group that came out too short ends the test here instead of
        // reading past its end.
        ASSERT_LT(cell.position, group->colours.size());
        EXPECT_EQ(group->colours[cell.position].name, cell.name);
        EXPECT_EQ(group->colours[cell.position].colour, cell.shown);
    }
    // Label2[2] to Label2[20] make 19 entries.
    EXPECT_EQ(groupOf(p, "swatch")->colours.size(), 19u);
    EXPECT_EQ(groupOf(p, "ramp")->colours.size(), 60u);
    EXPECT_EQ(groupOf(p, "contrast")->colours.size(), 60u);

    // Every cell under its own position, in the window's order.
    for (int i = 0; i < window::kRampCells; ++i) {
        const auto cell = static_cast<std::size_t>(i);
        EXPECT_EQ(groupOf(p, "ramp")->colours[cell].colour, m.Label1[cell].BackColor.get()) << i;
        EXPECT_EQ(groupOf(p, "contrast")->colours[cell].colour, m.Label3[cell].BackColor.get())
            << i;
    }
}

// The names go into style sheets as custom properties and into token files
// as token names: an identifier start, then letters, digits and hyphens, and
// never twice the same.
TEST(PaletteOf, NamesAreUniqueAndValidAsCssAndTokenNames) {
    Exported e;
    e.shade(kSteelBlue);
    // The theme comes on top of the shade pass so that the palette holds all five groups and names
    // can clash between them too.
    palette::NextTheme(e.model);
    const Palette p = e.palette();
    const auto identifier = [](const std::string& name) {
        return !name.empty() && name[0] >= 'a' && name[0] <= 'z' &&
               name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos;
    };
    std::set<std::string> seen;
    for (const ColourGroup& group : p.groups) {
        for (const NamedColour& entry : group.colours) {
            EXPECT_TRUE(identifier(entry.name)) << entry.name;
            // The role prefix keeps names of different groups apart, and the token file drops it
            // again to name a token inside its group.
            EXPECT_TRUE(entry.name.starts_with(group.role + '-')) << entry.name;
            // insert reports false in second when the name was already there, which is how a
            // duplicate shows.
            EXPECT_TRUE(seen.insert(entry.name).second) << entry.name;
        }
    }
    // Swatch, ramp, contrast, preview and theme, 158 names in all. A missing group fails here even
    // if the names that remain are valid.
    EXPECT_EQ(seen.size(), 19u + 60u + 60u + 2u + 17u);
}

// Whether a theme is shown follows from who painted the first cells last:
// the theme emitter or the shade pass.
TEST(PaletteOf, ThemeGroupWhileTheLastPainterOfTheFirstCellsIsTheEmitter) {
    struct Case {
        const char* name;
        // Plain function pointers, so the lambdas below must stay without captures. They can use
        // kSteelBlue all the same, because it is a constant at namespace scope.
        std::vector<void (*)(Exported&)> steps;
        // 0 means that the palette has no theme group at all, not that it has an empty one.
        std::size_t themeColours;
    };
    const auto shade = [](Exported& e) { e.shade(kSteelBlue); };
    const auto nextTheme = [](Exported& e) { palette::NextTheme(e.model); };
    const auto customTheme = [](Exported& e) { palette::CustomTheme(e.model); };
    const Case cases[] = {
        {"start", {}, 0},
        {"shades", {shade}, 0},
        {"theme at start", {nextTheme}, 17},
        {"shades then theme", {shade, nextTheme}, 17},
        {"theme then shades", {nextTheme, shade}, 0},
        {"custom theme", {shade, customTheme}, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exported e;
        for (const auto step : c.steps) {
            step(e);
        }
        const Palette p = e.palette();
        const ColourGroup* theme = groupOf(p, "theme");
        if (c.themeColours == 0) {
            EXPECT_EQ(theme, nullptr);
            continue;
        }
        ASSERT_NE(theme, nullptr);
        ASSERT_EQ(theme->colours.size(), c.themeColours);
        for (std::size_t i = 0; i < c.themeColours; ++i) {
            EXPECT_EQ(theme->colours[i].name, "theme-" + std::to_string(i));
            EXPECT_EQ(theme->colours[i].colour, e.model.ThemeColors[i]);
        }
        // The code has to come from the same painter as the cells, so it is compared after the
        // theme has replaced whatever a shade pass wrote.
        EXPECT_EQ(p.code, e.model.T_CODE.Text);
    }
}

// A theme pass that a cell refuses stops at that cell: only the entries it
// painted before are shown, even over the cells of an earlier theme.
TEST(PaletteOf, ThemeStoppedPartWayShowsOnlyTheCellsItPainted) {
    Exported e;
    // Paints all 17 theme cells first, so that cells 4 to 16 still hold an earlier theme when the
    // next one stops.
    palette::NextTheme(e.model);
    e.model.Color2 = Colour(99999999);  // typed in, no colour
    EXPECT_THROW(palette::CustomTheme(e.model), colour::Failure);

    const Palette p = e.palette();
    const ColourGroup* theme = groupOf(p, "theme");
    ASSERT_NE(theme, nullptr);
    // The count comes from the pass that stopped, not from the 17 cells that hold some theme's
    // colour.
    ASSERT_EQ(theme->colours.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(theme->colours[i].colour, e.model.ThemeColors[i]);
    }
}

// Palettes of different content carry different titles, the window and the
// command line alike, since both read the window state.
TEST(PaletteOf, TitleTellsThePalettesApart) {
    struct Case {
        std::string_view what;
        // Brings a fresh window to the state whose title is checked.
        void (*bring)(Exported&);
        std::string_view title;
    };
    const Case cases[] = {
        {"shade pass", [](Exported& e) { e.shade(kSteelBlue); }, "色阶 #4682B4 深度 0"},
        {"shade pass at depth 40",
         [](Exported& e) {
             e.model.ShadeDepth = 40;
             e.shade(kSteelBlue);
         },
         "色阶 #4682B4 深度 40"},
        {"depth moved after the pass",
         [](Exported& e) {
             e.model.ShadeDepth = 40;
             e.shade(kSteelBlue);
             // Moves the setting without a new pass. The title must go on saying 40, the depth the
             // cells were painted with.
             e.model.ShadeDepth = 90;
         },
         "色阶 #4682B4 深度 40"},
        {"shade pass of white", [](Exported& e) { e.shade(colour::kWhite); },
         "色阶 #FFFFFF 深度 0"},
        {"theme 3 over white",
         [](Exported& e) {
             e.shade(colour::kWhite);
             // Each call moves on to the next built-in theme, so three calls on a new model end at
             // theme 3. The white shade pass beneath leaves no trace in the title.
             for (int i = 0; i < 3; ++i) {
                 palette::NextTheme(e.model);
             }
         },
         "配色方案 3"},
        {"custom theme",
         [](Exported& e) {
             e.shade(kSteelBlue);
             // The lowest byte of a Colour is red, so 0x332211 has red 0x11, green 0x22 and blue
             // 0x33 and reads #112233 in the title.
             e.model.Color1 = Colour(0x332211);
             e.model.Color2 = Colour(0x665544);
             palette::CustomTheme(e.model);
         },
         "自定义配色 #112233 #445566"},
        {"custom theme after a built-in one",
         [](Exported& e) {
             palette::NextTheme(e.model);
             // Only Color1 is given. Color2 is left alone and appears in the title as #000000.
             e.model.Color1 = kSteelBlue;
             palette::CustomTheme(e.model);
         },
         "自定义配色 #4682B4 #000000"},
    };
    std::set<std::string> titles;
    for (const Case& c : cases) {
        Exported e;
        c.bring(e);
        const std::string title = e.palette().title;
        EXPECT_EQ(title, c.title) << c.what;
        titles.insert(title);
    }
    // Seven cases give six titles, because the moved depth repeats the title of the pass at depth
    // 40.
    EXPECT_EQ(titles.size(), std::size(cases) - 1);  // the moved depth names its pass
}

TEST(PaletteOf, SystemColoursAreResolved) {
    Exported e;
    // Record and cells are set by hand, with no pass run, so that system colours reach paletteOf
    // unresolved.
    e.model.painted.shades.base = colour::kButtonFace;
    e.model.Label2[0].BackColor.set(colour::kButtonFace);
    e.model.Label3[7].BackColor.set(colour::kWindowText);
    const Palette p = e.palette();
    EXPECT_EQ(p.title, "色阶 #F0F0F0 深度 0");
    EXPECT_EQ(groupOf(p, "preview")->colours[0].colour, Colour(0xF0F0F0));
    EXPECT_EQ(groupOf(p, "contrast")->colours[7].colour, colour::kBlack);
    for (const ColourGroup& group : p.groups) {
        for (const NamedColour& entry : group.colours) {
            // No entry may remain a system colour, since the formats write channel values and a
            // reader elsewhere could not look it up.
            EXPECT_TRUE(entry.colour.isPlain()) << entry.name;
        }
    }
}

// Whether the cells show what the record says: a fresh window given the
// recorded passes shows the same swatches and ramp, and the same first cells
// of the recorded theme.
void expectRecordAgreesWithTheCells(const WindowModel& m) {
    testing_support::FixedSystemColours system;
    WindowModel fresh;
    // The depth comes from the record and not from m.ShadeDepth, which the user may have moved
    // since the pass. It must be set before BuildPalette runs.
    fresh.ShadeDepth = m.painted.shades.depth;
    // The prefixes are empty because only cells are compared, never the generated code.
    palette::BuildPalette(fresh, system, m.painted.shades.base, u"", u"");
    for (std::size_t k = 2; k < window::kSwatchCells; ++k) {
        EXPECT_EQ(m.Label2[k].BackColor, fresh.Label2[k].BackColor) << "swatch " << k;
    }
    // The theme covers the first cells of Label1 only. With 17 theme cells, ramp cells 17 to 59
    // must still show the shade pass, while Label3 is compared over its whole length.
    const int themeCells = m.painted.theme ? m.painted.theme->cells : 0;
    for (int i = 0; i < window::kRampCells; ++i) {
        const auto cell = static_cast<std::size_t>(i);
        EXPECT_EQ(m.Label3[cell].BackColor, fresh.Label3[cell].BackColor) << "contrast " << i;
        if (i >= themeCells) {
            EXPECT_EQ(m.Label1[cell].BackColor, fresh.Label1[cell].BackColor) << "ramp " << i;
        }
    }
    if (m.painted.theme) {
        const window::ThemePainted& theme = *m.painted.theme;
        // A recorded theme may have stopped at a refused cell, and repeating it stops there again.
        // The repeat is therefore judged by what it recorded and painted, not by whether it
        // finished.
        colour::attempt(
            [&] { palette::EmitTheme(fresh, theme.theme, theme.colour1, theme.colour2); });
        EXPECT_EQ(fresh.painted.theme, m.painted.theme) << "the theme painted as many cells";
        for (std::size_t i = 0; i < static_cast<std::size_t>(theme.cells); ++i) {
            EXPECT_EQ(m.Label1[i].BackColor, fresh.Label1[i].BackColor) << "theme cell " << i;
            EXPECT_EQ(m.Label1[i].Caption, fresh.Label1[i].Caption) << "theme cell " << i;
        }
    }
}

// Every user action that repaints cells goes through a generator that
// records what it painted, so that the record and the window cannot
// disagree, whatever came before: slider moves, picks from a cell or the
// screen, the window press, the three theme commands and Enter, and a depth
// moved after a pass.
TEST(PaletteOf, EveryPathThatRepaintsTheCellsRecordsWhatItPainted) {
    using Window = testing_support::HandledWindow;
    // The actions run in this order on one window, so each starts from what the ones before left.
    // Two neighbours that painted the same thing would fail the check for a changed record.
    const struct {
        const char* what;
        void (*act)(Window&);
        int themeCells;  // -1: the cells show no theme; -2: nothing repainted
    } paths[] = {
        {"slider change",
         [](Window& w) {
             w.model.scColor[0].Value.setByUser(200);
             w.form.scColorChange(0);
         },
         -1},
        {"slider scroll",
         [](Window& w) {
             w.model.scColor[2].Value.setByUser(17);
             w.form.scColorScroll(2);
         },
         -1},
        {"depth moved",
         [](Window& w) {
             // Moves the depth without painting, so the record keeps the old one until the pick
             // that follows runs a new pass.
             w.model.H1.Value.setByUser(90);
             w.form.H1Change();
         },
         -2},
        {"pick from a ramp cell",
         [](Window& w) {
             // A double click reaches a window after a mouse press on the same cell, and the two
             // handlers are called in that order.
             w.form.cellMouseDown(window::CellArray::Label1, 5);
             w.form.cellDblClick(window::CellArray::Label1, 5);
         },
         -1},
        {"theme button", [](Window& w) { w.form.command2Click(); }, 17},
        {"pick from a swatch",
         [](Window& w) {
             w.form.cellMouseDown(window::CellArray::Label2, 9);
             w.form.cellDblClick(window::CellArray::Label2, 9);
         },
         -1},
        {"custom theme", [](Window& w) { w.form.command1Click(); }, 17},
        {"pick from a contrast cell",
         [](Window& w) {
             w.form.cellMouseDown(window::CellArray::Label3, 40);
             w.form.cellDblClick(window::CellArray::Label3, 40);
         },
         -1},
        {"generate, a value above white keeping the colour before",
         [](Window& w) {
             testing_support::selectNotation(w.model, colour::kLongNotation);
             w.model.Text1[0].Text = u"255";
             // A value beyond white typed into the box does not stop the theme: it still paints 17
             // cells, where the same number put straight into Color2 stopped it after four.
             w.model.Text1[1].Text = u"99999999";
             w.form.command3Click();
         },
         17},
        {"window press", [](Window& w) { w.form.formMouseDown(); }, -1},
        {"Enter in a typed colour",
         [](Window& w) {
             testing_support::selectNotation(w.model, colour::kHtmlNotation);
             w.model.Text1[0].Text = u"#4682B4";
             w.model.Text1[1].Text = u"#FF8000";
             colour::Integer enter = window::kEnterKey;
             w.form.text1KeyPress(1, enter);
         },
         17},
        {"pick from the screen",
         [](Window& w) {
             w.form.pickFromScreen();
             // The pick is only under way until the picker delivers a colour, so the repaint
             // belongs to this call.
             w.fakes.screenPicker.finish(Colour(0x123456));
         },
         -1},
        {"theme button again", [](Window& w) { w.form.command2Click(); }, 17},
    };
    Window window;
    for (const auto& path : paths) {
        SCOPED_TRACE(path.what);
        // A copy, taken before the action, since the handlers change the record in place.
        const window::Painted before = window.model.painted;
        path.act(window);
        // Runs before the branch below, so that the action that repaints nothing is checked as
        // well.
        expectRecordAgreesWithTheCells(window.model);
        if (path.themeCells == -2) {
            EXPECT_EQ(window.model.painted, before);
            continue;
        }
        EXPECT_NE(window.model.painted, before) << "each path paints something new";
        const auto& theme = window.model.painted.theme;
        // A record without a theme counts as -1, the value the table uses for it, so 0 would mean
        // a theme that painted no cell.
        EXPECT_EQ(theme ? theme->cells : -1, path.themeCells);
    }
    ASSERT_TRUE(window.model.painted.theme);
    // The theme button was pressed twice, with picks, custom themes and a window press in between.
    // Ending at 2 shows that none of these moved or reset the sequence of built-in themes.
    EXPECT_EQ(window.model.painted.theme->theme, 2);
}

}  // namespace
}  // namespace exporting
