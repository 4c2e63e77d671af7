#pragma once

#include <QString>
#include <functional>

class AnswerField;
class SettingsStore;

// MouKey's logic: the character keys of two layouts, the editing keys and the window's place.
// Before each key it takes the answer box's text, selection and caret, so a key lands where the
// learner left the caret; after it, it writes the box and takes its own copy (DKBText) back.
class MouKeyModel {
  public:
    static constexpr int kKeyCount = 100;

    enum SpKey { Space = 1, Return = 2, BackSpace = 4, Insert = 5, Delete = 6 };
    enum CursorKey { Up = 0, Down = 1, Left = 2, Right = 3 };

    // keyboardOverwrite outlives the keyboard: the insert/overwrite mode lasts across tests.
    // pressOk acts as the answer window's OK button; the keyboard may be gone once it returns.
    MouKeyModel(AnswerField& target, SettingsStore& settings, bool& keyboardOverwrite,
                std::function<void()> pressOk);

    void load();  // place from the store, layout 1, the answer box's text
    void unload(double left, double top);

    // "MK": shows a hidden keyboard, hides a shown one.
    void toggle();
    void show();
    void hide();
    // The main window minimised and restored during a test: a keyboard that was open comes back.
    void mainMinimised();
    void mainRestored();

    void keyClicked(int index);        // Key(index)
    void spKeyClicked(int index);      // SpKey(index)
    void cursorKeyClicked(int index);  // CursorKey(index)
    void chKeyClicked();               // ChKey(0)
    // The learner put the caret or a selection into DKBText with the mouse.
    void textSelected(int anchor, int caret);
    // The answer box changed outside the keyboard (typed into, emptied for the next question).
    // Leaves a composition alone; call it after the box's own event handling has returned.
    void fieldChanged();

    static QString layoutText(int layout);  // 1 or 2, 75 characters each
    static QString layoutName(int layout);
    static QString captionFor(QChar c);

    QString keyCaption(int index) const;
    const QString& switchCaption() const { return switchCaption_; }
    const QString& switchTag() const { return switchTag_; }
    int layout() const { return layout_; }

    const QString& text() const { return text_; }  // DKBText
    int caretPosition() const { return caret_; }
    int anchorPosition() const { return anchor_; }
    int selectionStart() const;
    int selectionLength() const;
    bool overwrite() const { return overwrite_; }

    bool visible() const { return visible_; }
    const QString& tag() const { return tag_; }
    double left() const { return left_; }
    double top() const { return top_; }

  private:
    void showLayout(int layout);
    // Takes the answer box's state into DKBText when the box takes the keyboard, ending a
    // composition first: a key or a click of the learner's counts what the box shows.
    bool takeFromField();
    // The same without touching a composition, which goes on in the box.
    bool copyFromField();
    // Runs one edit on DKBText and hands the result to the answer box.
    template <typename Edit>
    void edit(Edit change);
    void type(const QString& characters);
    void removeSelection();
    void backspace();
    void deleteForward();
    void moveCaret(int index);

    AnswerField& target_;
    SettingsStore& settings_;
    bool& overwrite_;
    std::function<void()> pressOk_;

    int layout_ = 1;
    QString switchCaption_;
    QString switchTag_;
    QString text_;
    int anchor_ = 0;
    int caret_ = 0;
    bool visible_ = false;
    QString tag_;
    double left_ = 1125;
    double top_ = 3360;
};
