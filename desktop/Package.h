#pragma once

#include <string>

/// The asset package that the build puts beside the executables.
std::string defaultPackageFolder();
