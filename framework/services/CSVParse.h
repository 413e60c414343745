#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

/// A table of comma-separated values whose row 0 names the columns. Cells may be quoted, lines may
/// end in CRLF, a byte-order mark is skipped, and blank lines are no rows.
class CSVParse : public engine::Object {
public:
    /// Null, and reported, when the file is missing, empty or not text. Damage that leaves rows
    /// to use (a short row, an open quote) is logged.
    static CSVParse* create(const std::string& path);

    /// Counting row 0.
    int getRows() const { return static_cast<int>(rows_.size()); }
    bool hasColumn(const std::string& column) const;
    /// Empty for a row, column or cell that the table lacks.
    std::string getDatas(int row, const std::string& column) const;
    /// The name that the table was read from, for the log.
    const std::string& getPath() const { return path_; }

private:
    std::string path_;
    std::vector<std::vector<std::string>> rows_;
};
