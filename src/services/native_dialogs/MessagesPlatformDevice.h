#pragma once
// The device's message boxes (the engine's platform dialogs). A pressed button is reported the way
// a native side reports it: by index, as text, to the "NativeMessages" object's events component.

#include "services/native_dialogs/IMessagesPlatform.h"

namespace NativeMessages {

class MessagesPlatformDevice final : public IMessagesPlatform {
public:
    void ShowDialog(const std::string& title, const std::string& message, const std::string& yes,
                    const std::string& no) override;
    void ShowMessage(const std::string& title, const std::string& message, const std::string& ok) override;
    void HideAllPopUps() override;

private:
    static void Report(int buttonIndex);
};

}  // namespace NativeMessages
