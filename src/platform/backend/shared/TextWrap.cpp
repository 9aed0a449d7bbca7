/*
 * Breaks text into lines, or looks for a font size that makes breaking unnecessary, asking the
 * caller's measure for the widths. Lines cuts at '\n' and hands each piece to WrapParagraph, which
 * fills a line word by word and gives a word too wide for one line to SplitWord. FitSize works
 * apart from these and only returns a size.
 */
#include "platform/backend/shared/TextWrap.h"

#include <algorithm>

namespace kickvale {
namespace {

// Length of the UTF-8 sequence starting with lead byte c (1 for stray continuation bytes).
std::size_t SequenceLength(unsigned char c) {
    if (c >= 0xf0) return 4;
    if (c >= 0xe0) return 3;
    if (c >= 0xc0) return 2;
    return 1;
}

// Leaves the last piece in current, unpushed, so the next word can follow it on the same line.
void SplitWord(std::string_view word, int maxWidth, const TextWrap::Measure& measure,
               std::vector<std::string>& lines, std::string& current) {
    std::size_t i = 0;
    while (i < word.size()) {
        // Held to the bytes left, so a sequence cut short at the word's end stays inside it.
        const std::size_t n =
            std::min(SequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
        const std::string candidate = current + std::string(word.substr(i, n));
        // An empty line takes its character however wide it is; without that test the loop would
        // push empty lines for ever.
        if (!current.empty() && measure(candidate) > maxWidth) {
            lines.push_back(std::move(current));
            current.clear();
            continue;
        }
        current = candidate;
        i += n;
    }
}

// Runs of spaces between words stay as written ("POR   vs   NGA", a score "2  1"); a line break
// swallows the run it falls on.
void WrapParagraph(std::string_view paragraph, int maxWidth, const TextWrap::Measure& measure,
                   std::vector<std::string>& lines) {
    std::string current;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        const std::size_t wordStart = paragraph.find_first_not_of(' ', at);
        if (wordStart == std::string_view::npos) break;
        const std::string_view gap = paragraph.substr(at, wordStart - at);
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
        const std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
        at = wordEnd;
        // Spaces at the start of a paragraph are dropped, as current is still empty.
        std::string candidate =
            current.empty() ? std::string(word) : current + std::string(gap) + std::string(word);
        if (maxWidth <= 0 || measure(candidate) <= maxWidth) {
            current = std::move(candidate);
            continue;
        }
        if (!current.empty()) {
            lines.push_back(std::move(current));
            current.clear();
        }
        if (measure(word) <= maxWidth) {
            current = std::string(word);
        } else {
            SplitWord(word, maxWidth, measure, lines, current);
        }
    }
    // Pushed even when empty, so "a\n\nb" gives three lines and empty text gives one.
    lines.push_back(std::move(current));
}

}  // namespace

std::vector<std::string> TextWrap::Lines(std::string_view text, int maxWidth,
                                         const Measure& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        WrapParagraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                       : end - start),
                      maxWidth, measure, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

int TextWrap::FitSize(std::string_view text, int maxWidth, int size, int minSize,
                      const MeasureAt& measure) {
    // Also keeps minSize at most size - 1, as the clamp below needs.
    if (maxWidth <= 0 || minSize <= 0 || minSize >= size) return size;
    const auto widest = [&](int at) {
        int width = 0;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find('\n', start);
            const std::string_view line =
                text.substr(start, end == std::string_view::npos ? end : end - start);
            width = std::max(width, measure(at, line));
            if (end == std::string_view::npos) return width;
            start = end + 1;
        }
    };
    const int full = widest(size);
    if (full <= maxWidth) return size;
    // Widths grow about in step with the size; hinting makes the guess a pixel or two off.
    const long guess = static_cast<long>(size) * maxWidth / full;
    // At size 40 a width of 400 against 300 allowed gives a guess of 30. The first loop steps down
    // until the text fits or minSize is reached; the second steps up while the next size still
    // fits, stopping short of size, which is known to be too wide.
    int fitted = static_cast<int>(std::clamp(guess, static_cast<long>(minSize), size - 1L));
    while (fitted > minSize && widest(fitted) > maxWidth) --fitted;
    while (fitted + 1 < size && widest(fitted + 1) <= maxWidth) ++fitted;
    return fitted;
}

}  // namespace kickvale
