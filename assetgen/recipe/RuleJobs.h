#pragma once

#include <filesystem>

#include "assetgen/build/Job.h"
#include "assetgen/recipe/Variables.h"

namespace assetgen {

class SvgLibrary;

/// One variant of a rule that makes something.
struct Variant {
    /// "svg", "text" or "atlas".
    std::string kind;
    std::filesystem::path source;
    /// The rule's other fields, with their variables resolved.
    Json options;
    Variables variables;
};

/// Reads the variant's sources and returns the job that will write its outputs.
Job makeJob(const Variant& variant, SvgLibrary& library);

}  // namespace assetgen
