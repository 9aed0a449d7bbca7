#pragma once

namespace kickvale {

// Where the menu sends players: the game's store page (also the link in the share text) and
// the page for rating it. Fixed here, never built from input.
struct MenuLinks {
    static constexpr const char* kAppId = "com.kickvale.football";
    static constexpr const char* kStorePage =
        "https://play.google.com/store/apps/details?id=com.kickvale.football";
    static constexpr const char* kRatingPage =
        "https://play.google.com/store/apps/details?id=com.kickvale.football&showAllReviews=true";
};

}  // namespace kickvale
