/*
 * Runs the intro as a chain of routines while the next scene loads with its activation held. The
 * consent step either goes on with stored answers or leaves a callback that runs the step again
 * once they are given; only then are the services set up and the video started. Update and a stall
 * check can each end the intro, and they share _finished so that only one of them does. The last
 * routine waits for the load before it lets the scene change.
 */
#include "flow/startup/IntroController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Player.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoTexture.h"
#include "hero/input/TouchControlsController.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/SocialAnalytics.h"
#include "services/gdpr/GDPRMain.h"
#include "services/wrenly/WrenlyInit.h"

namespace Game {

WOODHEW_TYPE(IntroController, "Game.IntroController") {}

using Brightloom::GDPR::GDPRMain;
namespace platform = engine::platform;

// Needs the consent answers to be stored already, since it reads them here and passes them on. The
// analytics answer drives the tracking and event limits, the advertising answer drives the ad
// network and mediation.
void IntroController::ApplyConsents(Analytics::AnalyticsManager& analytics, Analytics::SocialAnalytics* social) {
    bool analyticsConsent = GDPRMain::IsAnalyticsConsent();
    bool advertisementConsent = GDPRMain::IsAdvertisementConsent();
    analytics.Initialize();
    // The setting is a limit, so the answer is inverted: consent given means no limit, consent
    // refused means tracking is limited.
    platform::PlatformServices::Get<platform::IEngineOnlineServices>().SetLimitUserTracking(!analyticsConsent);
    // The ad network's consent is about advertising, so it follows the advertising answer.
    platform::PlatformServices::Get<platform::IEngineAdNetwork>().SetMetaData("gdpr", "consent",
                                                                              advertisementConsent ? "true" : "false");
    platform::PlatformServices::Get<platform::IAdMediation>().SetHasUserConsent(advertisementConsent);
    platform::PlatformServices::Get<platform::ISocialNetwork>().SetLimitEventUsage(!analyticsConsent);
    if (social) social->TryInit();
}

void IntroController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_videoPlayer", _videoPlayer);
    v.Field("_skipTip", _skipTip);
    v.Field("_rawImage", _rawImage);
    v.Field("_quadMeshRenderer", _quadMeshRenderer);
}

void IntroController::InjectDependencies(engine::di::Injector& in) {
    in.Get(_wrenlyInit);
    in.Get(_analyticsManager);
    in.Get(_socialAnalytics);
}

void IntroController::Start() {
    _asyncOperation = engine::SceneManager::Get().LoadSceneAsync("GameStarter", engine::LoadSceneMode::Single);
    // Held back so that a fast load cannot replace the intro before consent and video are done;
    // FinishingStep releases it.
    _asyncOperation->allowSceneActivation = false;
    _finished = false;
    if (_skipTip) _skipTip->SetActive(false);
    if (auto* touch = Game::Input::TouchControlsController::Existing())
        touch->ShowButtons(Game::Input::TouchControlsController::ButtonsMap::None);
    if (_quadMeshRenderer) _quadMeshRenderer->SetActive(false);
    // Nothing to show on the surface before the first picture.
    if (_rawImage) _rawImage->SetEnabled(false);
    StartRoutine(ConsentStep());
}

// Has three ways out: stored consent starts the services and the video, missing consent pages quit
// the game, and otherwise a callback is left to run this step again.
engine::Routine IntroController::ConsentStep() {
    for (int i = 0; i < 5; ++i) co_await engine::EndOfFrame();
    if (engine::Prefs::GetInt(AskedConsentKey) == 0 && GDPRMain::HasAllAnswers()) {
        // Answers without the marker (a run stopped between two writes): the pages stay shut and
        // nothing would call back, so go on as if they were just given.
        engine::Log::Warning(std::string("Consent answers found without \"") + AskedConsentKey + "\"; going on with them");
        // Writing the marker makes the next test succeed, so this run takes the same path as one
        // that was answered normally.
        engine::Prefs::SetInt(AskedConsentKey, 1);
        engine::Prefs::Save();
    }
    if (engine::Prefs::GetInt(AskedConsentKey) != 0) {
        // Cleared before going on, so a later call from the consent pages cannot start the
        // services and the video a second time.
        GDPRMain::_onFilledConsentsAction = nullptr;
        if (_analyticsManager) ApplyConsents(*_analyticsManager, _socialAnalytics);
        if (_wrenlyInit) _wrenlyInit->Init();
        StartRoutine(VideoStep());
        co_return;
    }
    if (!GDPRMain::_gdprUi) {
        // No consent pages (their template did not build, logged where it was read): nobody could
        // ever answer.
        engine::Log::Error("woodhew: the consent pages do not exist, so consent cannot be asked; stopping");
        engine::Engine::Get().Quit(1);
        co_return;
    }
    // The callback is kept in a static member and can outlive this scene, so it holds a checked
    // reference instead of using this directly.
    engine::Ref<IntroController> self(this);
    GDPRMain::_onFilledConsentsAction = [self] {
        if (!self) return;
        // Saved with the answers by the consent flow, in one write.
        engine::Prefs::SetInt(AskedConsentKey, 1);
        // The marker is now set, so the second pass takes the branch that starts the services and
        // the video.
        self->StartRoutine(self->ConsentStep());
    };
}

