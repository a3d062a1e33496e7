// Store links as a desktop opens them: the store's web pages.
#include "ads/store_links.h"

#include <gtest/gtest.h>

namespace {

// The two market links with a web page keep their query: "details?id=com.studio.kite" moves behind
// the store's web address. A market address inside another link stays untouched, because the
// scheme counts at the link's start, and so does the search link.
TEST(StoreLinks, ADesktopOpensTheStoresWebPageAndOtherLinksAsTheyAre) {
    const struct {
        const char* link;
        const char* opened;
    } cases[] = {
        {"market://details?id=com.studio.kite",
         "https://play.google.com/store/apps/details?id=com.studio.kite"},
        {"market://developer?id=Example+Studio",
         "https://play.google.com/store/apps/developer?id=Example+Studio"},
        {"https://example.com/market://details?id=x", "https://example.com/market://details?id=x"},
        {"market://search?q=boxing", "market://search?q=boxing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storeWebPage(c.link), c.opened) << c.link;
}

} // namespace
