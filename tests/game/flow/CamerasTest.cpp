// The game's virtual cameras over the engine's camera library: which camera shows, the temporary
// cut-in, shakes, the framing glide and the pixel-perfect zoom.

#include <gtest/gtest.h>

#include <cmath>

#include "editor/MapEditorController.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/PixelPerfectCamera.h"
#include "engine/tween/Tween.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/CameraExtensions.h"
#include "engine/vcam/CameraTargetGroup.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/di/Container.h"
#include "flow/cameras/AdjustCameraSize.h"
#include "flow/cameras/GroupingTargets.h"
#include "flow/cameras/VirtualCameraActivatedObject.h"
#include "flow/cameras/VirtualCameraFightArena.h"
#include "flow/cameras/VirtualCameraGameplay.h"
#include "flow/cameras/VirtualCameraGameplayBulldozerBoss.h"
#include "flow/cameras/VirtualCameraMenu.h"
#include "flow/cameras/VirtualCamerasManager.h"
#include "foundation/world_events/WorldSimulation.h"
#include "foundation/world_events/events/ExplosionWorldEvent.h"
#include "foundation/world_events/events/ShakeCameraRequest.h"
#include "hero/woodhew/WoodhewCharacterController.h"
#include "screens/navigation/ControllersWatchdog.h"
#include "screens/navigation/ISecondPlayerPresence.h"
#include "hero/woodhew/WoodhewHealth.h"

namespace {

using namespace Game::Cameras;
using engine::Vec3;
using Game::Gameplay::WorldEvents::WorldSimulation;

// Builds cameras in code instead of loading a scene. Tests call Manager() first when they need the
// five cameras, change priorities or targets, and then step frames so that the brain and the
// cameras catch up.
class CamerasTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::vcam::Install(engine::Engine::Get());
        engine::tween::Install(engine::Engine::Get());
    }
    // The time scale and the world simulation are global state. Resetting them here, before the
    // engine is torn down, keeps a test that stopped while paused from freezing the next one.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        WorldSimulation::Reset();
        EngineFixture::TearDown();
    }

    // A wrapper of type T on its own object with a virtual camera (and, for the gameplay kinds,
    // the offset and noise extensions and a target group).
    template <class T>
    T& Camera(const char* name) {
        auto& go = engine::GameObject::Create(name);
        auto& vcam = go.AddComponent<engine::vcam::VirtualCamera>();
        go.SetActive(false);  // fields first, then wake, as content does
        T& wrapper = go.AddComponent<T>();
        // True for VirtualCameraGameplay itself as well as for types derived from it, so the boss
        // camera also gets the extensions and its own target group.
        if constexpr (std::is_base_of_v<VirtualCameraGameplay, T>) {
            auto& offset = go.AddComponent<engine::vcam::CameraOffset>();
            go.AddComponent<engine::vcam::CameraNoise>();
            auto& group = engine::GameObject::Create(std::string(name) + " group").AddComponent<engine::vcam::CameraTargetGroup>();
            // The gains 0.5 and 2 differ so that the shake test can tell them apart: with a power
            // of 2 it expects an amplitude of 1 and a frequency of 4.
            enginetest::SetFields(wrapper, R"({"_virtualCamera": "#vcam", "CameraTransform": "#t",
                "_cameraOffsetExtension": "#offset", "_targetGroup": "#group", "_amplitudeGain": 0.5, "_frequencyGain": 2})",
                                  {{"vcam", &vcam}, {"t", &go.transform()}, {"offset", &offset}, {"group", &group}});
        } else {
            enginetest::SetFields(wrapper, R"({"_virtualCamera": "#vcam"})", {{"vcam", &vcam}});
        }
        go.SetActive(true);
        return wrapper;
    }
    // The manager over the five cameras (the boss camera listed before the level camera).
    VirtualCamerasManager& Manager() {
        // The boss camera type derives from the gameplay one. Listing it first means that a lookup
        // accepting derived types would return it for VirtualCameraGameplay, which the exact-type
        // test would catch.
        boss = &Camera<VirtualCameraGameplayBulldozerBoss>("boss");
        gameplay = &Camera<VirtualCameraGameplay>("gameplay");
        arena = &Camera<VirtualCameraFightArena>("arena");
        cutIn = &Camera<VirtualCameraActivatedObject>("cut-in");
        menu = &Camera<VirtualCameraMenu>("menu");
        auto& go = engine::GameObject::Create("VirtualCamerasManager");
        go.SetActive(false);
        auto& m = go.AddComponent<VirtualCamerasManager>();
        enginetest::SetFields(m, R"({"_cameras": ["#boss", "#gameplay", "#arena", "#cut", "#menu"]})",
                              {{"boss", boss}, {"gameplay", gameplay}, {"arena", arena}, {"cut", cutIn}, {"menu", menu}});
        go.SetActive(true);
        // The brain picks the camera to show during a frame, so tests step once after a priority
        // change before they read ActiveVirtualCamera.
        brain = &engine::GameObject::Create("Main Camera").AddComponent<engine::vcam::CameraBrain>();
        return m;
    }
    std::string Priorities() const {
        std::string s;
        // The casts give the list a single element type. The order is boss, gameplay, arena,
        // cut-in, menu, and each number is followed by a space, hence the trailing space in the
        // expected strings.
        for (VirtualCameraBase* c : {static_cast<VirtualCameraBase*>(boss), static_cast<VirtualCameraBase*>(gameplay),
                                     static_cast<VirtualCameraBase*>(arena), static_cast<VirtualCameraBase*>(cutIn),
                                     static_cast<VirtualCameraBase*>(menu)})
            s += std::to_string(c->VirtualCamera()->Priority()) + " ";
        return s;
    }
    // Seconds of game time at the fixture's 0.02 s frames.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / 0.02f))); }

    // These pointers stay null until Manager() has run. The objects belong to the scene.
    VirtualCameraGameplayBulldozerBoss* boss = nullptr;
    VirtualCameraGameplay* gameplay = nullptr;
    VirtualCameraFightArena* arena = nullptr;
    VirtualCameraActivatedObject* cutIn = nullptr;
    VirtualCameraMenu* menu = nullptr;
    engine::vcam::CameraBrain* brain = nullptr;
};

