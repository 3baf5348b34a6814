/*
 * Drives the recording dialogs through their whole cycle: a test opens boxes, scripts button
 * presses, and calls Update to have them delivered to the callbacks. Neither opening a box nor
 * scripting an answer runs a callback, so the checks between the steps matter as much as the final
 * ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/RecordingNativeDialogs.h"

using namespace engine::platform;

namespace {

TEST(RecordingNativeDialogs, ScriptedAnswerArrivesAtTheNextUpdate) {
    RecordingNativeDialogs dialogs;
    std::vector<int> pressed;
    dialogs.ShowDialog("Important", "We don't collect…", "Privacy Policy", "Ok",
                       [&](int button) { pressed.push_back(button); });
    ASSERT_EQ(dialogs.OpenDialogs().size(), 1u);
    EXPECT_EQ(dialogs.OpenDialogs()[0].buttons, (std::vector<std::string>{"Privacy Policy", "Ok"}));

    dialogs.Update();
    EXPECT_TRUE(pressed.empty()) << "nobody pressed anything yet";

    dialogs.ScriptAnswer(0);
    EXPECT_TRUE(pressed.empty()) << "answered inside the script call";
    dialogs.Update();
    EXPECT_EQ(pressed, std::vector<int>{0});
    EXPECT_TRUE(dialogs.OpenDialogs().empty());
    EXPECT_EQ(dialogs.CallTexts()[0], "ShowDialog(\"Important\", \"We don't collect…\", \"Privacy Policy\", \"Ok\")");
}

TEST(RecordingNativeDialogs, AnswersGoToTheOldestBoxAndNewBoxesWaitAFrame) {
    RecordingNativeDialogs dialogs;
    std::vector<std::string> heard;
    dialogs.ShowMessage("First", "m", "Ok", [&](int b) {
        heard.push_back("first:" + std::to_string(b));
        // This box opens while Update is still delivering the first answer. It must not take the
        // third scripted answer in that same pass, so that answer stays queued until the next
        // Update.
        dialogs.ShowMessage("Third", "m", "Ok", [&](int b2) { heard.push_back("third:" + std::to_string(b2)); });
    });
    dialogs.ShowDialog("Second", "m", "Yes", "No", [&](int b) { heard.push_back("second:" + std::to_string(b)); });
    dialogs.ScriptAnswer(0);
    dialogs.ScriptAnswer(1);
    dialogs.ScriptAnswer(0);
    dialogs.Update();
    EXPECT_EQ(heard, (std::vector<std::string>{"first:0", "second:1"}));
    dialogs.Update();
    EXPECT_EQ(heard.back(), "third:0");
}

TEST(RecordingNativeDialogs, HideAllClosesWithoutAnswers) {
    RecordingNativeDialogs dialogs;
    bool called = false;
    dialogs.ShowMessage("t", "m", "Ok", [&](int) { called = true; });
    dialogs.HideAllPopUps();
    // The box is already gone when this answer is scripted, so Update finds nothing to deliver it
    // to and the callback stays silent.
    dialogs.ScriptAnswer(0);
    dialogs.Update();
    EXPECT_FALSE(called);
    EXPECT_TRUE(dialogs.OpenDialogs().empty());
}

}  // namespace
