/*
 * Builds a working map from code and JSON strings, so that a test can drive tiles, walker and
 * screen without loading a scene. Objects are created under an inactive screen object and entered
 * in the shared refs table, and SetFields then wires them through "#id" strings looked up in that
 * table. The order matters: MakeCampaign first, because tiles name their levels, then MakeWorld
 * for each world, then MakeScreen, which collects the worlds made so far and injects the level and
 * input managers. The test activates screenObject last, and moves time on itself with Step, Press
 * or FramesUntil.
 */
#pragma once
// Worlds of the map built in code: tiles in a row (each with its way point, and optionally a plain
// way point between two tiles), Left/Right neighbours, a walker, a gate, and the screen with its
// cover, buttons and hand pointer, with the first player's input and a campaign of N levels.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "../flow/InputPlayersFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/startup/GameEngine.h"
#include "foundation/levels/LevelsManager.h"
#include "foundation/model/GameLevel.h"
#include "foundation/model/GameModel.h"
#include "foundation/save_system/HighScoresData.h"
#include "foundation/scriptable_values/ScriptableValue.h"
#include "foundation/sprite_animation/FramesAnimationClip.h"
#include "foundation/sprite_animation/ImageAnimator.h"
#include "engine/render/MaterialAsset.h"
#include "screens/world_map/ElevatorRopes.h"
#include "screens/world_map/HighScoreLabel.h"
#include "screens/world_map/LevelTileView.h"
#include "screens/world_map/WorldMapBarrier.h"
#include "screens/world_map/WorldMapFadeInOut.h"
#include "screens/world_map/WorldMapViewController.h"
#include "screens/world_map/WorldMapWoodhew.h"
#include "screens/world_map/WorldView.h"

namespace worldmaptest {

using Game::GameEngine;
using Game::UI::ViewControllers::WorldMapViewController;
using Game::UI::Views::LevelTileView;
using Game::UI::Views::MapDirection;
using Game::UI::Views::WorldMapWoodhew;
using Game::UI::Views::WorldView;

// Borrowed pointers into one built world, with nothing owned here. The gate stays null when the
// spec asks for no barrier, so a test has to check its spec before using it.
struct World {
    WorldView* view = nullptr;
    std::vector<LevelTileView*> tiles;  // by level, first to last
    WorldMapWoodhew* walker = nullptr;
    engine::ui::Image* walkerImage = nullptr;
    engine::ui::RectTransform* walkerRect = nullptr;
    engine::ui::Image* gate = nullptr;
    // Searches by the level's own number and not by position: in a world of levels 5 to 9, Tile(7)
    // is tiles[2]. A level outside the world gives nullptr, which the tests dereference without a
    // check.
    LevelTileView* Tile(int level) const {
        for (auto* t : tiles)
            if (t->LevelIndex() == level) return t;
        return nullptr;
    }
};

// Filled by position in braces, as in MakeWorld({5, 9, {9}, true, false}), so reordering the
// fields changes the meaning of existing calls. Both ends are inclusive, and bosses holds campaign
// level numbers, not offsets within the world.
struct WorldSpec {
    int first = 0, last = 4;
    std::set<int> bosses;
    bool barrier = true;
    bool pointsBetween = false;  // a plain way point between two tiles
};

class WorldMapFixture : public inputplayerstest::InputPlayersFixture {
protected:
    // Way points use the same spacing as the tiles, so a walker's x can be compared with a tile's.
    // The tests compute their expected hand and walker positions from it.
    static constexpr float kTileSpacing = 200;

