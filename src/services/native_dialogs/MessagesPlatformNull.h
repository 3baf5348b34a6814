#pragma once
// A platform without message boxes: every request is an error in the log and nothing else.

#include "services/native_dialogs/IMessagesPlatform.h"

namespace NativeMessages {

class MessagesPlatformNull final : public IMessagesPlatform {
public:
    void ShowDialog(const std::string& title, const std::string& message, const std::string& yes,
                    const std::string& no) override;
    void ShowMessage(const std::string& title, const std::string& message, const std::string& ok) override;
    void HideAllPopUps() override;
};

}  // namespace NativeMessages
