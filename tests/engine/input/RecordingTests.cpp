// Input recordings: the text format both ways, its refusals, and a recorded run replayed frame for
// frame.

#include <gmock/gmock.h>

#include <cmath>
#include <sstream>

#include "InputFixture.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace inputtest {
namespace {

using Kind = InputEdge::Kind;

// Fills the fields that most edges need. The pad name, gameController and fromTouch keep their
// defaults, and a test sets them afterwards.
InputEdge Edge(Kind kind, int device, int index, bool down, float x = 0, float y = 0) {
    InputEdge e;
    e.kind = kind;
    e.device = device;
    e.index = index;
    e.down = down;
    e.x = x;
    e.y = y;
    return e;
}

TEST(InputRecordingTest, EveryKindOfEdgeSurvivesTheTextForm) {
    InputRecording rec;
    InputEdge pad = Edge(Kind::PadAdded, 3, 0, false);
    // The double space shows that a name is read as the rest of its line and not split into words.
    pad.name = "Pad  with spaces";
    pad.gameController = true;
    InputEdge mouse = Edge(Kind::MouseButton, 0, kMouseRight, true, 12.5f, 0.1f);
    mouse.fromTouch = true;
    rec.Add(0, Edge(Kind::Key, 0, SDL_SCANCODE_SPACE, true));
    rec.Add(0, mouse);
    // Values such as 1e-7 and 0.1 have no exact binary form, so the text must carry enough digits
    // for the same float to come back. The comparison below is exact.
    rec.Add(1, Edge(Kind::MouseMove, 0, 0, false, -3.25f, 1e-7f));
    rec.Add(1, Edge(Kind::MouseWheel, 0, 0, false, 0, -2));
    // The order matters to the parser: a pad must be added before its buttons and axes appear, and
    // a finger must be down before it moves or lifts.
    rec.Add(2, pad);
    rec.Add(2, Edge(Kind::PadButton, 3, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    rec.Add(2, Edge(Kind::PadAxis, 3, SDL_CONTROLLER_AXIS_RIGHTY, false, -0.333333343f));
    rec.Add(7, Edge(Kind::TouchDown, 2, 0, false, 100, 200));
    rec.Add(7, Edge(Kind::TouchMove, 2, 0, false, 101, 200));
    rec.Add(9, Edge(Kind::TouchUp, 2, 0, false, 101, 201));
    rec.Add(9, Edge(Kind::PadRemoved, 3, 0, false));

    std::string text = rec.Serialize();
    EXPECT_TRUE(text.starts_with("woodhew-input 1\n"));
    std::string error;
    auto back = InputRecording::Parse(text, "rec.txt", &error);
    ASSERT_TRUE(back) << error;
    // Compares the frame numbers as well as the edges, in their order.
    EXPECT_EQ(back->entries, rec.entries);

    // Control characters in a pad's name cannot break the line structure.
    InputRecording odd;
    InputEdge bad = pad;
    // Written out as it is, this name would end the line early, and the rest would read as a key
    // press in frame 1.
    bad.name = "evil\n1 key 4 1";
    odd.Add(0, bad);
    back = InputRecording::Parse(odd.Serialize(), "rec.txt", &error);
    ASSERT_TRUE(back) << error;
    // A single entry means that no key press was made out of the name; the line break came back as
    // a space.
    ASSERT_EQ(back->entries.size(), 1u);
    EXPECT_EQ(back->entries[0].edge.name, "evil 1 key 4 1");
}

// One refused text and a part of the error it must give. The text is a string_view because one
// case holds a zero byte, where a plain C string would end.
struct BadRecording {
    std::string_view text;
    const char* message;
};

class RecordingRefusals : public ::testing::TestWithParam<BadRecording> {};

// Parse must return nothing and fill in the error. The message is matched as a part, so a case may
// leave out the position, but the file name and a line number are required each time.
TEST_P(RecordingRefusals, NameTheFileAndThePosition) {
    std::string error;
    EXPECT_FALSE(InputRecording::Parse(GetParam().text, "run.rec", &error));
    EXPECT_THAT(error, ::testing::HasSubstr(GetParam().message));
    EXPECT_THAT(error, ::testing::StartsWith("run.rec: line "));
}

// Lines and columns count from 1. In "0 key 512 1" the number 512 starts at the seventh character,
// hence column 7. Something missing is reported just past the end: "0 key 4" has seven characters,
// so the key state is missing at column 8. The last case gives its length by hand: 16 bytes for
// the header line, 9 for the entry, then the zero byte and the line end make 27.
INSTANTIATE_TEST_SUITE_P(
    Format, RecordingRefusals,
    ::testing::Values(
        BadRecording{"", "line 1: expected the header"},
        BadRecording{"woodhew-replay 1\n", "line 1, column 1: expected the header"},
        BadRecording{"woodhew-input 2\n", "line 1, column 15: the version 2 is outside 1..1"},
        BadRecording{"woodhew-input 1\n5 key 4 1\n3 key 4 0\n", "line 3, column 1: frame 3 comes after frame 5"},
        BadRecording{"woodhew-input 1\n0 jump 4 1\n", "line 2, column 3: unknown kind of edge \"jump\""},
        BadRecording{"woodhew-input 1\n0 key 512 1\n", "line 2, column 7: the scancode 512 is outside 0..511"},
        BadRecording{"woodhew-input 1\n0 key 4 2\n", "the key state 2 is outside 0..1"},
        BadRecording{"woodhew-input 1\n0 key 4\n", "line 2, column 8: missing the key state"},
        BadRecording{"woodhew-input 1\n0 key 4 1 9\n", "line 2, column 11: unexpected text"},
        BadRecording{"woodhew-input 1\n0 mmove nan 3 0\n", "expected a finite number for x, found \"nan\""},
        BadRecording{"woodhew-input 1\n0 mmove 1 inf 0\n", "expected a finite number for y"},
        BadRecording{"woodhew-input 1\n0 wheel 1e30 0\n", "the wheel x 1e30 is out of range"},
        BadRecording{"woodhew-input 1\n0 pbutton 0 1 1\n", "line 2, column 11: pad 0 is not connected"},
        BadRecording{"woodhew-input 1\n0 pad+ 0 gc A\n0 pad+ 0 gc B\n", "line 3, column 8: pad 0 is already connected"},
        BadRecording{"woodhew-input 1\n0 pad+ 0 usb A\n", "expected gc or joy"},
        BadRecording{"woodhew-input 1\n0 pad+ 64 gc A\n", "the pad id 64 is outside 0..63"},
        BadRecording{"woodhew-input 1\n0 pad+ 1 gc A\n0 paxis 1 0 1.5\n", "the axis value 1.5 is out of range"},
        BadRecording{"woodhew-input 1\n0 pad+ 1 gc A\n0 pbutton 1 21 1\n", "the pad button 21 is outside 0..20"},
        BadRecording{"woodhew-input 1\n0 tup 0 1 1\n", "finger 0 is not down"},
        BadRecording{"woodhew-input 1\n0 tdown 0 1 1\n0 tdown 0 1 1\n", "line 3, column 9: finger 0 is already down"},
        BadRecording{"woodhew-input 1\n-1 key 4 1\n", "the frame -1 is outside"},
        BadRecording{"woodhew-input 1\n99999999999999999999 key 4 1\n", "expected a whole number for the frame"},
        BadRecording{std::string_view("woodhew-input 1\n0 key 4 1\0\n", 27), "line 2: the line holds a zero byte"}));

TEST(InputRecordingTest, RefusesOverlongLinesAndNames) {
    std::string error;
    // The two characters of "# " put the line at 1026 bytes against a limit of 1024, which shows
    // that the limit holds for comment lines too.
    std::string longLine = "woodhew-input 1\n# " + std::string(InputRecording::kMaxLineBytes, 'x') + "\n";
    EXPECT_FALSE(InputRecording::Parse(longLine, "run.rec", &error));
    EXPECT_THAT(error, ::testing::HasSubstr("line 2: the line is longer than 1024 bytes"));
    // One byte over the name limit, in a line still short enough to pass the line limit, so that
    // it is the name check that answers.
    std::string longName = "woodhew-input 1\n0 pad+ 0 gc " + std::string(InputRecording::kMaxNameBytes + 1, 'n') + "\n";
    EXPECT_FALSE(InputRecording::Parse(longName, "run.rec", &error));
    EXPECT_THAT(error, ::testing::HasSubstr("the pad name is too long"));
    // Comments, empty lines and Windows line ends are fine.
    auto ok = InputRecording::Parse("woodhew-input 1\r\n\r\n# a comment\r\n0 key 4 1\r\n", "run.rec", &error);
    ASSERT_TRUE(ok) << error;
    // Only the key line becomes an entry; the comment and the empty line are skipped.
    EXPECT_EQ(ok->entries.size(), 1u);
}

TEST(InputRecordingTest, ArgumentsNameTheFiles) {
    struct Case {
        std::vector<std::string> args;
        std::string record, replay;
    };
    // The path may follow as the next argument or after an equals sign. A switch with nothing
    // after it leaves the path empty, and so does a longer name that merely starts like a known
    // one, such as --record-inputs. Unrelated arguments are passed over.
    for (const Case& c : std::vector<Case>{
             {{"--record-input", "a.rec"}, "a.rec", ""},
             {{"--replay-input=b.rec", "--screenshot", "x.png"}, "", "b.rec"},
             {{"--record-input"}, "", ""},
             {{"--record-inputs=c"}, "", ""},
         }) {
        InputSystem::Settings s;
        InputSystem::ParseArgs(c.args, s);
        EXPECT_EQ(s.recordPath, c.record);
        EXPECT_EQ(s.replayPath, c.replay);
    }
}

// A whole run recorded, then played back.

class ReplayTest : public InputFixture {
protected:
    // One line per frame: every action of both players, the touches and two raw keys.
    std::string Snapshot() {
        std::ostringstream out;
        for (Player* p : input_->players()) {
            out << "P" << p->id() << ":";
            for (size_t a = 0; a < input_->config().actions.size(); ++a) {
                int id = static_cast<int>(a);
                // The three digits are down, held and up, so 110 means pressed in this very frame.
                // The axis is rounded to thousandths, which keeps tiny float differences out of
                // the comparison.
                out << " " << input_->config().actions[a].name << "=" << p->GetButtonDown(id) << p->GetButton(id)
                    << p->GetButtonUp(id) << "/" << std::round(p->GetAxis(id) * 1000) / 1000;
            }
            out << " pads=" << p->joystickCount() << " ";
        }
        for (const Touch& t : Input::touches())
            out << " touch" << t.fingerId << "@" << std::round(t.position.x) << "," << std::round(t.position.y) << "#"
                << static_cast<int>(t.phase);
        // B is bound to no action, so it shows that raw keys are replayed as well as the actions.
        out << " B=" << Input::GetKeyDown(SDL_SCANCODE_B) << Input::GetKey(SDL_SCANCODE_B);
        out << " mouse=" << Input::GetMouseButton(0) << "@" << Input::mousePosition().x << "," << Input::mousePosition().y;
        return out.str();
    }

    // Ends the engine and starts a new one on the same data folder, so a recording written by the
    // first can be read by the second. It uses a fixed time step and sets the screen size again,
    // since touch positions depend on it. input_ is stale until the next Install.
    void Restart() {
        engine::Engine::Get().Shutdown();
        engine::EngineOptions o;
        o.headless = true;
        o.fixedDt = 0.02f;
        o.dataDir = dataDir_.string();
        ASSERT_TRUE(engine::Engine::Get().Init(o));
        engine::Screen::SetSize(800, 600);
    }
};

TEST_F(ReplayTest, ARecordedRunPlaysBackTheSameActionsFrameForFrame) {
    const std::string file = dataDir_.string() + "/run.rec";
    InputSystem::Settings rec;
    rec.recordPath = file;
    Install(kTwoCategories, rec);
    // On-screen controls are made by code and are not in the recording, so the replay below has to
    // add the same button with the same rectangle.
    input_->touchControls().AddButton("ButtonJump", {600, 0, 200, 200});

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 6;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Recorded Pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0);
    SDL_Joystick* pad = SDL_JoystickOpen(index);

    // What the player does, frame by frame.
    std::vector<std::function<void()>> script = {
        [] {},
        [] { Key(SDL_SCANCODE_SPACE, true); },
        [] { Key(SDL_SCANCODE_D, true); Key(SDL_SCANCODE_UP, true); },
        [] { Key(SDL_SCANCODE_SPACE, false); Key(SDL_SCANCODE_B, true); Key(SDL_SCANCODE_B, false); },
        [&] { SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1); },
        [&] { SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -20000); },
        [&] { SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0); Key(SDL_SCANCODE_D, false); },
        [] { Finger(SDL_FINGERDOWN, 77, 0.9f, 0.9f); },
        [] { Finger(SDL_FINGERMOTION, 77, 0.95f, 0.9f); MouseMove(10, 20); },
        [] { Finger(SDL_FINGERUP, 77, 0.95f, 0.9f); MouseButton(true, 10, 20); },
        [] { MouseButton(false, 10, 20); Key(SDL_SCANCODE_UP, false); },
        [] {},
        [&] { input_->GetPlayer(0)->SetAllMapsEnabled(false); },  // game-side changes replay as code does
        [] { Key(SDL_SCANCODE_SPACE, true); },
        [] {},
    };
    std::vector<std::string> live;
    for (size_t i = 0; i < script.size(); ++i) {
        // The events go in before the Step that reads them, so entry i of the script shows up in
        // snapshot i.
        script[i]();
        Step();
        live.push_back(Snapshot());
    }
    // Space was released in step 3, so the press seen in frame 4 can come only from the pad's A
    // button. Without this check a dead pad would go unnoticed, since both runs would agree on
    // doing nothing.
    ASSERT_EQ(live[4].find("Jump=110") != std::string::npos, true) << live[4];
    // The device goes away before the second run, so the pad seen there can come only from the
    // file.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    Restart();
    ASSERT_TRUE(engine::Files::Exists(file));

    InputSystem::Settings play;
    play.replayPath = file;
    Install(kTwoCategories, play);
    input_->touchControls().AddButton("ButtonJump", {600, 0, 200, 200});
    ASSERT_TRUE(input_->replaying());
    for (size_t i = 0; i < script.size(); ++i) {
        // Step 12 of the script changed the player by code, which is not input and so is not
        // recorded. The replay repeats it at the same frame, before the Step.
        if (i == 12) input_->GetPlayer(0)->SetAllMapsEnabled(false);
        Key(SDL_SCANCODE_J, i % 2 == 0);  // live keys stay out of a replay
        Step();
        // Each frame is compared on its own, so a failure names the frame where the runs part.
        EXPECT_EQ(Snapshot(), live[i]) << "frame " << i;
    }
    EXPECT_TRUE(input_->replayFinished());
}

