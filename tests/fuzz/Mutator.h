#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

/// Damages a seed file in a few random ways. The same seed of the generator gives the same inputs,
/// so that an input is found again by its number.
class Mutator {
public:
    /// `tokens` are spliced in whole: the words that a reader of the format looks for.
    Mutator(std::uint64_t seed, std::vector<std::string> seeds, std::vector<std::string> tokens);

    /// A damaged copy of one of the seeds, whose place it tells.
    std::string next(std::size_t& seedIndex);

private:
    std::size_t below(std::size_t bound) { return bound ? random_() % bound : 0; }
    std::size_t placeIn(const std::string& bytes) { return below(bytes.size() + 1); }
    void mutate(std::string& bytes);
    void replaceNumber(std::string& bytes);
    /// Makes a size or a count that the file declares huge: a PNG chunk's length or the picture's
    /// width or height, an ID3 tag's length, or in text a number or a repeated stretch.
    void lieAboutSize(std::string& bytes);
    void lieInPng(std::string& bytes);

    std::mt19937_64 random_;
    std::vector<std::string> seeds_;
    std::vector<std::string> tokens_;
};
