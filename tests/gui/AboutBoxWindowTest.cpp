/*
 * Checks the about dialog built over AboutBoxModel: its fixed size and caption, each control's
 * place converted from twips, the label texts taken from the model, the two-line etched separator,
 * the buttons, and every way to close it. FakeUiHost records message boxes and started programs
 * and answers which programs are on the path. That lets the system-info button be tried both
 * without a tool and with one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "info/AboutBoxModel.h"
#include "info/AboutBoxWindow.h"
#include "program/Twips.h"
#include "support/FakeUiHost.h"

namespace {

// The members are built in declaration order, so host exists before the model that uses it and the
// model before the window over it.
class AboutBoxWindowTest : public ::testing::Test {
  protected:
    // A missing child is recorded as a failure but still returned as null, so callers assert
    // before they dereference it.
    template <typename T>
    T* child(const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // sendEvent delivers the press at once to the given widget, with no release and no event loop,
    // so the result can be checked on the next line.
    void press(QWidget* target, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    FakeUiHost host;
    AboutBoxModel model{host};
    AboutBoxWindow window{model, nullptr};
};

TEST_F(AboutBoxWindowTest, IsFixedDialogWithCaptionFromModel) {
    EXPECT_EQ(window.objectName(), QStringLiteral("frmAbout"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Mnemora Winのﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(window.minimumSize(), QSize(twipsToPixels(5730), twipsToPixels(3555)));
    // Equal minimum and maximum sizes make the dialog fixed at 5730 × 3555 twips.
    EXPECT_EQ(window.maximumSize(), window.minimumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

struct ControlCase {
    const char* name;
    QRect place;
};

TEST_F(AboutBoxWindowTest, ControlsStandAtTheirPlaces) {
    // twipsRect takes left, top, width and height in twips.
    const ControlCase cases[] = {
        {"picIcon", twipsRect(240, 240, 540, 540)},
        {"lblTitle", twipsRect(1050, 240, 3885, 480)},
        {"lblDescription", twipsRect(1050, 1140, 3885, 1170)},
        {"lblDisclaimer", twipsRect(255, 2625, 3870, 825)},
        {"cmdOK", twipsRect(4260, 2625, 1310, 345)},
        {"cmdSysInfo", twipsRect(4260, 3075, 1310, 345)},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = child<QWidget>(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.place);
        // No control may reach past the dialog's edges.
        EXPECT_TRUE(window.rect().contains(w->geometry()));
    }
    // The icon control keeps its place but is not shown.
    EXPECT_TRUE(child<QLabel>("picIcon")->isHidden());
}

// The designed 225 twips are less than a line of the fonts here: the version line grows to show
// whole, and stays above the description.
TEST_F(AboutBoxWindowTest, VersionLineShowsWholeAboveTheDescription) {
    auto* version = child<QLabel>("lblVersion");
    const QRect designed = twipsRect(1050, 780, 3885, 225);
    EXPECT_EQ(version->geometry().topLeft(), designed.topLeft());
    EXPECT_EQ(version->width(), designed.width());
    // The height is checked against the font's line height, so the text is not clipped whatever
    // font is in use.
    EXPECT_GE(version->contentsRect().height(), version->fontMetrics().height());
    EXPECT_LT(version->geometry().bottom(), child<QLabel>("lblDescription")->geometry().top());
}

TEST_F(AboutBoxWindowTest, LabelsShowModelTextsOnWhite) {
    const std::pair<const char*, QString> cases[] = {
        {"lblTitle", model.title()},
        {"lblVersion", model.versionText()},
        {"lblDescription", model.description()},
        {"lblDisclaimer", model.disclaimer()},
    };
    // Every label takes its text from the model, has a box frame and is painted on white.
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        QLabel* label = child<QLabel>(name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->frameShape(), QFrame::Box);
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::white));
    }
    EXPECT_EQ(child<QLabel>("lblVersion")->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 0.45 R.1 (98/05/24)"));
}

TEST_F(AboutBoxWindowTest, EtchedSeparatorIsGreyLineOverWhiteLine) {
    // Object names follow a control-array style: index 1 is the grey line and index 0 the white
    // one.
    QFrame* grey = child<QFrame>("Line1(1)");
    QFrame* white = child<QFrame>("Line1(0)");
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(grey->frameShape(), QFrame::HLine);
    EXPECT_EQ(white->frameShape(), QFrame::HLine);
    EXPECT_EQ(grey->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_EQ(white->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(grey->lineWidth(), 1);
    EXPECT_EQ(white->lineWidth(), 2);
    // QRect corners are inclusive: the grey line is one pixel high and ends one pixel short of
    // 5654 twips.
    EXPECT_EQ(grey->geometry(), QRect(QPoint(twipsToPixels(90), twipsToPixels(2445)),
                                      QPoint(twipsToPixels(5654) - 1, twipsToPixels(2445))));
    // The white line starts 15 twips lower and further right and is two pixels high, matching its
    // line width of 2.
    EXPECT_EQ(white->geometry(), QRect(QPoint(twipsToPixels(105), twipsToPixels(2460)),
                                       QPoint(twipsToPixels(5654) - 1, twipsToPixels(2460) + 1)));
    EXPECT_LT(grey->geometry().top(), white->geometry().top());
}

TEST_F(AboutBoxWindowTest, ButtonsHaveTheirCaptionsAndOkIsDefault) {
    EXPECT_EQ(child<QPushButton>("cmdOK")->text(), QStringLiteral("&OK"));
    EXPECT_EQ(child<QPushButton>("cmdSysInfo")->text(), QStringLiteral("ｼｽﾃﾑ情報(&S)..."));
    // As the default button, OK takes Return when no other button has focus.
    EXPECT_TRUE(child<QPushButton>("cmdOK")->isDefault());
    EXPECT_FALSE(child<QPushButton>("cmdSysInfo")->isDefault());
}

TEST_F(AboutBoxWindowTest, OkClosesAccepted) {
    window.show();
    child<QPushButton>("cmdOK")->click();
    EXPECT_FALSE(window.isVisible());
    // Both the hidden window and the Accepted result show that OK ends the dialog with accept.
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(model.closeRequested());
}

TEST_F(AboutBoxWindowTest, EscCloses) {
    window.show();
    press(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(model.closeRequested());
}

TEST_F(AboutBoxWindowTest, EnterCloses) {
    window.show();
    press(&window, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    // No message box means Return reached OK, the default, and not the system-info button.
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(AboutBoxWindowTest, CloseBoxCloses) {
    window.show();
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(model.closeRequested());
}

// The fake host has no tool on its path, so the click shows a message box and the dialog stays
// open with no close requested.
TEST_F(AboutBoxWindowTest, SysInfoWithoutToolShowsMessageAndStaysOpen) {
    window.show();
    child<QPushButton>("cmdSysInfo")->click();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(model.closeRequested());
}

TEST_F(AboutBoxWindowTest, EnterOnSysInfoStartsToolInsteadOfClosing) {
    // With a tool on the path, the host reports it under /usr/bin, and that full path is the
    // program started.
    host.programsOnPath = {QStringLiteral("hardinfo")};
    window.show();
    // Return on the focused system-info button presses that button rather than the default OK.
    press(child<QPushButton>("cmdSysInfo"), Qt::Key_Return);
    ASSERT_EQ(host.started.size(), 1u);
    EXPECT_EQ(host.started[0].first(), QStringLiteral("/usr/bin/hardinfo"));
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
