// soundgen: writes every sound of the game as a WAV file, synthesized by our
// own code (the game ships no recordings). Usage: soundgen OUTPUT_DIR
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "sound_bank.h"

int main(int argc, char** argv) {
    CLI::App app{"soundgen: writes the game's synthesized sounds as WAV files"};
    std::filesystem::path outDir;
    app.add_option("output", outDir, "folder to write the WAV files into")->required();
    CLI11_PARSE(app, argc, argv);

    std::vector<soundgen::SoundRecipe> recipes = soundgen::effectRecipes();
    for (auto& music : soundgen::musicRecipes()) recipes.push_back(std::move(music));
    for (const soundgen::SoundRecipe& recipe : recipes) {
        const std::filesystem::path file = outDir / (recipe.name + ".wav");
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (!soundgen::writeWav(file, recipe.render().samples())) {
            std::cerr << "soundgen: cannot write " << file << "\n";
            return 2;
        }
    }
    std::cout << "soundgen: wrote " << recipes.size() << " sounds to " << outDir << "\n";
    return 0;
}
