#pragma once

#include <string>
#include <vector>

/// What the model may say at the make-up station, by what is being done to her.
namespace makeup_voices {

using List = std::vector<std::string>;

List blush();
List rouge();
List brow();
List shadow();
List eyelash();
/// For an item picked from the grid; empty for a type that she has no word for.
List forItem(const std::string& type);

}  // namespace makeup_voices
