/*
 * Cuts a script line into tokens in one pass from left to right, and keeps a copy of the line so
 * that Rest can later return its tail with the original spacing.
 */
#include "app/ScriptLine.h"

namespace kickvale {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

// On failure the tokens before the bad one stay in place, so the result must be checked first. A
// blank line succeeds with no tokens.
bool ScriptLine::Split(std::string_view line, std::string& error) {
    line_ = std::string(line);
    tokens_.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        Token token;
        token.begin = i;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only a quote or another backslash; before other characters
                // it is kept, so "C:\dir" stays C:\dir.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    token.text += line[i++];
                } else {
                    token.text += c;
                }
            }
            if (!closed) {
                error = "a quote is not closed";
                return false;
            }
            if (i < line.size() && !IsSpace(line[i])) {
                error = "a closing quote must be followed by a space";
                return false;
            }
        } else {
            while (i < line.size() && !IsSpace(line[i])) token.text += line[i++];
        }
        tokens_.push_back(std::move(token));
    }
    return true;
}

std::string ScriptLine::Rest(std::size_t i) const {
    if (i >= tokens_.size()) return "";
    // With `log "a b" c`, Rest(1) keeps the quotes, because the quoted token is not the last one.
    if (i + 1 == tokens_.size() && tokens_[i].quoted) return tokens_[i].text;
    std::size_t end = line_.size();
    while (end > tokens_[i].begin && IsSpace(line_[end - 1])) --end;
    return line_.substr(tokens_[i].begin, end - tokens_[i].begin);
}

}  // namespace kickvale
