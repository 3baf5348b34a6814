#pragma once
// A fresh run of the in-house library per test: stored settings, the library's state, the
// adapters and the platform stand-ins are reset; the draw of the weighted pick and the library's
// clock can be pinned. Documents are served by a fake HTTP client, or by the loopback server for
// the tests that use the real client.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EngineFixture.h"
#include "engine/core/Prefs.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/Http.h"
#include "engine/platform/CallRecorder.h"
#include "engine/platform/PlatformServices.h"
#include "services/wrenly/AdsNetworkEngine.h"
#include "services/wrenly/AdsNetworkMediation.h"
#include "services/wrenly/RandomWeightedPicker.h"
#include "services/wrenly/TimeUtils.h"
#include "services/wrenly/Wrenly.h"
#include "services/wrenly/WrenlyAdsManager.h"

namespace servicestest {

class WrenlyFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetLibrary();
        engine::net::Install(engine::Engine::Get());
        engine::platform::Install(engine::Engine::Get());
        http_ = std::make_shared<engine::net::FakeHttpClient>();
        engine::net::Http::SetClient(http_);
    }
    void TearDown() override {
        ResetLibrary();
        engine::net::Http::SetClient(nullptr);
        EngineFixture::TearDown();
    }
    static void ResetLibrary() {
        wrenly::Wrenly::Reset();
        wrenly::Ads::Networks::AdsNetworkEngine::Reset();
        wrenly::Ads::Networks::Mediation::AdsNetworkMediation::Reset();
        wrenly::Utils::WeightedDraw::Override() = nullptr;
        wrenly::Utils::TimeUtils::ClearNowOverride();
        engine::platform::PlatformServices::ResetAll();
        engine::platform::CallRecorder::ClearJournal();
        engine::Prefs::ResetForTests();
    }

    // Starts the library in debug mode on a document the fake client serves, and waits for it.
    void StartWith(const std::string& document, const std::string& url = "http://config.test/doc.json") {
        http_->SetResponse(url, 200, document);
        wrenly::Wrenly::Initialize(url, true);
        Step(3);
    }
    // Steps frames until the condition holds (real-time transfers need real time), at most seconds.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void PinDraw(float r) {
        wrenly::Utils::WeightedDraw::Override() = [r](float) { return r; };
    }
    static std::string Fixture(const std::string& name) {
        return (std::filesystem::path(WOODHEW_FIXTURES_DIR) / "services" / "wrenly" / name).string();
    }

    std::shared_ptr<engine::net::FakeHttpClient> http_;
};

struct NetworkRow {
    std::string id, typeId, name, type, weight;
};

// A document with these networks and remote settings.
inline std::string Document(const std::vector<NetworkRow>& networks,
                            const std::vector<std::pair<std::string, std::string>>& meta) {
    nlohmann::json doc = {{"app_id", "test"}, {"config_ts", "1"}, {"adn_ts", "1"}, {"cdn_ts", "1"}, {"meta_ts", "1"}};
    doc["networks"] = nlohmann::json::array();
    for (const NetworkRow& n : networks)
        doc["networks"].push_back(
            {{"network_id", n.id}, {"type_id", n.typeId}, {"network_iid", n.name}, {"type_iid", n.type}, {"weight", n.weight}});
    doc["meta"] = nlohmann::json::array();
    for (const auto& [k, v] : meta) doc["meta"].push_back({{"key", k}, {"value", v}});
    return doc.dump();
}

}  // namespace servicestest
