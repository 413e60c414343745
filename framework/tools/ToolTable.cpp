/*
 * Turns the rows of a parsed tool table into tools, their data and their page numbers, and lists
 * beforehand the pictures that this will load. `readTool` builds the tool itself and registers its
 * effects and logic with the tool manager, while `readToolBean` and `readToolPage` read the rest
 * of the same row. Cells arrive as text; small helpers convert them, log one that does not fit and
 * fall back to a default where there is one.
 */
#include "framework/tools/ToolTable.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/render/TextureCache.h"
#include "framework/tools/Effect.h"
#include "framework/tools/OperateLogic.h"
#include "framework/tools/ToolManager.h"

using namespace engine;

namespace {

constexpr const char* kColumns[] = {"tag",           "defaultImg",    "selectImg",    "useImg",
                                    "page",          "defaultEffect", "beforeEffect", "usingEffect",
                                    "afterEffect",   "clickEffect",   "logic",        "particle",
                                    "boneName",      "soundLoop",     "soundClick",   "dragPoint",
                                    "responsePoint", "actionPoint",   "targetPath",   "brushPath"};

constexpr const char* kPictureColumns[] = {"defaultImg", "selectImg", "useImg"};

constexpr std::pair<ToolPhase, const char*> kEffectColumns[] = {
    {ToolPhase::Default, "defaultEffect"},
    {ToolPhase::Before, "beforeEffect"},
    {ToolPhase::Using, "usingEffect"},
    {ToolPhase::After, "afterEffect"},
    {ToolPhase::Click, "clickEffect"}};

// `expected` follows "is no", so it is passed without an article, as in: page "x" is no page
// number.
void logBadCell(const CSVParse& table, int row, const char* column, const char* expected) {
    logLine("%s, row %d: %s \"%s\" is no %s", table.getPath().c_str(), row, column,
            table.getDatas(row, column).c_str(), expected);
}

template <class Number>
std::optional<Number> parse(const std::string& text) {
    // The whole cell must be one number. "12 " gives 12, since reading `rest` skips blanks; "1.5"
    // read as an int stops at the point, which `rest` then picks up, and the result is empty.
    std::istringstream stream(text);
    Number number{};
    char rest = 0;
    return stream >> number && !(stream >> rest) ? std::optional(number) : std::nullopt;
}

/// The centre, where the cell gives no other point.
Vec2 readPoint(const CSVParse& table, int row, const char* column) {
    const std::string cell = table.getDatas(row, column);
    if (const auto entries = splitBraced(cell); entries.size() == 2) {
        const auto x = parse<float>(entries[0]);
        const auto y = parse<float>(entries[1]);
        if (x && y) return {*x, *y};
    }
    // An empty cell takes the centre silently; one such as "{0.5,x}" takes it too but is logged.
    if (!cell.empty()) logBadCell(table, row, column, "point");
    return kAnchorCentre;
}

/// A name that is no class of that kind, an effect in the logic column say, is told here, where
/// the table can be named.
template <class Kind>
std::string readClassName(const CSVParse& table, int row, const char* column, const char* kind) {
    const std::string name = table.getDatas(row, column);
    if (name.empty() || name == kNoClass) return kNoClass;
    // The instance is made only to learn whether the name is known. An unknown name is logged yet
    // still returned, so the manager receives it as written.
    if (!RuntimeFactory::getInstance()->create<Kind>(name)) logBadCell(table, row, column, kind);
    return name;
}

}  // namespace

void checkToolColumns(const CSVParse& table, const std::string& path) {
    for (const char* column : kColumns) {
        if (!table.hasColumn(column)) logLine("%s has no column %s", path.c_str(), column);
    }
}

std::vector<std::string> toolPictures(const CSVParse& table) {
    std::vector<std::string> pictures;
    // Shared by all rows, because a logic such as `Logic_10` marks its part here and gives its
    // set-up pictures only when no earlier row has taken that part.
    std::set<std::string> partsTaken;
    const RuntimeFactory& logics = *RuntimeFactory::getInstance();
    for (int row = 1; row < table.getRows(); ++row) {
        for (const char* column : kPictureColumns) pictures.push_back(table.getDatas(row, column));
        const Ref<OperateLogic> logic = logics.create<OperateLogic>(table.getDatas(row, "logic"));
        if (!logic) continue;
        // The logic is a throwaway and its data has a null model, so the pictures can be listed
        // before there is a scene.
        std::ranges::copy(logic->picturesForData(readToolBean(table, row, nullptr), partsTaken),
                          std::back_inserter(pictures));
    }
    // Blank picture cells were collected with the rest and go here. Duplicates stay.
    std::erase(pictures, "");
    return pictures;
}

void prepareToolPictures(const CSVParse& table) {
    textures().prepare(toolPictures(table));
}

void prepareToolPictures(const std::string& table) {
    if (!files().exists(table)) return;
    if (const Ref<CSVParse> rows = CSVParse::create(table)) prepareToolPictures(*rows);
}

Tool* readTool(const CSVParse& table, int row) {
    Tool* tool = Tool::create(table.getDatas(row, "defaultImg"), table.getDatas(row, "selectImg"),
                              table.getDatas(row, "useImg"));
    if (!tool) {
        logBadCell(table, row, "defaultImg", "picture");
        return nullptr;
    }
    tool->setToolTag(table.getDatas(row, "tag"));
    tool->setDragPoint(readPoint(table, row, "dragPoint"));
    tool->setResponsePoint(readPoint(table, row, "responsePoint"));
    tool->setActionPoint(readPoint(table, row, "actionPoint"));

    ToolManager& manager = *ToolManager::getInstance();
    for (const auto& [phase, column] : kEffectColumns)
        tool->setState(
            phase, manager.addEffect(phase, readClassName<Effect>(table, row, column, "effect")));
    tool->setLogicCode(manager.addLogic(readClassName<OperateLogic>(table, row, "logic", "logic")));
    return tool;
}

// The initializers must keep the order in which `ToolBean` declares its fields, or this does not
// compile.
ToolBean readToolBean(const CSVParse& table, int row, Node* model) {
    return {.node = model,
            .boneName = table.getDatas(row, "boneName"),
            .brushPath = table.getDatas(row, "brushPath"),
            .targetPath = table.getDatas(row, "targetPath"),
            .particle = table.getDatas(row, "particle"),
            .soundLoop = table.getDatas(row, "soundLoop"),
            .soundClick = table.getDatas(row, "soundClick")};
}

std::optional<int> readToolPage(const CSVParse& table, int row) {
    const auto page = parse<int>(table.getDatas(row, "page"));
    // An empty optional compares less than any number, so this one test turns away both "x" and
    // "0".
    if (page >= 1) return page;
    logBadCell(table, row, "page", "page number");
    return std::nullopt;
}