// SetActive gives 10 to the camera of exactly the requested type and -1 to the others, and returns
// the match or null.
TEST_F(CamerasTest, OneCameraHoldsTheActivePriorityAndTypesMatchExactly) {
    auto& m = Manager();
    EXPECT_EQ(Priorities(), "-1 -1 -1 -1 -1 ") << "every camera starts inactive";
    EXPECT_EQ(m.GetVirtualCamera<VirtualCameraGameplay>(), gameplay) << "not the boss camera derived from it";
    EXPECT_EQ(m.GetVirtualCamera<VirtualCameraGameplayBulldozerBoss>(), boss);

    EXPECT_EQ(m.SetActive<VirtualCameraGameplay>(), gameplay);
    EXPECT_EQ(Priorities(), "-1 10 -1 -1 -1 ");
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), gameplay->VirtualCamera());
    EXPECT_EQ(m.SetActive<VirtualCameraMenu>(), menu);
    EXPECT_EQ(Priorities(), "-1 -1 -1 -1 10 ");
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), menu->VirtualCamera());
    // All five cameras derive from the base, but none is exactly that type. The call still lowers
    // the menu camera that was active, so afterwards no camera holds 10.
    EXPECT_EQ(m.SetActive<VirtualCameraBase>(), nullptr) << "no camera is of exactly the base type";
    EXPECT_EQ(Priorities(), "-1 -1 -1 -1 -1 ");
}

// The cut-in rises above the active camera for one second of game time, then drops back and calls
// its callback once. The frames are counted exactly, so adding a step changes the numbers below.
TEST_F(CamerasTest, ATemporaryCameraShowsForItsGameTimeAndWaitsWhilePaused) {
    auto& m = Manager();
    m.SetActive<VirtualCameraGameplay>();
    int completed = 0;
    EXPECT_EQ(m.SetCameraTemporaryActive<VirtualCameraActivatedObject>(1, [&] { ++completed; }), cutIn);
    // The gameplay camera keeps its 10 underneath the 100, which is why it shows again by itself
    // when the cut-in falls back to -1.
    EXPECT_EQ(Priorities(), "-1 10 -1 100 -1 ");
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), cutIn->VirtualCamera());

    engine::Time::SetTimeScale(0);
    Step(200);  // four seconds of paused frames
    EXPECT_EQ(cutIn->VirtualCamera()->Priority(), 100);
    EXPECT_EQ(completed, 0);
    engine::Time::SetTimeScale(1);
    // 45 frames, plus the one stepped before the pause, make 46 × 0.02 = 0.92 s. The paused frames
    // add nothing.
    StepSeconds(0.9f);
    EXPECT_EQ(cutIn->VirtualCamera()->Priority(), 100) << "0.92 s of game time so far";
    // Five more frames bring the total to 51 × 0.02 = 1.02 s, just past the one second asked for.
    StepSeconds(0.1f);
    EXPECT_EQ(Priorities(), "-1 10 -1 -1 -1 ");
    EXPECT_EQ(completed, 1);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), gameplay->VirtualCamera()) << "the active camera shows again";
}

