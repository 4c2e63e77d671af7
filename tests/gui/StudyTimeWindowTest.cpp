/*
 * Checks the study time tool window: its fixed layout and colours, where it is placed, and the
 * labels it fills from the clock model. Also covered are the 30-second timer that redraws the
 * labels and emits ticked, closing and OK only hiding the window while the timer runs on, and the
 * time-setting button starting a program through the host. The fixture sets the study start and a
 * host clock twelve minutes later. It builds the window lazily on first use, so a test can write
 * to the settings store before loading reads the window's position from it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "info/StudyTimeModel.h"
#include "info/StudyTimeWindow.h"
#include "program/ProgramState.h"
#include "program/SettingsStore.h"
#include "program/Twips.h"
#include "support/FakeUiHost.h"
#include "support/RecordingSettingsStore.h"

namespace {

// Every expected time below is an offset from this start.
const QDateTime kStart(QDate(2026, 12, 13), QTime(9, 0, 0));

class StudyTimeWindowTest : public ::testing::Test {
  protected:
    // The window shows 09:12 as the current time but still 00:00 as study time at load; only a
    // tick computes the elapsed time.
    StudyTimeWindowTest() {
        state.StudyStartTime = kStart;
        host.clock = kStart.addSecs(12 * 60);
    }

    // A missing child fails the test without stopping it and names the child. The null is still
    // returned, so callers that use the result must check it.
    template <typename T>
    T* child(const char* name) {
        T* found = window().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Loads the model and constructs the window on first call only, after whatever the test has
    // already written to the store.
    StudyTimeWindow& window() {
        if (!window_) {
            model.load();
            window_ = std::make_unique<StudyTimeWindow>(model);
        }
        return *window_;
    }

    // The Window role is the colour that autoFillBackground paints behind the label.
    QColor background(const char* name) {
        return child<QLabel>(name)->palette().color(QPalette::Window);
    }

    // Emits the timer's timeout by name, so a tick happens at once instead of after thirty
    // seconds.
    void tick() { QMetaObject::invokeMethod(child<QTimer>("Timer1"), "timeout"); }

    // settings, state and host are declared before model, which takes references to them. window_
    // is declared last, so it is destroyed before the model it uses.
    RecordingSettingsStore settings;
    ProgramState state;
    FakeUiHost host;
    StudyTimeModel model{state, host, settings};
    std::unique_ptr<StudyTimeWindow> window_;
};

TEST_F(StudyTimeWindowTest, IsFixedToolWindowWithCaption) {
    EXPECT_EQ(window().objectName(), QStringLiteral("frmTime"));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("学習時間"));
    const Qt::WindowFlags flags = window().windowFlags();
    // Masking with WindowType_Mask isolates the window type from the hint flags. Equal minimum and
    // maximum sizes mean the window cannot be resized.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window().minimumSize(), window().maximumSize());
    EXPECT_FALSE(window().isVisible());
}

struct ControlCase {
    const char* name;
    // A null text marks a label that the clock fills. Those are checked by the loading and tick
    // tests instead.
    const char* text;  // nullptr: filled from the clock
    // Given through twipsRect, so each expected rectangle is already in pixels.
    QRect place;
};

TEST_F(StudyTimeWindowTest, ControlsStandAtTheirPlacesWithTheirTexts) {
    const ControlCase cases[] = {
        {"Label1", "Mnemoraを起動した時刻", twipsRect(60, 240, 2535, 255)},
        {"lblStartTime", nullptr, twipsRect(2700, 240, 1155, 255)},
        {"Label2", "現在の時刻", twipsRect(60, 600, 2535, 255)},
        {"lblNowTime", nullptr, twipsRect(2700, 600, 1155, 255)},
        {"Label3", "経過時間(学習時間)", twipsRect(60, 960, 2535, 255)},
        {"lblStudyTime", nullptr, twipsRect(2700, 960, 1155, 255)},
        {"cmdOK", "&OK", twipsRect(480, 1320, 975, 315)},
        {"cmdTimeSetting", "時計合わせ", twipsRect(1800, 1320, 1575, 315)},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = child<QWidget>(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.place);
        EXPECT_TRUE(window().rect().contains(w->geometry()));
        if (!c.text) continue;
        const QString expected = QString::fromUtf8(c.text);
        // Any control that is not a label is taken to be a push button.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(label->text(), expected);
        } else {
            EXPECT_EQ(qobject_cast<QPushButton*>(w)->text(), expected);
        }
    }
}

TEST_F(StudyTimeWindowTest, TimeLabelsAreFramedWhiteAndStudyTimeLightYellow) {
    for (const char* name : {"lblStartTime", "lblNowTime", "lblStudyTime"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(child<QLabel>(name)->frameShape(), QFrame::Box);
        EXPECT_TRUE(child<QLabel>(name)->autoFillBackground());
    }
    EXPECT_EQ(background("lblStartTime"), QColor(Qt::white));
    EXPECT_EQ(background("lblNowTime"), QColor(Qt::white));
    EXPECT_EQ(background("lblStudyTime"), QColor(255, 255, 128));
}

TEST_F(StudyTimeWindowTest, LoadingShowsStartAndNowWithDesignStudyTime) {
    EXPECT_EQ(child<QLabel>("lblStartTime")->text(), QStringLiteral("09:00"));
    EXPECT_EQ(child<QLabel>("lblNowTime")->text(), QStringLiteral("09:12"));
    EXPECT_EQ(child<QLabel>("lblStudyTime")->text(), QStringLiteral("00:00"));
    // The tooltip spells out hours and minutes that the label shows as hh:mm.
    EXPECT_EQ(child<QLabel>("lblStudyTime")->toolTip(), QStringLiteral("学習時間 0時間0分"));
}

TEST_F(StudyTimeWindowTest, PlacedAtDefaultsWhenStoreIsEmpty) {
    // Without StudyTime keys in the store, the window goes to 4035, 2070 in twips.
    EXPECT_EQ(window().pos(), QPoint(twipsToPixels(4035), twipsToPixels(2070)));
}

TEST_F(StudyTimeWindowTest, PlacedFromStore) {
    // Written before window() is first called, so the load reads them.
    settings.writeNumber(QStringLiteral("StudyTime"), QStringLiteral("Left"), 915);
    settings.writeNumber(QStringLiteral("StudyTime"), QStringLiteral("Top"), 300);
    EXPECT_EQ(window().pos(), QPoint(twipsToPixels(915), twipsToPixels(300)));
}

TEST_F(StudyTimeWindowTest, TimerRunsEveryThirtySecondsFromLoading) {
    auto* timer = child<QTimer>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 30000);
    EXPECT_FALSE(timer->isSingleShot());
}

TEST_F(StudyTimeWindowTest, TickRedrawsAndTellsTheMainWindow) {
    int ticks = 0;
    // The clock now stands 65 minutes after the start, so the study time reads 01:05 and the
    // current time 10:05. The start label keeps 09:00.
    QObject::connect(&window(), &StudyTimeWindow::ticked, [&] { ++ticks; });
    host.clock = kStart.addSecs(65 * 60);
    tick();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(child<QLabel>("lblStudyTime")->text(), QStringLiteral("01:05"));
    EXPECT_EQ(child<QLabel>("lblStudyTime")->toolTip(), QStringLiteral("学習時間 1時間5分"));
    EXPECT_EQ(child<QLabel>("lblNowTime")->text(), QStringLiteral("10:05"));
    EXPECT_EQ(child<QLabel>("lblStartTime")->text(), QStringLiteral("09:00"));
}

TEST_F(StudyTimeWindowTest, CloseBoxHidesInsteadOfDestroying) {
    // Deletion on close is turned off, so the guard only stays valid if close itself refuses.
    // close() returning false means the close event was ignored and the window hid itself instead.
    QPointer<StudyTimeWindow> guard(&window());
    window().setAttribute(Qt::WA_DeleteOnClose, false);
    window().showWindow();
    ASSERT_TRUE(window().isVisible());
    EXPECT_FALSE(window().close());
    QApplication::processEvents();
    ASSERT_FALSE(guard.isNull());
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(child<QTimer>("Timer1")->isActive());

    // A tick while the window is hidden still updates the labels, so showing the window again
    // shows 02:00.
    host.clock = kStart.addSecs(2 * 3600);
    tick();
    window().showWindow();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(child<QLabel>("lblStudyTime")->text(), QStringLiteral("02:00"));
    EXPECT_EQ(child<QLabel>("lblStartTime")->text(), QStringLiteral("09:00"));
}

TEST_F(StudyTimeWindowTest, OkHidesWindow) {
    window().showWindow();
    child<QPushButton>("cmdOK")->click();
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(child<QTimer>("Timer1")->isActive());
}

TEST_F(StudyTimeWindowTest, EnterOnOkHidesWindow) {
    window().showWindow();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(child<QPushButton>("cmdOK"), &press);
    EXPECT_FALSE(window().isVisible());
}

TEST_F(StudyTimeWindowTest, TimeSettingButtonAsksModel) {
    // The host reports this program on the path; the click starts it under /usr/bin and leaves the
    // window open.
    host.programsOnPath = {QStringLiteral("time-admin")};
    window().showWindow();
    child<QPushButton>("cmdTimeSetting")->click();
    ASSERT_EQ(host.started.size(), 1u);
    EXPECT_EQ(host.started[0], QStringList{QStringLiteral("/usr/bin/time-admin")});
    EXPECT_TRUE(window().isVisible());
}

TEST_F(StudyTimeWindowTest, ShowingAgainKeepsItOpen) {
    window().showWindow();
    // A second showWindow on an open window leaves it visible.
    window().showWindow();
    EXPECT_TRUE(window().isVisible());
}

}  // namespace
