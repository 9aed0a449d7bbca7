#pragma once

#include <memory>
#include <string>

namespace kickvale {

// The platform services the game asks for. Each backend provides a form of each; callbacks are
// delivered on the main thread at a frame boundary, never from inside the call that asked.

enum class AdShowCompletion { Completed, Skipped };

// Receives interstitial advert events. Default handlers ignore them.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnInitializationComplete() {}
    virtual void OnInitializationFailed(const std::string& /*errorKind*/,
                                        const std::string& /*message*/) {}
    virtual void OnAdUnitLoaded(const std::string& /*adUnitId*/) {}
    virtual void OnAdUnitFailedToLoad(const std::string& /*adUnitId*/,
                                      const std::string& /*errorKind*/,
                                      const std::string& /*message*/) {}
    virtual void OnAdUnitShowFailure(const std::string& /*adUnitId*/,
                                     const std::string& /*errorKind*/,
                                     const std::string& /*message*/) {}
    virtual void OnAdUnitShowStart(const std::string& /*adUnitId*/) {}
    virtual void OnAdUnitShowClick(const std::string& /*adUnitId*/) {}
    virtual void OnAdUnitShowComplete(const std::string& /*adUnitId*/, AdShowCompletion /*state*/) {
    }
};

// A listener is held weakly: alive expires when the listener is destroyed (a screen reload),
// and its pending events are then dropped.
class AdvertService {
public:
    virtual ~AdvertService() = default;
    virtual void Initialize(const std::string& gameId, bool testMode, AdListener& listener,
                            std::weak_ptr<void> alive) = 0;
    virtual void Load(const std::string& adUnitId, AdListener& listener,
                      std::weak_ptr<void> alive) = 0;
    virtual void Show(const std::string& adUnitId, AdListener& listener,
                      std::weak_ptr<void> alive) = 0;
};

class BannerService {
public:
    virtual ~BannerService() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
};

struct ShareRequest {
    std::string text;
    std::string subject;
    std::string filePath;  // empty: no file
    std::string mimeType;
    std::string chooserTitle;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const ShareRequest& request) = 0;
};

// Opening links, quitting, files in the persistent data folder and the device kind.
class SystemService {
public:
    virtual ~SystemService() = default;
    virtual void OpenLink(const std::string& url) = 0;
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    // False where the game cannot close itself (a browser tab): then it offers no way to quit.
    virtual bool CanQuit() const { return true; }
    virtual const std::string& DataFolder() const = 0;
    virtual bool FileExists(const std::string& path) const;
    virtual bool DeleteFile(const std::string& path);
    virtual bool RunsOnIOS() const { return false; }
};

}  // namespace kickvale
