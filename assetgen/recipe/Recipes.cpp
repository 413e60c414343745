/*
 * Expands the recipe files under a folder into a flat list of jobs. The definitions of all files
 * are resolved before any rule is planned, so a rule may use one from another file. `Planner` then
 * multiplies each rule by its scopes and matching sources, and the resulting entries become jobs
 * in parallel. The order of the jobs follows the sorted recipe files, their rules, the scopes and
 * the sorted sources, not the timing of the tasks.
 */
#include "assetgen/recipe/Recipes.h"

#include <fnmatch.h>

#include <algorithm>
#include <set>

#include "assetgen/build/Files.h"
#include "assetgen/build/Tasks.h"
#include "assetgen/recipe/RuleJobs.h"
#include "assetgen/recipe/Values.h"
#include "assetgen/svg/SvgLibrary.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

/// The kinds of rule, each with the options that it takes.
const std::map<std::string, std::set<std::string>> kOptionsOfKind = {
    {"svg", {"to", "scale", "crop", "layer", "hide", "palette", "quality"}},
    {"atlas", {"to", "scale", "crop", "layers", "hide", "palette"}},
    {"text", {"to"}},
    {"rules", {}},
};
// Allowed on a rule of any kind, beside its own options; `scopesOf` reads them.
const std::set<std::string> kScopeKeys = {"each", "use", "vars"};

struct Recipe {
    fs::path file;
    Json rules;
};

/// The files whose names fit the pattern, in a fixed order.
template <typename Listing>
std::set<fs::path> matching(Listing listing, const std::string& pattern) {
    std::set<fs::path> files;
    for (const fs::directory_entry& entry : listing) {
        // Only the file name is tested, not its folders. `FNM_PERIOD` keeps `*` from matching a
        // leading dot, so hidden files such as `.old.recipe.json` are passed over.
        if (fnmatch(pattern.c_str(), entry.path().filename().c_str(), FNM_PERIOD) == 0)
            files.insert(entry.path());
    }
    return files;
}

Recipe readRecipe(const fs::path& file) {
    return blaming(file.string(), [&] {
        Recipe recipe{file, Json::parse(readFile(file), nullptr, true, /*ignore_comments=*/true)};
        if (!recipe.rules.is_array()) throw std::runtime_error("a recipe is a list of rules");
        return recipe;
    });
}

Variables readDefinitions(const std::vector<Recipe>& recipes) {
    struct Definition {
        std::string file;
        Json value;
    };
    std::map<std::string, Definition> pending;
    for (const Recipe& recipe : recipes) {
        for (const Json& rule : recipe.rules) {
            if (!rule.contains("define")) continue;
            for (const auto& [name, value] : rule["define"].items()) {
                // `insert` keeps the earlier entry when the name is taken, so `first` still tells
                // which file defined it before.
                const auto [first, isNew] = pending.insert({name, {recipe.file.string(), value}});
                if (isNew) continue;
                throw std::runtime_error("\"" + name + "\" is defined twice: in " +
                                         first->second.file + " and in " + recipe.file.string());
            }
        }
    }

    // Definitions may refer to each other in any order, so go round until no more can be resolved.
    Variables definitions;
    // If `a` needs `b` and `b` needs `c`, the first round resolves `c`, the second `b` and the
    // third `a`. Two definitions that need each other resolve nothing in a round, which ends the
    // loop with an error.
    while (!pending.empty()) {
        std::string failure;
        const auto resolved = std::erase_if(pending, [&](const auto& entry) {
            try {
                // Set at once, so that later names in the same round can already use it.
                definitions.set(entry.first, definitions.resolve(entry.second.value));
                return true;
            } catch (const std::runtime_error& error) {
                // Most failures only mean "not yet"; the message is used only if the whole round
                // resolves nothing.
                failure = entry.second.file + ": " + error.what();
                return false;
            }
        });
        if (resolved == 0) throw std::runtime_error(failure);
    }
    return definitions;
}

// Returns the first known kind that the rule has a key for. A rule with two kinds fails: with
// "atlas" and "svg" it counts as an atlas, and "svg" is then a key that doesn't belong.
std::string kindOf(const Json& rule) {
    for (const auto& [kind, options] : kOptionsOfKind) {
        if (!rule.contains(kind)) continue;
        for (const auto& [key, value] : rule.items()) {
            if (key == kind || options.contains(key) || kScopeKeys.contains(key)) continue;
            throw std::runtime_error("\"" + key + "\" doesn't belong in " + rule.dump());
        }
        // Kinds that don't take "to", such as "rules", pass without it.
        if (options.contains("to") && !rule.contains("to"))
            throw std::runtime_error("\"to\" is missing in " + rule.dump());
        return kind;
    }
    throw std::runtime_error("this is no rule: " + rule.dump());
}

