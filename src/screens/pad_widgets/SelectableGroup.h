/*
 * Carries four neighbour references between a control's navigation and stored data. Built from a
 * Navigation it captures the present neighbours, and UpdateNavigation can later write them to the
 * same or another control.
 */
#pragma once
// The four navigation neighbours of a control, written into its navigation on demand (its
// navigation mode stays as it is).

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

struct SelectableGroup {
    engine::Ref<engine::ui::Selectable> Left;
    engine::Ref<engine::ui::Selectable> Right;
    engine::Ref<engine::ui::Selectable> Up;
    engine::Ref<engine::ui::Selectable> Down;

    SelectableGroup() = default;
    SelectableGroup(engine::ui::Selectable* left, engine::ui::Selectable* right, engine::ui::Selectable* up,
                    engine::ui::Selectable* down)
        : Left(left), Right(right), Up(up), Down(down) {}
    explicit SelectableGroup(const engine::ui::Navigation& n)
        : Left(n.selectOnLeft.get()), Right(n.selectOnRight.get()), Up(n.selectOnUp.get()), Down(n.selectOnDown.get()) {}

    void UpdateNavigation(engine::ui::Selectable& selectable) const {
        // Edits a copy and sets it back whole, so whatever else the navigation holds is carried
        // over.
        engine::ui::Navigation n = selectable.navigation();
        // Empty references are written as well, which removes the neighbour on that side.
        n.selectOnLeft = Left;
        n.selectOnRight = Right;
        n.selectOnUp = Up;
        n.selectOnDown = Down;
        selectable.SetNavigation(n);
    }
    void Fields(engine::FieldVisitor& v);
};
