#pragma once
// Whether the pointer is busy with the UI, so world input (taps, clicks) can be ignored.

namespace QTools::Modules::Utils {

class UIUtils {
public:
    // The mouse over a UI element, or a touch that began this frame over one.
    static bool IsPointerOverUI();
};

}  // namespace QTools::Modules::Utils
