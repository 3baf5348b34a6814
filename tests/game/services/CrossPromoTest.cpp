// The run's cross-promotion fed with cached assets directly: candidates, counters and clicks.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "WrenlyFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "services/cross_promo/CrossPromoDataParser.h"
#include "services/cross_promo/CrossPromoManager.h"

namespace servicestest {
namespace {

using wrenly::Config::ContentType;
using wrenly::Content::ContentAsset;
using wrenly::CrossPromo::CrossPromoData;
using wrenly::CrossPromo::CrossPromoDataParser;
using wrenly::CrossPromo::CrossPromoManager;

// A cached video carries no bytes. The time stamps 5 and 6 are the baseline against which a test
// makes an asset newer.
ContentAsset Video(const std::string& id, int limit, const std::string& target, std::int64_t validTo = 0) {
    return ContentAsset{id, ContentType::Video, id + ".mp4", std::nullopt, 5, 6, target, limit, validTo};
}

ContentAsset Still(const std::string& id, ContentType type, std::vector<std::uint8_t> bytes) {
    return ContentAsset{id, type, id + ".png", std::move(bytes), 5, 6, "", 0, 0};
}

class CrossPromo : public WrenlyFixture {
protected:
    std::vector<std::uint8_t> Png() const {
        std::ifstream in(Fixture("still.png"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// The counters live in Prefs under the asset's id, so they outlast a manager. Each GetPromoData
// takes one show: a limit of 3 gives 2, 1, 0 and then -1.
TEST_F(CrossPromo, CountersRunDownAndOnlyNewerTimestampsRestartThem) {
    wrenly::Utils::TimeUtils::SetNowOverride(1000);
    int ready = 0;
    {
        // The block ends this manager's life, so the next one can know of the used shows through
        // the stored counter alone.
        CrossPromoManager manager;
        manager.OnInitialized += {this, [&ready] { ++ready; }};
        manager.FeedWithAssets({Video("crosspromo_a", 3, "t")});
        EXPECT_EQ(ready, 1);
        for (int expected : {2, 1, 0, -1}) EXPECT_EQ(manager.GetPromoData()->ShowCounter(), expected);
        EXPECT_TRUE(manager.Ready()) << "stays current for the run";
    }
    // The time stamps are still 5 and 6, so the stored counter stands and the limit of 3 is not
    // given again.
    CrossPromoManager next;
    next.FeedWithAssets({Video("crosspromo_a", 3, "t")});
    EXPECT_FALSE(next.Ready()) << "no shows left";
    EXPECT_EQ(next.GetPromoData(), nullptr);

    ContentAsset newer = Video("crosspromo_a", 4, "t");
    // Meta time 7 is above the stored 6, so the counter restarts at the new limit of 4, and the
    // first GetPromoData leaves 3.
    newer.MetaTimestamp = 7;
    CrossPromoManager restarted;
    restarted.FeedWithAssets({newer});
    ASSERT_TRUE(restarted.Ready());
    EXPECT_EQ(restarted.GetPromoData()->ShowCounter(), 3);
    EXPECT_EQ(engine::Prefs::GetString("MetaTimestamp_crosspromo_a"), "7");

    engine::Prefs::SetString("FileTimestamp_crosspromo_a", "not a number");
    // Building the data takes no show, so the full limit of 4 is seen here.
    EXPECT_EQ(CrossPromoData(newer).ShowCounter(), 4) << "a stored time stamp that is no number restarts";
}

TEST_F(CrossPromo, OnlyUnexpiredPromotionalVideosAreCandidates) {
    wrenly::Utils::TimeUtils::SetNowOverride(1000);
    // With the time set to 1000, an end of 999 is past and an end of 1000 counts as past too: the
    // end must lie after now.
    const std::vector<ContentAsset> assets = {Video("trailer_x", 3, "t"), Video("crosspromo_old", 3, "t", 999),
                                              Video("crosspromo_now", 3, "t", 1000), Still("crosspromo_pic", ContentType::Image, {})};
    CrossPromoManager manager;
    manager.FeedWithAssets(assets);
    EXPECT_FALSE(manager.Ready()) << "past, ending now, not a video, not promotional";
    // An asset whose id is not promotional leaves no counter behind in Prefs.
    EXPECT_FALSE(engine::Prefs::HasKey("ShowCounter_trailer_x"));

    CrossPromoManager forever;
    forever.FeedWithAssets({Video("crosspromo_open", 1, "t", 0)});
    EXPECT_TRUE(forever.Ready()) << "validto 0 never ends";
}

// The two ids are joined by what follows the underscore: crosspromo_x takes its still from
// crosspromostatic_x. A missing or unusable still leaves the video ready, just without a
// StaticFrame.
TEST_F(CrossPromo, TheStillImageIsTheImageOfTheSameSuffix) {
    struct Case {
        const char* name;
        ContentAsset still;
        bool hasFrame;
    };
    const Case cases[] = {
        {"image", Still("crosspromostatic_x", ContentType::Image, Png()), true},
        {"gif", Still("crosspromostatic_x", ContentType::Gif, Png()), false},
        {"other suffix", Still("crosspromostatic_y", ContentType::Image, Png()), false},
        {"not decodable", Still("crosspromostatic_x", ContentType::Image, {1, 2, 3}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four cases take a show from the same id with a limit of 2. Without the reset the
        // third case would find the counter at 0 and no promotion ready.
        ResetLibrary();
        CrossPromoManager manager;
        engine::LogCapture log;
        manager.FeedWithAssets({Video("crosspromo_x", 2, "t"), c.still});
        ASSERT_TRUE(manager.Ready());
        auto data = manager.GetPromoData();
        EXPECT_EQ(data->StaticFrame != nullptr, c.hasFrame);
        if (c.hasFrame) {
            EXPECT_EQ(data->StaticFrame->width(), 6);
        }
        // The gif and the other suffix are passed over in silence. An error is logged just for an
        // image of the right suffix that cannot be decoded.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Couldn't extract a texture from asset crosspromostatic_x: "),
                  std::string(c.name) == "not decodable");
    }
}

TEST_F(CrossPromo, AClickEndsEveryPromotionOfTheSameTarget) {
    CrossPromoManager manager;
    manager.FeedWithAssets({Video("crosspromo_a", 3, "store/1"), Video("crosspromo_b", 3, "store/1"),
                            Video("crosspromo_c", 3, "store/2")});
    engine::LogCapture log;
    // A null promotion is logged and changes no counter, so the run can go on with the real click.
    manager.CrossPromoAdClicked(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cross Promo Data in CrossPromoAdClicked function is null"));
    auto shown = manager.GetPromoData();
    manager.CrossPromoAdClicked(shown);
    // The test does not fix which of the three is shown, so it takes the target from the one it
    // got.
    const std::string& target = shown->VideoAsset.TargetUrl;
    for (const char* id : {"crosspromo_a", "crosspromo_b", "crosspromo_c"}) {
        // True when the id shares the clicked target. For store/1 it holds for a and b, and for
        // store/2 it holds for c alone.
        bool sameTarget = (target == "store/1") == (std::string(id) != "crosspromo_c");
        // The default of -9 keeps a missing counter from passing as one that was set to 0.
        EXPECT_EQ(engine::Prefs::GetInt(std::string("ShowCounter_") + id, -9) == 0, sameTarget) << id;
    }
}

// Parse hands its result over through the event. An image that cannot be decoded still raises it,
// with null, so a listener must check the pointer.
TEST_F(CrossPromo, TheParserGivesVideosAsTheyAreAndImagesAsStills) {
    CrossPromoDataParser parser;
    std::vector<std::shared_ptr<CrossPromoData>> parsed;
    parser.OnFinishedParsing += {this, [&parsed](const std::shared_ptr<CrossPromoData>& d) { parsed.push_back(d); }};
    parser.Parse(Video("crosspromo_a", 1, "t"));
    parser.Parse(Still("s", ContentType::Image, Png()));
    engine::LogCapture log;
    parser.Parse(Still("bad", ContentType::Image, {0}));
    parser.Parse(Still("g", ContentType::Gif, Png()));
    // Four assets went in. The video, the good image and the bad image each raise the event, in
    // that order, which fixes the indices below.
    ASSERT_EQ(parsed.size(), 3u) << "a gif raises nothing";
    EXPECT_EQ(parsed[0]->PrefId(), "crosspromo_a");
    ASSERT_NE(parsed[1]->StaticFrame, nullptr);
    EXPECT_EQ(parsed[2], nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't extract a texture from asset bad: "));
}

}  // namespace
}  // namespace servicestest
