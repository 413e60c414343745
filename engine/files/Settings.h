#pragma once

#include <string>

/// Switches that are kept from one run to the next, in the user's data folder. A damaged file, or
/// one larger than a few kilobytes, means the defaults; when it can't be written, a change still
/// holds for this run.
namespace engine::settings {

bool getFlag(const std::string& key, bool fallback);
void setFlag(const std::string& key, bool value);
/// Forgets what is in memory, so that the next call reads the file as a new run would.
void reload();

}  // namespace engine::settings
