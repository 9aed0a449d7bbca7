/*
 * Turns a Recording into line-based text and back. Write puts the header lines first, then the
 * number of frames, the frames with equal neighbours folded into one line, and a closing "end".
 * Parse expects a format line, takes header lines in free order until "frames", and then accepts
 * nothing but frames until "end". Quoted and LineReader mirror each other, as do InputLine and the
 * frame part of Parse, so a change on one side needs its match on the other. Parse refuses a text
 * whose format number is not kFormat.
 */
#include "platform/replay/Recording.h"

#include <charconv>
#include <cmath>
#include <type_traits>
#include <variant>

#include "platform/core/Format.h"

namespace kickvale {
namespace {

// Parse compares these two words one by one with literals of its own, so both places must change
// together.
constexpr const char* kMagic = "kickvale recording";

// A string in double quotes; quote, backslash and every byte outside printable ASCII escaped,
// so keys and texts of any bytes survive and the file stays plain text.
std::string Quoted(std::string_view text) {
    static const char* kHex = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        // Plain char may be signed; as unsigned, a byte such as 0xe9 passes the range test below
        // and indexes kHex with 14 and 9, giving \xe9.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string InputLine(const InputState& input) {
    std::string flags;
    if (input.pointerHeld) flags += 'h';
    if (input.pointerPressed) flags += 'p';
    if (input.pointerReleased) flags += 'r';
    if (input.backPressed) flags += 'b';
    // The dash holds the place of the flags, so that X stays the second word of the line.
    if (flags.empty()) flags = "-";
    return flags + " " + FloatText(input.pointerPosition.x) + " " +
           FloatText(input.pointerPosition.y);
}

// Write folds frames this calls equal into one, so any input field a replay needs must be compared
// here, or its changes are lost. Positions are compared exactly, with no tolerance.
bool SameInput(const InputState& a, const InputState& b) {
    return a.pointerHeld == b.pointerHeld && a.pointerPressed == b.pointerPressed &&
           a.pointerReleased == b.pointerReleased && a.backPressed == b.backPressed &&
           a.pointerPosition.x == b.pointerPosition.x && a.pointerPosition.y == b.pointerPosition.y;
}

// Reads the words of one line: plain words and quoted strings.
class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line) {}

    // False means either the end of the line or a malformed quoted string.
    bool Word(std::string& out) {
        Skip();
        if (at_ >= line_.size()) return false;
        if (line_[at_] == '"') return QuotedWord(out);
        const std::size_t start = at_;
        while (at_ < line_.size() && line_[at_] != ' ') ++at_;
        out = std::string(line_.substr(start, at_ - start));
        return true;
    }
    bool AtEnd() {
        Skip();
        return at_ >= line_.size();
    }

private:
    void Skip() {
        while (at_ < line_.size() && line_[at_] == ' ') ++at_;
    }
    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool QuotedWord(std::string& out) {
        out.clear();
        ++at_;
        while (at_ < line_.size()) {
            const char c = line_[at_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= line_.size()) return false;
            const char escaped = line_[at_++];
            if (escaped == '"' || escaped == '\\') {
                out += escaped;
            } else if (escaped == 'x' && at_ + 2 <= line_.size() && HexDigit(line_[at_]) >= 0 &&
                       HexDigit(line_[at_ + 1]) >= 0) {
                // Two hex digits make one byte: \x41 is 4 * 16 + 1 = 65, the letter A. The length
                // test above comes first, so neither digit is read past the line's end.
                out += static_cast<char>(HexDigit(line_[at_]) * 16 + HexDigit(line_[at_ + 1]));
                at_ += 2;
            } else {
                return false;
            }
        }
        return false;  // no closing quote
    }

    std::string_view line_;
    std::size_t at_ = 0;
};

// The whole text must be the number: "12a", an empty text and a value too large for T all fail.
// For floats, infinities and NaN are refused too.
template <class T>
bool Number(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return ParseFloat(text, out) && std::isfinite(out);
    } else {
        const char* end = text.data() + text.size();
        const auto result = std::from_chars(text.data(), end, out);
        return !text.empty() && result.ec == std::errc() && result.ptr == end;
    }
}

}  // namespace

// Nothing is checked here. For Parse to take the text back, version and screen must not be empty,
// step must be above 0 and at most 1, and there may be no more than kMaxFrames frames.
std::string Recording::Write() const {
    std::string out = std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
    out += "version " + Quoted(version) + "\n";
    out += "seed " + std::to_string(seed) + "\n";
    out += "step " + FloatText(step) + "\n";
    out += "screen " + Quoted(screen) + "\n";
    for (const auto& [name, value] : values)
        out += "value " + Quoted(name) + " " + Quoted(value) + "\n";
    for (const auto& [key, value] : store) {
        // Whatever is not an int is taken as a string; std::get would throw for any further type
        // added to the variant.
        if (const int* number = std::get_if<int>(&value)) {
            out += "store int " + Quoted(key) + " " + std::to_string(*number) + "\n";
        } else {
            out += "store text " + Quoted(key) + " " + Quoted(std::get<std::string>(value)) + "\n";
        }
    }
    out += "frames " + std::to_string(frames.size()) + "\n";
    for (std::size_t i = 0; i < frames.size();) {
        // Counts the run of frames equal to frames[i]. Frames A A A B give "A *3" and then "B",
        // with i going from 0 to 3 to 4; the "frames" line still says 4.
        std::size_t same = 1;
        while (i + same < frames.size() && SameInput(frames[i + same], frames[i])) ++same;
        out += InputLine(frames[i]);
        if (same > 1) out += " *" + std::to_string(same);
        out += "\n";
        i += same;
    }
    return out + "end\n";
}

