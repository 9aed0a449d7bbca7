#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace kickvale {

// The game's diagnostic log: plain lines, no levels or prefixes. Recent lines are kept so that
// tests and the script driver can read what was logged.
class Log {
public:
    static void Write(std::string_view line);

    // Echo lines to standard output as they are written (on by default, off in tests).
    static void SetEcho(bool echo);

    // Lines are numbered from 0 in the order written; only the most recent kKeep are kept.
    static std::size_t LineCount();
    static const std::string* LineAt(std::size_t number);
    static void Clear();

    static constexpr std::size_t kKeep = 20000;
};

}  // namespace kickvale
