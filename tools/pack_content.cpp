// Builds the shipped content packs: pack_content <content folder> <shipped folder>
#include <CLI/CLI.hpp>
#include <iostream>

#include "game/data/content_pack_builder.h"

// Passes two required folders to the pack builder and exits 0, or 1 with its error on stderr.
int main(int argc, char** argv) {
    CLI::App app{"Builds the content packs and their manifest from a content folder"};
    std::string content, out;
    app.add_option("content", content, "the content folder")->required();
    app.add_option("out", out, "the folder the packs are written to")->required();
    // Returns from main itself on bad arguments or --help, before anything is built.
    CLI11_PARSE(app, argc, argv);
    std::string error;
    if (!game::build_content_packs(content, out, error)) {
        std::cerr << "pack_content: " << error << '\n';
        return 1;
    }
    return 0;
}
