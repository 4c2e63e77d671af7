#pragma once

#include <QString>
#include <array>
#include <vector>

#include "program/ModalWindow.h"

struct ProgramState;

// SetTestOption ("出題設定"): which questions a test asks, how many and in which order. Created
// once and kept for the whole run, so the learner's conditions survive from one showing to the
// next. Every figure comes from the MatchTable, never from a walk over the questions.
class SetTestOptionModel {
  public:
    static constexpr int kOptionCount = 9;  // QNumberO(0..8)
    static constexpr int kOtherOption = 6;  // "その他:"
    static constexpr int kAllRandomOption = 7;
    static constexpr int kAllInOrderOption = 8;
    static constexpr int kNoOption = -1;

    // Codes of countChoice() besides the counts themselves.
    static constexpr int kChoiceOther = -3;
    static constexpr int kChoiceAllRandom = -1;
    static constexpr int kChoiceAllInOrder = -2;

    explicit SetTestOptionModel(ProgramState& state);

    // One showing: rebuilds the MatchTable, runs the showing steps (the reset when a new file
    // was opened), then runs the window until Start or Cancel. A window that closes without
    // either counts as Cancel. LoadStatus holds 1 after Start, 0 otherwise.
    void show(const ModalWindow<SetTestOptionModel>& window);

    // Events, named after the controls that raise them.
    void impCheckClicked(int importance, bool checked);  // ImpCheck(1..5)
    void kindListClicked(int row, bool checked);         // KindList item, rows from 0
    void scrTeiChanged(int value);
    void qNumberOptionClicked(int option);  // QNumberO(0..8)
    // Any use of QNumberS by the learner: it means "その他:" with the bar's value.
    void qNumberScrollUsed(int value);
    void startClicked();   // cmdButton(1), Enter
    void cancelClicked();  // cmdButton(2), Esc, the window's close

    void RecountMatches();

    // What the window shows.
    const QString& caption() const { return caption_; }
    const QString& questionCountText() const { return questionCountText_; }  // QuestionNL
    bool impChecked(int importance) const { return impChecked_.at(importance); }
    int impHits(int importance) const { return impHits_.at(importance); }
    QString impCountText(int importance) const;  // ImpNL(i)
    int kindItemCount() const { return static_cast<int>(kindItems_.size()); }
    const QString& kindItemText(int row) const { return kindItems_.at(row).text; }
    bool kindItemChecked(int row) const { return kindItems_.at(row).checked; }
    bool kindListEnabled() const { return kindListEnabled_; }
    int teiValue() const { return teiValue_; }  // scrTei
    QString teiText() const;                    // lTei
    int matchCount() const { return matchCount_; }
    const QString& gaitoText() const { return gaitoText_; }  // GaitoL
    int selectedOption() const { return selectedOption_; }
    bool optionEnabled(int option) const { return optionEnabled_.at(option); }
    int qNumberValue() const { return qNumberValue_; }
    // The bar's upper end: the match count, but never below the bar's minimum of 1.
    int qNumberMaximum() const;
    QString qNumberText() const;  // QNumberL
    bool startEnabled() const { return startEnabled_; }
    int countChoice() const { return countChoice_; }
    // Between show() and Start or Cancel.
    bool isOpen() const { return open_; }

  private:
    struct KindItem {
        QString text;
        bool checked = true;
    };

    void showing();
    void resetControls();
    void selectOption(int option);
    void setQNumberValue(int value);
    void closeWith(int loadStatus);

    ProgramState& state_;
    const std::array<int, 6> countTable_{5, 10, 20, 30, 50, 100};
    int countChoice_ = 0;

    QString caption_ = QStringLiteral("出題設定");
    QString questionCountText_;
    std::array<bool, 6> impChecked_{false, true, true, true, true, true};  // 1..5
    std::array<int, 6> impHits_{};
    bool counted_ = false;  // ImpNL stays blank until the first recount
    std::vector<KindItem> kindItems_;
    bool kindListEnabled_ = true;
    int teiValue_ = 9;
    int matchCount_ = 0;
    QString gaitoText_;
    int selectedOption_ = kNoOption;
    std::array<bool, kOptionCount> optionEnabled_{true, true, true, true, true,
                                                  true, true, true, true};
    int qNumberMaximum_ = 1000;
    int qNumberValue_ = 1;
    bool startEnabled_ = true;

    bool recountOn_ = false;
    bool categoryClick_ = false;
    bool open_ = false;
};
