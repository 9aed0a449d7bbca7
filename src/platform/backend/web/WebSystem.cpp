/*
 * Vets links before the page opens them and answers a quit request with a log line.
 */
#include "platform/backend/web/WebSystem.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

// clang-format off
EM_JS(void, kv_open_link, (const char* url), { Module.kv.openLink(UTF8ToString(url)); });
// clang-format on

namespace kickvale {

bool WebSystem::IsOpenableLink(const std::string& url) {
    const std::size_t colon = url.find(':');
    // Something must follow the colon: "mailto:" alone is refused. A link starting with a colon
    // passes here but fails the scheme list with an empty name.
    if (colon == std::string::npos || colon + 1 >= url.size()) return false;
    std::string scheme = url.substr(0, colon);
    // Lowers a copy, so "HTTPS:" is accepted while the link itself is passed on unchanged.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A javascript: or data: link would run or show something as if it came from the game.
    if (scheme != "https" && scheme != "http" && scheme != "mailto" && scheme != "market") {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char ch) {
        // Unsigned, so bytes of 0x80 and above pass; as negative chars they would count as control
        // characters.
        const unsigned char c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f;
    });
}

void WebSystem::OpenLink(const std::string& url) {
    if (!IsOpenableLink(url)) {
        Log::Write("Link not opened, not a link: " + url);
        return;
    }
    Log::Write("Open link: " + url);
    kv_open_link(url.c_str());
}

void WebSystem::Quit() {
    Log::Write("Quit is not offered in the browser");
}

}  // namespace kickvale
