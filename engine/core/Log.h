#pragma once

#include <functional>
#include <source_location>
#include <string>

namespace engine {

enum class LogKind {
    Line,
    /// The text is the name of a file that could not be found or read.
    MissingFile,
    FailedAssertion,
};

using LogSink = std::function<void(LogKind, const std::string&)>;

/// Formats by the rules of printf.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

/// Writes one line to the engine log.
[[gnu::format(printf, 1, 2)]] void logLine(const char* pattern, ...);

/// Logs that a file is missing or damaged.
void reportBadFile(const std::string& name);

/// Logs a line unless it was already logged while `visit` stayed the same: a fault that repeats
/// many times a frame is told once a visit of a scene.
void logOncePer(const void* visit, const std::string& line);

/// An assertion: when the condition is false it logs "Assert failed:" with the message and the
/// place, and the program goes on. Returns the condition.
bool expect(bool condition, const std::string& message,
            std::source_location place = std::source_location::current());

/// Sends the log somewhere else; an empty sink means standard error.
void setLogSink(LogSink sink);

/// How an entry reads as a line of text.
std::string describe(LogKind kind, const std::string& text);

}  // namespace engine
