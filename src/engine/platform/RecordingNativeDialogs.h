#pragma once
// Dialogs that nobody sees: records every call and keeps the boxes open until a test scripts the
// button the player presses. Each scripted answer closes the oldest open box at the next Update;
// a box opened during an Update is answered at the Update after.

#include <deque>
#include <vector>

#include "engine/platform/CallRecorder.h"
#include "engine/platform/INativeDialogs.h"

namespace engine::platform {

class RecordingNativeDialogs final : public INativeDialogs, public CallRecorder {
public:
    struct OpenDialog {
        int id = 0;
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        ButtonCallback onButton;
    };

    RecordingNativeDialogs() : CallRecorder("NativeDialogs") {}

    void ShowDialog(const std::string& title, const std::string& message, const std::string& yes,
                    const std::string& no, ButtonCallback onButton) override;
    void ShowMessage(const std::string& title, const std::string& message, const std::string& ok,
                     ButtonCallback onButton) override;
    void HideAllPopUps() override;
    void Update() override;

    // The player will press this button on the oldest open box.
    void ScriptAnswer(int buttonIndex) { answers_.push_back(buttonIndex); }
    const std::vector<OpenDialog>& OpenDialogs() const { return open_; }

private:
    void Open(std::string title, std::string message, std::vector<std::string> buttons,
              ButtonCallback onButton);

    std::vector<OpenDialog> open_;  // oldest first
    std::deque<int> answers_;
    int nextId_ = 1;
};

}  // namespace engine::platform
