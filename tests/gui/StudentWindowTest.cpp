/*
 * Drives the student-selection dialog over a roster file written to a temporary directory. It
 * checks the layout, which buttons are enabled for each selection state, and how each way of
 * closing changes CurrentStudent. The roster holds one name per CRLF-ended line, with non-ASCII
 * names stored in CP932. The fixture writes the roster, loads StudentWindowModel and builds the
 * window from it. Tests that change the state or the file reload the model and rebuild the window
 * with emplace, which destroys the earlier one. FakeUiHost records messages and supplies typed
 * input.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include "program/ProgramState.h"
#include "program/Twips.h"
#include "questionbank/Cp932.h"
#include "records/StudentWindow.h"
#include "records/StudentWindowModel.h"
#include "support/FakeUiHost.h"

namespace {

class StudentWindowTest : public ::testing::Test {
  public:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile roster(rosterPath());
        ASSERT_TRUE(roster.open(QIODevice::WriteOnly));
        // Two students, A then B; with A current, row 0 starts selected.
        roster.write("A\r\nB\r\n");
        roster.close();
        state.CurrentStudent = QStringLiteral("A");
        model.load();
        // The window is built after load so it shows the loaded roster.
        window.emplace(model, nullptr);
    }

    QString rosterPath() const { return dir.filePath(QStringLiteral("student.dat")); }

    template <typename T>
    T* child(const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QListWidget* list() { return child<QListWidget>("List1"); }
    QPushButton* button(int index) {
        // The temporary byte array lives until the end of this full expression, which covers the
        // lookup.
        return child<QPushButton>(QStringLiteral("Command1(%1)").arg(index).toLatin1().constData());
    }

    void press(QWidget* target, int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
    }

    // dir is declared before model, so its path exists when the model's roster path is built.
    QTemporaryDir dir;
    ProgramState state;
    FakeUiHost host;
    StudentWindowModel model{state, host, dir.filePath(QStringLiteral("student.dat"))};
    // Optional, so a test can replace the window after reloading the model.
    std::optional<StudentWindow> window;
};

TEST_F(StudentWindowTest, ControlsCarryTheirNamesCaptionsAndPlaces) {
    EXPECT_EQ(window->objectName(), QStringLiteral("frmPlayer"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("スチューデントの選択"));

    const struct {
        const char* name;
        QString caption;  // empty for the list
        int left, top, width, height;
    } controls[] = {
        {"Label1", QStringLiteral("スチューデント(&S):"), 120, 60, 2175, 255},
        {"List1", QString(), 120, 360, 2835, 2400},
        {"Command1(0)", QStringLiteral("新規登録(&N)"), 3000, 960, 1335, 375},
        {"Command1(1)", QStringLiteral("削除(&D)"), 3000, 1380, 1335, 375},
        {"Command1(2)", QStringLiteral("OK(&O)"), 3000, 2100, 1335, 375},
        {"Command1(3)", QStringLiteral("ｷｬﾝｾﾙ(&C)"), 3000, 2520, 1335, 375},
    };
    for (const auto& c : controls) {
        auto* widget = child<QWidget>(c.name);
        if (!widget) continue;
        EXPECT_EQ(widget->geometry(), QRect(twipsToPixels(c.left), twipsToPixels(c.top),
                                            twipsToPixels(c.width), twipsToPixels(c.height)))
            << c.name;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), c.caption);
        }
        if (auto* push = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(push->text(), c.caption);
        }
        // Each control must also lie wholly within the window.
        EXPECT_TRUE(window->rect().contains(widget->geometry())) << c.name << " lies outside";
    }
}

TEST_F(StudentWindowTest, FixedDialogWithoutMinimiseOrMaximise) {
    // Equal minimum and maximum sizes fix the window's size.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->size(), QSize(twipsToPixels(4410), twipsToPixels(3030)));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(child<QLabel>("Label1")->buddy(), list()) << "&S reaches the list";
    EXPECT_TRUE(button(2)->isDefault());
    EXPECT_EQ(list()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(list()->isSortingEnabled());
}

TEST_F(StudentWindowTest, ShowsTheRosterWithTheCurrentStudentSelected) {
    ASSERT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->item(0)->text(), QStringLiteral("A"));
    EXPECT_EQ(list()->item(1)->text(), QStringLiteral("B"));
    EXPECT_TRUE(list()->item(0)->isSelected());
    EXPECT_TRUE(button(0)->isEnabled());
    EXPECT_TRUE(button(1)->isEnabled());
    EXPECT_TRUE(button(2)->isEnabled());
    EXPECT_TRUE(button(3)->isEnabled());
}

TEST_F(StudentWindowTest, NothingSelectedDisablesDeleteAndOkUntilAClick) {
    // Z is not in the roster, so no row starts selected.
    state.CurrentStudent = QStringLiteral("Z");
    model.load();
    window.emplace(model, nullptr);
    window->show();
    window->activateWindow();
    list()->setFocus(Qt::TabFocusReason);  // focus alone chooses nothing
    QApplication::processEvents();
    ASSERT_TRUE(list()->hasFocus());
    EXPECT_EQ(model.selectedRow(), -1);
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_FALSE(button(1)->isEnabled());
    EXPECT_FALSE(button(2)->isEnabled());

    // Choosing a row enables Delete and OK at once.
    list()->setCurrentRow(1);
    EXPECT_EQ(model.selectedRow(), 1);
    EXPECT_TRUE(button(1)->isEnabled());
    EXPECT_TRUE(button(2)->isEnabled());
}

// Ctrl+click on the selected row would leave the list without a selection while 削除 and OK
// still act on that row.
TEST_F(StudentWindowTest, CtrlClickKeepsTheRowSelected) {
    window->show();
    list()->setCurrentRow(1);
    QWidget* viewport = list()->viewport();
    const QPoint at = list()->visualItemRect(list()->item(1)).center();
    const QPointF global = viewport->mapToGlobal(QPointF(at));
    // Ctrl+click on the already-selected row, sent as press and release to the viewport, where the
    // list receives mouse input.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::ControlModifier);
        QApplication::sendEvent(viewport, &event);
    }
    ASSERT_EQ(list()->selectedItems().size(), 1);
    EXPECT_EQ(list()->selectedItems()[0], list()->item(1));
    EXPECT_EQ(model.selectedRow(), 1);
    EXPECT_TRUE(button(1)->isEnabled());
    // Delete must act on row 1, B, leaving only A.
    button(1)->click();
    ASSERT_EQ(list()->count(), 1);
    EXPECT_EQ(list()->item(0)->text(), QStringLiteral("A"));
}

TEST_F(StudentWindowTest, UnreadableRosterDisablesRegistering) {
    // A directory where the roster file should be makes reading fail.
    ASSERT_TRUE(QFile::remove(rosterPath()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("student.dat")));
    model.load();
    window.emplace(model, nullptr);
    // The failure is reported once, and only ｷｬﾝｾﾙ stays usable.
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(button(0)->isEnabled());
    EXPECT_FALSE(button(1)->isEnabled());
    EXPECT_FALSE(button(2)->isEnabled());
    EXPECT_TRUE(button(3)->isEnabled());
}

TEST_F(StudentWindowTest, RegisterAddsTheTypedNameAsARow) {
    // The queued answer is what the name prompt returns.
    host.inputAnswers.push_back(QStringLiteral("山田"));
    button(0)->click();
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->item(2)->text(), QStringLiteral("山田"));
    EXPECT_FALSE(list()->item(2)->isSelected());
    // The new row is appended without moving the selection away from A.
    EXPECT_TRUE(list()->item(0)->isSelected());
    QFile roster(rosterPath());
    ASSERT_TRUE(roster.open(QIODevice::ReadOnly));
    // The existing lines stay as they were; the new name follows in CP932 with CRLF.
    EXPECT_EQ(roster.readAll(), "A\r\nB\r\n" + Cp932::encode(QStringLiteral("山田")) + "\r\n");
}

TEST_F(StudentWindowTest, DeleteRemovesTheRowAndSelectsTheFirst) {
    list()->setCurrentRow(1);
    // Deleting B leaves A, which becomes selected; deleting A then empties the list.
    button(1)->click();
    ASSERT_EQ(list()->count(), 1);
    EXPECT_TRUE(list()->item(0)->isSelected());
    button(1)->click();
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(button(1)->isEnabled());
    EXPECT_FALSE(button(2)->isEnabled());
}

TEST_F(StudentWindowTest, EscapeAndCloseBoxCloseWithoutChange) {
    const struct {
        const char* what;
        std::function<void(StudentWindowTest&)> close;
    } ways[] = {
        {"Esc", [](StudentWindowTest& t) { t.press(&*t.window, Qt::Key_Escape); }},
        {"close box", [](StudentWindowTest& t) { t.window->close(); }},
        {"ｷｬﾝｾﾙ", [](StudentWindowTest& t) { t.button(3)->click(); }},
    };
    for (const auto& way : ways) {
        // Each way starts from a fresh load and window with B selected, so a close that chose B
        // would show in CurrentStudent.
        model.load();
        window.emplace(model, nullptr);
        window->show();
        list()->setCurrentRow(1);
        way.close(*this);
        EXPECT_FALSE(window->isVisible()) << way.what;
        EXPECT_EQ(window->result(), QDialog::Rejected) << way.what;
        EXPECT_TRUE(model.closed()) << way.what;
        EXPECT_EQ(state.CurrentStudent, QStringLiteral("A")) << way.what;
    }
}

TEST_F(StudentWindowTest, EnterAndOkChooseTheSelectedStudent) {
    const struct {
        const char* what;
        std::function<void(StudentWindowTest&)> choose;
    } ways[] = {
        {"Enter", [](StudentWindowTest& t) { t.press(&*t.window, Qt::Key_Return); }},
        {"OK", [](StudentWindowTest& t) { t.button(2)->click(); }},
    };
    for (const auto& way : ways) {
        // Reset on each pass because the previous way set it to B.
        state.CurrentStudent = QStringLiteral("A");
        model.load();
        window.emplace(model, nullptr);
        window->show();
        list()->setCurrentRow(1);
        way.choose(*this);
        EXPECT_FALSE(window->isVisible()) << way.what;
        EXPECT_EQ(window->result(), QDialog::Accepted) << way.what;
        EXPECT_EQ(state.CurrentStudent, QStringLiteral("B")) << way.what;
    }
}

TEST_F(StudentWindowTest, DoubleClickOnARowChoosesIt) {
    window->show();
    QWidget* viewport = list()->viewport();
    const QPoint at = list()->visualItemRect(list()->item(1)).center();
    const QPointF global = viewport->mapToGlobal(QPointF(at));
    const auto send = [&](QEvent::Type type) {
        QMouseEvent event(type, QPointF(at), global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    // Press, release, double-click, release is the sequence Qt delivers for a double click on row
    // 1.
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(state.CurrentStudent, QStringLiteral("B"));
}

}  // namespace
