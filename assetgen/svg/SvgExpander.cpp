/*
 * Flattens an SVG source into a plain tree and prints it as text. One Expander handles one use of
 * one file: it copies the root's attributes and content with variables filled in, unrolls repeats,
 * and swaps each include for a group that a nested Expander fills. When the selection names
 * layers, it searches the source for them instead of copying it all. Either way it then adds what
 * the copy refers to but lacks, which has to come last because it looks at the finished copy.
 */
#include "assetgen/svg/SvgExpander.h"

#include <sstream>

#include "assetgen/build/Files.h"
#include "assetgen/build/Tasks.h"
#include "assetgen/recipe/Values.h"
#include "assetgen/svg/SvgIds.h"
#include "assetgen/svg/SvgLibrary.h"
#include "assetgen/svg/SvgRenderer.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;
using pugi::xml_node;

// The first file has depth 0, so 16 nested includes are allowed, and a cycle ends in an error at
// the next.
constexpr int kMaxIncludeDepth = 16;
/// The attributes of an include that are not variables but belong to the group that replaces it.
const Names kGroupAttributes = {"id",   "transform", "opacity", "clip-path",
                                "mask", "filter",    "display", "style"};
/// The attributes of an included file's root that are not inherited by its drawing.
const Names kRootAttributes = {"id", "width", "height", "viewBox", "preserveAspectRatio", "xmlns"};

bool is(xml_node node, std::string_view name) {
    return node.name() == name;
}

/// The element's id. One that lacks a variable can't be the id that was asked for.
std::string idOf(xml_node element, const Variables& variables) {
    try {
        return variables.substitute(element.attribute("id").value());
    } catch (const std::runtime_error&) {
        return {};
    }
}

/// The ids that lie inside an include, as the included file knows them.
Names idsInside(const std::string& includeId, const Names& ids) {
    Names inside;
    for (const std::string& id : ids) {
        // The dot keeps an include named tree from claiming tree2.leaf. From tree.crown.leaf it
        // leaves crown.leaf, which the next include down takes apart in turn.
        if (id.starts_with(includeId + '.')) inside.insert(id.substr(includeId.size() + 1));
    }
    return inside;
}

std::vector<Variables> repetitions(xml_node each, const Variables& variables) {
    const pugi::xml_attribute list = each.first_attribute();
    if (!list || list.next_attribute()) throw std::runtime_error("<each> takes one attribute");
    return variables.each(list.name(), list.value());
}

void copyAttributes(xml_node from, xml_node to, const Variables& variables) {
    for (const pugi::xml_attribute attribute : from.attributes()) {
        // The code that follows links looks for them under href alone, so the other name is
        // changed here.
        const bool isLink = std::string_view(attribute.name()) == "xlink:href";
        to.append_attribute(isLink ? "href" : attribute.name()) =
            variables.substitute(attribute.value()).c_str();
    }
}

/// Makes an element that was asked for by name, or one around it, draw even if it is put away.
void reveal(xml_node element) {
    // Does nothing to a null node, which search passes when a child held no match.
    element.remove_attribute("display");
    if (is(element, "defs") || is(element, "symbol")) element.set_name("g");
}

/// Expands one use of one file.
class Expander {
public:
    Expander(SvgLibrary& library, fs::path file, Selection selection, int depth)
        : library_(library),
          file_(std::move(file)),
          selection_(std::move(selection)),
          depth_(depth) {}

    /// Gives `target` the attributes and the content of the file's root.
    void expandInto(xml_node target, const Variables& variables) {
        blaming(file_.lexically_proximate(library_.assets()).string(), [&] {
            // This tree is the library's shared copy, so it is read here and not changed.
            const xml_node root = library_.root(file_);
            copyAttributes(root, target, variables);
            if (selection_.layers.empty()) {
                copyChildren(root, target, variables);
            } else {
                copyLayers(root, target, variables);
            }
            // Needed for the whole picture too: a hidden element may still be referred to, and
            // then returns inside defs.
            copyReferenced(root, target, variables);
        });
    }

private:
    void copyChildren(xml_node from, xml_node to, const Variables& variables) {
        for (const xml_node child : from) {
            if (child.type() != pugi::node_element) {
                to.append_child(pugi::node_pcdata)
                    .set_value(variables.substitute(child.value()).c_str());
            } else if (is(child, "each")) {
                for (const Variables& scope : repetitions(child, variables)) {
                    copyChildren(child, to, scope);
                }
            } else if (!selection_.hidden.contains(idOf(child, variables))) {
                copy(child, to, variables);
            }
        }
    }

