// Writes fuzz_notation's seeds from the registry of colour forms into a
// folder, beside the committed ones. Usage: write_form_seeds FOLDER
#include <filesystem>
#include <fstream>
#include <iostream>

#include "fuzz/form_seeds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_form_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const fuzzing::Seed& seed : fuzzing::formSeeds()) {
        std::ofstream out(folder / seed.name, std::ios::binary | std::ios::trunc);
        out << seed.bytes;
        out.close();
        if (!out) {
            std::cerr << (folder / seed.name).string() << ": cannot write it\n";
            return 1;
        }
    }
    return 0;
}
