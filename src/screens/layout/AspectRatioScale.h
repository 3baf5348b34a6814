#pragma once
// A uniform scale chosen by the screen's aspect ratio: the minimum setting's scale at or below its
// ratio, the maximum's at or above, interpolated between. Recomputed every frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class AspectRatioScale : public engine::Behaviour {
public:
    class AspectRatioSetting {
    public:
        float Width = 16;
        float Height = 9;
        float Scale = 1;
        float Ratio() const { return Width / Height; }
        void Fields(engine::FieldVisitor& v) {
            v.Field("Width", Width);
            v.Field("Height", Height);
            v.Field("Scale", Scale);
        }
    };

    // Designer fields.
    engine::Ref<engine::Transform> Trans;
    AspectRatioSetting MinAspectRatio;
    AspectRatioSetting MaxAspectRatio;

    float LastOutput() const { return _lastOutput; }
    // Computes the scale for the current screen and applies it to Trans when set.
    void Apply();

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    float _lastOutput = 1;
};
