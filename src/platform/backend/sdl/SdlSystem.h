#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/services/Services.h"

namespace kickvale {

// Links open in the desktop's browser through xdg-open, started without a shell; offscreen
// (tools, tests) they are only logged. Quitting closes the window.
class SdlSystem : public SystemService {
public:
    SdlSystem(std::string dataFolder, bool openLinks)
        : dataFolder_(std::move(dataFolder)), openLinks_(openLinks) {}
    ~SdlSystem() override;
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    void OpenLink(const std::string& url) override;
    void Quit() override { quit_ = true; }
    bool QuitRequested() const override { return quit_; }
    const std::string& DataFolder() const override { return dataFolder_; }

    // Collects link openers that have finished; called once per frame.
    void Reap();
    const std::vector<std::string>& OpenedLinks() const { return links_; }

    // A scheme ("https:") and no spaces or control characters: nothing a program could take
    // for one of its options.
    static bool IsOpenableLink(const std::string& url);

private:
    std::string dataFolder_;
    bool openLinks_ = true;
    bool quit_ = false;
    std::vector<std::string> links_;
    std::vector<pid_t> children_;
};

}  // namespace kickvale
