#pragma once
// The general record (background and music) of the map open in the editor. It holds none until a
// map's record is set; the map writer takes a fresh copy of it.

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/di/Container.h"
#include "flow/level_format/MapSaveData.h"

namespace Core::Audio {
class MusicController;
}
namespace Game::Graphics {
class BackgroundController;
}

namespace MapEditor {

class GeneralMapDataController : public engine::Behaviour, public engine::di::IInjectable {
public:
    int BackgroundId() const { return _generalMapData ? _generalMapData->BackgroundId : 0; }

    // A new record with the held background and music (0 and none while no record is held).
    SavesSystem::GeneralMapData GetGeneralMapData() const;
    // Holds a copy of data and plays its music; none leaves a new empty record and the music as it is.
    void SetGeneralMapData(const SavesSystem::GeneralMapData* data);

    void InjectDependencies(engine::di::Injector& in) override;

private:
    std::optional<SavesSystem::GeneralMapData> _generalMapData;
    Game::Graphics::BackgroundController* _backgroundController = nullptr;
    Core::Audio::MusicController* _musicController = nullptr;
};

}  // namespace MapEditor