// The manager here has no cameras, so any requested type is missing. Both calls must return null,
// and the temporary one must not start its timer.
TEST_F(CamerasTest, ATemporaryCameraOfAMissingTypeIsLoggedAndChangesNothing) {
    auto& go = engine::GameObject::Create("VirtualCamerasManager");
    auto& m = go.AddComponent<VirtualCamerasManager>();
    engine::LogCapture log;
    EXPECT_EQ(m.SetCameraTemporaryActive<VirtualCameraFightArena>(1, [] { FAIL() << "no callback"; }), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "couldn't find virtual camera of type: Game.Cameras.VirtualCameraFightArena"));
    EXPECT_EQ(m.SetActive<VirtualCameraMenu>(), nullptr);
    // 60 frames run past the one second requested above. If a timer had been started, its callback
    // would fail the test here.
    StepSeconds(1.2f);
}

// Each shake sets its time and power at once, replacing what was running, and the noise gains
// follow on the next frame. The sources tried are the hero's death and hit events and two world
// events.
TEST_F(CamerasTest, ShakesReplaceTheRunningOneAndDriveTheNoise) {
    Manager();
    auto& hero = engine::GameObject::Create("Woodhew");
    // The health component is on the hero before SetMainPlayer is called; afterwards its events
    // start shakes on this camera.
    auto& health = hero.AddComponent<Game::Gameplay::Characters::Woodhew::WoodhewHealth>();
    gameplay->SetMainPlayer(&hero.transform());
    auto* noise = gameplay->VirtualCamera()->GetComponent<engine::vcam::CameraNoise>();
    EXPECT_EQ(noise->amplitudeGain, 0);

    health.OnDied.Invoke(&hero.transform());
    EXPECT_FLOAT_EQ(gameplay->ShakeTimeLeft(), 0.8f);
    Step();
    // The configured gain times the shake's power: 0.5 × 2 = 1 here and 2 × 2 = 4 for the
    // frequency.
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.5f * 2);
    EXPECT_FLOAT_EQ(noise->frequencyGain, 2.0f * 2);
    health.OnHit.Invoke(&hero.transform());  // a hit during the death shake replaces it
    // The hit's shorter 0.2 s replaces the rest of the death shake, about 0.78 s. Times are
    // neither added up nor compared for the longer one.
    EXPECT_FLOAT_EQ(gameplay->ShakeTimeLeft(), 0.2f);
    EXPECT_FLOAT_EQ(gameplay->PowerScale(), 1);
    StepSeconds(0.2f);
    Step(2);  // the timer counts frame times down, so it may end one frame late
    EXPECT_LE(gameplay->ShakeTimeLeft(), 0);
    EXPECT_EQ(noise->amplitudeGain, 0) << "still once the timer runs out";
    EXPECT_EQ(noise->frequencyGain, 0);

    struct Case {
        const char* what;
        // A plain function pointer suffices because the lambdas capture nothing; they reach the
        // camera through the static world simulation.
        void (*fire)();
        float duration, power;
    };
    const Case cases[] = {
        {"explosion", [] { WorldSimulation::FireEvent(Game::Gameplay::WorldEvents::Events::ExplosionWorldEvent({1, 2, 0})); }, 0.1f, 1},
        {"request", [] { WorldSimulation::FireEvent(Game::Gameplay::WorldEvents::Events::ShakeCameraRequest(0.075f, 3)); }, 0.075f, 3},
    };
    // No frame runs between the cases, so the request's 0.075 s must replace the explosion's
    // untouched 0.1 s.
    for (const Case& c : cases) {
        c.fire();
        EXPECT_FLOAT_EQ(gameplay->ShakeTimeLeft(), c.duration) << c.what;
        EXPECT_FLOAT_EQ(gameplay->PowerScale(), c.power) << c.what;
    }
    gameplay->gameObject().SetActive(false);
    // Clears the 0.075 s left by the last case. Without this, the final check could not tell an
    // ignored event from an old timer. A direct call works on the disabled camera; only the event
    // is ignored.
    gameplay->Shake(0, 1);
    WorldSimulation::FireEvent(Game::Gameplay::WorldEvents::Events::ShakeCameraRequest(2, 1));
    EXPECT_EQ(gameplay->ShakeTimeLeft(), 0) << "a disabled camera does not listen";
}