    xml_node copy(xml_node element, xml_node parent, const Variables& variables) {
        if (is(element, "include")) return include(element, parent, variables, {});
        if (is(element, "feDropShadow")) {
            throw std::runtime_error("feDropShadow isn't drawn: use blur, offset and merge");
        }
        const xml_node result = parent.append_child(element.name());
        copyAttributes(element, result, variables);
        copyChildren(element, result, variables);
        return result;
    }

    /// Replaces an include with a group; `layers`, if any, narrow it to some of its elements.
    xml_node include(xml_node element, xml_node parent, const Variables& outer, Names layers) {
        if (depth_ >= kMaxIncludeDepth) throw std::runtime_error("it includes itself");
        // The group's own values are filled in from the outer variables, so what the include sets
        // doesn't affect them.
        const auto read = [&](const char* name) {
            return outer.substitute(element.attribute(name).value());
        };

        xml_node group = parent.append_child("g");
        Variables variables = outer;
        // The named set goes in first and the attributes follow in order, so each can build on the
        // set and on the attributes before it.
        if (const auto set = element.attribute("use")) variables.use(set.value());
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string name = attribute.name();
            if (kGroupAttributes.contains(name)) {
                group.append_attribute(attribute.name()) = read(attribute.name()).c_str();
            } else if (name != "href" && name != "use" && name != "hide") {
                variables.set(name, variables.resolve(attribute.value()));
            }
        }

        const std::string id = read("id");
        const std::string href = read("href");
        const std::size_t hash = href.find('#');
        const std::string name = href.substr(0, hash);
        // For tree.svg#crown the name is tree.svg and the layer is crown; #crown alone means this
        // same file. Layers handed in by search take precedence over the one in the link.
        if (layers.empty() && hash != std::string::npos) layers = {href.substr(hash + 1)};
        // Ids hidden from outside lose the include's prefix here; the words of "hide" are already
        // in the included file's terms.
        Names hidden = idsInside(id, selection_.hidden);
        for (const std::string& word : splitWords(read("hide"))) {
            hidden.insert(word);
        }