engine::Routine IntroController::VideoStep() {
    for (int i = 0; i < 5; ++i) co_await engine::EndOfFrame();
    if (_videoPlayer) {
        // Subscribed before Play, so the prepared event cannot be missed; the flag tells OnDestroy
        // whether there is still a subscription to remove.
        _videoPlayer->prepareCompleted += {this, &IntroController::OnVideoPrepared};
        listeningForPrepare_ = true;
        _videoPlayer->Play();
    }
    if (auto* player = engine::input::Input::GetPlayer(0)) {
        // All maps go off first, so that "Intro" is the only one left on for this player while the
        // video runs.
        player->SetAllMapsEnabled(false);
        player->SetMapsEnabled(true, "Intro");
    }
    // Started even without a video player, because the stall check is then what ends the intro.
    StartRoutine(SkipVideoIfStalled());
}

// Handles the event once and unsubscribes. Setting videoLoaded is what lets Update begin to look
// for a skip or the end of the video.
void IntroController::OnVideoPrepared(engine::video::VideoPlayer& player) {
    videoLoaded = true;
    player.prepareCompleted -= {this, &IntroController::OnVideoPrepared};
    listeningForPrepare_ = false;
    if (_rawImage) {
        // This object owns the texture and the image is handed a plain pointer, so the member has
        // to keep it alive while the image uses it.
        videoTexture_ = std::make_shared<engine::video::VideoTexture>(player);
        _rawImage->SetTexture(videoTexture_.get());
        _rawImage->SetEnabled(true);
    }
    if (_quadMeshRenderer) _quadMeshRenderer->SetActive(true);
}

// Ends the intro if, five seconds on, the video has played less than half a second. A missing
// player counts as time 0: it is treated as stalled, while a video at 4.2 seconds is left to play.
engine::Routine IntroController::SkipVideoIfStalled() {
    co_await engine::WaitRealtime(5.0f);
    double time = _videoPlayer ? _videoPlayer->time() : 0.0;
    if (time < 0.5 && !_finished) {
        _finished = true;
        StartFinishing();
    }
}

// A load whose activation is held counts as ready from 0.9; a missing operation is never ready.
bool IntroController::LoadReady() const { return _asyncOperation && _asyncOperation->progress() >= 0.9f; }

void IntroController::Update() {
    if (_finished || engine::Prefs::GetInt(AskedConsentKey) == 0 || !videoLoaded) return;
    auto* player = engine::input::Input::GetPlayer(0);
    bool skipPressed = (player && player->GetButtonDown("Skip")) || engine::input::Input::GetMouseButtonDown(0);
    // A video that has not begun is not playing either, so the half second of played time tells an
    // ended video from one still starting.
    bool videoOver = _videoPlayer && _videoPlayer->time() >= 0.5 && !_videoPlayer->isPlaying();
    // A skip is ignored until the load is ready, but an ended video goes on at once, since
    // FinishingStep does its own waiting.
    if ((skipPressed && LoadReady()) || videoOver) {
        StartFinishing();
        _finished = true;
    }
}

void IntroController::StartFinishing() { StartRoutine(FinishingStep()); }

engine::Routine IntroController::FinishingStep() {
    // A video that ended or stalled before the load was ready still ends the intro once it is.
    co_await engine::WaitUntil([this] { return LoadReady() || (_asyncOperation && _asyncOperation->isDone()); });
    if (_asyncOperation) _asyncOperation->allowSceneActivation = true;
}

void IntroController::OnDestroy() {
    // Removes the handler if the scene goes before the video was prepared, so the player cannot
    // call into a destroyed controller.
    if (listeningForPrepare_ && _videoPlayer) _videoPlayer->prepareCompleted -= {this, &IntroController::OnVideoPrepared};
    listeningForPrepare_ = false;
    // The image holds a plain pointer to the texture owned here, so it is cleared before the
    // members are released.
    if (_rawImage) _rawImage->SetTexture(nullptr);
}

}  // namespace Game
