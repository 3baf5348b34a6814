#pragma once
// The operating system's own message boxes, as the game asks for them. The pressed button comes
// back later through NativeMessagesEvents::OnDialogPopUpButtonPressed (0 is the first button).

#include <string>

namespace NativeMessages {

class IMessagesPlatform {
public:
    virtual ~IMessagesPlatform() = default;
    virtual void ShowDialog(const std::string& title, const std::string& message, const std::string& yes,
                            const std::string& no) = 0;
    virtual void ShowMessage(const std::string& title, const std::string& message, const std::string& ok) = 0;
    virtual void HideAllPopUps() = 0;
};

}  // namespace NativeMessages