// The main hero takes slot 0 with weight 3 and the second hero slot 1 with weight 1. Removing a
// hero empties its slot but keeps the slot itself.
TEST_F(CamerasTest, HeroesFillTheTwoSlotsAndOnlyTheMainHeroSnapsTheCamera) {
    Manager();
    auto* vcam = gameplay->VirtualCamera();
    vcam->damping = {2, 2};  // a slow follow, so that a snap shows
    // A few frames let the camera settle at its starting place, so the jump to x = 40 has to come
    // from the snap and not from a first frame.
    Step(5);
    auto& main = engine::GameObject::Create("main");
    auto& second = engine::GameObject::Create("second");
    main.transform().SetPosition({40, 3, 0});
    second.transform().SetPosition({44, 3, 0});
    gameplay->SetMainPlayer(&main.transform());
    Step();
    EXPECT_NEAR(vcam->State().position.x, 40, 1e-3) << "snapped to the main hero";
    gameplay->SetSecondPlayer(&second.transform());
    ASSERT_NE(vcam->follow.get(), nullptr);
    // A reference to the live list, so the checks after each RemovePlayer and ClearPlayers see the
    // current slots.
    auto& targets = vcam->follow->gameObject().GetComponent<engine::vcam::CameraTargetGroup>()->targets;
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].target.get(), &main.transform());
    EXPECT_EQ(targets[0].weight, 3);
    EXPECT_EQ(targets[1].target.get(), &second.transform());
    EXPECT_EQ(targets[1].weight, 1);
    Step();
    // The weighted centre is (3 × 40 + 44) / 4 = 41. After one damped frame the camera must have
    // left 40 but covered less than half the way; a snap would put it at 41.
    const float x = vcam->State().position.x;
    EXPECT_GT(x, 40.01f);
    EXPECT_LT(x, 40.5f) << "the second hero is followed with damping toward the 3:1 centre (41)";

    // Slots are matched by transform, so taking out the second hero leaves slot 0 alone, and
    // repeating the call finds nothing to clear.
    gameplay->RemovePlayer(&second.transform());
    EXPECT_EQ(targets[1].target.get(), nullptr);
    EXPECT_EQ(targets[0].target.get(), &main.transform());
    gameplay->RemovePlayer(&second.transform());  // not held any more: nothing
    EXPECT_EQ(targets[0].target.get(), &main.transform());
    gameplay->ClearPlayers();
    EXPECT_EQ(targets[0].target.get(), nullptr);
}

// Covers the three cases of a menu move: a glide in progress, a zero duration that jumps, and a
// new move that has to cancel the running one.
TEST_F(CamerasTest, TheMenuCameraGlidesOrJumpsAndANewMoveStopsTheRunningOne) {
    Manager();
    engine::Transform& t = menu->VirtualCamera()->transform();
    EXPECT_EQ(t.position(), Vec3(0, 12, -10)) << "placed at creation";
    menu->MoveToCharacterChoose(1);
    StepSeconds(0.5f);
    // Half of the one-second glide has run, so x must lie between its start at 0 and the character
    // choice.
    EXPECT_GT(t.position().x, 1);
    EXPECT_LT(t.position().x, 10);
    menu->MoveToMenu(0);
    EXPECT_EQ(t.position(), Vec3(0, 12, -10)) << "no duration: at once";
    // The first glide had half a second left. Waiting a full second would let it pull the camera
    // away if the jump had not stopped it.
    StepSeconds(1);
    EXPECT_EQ(t.position(), Vec3(0, 12, -10)) << "the glide to the character choice was stopped";
    menu->MoveTo(3, 4, -10, 0.4f);
    // 30 frames against the 20 that the glide needs. The comparison is exact, so the move must end
    // on the target itself and not just close to it.
    StepSeconds(0.6f);
    EXPECT_EQ(t.position(), Vec3(3, 4, -10));
}

