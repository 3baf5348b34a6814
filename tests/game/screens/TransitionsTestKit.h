#pragma once
// Shared set-up of the transition and overlay tests: an engine with tweens, designer fields set
// from JSON exactly as content loading sets them, and a frame counter for timelines.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"

namespace transitionstest {

using enginetest::SetFields;

class TransitionsFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::tween::Install(engine::Engine::Get());
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    // Steps until `done` holds; answers the frames taken, or -1 after `limit` frames.
    int FramesUntil(const std::function<bool()>& done, int limit = 500) {
        for (int n = 1; n <= limit; ++n) {
            Step();
            if (done()) return n;
        }
        return -1;
    }
};

}  // namespace transitionstest
