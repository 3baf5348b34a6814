#pragma once
// A fresh engine with content from `contentDir`, no stored answers, no waiting callback, touch as
// the input kind and the device in the United States unless a test moves it.

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SystemLocale.h"
#include "screens/input/ActiveInputHelper.h"
#include "services/gdpr/GDPRMain.h"

namespace gdprtest {

using Brightloom::GDPR::GDPRMain;
using engine::platform::ILocale;
using engine::platform::PlatformServices;

// A locale service that cannot answer.
class BrokenLocale final : public ILocale {
public:
    std::string CountryCode() const override { throw std::runtime_error("no locale service"); }
    std::string LanguageCode() const override { throw std::runtime_error("no locale service"); }
    std::string SystemLanguageName() const override { throw std::runtime_error("no locale service"); }
};

class GDPRFixture : public enginetest::EngineFixture {
protected:
    explicit GDPRFixture(std::string contentDir) : contentDir_(std::move(contentDir)) {}

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::ResetForTests();
        GDPRMain::_onFilledConsentsAction = nullptr;
        Device("US", "en");
        std::string error;
        ASSERT_TRUE(engine::Content::Initialize(contentDir_, error)) << error;
    }
    void TearDown() override {
        GDPRMain::_onFilledConsentsAction = nullptr;
        ActiveInputHelper::Reset();
        locale_.reset();
        engine::Content::Reset();
        EngineFixture::TearDown();
    }

    void Device(const char* country, const char* language) {
        UseLocale(std::make_shared<engine::platform::SystemLocale>(country, language));
    }
    void UseLocale(std::shared_ptr<ILocale> locale) {
        locale_.reset();
        locale_ = std::make_unique<PlatformServices::Scoped<ILocale>>(std::move(locale));
    }

    // The three stored answers, -1 for a missing one.
    static std::tuple<int, int, int> Stored() {
        auto get = [](const char* key) { return engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key) : -1; };
        return {get(GDPRMain::AnalyticsKey), get(GDPRMain::AdvertisementKey), get(GDPRMain::AppropriateAgeKey)};
    }
    // Whether the object at `path` under `root` is shown.
    static bool Shown(const engine::GameObject& root, const char* path) {
        engine::Transform* t = root.transform().Find(path);
        if (!t) ADD_FAILURE() << "no object " << path;
        return t && t->gameObject().activeInHierarchy();
    }

private:
    std::string contentDir_;
    std::unique_ptr<PlatformServices::Scoped<ILocale>> locale_;
};

}  // namespace gdprtest