TEST_F(CamerasTest, GroupingTargetsStandsOnTheLastTargetThatStillExists) {
    auto& go = engine::GameObject::Create("Grouping");
    // A start away from the origin shows that an empty list leaves the object alone rather than
    // moving it to zero.
    go.transform().SetPosition({-1, -1, 0});
    auto& grouping = go.AddComponent<GroupingTargets>();
    auto& a = engine::GameObject::Create("a");
    auto& b = engine::GameObject::Create("b");
    a.transform().SetPosition({1, 0, 0});
    b.transform().SetPosition({2, 0, 0});
    Step();
    EXPECT_EQ(go.transform().position(), Vec3(-1, -1, 0)) << "an empty list leaves it alone";
    grouping.AddTarget(&a.transform(), 1);
    grouping.AddTarget(&b.transform(), 5);
    // The object stands exactly on b, the target added last. A mean weighted by the 1 and 5 passed
    // to AddTarget would give x of about 1.83.
    Step();
    EXPECT_EQ(go.transform().position(), Vec3(2, 0, 0));
    engine::Destroy(&b);
    // Destroy is deferred, so extra frames let the target vanish and the object fall back to a,
    // the last one still alive.
    Step(2);
    EXPECT_EQ(go.transform().position(), Vec3(1, 0, 0));
    grouping.RemoveTarget(&a.transform());
    // The one left is the destroyed b: RemoveTarget took out a and did not tidy up the dead entry.
    ASSERT_EQ(grouping.Targets().size(), 1u) << "the lost target stays until the next add";
    Step();
    EXPECT_EQ(go.transform().position(), Vec3(1, 0, 0)) << "no live target: it stays where it is";
    grouping.AddTarget(&a.transform(), 1);
    // The count is 1 and not 2 because AddTarget removes dead entries besides adding the new one.
    EXPECT_EQ(grouping.Targets().size(), 1u) << "adding drops the lost one";
}

// The cut-in is not made active here, so its state must follow the focus even while its priority
// is still -1.
TEST_F(CamerasTest, TheCutInCameraFollowsItsFocus) {
    Manager();
    auto& lever = engine::GameObject::Create("lever");
    lever.transform().SetPosition({7, 2, 0});
    cutIn->SetFocus(&lever.transform());
    Step();
    EXPECT_NEAR(cutIn->VirtualCamera()->State().position.x, 7, 1e-3);
    EXPECT_NEAR(cutIn->VirtualCamera()->State().position.y, 2, 1e-3);
}

// At 60 frames per second with speed 2, each frame covers a thirtieth of the remaining distance.
TEST_F(CamerasTest, TheFramingGlidesAThirtiethOfTheWayPerFrameAt60Fps) {
    // The engine is restarted because the frame time is fixed at Init: the fixture runs at 0.02 s,
    // while the numbers below need 1/60 s. The scene and the camera system are then set up again
    // before Manager() creates anything.
    engine::Engine::Get().Shutdown();
    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 1.0f / 60;
    o.dataDir = dataDir_.string();
    ASSERT_TRUE(engine::Engine::Get().Init(o));
    scene_ = &engine::SceneManager::Get().CreateScene("Test");
    engine::vcam::Install(engine::Engine::Get());
    Manager();
    auto& hero = engine::GameObject::Create("Woodhew");
    hero.SetActive(false);  // a bare controller stays asleep; the camera only needs it to exist
    hero.AddComponent<Game::Gameplay::Characters::Woodhew::WoodhewCharacterController>();
    gameplay->SetMainPlayer(&hero.transform());
    auto* offset = gameplay->VirtualCamera()->GetComponent<engine::vcam::CameraOffset>();
    ASSERT_EQ(offset->offset, Vec3());

    Step();
    // From 0 toward 1 the first frame covers 1/30, about 0.033.
    EXPECT_NEAR(offset->offset.y, 1.0f / 30, 1e-5) << "toward the default (0, 1)";
    gameplay->SetCustomCameraOffset({3, -2, 7});
    EXPECT_EQ(offset->offset, Vec3(3, -2, 7)) << "a custom offset applies at once";
    Step();
    EXPECT_NEAR(offset->offset.x, 3, 1e-5);
    EXPECT_NEAR(offset->offset.y, -2, 1e-5);
    // The custom offset's z of 7 lasts only until the next frame, which holds x and y at the
    // custom values but writes z as 0.
    EXPECT_EQ(offset->offset.z, 0);
    // Switching the custom offset off does not jump back. The glide starts from where the offset
    // stands, at y = -2: the first frame gives -2 + 3/30 = -1.9, the second about -1.803.
    gameplay->DisableCustomCameraOffset();
    float y = offset->offset.y;
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        y += (1 - y) / 30;
        EXPECT_NEAR(offset->offset.y, y, 1e-4) << "frame " << frame;
        // The default x is 0, so what remains shrinks by 29/30 each frame: 3, 2.9, then about
        // 2.803.
        EXPECT_NEAR(offset->offset.x, 3 * std::pow(29.0f / 30, frame + 1), 1e-4);
    }
}

