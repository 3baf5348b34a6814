// The ad-network choice per ad type: the four show behaviours, with the weighted draw pinned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WrenlyFixture.h"
#include "engine/core/Log.h"

namespace servicestest {
namespace {

using engine::LogLevel;
using wrenly::Wrenly;

// A network row reads network id, type id, network name, type name and weight, all as text. Rows
// with the same type id form one group, and the choice is made within that group.
class WrenlyAdsChoice : public WrenlyFixture {
protected:
    // The names of n successive choices for "interstitial".
    static std::vector<std::string> Choices(int n, const std::function<void(const std::string&)>& after = {}) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) {
            names.push_back(Wrenly::NextAdNetworkForType("interstitial").NetworkName);
            // Runs before the next choice, so a failure reported here can steer the one that
            // follows.
            if (after) after(names.back());
        }
        return names;
    }
    // B and C share a weight on purpose, which lets the tests pin how ties are ordered: B before C
    // when going from the heaviest, C before B when going from the lightest.
    static std::vector<NetworkRow> ABC() {
        return {{"1", "7", "A", "interstitial", "1"}, {"2", "7", "B", "interstitial", "3"},
                {"3", "7", "C", "interstitial", "3"}};
    }
};

TEST_F(WrenlyAdsChoice, RandomPicksInProportionAndADrawOfTheTotalPicksNothing) {
    StartWith(Document({{"1", "7", "A", "interstitial", "1"}, {"2", "7", "B", "interstitial", "3"},
                        {"3", "8", "Z", "video", "0"}},
                       {}));
    ASSERT_TRUE(Wrenly::Initialized());
    // The weights 1 and 3 add up to 4, so A owns the draws from 0 up to but not including 1, and B
    // those from 1 up to but not including 4. A draw of exactly 4 lies past both and yields the
    // empty choice.
    struct Case {
        float r;
        std::string expected;
    } cases[] = {{0.0f, "A"}, {0.999f, "A"}, {1.0f, "B"}, {3.999f, "B"}, {4.0f, ""}};
    for (const Case& c : cases) {
        PinDraw(c.r);
        engine::LogCapture log;
        auto next = Wrenly::NextAdNetworkForType("interstitial");
        EXPECT_EQ(next.NetworkName, c.expected) << c.r;
        // The id -1, the empty name and the error line come together; a caller can test any one of
        // them.
        EXPECT_EQ(next.NetworkId == -1, c.expected.empty()) << c.r;
        EXPECT_EQ(log.Contains(LogLevel::Error, "couldn't find ad type by id."), c.expected.empty()) << c.r;
    }
    // Z is alone in its group with weight 0, so even the lowest draw is not below its upper bound.
    PinDraw(0.0f);
    EXPECT_EQ(Wrenly::NextAdNetworkForType("video").NetworkId, -1) << "weight 0 is never picked";
}

TEST_F(WrenlyAdsChoice, EachShowTypeOffersItsSequence) {
    struct Case {
        const char* showType;
        // Metadata keyed by a network's name gives its number of shows in a row. B has no entry in
        // the cases below and gets one show per turn.
        std::vector<std::pair<std::string, std::string>> extraMeta;
        std::vector<NetworkRow> networks;
        std::function<void(const std::string&)> report;  // after each choice
        std::vector<std::string> expected;
    };
    auto failOn = [](std::vector<int> calls) {
        // Held by shared pointer because the returned callable is copied into a std::function and
        // copied again with the case; the copies must go on with one count. Choices are counted
        // from 1.
        auto n = std::make_shared<int>(0);
        return [n, calls](const std::string& name) {
            ++*n;
            for (int c : calls)
                if (c == *n) Wrenly::ReportAdNetworkFail("interstitial", name);
        };
    };
    // In the "3" case choices 1 and 2 both give A; the failures after choices 2, 3 and 4 then move
    // on to C, to B and back to A. In the last case the failure after choice 1 moves to B at once,
    // and A's next turn has its full two shows again.
    const Case cases[] = {
        {"1", {}, ABC(), {}, {"B", "C", "A", "B", "C", "A"}},
        // Until a failure, then the next heavier; after the heaviest, the lightest again.
        {"3", {}, ABC(), failOn({2, 3, 4}), {"A", "A", "C", "B", "A"}},
        {"2", {{"A", "2"}}, {{"1", "7", "A", "interstitial", "1"}, {"2", "7", "B", "interstitial", "3"}}, {},
         {"A", "A", "B", "A", "A", "B"}},
        // A failure during A's first show skips the rest of its turn.
        {"2", {{"A", "2"}}, {{"1", "7", "A", "interstitial", "1"}, {"2", "7", "B", "interstitial", "3"}}, failOn({1}),
         {"A", "B", "A", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("show_type ") + c.showType);
        // The library keeps its place in the sequence in static state, which would otherwise carry
        // over into the next case.
        ResetLibrary();
        auto meta = c.extraMeta;
        meta.push_back({"show_type", c.showType});
        StartWith(Document(c.networks, meta));
        EXPECT_EQ(Choices(static_cast<int>(c.expected.size()), c.report), c.expected);
    }
}

TEST_F(WrenlyAdsChoice, ASuccessBringsTheStackBackToTheLightest) {
    StartWith(Document(ABC(), {{"show_type", "3"}}));
    // Reported before any choice was made, yet it still moves the stack on from A, so the first
    // choice is C.
    Wrenly::ReportAdNetworkFail("interstitial", "A");
    EXPECT_EQ(Wrenly::NextAdNetworkForType("interstitial").NetworkName, "C");
    // Without this report the stack would stay at C, since only a failure moves it upwards.
    Wrenly::ReportAdNetworkSuccess("interstitial", "C");
    EXPECT_EQ(Wrenly::NextAdNetworkForType("interstitial").NetworkName, "A");
}

TEST_F(WrenlyAdsChoice, ShowsInARowWithNoCountLeftGiveUpInsteadOfLoopingForEver) {
    StartWith(Document({{"1", "7", "A", "interstitial", "1"}, {"2", "7", "B", "interstitial", "3"}},
                       {{"show_type", "2"}, {"A", "0"}, {"B", "-2"}}));
    // Repeated to show that a call that gave up leaves the state such that the next one gives up
    // too.
    for (int i = 0; i < 3; ++i) {
        engine::LogCapture log;
        auto next = Wrenly::NextAdNetworkForType("interstitial");
        EXPECT_EQ(next, (Wrenly::SupportedAdsNetwork{-1, ""}));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "couldn't find ad type by id."));
    }
}