/// One scope for each combination of the rule's lists.
std::vector<Variables> scopesOf(const Json& rule, const Variables& outer) {
    std::vector<Variables> scopes = {outer};
    // Kept in a variable because `items()` only refers to its object, and a temporary would be
    // gone before the loop ran.
    const Json lists = rule.value("each", Json::object());
    for (const auto& [name, list] : lists.items()) {
        std::vector<Variables> combined;
        for (const Variables& scope : scopes) {
            // Each list multiplies what is there: two scopes from the first list and three for
            // each of them from the second make six. Without "each" the copy of the outer scope
            // stays alone.
            std::ranges::move(scope.each(name, list), std::back_inserter(combined));
        }
        scopes = std::move(combined);
    }
    const Json values = rule.value("vars", Json::object());
    for (Variables& scope : scopes) {
        for (const Json& set : rule.value("use", Json::array())) {
            scope.use(toText(set));
        }
        for (const auto& [name, value] : values.items()) {
            // Resolved after the sets of "use" are in, and one at a time, so a value can refer to
            // those sets and to the variables set before it.
            scope.set(name, scope.resolve(value));
        }
    }
    return scopes;
}

/// Turns the rules of recipes into a flat list of variants.
class Planner {
public:
    struct Entry {
        std::string recipe;
        Variant variant;
    };

    explicit Planner(fs::path assets) : assets_(std::move(assets)) {}

    void addRules(const Json& rules, const fs::path& recipe, const Variables& outer) {
        for (const Json& rule : rules) {
            // Top-level definitions were gathered before planning began, and they have no kind, so
            // `kindOf` would reject them.
            if (rule.contains("define")) continue;
            const std::string kind = kindOf(rule);
            for (const Variables& scope : scopesOf(rule, outer)) {
                if (kind == "rules") {
                    // Nested rules start from this scope, so they are planned once for each
                    // combination of the lists around them.
                    addRules(rule[kind], recipe, scope);
                } else {
                    addSources(rule, kind, recipe, scope);
                }
            }
        }
    }

    const std::vector<Entry>& entries() const { return entries_; }

private:
    // The scope is taken by value, since "stem" is set in it for each match and must not reach the
    // caller's.
    void addSources(const Json& rule, const std::string& kind, const fs::path& recipe,
                    Variables scope) {
        const fs::path pattern =
            locateSource(scope.substitute(toText(rule[kind])), recipe, assets_);
        std::set<fs::path> sources = {pattern};
        // Only a `*` in the file name makes a pattern, and only its own folder is searched, not
        // those below. Other sources are taken as named, so the check for no match concerns
        // patterns alone.
        const bool isPattern = pattern.filename().string().find('*') != std::string::npos;
        if (isPattern)
            sources = matching(fs::directory_iterator(pattern.parent_path()),
                               pattern.filename().string());
        if (sources.empty()) throw std::runtime_error("no file matches " + pattern.string());

        for (const fs::path& source : sources) {
            // Set before the options are resolved, so that "to" can name a different output for
            // each match. Only the last extension goes: `curl.left.svg` gives `curl.left`.
            if (isPattern) scope.set("stem", source.stem().string());
            Json options = Json::object();
            for (const std::string& key : kOptionsOfKind.at(kind)) {
                if (rule.contains(key)) options[key] = scope.resolve(rule[key]);
            }
            entries_.push_back({recipe.string(), {kind, source, std::move(options), scope}});
        }
    }

    const fs::path assets_;
    std::vector<Entry> entries_;
};

}  // namespace

std::vector<Job> recipeJobs(const fs::path& assets) {
    std::vector<Recipe> recipes;
    for (const fs::path& file :
         matching(fs::recursive_directory_iterator(assets), "*.recipe.json")) {
        recipes.push_back(readRecipe(file));
    }
    // Each recipe's outer scope gets the address of these definitions, so they are declared before
    // the planner and outlive it.
    const Variables definitions = readDefinitions(recipes);
    Planner planner(assets);
    for (const Recipe& recipe : recipes) {
        blaming(recipe.file.string(),
                [&] { planner.addRules(recipe.rules, recipe.file, Variables(&definitions)); });
    }

    SvgLibrary library(assets);
    // Sized beforehand so that each task writes to its own element and the vector never moves
    // under them.
    std::vector<Job> jobs(planner.entries().size());
    // The tasks share one `library`, so whatever `makeJob` does with it has to stand being called
    // from several threads.
    runInParallel(jobs.size(), [&](std::size_t i) {
        const Planner::Entry& entry = planner.entries()[i];
        jobs[i] = blaming(entry.recipe, [&] { return makeJob(entry.variant, library); });
        // Replaces any source that `makeJob` has set with one that names the recipe as well.
        jobs[i].source = entry.variant.source.string() + " (in " + entry.recipe + ")";
    });
    return jobs;
}

}  // namespace assetgen