TEST_F(ReplayTest, InstallTakesTheMapsAndTheRecordingFromTheEngineOptions) {
    const std::string file = dataDir_.string() + "/opt.rec";
    // The fixture has already started an engine, but this test has to install before Init, so it
    // shuts that one down and starts again.
    engine::Engine::Get().Shutdown();
    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 0.02f;
    o.dataDir = dataDir_.string();
    o.contentDir = WOODHEW_CONTENT_DIR;
    // These stand for command-line arguments; the input system finds its recording path among
    // them.
    o.extraArgs = {"--record-input", file};
    engine::input::Install(engine::Engine::Get());  // before Init, as the application does
    ASSERT_TRUE(engine::Engine::Get().Init(o));
    ASSERT_TRUE(Input::isReady());
    EXPECT_TRUE(Input::system()->recording());
    EXPECT_GE(Input::system()->config().ActionId("AttackThrow"), 0);
    // Queued before the first Step, so the press belongs to frame 0.
    Key(SDL_SCANCODE_SPACE, true);
    Step(2);
    // The recording is loaded only after the shutdown, when the system is gone and the file is
    // complete.
    engine::Engine::Get().Shutdown();
    EXPECT_FALSE(Input::isReady());
    std::string error;
    auto rec = InputRecording::Load(file, &error);
    ASSERT_TRUE(rec) << error;
    // Two frames ran with the key held, yet there is one entry, because changes are recorded and
    // not held states.
    ASSERT_EQ(rec->entries.size(), 1u);
    EXPECT_EQ(rec->entries[0].frame, 0);
    EXPECT_EQ(rec->entries[0].edge, Edge(Kind::Key, 0, SDL_SCANCODE_SPACE, true));
}

TEST_F(ReplayTest, ABrokenReplayIsReportedAndTheRunGoesOnLive) {
    const std::string file = dataDir_.string() + "/broken.rec";
    ASSERT_TRUE(engine::Files::WriteAtomic(file, "woodhew-input 1\n0 key 4 1\n0 key nope 1\n"));
    // The capture has to exist before Install, which is where the file is read and the error
    // logged.
    engine::LogCapture log;
    InputSystem::Settings play;
    play.replayPath = file;
    Install(kTwoCategories, play);
    EXPECT_FALSE(input_->replaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, file + ": line 3, column 7: expected a whole number for the scancode"));
    // Live keys work here, whereas a running replay would keep them out.
    Key(SDL_SCANCODE_SPACE, true);
    Step();
    EXPECT_TRUE(P(0).GetButtonDown("Jump"));
}

}  // namespace
}  // namespace inputtest
