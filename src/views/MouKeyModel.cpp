/*
 * Keeps MouKey's state and applies each key to a private copy (DKBText) of the answer box's text,
 * anchor and caret. A key goes through edit(): takeFromField ends any composition and copies the
 * box's state, the key's change runs on text_, anchor_ and caret_, and the result goes back to the
 * box before the copy is taken back again. The layout, the switch key's tag and caption,
 * visibility, the minimise tag and the window's place sit beside that in plain fields, which load
 * and unload move to and from the settings store.
 */
#include "views/MouKeyModel.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "program/SettingsStore.h"
#include "views/AnswerField.h"

namespace {

const QString kSection = QStringLiteral("DisplayKeyboard");

// Block 3 (keys 75 to 99) stays blank in both layouts.
const QString kLatin =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!\"#&'-;:,.?  1234567890");
const QString kKana =
    QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔ ﾕ ﾖﾗﾘﾙﾚﾛﾜｦﾝﾞﾟ｡｢｣､･ｧｨｩｪｬｭｮｯ  1234567890");

// Caret steps and Delete go by whole user-perceived characters, as Qt's own text fields do.
int nextCharacter(const QString& text, int pos) {
    // Returns the next grapheme boundary after pos, or the text's size when the finder reports
    // none (a negative result), so a caret at the end stays there.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(pos);
    const int next = static_cast<int>(finder.toNextBoundary());
    return next < 0 ? static_cast<int>(text.size()) : next;
}

int previousCharacter(const QString& text, int pos) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(pos);
    const int previous = static_cast<int>(finder.toPreviousBoundary());
    return previous < 0 ? 0 : previous;
}

}  // namespace

MouKeyModel::MouKeyModel(AnswerField& target, SettingsStore& settings, bool& keyboardOverwrite,
                         std::function<void()> pressOk)
    : target_(target),
      settings_(settings),
      overwrite_(keyboardOverwrite),
      pressOk_(std::move(pressOk)) {
    showLayout(1);
}

void MouKeyModel::load() {
    left_ = settings_.readNumber(kSection, QStringLiteral("Left"), 1125);
    top_ = settings_.readNumber(kSection, QStringLiteral("Top"), 3360);
    showLayout(1);
    takeFromField();
}

void MouKeyModel::unload(double left, double top) {
    left_ = left;
    top_ = top;
    settings_.writeNumber(kSection, QStringLiteral("Left"), left);
    settings_.writeNumber(kSection, QStringLiteral("Top"), top);
    visible_ = false;
}

void MouKeyModel::toggle() {
    if (visible_) {
        hide();
    } else {
        show();
    }
}

void MouKeyModel::show() {
    visible_ = true;
    takeFromField();
}

void MouKeyModel::hide() { visible_ = false; }

// A visible keyboard is hidden and marked "on" in tag_, which mainRestored checks; a hidden one
// leaves tag_ alone, so restoring keeps it hidden.
void MouKeyModel::mainMinimised() {
    if (!visible_) return;
    visible_ = false;
    tag_ = QStringLiteral("on");
}

void MouKeyModel::mainRestored() {
    if (tag_ != QStringLiteral("on")) return;
    tag_.clear();
    show();
}

QString MouKeyModel::layoutText(int layout) { return layout == 2 ? kKana : kLatin; }

QString MouKeyModel::layoutName(int layout) {
    return layout == 2 ? QStringLiteral("カナ") : QStringLiteral("英数");
}

// A blank gives an empty caption; an ampersand is doubled because Qt button text reads a single
// one as a mnemonic marker.
QString MouKeyModel::captionFor(QChar c) {
    if (c == u' ') return {};
    if (c == u'&') return QStringLiteral("&&");
    return QString(c);
}

QString MouKeyModel::keyCaption(int index) const {
    const QString layout = layoutText(layout_);
    if (index < 0 || index >= layout.size()) return {};
    return captionFor(layout.at(index));
}

void MouKeyModel::showLayout(int layout) {
    layout_ = layout;
    switchTag_ = QString::number(layout);
    switchCaption_ = layoutName(layout);
}

// The tag, not layout_, decides: tag "2" switches to layout 1, anything else to layout 2.
void MouKeyModel::chKeyClicked() { showLayout(switchTag_ == QStringLiteral("2") ? 1 : 2); }

int MouKeyModel::selectionStart() const { return std::min(anchor_, caret_); }

int MouKeyModel::selectionLength() const { return std::abs(caret_ - anchor_); }

bool MouKeyModel::takeFromField() {
    if (target_.takesKeyboard()) target_.commitComposition();
    return copyFromField();
}

bool MouKeyModel::copyFromField() {
    if (!target_.takesKeyboard()) return false;
    text_ = target_.text();
    const int size = static_cast<int>(text_.size());
    // The box's figures are checked before anything indexes the text with them.
    const int start = std::clamp(target_.selectionStart(), 0, size);
    // Example: text "abcd" with a reported start of 6 and length 3 gives start 4 and length 0,
    // which then collapses to the clamped caret.
    const int length = std::clamp(target_.selectionLength(), 0, size - start);
    const int caret = std::clamp(target_.caretPosition(), 0, size);
    if (length == 0) {
        anchor_ = caret_ = caret;
    } else if (caret == start) {
        anchor_ = start + length;
        caret_ = start;
    } else {
        anchor_ = start;
        caret_ = start + length;
    }
    return true;
}

