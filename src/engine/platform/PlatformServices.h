#pragma once
// Where the game finds the current implementation of each platform service:
//
//   PlatformServices::Get<IGameServices>().UnlockAchievement("Iron Bull");
//
// Until something else is set, each service is its recording stand-in (the locale reads the
// process's environment). Tests put their own in place, best through Scoped, which restores the
// previous one when it goes out of scope. The engine loop calls Update() once per frame.

#include <memory>
#include <tuple>
#include <utility>

#include "engine/platform/IAdMediation.h"
#include "engine/platform/IAnalytics.h"
#include "engine/platform/IEngineAdNetwork.h"
#include "engine/platform/IEngineOnlineServices.h"
#include "engine/platform/IGameServices.h"
#include "engine/platform/IInstallAttribution.h"
#include "engine/platform/ILocalNotifications.h"
#include "engine/platform/ILocale.h"
#include "engine/platform/INativeDialogs.h"
#include "engine/platform/ISocialNetwork.h"

namespace engine {
class Engine;
}

namespace engine::platform {

class PlatformServices {
public:
    template <class T>
    static T& Get() {
        auto& slot = std::get<std::shared_ptr<T>>(slots_);
        if (!slot) MakeDefault(slot);
        return *slot;
    }
    // Null puts a fresh stand-in in place at the next Get.
    template <class T>
    static void Set(std::shared_ptr<T> service) {
        std::get<std::shared_ptr<T>>(slots_) = std::move(service);
    }

    // Delivers the answers of every current service, once per frame, before the behaviours update.
    static void Update();
    // Every service back to a fresh stand-in (between tests).
    static void ResetAll() { slots_ = Slots(); }

    template <class T>
    class Scoped {
    public:
        explicit Scoped(std::shared_ptr<T> service) : previous_(std::get<std::shared_ptr<T>>(slots_)) {
            Set<T>(std::move(service));
        }
        ~Scoped() { Set<T>(std::move(previous_)); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        std::shared_ptr<T> previous_;
    };

private:
    // Update runs the services' answers in this order (the engine's ad network before the mediation's).
    using Slots = std::tuple<std::shared_ptr<IGameServices>, std::shared_ptr<ILocalNotifications>,
                             std::shared_ptr<ILocale>, std::shared_ptr<INativeDialogs>,
                             std::shared_ptr<IEngineAdNetwork>, std::shared_ptr<IAdMediation>,
                             std::shared_ptr<IAnalytics>, std::shared_ptr<IInstallAttribution>,
                             std::shared_ptr<ISocialNetwork>, std::shared_ptr<IEngineOnlineServices>>;

    // Fill an empty slot with its stand-in.
    static void MakeDefault(std::shared_ptr<IGameServices>& slot);
    static void MakeDefault(std::shared_ptr<ILocalNotifications>& slot);
    static void MakeDefault(std::shared_ptr<ILocale>& slot);
    static void MakeDefault(std::shared_ptr<INativeDialogs>& slot);
    static void MakeDefault(std::shared_ptr<IAdMediation>& slot);
    static void MakeDefault(std::shared_ptr<IEngineAdNetwork>& slot);
    static void MakeDefault(std::shared_ptr<IAnalytics>& slot);
    static void MakeDefault(std::shared_ptr<IInstallAttribution>& slot);
    static void MakeDefault(std::shared_ptr<ISocialNetwork>& slot);
    static void MakeDefault(std::shared_ptr<IEngineOnlineServices>& slot);

    static inline Slots slots_;
};

// Adds the system that runs this library each frame (before the behaviours' Update).
void Install(Engine& engine);

}  // namespace engine::platform
