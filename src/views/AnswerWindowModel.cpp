/*
 * Keeps the answer window's state without widgets: it loads and saves the window's place through
 * SettingsStore and turns button, choice and key events into control flags and into PendingAction,
 * AwaitingAnswer, SelfJudged and SelfVerdict in the shared ProgramState. Answer, choice and judge
 * handlers return early while busy() sees an action pending, then handOver stores the action and
 * calls onAction. Between questions the test calls switchLayout, resetJudged, clearChoices,
 * setChoice and printAnswerInfo. The version counters and focusRequests tell the window what to
 * redraw or focus, and relayout recomputes the twips boxes of the visible layout.
 */
#include "views/AnswerWindowModel.h"

#include <algorithm>

#include "program/ProgramState.h"
#include "program/SettingsStore.h"

namespace {
const QString kSection = QStringLiteral("AnswerWin");
}

AnswerWindowModel::AnswerWindowModel(ProgramState& state, UiHost& host)
    : state_(state), keyGuard_(host) {
    // Index 0 of each array stays unused; rows sit 300 twips apart, so row 3 starts at 60 + 600 =
    // 660.
    for (int i = 1; i <= 5; ++i) {
        ChoiceL[i] = {false, true};
        Choice[i] = {false, true};
        ChoiceLBox[i] = {60, 60 + 300.0 * (i - 1), 375, 315};
        ChoiceBox[i] = {420, 60 + 300.0 * (i - 1), 8775, 315};
        choiceLBack[i] = 0xFFFFFF;
    }
}

void AnswerWindowModel::load(const SettingsStore& settings) {
    MinAnswerHeight = 1485;
    MinAnswerWidth = 9390;
    // The minimums are applied after reading, so a stored size smaller than 9390 by 1485 grows
    // back to them.
    const WindowPlace place = settings.readPlace(kSection, {120, 4335, 9390, 1485});
    Left = place.Left;
    Top = place.Top;
    Height = std::max(place.Height, MinAnswerHeight);
    Width = std::max(place.Width, MinAnswerWidth);
    relayout();
}

void AnswerWindowModel::unload(SettingsStore& settings) const {
    settings.writePlace(kSection, {Left, Top, Width, Height});
}

// While an action waits for the driver a second key press must not judge twice.
bool AnswerWindowModel::busy() const { return state_.PendingAction != 0; }

// PendingAction is written before onAction runs, so the queued driver finds it, and busy() holds
// off further presses until something clears it.
void AnswerWindowModel::handOver(int16_t action) {
    state_.PendingAction = action;
    if (onAction) onAction();
}

// A shown verdict caption turns OK into "next" (action 2); otherwise it answers (action 1), but an
// empty box is no answer unless acceptsEmptyAnswer is set.
void AnswerWindowModel::OKC_Click() {
    if (busy() || !OKC.visible || !OKC.enabled) return;
    const bool judged = !hanteiCaption.isEmpty();
    if (!judged && answerText.isEmpty() && !acceptsEmptyAnswer) return;
    state_.AwaitingAnswer = false;
    if (judged) {
        hanteiCaption.clear();
        OKC.enabled = false;
        OKC2.visible = false;
        handOver(2);
    } else {
        OKC.enabled = false;
        handOver(1);
    }
}

void AnswerWindowModel::OKC2_Click() {
    if (busy() || !OKC2.visible) return;
    state_.AwaitingAnswer = false;
    hanteiCaption.clear();
    OKC.enabled = false;
    OKC2.visible = false;
    handOver(2);
}

void AnswerWindowModel::CHKC_Click() {
    if (busy() || !CHKC.visible || !CHKC.enabled) return;
    state_.AwaitingAnswer = false;
    OKC.visible = MKC.visible = CHKC.visible = false;
    OKC2.visible = false;
    cmdJudge[0].visible = cmdJudge[1].visible = true;
    requestFocus(Focus::JudgeWrong);
    // The key that pressed Chk must not also judge on the judge button that takes the focus.
    keyGuard_.restart();
    relayout();
    if (printAnswer) printAnswer();
}

// Both judge buttons are disabled at once, so one check yields one verdict: 0 or 1 becomes
// SelfVerdict.
void AnswerWindowModel::cmdJudge_Click(int index) {
    if (busy() || index < 0 || index > 1 || !cmdJudge[index].visible || !cmdJudge[index].enabled)
        return;
    cmdJudge[0].enabled = cmdJudge[1].enabled = false;
    state_.SelfJudged = true;
    state_.SelfVerdict = static_cast<int16_t>(index);
    handOver(1);
}

void AnswerWindowModel::Choice_Click(int index) {
    if (busy() || index < 1 || index > 5 || AnswerMode != QStringLiteral("1")) return;
    state_.AwaitingAnswer = false;
    // After a verdict, clicking any number moves on, even one whose label is disabled.
    if (!hanteiCaption.isEmpty()) {
        hanteiCaption.clear();
        handOver(2);
        return;
    }
    if (!ChoiceL[index].enabled) return;
    answerText = QString::number(index);
    handOver(1);
}

// The choice layout swallows every character, returning true even when it is not 1 to 5: a '7'
// does nothing but still never reaches the box.
bool AnswerWindowModel::keyTyped(QChar character) {
    if (AnswerMode != QStringLiteral("1")) return false;
    const int value = character.isDigit() ? character.digitValue() : 0;
    if (value >= 1 && value <= 5) Choice_Click(value);
    return true;
}

