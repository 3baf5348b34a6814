/*
 * Tests the cache of downloaded content at three depths: the byte format, the store that keeps
 * assets in one file, and the manager that brings that file in line with a content list. The
 * fixture puts a fake HTTP client in place, so a test scripts the responses and counts the
 * requests. The manager tests fill the file, run Process, step frames where a download is pending,
 * and then read the file through a new LocalContent, which shows what reached the disk instead of
 * what a live object holds. The last test takes the whole way through the Wrenly facade, from the
 * configuration document to the finished asset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/Http.h"
#include "services/content_cache/ContentCacheFormat.h"
#include "services/content_cache/ContentManager.h"
#include "services/content_cache/LocalContent.h"
#include "services/wrenly/Wrenly.h"

namespace {

using engine::LogLevel;
using wrenly::Wrenly;
using wrenly::Config::ContentEntry;
using wrenly::Config::ContentType;
using wrenly::Content::ContentAsset;
using wrenly::Content::ContentCacheFormat;
using wrenly::Content::ContentManager;
using wrenly::Content::LocalContent;
using Bytes = std::vector<std::uint8_t>;

// Content of the shipped game comes over https like its document.
const std::string kHost = "https://cdn.brightloom.invalid/";

// The content list's side of an asset. The arguments take the file time stamp first, but
// ContentEntry holds the meta time stamp first, so the two change places in the initializer.
ContentEntry Entry(const std::string& name, ContentType type, std::int64_t fileTs = 1, std::int64_t metaTs = 1) {
    return ContentEntry{name, type, name + ".file", 1900000000, 3, "https://example.invalid/" + name, metaTs, fileTs};
}

// The cached side of an asset. File name, url, limit 1 and end 0 differ from what Entry gives for
// the same name, so a test can tell whether the settings were taken over.
ContentAsset Asset(const std::string& id, std::optional<Bytes> bytes, std::int64_t fileTs = 1, std::int64_t metaTs = 1) {
    return ContentAsset{id, ContentType::Image, id + ".old", std::move(bytes), fileTs, metaTs, "old-url", 1, 0};
}

TEST(ContentCacheFormat, WritesAndReadsBackEveryAsset) {
    // The three differ in their payload: bytes that include a zero, no bytes at all, and an empty
    // vector. The last two must stay distinct after reading, since one is nullopt and the other is
    // not.
    std::vector<ContentAsset> assets = {Asset("a", Bytes{1, 2, 3, 0, 255}), Asset("b", std::nullopt, 7, 8),
                                        ContentAsset{"", ContentType::Video, "", Bytes{}, -1, 0, "", -5, 99}};
    Bytes file = ContentCacheFormat::Write(assets);
    EXPECT_EQ(ContentCacheFormat::Read(file, "WrenlyData.dat"), assets);
    EXPECT_TRUE(ContentCacheFormat::Read(ContentCacheFormat::Write({}), "x").empty());

    // No bytes, one byte, half the file and all but the last byte: each cut must end in a
    // runtime_error. Another exception type would leave the try block and fail the test.
    for (size_t cut : {size_t{0}, size_t{1}, file.size() / 2, file.size() - 1}) {
        Bytes broken(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
        try {
            ContentCacheFormat::Read(broken, "WrenlyData.dat");
            ADD_FAILURE() << "a file cut at " << cut << " was read";
        } catch (const std::runtime_error& e) {
            // rfind with position 0 can match at the very start alone, so this asks whether the
            // message begins with the name given to Read.
            EXPECT_EQ(std::string(e.what()).rfind("WrenlyData.dat: ", 0), 0u) << e.what();
        }
    }
}

// The store's limit is checked against this bound, so a bound below the real size would let a file
// grow past the limit. The cases take the extremes of the numbers, long texts, empty and missing
// payloads, and many equal assets.
TEST(ContentCacheFormat, TheSizeBoundIsNeverBelowTheFile) {
    const std::string longText(300, 'x');
    const std::vector<std::vector<ContentAsset>> cases = {
        {},
        {Asset("a", std::nullopt)},
        {ContentAsset{"", ContentType::Video, "", Bytes{}, INT64_MIN, INT64_MAX, "", INT32_MIN, -1}},
        {Asset(longText, Bytes(5000, 7)), Asset("b", Bytes(1, 1)), Asset(longText, Bytes{})},
        std::vector<ContentAsset>(50, Asset("same", Bytes{1, 2})),
    };
    for (const auto& assets : cases) {
        // The bound is a fixed part for the file plus one part for each asset. The limit test
        // further down calculates its room with the same two figures.
        std::size_t bound = ContentCacheFormat::kFileSizeBound;
        for (const ContentAsset& a : assets) bound += ContentCacheFormat::SizeBound(a);
        EXPECT_LE(ContentCacheFormat::Write(assets).size(), bound) << assets.size();
    }
}

class ContentCacheTest : public enginetest::EngineFixture {
protected:
    // The base runs first because the steps after it use the running engine. The fake client goes
    // in after the net module is installed, and the cache path lies in the test's own data
    // directory.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::ResetForTests();
        Wrenly::Reset();
        engine::net::Install(engine::Engine::Get());
        http_ = std::make_shared<engine::net::FakeHttpClient>();
        engine::net::Http::SetClient(http_);
        cacheFile_ = (dataDir_ / "WrenlyData.dat").string();
    }
    // Undoes the set-up with the engine last, so the facade and the client are let go while the
    // engine still runs.
    void TearDown() override {
        Wrenly::Reset();
        engine::net::Http::SetClient(nullptr);
        engine::Prefs::ResetForTests();
        EngineFixture::TearDown();
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on with
    // a shorter cache.
    void Cache(const std::vector<ContentAsset>& assets) {
        LocalContent local(cacheFile_);
        for (const ContentAsset& a : assets) ASSERT_TRUE(local.SaveAsset(a));
    }
    // Opens the file anew on each call, so the result does not depend on a manager or store that
    // the test still holds.
    std::vector<ContentAsset> OnDisk() const { return LocalContent(cacheFile_).GetAllAssets(); }
    // nullopt stands for a configuration without a content list. The handler is added before the
    // manager is handed out, because completion can already be raised inside Process.
    std::unique_ptr<ContentManager> Manager(std::optional<std::vector<ContentEntry>> entries) {
        auto manager = std::make_unique<ContentManager>(std::move(entries), cacheFile_);
        manager->OnContentDownloaded += {this, [this] { ++completions_; }};
        return manager;
    }

    std::shared_ptr<engine::net::FakeHttpClient> http_;
    std::string cacheFile_;
    int completions_ = 0;
};

TEST_F(ContentCacheTest, NewerSettingsAreTakenOverAndUnlistedAssetsDroppedWithoutAnyDownload) {
    // Against the list below, "keep" has the same file time (5) but an older meta time (1 against
    // 2), "same" is equal in both, and "gone" is not listed.
    Cache({Asset("keep", Bytes{9, 9}, 5, 1), Asset("gone", Bytes{1}), Asset("same", Bytes{2}, 5, 5)});
    ContentEntry keep = Entry("keep", ContentType::Gif, 5, 2);
    auto manager = Manager(std::vector<ContentEntry>{keep, Entry("same", ContentType::Image, 5, 5)});
    manager->Process();
    EXPECT_EQ(completions_, 1) << "nothing to fetch: reported during Process";
    EXPECT_TRUE(manager->IsReady());
    EXPECT_TRUE(http_->Requests().empty());

    std::vector<ContentAsset> disk = OnDisk();
    ASSERT_EQ(disk.size(), 2u);
    // The bytes 9, 9 stay because the file time did not change, while type, file name, url, limit
    // and end come from the entry. The parentheses keep the commas in the braces from splitting
    // the macro's arguments.
    EXPECT_EQ(disk[0], (ContentAsset{"keep", ContentType::Gif, "keep.file", Bytes{9, 9}, 5, 2,
                                     "https://example.invalid/keep", 3, 1900000000}));
    // With equal time stamps nothing is taken over: the asset still has "same.old" and "old-url",
    // although the entry names others.
    EXPECT_EQ(disk[1], Asset("same", Bytes{2}, 5, 5));
}

TEST_F(ContentCacheTest, NoContentListEmptiesTheCacheAtOnce) {
    Cache({Asset("a", Bytes{1})});
    auto manager = Manager(std::nullopt);
    manager->Process();
    EXPECT_EQ(completions_, 1);
    EXPECT_TRUE(OnDisk().empty());
}

// Four entries with four outcomes: "old" is fetched again since its file time goes from 1 to 2,
// "b" fails in the connection, "c" answers with status 500, and "v" is a video that needs no
// download.
TEST_F(ContentCacheTest, FailedDownloadsCountButAreNotCached) {
    Cache({Asset("old", Bytes{4}, 1)});
    http_->SetResponse(kHost + "old.file", 200, "new bytes");
    http_->SetFailure(kHost + "b.file", "connection reset");
    http_->SetResponse(kHost + "c.file", 500, "oops");
    auto manager = Manager(std::vector<ContentEntry>{Entry("old", ContentType::Image, 2), Entry("b", ContentType::Gif),
                                                     Entry("c", ContentType::Image), Entry("v", ContentType::Video)});
    engine::LogCapture log;
    manager->Process();
    // With requests under way, completion waits for later frames, unlike the case with nothing to
    // fetch. The count of 4 in the log includes the video.
    EXPECT_EQ(completions_, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Downloading 4"));
    Step(3);
    // Failures count as finished, so two failed downloads do not hold back the completion event,
    // and it is raised once for the whole run.
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(http_->Requests().size(), 3u) << "the video makes no request";
    EXPECT_EQ(log.Count("Failed while downloading file"), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Downloaded 9 bytes"));

    std::vector<ContentAsset> disk = OnDisk();
    ASSERT_EQ(disk.size(), 2u);
    EXPECT_EQ(disk[0].Id, "old");
    const std::string fresh = "new bytes";
    EXPECT_EQ(disk[0].Bytes, Bytes(fresh.begin(), fresh.end()));
    EXPECT_EQ(disk[0].FileTimestamp, 2);
    EXPECT_EQ(disk[1].Id, "v");
    // The video is cached with its settings but without bytes, so a reader has to check for
    // nullopt before it uses them.
    EXPECT_EQ(disk[1].Bytes, std::nullopt);
    ContentAsset found;
    EXPECT_FALSE(manager->GetAsset("b", found));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find an asset: b"));
}

TEST_F(ContentCacheTest, AnUnreadableCacheFileIsLoggedReadAsEmptyAndReplaced) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store opens the file.
    std::ofstream(cacheFile_, std::ios::binary) << "not a stream";
    engine::LogCapture log;
    LocalContent local(cacheFile_);
    EXPECT_TRUE(local.Assets().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't deserialize local content: " + cacheFile_ + ": "));
    // A store that could not read its file still takes new assets, and the save writes over the
    // unreadable content.
    ASSERT_TRUE(local.SaveAsset(Asset("a", Bytes{1})));
    EXPECT_EQ(OnDisk().size(), 1u);
}

TEST_F(ContentCacheTest, AnAssetThatWouldTakeTheCacheOverItsLimitIsRefusedAndTheFileStillReads) {
    constexpr std::size_t kLimit = 8192;
    const ContentAsset first = Asset("first", Bytes(1000, 1));
    // Bytes that bring the bound of the file with the second asset to exactly the limit.
    const std::size_t room = kLimit - ContentCacheFormat::kFileSizeBound - ContentCacheFormat::SizeBound(first) -
                             ContentCacheFormat::SizeBound(Asset("second", Bytes{}));
    // The limit itself is allowed: a payload of `room` bytes brings the bound to 8192 and is kept,
    // one byte more is refused.
    struct Case {
        std::size_t bytes;
        bool kept;
    } cases[] = {{room, true}, {room + 1, false}, {room * 10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Each case starts without a file, so the asset kept by the case before does not use up
        // room.
        std::filesystem::remove(cacheFile_);
        LocalContent local(cacheFile_, kLimit);
        ASSERT_TRUE(local.SaveAsset(first));
        engine::LogCapture log;
        EXPECT_EQ(local.SaveAsset(Asset("second", Bytes(c.bytes, 2))), c.kept);
        EXPECT_EQ(log.Contains(LogLevel::Error, "Couldn't cache second: the local content would grow past 8 KiB"), !c.kept);
        // The check compares the bound, which is at least the real size, so the file itself stays
        // within the limit too.
        EXPECT_LE(std::filesystem::file_size(cacheFile_), kLimit);
        EXPECT_EQ(LocalContent(cacheFile_, kLimit).Assets().size(), c.kept ? 2u : 1u) << "the file reads back";
    }

    // A batch keeps what fits, in order, with one write.
    std::filesystem::remove(cacheFile_);
    LocalContent local(cacheFile_, kLimit);
    // The payloads of "a" and "b" make 6000 bytes and fit into 8192, while "big" with 9000 does
    // not fit even alone. It is skipped without ending the batch, and the return value counts the
    // assets kept.
    EXPECT_EQ(local.SaveAssets({Asset("a", Bytes(3000, 1)), Asset("big", Bytes(9000, 2)), Asset("b", Bytes(3000, 3))}), 2);
    std::vector<ContentAsset> disk = LocalContent(cacheFile_, kLimit).GetAllAssets();
    ASSERT_EQ(disk.size(), 2u);
    EXPECT_EQ(disk[0].Id, "a");
    EXPECT_EQ(disk[1].Id, "b");

    // A file over the limit is not read at all.
    engine::LogCapture log;
    // The same file holds at least 6000 bytes of payload, so a store with a limit of 4096 refuses
    // it.
    EXPECT_TRUE(LocalContent(cacheFile_, 4096).Assets().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't deserialize local content: " + cacheFile_ + ": is larger than 4 KiB"));
}

TEST_F(ContentCacheTest, AValidConfigurationSynchronisesTheCacheAndRaisesTheFacadeEvent) {
    const std::string url = "http://config.brightloom.invalid/test.json";
    // The entry names its file without a host, and it is fetched from beside the document. The
    // time stamps arrive as strings, so "3" has to become the number 3 checked below.
    http_->SetResponse(url, 200, R"({"config_ts": "1", "adn_ts": "2", "cdn_ts": "3", "meta_ts": "4",
        "content": [{"name": "promo", "type": "image", "file": "promo.png", "filets": "3"}]})");
    http_->SetResponse("http://config.brightloom.invalid/promo.png", 200, "PNG");
    int raised = 0;
    Wrenly::OnContentDownloaded += {this, [&raised] { ++raised; }};
    ContentAsset asset;
    // Before Initialize the facade has no content and answers false.
    EXPECT_FALSE(Wrenly::GetAsset("promo", asset));
    Wrenly::Initialize(url, true);
    // The frames have to cover two requests in a row, as the file's address is known after the
    // document has been read.
    Step(6);
    EXPECT_TRUE(Wrenly::IsContentManagerReady());
    EXPECT_EQ(raised, 1);
    ASSERT_TRUE(Wrenly::GetAsset("promo", asset));
    EXPECT_EQ(asset.Bytes, (Bytes{'P', 'N', 'G'}));
    EXPECT_EQ(asset.FileTimestamp, 3);
    // The facade chooses its own cache path. This shows that it works in the test's directory, so
    // that OnDisk looks at the file it wrote.
    EXPECT_EQ(engine::Files::PersistentDataPath(), dataDir_.string());
    EXPECT_EQ(OnDisk().size(), 1u);
}

}  // namespace
