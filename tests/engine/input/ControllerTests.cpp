// Game controllers through SDL's virtual joystick: connection news and assignment, buttons and axes
// through the maps, the raw-joystick layout, vibration.

#include <gmock/gmock.h>

#include "InputFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace inputtest {
namespace {

// The strengths from the latest call SDL made to a pad's rumble callback, on SDL's 0..65535 scale,
// with a count of the calls. The record is global because the callback is a plain function that
// gets no object here, so the pads that rumble all write to this one record.
struct Rumble {
    Uint16 low = 0, high = 0;
    int calls = 0;
};
Rumble gRumble;

// SDL calls this in place of driving motors. The return value 0 tells SDL that the rumble was
// accepted.
int RecordRumble(void*, Uint16 low, Uint16 high) {
    gRumble.low = low;
    gRumble.high = high;
    ++gRumble.calls;
    return 0;
}

class ControllerTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // The record outlives a single test, so values left by an earlier one are cleared here.
        gRumble = {};
        Install(kTwoCategories);
        // These handlers need input_, which Install sets, so they come after it. They copy each
        // status, which lets a test look at it once the event is over.
        input_->ControllerConnectedEvent += {this, [this](const ControllerStatus& s) { connected_.push_back(s); }};
        input_->ControllerDisconnectedEvent += {this, [this](const ControllerStatus& s) { disconnected_.push_back(s); }};
    }
    void TearDown() override {
        // Joystick handles have to be closed while SDL still runs, hence before the base fixture
        // tears down.
        for (auto& [index, handle] : pads_) SDL_JoystickClose(handle);
        InputFixture::TearDown();
    }

    // Attaches a virtual pad and opens a handle of the test's own to move its elements.
    SDL_Joystick* Attach(const char* name, bool gameController = true, bool rumble = false) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = gameController ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 6;
        // A virtual game controller's buttons are numbered as in SDL's controller enum, so tests
        // can pass SDL_CONTROLLER_BUTTON_A as a raw index. The raw stick gets 12 plain buttons,
        // and one hat instead of direction buttons.
        desc.nbuttons = gameController ? SDL_CONTROLLER_BUTTON_MAX : 12;
        desc.nhats = gameController ? 0 : 1;
        desc.name = name;
        // SDL reports rumble support only for a virtual device that has this callback, so leaving
        // it null makes a pad without motors.
        if (rumble) desc.Rumble = RecordRumble;
        // A raw joystick: an unknown maker and product, so that the database has no mapping.
        if (!gameController) desc.vendor_id = 0x1234, desc.product_id = 0x5678;
        // This is a device index, which can shift as devices come and go. It is used at once to
        // open the handle, and the lasting instance id is stored instead.
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        EXPECT_NE(j, nullptr) << SDL_GetError();
        pads_.emplace_back(SDL_JoystickInstanceID(j), j);
        return j;
    }
    // Unplugs the device and then closes the test's handle. The handle also leaves pads_, or
    // TearDown would close it a second time.
    void Detach(SDL_Joystick* j) {
        SDL_JoystickID instance = SDL_JoystickInstanceID(j);
        // Detaching wants the current device index, so the loop looks for the device whose
        // instance id matches the handle's.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
        std::erase_if(pads_, [&](auto& p) {
            if (p.second != j) return false;
            SDL_JoystickClose(j);
            return true;
        });
    }

    std::vector<ControllerStatus> connected_, disconnected_;
    std::vector<std::pair<SDL_JoystickID, SDL_Joystick*>> pads_;
};

TEST_F(ControllerTest, PadsConnectToPlayersWithoutOneAndDisconnect) {
    SDL_Joystick* first = Attach("Pad One");
    Step();
    ASSERT_EQ(connected_.size(), 1u);
    EXPECT_EQ(connected_[0].name, "Pad One");
    EXPECT_EQ(connected_[0].controllerId, 0);
    EXPECT_EQ(connected_[0].controllerType, ControllerType::Joystick);
    EXPECT_EQ(P(0).joystickCount(), 1);
    EXPECT_EQ(P(1).joystickCount(), 0);
    EXPECT_TRUE(input_->GetJoystick(0)->isGameController());

    Attach("Pad Two");
    // Player 0 already holds a pad, so the second one goes to player 1.
    Step();
    ASSERT_EQ(connected_.size(), 2u);
    EXPECT_EQ(connected_[1].controllerId, 1);
    EXPECT_EQ(P(1).joystickCount(), 1);
    EXPECT_EQ(Input::GetControllers().size(), 5u);

    Detach(first);
    Step();
    ASSERT_EQ(disconnected_.size(), 1u);
    EXPECT_EQ(disconnected_[0].name, "Pad One");
    EXPECT_EQ(disconnected_[0].controllerId, 0);
    EXPECT_EQ(P(0).joystickCount(), 0);
    // The freed id reads as null; the pad with id 1 does not move down to fill it.
    EXPECT_EQ(input_->GetJoystick(0), nullptr);

    // A pad plugged in again takes the free id and goes to the player who lacks one.
    Attach("Pad Three");
    Step();
    ASSERT_EQ(connected_.size(), 3u);
    EXPECT_EQ(connected_[2].controllerId, 0);
    EXPECT_EQ(P(0).joystickCount(), 1);
}

