#pragma once

#include <exception>
#include <type_traits>

// No exception crosses a public procedure: each traps its own failure and gives its caller a failure value.
// These helpers trap it and keep the reason: while debug mode is on, the debug trace gets
// "<where> failed: <cause>", where naming the procedure. While it is off they write nothing.

// Writes the failure to the debug trace: the number and description of a database error, the text of any other
// standard exception, "unknown failure" for anything else. A statement in the text has every value that
// stands beside a comparison or in an INSERT masked. Call it from a catch block; never throws.
void traceFailure(const char* where, std::exception_ptr failure = std::current_exception()) noexcept;

// Gives what step gives; when step fails, traces the failure and gives failure instead.
template <class Step>
std::invoke_result_t<Step&> trapped(const char* where, std::invoke_result_t<Step&> failure, Step&& step) noexcept {
    try {
        return step();
    } catch (...) {
        traceFailure(where);
    }
    return failure;
}

// Runs step; when it fails, traces the failure and goes on.
template <class Step> void trapped(const char* where, Step&& step) noexcept {
    try {
        step();
    } catch (...) {
        traceFailure(where);
    }
}
