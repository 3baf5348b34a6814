/*
 * Follows a native dialog's answer from the device service to the game's handlers.
 * Messages::Instance gives the platform object and makes a scene object with NativeMessagesEvents;
 * a request goes to the recording service, and the scripted answer comes back as text to
 * OnDialogPopUpCallBack, which parses it and calls the handlers. Handlers are used up by one
 * readable report and kept after an unreadable one. Platform services, Messages and the event are
 * shared static state, so the fixture clears them on both sides of a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingNativeDialogs.h"
#include "services/native_dialogs/Messages.h"
#include "services/native_dialogs/MessagesPlatformNull.h"
#include "services/native_dialogs/NativeMessagesEvents.h"

namespace {

using namespace NativeMessages;
using engine::platform::INativeDialogs;
using engine::platform::PlatformServices;
using engine::platform::RecordingNativeDialogs;

class NativeDialogs : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlatformServices::ResetAll();
        // Installing comes after the reset and before Set, so the recording dialogs replace
        // whatever the installation provided.
        engine::platform::Install(engine::Engine::Get());
        dialogs = std::make_shared<RecordingNativeDialogs>();
        PlatformServices::Set<INativeDialogs>(dialogs);
        Messages::Reset();
        NativeMessagesEvents::OnDialogPopUpButtonPressed.Clear();
    }
    void TearDown() override {
        Messages::Reset();
        NativeMessagesEvents::OnDialogPopUpButtonPressed.Clear();
        PlatformServices::ResetAll();
        EngineFixture::TearDown();
    }
    // A handler that records what it heard, keyed by its owner.
    void Listen(std::vector<int>& heard) {
        NativeMessagesEvents::OnDialogPopUpButtonPressed += {&heard, [&heard](int i) { heard.push_back(i); }};
    }

    std::shared_ptr<RecordingNativeDialogs> dialogs;
};

TEST_F(NativeDialogs, InstanceMakesOnePlatformAndOneEventsObjectAgainAfterItIsGone) {
    IMessagesPlatform& first = Messages::Instance();
    IMessagesPlatform& second = Messages::Instance();
    EXPECT_EQ(&first, &second);
    ASSERT_NE(Messages::Events(), nullptr);
    EXPECT_EQ(Messages::Events()->gameObject().name(), "NativeMessages");
    EXPECT_EQ(engine::FindObjectsOfType<NativeMessagesEvents>().size(), 1u);

    engine::DestroyImmediate(&Messages::Events()->gameObject());
    // After its object is destroyed the accessor gives null instead of a stale pointer, and the
    // next Instance call makes a new one beside the old platform.
    EXPECT_EQ(Messages::Events(), nullptr);
    EXPECT_EQ(&Messages::Instance(), &first) << "the platform stays";
    ASSERT_NE(Messages::Events(), nullptr) << "the events object is made again";
    EXPECT_EQ(engine::FindObjectsOfType<NativeMessagesEvents>().size(), 1u);
}

TEST_F(NativeDialogs, TheNullPlatformLogsOneErrorPerRequestAndRaisesNothing) {
    std::vector<int> heard;
    Listen(heard);
    MessagesPlatformNull null;
    engine::LogCapture log;
    // Three requests of different kinds give the three errors counted below; hiding counts as a
    // request too.
    null.ShowDialog("Title", "Message", "Yes", "No");
    null.ShowMessage("Title", "Message", "Ok");
    null.HideAllPopUps();
    Step(2);
    EXPECT_EQ(log.Count("Native Messages not supported on this platform!"), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Native Messages not supported on this platform!"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(NativeDialogs, ThePressedButtonOfTheDeviceDialogReachesEveryHandlerOnce) {
    std::vector<int> first, second, later;
    Listen(first);
    Listen(second);
    Messages::Instance().ShowDialog("Consent", "Share data?", "Yes", "No");
    ASSERT_EQ(dialogs->OpenDialogs().size(), 1u);
    EXPECT_EQ(dialogs->OpenDialogs()[0].buttons, (std::vector<std::string>{"Yes", "No"}));
    engine::LogCapture log;
    // Answers are indexes into the button list: Yes is 0 and No is 1. The handlers hear of it
    // during the steps that follow.
    dialogs->ScriptAnswer(1);
    Step(2);
    EXPECT_TRUE(log.Contains("BUTTON PRESSED: 1"));
    EXPECT_EQ(first, std::vector<int>{1});
    EXPECT_EQ(second, std::vector<int>{1});

    // Both handlers were dropped after the first report, so the total stays at one answer each,
    // two together.
    Messages::Events()->OnDialogPopUpCallBack("0");
    EXPECT_EQ(first.size() + second.size(), 2u) << "a second report reaches neither";

    Listen(later);
    Messages::Instance().ShowMessage("Note", "Saved", "Ok");
    // The box is closed before an answer is scripted, so the waiting handler hears nothing.
    Messages::Instance().HideAllPopUps();
    dialogs->ScriptAnswer(0);
    Step(2);
    EXPECT_TRUE(later.empty()) << "a closed box reports nothing";
}

TEST_F(NativeDialogs, AReportThatIsNoNumberKeepsTheHandlers) {
    std::vector<int> heard;
    Listen(heard);
    // Called for its side effect: without it there is no events object to report to.
    Messages::Instance();
    engine::LogCapture log;
    // The raw text is logged before it is judged. 2147483648 is one more than an int can hold, and
    // "1.5" and "1 2" fail because text is left after the first digits.
    for (const char* text : {"x", "", "1.5", "2147483648", "1 2"}) {
        Messages::Events()->OnDialogPopUpCallBack(text);
        EXPECT_TRUE(log.Contains(std::string("BUTTON PRESSED: ") + text));
    }
    EXPECT_TRUE(heard.empty());
    Messages::Events()->OnDialogPopUpCallBack(" -3 ");
    EXPECT_EQ(heard, std::vector<int>{-3}) << "the handlers waited for a readable report";
}

// Handlers must be taken off the event before they are called. Report 0 stores 0 and adds the
// follow-up, which waits; report 1 reaches the follow-up alone and stores 10 + 1 = 11. Clearing
// after the calls would lose the follow-up.
TEST_F(NativeDialogs, AHandlerThatAsksAgainHearsTheNextAnswer) {
    std::vector<int> answers;
    int followUp = 0;  // the second handler's owner
    NativeMessagesEvents::OnDialogPopUpButtonPressed += {&answers, [&](int i) {
        answers.push_back(i);
        NativeMessagesEvents::OnDialogPopUpButtonPressed += {&followUp, [&answers](int j) { answers.push_back(10 + j); }};
    }};
    Messages::Instance();
    Messages::Events()->OnDialogPopUpCallBack("0");
    Messages::Events()->OnDialogPopUpCallBack("1");
    EXPECT_EQ(answers, (std::vector<int>{0, 11}));
}

// Parsing needs no engine, so this is a plain test. Surrounding white space and one sign are
// accepted over the whole int range; a second sign, a sign without digits, a hexadecimal prefix or
// blank text gives no value.
TEST(NativeDialogsParse, ButtonIndexes) {
    struct Case {
        const char* text;
        std::optional<int> index;
    } cases[] = {{"0", 0},         {"12", 12},    {"+4", 4},           {"\t7\n", 7},
                 {"-2147483648", std::numeric_limits<int>::min()},     {"2147483647", 2147483647},
                 {"2147483648", std::nullopt}, {"+-1", std::nullopt}, {"+", std::nullopt},
                 {"0x1", std::nullopt},        {"", std::nullopt},    {"   ", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(NativeMessagesEvents::ParseButtonIndex(c.text), c.index) << c.text;
}

}  // namespace
