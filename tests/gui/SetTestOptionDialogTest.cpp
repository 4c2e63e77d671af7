/*
 * Drives the 出題設定 dialog through its real modal loop against a ten-question set. It checks the
 * layout in twips, the counts the dialog draws, and how its controls feed SetTestOptionModel. The
 * fixture builds ProgramState, then the model over it, then the dialog over the model. Tests
 * either inspect the unshown dialog or call showWith, whose script runs from a zero-delay timer
 * once showSettings has entered exec(). Every expected count derives from the entries table in
 * SetUp, so changing one entry changes several assertions.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <functional>

#include "drill/SetTestOptionDialog.h"
#include "drill/SetTestOptionModel.h"
#include "program/ProgramState.h"
#include "program/Twips.h"

namespace {

class SetTestOptionDialogTest : public ::testing::Test {
  public:
    // Questions are indexed 1 to 10 and category names 1 to 3 here, so row r of KindList shows
    // category r+1.
    void SetUp() override {
        // Ten questions (importance, category, retention) over three categories.
        const int entries[][3] = {{5, 1, 0}, {5, 2, 3}, {4, 1, 9}, {3, 3, 5}, {3, 1, 5},
                                  {1, 2, 0}, {1, 3, 9}, {2, 2, 2}, {5, 3, 7}, {4, 2, 5}};
        QuestionSet& set = state.QuestionSet;
        set.FileName = QStringLiteral("small.mnr");
        set.QCount = 10;
        set.KindCount = 3;
        set.KindName[1] = QStringLiteral("歴史");
        set.KindName[2] = QStringLiteral("地理");
        set.KindName[3] = QStringLiteral("科学");
        state.Questions.reset(10);
        // Worked counts used below: importance 5 covers questions 1, 2 and 9 (three); category 2
        // covers 2, 6, 8 and 10 (four); retention 0 covers 1 and 6 (two).
        for (int q = 1; q <= 10; ++q) {
            state.Questions(q).Imp = static_cast<int16_t>(entries[q - 1][0]);
            state.Questions(q).Kind = static_cast<int16_t>(entries[q - 1][1]);
            state.Questions(q).Tei = static_cast<int16_t>(entries[q - 1][2]);
        }
        // With this set, showing is expected to start from defaults, as ShowingDrawsTheCounts
        // checks: every category checked, retention 9 and the five-question choice.
        state.TestSettingsFromDefaults = true;
    }

    // One showing through the real exec(); `script` runs once the dialog is up. A script that
    // leaves it open is closed afterwards, so a failing test cannot hang.
    void showWith(const std::function<void()>& script) {
        leftOpen = false;
        // The dialog is the timer's context, and the zero delay means the lambda runs only once
        // the event loop inside showSettings is running, so the dialog is up. Capturing script by
        // reference holds because showWith has not returned by then.
        QTimer::singleShot(0, &dialog, [&] {
            script();
            if (dialog.isVisible()) {
                leftOpen = true;
                // Rejecting ends exec(), which lets showSettings return; leftOpen tells the test
                // that the script did not close the dialog itself.
                dialog.done(QDialog::Rejected);
            }
        });
        dialog.showSettings();
    }

    template <typename T>
    T* child(const QString& name) {
        // A missing child fails the test but still returns null, so callers check before use.
        T* found = dialog.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString labelText(const QString& name) {
        auto* label = child<QLabel>(name);
        return label ? label->text() : QString();
    }
    void press(QWidget* target, int key) {
        // Only a key press is sent, synchronously; no release follows.
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
    }

    // Declaration order is construction order: the model needs state, and the dialog needs the
    // model.
    ProgramState state;
    SetTestOptionModel model{state};
    SetTestOptionDialog dialog{model, nullptr};
    bool leftOpen = false;
};

TEST_F(SetTestOptionDialogTest, ControlsCarryTheirNamesCaptionsAndPlaces) {
    EXPECT_EQ(dialog.objectName(), QStringLiteral("SetTestOption"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("出題設定"));
    // Sizes are given in twips and converted, so the test follows whatever scale twipsToPixels
    // uses.
    EXPECT_EQ(dialog.size(), QSize(twipsToPixels(6750), twipsToPixels(4515)));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);

    // Width 0: only the place is given, the control takes the size of its text.
    const struct {
        QString name;
        QString text;
        int left, top, width, height;
        QString toolTip;
    } controls[] = {
        {"Label8", "出題する問題の条件:", 300, 60, 2235, 315, {}},
        {"Shape1", {}, 120, 180, 6315, 2895, {}},
        {"Label2", "出題する重要度:", 240, 420, 0, 0, {}},
        {"ImpCheck(5)", "★★★★★", 240, 720, 1635, 255, "重要度5"},
        {"ImpCheck(4)", "★★★★", 240, 1020, 1635, 255, "重要度4"},
        {"ImpCheck(3)", "★★★", 240, 1320, 1635, 255, "重要度3"},
        {"ImpCheck(2)", "★★", 240, 1620, 1635, 255, "重要度2"},
        {"ImpCheck(1)", "★", 240, 1920, 1635, 255, "重要度1"},
        {"ImpNL(5)", {}, 1920, 720, 495, 255, {}},
        {"ImpNL(1)", {}, 1920, 1920, 495, 255, {}},
        {"Label7", "問", 2460, 720, 0, 0, {}},
        {"Label3", "出題する分野:", 2820, 420, 0, 0, {}},
        {"KindList", {}, 2820, 720, 3495, 1530, "出題する分野にチェック"},
        {"Label4", "出題する定着度:", 240, 2340, 0, 0, {}},
        {"lTei", "9", 2100, 2340, 0, 0, {}},
        {"Label6", "以下", 2400, 2340, 0, 0, {}},
        {"scrTei", {}, 3000, 2340, 495, 255, {}},
        {"Label10", "該当問題数:", 3180, 2700, 0, 0, {}},
        {"GaitoL", {}, 4500, 2700, 0, 0, "上の条件に該当する問題の数"},
        {"Label5", "問/", 5220, 2700, 0, 0, {}},
        {"QuestionNL", {}, 5640, 2700, 0, 0, "このファイルに入っている全問題数"},
        {"Label1", "出題数:", 120, 3180, 0, 0, {}},
        {"QNumberO(0)", "５", 1080, 3180, 0, 0, {}},
        {"QNumberO(1)", "10", 1740, 3180, 0, 0, {}},
        {"QNumberO(2)", "20", 2400, 3180, 0, 0, {}},
        {"QNumberO(6)", "その他:", 3060, 3180, 0, 0, {}},
        {"QNumberO(3)", "30", 1080, 3480, 0, 0, {}},
        {"QNumberO(4)", "50", 1740, 3480, 0, 0, {}},
        {"QNumberO(5)", "100", 2400, 3480, 0, 0, {}},
        {"QNumberL", "1", 3240, 3480, 615, 315, {}},
        {"QNumberS", {}, 3900, 3480, 495, 255, {}},
        {"QNumberO(7)", "該当する全問をランダムに(&R)", 1080, 3840, 0, 0, {}},
        {"QNumberO(8)", "該当する全問を順番に(&P)", 1080, 4140, 0, 0, {}},
        {"cmdButton(1)", "スタート(&S)", 4860, 3480, 1335, 375, "テスト開始"},
        {"cmdButton(2)", "ｷｬﾝｾﾙ(&C)", 4860, 3960, 1335, 375, "キャンセル"},
    };
    // Checked before showing, so count labels such as GaitoL and QuestionNL are expected empty;
    // their numbers appear only once showSettings runs.
    for (const auto& c : controls) {
        auto* widget = child<QWidget>(c.name);
        // child has already failed the test; skipping avoids dereferencing null.
        if (!widget) continue;
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(widget->pos(), QPoint(twipsToPixels(c.left), twipsToPixels(c.top)));
        if (c.width > 0) {
            EXPECT_EQ(widget->size(), QSize(twipsToPixels(c.width), twipsToPixels(c.height)));
        }
        EXPECT_EQ(widget->toolTip(), c.toolTip);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), c.text);
        }
        // QAbstractButton covers the check boxes, radio buttons and push buttons in the table
        // alike.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_EQ(button->text(), c.text);
        }
    }
    EXPECT_TRUE(child<QPushButton>("cmdButton(1)")->isDefault());
    // The retention bar spans 0 to 9 and starts at 9, matching the caption of lTei.
    auto* teiBar = child<QScrollBar>("scrTei");
    EXPECT_EQ(teiBar->minimum(), 0);
    EXPECT_EQ(teiBar->maximum(), 9);
    EXPECT_EQ(teiBar->value(), 9);
    EXPECT_EQ(child<QCheckBox>("ImpCheck(5)")->palette().color(QPalette::WindowText),
              QColor(Qt::red));
}

TEST_F(SetTestOptionDialogTest, ShowingDrawsTheCounts) {
    showWith([&] {
        // The title gains the set's file name only once the dialog is shown.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("出題設定 - small.mnr"));
        // QuestionNL shows QCount; GaitoL also shows 10 because every question matches the
        // defaults.
        EXPECT_EQ(labelText("QuestionNL"), QStringLiteral("10"));
        EXPECT_EQ(labelText("GaitoL"), QStringLiteral("10"));
        EXPECT_EQ(labelText("ImpNL(5)"), QStringLiteral("3"));
        auto* list = child<QListWidget>("KindList");
        ASSERT_EQ(list->count(), 3);
        // Row 1 is category 2, 地理, holding questions 2, 6, 8 and 10.
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("   4問  地理"));
        EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
        EXPECT_TRUE(child<QRadioButton>("QNumberO(0)")->isChecked());
        EXPECT_EQ(labelText("QNumberL"), QStringLiteral("5"));
    });
    // The script closes nothing, so the helper had to reject the dialog.
    EXPECT_TRUE(leftOpen);
}

TEST_F(SetTestOptionDialogTest, SpaceOnACategoryTogglesIt) {
    showWith([&] {
        auto* list = child<QListWidget>("KindList");
        list->setCurrentRow(1);
        // The questions left are 1, 3, 4, 5, 7 and 9, and of those only question 7 has importance
        // 1.
        press(list, Qt::Key_Space);
        EXPECT_FALSE(model.kindItemChecked(1));
        EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
        // Categories 1 and 3 only: importance 1 keeps one question, the total six.
        EXPECT_EQ(labelText("ImpNL(1)"), QStringLiteral("1"));
        EXPECT_EQ(labelText("GaitoL"), QStringLiteral("6"));
        // A second Space must restore the check and the full count of ten.
        press(list, Qt::Key_Space);
        EXPECT_TRUE(model.kindItemChecked(1));
        EXPECT_EQ(labelText("GaitoL"), QStringLiteral("10"));
    });
}

// The expected values imply that clicking five puts the bar at 5. One step up then gives 6, one
// page down gives 4 (a page step of one), and End gives the maximum 10, the matching count.
TEST_F(SetTestOptionDialogTest, EveryUseOfTheCountBarMeansOther) {
    const struct {
        const char* way;
        std::function<void(QScrollBar*)> use;
        int value;
    } ways[] = {
        {"drag",
         [](QScrollBar* bar) {
             // Holding the slider down while moving it imitates a drag, so the value arrives the
             // way a drag delivers it rather than through setValue.
             bar->setSliderDown(true);
             bar->setSliderPosition(3);
             bar->setSliderDown(false);
         },
         3},
        // What its arrow buttons and its trough do.
        {"arrow", [](QScrollBar* bar) { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
         6},
        {"trough", [](QScrollBar* bar) { bar->triggerAction(QAbstractSlider::SliderPageStepSub); },
         4},
        {"key at the end", [this](QScrollBar* bar) { press(bar, Qt::Key_End); }, 10},
    };
    showWith([&] {
        auto* bar = child<QScrollBar>("QNumberS");
        auto* five = child<QRadioButton>("QNumberO(0)");
        auto* other = child<QRadioButton>("QNumberO(6)");
        EXPECT_EQ(bar->maximum(), 10);
        for (const auto& w : ways) {
            SCOPED_TRACE(w.way);
            // Choosing five again before each way makes every way show the switch from five to
            // その他.
            five->click();
            ASSERT_TRUE(five->isChecked());
            w.use(bar);
            EXPECT_TRUE(other->isChecked());
            EXPECT_FALSE(five->isChecked());
            EXPECT_EQ(model.countChoice(), SetTestOptionModel::kChoiceOther);
            EXPECT_EQ(model.qNumberValue(), w.value);
            EXPECT_EQ(labelText("QNumberL"), QString::number(w.value));
        }
    });
}

TEST_F(SetTestOptionDialogTest, DraggingTheRetentionBarRecounts) {
    showWith([&] {
        auto* bar = child<QScrollBar>("scrTei");
        bar->setSliderDown(true);
        bar->setSliderPosition(0);
        bar->setSliderDown(false);
        EXPECT_EQ(model.teiValue(), 0);
        EXPECT_EQ(labelText("lTei"), QStringLiteral("0"));
        // Only questions 1 and 6 have retention 0, so two match. With fewer than five matching,
        // the five-question choice is disabled and the all-at-random choice is taken.
        EXPECT_EQ(labelText("GaitoL"), QStringLiteral("2"));
        EXPECT_FALSE(child<QRadioButton>("QNumberO(0)")->isEnabled());
        EXPECT_TRUE(child<QRadioButton>("QNumberO(7)")->isChecked());
    });
}

TEST_F(SetTestOptionDialogTest, EscAndCloseCancelStartStarts) {
    const struct {
        const char* how;
        std::function<void(SetTestOptionDialog&)> act;
        int loadStatus;
    } endings[] = {
        {"Esc", [this](SetTestOptionDialog& d) { press(&d, Qt::Key_Escape); }, 0},
        {"close", [](SetTestOptionDialog& d) { d.close(); }, 0},
        {"cancel button",
         [](SetTestOptionDialog& d) {
             d.findChild<QPushButton*>(QStringLiteral("cmdButton(2)"))->click();
         },
         0},
        {"Enter", [this](SetTestOptionDialog& d) { press(&d, Qt::Key_Return); }, 1},
        {"start button",
         [](SetTestOptionDialog& d) {
             d.findChild<QPushButton*>(QStringLiteral("cmdButton(1)"))->click();
         },
         1},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.how);
        // 7 is a marker that no ending produces, so each ending must write LoadStatus itself: 0
        // for the cancelling ones, 1 for starting.
        state.LoadStatus = 7;
        showWith([&] { e.act(dialog); });
        // Each act must close the dialog by itself.
        EXPECT_FALSE(leftOpen);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(state.LoadStatus, e.loadStatus);
        // After any ending, no count option is left checked.
        for (int i = 0; i < SetTestOptionModel::kOptionCount; ++i) {
            EXPECT_FALSE(child<QRadioButton>(QStringLiteral("QNumberO(%1)").arg(i))->isChecked())
                << i;
        }
    }
    // These remain from the last starting ending: the default five questions out of ten matching.
    EXPECT_EQ(state.TestLength, 5);
    EXPECT_EQ(state.MatchCount, 10);
}

TEST_F(SetTestOptionDialogTest, EveryControlIsReachableByKeysAndNamedForScreenReaders) {
    // findChildren is recursive, so the list's own scroll bars appear here and are filtered out
    // below.
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        const bool operable = qobject_cast<QAbstractButton*>(control) ||
                              qobject_cast<QScrollBar*>(control) ||
                              qobject_cast<QListWidget*>(control);
        // The list's own scroll bars belong to it, not to the dialog's tab order.
        if (!operable || control->parentWidget() != &dialog) continue;
        // Checked on the unshown dialog: each operable control must take focus by Tab and report a
        // non-empty accessible name.
        EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << control->objectName().toStdString();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty())
            << control->objectName().toStdString();
    }
    auto* tei = child<QScrollBar>(QStringLiteral("scrTei"));
    auto* count = child<QScrollBar>(QStringLiteral("QNumberS"));
    showWith([&] {
        tei->setFocus();
        // From 9 the table walks through each key; the values show that Home and End reach 0 and 9
        // and that a page step is one.
        tei->setValue(9);
        const struct {
            int key;
            int value;
        } moves[] = {{Qt::Key_Left, 8}, {Qt::Key_Home, 0},     {Qt::Key_PageUp, 1},
                     {Qt::Key_End, 9},  {Qt::Key_PageDown, 8}, {Qt::Key_Right, 9}};
        for (const auto& m : moves) {
            press(tei, m.key);
            // std::hex prints the failing key code in hex.
            EXPECT_EQ(tei->value(), m.value) << std::hex << m.key;
        }
        EXPECT_EQ(labelText(QStringLiteral("lTei")), QStringLiteral("9"));
        count->setFocus();
        const int before = count->value();
        // A key on the count bar, like any other use of it, raises the value by one and selects
        // その他.
        press(count, Qt::Key_Right);
        EXPECT_EQ(labelText(QStringLiteral("QNumberL")), QString::number(before + 1));
        EXPECT_TRUE(child<QRadioButton>(QStringLiteral("QNumberO(6)"))->isChecked());
    });
}

}  // namespace
