#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kickvale {

// One line of a driver script split into tokens at spaces and tabs. A token in double quotes
// may hold spaces; inside quotes \" is a quote and \\ a backslash.
class ScriptLine {
public:
    struct Token {
        std::string text;  // quotes removed
        bool quoted = false;
        std::size_t begin = 0;  // offset in the line
    };

    // False, with a reason, on an unterminated quote.
    bool Split(std::string_view line, std::string& error);

    const std::vector<Token>& Tokens() const { return tokens_; }
    std::size_t Size() const { return tokens_.size(); }
    const std::string& operator[](std::size_t i) const { return tokens_[i].text; }

    // Everything from token i to the end of the line, as written: lets a text with spaces go
    // unquoted. A rest that is one quoted token gives that token's text.
    std::string Rest(std::size_t i) const;

private:
    std::string line_;
    std::vector<Token> tokens_;
};

}  // namespace kickvale
