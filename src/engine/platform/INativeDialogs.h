#pragma once
// The operating system's own message boxes. The pressed button's index arrives on a later frame:
// 0 is the first button (`yes` of ShowDialog, `ok` of ShowMessage).

#include <functional>
#include <string>

#include "engine/platform/IPlatformService.h"

namespace engine::platform {

class INativeDialogs : public IPlatformService {
public:
    using ButtonCallback = std::function<void(int buttonIndex)>;

    virtual void ShowDialog(const std::string& title, const std::string& message, const std::string& yes,
                            const std::string& no, ButtonCallback onButton) = 0;
    virtual void ShowMessage(const std::string& title, const std::string& message, const std::string& ok,
                             ButtonCallback onButton) = 0;
    // Closes every open box; their callbacks never run.
    virtual void HideAllPopUps() = 0;
};

}  // namespace engine::platform