// Clears out first and fills it while reading, so after a failure it may hold part of a recording;
// use it only when the result is true.
bool Recording::Parse(std::string_view text, Recording& out, std::string& error) {
    out = Recording();
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    std::size_t declaredFrames = 0;
    bool haveFrames = false;
    bool ended = false;
    bool haveSeed = false;
    bool haveStep = false;
    bool haveScreen = false;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    while (start < text.size()) {
        // Only '\n' ends a line. A '\r' before it stays in the last word, so a file with CRLF line
        // ends already fails at the format number. A final '\n' starts no further line.
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (ended) return fail("text after \"end\"");
        LineReader reader(line);
        std::string word;
        if (!reader.Word(word)) return fail("an empty line");
        if (lineNumber == 1) {
            std::string second;
            std::string format;
            int number = 0;
            if (word != "kickvale" || !reader.Word(second) || second != "recording" ||
                !reader.Word(format) || !Number(format, number) || !reader.AtEnd()) {
                return fail("not a kickvale recording");
            }
            if (number != kFormat) {
                return fail("recording format " + format + ", this build reads format " +
                            std::to_string(kFormat));
            }
            continue;
        }
        if (haveFrames) {
            if (word == "end" && reader.AtEnd()) {
                // Only too few frames can show up here; too many are refused as they are read.
                if (out.frames.size() != declaredFrames) {
                    return fail(std::to_string(out.frames.size()) + " frame(s) of " +
                                std::to_string(declaredFrames));
                }
                ended = true;
                continue;
            }
            InputState input;
            for (const char flag : word == "-" ? std::string() : word) {
                bool* target = flag == 'h'   ? &input.pointerHeld
                               : flag == 'p' ? &input.pointerPressed
                               : flag == 'r' ? &input.pointerReleased
                               : flag == 'b' ? &input.backPressed
                                             : nullptr;
                // Each letter may stand once: in "hh" the second h finds its flag already set and
                // fails.
                if (!target || *target) return fail("input flags \"" + word + "\"");
                *target = true;
            }
            std::string x, y, repeat;
            // The word can be empty when the line begins with a quoted empty string, which would
            // otherwise pass as a frame without flags.
            if (word.empty() || !reader.Word(x) || !reader.Word(y) ||
                !Number(x, input.pointerPosition.x) || !Number(y, input.pointerPosition.y)) {
                return fail("a frame is FLAGS X Y [*COUNT]");
            }
            std::size_t count = 1;
            if (reader.Word(repeat) &&
                (repeat.size() < 2 || repeat[0] != '*' || !Number(repeat.substr(1), count) ||
                 count == 0 || !reader.AtEnd())) {
                return fail("a repeat is *COUNT, 1 or more");
            }
            // Checked before the insert, so a huge count takes no memory. The frames held never
            // exceed the declared number, so the subtraction cannot wrap, while a sum could: with
            // 10 declared and 8 held, *3 is more than the 2 left.
            if (count > declaredFrames - out.frames.size()) {
                return fail("more frames than the " + std::to_string(declaredFrames) + " declared");
            }
            out.frames.insert(out.frames.end(), count, input);
            continue;
        }
        std::string a, b, c;
        // Each keyword belongs to one branch, so when a branch fails after taking words from the
        // reader, no other one matches and the line ends as not understood. A repeated version,
        // seed, step or screen replaces the earlier one; value and store lines are all kept, in
        // order.
        if (word == "version" && reader.Word(a) && reader.AtEnd()) {
            out.version = a;
        } else if (word == "seed" && reader.Word(a) && reader.AtEnd() && Number(a, out.seed)) {
            haveSeed = true;
        } else if (word == "step" && reader.Word(a) && reader.AtEnd() && Number(a, out.step) &&
                   out.step > 0.0f && out.step <= 1.0f) {
            haveStep = true;
        } else if (word == "screen" && reader.Word(a) && reader.AtEnd() && !a.empty()) {
            out.screen = a;
            haveScreen = true;
        } else if (word == "value" && reader.Word(a) && reader.Word(b) && reader.AtEnd()) {
            out.values.emplace_back(a, b);
        } else if (word == "store" && reader.Word(a) && reader.Word(b) && reader.Word(c) &&
                   reader.AtEnd() && (a == "int" || a == "text")) {
            int number = 0;
            if (a == "int" && !Number(c, number)) return fail("store int KEY NUMBER");
            out.store.emplace_back(
                b, a == "int" ? SettingsStore::Value(number) : SettingsStore::Value(c));
        } else if (word == "frames" && reader.Word(a) && reader.AtEnd() &&
                   Number(a, declaredFrames)) {
            if (declaredFrames > kMaxFrames) {
                return fail("more than " + std::to_string(kMaxFrames) + " frames");
            }
            // Version has no flag of its own: an empty one counts as not given. Value and store
            // lines must also come before this point, since later lines are read as frames.
            if (out.version.empty() || !haveSeed || !haveStep || !haveScreen) {
                return fail("the frames begin before version, seed, step and screen");
            }
            haveFrames = true;
        } else {
            return fail("not understood: \"" + std::string(line.substr(0, 60)) + "\"");
        }
    }
    if (lineNumber == 0) {
        error = "empty, not a kickvale recording";
        return false;
    }
    // Reached too when the text stops before any "frames" line, as "end" is only accepted after
    // one.
    if (!ended) {
        error = "cut short: no \"end\" after the frames";
        return false;
    }
    return true;
}

}  // namespace kickvale
