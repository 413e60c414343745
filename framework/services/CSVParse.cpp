/*
 * Reads a comma-separated file into rows of cells and finds cells by row number and column name.
 * The create function takes rows off the text until none is left, and checks each against the
 * limits and against row 0. A table is handed out only with at least one row, so the lookups can
 * use the front row unchecked.
 */
#include "framework/services/CSVParse.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

using namespace engine;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
/// A table with more rows or a row with more cells is taken for a damaged one: our largest has 76
/// rows, and every one has 20 columns.
constexpr std::size_t kMostRows = 1000;
constexpr std::size_t kMostCells = 100;

// The byte is unsigned so that UTF-8 bytes above 127 don't turn negative and pass for control
// characters.
bool isText(std::string_view bytes) {
    return std::ranges::none_of(bytes, [](unsigned char byte) {
        return byte < ' ' && byte != '\t' && byte != '\r' && byte != '\n';
    });
}

/// Takes one row off the front of the text. A row always ends with its line, so that a stray quote
/// spoils no other row.
std::vector<std::string> takeRow(std::string_view& text, bool& quoteLeftOpen) {
    // Only one line-end character is removed, so CRLF leaves an empty line for the next call,
    // which create skips. Without a line end the whole rest is taken, and the minimum keeps the
    // removal within the text.
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    text.remove_prefix(std::min(line.size() + 1, text.size()));

    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Inside quotes a doubled quote stands for one, so "a""b" is read as a"b.
        if (quoted && line.substr(i, 2) == "\"\"") {
            cells.back() += line[++i];
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ',' && !quoted) {
            cells.emplace_back();
        } else {
            cells.back() += line[i];
        }
    }
    quoteLeftOpen = quoted;
    return cells;
}

}  // namespace

CSVParse* CSVParse::create(const std::string& path) {
    const auto bytes = files().read(path, FileSystem::kMaxTextBytes);
    if (!bytes) return nullptr;
    // Bytes that aren't text are treated as an empty file, and so reach the report at the end.
    std::string_view text = isText(*bytes) ? std::string_view(*bytes) : "";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    CSVParse* table = pooled(new CSVParse);
    table->path_ = path;
    auto& rows = table->rows_;
    while (!text.empty()) {
        bool quoteLeftOpen = false;
        std::vector<std::string> cells = takeRow(text, quoteLeftOpen);
        // A blank line comes back as a single empty cell.
        if (cells.size() == 1 && cells.front().empty()) continue;
        if (rows.size() == kMostRows || cells.size() > kMostCells) {
            reportBadFile(path);
            return nullptr;
        }
        if (quoteLeftOpen) logLine("%s: row %zu leaves a quote open", path.c_str(), rows.size());
        // The row is kept all the same; getDatas gives an empty string for cells that a short row
        // lacks.
        if (!rows.empty() && cells.size() != rows.front().size()) {
            logLine("%s: row %zu has %zu cells instead of %zu", path.c_str(), rows.size(),
                    cells.size(), rows.front().size());
        }
        rows.push_back(std::move(cells));
    }
    if (!rows.empty()) return table;
    reportBadFile(path);
    return nullptr;
}

bool CSVParse::hasColumn(const std::string& column) const {
    return std::ranges::count(rows_.front(), column) > 0;
}

std::string CSVParse::getDatas(int row, const std::string& column) const {
    if (row < 0 || row >= getRows() || !hasColumn(column)) return {};
    // When two columns share a name, the first one is read.
    const std::size_t index = std::ranges::find(rows_.front(), column) - rows_.front().begin();
    return index < rows_[row].size() ? rows_[row][index] : std::string();
}
