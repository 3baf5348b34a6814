#pragma once
// The play-time builder: paints the stored tiles into the scene's layers and creates every placed
// object as a live, injected copy of its catalogue template, whose property entries become
// exactly the file's (a key the file lacks takes the object's own code default).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "flow/level_format/IMapLoader.h"

namespace Core::Audio {
class MusicController;
}
namespace Game::Graphics {
class BackgroundController;
}

namespace MapEditor {
class MapEditorAssetsManager;
class MapEditorLayersController;
}  // namespace MapEditor

namespace MapEditor::TestPlay {

class TestPlayMapLoader : public engine::Behaviour, public SavesSystem::IMapLoader, public engine::di::IInjectable {
public:
    void LoadFromData(const SavesSystem::MapSaveData* data) override;

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;

private:
    void CreateObjects(const SavesSystem::MapSaveData& data);

    engine::Ref<MapEditorLayersController> _layersController;
    engine::Ref<MapEditorAssetsManager> _assetsManager;
    engine::di::Container* _container = nullptr;
    Game::Graphics::BackgroundController* _backgroundController = nullptr;
    Core::Audio::MusicController* _musicController = nullptr;
};

}  // namespace MapEditor::TestPlay
