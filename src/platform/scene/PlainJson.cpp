/*
 * Parses a plain subset of JSON into a nlohmann value by recursive descent. One cursor, p_, moves
 * forward over the text: Value looks at the next character and hands over to the reader for that
 * kind, which on success leaves p_ just behind what it read. False means "not read here", which
 * covers valid JSON outside the subset as well as broken text, and out may then be partly filled.
 */
#include "platform/scene/PlainJson.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace kickvale {
namespace {

using nlohmann::json;

// Deeper files go to nlohmann's parser, which does not recurse.
constexpr int kMaxDepth = 128;

// Holds pointers into the caller's text, which must outlive the reader. Each read is preceded by a
// test against end_, so the text needs no closing zero.
class Reader {
public:
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool Document(json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Anything but space after the value fails, so "{} x" is not accepted.
        return p_ == end_;
    }

private:
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Literal(std::string_view word) {
        // The length is compared first, so a text cut off at "tru" fails without reading past its
        // end.
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word) {
            return false;
        }
        p_ += word.size();
        return true;
    }

    // Expects space to be skipped already. depth counts the containers around the value: the
    // outermost one is entered with 1, so 128 nested levels pass and the 129th fails.
    bool Value(json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return Object(out, depth + 1);
            case '[':
                return Array(out, depth + 1);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                // The comma makes the result true whatever was assigned, which matters for false
                // and null below.
                return Literal("true") && ((out = true), true);
            case 'f':
                return Literal("false") && ((out = false), true);
            case 'n':
                return Literal("null") && ((out = nullptr), true);
            default:
                return Number(out);
        }
    }

    bool Object(json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        out = json::object();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') return ++p_, true;
        std::string key;
        for (;;) {
            // Also reached after a comma, where a quote must follow, so {"a":1,} fails.
            if (p_ == end_ || *p_ != '"' || !String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            // As nlohmann's parser does, a repeated key keeps its last value.
            if (!Value(out[key], depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') return ++p_, true;
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    bool Array(json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        out = json::array();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') return ++p_, true;
        for (;;) {
            // The element is added first and filled in place. The reference from back() stays good
            // because the nested call changes only that element, not this array.
            out.push_back(json());
            // After a trailing comma, as in [1,], the ']' lands in Number, which refuses it.
            if (!Value(out.back(), depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') return ++p_, true;
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    // Printable ASCII and the short escapes; \u, control characters and other bytes are not
    // ours to judge.
    bool String(std::string& out) {
        ++p_;
        out.clear();
        // run marks the start of the stretch not yet copied; it is appended in one go at an escape
        // or at the closing quote. For ab\ncd that is "ab", a newline, then "cd".
        const char* run = p_;
        for (;;) {
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') break;
            if (c < 0x20 || c >= 0x7f) return false;
            if (c != '\\') {
                ++p_;
                continue;
            }
            out.append(run, p_);
            if (++p_ == end_) return false;
            switch (*p_) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    return false;
            }
            run = ++p_;
        }
        out.append(run, p_);
        ++p_;
        return true;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // Up to 15 digits and a power of ten up to 22 are both exact doubles, so one product or
    // quotient of them is the correctly rounded value strtod gives too.
    static bool FewDigits(const char* d, const char* end, bool negative, json& out) {
        static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        // The point is dropped and counted in the exponent: 12.50e1 gives digits 1250 and exponent
        // -2 + 1 = -1, so 1250 / 10 = 125.
        std::int64_t digits = 0;
        int count = 0;
        int exponent = 0;
        bool fraction = false;
        for (; d != end && (Digit(*d) || *d == '.'); ++d) {
            if (*d == '.') {
                fraction = true;
                continue;
            }
            digits = digits * 10 + (*d - '0');
            // Leading zeros count as well, so 0.001 uses four of the 15.
            if (++count > 15) return false;
            if (fraction) --exponent;
        }
        if (d != end) {  // 'e' or 'E'
            ++d;
            const bool down = *d == '-';
            if (*d == '-' || *d == '+') ++d;
            // At most three characters keep written at 999 or below, so it cannot overflow; a
            // longer exponent such as 1e0005 is left to strtod.
            if (end - d > 3) return false;
            int written = 0;
            for (; d != end; ++d) written = written * 10 + (*d - '0');
            exponent += down ? -written : written;
        }
        // Keeps the index inside kTens, whose last entry is 1e22.
        if (exponent < -22 || exponent > 22) return false;
        const double value = exponent < 0 ? static_cast<double>(digits) / kTens[-exponent]
                                          : static_cast<double>(digits) * kTens[exponent];
        // The sign is applied to the double, not to the integer digits, so -0.0 stays negative
        // zero.
        out = static_cast<json::number_float_t>(negative ? -value : value);
        return true;
    }

    // JSON's number grammar; integers of up to 18 digits exactly, the rest as strtod reads the
    // same characters (as nlohmann's parser does); what overflows goes to nlohmann.
    bool Number(json& out) {
        const char* start = p_;
        const bool negative = p_ != end_ && *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !Digit(*p_)) return false;
        // A leading zero ends the integer part. In 012 the cursor stops at the 1, and the caller
        // fails on it because no separator or end follows.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        const char* integerEnd = p_;
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        if (whole) {
            const char* digits = start + (negative ? 1 : 0);
            // Eighteen nines still fit a signed 64-bit integer, so the loop below cannot overflow.
            if (integerEnd - digits > 18) return false;
            std::int64_t value = 0;
            for (const char* d = digits; d != integerEnd; ++d) value = value * 10 + (*d - '0');
            // The sign picks the stored kind, signed or unsigned, and FieldTraits<int> branches on
            // that kind.
            if (negative) {
                out = static_cast<json::number_integer_t>(-value);
            } else {
                out = static_cast<json::number_unsigned_t>(value);
            }
            return true;
        }
        if (FewDigits(start + (negative ? 1 : 0), p_, negative, out)) return true;
        // strtod needs a closing zero, which the viewed text may lack, so the token is copied.
        const std::string token(start, p_);
        char* used = nullptr;
        const double value = std::strtod(token.c_str(), &used);
        // strtod uses the locale's decimal point; where that is not '.', it stops early and the
        // length test catches it. 1e400 becomes infinite and is refused too.
        if (used != token.c_str() + token.size() || !std::isfinite(value)) return false;
        out = static_cast<json::number_float_t>(value);
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

bool PlainJson::Read(std::string_view text, json& out) {
    return Reader(text).Document(out);
}

}  // namespace kickvale
