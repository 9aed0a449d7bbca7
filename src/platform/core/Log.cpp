/*
 * Keeps a bounded queue of lines in one state shared by the process; a line's number is
 * firstNumber plus its place in the queue, so it stays the same when older lines drop out.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace kickvale {
namespace {

struct LogState {
    std::deque<std::string> lines;
    std::size_t firstNumber = 0;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(std::string_view line) {
    LogState& s = State();
    s.lines.emplace_back(line);
    if (s.lines.size() > kKeep) {
        s.lines.pop_front();
        ++s.firstNumber;
    }
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

std::size_t Log::LineCount() {
    return State().firstNumber + State().lines.size();
}

const std::string* Log::LineAt(std::size_t number) {
    LogState& s = State();
    if (number < s.firstNumber || number >= s.firstNumber + s.lines.size()) return nullptr;
    return &s.lines[number - s.firstNumber];
}

void Log::Clear() {
    LogState& s = State();
    // Numbering goes on after a clear: with 5 lines written, the next is number 5.
    s.firstNumber += s.lines.size();
    s.lines.clear();
}

}  // namespace kickvale
