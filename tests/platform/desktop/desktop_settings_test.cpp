// The settings a desktop run takes from its environment.
#include "platform/desktop/desktop_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/log_capture.h"

namespace atelier {
namespace {

// Sets the variables for each row, builds the settings with fromEnvironment and compares folders,
// offer and warning count. The environment belongs to the whole process, so HOME is put back
// afterwards and the other two are unset.
TEST(DesktopSettingsTest, TheFoldersAndTheOfferFollowTheEnvironment) {
    struct Case {
        const char* configHome;
        const char* offer;
        std::filesystem::path expectedConfig;
        int expectedOffer;
        size_t warnings;
    };
    // An empty offer quietly gives 150, while "lots" and "-5" give 150 with one warning each.
    const std::vector<Case> cases{
        {"/srv/config", "300", "/srv/config", 300, 0},
        {"", "", "/home/ana/.config", 150, 0},
        {"", "lots", "/home/ana/.config", 150, 1},
        {"", "-5", "/home/ana/.config", 150, 1},
    };
    const char* home = std::getenv("HOME");
    // Copied into a string because the setenv below may invalidate the pointer from getenv.
    const std::string savedHome = home ? home : "";
    ::setenv("HOME", "/home/ana", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        ::setenv("XDG_CONFIG_HOME", c.configHome, 1);
        ::setenv("ATELIER_OFFER_COINS", c.offer, 1);
        // A new capture for each row keeps one row's warnings out of the next count.
        testing::LogCapture log;
        const DesktopSettings settings = DesktopSettings::fromEnvironment();
        EXPECT_EQ(settings.home, "/home/ana");
        EXPECT_EQ(settings.configHome, c.expectedConfig);
        EXPECT_EQ(settings.offerCoins, c.expectedOffer);
        EXPECT_EQ(log.warnings().size(), c.warnings);
    }
    ::unsetenv("ATELIER_OFFER_COINS");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace atelier
