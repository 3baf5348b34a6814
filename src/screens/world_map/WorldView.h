#pragma once
// One world of the map: its tiles, walker and gate. The screen tells it the unlocked index and
// which level has the cursor; it reads the first player's directions and "Accept" itself (no tile
// is an event-system selection, so Accept never also clicks one) and handles tile clicks.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "screens/world_map/LevelTileView.h"

namespace engine::audio {
class AudioSource;
}
namespace Game {
class InputPlayersManager;
}
namespace Game::UI::ViewControllers {
class WorldMapViewController;
}

namespace Game::UI::Views {

class WorldMapBarrier;
class WorldMapWoodhew;

class WorldView : public engine::Behaviour, public engine::di::IInjectable {
public:
    using Directions = MapDirection;
    using SelectCallback = std::function<void(LevelTileView*)>;
    static constexpr float kHandPointerBelow = 16;
    static constexpr float kHandPointerGlide = 0.2f;

    bool AllowMovement = false;

    void SetLevelsUnlocked(int unlockedIndex);
    // The cursor on level n (-1: none, and the hand pointer hides).
    void SetCurrentLevel(int n);
    // Lookups that find no tile of level n log it and call back at once.
    void UnlockLevel(int n, std::function<void()> callback);
    void CompleteLevel(int n, std::function<void()> callback);
    void SetWoodhewAtFirstWayPoint();
    bool SetWoodhewPositionNearLevel(int n);
    bool MoveWoodhewToPositionNearLevel(int n, std::function<void()> callback);
    void MoveWoodhewToLastWayPoint(std::function<void()> callback);
    void SetWoodhewCelebrate();

    bool ContainsLevel(int n) const { return FindTile(n) != nullptr; }
    bool IsLevelFirst(int n) const { return HasTiles() && n == GetFirstLevelIndex(); }
    bool IsLevelLast(int n) const { return HasTiles() && n == GetLastLevelIndex(); }
    // LevelTileView::kNoLevel for a world without tiles.
    int GetFirstLevelIndex() const;
    int GetLastLevelIndex() const;
    // The highest tile index <= u; the first level when every tile is above u.
    int GetLastOrFirstUnlockedLevelIndex(int u) const;
    bool IsLastLevelCompleted() const;

    void Initialize(ViewControllers::WorldMapViewController* parent) { _parent = parent; }
    void SetSelectCallback(SelectCallback callback) { _selectCallback = std::move(callback); }

    // Moves the cursor to the neighbour in that direction (its move event fires either way).
    void Move(Directions direction);
    // Chooses the tile under the cursor.
    void Select();
    void HandleTileClick(LevelTileView* tile);

    WorldMapBarrier* GetWorldMapBarrier() const { return _worldMapBarrier.get(); }
    WorldMapWoodhew* Woodhew() const { return _woodhew.get(); }
    const std::vector<engine::Ref<LevelTileView>>& Tiles() const { return _levelTileView; }
    LevelTileView* FindTile(int n) const;
    LevelTileView* SelectedTile() const;

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Awake() override;
    void Update() override;

private:
    bool HasTiles() const;
    bool Mobile() const;
    void LogMissingTile(int n) const;
    void PlayCursorSound();
    void PlaceHandPointer(LevelTileView& tile, bool glide);

    std::vector<engine::Ref<LevelTileView>> _levelTileView;
    engine::Ref<WorldMapBarrier> _worldMapBarrier;
    engine::Ref<WorldMapWoodhew> _woodhew;
    engine::Ref<engine::audio::AudioSource> _moveCursorSfx;
    InputPlayersManager* _inputPlayersManager = nullptr;
    ViewControllers::WorldMapViewController* _parent = nullptr;
    SelectCallback _selectCallback;
};

}  // namespace Game::UI::Views
