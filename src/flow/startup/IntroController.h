#pragma once
// The intro scene: loads "GameStarter" in the background, waits for the player's consent on a
// first run, starts the outside services with the answers, plays the intro video (skippable once
// the load is ready) and then lets "GameStarter" replace it.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"

namespace engine {
class AsyncOperation;
class GameObject;
}
namespace engine::ui {
class RawImage;
}
namespace engine::video {
class VideoPlayer;
class VideoTexture;
}
namespace Game::Analytics {
class AnalyticsManager;
class SocialAnalytics;
}
namespace Game::Wrenly {
class WrenlyInit;
}

namespace Game {

class IntroController : public engine::Behaviour, public engine::di::IInjectable {
public:
    static constexpr const char* AskedConsentKey = "AskedGDPRConsent";

    // Passes the stored consent answers to the outside services, in their fixed order.
    static void ApplyConsents(Analytics::AnalyticsManager& analytics, Analytics::SocialAnalytics* social);

    // Designer-set: the video, the skip hint and the surfaces the video is shown on (all optional).
    engine::Ref<engine::video::VideoPlayer> _videoPlayer;
    engine::Ref<engine::GameObject> _skipTip;
    engine::Ref<engine::ui::RawImage> _rawImage;
    engine::Ref<engine::GameObject> _quadMeshRenderer;

    bool Finished() const { return _finished; }
    bool VideoLoaded() const { return videoLoaded; }

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine ConsentStep();
    engine::Routine VideoStep();
    engine::Routine SkipVideoIfStalled();
    engine::Routine FinishingStep();
    void StartFinishing();
    bool LoadReady() const;
    void OnVideoPrepared(engine::video::VideoPlayer& player);

    Wrenly::WrenlyInit* _wrenlyInit = nullptr;
    Analytics::AnalyticsManager* _analyticsManager = nullptr;
    Analytics::SocialAnalytics* _socialAnalytics = nullptr;

    bool _finished = false;
    bool videoLoaded = false;
    bool listeningForPrepare_ = false;
    std::shared_ptr<engine::AsyncOperation> _asyncOperation;
    std::shared_ptr<engine::video::VideoTexture> videoTexture_;
};

}  // namespace Game