TEST_F(ControllerTest, PadButtonsAndSticksFeedTheActions) {
    SDL_Joystick* pad = Attach("Pad");
    Step();
    ASSERT_EQ(P(0).joystickCount(), 1);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    // The press is seen at this Step. GetButtonDown holds for that frame alone, while GetButton
    // stays true until the release.
    Step();
    EXPECT_TRUE(P(0).GetButtonDown("Jump"));
    EXPECT_TRUE(P(0).GetButton("Jump"));
    EXPECT_EQ(Input::lastInputKind(), ControllerType::Joystick);
    EXPECT_EQ(P(0).lastActiveController(), input_->GetJoystick(0));
    Step();
    EXPECT_FALSE(P(0).GetButtonDown("Jump"));
    EXPECT_TRUE(P(0).GetButton("Jump"));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    Step();
    EXPECT_TRUE(P(0).GetButtonUp("Jump"));
    EXPECT_FALSE(P(0).GetButton("Jump"));

    // Inside the dead zone the stick reads 0; full right reads 1; up is positive.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 3000);
    Step();
    EXPECT_EQ(P(0).GetAxis("Horizontal"), 0.0f);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL's stick axes grow downwards, so -32768 is full up, and the engine turns the sign round
    // to give 1.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Step();
    EXPECT_FLOAT_EQ(P(0).GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(input_->GetJoystick(0)->GetAxis(SDL_CONTROLLER_AXIS_LEFTY), 1.0f);
    EXPECT_FALSE(P(1).GetButton("Jump")) << "the pad is player 0's";
}

TEST_F(ControllerTest, ARawJoystickUsesTheControllerLayout) {
    SDL_Joystick* pad = Attach("Unknown Stick", false);
    Step();
    ASSERT_EQ(P(0).joystickCount(), 1);
    Controller& c = *input_->GetJoystick(0);
    EXPECT_FALSE(c.isGameController());

    // Raw button 0 is read as the controller's A, which the joystick map binds to Jump.
    SDL_JoystickSetVirtualButton(pad, 0, SDL_PRESSED);
    Step();
    EXPECT_TRUE(P(0).GetButtonDown("Jump"));

    // The hat is turned into the four direction buttons. Left becomes dpleft, which the map binds
    // to Horizontal with sign -1, so the axis reads -1.
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_LEFT);
    Step();
    EXPECT_TRUE(c.GetButtonDown(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    EXPECT_FLOAT_EQ(P(0).GetAxis("Horizontal"), -1.0f);
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_CENTERED);
    Step();
    EXPECT_TRUE(c.GetButtonUp(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    EXPECT_EQ(P(0).GetAxis("Horizontal"), 0.0f);
}

TEST_F(ControllerTest, VibrationRunsForItsDurationOnPadsThatHaveMotors) {
    Attach("Plain Pad");
    Attach("Rumble Pad", true, true);
    Step();
    Controller& plain = *input_->GetJoystick(0);
    Controller& rumble = *input_->GetJoystick(1);
    EXPECT_FALSE(plain.supportsVibration());
    // Without motors the request is dropped, and the strength reads back as 0.
    plain.SetVibration(0, 1.0f, 1.0f);
    EXPECT_EQ(plain.GetVibration(0), 0.0f);

    ASSERT_TRUE(rumble.supportsVibration());
    ASSERT_EQ(rumble.vibrationMotorCount(), 2);
    // The arguments are motor, strength and seconds. Half strength is 0.5 * 65535 = 32767.5, which
    // reaches SDL rounded up to 32768; full strength is 65535.
    rumble.SetVibration(0, 0.5f, 0.1f);
    rumble.SetVibration(1, 1.0f, 0.3f);
    Step();  // SDL hands rumble to virtual pads at its next update
    EXPECT_EQ(gRumble.low, 32768);
    EXPECT_EQ(gRumble.high, 65535);
    EXPECT_FLOAT_EQ(rumble.GetVibration(0), 0.5f);

    // Real time passes with the fixed 0.02 s frames: motor 0 stops after 0.1 s, motor 1 after 0.3 s.
    Step(6);
    // With the Step above, seven frames have run, about 0.14 s: past motor 0's time and short of
    // motor 1's.
    EXPECT_EQ(rumble.GetVibration(0), 0.0f);
    EXPECT_FLOAT_EQ(rumble.GetVibration(1), 1.0f);
    // SDL takes both strengths in one call, so stopping motor 0 must send motor 1's running
    // strength again along with the zero.
    EXPECT_EQ(gRumble.low, 0);
    EXPECT_EQ(gRumble.high, 65535);
    rumble.StopVibration();
    Step();
    EXPECT_EQ(gRumble.high, 0);
}

TEST_F(ControllerTest, PlayersTakeAndGiveControllers) {
    Attach("Pad One");
    Attach("Pad Two");
    Step();
    Controller& second = *input_->GetJoystick(1);
    ASSERT_TRUE(P(1).ContainsController(second));

    // Player 0 gives up its own pad first, so the list checked below can hold only the second one.
    P(0).ClearControllersOfType(ControllerType::Joystick);
    // With true the pad is taken away from its present holder, which is why player 1 ends up with
    // none.
    P(0).AddController(second, true);
    EXPECT_EQ(P(0).joysticks(), std::vector<Controller*>{&second});
    EXPECT_EQ(P(1).joystickCount(), 0);
    EXPECT_TRUE(P(0).hasKeyboard()) << "clearing one kind keeps the others";

    P(0).ClearAllControllers();
    EXPECT_TRUE(P(0).controllers().empty());
}

}  // namespace
}  // namespace inputtest