    void SetUp() override {
        InputPlayersFixture::SetUp();
        InstallInput();
        engine::tween::Install(engine::Engine::Get());
        engine::audio::Install(engine::Engine::Get());
        MakeManager();
        Step();
        // The platform is a static that outlives the test, so the old value is kept here and put
        // back in TearDown. Mobile is the default because the hand pointer is shown there; a test
        // that needs the desktop switches by itself.
        platform = GameEngine::Platform;
        GameEngine::Platform = GameEngine::GamePlatform::Mobile;
        unlocked.SetValue(0);
        model.UnlockedLevelIndex = &unlocked;
        model.MainPlayerCharacter = Game::Character::Woodhew;
        // These names are the ids that the JSON in MakeWorld and MakeScreen refers to as
        // "#locked", "#u0" and so on. They have to be in refs before a world is built.
        for (const char* name : {"locked", "bossLocked", "unlocked", "completed", "u0", "u1", "bu0", "bu1", "c0", "c1",
                                 "s0", "s1", "g0", "g1", "g2", "prevOn", "prevOff", "nextOn", "nextOff"})
            Sprite(name);
        // Each clip has a single frame with a sprite of its own, such as "frame_walk" for "walk".
        // The sprite on the walker's image therefore tells which clip is playing, whatever the
        // moment.
        for (const char* name : {"idle", "walk", "celebrate", "bearIdle", "bearWalk", "bearCelebrate"}) {
            clips[name] = std::make_unique<SpriteAnimationsSystem::FramesAnimationClip>();
            clips[name]->Frames.push_back({});
            clips[name]->Frames.back().Sprite = Sprite(std::string("frame_") + name);
            refs[name] = clips[name].get();
        }
        // 44,100 samples at a rate of 44,100 make one second of sound, so the source is still
        // playing when a test looks one frame after the key press.
        cursorClip = engine::audio::AudioClip::Create("cursor", std::vector<float>(44100, 0.1f), 1, 44100);
        refs["model"] = &model;
        refs["scores"] = &scores;
        refs["unlockedIndex"] = &unlocked;
    }
    void TearDown() override {
        GameEngine::Platform = platform;
        // Some tests speed up game time, and the scale is global, so it goes back to 1 before the
        // next test runs.
        engine::Time::SetTimeScale(1);
        InputPlayersFixture::TearDown();
    }

    // Creates the sprite on first use and returns the same object afterwards, so tests can tell
    // sprites apart by address. It is also entered in refs under its plain name; the texture is
    // null because nothing here looks at pixels.
    engine::render::Sprite* Sprite(const std::string& name) {
        auto& s = sprites[name];
        if (!s) {
            s = std::make_unique<engine::render::Sprite>(nullptr, engine::Rect{0, 0, 16, 16});
            refs[name] = s.get();
        }
        return s.get();
    }

    // Levels 0..n-1 of the campaign.
    void MakeCampaign(int n) {
        // The list and refs hold raw pointers while levels owns the objects. Moving a unique_ptr
        // into the vector, or growing the vector, does not move the level itself, so those
        // pointers stay good.
        std::vector<QTools::Modules::LevelsSystem::ILevel*> list;
        for (int i = 0; i < n; ++i) {
            auto level = std::make_unique<Game::Model::GameLevel>();
            engine::JsonReadContext context;
            context.file = "test.json";
            // The index is set through the field reader, the way content sets it, so the level's
            // number comes from its "_levelIndex" field.
            const nlohmann::json fields = {{"_levelIndex", i}};
            engine::JsonFieldReader reader(fields, "", "Game.Model.GameLevel", context);
            level->Fields(reader);
            refs["level" + std::to_string(i)] = level.get();
            list.push_back(level.get());
            levels.push_back(std::move(level));
        }
        levelsManager = std::make_shared<QTools::Modules::LevelsSystem::LevelsManager>(list);
    }

    // The position is set after parenting, so it counts from the parent. A null parent leaves the
    // object at the root, outside the inactive screen, as the test of an empty world needs.
    static engine::GameObject& UIObject(const std::string& name, engine::GameObject* parent, engine::Vec2 at = {}) {
        auto& go = engine::GameObject::Create(name);
        auto& rect = engine::ui::RequireRect(go);
        if (parent) rect.SetParent(&parent->transform(), false);
        rect.SetAnchoredPosition(at);
        return go;
    }
    // One counter serves every base, so equal bases still give different ids: "b" for three
    // buttons becomes, say, "b40", "b41" and "b42".
    std::string Id(const std::string& base) { return base + std::to_string(nextId++); }
    // Registers the object and returns a quoted JSON string ready to paste: with nextId at 0, base
    // "tile" stores "tile0" and returns "#tile0" in quotes. Avoid bases such as "s", "g" or
    // "level", whose numbered ids could overwrite the fixed entries "s0", "g0" or "level0".
    std::string Ref(engine::Object& o, const std::string& base) {
        const std::string id = Id(base);
        refs[id] = &o;
        return "\"#" + id + "\"";
    }

    // Fields are set before the objects wake, as a scene load does: the screen starts inactive.
    void MakeScreenObject() {
        // Called by both MakeWorld and MakeScreen, so whichever comes first creates the object and
        // the later calls keep it.
        if (screenObject) return;
        screenObject = &UIObject("WorldMap", nullptr);
        screenObject->SetActive(false);
    }

