/*
 * Two methods without parameters, registered by name so that events can call them, pass the
 * request straight to the platform's game services; the component keeps no state of its own.
 */
#include "services/analytics/OpenNativeUI.h"

#include "engine/core/TypeRegistry.h"
#include "engine/platform/PlatformServices.h"

namespace Game::Analytics {

WOODHEW_TYPE(OpenNativeUI, "OpenNativeUI") {
    type.Method("OpenAchievements", &OpenNativeUI::OpenAchievements);
    type.Method("OpenLeaderboards", &OpenNativeUI::OpenLeaderboards);
}

using engine::platform::IGameServices;
using engine::platform::PlatformServices;

void OpenNativeUI::OpenAchievements() { PlatformServices::Get<IGameServices>().ShowAchievements(); }
void OpenNativeUI::OpenLeaderboards() { PlatformServices::Get<IGameServices>().ShowLeadersBoards(); }

}  // namespace Game::Analytics