// Who holds a second hero, as the players controller answers it.
class SecondHero : public Navigation::ISecondPlayerPresence {
public:
    bool HasSecondPlayer() const override { return present; }
    // Public and changeable so that a test can switch the answer between frames without binding a
    // new object.
    bool present = false;
};

// Three conditions decide the zoom: a second hero, permission for the two-player size, and whether
// the editor is active. The camera component is set up once, and each case changes the conditions
// and runs a frame.
TEST_F(CamerasTest, TheZoomIs24PixelsPerUnitForTwoHeroesWhereAllowedElse32) {
    SecondHero second;
    engine::di::Container container;
    // The presence is bound before the watchdog is injected, and the watchdog is bound before the
    // camera component is injected, since each injection can use only what is already bound.
    container.Bind<Navigation::ISecondPlayerPresence>().FromInstance(&second);
    auto& watchdog = engine::GameObject::Create("Watchdog").AddComponent<ControllersWatchdog>();
    container.Inject(watchdog);
    container.Bind<ControllersWatchdog>().FromInstance(&watchdog);

    auto& go = engine::GameObject::Create("Main Camera");
    auto& pixelPerfect = go.AddComponent<engine::render::PixelPerfectCamera>();
    // The object sleeps before the component is added, so that it wakes with both its fields and
    // its injected watchdog in place.
    go.SetActive(false);
    auto& adjust = go.AddComponent<AdjustCameraSize>();
    enginetest::SetFields(adjust, R"({"_pixelPerfectCamera": "#ppc", "_onePlayerSize": 32, "_twoPlayersSize": 24})",
                          {{"ppc", &pixelPerfect}});
    container.Inject(adjust);
    go.SetActive(true);

    struct Case {
        // The columns are: a second hero is present, the two-player size is allowed, the editor is
        // active.
        bool secondHero, allowed, editor;
        int ppu;
    };
    const Case cases[] = {
        {false, true, false, 32},
        {true, true, false, 24},   // gameplay with two heroes
        {true, false, false, 32},  // the main menu forbids the two-player size
        {true, true, true, 16},    // the editor keeps its own zoom
    };
    for (const Case& c : cases) {
        second.present = c.secondHero;
        AdjustCameraSize::AllowTwoPlayersCameraSize = c.allowed;
        MapEditor::MapEditorController::IsActive = c.editor;
        // Resetting to 16, which is neither game size, makes each case prove its own write. In the
        // editor case the 16 has to survive, although the other two conditions would call for 24.
        pixelPerfect.SetAssetsPPU(16);
        Step();
        EXPECT_EQ(pixelPerfect.assetsPPU(), c.ppu) << c.secondHero << c.allowed << c.editor;
    }
    // Both flags are static and outlive this test, so they are put back for the tests that follow.
    MapEditor::MapEditorController::IsActive = false;
    AdjustCameraSize::AllowTwoPlayersCameraSize = true;
}

// No container is used, so the component gets no watchdog and must still work. The sizes are not
// set either, so 32 is the component's own default.
TEST_F(CamerasTest, WithoutAWatchdogTheZoomIsTheOneHeroSize) {
    auto& go = engine::GameObject::Create("Main Camera");
    auto& pixelPerfect = go.AddComponent<engine::render::PixelPerfectCamera>();
    go.SetActive(false);
    auto& adjust = go.AddComponent<AdjustCameraSize>();
    enginetest::SetFields(adjust, R"({"_pixelPerfectCamera": "#ppc"})", {{"ppc", &pixelPerfect}});
    go.SetActive(true);
    // Starting from 16 shows that the 32 was written during the frame and was not there before.
    pixelPerfect.SetAssetsPPU(16);
    Step();
    EXPECT_EQ(pixelPerfect.assetsPPU(), 32);
}

}  // namespace