    // The campaign must already reach spec.last, because each tile refers to "#level" plus its
    // number. The returned reference lets a test inspect the world after more have been added.
    World& MakeWorld(const WorldSpec& spec) {
        MakeScreenObject();
        auto& world = worlds.emplace_back();
        auto& root = UIObject("World", screenObject);
        std::vector<engine::GameObject*> tileObjects;
        std::vector<std::string> tileRefs;
        // A first pass creates the tiles and their ids before any fields are set, because a tile
        // names its right-hand neighbour, which would not exist yet in a single pass. Positions
        // start at zero in every world: level 7 in a world from 5 sits at 200 * (7 - 5) = 400.
        for (int level = spec.first; level <= spec.last; ++level) {
            auto& tileObject = UIObject("Tile" + std::to_string(level), &root, {kTileSpacing * (level - spec.first), 0});
            auto& tile = tileObject.AddComponent<LevelTileView>();
            world.tiles.push_back(&tile);
            tileObjects.push_back(&tileObject);
            tileRefs.push_back(Ref(tile, "tile"));
        }
        for (size_t i = 0; i < world.tiles.size(); ++i) {
            auto& tileObject = *tileObjects[i];
            const int level = spec.first + static_cast<int>(i);
            auto& image = tileObject.AddComponent<engine::ui::Image>();
            auto& button = tileObject.AddComponent<engine::ui::Button>();
            auto& outline = UIObject("Outline", &tileObject).AddComponent<engine::ui::Image>();
            auto& bossOutline = UIObject("BossOutline", &tileObject).AddComponent<engine::ui::Image>();
            auto& labelObject = UIObject("Label", &tileObject, {0, -40});
            auto& label = labelObject.AddComponent<Game::UI::Views::HighScoreLabel>();
            auto& text = labelObject.AddComponent<engine::ui::Text>();
            // The cup is a child of the label, so its position is relative to the label and it
            // hides along with it. The 5 is a height that the label must leave alone when it moves
            // the cup sideways.
            auto& cup = UIObject("Cup", &labelObject, {0, 5}).AddComponent<engine::ui::Image>();
            engine::ui::RequireRect(cup.gameObject()).SetSizeDelta({12, 12});
            enginetest::SetFields(label, "{\"_text\": " + Ref(text, "text") + ", \"_cupImage\": " + Ref(cup, "cup") + "}", refs);
            std::string json = "{\"_image\": " + Ref(image, "image") +
                               R"(, "_levelLocked": "#locked", "_bossLevelLocked": "#bossLocked",
                "_levelUnlockedNotCompleted": "#unlocked", "_levelUnlockedCompleted": "#completed",
                "_unlockAnimationFrames": ["#u0", "#u1"], "_unlockBossAnimationFrames": ["#bu0", "#bu1"],
                "_completeAnimationFrames": ["#c0", "#c1"], "_lockedShakeFrames": ["#s0", "#s1"],
                "_highScoresData": "#scores", "_gameModel": "#model", "_bossLevel": )" +
                               (spec.bosses.count(level) ? "true" : "false") +
                               ", \"_outlineLevel\": " + Ref(outline, "outline") +
                               ", \"_outlineLevelBoss\": " + Ref(bossOutline, "bossOutline") + ", \"_level\": \"#level" +
                               std::to_string(level) + "\", \"_rectTransform\": " +
                               Ref(*tileObject.GetComponent<engine::ui::RectTransform>(), "rect") +
                               ", \"_button\": " + Ref(button, "button") + ", \"_highScoreLabel\": " +
                               Ref(label, "label") + ", \"_connectedTiles\": {";
            // The first tile gets no Left and the last no Right, so a world's ends have no
            // neighbour. The comma is written when both are present; a world of one tile ends up
            // with an empty object.
            if (i > 0) json += "\"Left\": " + tileRefs[i - 1];
            if (i + 1 < world.tiles.size()) json += std::string(i > 0 ? ", " : "") + "\"Right\": " + tileRefs[i + 1];
            json += "}}";
            enginetest::SetFields(*world.tiles[i], json, refs);
        }

