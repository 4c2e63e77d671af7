/*
 * Drives the on-screen keyboard window through its buttons and checks each result against a plain
 * QLineEdit that stands in for the answer box. The fixture builds the window lazily from that
 * field, a recording settings store and an overwrite flag, so a test can seed the field or the
 * store first. Each OK press bumps a counter and then runs any hook the test installed. The unload
 * and close paths end in deferred deletes, so tests flush those before checking that the QPointer
 * has cleared. Editing keys are judged against what Qt's own text fields do with the matching key
 * presses.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <functional>

#include "program/Twips.h"
#include "support/RecordingSettingsStore.h"
#include "views/AnswerField.h"
#include "views/MouKeyModel.h"
#include "views/MouKeyWindow.h"

namespace {

// The answer box as a plain one-line field.
class LineEditField : public AnswerField {
  public:
    // Always reports that it takes the keyboard, and commitComposition does nothing because no
    // text is composed here.
    bool takesKeyboard() const override { return true; }
    void commitComposition() override {}
    QString text() const override { return edit.text(); }
    int caretPosition() const override { return edit.cursorPosition(); }
    // With nothing selected the selection starts at the caret, and selectedText is empty, so its
    // length is 0; callers can treat a bare caret as an empty selection.
    int selectionStart() const override {
        return edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    }
    int selectionLength() const override { return static_cast<int>(edit.selectedText().size()); }
    void setTextAndCaret(const QString& text, int caret) override {
        edit.setText(text);
        edit.setCursorPosition(caret);
    }
    void setSelection(int anchor, int caret) override { select(edit, anchor, caret); }

    // Equal anchor and caret mean a bare caret. Otherwise setSelection takes a signed length and
    // leaves the caret at the far end: anchor 3 and caret 1 give setSelection(3, -2), a backwards
    // selection with the caret at 1.
    static void select(QLineEdit& e, int anchor, int caret) {
        if (anchor == caret) {
            e.setCursorPosition(caret);
        } else {
            e.setSelection(anchor, caret - anchor);
        }
    }

    QLineEdit edit;
};

class MouKeyWindowTest : public ::testing::Test {
  protected:
    // QPointer clears itself when the window has already gone by another path, such as a deferred
    // delete or the OK hook, so this then deletes null, which does nothing.
    ~MouKeyWindowTest() override { delete window_.data(); }

    // The window is built on first use, so a test can fill the store or the field before the
    // window reads them. After an unload has destroyed it, the next call builds a fresh one.
    MouKeyWindow& window() {
        if (!window_) {
            window_ = new MouKeyWindow(field, settings, overwrite, [this] {
                ++okPresses;
                if (onOk) onOk();
            });
        }
        return *window_;
    }

    template <typename T>
    T* child(const QString& name) {
        // A missing child fails the test through EXPECT_NE but still returns null, so callers that
        // go on to use it must assert first.
        T* found = window().findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QPushButton* button(const QString& name) { return child<QPushButton>(name); }
    QPushButton* key(int n) { return button(QStringLiteral("Key(%1)").arg(n)); }
    QLineEdit* dkbText() { return child<QLineEdit>(QStringLiteral("DKBText")); }
    // Runs only pending DeferredDelete events, which carries out deleteLater without an event
    // loop; the unload and close tests call this before checking window_.
    void deferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    RecordingSettingsStore settings;
    LineEditField field;
    // Handed to the window when it is built; no test here changes it.
    bool overwrite = false;
    int okPresses = 0;
    std::function<void()> onOk;
    QPointer<MouKeyWindow> window_;
};

TEST_F(MouKeyWindowTest, IsAFixedToolWindowThatNeverTakesTheFocus) {
    EXPECT_EQ(window().objectName(), QStringLiteral("MouKey"));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("MouKey"));
    const Qt::WindowFlags flags = window().windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window().testAttribute(Qt::WA_ShowWithoutActivating));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(window().minimumSize(), window().maximumSize());
    EXPECT_EQ(window().palette().color(QPalette::Window), QColor(128, 255, 128));
    // Building the window does not show it; toggle does.
    EXPECT_FALSE(window().isVisible());
    for (QWidget* w : window().findChildren<QWidget*>()) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(MouKeyWindowTest, ControlsStandAtTheirPlacesWithTheirCaptions) {
    struct Case {
        const char* name;
        QRect place;
        const char* caption;
    };
    // Places are in twips, and twipsRect gives the rectangle that geometry() must report. The
    // caption "&&" shows a single ampersand, because a lone & would mark a shortcut.
    const Case cases[] = {
        {"DKBText", twipsRect(60, 60, 6735, 375), ""},
        {"ChKey(0)", twipsRect(0, 1980, 615, 315), "英数"},
        {"SpKey(1)", twipsRect(1560, 1980, 1515, 315), "スペース"},
        {"SpKey(2)", twipsRect(3120, 1980, 1515, 315), "リターン"},
        {"SpKey(4)", twipsRect(6240, 480, 615, 315), "BS"},
        {"SpKey(5)", twipsRect(6240, 780, 615, 315), "INS"},
        {"SpKey(6)", twipsRect(6240, 1080, 615, 315), "DEL"},
        {"CursorKey(0)", twipsRect(6240, 1380, 615, 315), "↑"},
        {"CursorKey(2)", twipsRect(6240, 1680, 315, 315), "←"},
        {"CursorKey(3)", twipsRect(6540, 1680, 315, 315), "→"},
        {"CursorKey(1)", twipsRect(6240, 1980, 615, 315), "↓"},
        {"Key(0)", twipsRect(0, 480, 315, 315), "A"},
        {"Key(24)", twipsRect(1200, 1680, 315, 315), "Y"},
        {"Key(25)", twipsRect(1560, 480, 315, 315), "Z"},
        {"Key(53)", twipsRect(4020, 480, 315, 315), "\""},
        {"Key(55)", twipsRect(3120, 780, 315, 315), "&&"},
        {"Key(63)", twipsRect(3120 + 900, 1080, 315, 315), ""},
        {"Key(74)", twipsRect(4320, 1680, 315, 315), "0"},
        {"Key(75)", twipsRect(4680, 480, 315, 315), ""},
        {"Key(99)", twipsRect(5880, 1680, 315, 315), ""},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        QWidget* w = child<QWidget>(name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.place);
        // Every control must lie wholly inside the window.
        EXPECT_TRUE(window().rect().contains(w->geometry()));
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            EXPECT_EQ(b->text(), QString::fromUtf8(c.caption));
        }
    }
    // Keys run in blocks of 25, five columns by five rows, with one block every 1560 twips. Key 24
    // gives x = 0 + 300·4 = 1200 and y = 480 + 300·4 = 1680. Key 53 gives x = 3120 + 300·3 = 4020
    // and y = 480.
    for (int n = 0; n < MouKeyModel::kKeyCount; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(key(n), nullptr);
        EXPECT_EQ(key(n)->geometry(),
                  twipsRect(1560 * (n / 25) + 300 * (n % 5), 480 + 300 * ((n % 25) / 5), 315, 315));
        EXPECT_TRUE(window().rect().contains(key(n)->geometry()));
    }
    EXPECT_TRUE(button(QStringLiteral("SpKey(2)"))->isDefault());
    EXPECT_EQ(dkbText()->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(dkbText()->font().pointSizeF(), 12.0);
}

TEST_F(MouKeyWindowTest, ClickingAKeyEditsTheAnswerBoxAtItsCaret) {
    field.edit.setText(QStringLiteral("abc"));
    field.edit.setCursorPosition(1);
    // toggle shows the window and copies the field's text and caret into DKBText.
    window().toggle();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(dkbText()->text(), QStringLiteral("abc"));
    EXPECT_EQ(dkbText()->cursorPosition(), 1);

    // The key inserts at the caret and moves the caret past the new letter: caret 1 in "abc" gives
    // "aXbc" with caret 2, and the copy follows.
    key(23)->click();  // X
    EXPECT_EQ(field.edit.text(), QStringLiteral("aXbc"));
    EXPECT_EQ(field.edit.cursorPosition(), 2);
    EXPECT_EQ(dkbText()->text(), QStringLiteral("aXbc"));
    EXPECT_EQ(dkbText()->cursorPosition(), 2);

    // The field is changed behind the window's back, and the next key starts from the field's
    // current text, not from the copy.
    field.edit.clear();  // the next question
    key(0)->click();
    EXPECT_EQ(field.edit.text(), QStringLiteral("A"));
    EXPECT_EQ(dkbText()->text(), QStringLiteral("A"));

    // BS with the caret after the only letter empties both the field and the copy.
    button(QStringLiteral("SpKey(4)"))->click();
    EXPECT_EQ(field.edit.text(), QString());
    EXPECT_EQ(dkbText()->text(), QString());
}

TEST_F(MouKeyWindowTest, SwitchRelabelsTheKeys) {
    QPushButton* sw = button(QStringLiteral("ChKey(0)"));
    // The switch's tag goes from "1" to "2" as it flips to kana. Key 75 has no caption in either
    // mode, and a kana key inserts its own caption.
    EXPECT_EQ(sw->property("tag").toString(), QStringLiteral("1"));
    sw->click();
    EXPECT_EQ(sw->text(), QStringLiteral("カナ"));
    EXPECT_EQ(sw->property("tag").toString(), QStringLiteral("2"));
    EXPECT_EQ(key(0)->text(), QStringLiteral("ｱ"));
    EXPECT_EQ(key(49)->text(), QStringLiteral("ﾟ"));
    EXPECT_EQ(key(75)->text(), QString());
    key(49)->click();
    EXPECT_EQ(field.edit.text(), QStringLiteral("ﾟ"));
}

// The caret keys, BS and DEL do what the platform's own one-line field does with the same keys,
// except that a selection collapses to its near end under "←" and "→", as in multi-line fields.
TEST_F(MouKeyWindowTest, EditingKeysMatchQtTextFields) {
    struct Case {
        const char* text;
        int anchor;
        int caret;
    };
    // Anchor and caret cover both selection directions and both ends of the text; in "aｶﾞb",
    // positions 1 and 3 sit on either side of a two-character kana pair.
    const Case states[] = {{"abcd", 2, 2}, {"abcd", 1, 3}, {"abcd", 3, 1}, {"abcd", 0, 0},
                           {"abcd", 4, 4}, {"aｶﾞb", 3, 3}, {"aｶﾞb", 1, 1}};
    struct Key {
        const char* button;
        Qt::Key key;
    };
    const Key keys[] = {{"SpKey(4)", Qt::Key_Backspace}, {"SpKey(6)", Qt::Key_Delete},
                        {"CursorKey(0)", Qt::Key_Up},    {"CursorKey(1)", Qt::Key_Down},
                        {"CursorKey(2)", Qt::Key_Left},  {"CursorKey(3)", Qt::Key_Right}};
    // For each state and key, the expected result comes from sending the same key press to a real
    // Qt field set up identically. Then the window's button is clicked on the answer box.
    for (const Case& s : states) {
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string(s.text) + " " + std::to_string(s.anchor) + "," +
                         std::to_string(s.caret) + " " + k.button);
            const QString text = QString::fromUtf8(s.text);
            QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier);
            QString expectedText;
            int expectedCaret = 0;
            QString expectedSelection;
            const bool horizontal = k.key == Qt::Key_Left || k.key == Qt::Key_Right;
            // Only "←" and "→" over a selection take QPlainTextEdit as their reference; every
            // other case uses QLineEdit.
            if (horizontal && s.anchor != s.caret) {
                QPlainTextEdit lines(text);
                QTextCursor cursor = lines.textCursor();
                cursor.setPosition(s.anchor);
                cursor.setPosition(s.caret, QTextCursor::KeepAnchor);
                lines.setTextCursor(cursor);
                QApplication::sendEvent(&lines, &press);
                expectedText = lines.toPlainText();
                expectedCaret = lines.textCursor().position();
                expectedSelection = lines.textCursor().selectedText();
            } else {
                QLineEdit line(text);
                LineEditField::select(line, s.anchor, s.caret);
                QApplication::sendEvent(&line, &press);
                expectedText = line.text();
                expectedCaret = line.cursorPosition();
                expectedSelection = line.selectedText();
            }

            field.edit.setText(text);
            LineEditField::select(field.edit, s.anchor, s.caret);
            button(QString::fromUtf8(k.button))->click();
            EXPECT_EQ(field.edit.text(), expectedText);
            EXPECT_EQ(field.edit.cursorPosition(), expectedCaret);
            EXPECT_EQ(field.edit.selectedText(), expectedSelection);
        }
    }
}

TEST_F(MouKeyWindowTest, SelectingInTheCopySelectsInTheAnswerBox) {
    field.edit.setText(QStringLiteral("abcd"));
    window().toggle();
    // A selection made in the copy stands for a mouse drag. The window mirrors it into the field,
    // so the next key replaces "bc".
    dkbText()->setSelection(1, 2);  // as a drag with the mouse
    EXPECT_EQ(field.edit.selectedText(), QStringLiteral("bc"));
    key(23)->click();
    EXPECT_EQ(field.edit.text(), QStringLiteral("aXd"));
}

TEST_F(MouKeyWindowTest, ClickInTheCopyPlacesTheCaretInTheAnswerBox) {
    field.edit.setText(QStringLiteral("abcd"));
    field.edit.setCursorPosition(0);
    window().toggle();
    QLineEdit* copy = dkbText();
    // A point 4 pixels inside the right edge falls past the last letter, so the caret lands at 4,
    // the end of "abcd".
    const QPointF end(copy->width() - 4, copy->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, end, copy->mapToGlobal(end), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, end, copy->mapToGlobal(end), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(copy, &press);
    QApplication::sendEvent(copy, &release);
    EXPECT_EQ(field.edit.cursorPosition(), 4);
    key(23)->click();
    EXPECT_EQ(field.edit.text(), QStringLiteral("abcdX"));
}

TEST_F(MouKeyWindowTest, OpensAtTheStoredPlaceAndSavesItAtUnload) {
    // With an empty store the window opens at its default place. After unload, flushing deferred
    // deletes must leave window_ null.
    EXPECT_EQ(window().pos(), QPoint(twipsToPixels(1125), twipsToPixels(3360)));
    window().unload();
    deferredDeletes();
    EXPECT_TRUE(window_.isNull());

    settings.writes.clear();
    // The place is stored in twips at fifteen to the pixel: 3000 and 1500 open at (200, 100), and
    // a move to (210, 90) saves 3150 and 1350.
    settings.writeNumber(QStringLiteral("DisplayKeyboard"), QStringLiteral("Left"), 3000);
    settings.writeNumber(QStringLiteral("DisplayKeyboard"), QStringLiteral("Top"), 1500);
    EXPECT_EQ(window().pos(), QPoint(200, 100));
    window().move(210, 90);
    settings.writes.clear();
    window().unload();
    // The second unload writes nothing more: Left and Top each appear once.
    window().unload();
    EXPECT_EQ(settings.writes, (QStringList{QStringLiteral("DisplayKeyboard/Left"),
                                            QStringLiteral("DisplayKeyboard/Top")}));
    EXPECT_EQ(settings.readNumber(QStringLiteral("DisplayKeyboard"), QStringLiteral("Left"), 0),
              3150);
    EXPECT_EQ(settings.readNumber(QStringLiteral("DisplayKeyboard"), QStringLiteral("Top"), 0),
              1350);
}

TEST_F(MouKeyWindowTest, CloseBoxSavesThePlaceAndDestroysTheKeyboard) {
    window().toggle();
    settings.writes.clear();
    QCloseEvent close;
    // The close is accepted and the window hidden, but it lives until deferred deletes run; the
    // close stores two values.
    QApplication::sendEvent(&window(), &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_FALSE(window_->isVisible());
    deferredDeletes();
    EXPECT_TRUE(window_.isNull());
    EXPECT_EQ(settings.writes.size(), 2);
}

TEST_F(MouKeyWindowTest, DestroyedWithoutUnloadSavesNothing) {
    window().toggle();
    settings.writes.clear();
    // Deleting the window directly, without unload or close, stores no place.
    delete window_.data();
    EXPECT_TRUE(settings.writes.isEmpty());
}

TEST_F(MouKeyWindowTest, ReturnPressesOkEvenWhenOkDestroysTheKeyboard) {
    window().toggle();
    // The OK hook destroys the window while the Return button's click is still being handled. The
    // test passes only if that handling survives the deletion and counts OK once.
    onOk = [this] { delete window_.data(); };
    button(QStringLiteral("SpKey(2)"))->click();
    EXPECT_EQ(okPresses, 1);
    EXPECT_TRUE(window_.isNull());
}

TEST_F(MouKeyWindowTest, MinimiseAndRestoreFollowTheModel) {
    window().toggle();
    // Minimising the main window hides the keyboard, but its tag stays "on", so restoring shows it
    // again; toggle then hides it.
    window().mainMinimised();
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(window().property("tag").toString(), QStringLiteral("on"));
    window().mainRestored();
    EXPECT_TRUE(window().isVisible());
    window().toggle();
    EXPECT_FALSE(window().isVisible());
}

}  // namespace
