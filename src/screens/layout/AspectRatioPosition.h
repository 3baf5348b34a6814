#pragma once
// A position chosen by the screen's aspect ratio: the minimum setting's position at or below its
// ratio, the maximum's at or above, interpolated between; applied as a UI rect's anchored
// position or as a transform's local position. Recomputed every frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

class AspectRatioPosition : public engine::Behaviour {
public:
    class AspectRatioSetting {
    public:
        float Width = 16;
        float Height = 9;
        engine::Vec3 Position;
        float Ratio() const { return Width / Height; }
        void Fields(engine::FieldVisitor& v) {
            v.Field("Width", Width);
            v.Field("Height", Height);
            v.Field("Position", Position);
        }
    };

    // Designer fields.
    bool UseRectTransform = false;
    engine::Ref<engine::ui::RectTransform> RectTrans;
    engine::Ref<engine::Transform> Trans;
    AspectRatioSetting MinAspectRatio;
    AspectRatioSetting MaxAspectRatio;

    engine::Vec3 LastOutput() const { return _lastOutput; }
    // Computes the position for the current screen and applies it.
    void Apply();

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    engine::Vec3 _lastOutput;
};
