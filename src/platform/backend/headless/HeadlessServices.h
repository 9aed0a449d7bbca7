#pragma once

#include <string>
#include <vector>

#include "platform/services/Services.h"

namespace kickvale {

// Banner, share sheet and system services of the headless backend: they record what they were
// asked and do nothing else.
class HeadlessBanner : public BannerService {
public:
    void Show() override { shown_ = true; }
    void Hide() override { shown_ = false; }
    bool IsShown() const override { return shown_; }

private:
    bool shown_ = false;
};

class HeadlessShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request) override { requests_.push_back(request); }
    const std::vector<ShareRequest>& Requests() const { return requests_; }

private:
    std::vector<ShareRequest> requests_;
};

class HeadlessSystem : public SystemService {
public:
    explicit HeadlessSystem(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}
    void OpenLink(const std::string& url) override { links_.push_back(url); }
    void Quit() override { quit_ = true; }
    bool QuitRequested() const override { return quit_; }
    bool CanQuit() const override { return canQuit_; }
    const std::string& DataFolder() const override { return dataFolder_; }
    const std::vector<std::string>& OpenedLinks() const { return links_; }
    // Plays a platform that cannot close the game (a browser tab).
    void SetCanQuit(bool canQuit) { canQuit_ = canQuit; }

private:
    std::string dataFolder_;
    std::vector<std::string> links_;
    bool quit_ = false;
    bool canQuit_ = true;
};

}  // namespace kickvale
