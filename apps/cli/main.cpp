#include <CLI/CLI.hpp>

#include "commands.h"

int main(int argc, char** argv) {
    CLI::App app{"tessaloo-cli: headless tools for Tessaloo levels"};
    app.require_subcommand(1);
    CLI11_PARSE(app, argc, argv);
    return tess::cli::EXIT_OK;
}