// True whenever OK can be pressed, even when OKC_Click then ignores an empty answer or a pending
// action.
bool AnswerWindowModel::enterPressed() {
    if (!OKC.visible || !OKC.enabled) return false;
    OKC_Click();
    return true;
}

bool AnswerWindowModel::nextKeyPressed() {
    if (busy() || AnswerMode != QStringLiteral("1") || hanteiCaption.isEmpty()) return false;
    state_.AwaitingAnswer = false;
    hanteiCaption.clear();
    handOver(2);
    return true;
}

bool AnswerWindowModel::acceptsKey(bool autoRepeat, bool typesText) const {
    // Auto-repeat passes only for keys that type text; the guard time blocks every key.
    if (autoRepeat && !typesText) return false;
    return !keyGuard_.blocksKeys();
}

void AnswerWindowModel::MKC_Click() {
    if (!MKC.visible || !MKC.enabled) return;
    if (keyboardVisible && keyboardVisible()) {
        if (hideKeyboard) hideKeyboard();
        return;
    }
    requestFocus(Focus::AnswerBox);
    if (showKeyboard) showKeyboard();
}

void AnswerWindowModel::resizeClient(double width, double height) {
    // A client area of 9285 by 1095 gives an outer size of 9390 by 1485.
    Width = width + kFrameWidth;
    Height = height + kFrameHeight;
    relayout();
}

void AnswerWindowModel::relayout() {
    // The window keeps its minimum through its minimum size; here only the layout is clamped.
    const double w = std::max(Width, MinAnswerWidth);
    const double h = std::max(Height, MinAnswerHeight);
    // At 9390 by 1485 the box is 7275 wide and (1485 - 405) * 0.35 = 378 high, so the info picture
    // starts at 60 + 378 + 45 = 483 and is 552 high.
    if (OKC.visible) {
        AnsweringTBox.width = w - 2115;
        AnswerInfoPBox.width = w - 1515;
        AnsweringTBox.height = (h - 405) * 0.35;
        AnswerInfoPBox.top = AnsweringTBox.top + AnsweringTBox.height + 45;
        AnswerInfoPBox.height = h - AnsweringTBox.height - 555;
    } else {
        // At a height of 1995 each row is 304 high, and each row overlaps the one above by 15
        // twips: row 2 starts at 60 + 304 - 15 = 349.
        const double rowHeight = (h - 475) / 5;
        for (int i = 1; i <= 5; ++i) {
            ChoiceBox[i].width = w - 615;
            ChoiceBox[i].height = rowHeight;
            ChoiceLBox[i].height = rowHeight;
            if (i >= 2) {
                ChoiceBox[i].top = ChoiceBox[i - 1].top + ChoiceBox[1].height - 15;
                ChoiceLBox[i].top = ChoiceBox[i].top;
            }
        }
    }
}

void AnswerWindowModel::switchLayout(const QString& mode) {
    AnswerMode = mode;
    const bool choices = mode == QStringLiteral("1");
    MinAnswerHeight = choices ? 1995 : 1470;
    MKC.visible = OKC.visible = CHKC.visible = !choices;
    AnsweringT.visible = AnswerInfoP.visible = HanteiL.visible = !choices;
    for (int i = 1; i <= 5; ++i) ChoiceL[i].visible = Choice[i].visible = choices;
    if (choices) {
        cmdJudge[0].visible = cmdJudge[1].visible = false;
        OKC2.visible = false;
    }
    // Only grows the height; a taller window keeps its size when the minimum drops.
    if (MinAnswerHeight > Height) Height = MinAnswerHeight;
    relayout();
}

void AnswerWindowModel::resetJudged() {
    hanteiCaption.clear();
    hanteiColour = kSystemColour;
    cmdJudge[0] = cmdJudge[1] = AnswerControl{false, true};
    OKC2.visible = false;
    const bool typed = AnswerMode != QStringLiteral("1");
    OKC.visible = MKC.visible = CHKC.visible = typed;
    state_.SelfJudged = false;
    state_.AwaitingAnswer = false;
    // PendingAction is cleared here directly, which ends busy() for the next question.
    state_.PendingAction = 0;
    keyGuard_.restart();
    relayout();
}

void AnswerWindowModel::clearAnswerInfo() {
    answerInfo.clear();
    ++answerInfoVersion;
}

void AnswerWindowModel::printAnswerInfo(uint32_t colour, const QString& text) {
    answerInfo.push_back({colour, text});
    ++answerInfoVersion;
}

void AnswerWindowModel::clearChoices() {
    for (int i = 1; i <= 5; ++i) {
        choiceMarkup[i].clear();
        choiceLBack[i] = kSystemColour;
        ChoiceL[i].enabled = false;
    }
    ++choicesVersion;
}

void AnswerWindowModel::setChoice(int index, const QString& markup, bool enabled) {
    if (index < 1 || index > 5) return;
    choiceMarkup[index] = markup;
    ChoiceL[index].enabled = enabled;
    ++choicesVersion;
}

uint32_t AnswerWindowModel::choiceLFore(int index) const {
    if (index < 1 || index > 5) return kSystemColour;
    // The digit is white only on a background of exactly 0x0000FF.
    return choiceLBack[static_cast<size_t>(index)] == 0x0000FFu ? 0xFFFFFFu : kSystemColour;
}

void AnswerWindowModel::requestFocus(Focus target) {
    focus = target;
    // The counter changes on every request, so asking twice for the same target still counts as a
    // new request.
    ++focusRequests;
}
