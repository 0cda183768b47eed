/*
 * Builds the help text and the generated parts of the manual page from the program's own tables
 * and defaults, so that both follow a change in a table. Helpers join names into lists, which the
 * public functions give out and helpText sets into fixed wording. For the manual, each token is
 * paired with the function that writes its text; manualPage goes through the source line by line,
 * puts those texts in and gives a page only if each token turned up.
 */
#include "cli/help_text.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "cli/colour_reports.h"
#include "cli/parser.h"
#include "colour/contrast.h"
#include "colour/forms.h"
#include "colour/vision.h"
#include "export/palette_export.h"
#include "export/utf8.h"
#include "palette/themes.h"

namespace cli {
namespace {

// "a、b 或 c": names as the help lists alternatives.
std::string alternatives(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first name is tested before the last, so a single name stands bare; two give "a 或
        // b", with no "、".
        list += i == 0 ? "" : (i + 1 == names.size() ? " 或 " : "、");
        list += names[i];
    }
    return list;
}

// A report's formats as alternatives, with the one it takes unless told.
template <typename Format, std::size_t count>
std::string reportFormats(const std::array<ReportFormat<Format>, count>& formats,
                          Format byDefault) {
    std::vector<std::string> names;
    std::string defaultName;
    for (const ReportFormat<Format>& format : formats) {
        names.emplace_back(format.name);
        // Keeps the name found so far unless this row is the default: with Csv as default the
        // result is "csv、json 或 md（默认 csv）".
        defaultName = format.format == byDefault ? std::string(format.name) : defaultName;
    }
    return alternatives(names) + "（默认 " + defaultName + "）";
}

std::vector<std::string> deficiencyKeys(Deficiencies which) {
    std::vector<std::string> keys;
    for (const colour::DeficiencyName& entry : colour::kDeficiencies) {
        // All takes every row; otherwise only the graded ones, in the table's order.
        if (entry.graded || which == Deficiencies::All) {
            keys.emplace_back(entry.key);
        }
    }
    return keys;
}

std::string optionsText() {
    // A request as it stands before any argument is read, so the defaults named below are those it
    // really starts with.
    const Request defaults;
    std::string text = "\n选项：\n";
    // Descriptions start after 25 columns, a Chinese character counting as two: here 2 + 8 + 1 + 4
    // and ten spaces.
    text += "  --format 格式          输出格式：" + formatNames() + "（默认 " +
            std::string(exporting::formatInfo(defaults.format).name) + "）\n";
    text += "  --notation 写法        css 格式中颜色的写法：" + notationNames() + "（默认 " +
            exporting::toUtf8(colour::defaultCssForm().name) + "）\n";
    text +=
        "  --contrast             列出每个色阶格与两个预览的文字对比度、通过的级别与 APCA Lc，\n";
    text += "                         格式为 " +
            reportFormats(kContrastFormats, defaults.contrastFormat) + "\n";
    text +=
        "  --describe             列出一种颜色的各种写法、与白色和黑色文字的对比度及色觉模拟，\n";
    text += "                         格式为 " +
            reportFormats(kDescribeFormats, defaults.describeFormat) + "\n";
    text += "  --suggest              文字颜色在背景颜色上的对比度，以及每个未通过的级别下\n";
    text += "                         最近的可通过文字颜色与背景颜色，格式为 " +
            reportFormats(kSuggestFormats, defaults.suggestFormat) + "\n";
    text += "  --simulate 类型        调色板在色觉缺陷下的样子：" +
            alternatives(deficiencyKeys(Deficiencies::All)) + "\n";
    text += "  --severity S           色觉缺陷的严重度 0..1（默认 1；achromatopsia 不分严重度）\n";
    text += "  --depth N              色样 20 的色阶深度 0..255（默认同窗口启动时）\n";
    text +=
        "  --output 文件          写入文件而非标准输出（- "
        "即标准输出）；文件要么完整写成，要么保持原样\n";
    text += "  --theme 编号           内置配色方案 " + themeNumbers() + "\n";
    text += "  --custom 颜色1 颜色2   由两种颜色派生的配色方案\n";
    text += "  --help                 显示本帮助并退出\n";
    text += "  --version              显示版本并退出\n";
    return text;
}

// A text as a macro's quoted argument.
std::string quotedArgument(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // A bare backslash would start a roff escape and a bare quote would end the argument; "\-"
        // prints a minus sign, not a hyphen. Going byte by byte is sound in UTF-8, where no byte
        // of a longer character equals one of these three.
        if (c == '\\') {
            out += "\\e";
        } else if (c == '"') {
            out += "\\(dq";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// One tagged paragraph a form: how to write it, and its example.
std::string manualFormList() {
    std::string list;
    for (const colour::ColourForm& form : colour::colourForms()) {
        // .TP takes the line after it as the tag, so the pattern must come directly below and the
        // example after it.
        list += ".TP\n.B " + quotedArgument(form.pattern) + "\n例如\n.B " +
                quotedArgument(exporting::toUtf8(form.example)) + "\n";
    }
    return list;
}

// "正文 AA 4.5、\:正文 AAA 7、…": each level with the least ratio that
// passes it, a break allowed after each comma.
std::string manualLevelList() {
    std::string list;
    for (const colour::ContrastLevel& level : colour::kContrastLevels) {
        list += list.empty() ? "" : "、\\:";
        list += exporting::toUtf8(level.name) + " " + ratioFigure(level.hundredths);
    }
    return list;
}

// The binary formats, which never go to a terminal: "ase".
std::string binaryFormatNames() {
    std::string names;
    for (const exporting::FormatInfo& info : exporting::formats()) {
        if (info.binary) {
            names += (names.empty() ? "" : "、") + std::string(info.name);
        }
    }
    return names;
}

// One line a format: its name in bold, then what it is, whether it is the
// one written unless told and whether it is binary.
std::string manualFormatList() {
    const exporting::Format byDefault = Request{}.format;
    std::string list;
    // Held in one variable because the last entry is told by its address: the loop and back() must
    // see the same elements.
    const auto formats = exporting::formats();
    for (const exporting::FormatInfo& info : formats) {
        // .BR sets its arguments in bold and roman by turns with no space between, so the name and
        // its quoted remark must stay exactly two arguments.
        list += ".BR " + std::string(info.name) + " \"（" + exporting::toUtf8(info.caption) +
                (info.format == byDefault ? "，默认" : "") + (info.binary ? "，二进制" : "") +
                "）" + (&info == &formats.back() ? "。" : "、") + "\"\n";
    }
    return list;
}

// The style sheet's notations on one line, in bold, the default with its
// example.
std::string manualNotationList() {
    const std::vector<const colour::ColourForm*> forms = colour::cssForms();
    std::string line = ".BR";
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const colour::ColourForm& form = *forms[i];
        // Three forms end in "、", " 或 " and "，": the last comma leads on into the text that
        // follows.
        std::string after = i + 1 == forms.size() ? "，" : (i + 2 == forms.size() ? " 或 " : "、");
        if (&form == &colour::defaultCssForm()) {
            after = "（如 " + exporting::toUtf8(form.example) + "，默认）" + after;
        }
        // The name goes in unquoted, so it must hold no space, or bold and roman would swap for
        // the rest of the line.
        line += " " + exporting::toUtf8(form.name) + " \"" + after + "\"";
    }
    return line + "\n";
}

// Themes are numbered from 1, so their count is also the last number.
std::string lastTheme() {
    return std::to_string(palette::kBuiltInThemeCount);
}

// The parts of the manual page that the build writes from the program's own
// tables. In the page's source, a part's token stands either alone in a
// comment line (".\" @COLOUR_FORMS@"), which its lines replace, or inside a
// line of text, which it joins.
struct ManualPart {
    std::string_view token;
    // Text that replaces a whole comment line must end in a newline of its own; text that joins a
    // line must have none, or it would split that line.
    std::string (*write)();
};
// A row added here also needs its token in the page's source, or manualPage gives nothing.
constexpr std::array<ManualPart, 6> kManualParts = {{
    {"@COLOUR_FORMS@", manualFormList},
    {"@CONTRAST_LEVELS@", manualLevelList},
    {"@EXPORT_FORMATS@", manualFormatList},
    {"@CSS_NOTATIONS@", manualNotationList},
    {"@BINARY_FORMATS@", binaryFormatNames},
    {"@LAST_THEME@", lastTheme},
}};

}  // namespace

std::string formatNames() {
    std::string names;
    for (const exporting::FormatInfo& info : exporting::formats()) {
        names += names.empty() ? "" : "、";
        names += info.name;
    }
    return names;
}

std::string notationNames() {
    std::string names;
    for (const colour::ColourForm* form : colour::cssForms()) {
        names += names.empty() ? "" : "、";
        names += exporting::toUtf8(form->name);
    }
    return names;
}

std::string deficiencyNames(Deficiencies which) {
    std::string names;
    for (const std::string& key : deficiencyKeys(which)) {
        names += (names.empty() ? "" : "、") + key;
    }
    return names;
}

std::string themeNumbers() {
    return "1.." + lastTheme();
}

std::string colourFormList() {
    std::vector<std::string> patterns;
    for (const colour::ColourForm& form : colour::colourForms()) {
        patterns.emplace_back(form.pattern);
    }
    // The quotes belong to the example: in a shell, an unquoted word starting with "#" begins a
    // comment.
    return alternatives(patterns) + "，例如 '" +
           exporting::toUtf8(colour::notation(colour::kHtmlNotation).example) + "'";
}

std::string helpText() {
    std::string text;
    text += "用法：shades-palette [选项] 颜色\n";
    text += "      shades-palette [选项] --theme 编号\n";
    text += "      shades-palette [选项] --custom 颜色1 颜色2\n";
    text += "      shades-palette [选项] --suggest 文字颜色 背景颜色\n";
    text +=
        "输出窗口所示的调色板：一种颜色的色阶、一套内置配色方案，或由两种颜色派生的配色方案。\n";
    text += optionsText();
    text += "\n颜色可写作 " + colourFormList() + "。\n";
    text += "参数前后的空白不论，数字可带前导零，颜色中间不能有空白（CSS 的写法除外）。\n";
    text += binaryFormatNames() + " 是二进制格式，只写入 --output 指定的文件或管道，不写到终端。\n";
    text +=
        "--contrast 与 --describe 可给多种颜色，--suggest 可给多对，“-” "
        "即从标准输入每行读一种（一对）；"
        "json 输出为按顺序的数组，无法读取的行记作 null，并在标准错误上指出第几行。\n";
    // Fixed wording, not drawn from a table: a change to the statuses has to be repeated here.
    text += "\n退出状态：0 成功，1 无法写出或读入，2 用法错误或有无法读取的颜色。\n";
    return text;
}

std::optional<std::string> manualPage(std::string_view source) {
    std::string page;
    std::array<bool, kManualParts.size()> found{};
    while (!source.empty()) {
        const std::size_t end = source.find('\n');
        std::string line(source.substr(0, end));
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        // Put back after the split, so a last line without a newline gains one and the comparison
        // below works there too.
        line += '\n';
        for (std::size_t part = 0; part < kManualParts.size(); ++part) {
            const std::string_view token = kManualParts[part].token;
            // The match is exact: with a trailing space, the line would stay a comment and the
            // token be replaced inside it.
            if (line == ".\\\" " + std::string(token) + "\n") {
                line = kManualParts[part].write();
                found[part] = true;
            }
            // The search resumes where the new text begins, not after it, so a part's text must
            // not contain its own token, or the loop would never end.
            for (std::size_t at = line.find(token); at != std::string::npos;
                 at = line.find(token, at)) {
                line.replace(at, token.size(), kManualParts[part].write());
                found[part] = true;
            }
        }
        page += line;
    }
    // One token not found discards the whole page; an empty source therefore gives nothing.
    if (std::find(found.begin(), found.end(), false) != found.end()) {
        return std::nullopt;
    }
    return page;
}

}  // namespace cli
