// Writes the manual page of shades-palette: its source with the list of
// colour forms, taken from the program's own table, in place of the marker
// line. Usage: write_manual_page SOURCE PAGE
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "colour/forms.h"

namespace {

constexpr std::string_view kMarker = R"(.\" @COLOUR_FORMS@)";

// A text as a macro's quoted argument.
std::string quotedArgument(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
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
std::string formList() {
    std::string list;
    for (const colour::ColourForm& form : colour::colourForms()) {
        std::string example;
        for (const char16_t c : form.example) {
            example += static_cast<char>(c);  // every form writes ASCII
        }
        list += ".TP\n.B " + quotedArgument(form.pattern) + "\n例如\n.B " +
                quotedArgument(example) + "\n";
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: write_manual_page SOURCE PAGE\n";
        return 2;
    }
    std::ifstream source(argv[1]);
    std::string page;
    int markers = 0;
    for (std::string line; std::getline(source, line);) {
        if (line == kMarker) {
            page += formList();
            ++markers;
        } else {
            page += line + "\n";
        }
    }
    if (!source.eof() || markers != 1) {
        std::cerr << argv[1] << ": cannot read it, or it has no single line " << kMarker << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << page;
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot write it\n";
        return 1;
    }
    return 0;
}