template <typename Edit>
void MouKeyModel::edit(Edit change) {
    // When the box does not take the keyboard, the change still runs on the local copy, but
    // nothing is written back.
    const bool toField = takeFromField();
    const QString before = text_;
    change();
    if (!toField) return;
    // Each edit that changes the text ends with anchor equal to caret, so the caret alone
    // describes it; unchanged text, as after a caret move, goes back as anchor and caret.
    if (text_ != before) {
        target_.setTextAndCaret(text_, caret_);
    } else {
        target_.setSelection(anchor_, caret_);
    }
    takeFromField();
}

void MouKeyModel::removeSelection() {
    const int start = selectionStart();
    text_.remove(start, selectionLength());
    anchor_ = caret_ = start;
}

void MouKeyModel::type(const QString& characters) {
    // A selection is replaced by the characters; otherwise overwrite mode first removes the
    // grapheme after the caret. Example: "ab", caret 0, overwrite on, typing "x" gives "xb" with
    // the caret at 1.
    if (selectionLength() > 0) {
        removeSelection();
    } else if (overwrite_ && caret_ < text_.size()) {
        text_.remove(caret_, nextCharacter(text_, caret_) - caret_);
    }
    text_.insert(caret_, characters);
    caret_ += static_cast<int>(characters.size());
    anchor_ = caret_;
}

void MouKeyModel::backspace() {
    if (selectionLength() > 0) {
        removeSelection();
        return;
    }
    if (caret_ == 0) return;
    // One code point: a mistyped voiced-sound mark goes alone, a surrogate pair goes whole.
    int from = caret_ - 1;
    // Example: caret 2 after a high and a low surrogate at 0 and 1 moves from back to 0, so both
    // units go.
    if (from > 0 && text_.at(from).isLowSurrogate() && text_.at(from - 1).isHighSurrogate()) {
        --from;
    }
    text_.remove(from, caret_ - from);
    anchor_ = caret_ = from;
}

void MouKeyModel::deleteForward() {
    if (selectionLength() > 0) {
        removeSelection();
        return;
    }
    if (caret_ >= text_.size()) return;
    text_.remove(caret_, nextCharacter(text_, caret_) - caret_);
    anchor_ = caret_;
}

void MouKeyModel::moveCaret(int index) {
    switch (index) {
        case Left:
            // With a selection, Left and Right collapse it to its start or end without moving
            // further; without one they step one grapheme.
            caret_ = selectionLength() > 0 ? selectionStart() : previousCharacter(text_, caret_);
            break;
        case Right:
            caret_ = selectionLength() > 0 ? selectionStart() + selectionLength()
                                           : nextCharacter(text_, caret_);
            break;
        default:
            // A one-line field on Linux does not move its caret up or down.
            return;
    }
    anchor_ = caret_;
}

void MouKeyModel::keyClicked(int index) {
    const QString layout = layoutText(layout_);
    if (index < 0 || index >= layout.size() || layout.at(index) == u' ') return;
    const QString character(layout.at(index));
    edit([&] { type(character); });
}

void MouKeyModel::spKeyClicked(int index) {
    switch (index) {
        case Space:
            edit([&] { type(QStringLiteral(" ")); });
            break;
        case BackSpace:
            edit([&] { backspace(); });
            break;
        case Delete:
            edit([&] { deleteForward(); });
            break;
        case Insert:
            // The flag is the caller's shared bool, so the mode holds for later keyboards too; no
            // text changes.
            overwrite_ = !overwrite_;
            takeFromField();
            break;
        case Return: {
            takeFromField();
            // OK may end the test, and the test's end destroys this keyboard.
            const std::function<void()> press = pressOk_;
            if (press) press();
            break;
        }
        default:
            break;
    }
}

void MouKeyModel::cursorKeyClicked(int index) {
    if (index < Up || index > Right) return;
    edit([&] { moveCaret(index); });
}

void MouKeyModel::textSelected(int anchor, int caret) {
    if (target_.takesKeyboard()) {
        target_.commitComposition();
        // The box changed since DKBText last showed it: the click aimed at text that is gone.
        if (target_.text() != text_) {
            takeFromField();
            return;
        }
    }
    const int size = static_cast<int>(text_.size());
    anchor_ = std::clamp(anchor, 0, size);
    caret_ = std::clamp(caret, 0, size);
    // When the box takes the keyboard, the selection is pushed there and read back; otherwise only
    // the copy changes.
    if (target_.takesKeyboard()) {
        target_.setSelection(anchor_, caret_);
        takeFromField();
    }
}

// Uses copyFromField, not takeFromField, so a composition in progress in the box goes on.
void MouKeyModel::fieldChanged() { copyFromField(); }
