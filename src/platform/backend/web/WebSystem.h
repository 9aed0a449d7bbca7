#pragma once

#include <string>
#include <vector>

#include "platform/services/Services.h"

namespace kickvale {

// Links open in a new tab that has no way back to the game; only web, mail and store links
// are opened. A page cannot close itself, so quitting is not offered. The data folder lives
// on the browser's IndexedDB (see WebFileSystem).
class WebSystem : public SystemService {
public:
    explicit WebSystem(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

    void OpenLink(const std::string& url) override;
    void Quit() override;
    bool QuitRequested() const override { return false; }
    bool CanQuit() const override { return false; }
    const std::string& DataFolder() const override { return dataFolder_; }

    // http:, https:, mailto: or market:, and no spaces or control characters.
    static bool IsOpenableLink(const std::string& url);

private:
    std::string dataFolder_;
};

}  // namespace kickvale
