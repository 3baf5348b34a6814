#pragma once
// Connects the install-attribution service: one live component per run (a later one destroys
// itself), connecting at its first frame and again on every resume. Opted in only with analytics
// consent; the device's "imei" is never collected.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game::Analytics {

class AttributionInit : public engine::Behaviour {
public:
    static AttributionInit* Instance() { return instance_.get(); }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void AttributionConnect();
    void Begin() { AttributionConnect(); }

private:
    void DestroySelf();

    // The outside services' settings file (relative to the content folder) that holds the API key.
    std::string _settingsFile;
    static inline engine::Ref<AttributionInit> instance_;
};

}  // namespace Game::Analytics
