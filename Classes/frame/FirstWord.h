#pragma once

#include <sstream>
#include <string>

/// The first word of what a stream writes of the value; a bool is "1" or "0".
template <class Value>
std::string firstWordOf(const Value& value) {
    std::stringstream stream;
    std::string word;
    stream << value;
    stream >> word;
    return word;
}
