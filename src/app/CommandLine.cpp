/*
 * Turns the argument list into an AppOptions plus a verdict, driven by one table in which each
 * flag carries its name, whether it takes a value, and a function that stores it. Parse works in
 * two stages: the loop splits, looks up and applies one argument at a time, stopping at the first
 * error, and the checks after it test combinations. Mode flags go through SetMode, which lets at
 * most one mode be chosen. FlagNames lists the same table, while Usage is separate text.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#include "app/GameSetup.h"
#include "platform/core/Format.h"

namespace kickvale {
namespace {

using Mode = AppOptions::Mode;

// One row of the flag table. Parse uses takes to settle the value before it calls apply, so the
// function of a Value flag gets a non-empty string and that of a Nothing flag an empty one.
struct Flag {
    // MaybeValue takes the next argument only if it does not look like a flag: in "--check --seed
    // 7" the folder stays empty and --seed is read as a flag of its own.
    enum class Takes { Nothing, Value, MaybeValue };
    const char* name;
    Takes takes;
    // False, with a reason, when the value does not fit.
    std::function<bool(AppOptions&, const std::string&, std::string&)> apply;
};

bool SetMode(AppOptions& options, Mode mode, std::string& error) {
    if (options.mode != Mode::Play && options.mode != mode) {
        error =
            "--check, --script, --export-sounds, --screenshot, --replay, --solve and --bot "
            "cannot be combined";
        return false;
    }
    options.mode = mode;
    return true;
}

// from_chars skips no spaces and takes no plus sign, and for an unsigned type no minus sign
// either, so such text fails. 4294967296 fails through ec as out of range; "12x" converts 12 but
// leaves ptr on the x, which the comparison with end catches.
bool ParseSeed(const std::string& text, AppOptions& options, std::string& error) {
    std::uint32_t seed = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, seed);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        error = "--seed needs a whole number from 0 to 4294967295, got \"" + text + "\"";
        return false;
    }
    options.seed = seed;
    return true;
}

bool ParseSeconds(const std::string& text, AppOptions& options, std::string& error) {
    float seconds = 0.0f;
    // The finite test is needed beside the range: a NaN compares false with both limits and would
    // otherwise pass as a length.
    if (!ParseFloat(text, seconds) || !std::isfinite(seconds) || seconds < 0.0f ||
        seconds > GameSetup::kMaxSeconds) {
        error = "--seconds needs a number of seconds from 0 to " +
                FloatText(GameSetup::kMaxSeconds) + ", got \"" + text + "\"";
        return false;
    }
    options.seconds = seconds;
    // Records that a length was asked for, since a given 5 equals the default. A screenshot run
    // uses 1 second when this is false.
    options.secondsGiven = true;
    return true;
}

bool ParseTournaments(const std::string& text, AppOptions& options, std::string& error) {
    int count = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, count);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || count < 1 ||
        count > 100000) {
        error = "--tournaments needs a whole number of cups from 1 to 100000, got \"" + text + "\"";
        return false;
    }
    options.tournaments = count;
    return true;
}

const std::vector<Flag>& Flags() {
    // Built at the first call and kept until the program ends, so the pointers FindFlag hands out
    // stay valid. An apply function returns true for success; in the one-line ones, the assigned
    // true or the value after the comma is that result.
    static const std::vector<Flag> flags = {
        {"--help", Flag::Takes::Nothing,
         [](AppOptions& o, const std::string&, std::string& e) {
             return SetMode(o, Mode::Help, e);
         }},
        {"--version", Flag::Takes::Nothing,
         [](AppOptions& o, const std::string&, std::string& e) {
             return SetMode(o, Mode::Version, e);
         }},
        {"--headless", Flag::Takes::Nothing,
         [](AppOptions& o, const std::string&, std::string&) { return o.headless = true; }},
        {"--check", Flag::Takes::MaybeValue,
         [](AppOptions& o, const std::string& v, std::string& e) {
             // The folder is stored before the mode is tested; on a refusal Parse ends with ok
             // false, and the options are then only partly filled. When the flag is repeated, the
             // last one decides: --check a --check b leaves b.
             o.checkDir = v;
             return SetMode(o, Mode::Check, e);
         }},
        {"--script", Flag::Takes::Value,
         [](AppOptions& o, const std::string& v, std::string& e) {
             o.script = v;
             o.headless = true;
             return SetMode(o, Mode::Script, e);
         }},
        {"--export-sounds", Flag::Takes::Value,
         [](AppOptions& o, const std::string& v, std::string& e) {
             o.exportDir = v;
             return SetMode(o, Mode::ExportSounds, e);
         }},
        {"--screenshot", Flag::Takes::Value,
         [](AppOptions& o, const std::string& v, std::string& e) {
             o.screenshot = v;
             return SetMode(o, Mode::Screenshot, e);
         }},
        {"--record", Flag::Takes::Value,
         [](AppOptions& o, const std::string& v, std::string&) { return o.record = v, true; }},
        {"--replay", Flag::Takes::Value,
         [](AppOptions& o, const std::string& v, std::string& e) {
             o.replay = v;
             return SetMode(o, Mode::Replay, e);
         }},
        {"--out", Flag::Takes::Value,
         [](AppOptions& o, const std::string& v, std::string&) { return o.out = v, true; }},
        {"--data-dir", Flag::Takes::Value,
         [](AppOptions& o, const std::string& v, std::string&) { return o.dataDir = v, true; }},
        {"--assets", Flag::Takes::Value,
         [](AppOptions& o, const std::string& v, std::string&) { return o.assetsDir = v, true; }},
        {"--scenes", Flag::Takes::Value,
         [](AppOptions& o, const std::string& v, std::string&) {
             // Adds to the list instead of replacing, so --scenes a --scenes b keeps both folders
             // in the order given, where a repeated --assets keeps just the last.
             o.sceneDirs.push_back(v);
             return true;
         }},
        {"--seed", Flag::Takes::Value,
         [](AppOptions& o, const std::string& v, std::string& e) { return ParseSeed(v, o, e); }},
        {"--seconds", Flag::Takes::Value,
         [](AppOptions& o, const std::string& v, std::string& e) { return ParseSeconds(v, o, e); }},
        {"--solve", Flag::Takes::MaybeValue,
         [](AppOptions& o, const std::string& v, std::string& e) {
             o.solveTarget = v;
             o.headless = true;
             return SetMode(o, Mode::Solve, e);
         }},
        {"--solve-job", Flag::Takes::Value,
         [](AppOptions& o, const std::string& v, std::string& e) {
             o.solveJob = v;
             o.headless = true;
             return SetMode(o, Mode::SolveJob, e);
         }},
        {"--solve-from", Flag::Takes::Value,
         [](AppOptions& o, const std::string& v, std::string&) { return o.solveFrom = v, true; }},
        {"--solutions", Flag::Takes::Value,
         [](AppOptions& o, const std::string& v, std::string&) { return o.solutions = v, true; }},
        {"--bot", Flag::Takes::Nothing,
         [](AppOptions& o, const std::string&, std::string& e) {
             o.headless = true;
             return SetMode(o, Mode::Bot, e);
         }},
        {"--tournaments", Flag::Takes::Value,
         [](AppOptions& o, const std::string& v, std::string& e) {
             return ParseTournaments(v, o, e);
         }},
        {"--timings", Flag::Takes::Nothing,
         [](AppOptions& o, const std::string&, std::string&) { return o.timings = true; }},
    };
    return flags;
}

// Compares the whole name, so a shortened flag such as --sec is unknown. Null means there is no
// such flag.
const Flag* FindFlag(std::string_view name) {
    for (const Flag& flag : Flags()) {
        if (name == flag.name) return &flag;
    }
    return nullptr;
}

// A lone "-" and an empty string count as values, while "-5" counts as a flag. A value that starts
// with a dash must therefore be joined to its flag, as in --record=-run.
bool LooksLikeFlag(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-';
}

}  // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result result;
    AppOptions& options = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!LooksLikeFlag(arg)) {
            result.error = "unexpected argument \"" + arg + "\"";
            return result;
        }
        const std::size_t equals = arg.find('=');
        // Only the first equals sign splits, so --record=a=b gives the name --record and the value
        // a=b. Without one, equals is npos and substr takes the whole argument.
        const std::string name = arg.substr(0, equals);
        const Flag* flag = FindFlag(name);
        if (!flag) {
            result.error = "unknown flag " + name;
            return result;
        }
        using Takes = Flag::Takes;
        std::string value;
        const bool nextIsValue = i + 1 < args.size() && !LooksLikeFlag(args[i + 1]);
        if (equals != std::string::npos) {
            if (flag->takes == Takes::Nothing) {
                result.error = name + " takes no value";
                return result;
            }
            value = arg.substr(equals + 1);
        } else if (flag->takes == Takes::Value ||
                   (flag->takes == Takes::MaybeValue && nextIsValue)) {
            if (!nextIsValue) {
                result.error = name + " needs a value";
                return result;
            }
            // Steps over the value, which the loop would otherwise meet next and refuse as an
            // unexpected argument.
            value = args[++i];
        }
        // Catches empty values that were written out: --seed= and --check= are refused, and so is
        // --seed followed by an empty argument, while a bare --check goes through. The checks
        // after the loop rely on this: an empty out, solutions, solveFrom or record means that its
        // flag was not given.
        if (flag->takes != Takes::Nothing && value.empty() &&
            (flag->takes == Takes::Value || equals != std::string::npos)) {
            result.error = name + " needs a value";
            return result;
        }
        if (!flag->apply(options, value, result.error)) return result;
    }
    // This and the following checks wait until the last argument is read, so --out a.png
    // --screenshot NAME works as well as the reverse order.
    if (options.mode == Mode::Screenshot && options.out.empty()) {
        result.error = "--screenshot needs --out FILE.png";
        return result;
    }
    if (options.mode != Mode::Screenshot && !options.out.empty()) {
        result.error = "--out goes with --screenshot";
        return result;
    }
    if (options.mode == Mode::Solve && !options.solveTarget.empty() &&
        options.solveTarget.find_first_of("/\\") != std::string::npos) {
        result.error = "--solve takes a layout's name (or all), not a path";
        return result;
    }
    if (!options.solutions.empty() && options.mode != Mode::Solve && options.mode != Mode::Check &&
        options.mode != Mode::Bot) {
        result.error = "--solutions goes with --solve, --check or --bot";
        return result;
    }
    if (!options.solveFrom.empty() && options.mode != Mode::SolveJob) {
        result.error = "--solve-from goes with --solve-job";
        return result;
    }
    if (options.tournaments != 1 && options.mode != Mode::Bot) {
        result.error = "--tournaments goes with --bot";
        return result;
    }
    // Play needs no flag, so a plain --record FILE is accepted, while --record with --replay or
    // --bot is refused.
    if (!options.record.empty() && options.mode != Mode::Play && options.mode != Mode::Script) {
        result.error = "--record goes with play or --script";
        return result;
    }
    // Set nowhere else, so each early return above hands back ok false.
    result.ok = true;
    return result;
}

std::vector<std::string> CommandLine::FlagNames() {
    std::vector<std::string> names;
    for (const Flag& flag : Flags()) names.emplace_back(flag.name);
    return names;
}

// Written by hand beside the table: a new flag needs an entry in both, and the limits spelled out
// here, such as 3600 seconds, do not follow GameSetup::kMaxSeconds as the message in ParseSeconds
// does.
std::string CommandLine::Usage() {
    return "usage: kickvale [--headless] [options]        play, starting at the main menu\n"
           "       kickvale --check [DIR] [options]       validate scene and prefab files\n"
           "       kickvale --script FILE [options]       run a driver script headless\n"
           "       kickvale --replay FILE [--headless]    play a recording again\n"
           "       kickvale --export-sounds DIR           write every synthesised sound as WAV\n"
           "       kickvale --screenshot NAME --out FILE.png [--seconds S] [options]\n"
           "                                              picture screen NAME offscreen\n"
           "       kickvale --solve [LAYOUT|all] [options]\n"
           "                                              find and store a way through the\n"
           "                                              level layouts (docs/levels.md)\n"
           "       kickvale --bot [--seed N] [--tournaments K] [options]\n"
           "                                              play whole cups headless\n"
           "       kickvale --help | --version\n"
           "options:\n"
           "  --headless        no window: fixed 1/60 s frames, no sound device\n"
           "  --record FILE     record the run (play or --script) to FILE; the career is\n"
           "                    read into a copy and never changed\n"
           "  --data-dir DIR    persistent data folder (default $XDG_DATA_HOME/kickvale,\n"
           "                    else ~/.local/share/kickvale)\n"
           "  --assets DIR      assets folder (default: $KICKVALE_ASSETS, the installed or\n"
           "                    the source tree's assets)\n"
           "  --scenes DIR      another folder of scene files, searched after the assets'\n"
           "  --seed N          seed the random generator (0 to 4294967295)\n"
           "  --seconds S       how long a headless run lasts without a script (default 5),\n"
           "                    or a screen runs before its picture (default 1); 0 to 3600\n"
           "  --timings         at exit, print where the start-up time went\n"
           "  --solutions FILE  the layouts' solutions (default: beside the layouts,\n"
           "                    prefabs/levels/solutions.txt in the assets)\n"
           "  --tournaments K   how many cups --bot plays (default 1)\n"
           "  --solve-job LAYOUT:BALL  one search of --solve (its workers run this)\n"
           "  --solve-from MOVES  with --solve-job: a short search on from these moves\n"
           "                    (\"WAIT ANGLE LENGTH, ...\", or kick-off; the bot's fallback)\n"
           "  --out FILE.png    where --screenshot writes its picture\n"
           "  --help            this text\n"
           "  --version         the build's version (recordings replay on the same one)\n";
}

}  // namespace kickvale
