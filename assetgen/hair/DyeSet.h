#pragma once

#include <filesystem>
#include <vector>

#include "assetgen/hair/Dye.h"

namespace assetgen::hair {

/// The three kinds of dye that the dye station offers.
enum class DyeKind { Single, Mixed, Highlight };

/// One dye, numbered from 1 as in its grid.
struct DyeId {
    DyeKind kind = DyeKind::Single;
    int number = 1;
};

/// How many dyes of a kind there are.
constexpr int countOf(DyeKind kind) {
    return kind == DyeKind::Single ? 8 : 6;
}

/// Every dye, as assets/hair/ defines them.
class DyeSet {
public:
    /// Reads the colour table; throws if it is faulty or has the wrong number of colours.
    explicit DyeSet(const std::filesystem::path& table);

    /// Numbers beyond the last dye of a kind start again from the first.
    const Dye& operator[](DyeId id) const;

private:
    std::vector<Dye> dyes_[3];
};

}  // namespace assetgen::hair