        // A second group takes the root's attributes, so that they can't clash with the include's
        // own transform or opacity on the first.
        xml_node content = group.append_child("g");
        const fs::path file = name.empty() ? file_ : locateSource(name, file_, library_.assets());
        Expander(library_, file, {layers, hidden}, depth_ + 1).expandInto(content, variables);
        for (const std::string& attribute : kRootAttributes) {
            content.remove_attribute(attribute.c_str());
        }
        // Must follow the removal of the root's id, which would otherwise be prefixed as well. In
        // an include with the id tree, an inner leaf becomes tree.leaf, the form that idsInside
        // takes apart. Includes without an id get the prefixes _1. and _2. and so on, which keeps
        // their ids distinct.
        prefixIds(content, (id.empty() ? "_" + std::to_string(++unnamedIncludes_) : id) + '.');
        return group;
    }

    void copyLayers(xml_node root, xml_node target, const Variables& variables) {
        // Styles come along from anywhere in the file, since their rules may apply to the chosen
        // layers.
        forEachElement(root, [&](xml_node element) {
            if (is(element, "style")) copy(element, target, variables);
        });
        Names missing = selection_.layers;
        search(root, target, variables, missing, true);
        if (!missing.empty())
            throw std::runtime_error("no element has the id \"" + *missing.begin() + "\"");
    }

    /// Adds the gradients, clips and shapes that the selection left behind but refers to.
    void copyReferenced(xml_node root, xml_node target, const Variables& variables) {
        // Ids searched for in earlier rounds. One that this file lacks stays dangling, and without
        // this set the loop would look for it forever.
        Names tried;
        while (true) {
            // What a round adds may refer to more: if a shape uses gradient a, which links to b,
            // the first round brings a, the second b, and the third finds nothing wanted.
            Names wanted = danglingReferences(target);
            std::erase_if(wanted, [&](const std::string& id) { return !tried.insert(id).second; });
            if (wanted.empty()) return;
            search(root, target.append_child("defs"), variables, wanted, false);
        }
    }

    /// Copies the elements below `from` that have the wanted ids, and crosses those ids off.
    /// Elements to be drawn are revealed and keep the groups around them, and so their place.
    void search(xml_node from, xml_node to, const Variables& variables, Names& wanted,
                bool toDraw) {
        for (const xml_node child : from) {
            if (wanted.empty()) return;
            const std::string id = idOf(child, variables);
            xml_node found;
            if (is(child, "each")) {
                searchRepetitions(child, to, variables, wanted, toDraw);
            } else if (wanted.erase(id) > 0) {
                found = copy(child, to, variables);
                // What lies inside it has come along.
                forEachElement(found, [&](xml_node inner) {
                    if (wanted.erase(inner.attribute("id").value()) > 0 && toDraw) reveal(inner);
                });
            } else if (const Names inside = idsInside(id, wanted);
                       is(child, "include") && !inside.empty()) {
                found = include(child, to, variables, inside);
                // The nested Expander throws if one of these ids is missing, so all of them can be
                // crossed off.
                std::erase_if(wanted,
                              [&](const std::string& name) { return name.starts_with(id + '.'); });
            } else if (child.first_child()) {
                found = searchGroup(child, to, variables, wanted, toDraw);
            }
            if (toDraw) reveal(found);
        }
    }

    xml_node searchGroup(xml_node group, xml_node to, const Variables& variables, Names& wanted,
                         bool toDraw) {
        // Made before it is known to be needed, and removed again if the search finds nothing
        // inside.
        const xml_node shell = to.append_child(toDraw ? group.name() : "g");
        search(group, shell, variables, wanted, toDraw);
        if (!shell.first_child()) {
            to.remove_child(shell);
            return {};
        }
        // Copied only once something was found, so a group that isn't needed can't fail over a
        // variable it lacks.
        if (toDraw) copyAttributes(group, shell, variables);
        return shell;
    }

    void searchRepetitions(xml_node each, xml_node to, const Variables& variables, Names& wanted,
                           bool toDraw) {
        // Without an id inside there is nothing to find, and its list may need a variable we lack.
        if (!each.find_node([](xml_node node) { return !node.attribute("id").empty(); })) return;
        for (const Variables& scope : repetitions(each, variables)) {
            search(each, to, scope, wanted, toDraw);
        }
    }

    SvgLibrary& library_;
    const fs::path file_;
    const Selection selection_;
    const int depth_;
    // Starts afresh in each Expander; nested names stay distinct because the outer include's
    // prefix is put before them.
    int unnamedIncludes_ = 0;
};

}  // namespace

ExpandedSvg expandSvg(SvgLibrary& library, const fs::path& file, const Variables& variables,
                      const Selection& selection) {
    pugi::xml_document document;
    const xml_node root = document.append_child("svg");
    Expander(library, file, selection, 0).expandInto(root, variables);
    // Checked only here, because a reference that an included file can't meet keeps its name and
    // may be met by the file around it.
    if (const Names dangling = danglingReferences(root); !dangling.empty()) {
        throw std::runtime_error(file.filename().string() + " refers to #" + *dangling.begin() +
                                 ", which no element is");
    }

    ExpandedSvg result;
    forEachElement(root, [&](xml_node element) {
        // A picture shown twice is listed twice.
        if (const auto picture = packagePicture(element.attribute("href").value()))
            result.needs.push_back(*picture);
    });
    std::ostringstream text;
    root.print(text, "", pugi::format_raw);
    result.text = std::move(text).str();
    return result;
}

}  // namespace assetgen
