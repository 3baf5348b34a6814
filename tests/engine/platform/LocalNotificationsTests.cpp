/*
 * Checks scheduling, replacing, cancelling and expiry of local notifications against a clock the
 * test controls. What is pending depends on that clock, so moving the time forward is enough to
 * make a notification count as shown.
 */
#include <gtest/gtest.h>

#include "engine/platform/RecordingLocalNotifications.h"

using namespace engine::platform;

namespace {

class RecordingLocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads the fixture's field at each call, so a test advances time just by
        // changing now.
        notifications.SetClock([this] { return now; });
    }
    std::vector<std::string> PendingIds() const {
        std::vector<std::string> ids;
        for (auto& n : notifications.Pending()) ids.push_back(n.id);
        return ids;
    }

    int64_t now = 1'000'000;
    RecordingLocalNotifications notifications;
};

TEST_F(RecordingLocalNotificationsTest, ScheduleCancelAndListPending) {
    // An empty id asks the service to make one up; the returned id is what Cancel needs later.
    std::string comeback = notifications.Schedule({"", "Hewquest", "Come back!", now + 86400});
    std::string sooner = notifications.Schedule({"", "Hewquest", "Soon", now + 60});
    EXPECT_FALSE(comeback.empty());
    EXPECT_NE(comeback, sooner);
    EXPECT_EQ(PendingIds(), (std::vector<std::string>{sooner, comeback})) << "earliest first";
    EXPECT_EQ(notifications.Pending()[1].body, "Come back!");

    EXPECT_TRUE(notifications.Cancel(comeback));
    EXPECT_FALSE(notifications.Cancel(comeback));
    EXPECT_FALSE(notifications.Cancel("from an earlier run"));
    EXPECT_EQ(PendingIds(), (std::vector<std::string>{sooner}));

    // The record shows the id as passed, still empty, and the absolute time: 1000000 + 86400 =
    // 1086400.
    EXPECT_EQ(notifications.CallTexts().front(), "Schedule(\"\", \"Hewquest\", \"Come back!\", 1086400)");
    // Cancels that found nothing are counted too.
    EXPECT_EQ(notifications.CountOf("Cancel"), 3u);
}

TEST_F(RecordingLocalNotificationsTest, SameIdReplacesAndShownOnesAreNoLongerPending) {
    notifications.Schedule({"daily", "A", "first", now + 100});
    notifications.Schedule({"daily", "A", "second", now + 200});
    ASSERT_EQ(notifications.Pending().size(), 1u);
    EXPECT_EQ(notifications.Pending()[0].body, "second");

    // Lands exactly on the second notification's time, so a notification due right now already
    // counts as shown and can no longer be cancelled.
    now += 200;  // its time has come: the device showed it
    EXPECT_TRUE(notifications.Pending().empty());
    EXPECT_FALSE(notifications.Cancel("daily"));

    notifications.Schedule({"", "B", "b", now + 1});
    notifications.CancelAll();
    EXPECT_TRUE(notifications.Pending().empty());
}

}  // namespace
