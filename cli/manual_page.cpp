// Writes the manual page of shades-palette: its source with the parts that
// the program's own tables give (the colour forms and the like) in place of
// their marker lines. Usage: write_manual_page SOURCE PAGE
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "cli/help_text.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: write_manual_page SOURCE PAGE\n";
        return 2;
    }
    std::ifstream source(argv[1], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(source), {}};
    const std::optional<std::string> page = cli::manualPage(text);
    if (!source || !page) {
        std::cerr << argv[1] << ": cannot read it, or a marker line is missing or given twice\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << *page;
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot write it\n";
        return 1;
    }
    return 0;
}
