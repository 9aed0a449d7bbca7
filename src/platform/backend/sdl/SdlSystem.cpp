/*
 * Opens links by starting xdg-open as a child process and keeps the process ids for Reap to
 * collect. OpenLink validates and records a link, then logs it or spawns the opener. Reap must be
 * called regularly, or finished openers stay behind as zombies.
 */
#include "platform/backend/sdl/SdlSystem.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/core/Log.h"

extern char** environ;

namespace kickvale {

// Does not block: an opener still running is left to itself.
SdlSystem::~SdlSystem() {
    Reap();
}

bool SdlSystem::IsOpenableLink(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= url.size()) return false;
    // A leading letter also rules out '-', so xdg-open cannot read the link as an option.
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return std::none_of(url.begin(), url.end(), [](char ch) {
        const unsigned char c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f;
    });
}

void SdlSystem::OpenLink(const std::string& url) {
    if (!IsOpenableLink(url)) {
        Log::Write("Link not opened, not a link: " + url);
        return;
    }
    // Recorded before the mode check, so OpenedLinks also lists links that are only logged.
    links_.push_back(url);
    if (!openLinks_) {
        Log::Write("Open link: " + url);
        return;
    }
    // The link is one argument of its own; no shell ever sees it.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (result != 0) {
        Log::Write(std::string("Link not opened, xdg-open could not start: ") +
                   std::strerror(result));
        return;
    }
    children_.push_back(pid);
}

void SdlSystem::Reap() {
    // waitpid gives 0 only while the child runs; its pid or an error both end the tracking.
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace kickvale
