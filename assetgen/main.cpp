/*
 * Gathers the jobs from the recipes, adds the generators' jobs to the same list and hands the
 * whole list to the package builder. Progress and final counts go to standard output, errors to
 * standard error.
 */
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "assetgen/Generators.h"
#include "assetgen/build/PackageBuilder.h"
#include "assetgen/recipe/Recipes.h"

int main(int argc, char** argv) {
    using namespace assetgen;

    BuildOptions options{.progress = &std::cout};
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        // An `--only` that comes last has no value and counts as a folder, so `a b --only` makes
        // three folders and gets the usage text.
        if (std::string(argv[i]) == "--only" && i + 1 < argc) {
            options.only = argv[++i];
        } else {
            folders.emplace_back(argv[i]);
        }
    }
    if (folders.size() != 2) {
        std::cerr << "usage: assetgen ASSETS PACKAGE [--only SUBSTRING]\n";
        return EXIT_FAILURE;
    }
    options.package = folders[1];
    if (const char* cache = std::getenv("SALON_ASSET_CACHE")) options.cache = cache;

    // Planning sits inside the `try` too, so a bad recipe ends the run before anything is built.
    try {
        std::vector<Job> jobs = recipeJobs(folders[0]);
        addGeneratorJobs(jobs, folders[0]);
        const BuildSummary summary = buildPackage(jobs, options);
        std::cout << "assetgen: " << summary.built << " built, " << summary.fetched
                  << " from the cache, " << summary.current << " up to date, " << summary.removed
                  << " removed\n";
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "assetgen: error: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
