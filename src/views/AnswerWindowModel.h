#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "program/KeyGuard.h"

struct ProgramState;
class UiHost;
class SettingsStore;

// Colours as 0xRRGGBB; this one stands for the system's window text or background.
constexpr uint32_t kSystemColour = 0xFF000000u;

struct AnswerControl {
    bool visible = true;
    bool enabled = true;
};

// A place in twips: left, top, width, height.
struct TwipsBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct TextRun {
    uint32_t colour = kSystemColour;
    QString text;
};

// The answer window frmAnswer without widgets: what it shows in both layouts, and one method
// per event. It never judges: an answer or "next" is left in PendingAction and handed on
// through onAction, which the program queues so that the driver runs after the handler.
class AnswerWindowModel {
  public:
    enum class Focus { None, AnswerBox, OKC, OKC2, JudgeWrong, Window };

    AnswerWindowModel(ProgramState& state, UiHost& host);

    // The window's frame: outer size less client size, in twips.
    static constexpr double kFrameWidth = 105;
    static constexpr double kFrameHeight = 390;

    void load(const SettingsStore& settings);
    void unload(SettingsStore& settings) const;

    void OKC_Click();
    void OKC2_Click();
    void CHKC_Click();
    void cmdJudge_Click(int index);
    void Choice_Click(int index);
    // A typed character; true when the window takes it (only in the choice layout).
    bool keyTyped(QChar character);
    // Return in the answer box: true when the key is OK's (no line break is added then), even
    // when an empty answer leaves OK unpressed.
    bool enterPressed();
    // Return or Space after a choice question's verdict: moves on, as OK does after a typed one.
    bool nextKeyPressed();
    // A key press in this window: false when it must do nothing, being held (auto-repeated) or
    // too soon after the window changed what it asks for. Held keys still type into the answer
    // box (`typesText`), but a held Return never answers.
    bool acceptsKey(bool autoRepeat, bool typesText) const;
    // A question presented or a verdict shown: keys wait out the guard time again.
    void restartKeyGuard() { keyGuard_.restart(); }
    void MKC_Click();
    // The window's client area changed, in twips.
    void resizeClient(double width, double height);
    void Resizefrmanswer() { relayout(); }

    // Used by the test while it presents and judges.
    void switchLayout(const QString& mode);
    void resetJudged();
    void clearAnswerInfo();
    void printAnswerInfo(uint32_t colour, const QString& text);
    void clearChoices();
    void setChoice(int index, const QString& markup, bool enabled);
    void requestFocus(Focus focus);
    // The test changed what the window shows: the window redraws.
    void notifyChanged() {
        if (changed) changed();
    }

    QString AnswerMode = QStringLiteral("0");
    double MinAnswerHeight = 1485;
    double MinAnswerWidth = 9390;
    // Outer place and size in twips.
    double Left = 120;
    double Top = 4335;
    double Width = 9390;
    double Height = 1485;

    AnswerControl MKC, CHKC, OKC, OKC2{false, true}, AnsweringT, HanteiL, AnswerInfoP;
    std::array<AnswerControl, 2> cmdJudge{AnswerControl{false, true}, AnswerControl{false, true}};
    std::array<AnswerControl, 6> ChoiceL;  // 1..5
    std::array<AnswerControl, 6> Choice;   // 1..5

    QString answerText;
    // The question on the card accepts an empty answer ("東京|"); otherwise OK on an empty
    // answer box is not an answer.
    bool acceptsEmptyAnswer = false;
    QString hanteiCaption;
    uint32_t hanteiColour = kSystemColour;
    std::vector<TextRun> answerInfo;
    std::array<QString, 6> choiceMarkup;  // 1..5
    // White at load; the system's window background once a question has been presented.
    std::array<uint32_t, 6> choiceLBack{};  // 1..5
    // The digit's colour on its label's background: white on the verdict's blue, where black
    // would be hard to read.
    uint32_t choiceLFore(int index) const;
    // Bumped whenever AnswerInfoP must be drawn afresh.
    int answerInfoVersion = 0;
    // Bumped only when a question sets its choices: a verdict recolours the number labels and
    // never redraws the choices.
    int choicesVersion = 0;
    Focus focus = Focus::None;
    int focusRequests = 0;

    TwipsBox AnsweringTBox{1920, 60, 7275, 375};
    TwipsBox AnswerInfoPBox{1320, 480, 7875, 555};
    std::array<TwipsBox, 6> ChoiceLBox;
    std::array<TwipsBox, 6> ChoiceBox;

    double minClientWidth() const { return MinAnswerWidth - kFrameWidth; }
    double minClientHeight() const { return MinAnswerHeight - kFrameHeight; }

    // Filled by the window with its redraw.
    std::function<void()> changed;
    // The learner's action is waiting in PendingAction.
    std::function<void()> onAction;
    // cmdPrintAnswer: prints the accepted answers of the question on the card.
    std::function<void()> printAnswer;
    std::function<bool()> keyboardVisible;
    std::function<void()> showKeyboard;
    std::function<void()> hideKeyboard;

  private:
    void relayout();
    void handOver(int16_t action);
    bool busy() const;

    ProgramState& state_;
    KeyGuard keyGuard_;
};