        auto& walkerObject = UIObject("Walker", &root);
        world.walkerRect = walkerObject.GetComponent<engine::ui::RectTransform>();
        // The image sits on a child so that the two can change separately: the walker's rect
        // carries the position, and the image's scale shows which way it faces.
        auto& walkerImageObject = UIObject("Image", &walkerObject);
        world.walkerImage = &walkerImageObject.AddComponent<engine::ui::Image>();
        auto& animator = walkerImageObject.AddComponent<SpriteAnimationsSystem::ImageAnimator>();
        enginetest::SetFields(animator, "{\"_target\": " + Ref(*world.walkerImage, "walkerImage") + "}", refs);
        world.walker = &walkerObject.AddComponent<WorldMapWoodhew>();
        std::string points;
        // Without points between, way point i belongs to tile i. With them, tile i is way point 2
        // * i: for levels 5 to 9, tile 6 is index 2 at x 200, after the plain point at index 1, x
        // 100 and y 60.
        for (size_t i = 0; i < world.tiles.size(); ++i) {
            const float x = kTileSpacing * static_cast<float>(i);
            if (i > 0 && spec.pointsBetween) {
                // The plain point has no LevelTile entry, which makes it a stop on the way and not
                // a tile's place. Its leading comma is valid because the first tile's point has
                // already been written.
                auto& between = UIObject("Between", &root, {x - kTileSpacing / 2, 60});
                points += ", {\"Point\": " + Ref(*between.GetComponent<engine::ui::RectTransform>(), "point") + "}";
            }
            auto& point = UIObject("Point", &root, {x, -10});
            points += std::string(i ? ", " : "") + "{\"Point\": " +
                      Ref(*point.GetComponent<engine::ui::RectTransform>(), "point") + ", \"LevelTile\": " +
                      tileRefs[i] + "}";
        }
        enginetest::SetFields(*world.walker,
                              "{\"_imageAnimator\": " + Ref(animator, "animator") +
                                  R"(, "_woodhewAnimations": {"IdleAnimationClip": "#idle", "WalkAnimationClip": "#walk",
                "CelebrateAnimationClip": "#celebrate"}, "_bearAnimations": {"IdleAnimationClip": "#bearIdle",
                "WalkAnimationClip": "#bearWalk", "CelebrateAnimationClip": "#bearCelebrate"},
                "_gameModel": "#model", "_rectTransform": )" +
                                  Ref(*world.walkerRect, "walkerRect") + ", \"_wayPoints\": [" + points + "]}",
                              refs);

        // Without a barrier the field is written as JSON null, so the same field text serves both
        // kinds of world.
        std::string barrierRef = "null";
        if (spec.barrier) {
            auto& gateObject = UIObject("Gate", &root);
            world.gate = &gateObject.AddComponent<engine::ui::Image>();
            auto& barrier = gateObject.AddComponent<Game::UI::Views::WorldMapBarrier>();
            enginetest::SetFields(barrier, "{\"_barrier\": " + Ref(*world.gate, "gate") + R"(, "_barrierFrames": ["#g0", "#g1", "#g2"]})", refs);
            barrierRef = Ref(barrier, "barrier");
        }
        auto& sfxObject = UIObject("CursorSfx", &root);
        auto& sfx = sfxObject.AddComponent<engine::audio::AudioSource>();
        // Keeps the source silent when the screen wakes, so a playing sound in a test means that
        // the cursor moved. Sources are appended in the order of the worlds, so cursorSfx[0]
        // belongs to worlds[0].
        sfx.SetPlayOnAwake(false);
        sfx.SetClip(cursorClip);
        cursorSfx.push_back(&sfx);
        world.view = &root.AddComponent<WorldView>();
        std::string tiles;
        for (size_t i = 0; i < tileRefs.size(); ++i) tiles += (i ? ", " : "") + tileRefs[i];
        enginetest::SetFields(*world.view, "{\"_levelTileView\": [" + tiles + "], \"_worldMapBarrier\": " + barrierRef +
                                               ", \"_woodhew\": " + Ref(*world.walker, "walker") +
                                               ", \"_moveCursorSfx\": " + Ref(sfx, "sfx") + "}",
                              refs);
        return world;
    }

    // The screen over the worlds made so far (the campaign must exist).
    WorldMapViewController& MakeScreen() {
        MakeScreenObject();
        auto& coverObject = UIObject("Cover", screenObject);
        cover = &coverObject.AddComponent<engine::ui::Image>();
        fade = &coverObject.AddComponent<Game::UI::Views::WorldMapFadeInOut>();
        enginetest::SetFields(*fade, "{\"_image\": " + Ref(*cover, "cover") + "}", refs);
        // The loop goes over the addresses of the three members, so each pass fills in the member
        // itself and not a copy of a null pointer.
        for (auto** button : {&backButton, &prevButton, &nextButton}) {
            auto& go = UIObject("Button", screenObject);
            go.AddComponent<engine::ui::Image>();
            *button = &go.AddComponent<engine::ui::Button>();
        }
        hand = UIObject("Hand", screenObject).GetComponent<engine::ui::RectTransform>();
        screen = &screenObject->AddComponent<WorldMapViewController>();
        std::string worldRefs;
        for (size_t i = 0; i < worlds.size(); ++i) worldRefs += (i ? ", " : "") + Ref(*worlds[i].view, "world");
        enginetest::SetFields(*screen, "{\"_worldsViews\": [" + worldRefs +
                                           R"(], "_unlockedLevelIndex": "#unlockedIndex", "_worldMapFadeInOut": )" +
                                           Ref(*fade, "fade") + ", \"_backButton\": " + Ref(*backButton, "b") +
                                           ", \"_prevWorldButton\": " + Ref(*prevButton, "b") +
                                           ", \"_nextWorldButton\": " + Ref(*nextButton, "b") +
                                           R"(, "_prevButtonInActive": "#prevOff", "_prevButtonActive": "#prevOn",
                "_nextButtonInActive": "#nextOff", "_nextButtonActive": "#nextOn", "_handPointer": )" +
                                           Ref(*hand, "hand") + "}",
                              refs);
        // The lambda keeps its own shared pointer to the levels manager, so levelsManager must be
        // set by now; a call to MakeCampaign afterwards would not reach this binding.
        container.Bind<QTools::Modules::LevelsSystem::LevelsManager>().FromNew([levels = levelsManager] { return levels; });
        container.Bind<Game::InputPlayersManager>().FromInstance(manager);
        container.Inject(*screen);
        for (auto& w : worlds) container.Inject(*w.view);
        return *screen;
    }

    // The campaign's three worlds of five, bosses at 4, 9 and 14, gates in the first two.
    WorldMapViewController& MakeCampaignMap() {
        MakeCampaign(15);
        // For w = 1 this reads as levels 5 to 9 with boss 9 and a gate; for w = 2 as levels 10 to
        // 14 with boss 14 and no gate, since no world follows it.
        for (int w = 0; w < 3; ++w) MakeWorld({w * 5, w * 5 + 4, {w * 5 + 4}, w < 2});
        return MakeScreen();
    }

    engine::render::Sprite* Shown(const LevelTileView& tile) const {
        return tile.gameObject().GetComponent<engine::ui::Image>()->sprite();
    }
    static bool Active(const engine::Component& c) { return c.gameObject().activeInHierarchy(); }
    // Looks at direct children and not deeper, so the cup has to be reached through the label. A
    // missing name throws, which fails the test at once instead of passing on a null.
    static engine::GameObject& Child(const engine::Component& c, const std::string& name) {
        for (auto* t : c.transform().children())
            if (t->gameObject().name() == name) return t->gameObject();
        throw std::runtime_error("no child " + name);
    }
    // One frame with the key down.
    void Press(SDL_Scancode key) {
        PressKey(key);
        Step();
    }
    float Seconds(float s) const { return s; }
    // Steps until done holds; the frames taken, or -1 after limit frames.
    int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            Step();
            if (done()) return n;
        }
        return -1;
    }

    GameEngine::GamePlatform platform{};
    QTools::Modules::ScriptableValues::IntValue unlocked;
    Game::Model::GameModel model;
    Core::HighScoresData scores;
    std::map<std::string, std::unique_ptr<engine::render::Sprite>> sprites;
    std::map<std::string, std::unique_ptr<SpriteAnimationsSystem::FramesAnimationClip>> clips;
    std::vector<std::unique_ptr<Game::Model::GameLevel>> levels;
    std::shared_ptr<QTools::Modules::LevelsSystem::LevelsManager> levelsManager;
    // Non-owning table behind the "#id" strings. A test may add entries of its own, as long as it
    // does so before the SetFields call that uses them.
    std::map<std::string, engine::Object*> refs;
    int nextId = 0;
    std::deque<World> worlds;  // references stay valid as worlds are added
    std::vector<engine::audio::AudioSource*> cursorSfx;
    engine::audio::AudioClip* cursorClip = nullptr;
    engine::GameObject* screenObject = nullptr;
    WorldMapViewController* screen = nullptr;
    Game::UI::Views::WorldMapFadeInOut* fade = nullptr;
    engine::ui::Image* cover = nullptr;
    engine::ui::Button* backButton = nullptr;
    engine::ui::Button* prevButton = nullptr;
    engine::ui::Button* nextButton = nullptr;
    engine::ui::RectTransform* hand = nullptr;
    engine::di::Container container;
};

}  // namespace worldmaptest
