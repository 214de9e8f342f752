// Which addresses the desktop may open: web pages and mail, nothing else.
#include "platform/sdl/url_policy.h"

#include <gtest/gtest.h>

namespace atelier {
namespace {

TEST(UrlPolicy, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The refused cases include near misses of the accepted ones: a scheme with nothing after it,
    // a leading space and a line break inside an otherwise good address. The upper-case one shows
    // that letter case does not matter.
    for (Case c : {Case{"https://example.com/privacy", true}, Case{"http://example.com", true},
                   Case{"HTTPS://EXAMPLE.COM", true}, Case{"mailto:help@example.com?subject=Hi", true},
                   Case{"https://", false}, Case{"mailto:", false}, Case{"file:///etc/passwd", false},
                   Case{"javascript:alert(1)", false}, Case{"/usr/bin/xterm", false}, Case{"", false},
                   Case{" https://example.com", false}, Case{"https://example.com/\nrm", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isOpenableAddress(c.url), c.openable);
    }
}

}  // namespace
}  // namespace atelier
