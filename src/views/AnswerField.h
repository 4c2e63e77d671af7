#pragma once

#include <QString>

// The answer box as the on-screen keyboard sees it. The answer window implements it; the
// keyboard reads and writes the box through it and never needs either window to be active.
// Positions count UTF-16 units from 0, as QString does.
class AnswerField {
  public:
    virtual ~AnswerField() = default;

    // True while the answer window's active control is its answer box; otherwise the keyboard
    // edits only its own copy.
    virtual bool takesKeyboard() const = 0;
    // Ends an input-method composition still open in the box, so text() holds what the
    // learner sees.
    virtual void commitComposition() = 0;

    virtual QString text() const = 0;
    virtual int caretPosition() const = 0;
    virtual int selectionStart() const = 0;
    virtual int selectionLength() const = 0;  // 0 without a selection

    // Replaces the whole text and puts the caret at caret, with nothing selected.
    virtual void setTextAndCaret(const QString& text, int caret) = 0;
    // Selects from anchor to caret (equal: no selection) without changing the text.
    virtual void setSelection(int anchor, int caret) = 0;
};