TEST_F(WrenlyAdsChoice, AnUnknownShowTypeIsRandom) {
    // "7" is a number that names no behaviour, "x" is no number at all. Both end in the random
    // choice, but only "x" logs a conversion error.
    for (const char* showType : {"7", "x"}) {
        SCOPED_TRACE(showType);
        ResetLibrary();
        engine::LogCapture log;
        StartWith(Document(ABC(), {{"show_type", showType}}));
        EXPECT_EQ(log.Contains(LogLevel::Error, "GetMetadataValue converting error"), std::string(showType) == "x");
        // With weights 1, 3 and 3 the total is 7: A has the draws below 1, B those below 4 and C
        // those below 7. So 0.5 gives A and 6.5 gives C.
        PinDraw(0.5f);
        EXPECT_EQ(Choices(3), (std::vector<std::string>{"A", "A", "A"})) << "the lightest-first behaviours would not repeat A";
        PinDraw(6.5f);
        EXPECT_EQ(Wrenly::NextAdNetworkForType("interstitial").NetworkName, "C");
    }
}

TEST_F(WrenlyAdsChoice, GroupsAndListsFollowTheFirstEntries) {
    // Type id 7 appears first as "interstitial" and network id 1 first as "A"; those names stand
    // for the ids in the lists, and the later "banner" and "A-again" do not replace them.
    StartWith(Document({{"1", "7", "A", "interstitial", "1"}, {"2", "7", "B", "banner", "1"},
                        {"1", "9", "A-again", "video", "1"}},
                       {{"show_type", "1"}}));
    EXPECT_EQ(Wrenly::SupportedAdsTypes(),
              (std::vector<Wrenly::SupportedAdsType>{{7, "interstitial"}, {9, "video"}}));
    EXPECT_EQ(Wrenly::SupportedAdsNetworks(), (std::vector<Wrenly::SupportedAdsNetwork>{{1, "A"}, {2, "B"}}));
    // B is listed here although its row says "banner", because membership goes by the type id.
    EXPECT_EQ(Wrenly::GetSupportedAdsNetworksForType("interstitial"),
              (std::vector<Wrenly::SupportedAdsNetwork>{{1, "A"}, {2, "B"}}));
    EXPECT_TRUE(Wrenly::IsAdTypeSupported("interstitial"));
    EXPECT_FALSE(Wrenly::IsAdTypeSupported("banner")) << "the group is known under its first name only";
    EXPECT_FALSE(Wrenly::IsAdTypeSupported("Interstitial"));
    EXPECT_TRUE(Wrenly::IsAdNetworkSupported("B"));
    EXPECT_FALSE(Wrenly::IsAdNetworkSupported("A-again"));
    // A choice returns the name in the row that was picked, even where the network list knows the
    // same id under another name.
    EXPECT_EQ(Wrenly::NextAdNetworkForType(9).NetworkName, "A-again");
    engine::LogCapture log;
    EXPECT_EQ(Wrenly::NextAdNetworkForType("banner").NetworkId, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "couldn't find ad type by name: banner"));
}

TEST_F(WrenlyAdsChoice, BeforeAConfigurationNothingIsSupported) {
    engine::LogCapture log;
    EXPECT_TRUE(Wrenly::SupportedAdsTypes().empty());
    EXPECT_TRUE(Wrenly::SupportedAdsNetworks().empty());
    EXPECT_FALSE(Wrenly::IsAdTypeSupported("interstitial"));
    EXPECT_EQ(Wrenly::NextAdNetworkForType("interstitial"), (Wrenly::SupportedAdsNetwork{-1, ""}));
    EXPECT_EQ(Wrenly::NextAdNetworkForType(3), (Wrenly::SupportedAdsNetwork{-1, ""}));
    EXPECT_TRUE(Wrenly::GetSupportedAdsNetworksForType("video").empty());
    // Has no check of its own; it must simply return when there is no configuration to count the
    // failure against.
    Wrenly::ReportAdNetworkFail("interstitial", "A");
    EXPECT_FALSE(Wrenly::CrossPromoInitialized());
    EXPECT_EQ(Wrenly::GetPromoData(), nullptr);
    Wrenly::CrossPromoAdClicked(nullptr);
    EXPECT_EQ(log.Count("Couldn't access CrossPromoManager, probably Wrenly is not initialized!"), 2u);
}

}  // namespace
}  // namespace servicestest
