/*
 * Formats messages and hands each to one sink, or to standard error while none is set. Every entry
 * ends in `write`, which gives a sink the kind and the bare text, and applies `describe` only for
 * standard error. Lines that may repeat pass a filter first.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <set>
#include <utility>

namespace engine {
namespace {

LogSink& currentSink() {
    static auto& sink = *new LogSink;
    return sink;
}

[[gnu::format(printf, 1, 0)]] std::string formatList(const char* pattern, va_list arguments) {
    va_list measured;
    va_copy(measured, arguments);
    // Measuring uses up a list, so it gets the copy. A failed measurement is negative and becomes
    // an empty text.
    std::string text(std::max(0, std::vsnprintf(nullptr, 0, pattern, measured)), '\0');
    va_end(measured);
    // The extra byte is the terminator, which lands on the string's own: "abc" has size 3 and 4
    // bytes are written.
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    return text;
}

void write(LogKind kind, const std::string& text) {
    if (currentSink()) {
        currentSink()(kind, text);
    } else {
        std::fprintf(stderr, "%s\n", describe(kind, text).c_str());
    }
}

}  // namespace

std::string format(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    std::string text = formatList(pattern, arguments);
    va_end(arguments);
    return text;
}

void logLine(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    write(LogKind::Line, formatList(pattern, arguments));
    va_end(arguments);
}

void reportBadFile(const std::string& name) {
    write(LogKind::MissingFile, name);
}

void logOncePer(const void* visit, const std::string& line) {
    static const void* lastVisit = nullptr;
    static auto& logged = *new std::set<std::string>;
    // Only the latest `visit` is remembered, so going from A to B and back to A logs a line anew.
    if (std::exchange(lastVisit, visit) != visit) logged.clear();
    if (logged.insert(line).second) write(LogKind::Line, line);
}

bool expect(bool condition, const std::string& message, std::source_location place) {
    if (!condition) {
        write(LogKind::FailedAssertion,
              format("Assert failed: %s (%s function:%s line:%u)", message.c_str(),
                     place.file_name(), place.function_name(), place.line()));
    }
    return condition;
}

void setLogSink(LogSink sink) {
    currentSink() = std::move(sink);
}

std::string describe(LogKind kind, const std::string& text) {
    return kind == LogKind::MissingFile ? "Missing or damaged file: " + text : text;
}

}  // namespace engine
