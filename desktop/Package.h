#pragma once

#include <string>

/// The asset package that the build puts beside the executables.
std::string defaultPackageFolder();

/// Throws `std::runtime_error` unless the folder exists and holds something.
void requirePackage(const std::string& folder);
