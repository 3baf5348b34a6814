/*
 * Runs a table of URLs through Browser::OpenURL while a recording opener is installed. An accepted
 * URL must reach the recorder exactly once without a refusal warning, and a rejected one must log
 * the warning and reach nothing. The opener is set through a static call, so it is reset at the
 * end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/net/Browser.h"
#include "engine/net/RecordingUrlOpener.h"

using engine::net::Browser;
using engine::net::RecordingUrlOpener;

namespace {

TEST(Browser, OpensOnlyWebAddresses) {
    auto recorder = std::make_shared<RecordingUrlOpener>();
    Browser::SetOpener(recorder);
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org/", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org/", false},
        {" https://example.org/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The recorder outlives the loop, so earlier openings would spoil this count.
        recorder->Clear();
        engine::LogCapture log;
        EXPECT_EQ(Browser::OpenURL(c.url), c.opened);
        EXPECT_EQ(recorder->Opened().size(), c.opened ? 1u : 0u);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Refused to open"), !c.opened);
    }
    Browser::SetOpener(nullptr);
}

}  // namespace
