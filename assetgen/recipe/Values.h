#pragma once

#include <string>
#include <vector>

#include "assetgen/recipe/Variables.h"

namespace assetgen {

/// A value as it is written into a source: a string bare, anything else as JSON.
std::string toText(const Json& value);

/// A number, or a string that spells one; throws on anything else.
double toNumber(const Json& value);

std::vector<std::string> splitWords(const std::string& text);

/// Applies a helper with its arguments, such as "dark 0.3", to a value.
Json applyHelper(const Json& value, const std::string& call);

}  // namespace assetgen
