/*
 * Tests MouKeyModel, an on-screen keyboard that edits an answer box through AnswerField and keeps
 * its own copy of the text, anchor and caret. The fixture hands the model a FakeAnswerField, a
 * RecordingSettingsStore, the fixture's own overwrite flag and a callback that counts OK presses.
 * Every test calls load before using the model. Edit cases are written as marked strings that
 * parse turns into a field state and mark turns back, so the field and the model's copy can both
 * be checked against one expected string.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "program/SettingsStore.h"
#include "support/RecordingSettingsStore.h"
#include "views/AnswerField.h"
#include "views/MouKeyModel.h"

// Failures show the text, not its bytes.
static void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace {

// An answer box in memory that records what the keyboard did to it.
class FakeAnswerField : public AnswerField {
  public:
    // Tests set this false to model an answer box that is not taking keys.
    bool takesKeyboard() const override { return active; }
    // Counts every call, even with nothing pending. A pending preedit is appended to the end of
    // the text, and the selection collapses after it.
    void commitComposition() override {
        ++commits;
        if (preedit.isEmpty()) return;
        text_ += preedit;
        caret_ += static_cast<int>(preedit.size());
        anchor_ = caret_;
        preedit.clear();
    }
    QString text() const override { return text_; }
    int caretPosition() const override { return caret_; }
    // Anchor and caret may be in either order; start and length are derived from them without
    // regard to which comes first.
    int selectionStart() const override { return std::min(anchor_, caret_); }
    int selectionLength() const override { return std::abs(caret_ - anchor_); }
    // Only this writer counts textWrites. That lets tests prove the model wrote no text; set and
    // setSelection leave the count alone.
    void setTextAndCaret(const QString& text, int caret) override {
        text_ = text;
        anchor_ = caret_ = caret;
        ++textWrites;
    }
    void setSelection(int anchor, int caret) override {
        anchor_ = anchor;
        caret_ = caret;
    }

    // For tests only: places text and selection without counting a write, and with no clamping, so
    // out-of-range figures reach the model as given.
    void set(const QString& text, int anchor, int caret) {
        text_ = text;
        anchor_ = anchor;
        caret_ = caret;
    }
    int anchor() const { return anchor_; }

    bool active = true;
    QString preedit;  // an input-method composition not yet committed
    int commits = 0;
    int textWrites = 0;

  private:
    QString text_;
    int anchor_ = 0;
    int caret_ = 0;
};

class MouKeyModelTest : public ::testing::Test {
  protected:
    MouKeyModel& loaded() {
        model.load();
        return model;
    }
    // Key index of a character in the first layout.
    static int keyOf(QChar c) { return static_cast<int>(MouKeyModel::layoutText(1).indexOf(c)); }

    RecordingSettingsStore settings;
    FakeAnswerField field;
    bool overwrite = false;
    int okPresses = 0;
    // overwrite is passed as the fixture's own flag. A model's toggle shows up here, and a later
    // model reads the new value, as the Insert test checks.
    MouKeyModel model{field, settings, overwrite, [this] { ++okPresses; }};
};

// The keys of both layouts by block, rows separated by "/", "·" for a blank key.
TEST_F(MouKeyModelTest, KeyCaptionsOfBothLayouts) {
    struct Case {
        int layout;
        const char* blocks[4];
    };
    // Each layout is shown as four blocks of 25 keys. The fourth block is blank in both, and the
    // ampersand key's caption is doubled.
    const Case cases[] = {
        {1,
         {"ABCDE/FGHIJ/KLMNO/PQRST/UVWXY", "Zabcd/efghi/jklmn/opqrs/tuvwx",
          "yz!\"#/&&'-;:/,.?··/12345/67890", "·····/·····/·····/·····/·····"}},
        {2,
         {"ｱｲｳｴｵ/ｶｷｸｹｺ/ｻｼｽｾｿ/ﾀﾁﾂﾃﾄ/ﾅﾆﾇﾈﾉ", "ﾊﾋﾌﾍﾎ/ﾏﾐﾑﾒﾓ/ﾔ·ﾕ·ﾖ/ﾗﾘﾙﾚﾛ/ﾜｦﾝﾞﾟ",
          "｡｢｣､･/ｧｨｩｪｬ/ｭｮｯ··/12345/67890", "·····/·····/·····/·····/·····"}},
    };
    loaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // chKeyClicked toggles between the two layouts, so it is pressed only when the wanted
        // layout is not already up.
        if (model.layout() != c.layout) model.chKeyClicked();
        ASSERT_EQ(model.layout(), c.layout);
        // 75 characters fill the first three blocks. Keys 75 to 99, in the fourth block, have
        // empty captions.
        EXPECT_EQ(MouKeyModel::layoutText(c.layout).size(), 75);
        for (int block = 0; block < 4; ++block) {
            QStringList rows;
            for (int row = 0; row < 5; ++row) {
                QString shown;
                for (int column = 0; column < 5; ++column) {
                    // Key number is 25 * block + 5 * row + column; for example, block 2, row 1,
                    // column 0 is key 55.
                    const QString caption = model.keyCaption(25 * block + 5 * row + column);
                    shown += caption.isEmpty() ? QStringLiteral("·") : caption;
                }
                rows << shown;
            }
            EXPECT_EQ(rows.join(u'/'), QString::fromUtf8(c.blocks[block])) << "block " << block;
        }
    }
}

TEST_F(MouKeyModelTest, SwitchShowsTheNameOfTheLayoutOnTheKeys) {
    loaded();
    EXPECT_EQ(model.switchCaption(), QStringLiteral("英数"));
    EXPECT_EQ(model.switchTag(), QStringLiteral("1"));
    model.chKeyClicked();
    EXPECT_EQ(model.switchCaption(), QStringLiteral("カナ"));
    EXPECT_EQ(model.switchTag(), QStringLiteral("2"));
    EXPECT_EQ(model.keyCaption(0), QStringLiteral("ｱ"));
    model.chKeyClicked();
    EXPECT_EQ(model.switchCaption(), QStringLiteral("英数"));
    EXPECT_EQ(model.keyCaption(0), QStringLiteral("A"));
}

TEST_F(MouKeyModelTest, AmpersandKeyTypesOneAmpersand) {
    loaded();
    model.keyClicked(keyOf(u'&'));
    EXPECT_EQ(field.text(), QStringLiteral("&"));
}

// Every blank key in both layouts is clicked. textWrites staying 0 shows a blank key does not even
// rewrite the unchanged text.
TEST_F(MouKeyModelTest, BlankKeysTypeNothingInEitherLayout) {
    field.set(QStringLiteral("ab"), 1, 1);
    loaded();
    for (int layout = 1; layout <= 2; ++layout) {
        for (int n = 0; n < MouKeyModel::kKeyCount; ++n) {
            if (!model.keyCaption(n).isEmpty()) continue;
            model.keyClicked(n);
        }
        model.chKeyClicked();
    }
    EXPECT_EQ(field.text(), QStringLiteral("ab"));
    EXPECT_EQ(field.caretPosition(), 1);
    EXPECT_EQ(field.textWrites, 0);
}

enum class Op { Key, Space, BackSpace, Delete, Left, Right, Up, Down, Insert };

struct EditCase {
    const char* name;
    const char* text;  // "|" is the caret; "[...]" a selection, the caret at the side of "|"
    bool overwrite;
    Op op;
    char key;  // for Op::Key
    const char* expected;
};

// "a[bc|]d": text "abcd", anchor 1, caret 3.
struct Parsed {
    QString text;
    int anchor = 0;
    int caret = 0;
};

// Marker characters take no position. The anchor is whichever bracket end the caret is not at:
// "a[|bc]d" gives caret 1, anchor 3. Without brackets the anchor equals the caret.
Parsed parse(const char* marked) {
    Parsed p;
    int open = -1;
    int close = -1;
    for (const QChar c : QString::fromUtf8(marked)) {
        if (c == u'|') {
            p.caret = static_cast<int>(p.text.size());
        } else if (c == u'[') {
            open = static_cast<int>(p.text.size());
        } else if (c == u']') {
            close = static_cast<int>(p.text.size());
        } else {
            p.text += c;
        }
    }
    p.anchor = p.caret;
    if (open >= 0) p.anchor = p.caret == open ? close : open;
    return p;
}

// The inverse of parse. The loop runs to text.size() inclusive so markers at the very end are
// written; mark("abcd", 1, 3) gives "a[bc|]d". A collapsed selection is a lone "|".
QString mark(const QString& text, int anchor, int caret) {
    QString out;
    const int start = std::min(anchor, caret);
    const int end = std::max(anchor, caret);
    for (int i = 0; i <= text.size(); ++i) {
        if (anchor != caret && i == start) out += u'[';
        if (i == caret && anchor != caret && caret == start) out += u'|';
        if (anchor != caret && i == end) {
            if (caret == end) out += u'|';
            out += u']';
        }
        if (anchor == caret && i == caret) out += u'|';
        if (i < text.size()) out += text.at(i);
    }
    return out;
}

// Each parameter gets a fresh fixture, so the field, the flag and the model start anew for every
// edit case.
class MouKeyEditTest : public MouKeyModelTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(MouKeyEditTest, EditsTheAnswerBoxAndItsCopy) {
    const EditCase& c = GetParam();
    const Parsed start = parse(c.text);
    // The field and the overwrite flag are set before load, so the model's copy and mode start
    // from them.
    field.set(start.text, start.anchor, start.caret);
    overwrite = c.overwrite;
    loaded();
    switch (c.op) {
        case Op::Key:
            model.keyClicked(keyOf(QChar::fromLatin1(c.key)));
            break;
        case Op::Space:
            model.spKeyClicked(MouKeyModel::Space);
            break;
        case Op::BackSpace:
            model.spKeyClicked(MouKeyModel::BackSpace);
            break;
        case Op::Delete:
            model.spKeyClicked(MouKeyModel::Delete);
            break;
        case Op::Insert:
            model.spKeyClicked(MouKeyModel::Insert);
            break;
        case Op::Left:
            model.cursorKeyClicked(MouKeyModel::Left);
            break;
        case Op::Right:
            model.cursorKeyClicked(MouKeyModel::Right);
            break;
        case Op::Up:
            model.cursorKeyClicked(MouKeyModel::Up);
            break;
        case Op::Down:
            model.cursorKeyClicked(MouKeyModel::Down);
            break;
    }
    const QString expected = QString::fromUtf8(c.expected);
    EXPECT_EQ(mark(field.text(), field.anchor(), field.caretPosition()), expected);
    // The model's copy must end in the same state as the answer box.
    EXPECT_EQ(mark(model.text(), model.anchorPosition(), model.caretPosition()), expected);
}

// The names become test names through the lambda below. They must be unique and made only of
// letters, digits and underscores.
const EditCase kEdits[] = {
    {"InsertAtCaret", "a|bc", false, Op::Key, 'X', "aX|bc"},
    {"InsertAtStart", "|abc", false, Op::Key, 'X', "X|abc"},
    {"InsertAtEnd", "abc|", false, Op::Key, 'X', "abcX|"},
    {"InsertIntoEmpty", "|", false, Op::Key, 'X', "X|"},
    {"KeyReplacesSelection", "a[bc|]d", false, Op::Key, 'X', "aX|d"},
    {"KeyReplacesBackwardSelection", "a[|bc]d", false, Op::Key, 'X', "aX|d"},
    {"KeyReplacesWholeText", "[abc|]", false, Op::Key, 'X', "X|"},
    {"SpaceInserts", "a|b", false, Op::Space, 0, "a |b"},
    {"OverwriteReplacesNext", "a|bc", true, Op::Key, 'X', "aX|c"},
    {"OverwriteAtStart", "|abc", true, Op::Key, 'X', "X|bc"},
    {"OverwriteAtEndAppends", "abc|", true, Op::Key, 'X', "abcX|"},
    {"OverwriteReplacesSelection", "a[bc|]d", true, Op::Key, 'X', "aX|d"},
    {"OverwriteSpace", "a|bc", true, Op::Space, 0, "a |c"},
    {"OverwriteReplacesALineBreak", "ab|\ncd", true, Op::Key, 'X', "abX|cd"},
    {"BackSpaceMiddle", "ab|c", false, Op::BackSpace, 0, "a|c"},
    {"BackSpaceAtStart", "|abc", false, Op::BackSpace, 0, "|abc"},
    {"BackSpaceAtEnd", "abc|", false, Op::BackSpace, 0, "ab|"},
    {"BackSpaceSelection", "a[bc|]d", false, Op::BackSpace, 0, "a|d"},
    {"BackSpaceOverwrite", "ab|c", true, Op::BackSpace, 0, "a|c"},
    {"DeleteMiddle", "a|bc", false, Op::Delete, 0, "a|c"},
    {"DeleteAtStart", "|abc", false, Op::Delete, 0, "|bc"},
    {"DeleteAtEnd", "abc|", false, Op::Delete, 0, "abc|"},
    {"DeleteSelection", "a[|bc]d", false, Op::Delete, 0, "a|d"},
    {"DeleteOverwrite", "a|bc", true, Op::Delete, 0, "a|c"},
    {"LeftMiddle", "ab|c", false, Op::Left, 0, "a|bc"},
    {"LeftAtStart", "|abc", false, Op::Left, 0, "|abc"},
    {"LeftCollapsesToSelectionStart", "a[bc|]d", false, Op::Left, 0, "a|bcd"},
    {"RightMiddle", "a|bc", false, Op::Right, 0, "ab|c"},
    {"RightAtEnd", "abc|", false, Op::Right, 0, "abc|"},
    {"RightCollapsesToSelectionEnd", "a[|bc]d", false, Op::Right, 0, "abc|d"},
    {"UpKeepsCaret", "ab|c", false, Op::Up, 0, "ab|c"},
    {"DownKeepsCaret", "a|bc", false, Op::Down, 0, "a|bc"},
    {"InsertKeySendsNothing", "a[b|]c", false, Op::Insert, 0, "a[b|]c"},
    // A half-width voiced mark is edited alone by BS but joins its kana for caret steps.
    {"BackSpaceTakesVoicedMarkAlone", "ｶﾞ|", false, Op::BackSpace, 0, "ｶ|"},
    {"LeftStepsOverKanaWithMark", "aｶﾞ|", false, Op::Left, 0, "a|ｶﾞ"},
    {"DeleteTakesKanaWithMark", "|ｶﾞa", false, Op::Delete, 0, "|a"},
    {"BackSpaceTakesSurrogatePair", "a𠮷|", false, Op::BackSpace, 0, "a|"},
    {"RightStepsOverSurrogatePair", "|𠮷a", false, Op::Right, 0, "𠮷|a"},
};

// The parameter's name field is used as the test suffix instead of its index.
INSTANTIATE_TEST_SUITE_P(Edits, MouKeyEditTest, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouKeyModelTest, InsertKeyTogglesOverwriteThatOutlivesTheKeyboard) {
    loaded();
    // The Insert key toggles the fixture's flag and the model's own view of it.
    model.spKeyClicked(MouKeyModel::Insert);
    EXPECT_TRUE(overwrite);
    EXPECT_TRUE(model.overwrite());
    {
        // A second keyboard over the same flag reads it as true on load. Its toggle sets the
        // fixture's flag back to false, and that remains after this keyboard is destroyed.
        MouKeyModel reloaded(field, settings, overwrite, {});
        reloaded.load();
        EXPECT_TRUE(reloaded.overwrite());
        reloaded.spKeyClicked(MouKeyModel::Insert);
    }
    EXPECT_FALSE(overwrite);
}

// The learner moves the caret in the answer box between two keys, and the box is emptied for
// the next question: each key lands where the box's caret is, never in an older copy.
TEST_F(MouKeyModelTest, EachKeyReadsTheAnswerBoxFirst) {
    loaded();
    model.keyClicked(keyOf(u'a'));
    model.keyClicked(keyOf(u'c'));
    // The caret is moved in the box alone; the model must reread it, so 'b' lands between 'a' and
    // 'c' and the caret ends at 2.
    field.setSelection(1, 1);
    model.keyClicked(keyOf(u'b'));
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
    EXPECT_EQ(field.caretPosition(), 2);

    field.set(QString(), 0, 0);  // judged and emptied
    model.keyClicked(keyOf(u'X'));
    EXPECT_EQ(field.text(), QStringLiteral("X"));
    EXPECT_EQ(model.text(), QStringLiteral("X"));
    EXPECT_EQ(model.caretPosition(), 1);
}

TEST_F(MouKeyModelTest, ClickingAThenBFillsBothFieldsWithTheSameCaret) {
    loaded();
    model.keyClicked(keyOf(u'A'));
    model.keyClicked(keyOf(u'b'));
    EXPECT_EQ(field.text(), QStringLiteral("Ab"));
    EXPECT_EQ(model.text(), QStringLiteral("Ab"));
    EXPECT_EQ(field.caretPosition(), 2);
    EXPECT_EQ(model.caretPosition(), 2);
}

TEST_F(MouKeyModelTest, OpenCompositionIsCommittedBeforeTheKey) {
    field.set(QStringLiteral("a"), 1, 1);
    loaded();
    field.preedit = QStringLiteral("漢");
    // The pending composition is committed before the key, so X comes after it. Commits are
    // checked with at least one because the model may commit more than once.
    model.keyClicked(keyOf(u'X'));
    EXPECT_EQ(field.text(), QStringLiteral("a漢X"));
    EXPECT_GE(field.commits, 1);
}

TEST_F(MouKeyModelTest, WithoutTheAnswerBoxOnlyTheCopyChanges) {
    field.set(QStringLiteral("abc"), 1, 1);
    loaded();
    // From here the box refuses keys. The copy goes "aXbc" with caret 2, Right moves to 3, and Y
    // gives "aXbYc" with caret 4. The box keeps "abc", caret 1, and is never written.
    field.active = false;
    model.keyClicked(keyOf(u'X'));
    model.cursorKeyClicked(MouKeyModel::Right);
    model.keyClicked(keyOf(u'Y'));
    EXPECT_EQ(model.text(), QStringLiteral("aXbYc"));
    EXPECT_EQ(model.caretPosition(), 4);
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
    EXPECT_EQ(field.caretPosition(), 1);
    EXPECT_EQ(field.textWrites, 0);
}

TEST_F(MouKeyModelTest, FiguresOutsideTheTextAreKeptInside) {
    // Anchor 7 and caret -3 are clamped to 2 and 0. The whole text is then selected, and X
    // replaces it.
    field.set(QStringLiteral("ab"), 7, -3);
    loaded();
    EXPECT_EQ(model.selectionStart(), 0);
    EXPECT_EQ(model.selectionLength(), 2);
    model.keyClicked(keyOf(u'X'));
    EXPECT_EQ(field.text(), QStringLiteral("X"));
}

TEST_F(MouKeyModelTest, ReturnPressesOkWithoutChangingTheAnswer) {
    field.set(QStringLiteral("abc"), 1, 1);
    loaded();
    // Return calls the OK callback once and leaves the text alone, with no write.
    model.spKeyClicked(MouKeyModel::Return);
    EXPECT_EQ(okPresses, 1);
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
    EXPECT_EQ(field.textWrites, 0);
}

TEST_F(MouKeyModelTest, ReturnMayDestroyTheKeyboard) {
    std::unique_ptr<MouKeyModel> keyboard;
    bool pressed = false;
    // The callback destroys the keyboard from inside spKeyClicked. The model must not use itself
    // after calling back.
    keyboard = std::make_unique<MouKeyModel>(field, settings, overwrite, [&] {
        keyboard.reset();
        pressed = true;
    });
    keyboard->load();
    keyboard->spKeyClicked(MouKeyModel::Return);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(keyboard, nullptr);
}

TEST_F(MouKeyModelTest, SelectingInTheCopySelectsInTheAnswerBox) {
    field.set(QStringLiteral("abcd"), 0, 0);
    loaded();
    // Anchor 3 and caret 1 are passed through to the box, which selects "bc" with the caret at its
    // start. BackSpace then removes "bc".
    model.textSelected(3, 1);
    EXPECT_EQ(field.selectionStart(), 1);
    EXPECT_EQ(field.selectionLength(), 2);
    EXPECT_EQ(field.caretPosition(), 1);
    model.spKeyClicked(MouKeyModel::BackSpace);
    EXPECT_EQ(field.text(), QStringLiteral("ad"));
}

TEST_F(MouKeyModelTest, SelectingInAStaleCopyTakesTheAnswerBoxInstead) {
    field.set(QStringLiteral("abcd"), 0, 0);
    loaded();
    // The box is emptied after load, so the model's "abcd" is stale. Selecting in the copy rereads
    // the box instead of selecting there.
    field.set(QString(), 0, 0);
    model.textSelected(1, 3);
    EXPECT_EQ(model.text(), QString());
    EXPECT_EQ(model.caretPosition(), 0);
    EXPECT_EQ(field.caretPosition(), 0);
}

TEST_F(MouKeyModelTest, PlaceComesFromTheStoreAndGoesBackAtUnload) {
    loaded();
    // With nothing stored, the place defaults to 1125 and 3360.
    EXPECT_EQ(model.left(), 1125);
    EXPECT_EQ(model.top(), 3360);
    model.unload(2010, 45);
    // Unload writes Left before Top. The stored text carries a leading blank, and a new keyboard
    // reads the saved numbers back.
    EXPECT_EQ(settings.writes, (QStringList{QStringLiteral("DisplayKeyboard/Left"),
                                            QStringLiteral("DisplayKeyboard/Top")}));
    EXPECT_EQ(settings.readText(QStringLiteral("DisplayKeyboard"), QStringLiteral("Left"), {}),
              QStringLiteral(" 2010"));
    MouKeyModel next(field, settings, overwrite, {});
    next.load();
    EXPECT_EQ(next.left(), 2010);
    EXPECT_EQ(next.top(), 45);
    EXPECT_EQ(next.layout(), 1);
}

TEST_F(MouKeyModelTest, MinimiseHidesAnOpenKeyboardAndRestoreBringsItBack) {
    loaded();
    // After load the keyboard is hidden until toggled.
    EXPECT_FALSE(model.visible());
    model.toggle();
    EXPECT_TRUE(model.visible());
    model.mainMinimised();
    EXPECT_FALSE(model.visible());
    // A tag of "on" remembers that the keyboard was open when the main window was minimised.
    // Restoring shows it again, clears the tag and rereads the box's text.
    EXPECT_EQ(model.tag(), QStringLiteral("on"));
    field.set(QStringLiteral("new"), 3, 3);
    model.mainRestored();
    EXPECT_TRUE(model.visible());
    EXPECT_EQ(model.tag(), QString());
    EXPECT_EQ(model.text(), QStringLiteral("new"));

    // A keyboard hidden before minimising stays hidden after restoring, and its tag stays empty.
    model.toggle();
    model.mainMinimised();
    model.mainRestored();
    EXPECT_FALSE(model.visible());
    EXPECT_EQ(model.tag(), QString());
}

TEST_F(MouKeyModelTest, ShowingTakesTheAnswerBoxTextAndCaret) {
    loaded();
    field.set(QStringLiteral("abc"), 2, 2);
    // Showing copies the box's text and caret into the model and leaves the box's caret where it
    // was.
    model.show();
    EXPECT_EQ(model.text(), QStringLiteral("abc"));
    EXPECT_EQ(model.caretPosition(), 2);
    EXPECT_EQ(field.caretPosition(), 2);
}

}  // namespace
