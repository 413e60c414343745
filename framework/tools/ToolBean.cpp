/*
 * Cuts a table cell in braces into its comma-separated entries.
 */
#include "framework/tools/ToolBean.h"

#include <sstream>

std::vector<std::string> splitBraced(const std::string& cell) {
    const std::size_t open = cell.find('{');
    const std::size_t close = cell.find('}');
    // A missing "{" gives npos, which is greater than a found `close`, so `open > close` covers
    // it; "{a{b}" is turned down too.
    if (close == std::string::npos || open > close || cell.find('{', open + 1) < close) return {};

    std::vector<std::string> entries;
    std::istringstream list(cell.substr(open + 1, close - open - 1));
    for (std::string entry; std::getline(list, entry, ',');) entries.push_back(entry);
    return entries;
}
