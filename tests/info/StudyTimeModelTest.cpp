/*
 * Tests the study-time window model: its place from stored settings, the start and current times
 * of day, and an elapsed-time clock in hours and minutes. The model takes the start from the
 * shared ProgramState and the current time from the fake host's clock, so tests set both before
 * calling load or tick. load sets the place and the times of day, while the elapsed clock changes
 * only on tick. The time-setting button launches a tool through the host and must leave the study
 * start alone.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "info/StudyTimeModel.h"
#include "program/ProgramState.h"
#include "program/SettingsStore.h"
#include "support/FakeUiHost.h"
#include "support/RecordingSettingsStore.h"

namespace {

// Study start shared by the tests; they offset the host clock from it in seconds.
const QDateTime kStart(QDate(2026, 12, 13), QTime(9, 0, 0));

class StudyTimeModelTest : public ::testing::Test {
  protected:
    // Set in the constructor so every test sees this start unless it overrides it before load or
    // tick.
    StudyTimeModelTest() { state.StudyStartTime = kStart; }

    RecordingSettingsStore settings;
    ProgramState state;
    FakeUiHost host;
    // Declared last so settings, state and host exist before the model is built from them.
    StudyTimeModel model{state, host, settings};
};

// The store has no StudyTime keys, so both coordinates take the model's built-in defaults.
TEST_F(StudyTimeModelTest, LoadPlacesWindowAtDefaultsWhenStoreIsEmpty) {
    model.load();
    EXPECT_EQ(model.left(), 4035);
    EXPECT_EQ(model.top(), 2070);
}

TEST_F(StudyTimeModelTest, LoadPlacesWindowFromStore) {
    settings.writeNumber(QStringLiteral("StudyTime"), QStringLiteral("Left"), 915);
    // A negative Top is kept as stored, not clamped.
    settings.writeNumber(QStringLiteral("StudyTime"), QStringLiteral("Top"), -30);
    model.load();
    EXPECT_EQ(model.left(), 915);
    EXPECT_EQ(model.top(), -30);
}

TEST_F(StudyTimeModelTest, LoadShowsStartAndCurrentTimeOfDay) {
    // Seconds 59 and 01 are dropped, not rounded, and the day between start and now does not show:
    // each text is hours and minutes only.
    state.StudyStartTime = QDateTime(QDate(2026, 12, 13), QTime(8, 5, 59));
    host.clock = QDateTime(QDate(2026, 12, 14), QTime(23, 7, 1));
    model.load();
    EXPECT_EQ(model.startTimeText(), QStringLiteral("08:05"));
    EXPECT_EQ(model.nowText(), QStringLiteral("23:07"));
}

TEST_F(StudyTimeModelTest, ClockShowsDesignTextsUntilFirstTick) {
    // Two hours have passed, yet load alone leaves the clock at its zero texts; only tick computes
    // elapsed time.
    host.clock = kStart.addSecs(2 * 3600);
    model.load();
    EXPECT_EQ(model.clockText(), QStringLiteral("00:00"));
    EXPECT_EQ(model.clockToolTip(), QStringLiteral("学習時間 0時間0分"));
}

TEST_F(StudyTimeModelTest, TickRefreshesCurrentTime) {
    model.load();
    host.clock = kStart.addSecs(4 * 3600 + 7 * 60 + 45);
    model.tick();
    EXPECT_EQ(model.nowText(), QStringLiteral("13:07"));
    EXPECT_EQ(model.startTimeText(), QStringLiteral("09:00"));
}

TEST_F(StudyTimeModelTest, ElapsedTimeCountsWholeSecondsOfBothClockReadings) {
    // 59.5 s apart, but the clock reads 09:00:00 and 09:01:00.
    state.StudyStartTime = kStart.addMSecs(700);
    // Truncating each reading to whole seconds gives 09:00:00 and 09:01:00, which is 60 s or one
    // minute; the raw 59.5 s would have shown 00:00.
    host.clock = kStart.addSecs(60).addMSecs(200);
    model.tick();
    EXPECT_EQ(model.clockText(), QStringLiteral("00:01"));
}

TEST_F(StudyTimeModelTest, ClockRecoversWhenSetForwardAgainAfterBeingSetBack) {
    // The first tick sees the clock ten minutes before the start. The second tick must compute
    // afresh from the start and not carry the earlier clamped result, giving three minutes.
    host.clock = kStart.addSecs(-600);
    model.tick();
    host.clock = kStart.addSecs(3 * 60);
    model.tick();
    EXPECT_EQ(model.clockText(), QStringLiteral("00:03"));
    EXPECT_EQ(model.clockToolTip(), QStringLiteral("学習時間 0時間3分"));
}

struct ElapsedCase {
    const char* what;
    qint64 seconds;
    const char* clock;
    const char* toolTip;
};

class StudyTimeTickTest : public StudyTimeModelTest,
                          public ::testing::WithParamInterface<ElapsedCase> {};

TEST_P(StudyTimeTickTest, ShowsElapsedHoursAndMinutes) {
    const ElapsedCase& c = GetParam();
    host.clock = kStart.addSecs(c.seconds);
    model.tick();
    EXPECT_EQ(model.clockText(), QString::fromUtf8(c.clock));
    EXPECT_EQ(model.clockToolTip(), QString::fromUtf8(c.toolTip));
}

// The cases fix the rules. Seconds are truncated to minutes, so 119 s shows 1 minute. Hours wrap
// at 24, so 25 h shows 01:00 and a full day 00:00. Any negative elapsed time shows zero. The clock
// pads both fields to two digits; the tooltip does not pad.
INSTANTIATE_TEST_SUITE_P(
    Elapsed, StudyTimeTickTest,
    ::testing::Values(ElapsedCase{"at start", 0, "00:00", "学習時間 0時間0分"},
                      ElapsedCase{"first tick", 30, "00:00", "学習時間 0時間0分"},
                      ElapsedCase{"one minute", 60, "00:01", "学習時間 0時間1分"},
                      ElapsedCase{"seconds are not rounded up", 119, "00:01", "学習時間 0時間1分"},
                      ElapsedCase{"65 minutes", 65 * 60, "01:05", "学習時間 1時間5分"},
                      ElapsedCase{"two-digit hours and minutes", 12 * 3600 + 34 * 60, "12:34",
                                  "学習時間 12時間34分"},
                      ElapsedCase{"last minute of a day", 23 * 3600 + 59 * 60 + 59, "23:59",
                                  "学習時間 23時間59分"},
                      ElapsedCase{"whole day wraps", 24 * 3600, "00:00", "学習時間 0時間0分"},
                      ElapsedCase{"25 hours", 25 * 3600, "01:00", "学習時間 1時間0分"},
                      ElapsedCase{"clock set back a little", -1, "00:00", "学習時間 0時間0分"},
                      ElapsedCase{"clock set back hours", -5 * 3600 - 61, "00:00",
                                  "学習時間 0時間0分"}),
    [](const ::testing::TestParamInfo<ElapsedCase>& info) {
        // Test names may hold only letters, digits and underscores, so blanks and hyphens in the
        // descriptions become underscores.
        QString name = QString::fromUtf8(info.param.what);
        name.replace(u' ', u'_').replace(u'-', u'_');
        return name.toStdString();
    });

struct TimeSettingCase {
    const char* what;
    QStringList onPath;
    QStringList expected;  // program and arguments
};

class TimeSettingTest : public StudyTimeModelTest,
                        public ::testing::WithParamInterface<TimeSettingCase> {};

TEST_P(TimeSettingTest, StartsFirstInstalledDateTimeSettings) {
    const TimeSettingCase& c = GetParam();
    host.programsOnPath = c.onPath;
    model.timeSettingClicked();
    ASSERT_EQ(host.started.size(), 1u);
    EXPECT_EQ(host.started[0], c.expected);
    EXPECT_TRUE(host.messages.empty());
}

// The last two cases list the tools on the path in an order different from the result, so the
// choice follows the model's preference order. The two tools that take an argument get it after
// the program path.
INSTANTIATE_TEST_SUITE_P(
    Desktops, TimeSettingTest,
    ::testing::Values(
        TimeSettingCase{
            "gnome", {"gnome-control-center"}, {"/usr/bin/gnome-control-center", "datetime"}},
        TimeSettingCase{"kde", {"systemsettings"}, {"/usr/bin/systemsettings", "kcm_clock"}},
        TimeSettingCase{"gnome_system_tools", {"time-admin"}, {"/usr/bin/time-admin"}},
        TimeSettingCase{"gnome_before_others",
                        {"time-admin", "systemsettings", "gnome-control-center"},
                        {"/usr/bin/gnome-control-center", "datetime"}},
        TimeSettingCase{"kde_before_time_admin",
                        {"time-admin", "systemsettings"},
                        {"/usr/bin/systemsettings", "kcm_clock"}}),
    [](const ::testing::TestParamInfo<TimeSettingCase>& info) { return info.param.what; });

TEST_F(StudyTimeModelTest, TimeSettingWithoutProgramTellsHowToSetClock) {
    // A program that is on the path but is no date-and-time tool counts as none, so the user is
    // told in an information box to set the clock by hand.
    host.programsOnPath = {QStringLiteral("hardinfo")};
    model.timeSettingClicked();
    EXPECT_TRUE(host.started.empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              QStringLiteral("日付と時刻の設定を開けませんでした。\n"
                             "デスクトップの設定から時計を合わせてください。"));
    EXPECT_EQ(host.messages[0].title, QStringLiteral("Mnemora Win"));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
}

TEST_F(StudyTimeModelTest, TimeSettingThatFailsToStartTellsHowToSetClock) {
    host.programsOnPath = {QStringLiteral("systemsettings")};
    // A failed start attempt is reported with the same message; only its opening is checked here.
    host.programsStart = false;
    model.timeSettingClicked();
    EXPECT_EQ(host.started.size(), 1u);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("日付と時刻の設定を開けません")));
}

TEST_F(StudyTimeModelTest, TimeSettingLeavesStudyTimeAlone) {
    // Launching the time settings keeps both the study start and the last computed clock text of
    // 01:05.
    host.programsOnPath = {QStringLiteral("time-admin")};
    host.clock = kStart.addSecs(65 * 60);
    model.tick();
    model.timeSettingClicked();
    EXPECT_EQ(model.clockText(), QStringLiteral("01:05"));
    EXPECT_EQ(state.StudyStartTime, kStart);
}

}  // namespace
