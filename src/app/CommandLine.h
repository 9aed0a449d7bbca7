#pragma once

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace kickvale {

// Reads the program's arguments (without the program name). A flag's value follows it
// ("--seed 7") or is joined to it ("--seed=7"); --check's folder may be left out.
class CommandLine {
public:
    struct Result {
        bool ok = false;
        AppOptions options;
        std::string error;  // when not ok: one line for the user
    };

    static Result Parse(const std::vector<std::string>& args);
    static std::string Usage();
    // Every flag it knows, for checking that Usage names them all.
    static std::vector<std::string> FlagNames();
};

}  // namespace kickvale
