/*
 * Keeps the test-settings window's state and turns its events into the figures it shows, and on
 * Start into the test settings held in ProgramState. A showing either keeps the previous
 * conditions or resets them when TestSettingsFromDefaults is set. Each control event changes one
 * field and calls RecountMatches. That method sums MatchTable cells for the checked importances,
 * categories and retention limit, then derives the match count, the usable count options, the
 * bar's range and a default choice. Start or Cancel ends the showing through closeWith, which
 * clears open_.
 */
#include "drill/SetTestOptionModel.h"

#include <algorithm>

#include "program/ProgramState.h"

namespace {

// Highest retention level: the bar is clamped to 0..9, and a reset starts it here so that every
// level counts.
constexpr int kTopTei = 9;
constexpr int kTopImp = 5;

}  // namespace

SetTestOptionModel::SetTestOptionModel(ProgramState& state) : state_(state) {}

void SetTestOptionModel::show(const ModalWindow<SetTestOptionModel>& window) {
    open_ = true;
    showing();
    runModal(window, *this);
    // open_ still set means neither Start nor Cancel ran, so the close takes the cancel path and
    // LoadStatus gets 0.
    if (open_) cancelClicked();
}

void SetTestOptionModel::showing() {
    // A test rewrites retention levels, and a test stopped during its first pass never reached
    // the driver's own rebuild: count from what the walk will see.
    RebuildMatchTable(state_.QuestionSet, state_.Questions);
    // RecountMatches does nothing while this is false; each branch below sets it again before its
    // one recount.
    recountOn_ = false;
    // Without a new file the previous conditions stay and are only recounted against the rebuilt
    // table.
    if (!state_.TestSettingsFromDefaults) {
        recountOn_ = true;
        RecountMatches();
        return;
    }
    resetControls();
}

void SetTestOptionModel::resetControls() {
    const QuestionSet& set = state_.QuestionSet;
    state_.TestSettingsFromDefaults = false;
    caption_ = QStringLiteral("出題設定 - ") + set.FileName;
    questionCountText_ = QString::number(set.QCount);
    std::fill(impChecked_.begin() + 1, impChecked_.end(), true);
    const int kinds = std::clamp<int>(set.KindCount, 0, kMaxKinds);
    // Every category starts checked, since KindItem defaults to checked. A KindCount above
    // kMaxKinds is cut to it, and a negative one leaves an empty, disabled list.
    kindItems_.assign(static_cast<size_t>(kinds), KindItem{});
    kindListEnabled_ = kinds > 0;
    teiValue_ = kTopTei;
    recountOn_ = true;
    RecountMatches();
}

void SetTestOptionModel::RecountMatches() {
    if (!recountOn_) return;
    const QuestionSet& set = state_.QuestionSet;
    const MatchTableCells& table = set.MatchTable;
    const int kinds = kindItemCount();

    // Sums levels 0 up to and including the bar's value, so a value of 9 counts all ten levels.
    auto cellsUpToLimit = [&](int imp, int kind) {
        int sum = 0;
        for (int t = 0; t <= teiValue_; ++t) sum += table[imp][kind][t];
        return sum;
    };

    if (kinds > 0) {
        std::array<int, kMaxKinds + 1> kindHits{};
        impHits_.fill(0);
        for (int imp = 1; imp <= kTopImp; ++imp) {
            for (int kind = 1; kind <= kinds; ++kind) {
                const int cells = cellsUpToLimit(imp, kind);
                // A cell counts toward its importance only when its category is checked, and
                // toward its category only when its importance is checked. impHits_ feeds the
                // total; kindHits feeds the list lines.
                if (kindItems_[static_cast<size_t>(kind - 1)].checked) impHits_[imp] += cells;
                if (impChecked_[imp]) kindHits[kind] += cells;
            }
        }
        // A category's own line does not depend on which categories are checked.
        if (!categoryClick_) {
            for (int kind = 1; kind <= kinds; ++kind) {
                kindItems_[static_cast<size_t>(kind - 1)].text =
                    QStringLiteral("%1").arg(kindHits[kind], 4) + QStringLiteral("問  ") +
                    set.KindName[kind];
            }
        }
    } else {
        for (int imp = 1; imp <= kTopImp; ++imp) impHits_[imp] = cellsUpToLimit(imp, 0);
    }
    counted_ = true;

    matchCount_ = 0;
    for (int imp = 1; imp <= kTopImp; ++imp) {
        if (impChecked_[imp]) matchCount_ += impHits_[imp];
    }
    gaitoText_ = QString::number(matchCount_);
    // A count option stays usable only when that many questions match: with 12 matches, 5 and 10
    // are usable and 20 upward are not.
    for (size_t i = 0; i < countTable_.size(); ++i)
        optionEnabled_[i] = countTable_[i] <= matchCount_;
    qNumberMaximum_ = matchCount_;
    setQNumberValue(qNumberValue_);
    // Every recount resets the choice to the smallest count when it fits, otherwise to all
    // questions at random. With 12 matches, option 0 is picked and the bar's value becomes 5.
    selectOption(matchCount_ >= countTable_[0] ? 0 : kAllRandomOption);
    startEnabled_ = matchCount_ != 0;
}

void SetTestOptionModel::impCheckClicked(int importance, bool checked) {
    if (importance < 1 || importance > kTopImp) return;
    impChecked_[importance] = checked;
    RecountMatches();
}

void SetTestOptionModel::kindListClicked(int row, bool checked) {
    if (row < 0 || row >= kindItemCount()) return;
    kindItems_[static_cast<size_t>(row)].checked = checked;
    categoryClick_ = true;
    RecountMatches();
    categoryClick_ = false;
}

void SetTestOptionModel::scrTeiChanged(int value) {
    teiValue_ = std::clamp(value, 0, kTopTei);
    RecountMatches();
}

void SetTestOptionModel::qNumberOptionClicked(int option) {
    if (option < 0 || option >= kOptionCount || !optionEnabled_[option]) return;
    selectOption(option);
}

void SetTestOptionModel::qNumberScrollUsed(int value) {
    // The order matters: choosing the other option leaves qNumberValue_ alone, so the bar's value
    // set next survives.
    selectOption(kOtherOption);
    setQNumberValue(value);
}

void SetTestOptionModel::selectOption(int option) {
    selectedOption_ = option;
    if (option < static_cast<int>(countTable_.size())) {
        countChoice_ = countTable_[static_cast<size_t>(option)];
        setQNumberValue(countChoice_);
    } else if (option == kOtherOption) {
        countChoice_ = kChoiceOther;
    } else if (option == kAllRandomOption) {
        countChoice_ = kChoiceAllRandom;
    } else {
        countChoice_ = kChoiceAllInOrder;
    }
}

// Whatever the bar reports, a count taken from it stays within 1..match count: a length of 0
// would leave the driver dividing by zero and presenting past the end of the pass.
void SetTestOptionModel::setQNumberValue(int value) {
    qNumberValue_ = std::clamp(value, 1, qNumberMaximum());
}

int SetTestOptionModel::qNumberMaximum() const { return std::max(1, qNumberMaximum_); }

void SetTestOptionModel::startClicked() {
    if (!startEnabled_) return;
    // order 0 asks a fixed count at random, 1 asks every match at random, and 2 asks every match
    // in question order. The driver reads these from OrderMode and TestLength.
    int16_t length = 0;
    int16_t order = 0;
    switch (countChoice_) {
        case kChoiceOther:
            length = static_cast<int16_t>(qNumberValue_);
            break;
        case kChoiceAllRandom:
            order = 1;
            length = static_cast<int16_t>(matchCount_);
            break;
        case kChoiceAllInOrder:
            order = 2;
            length = static_cast<int16_t>(matchCount_);
            break;
        default:
            length = static_cast<int16_t>(countChoice_);
            break;
    }
    state_.OrderMode = order;
    state_.TestLength = length;
    QuestionSet& set = state_.QuestionSet;
    // The chosen conditions go to the QuestionSet, where the driver's walk filters by the same
    // importance, category and retention limit that this count used.
    for (int imp = 1; imp <= kTopImp; ++imp) set.ImpSel[imp] = impChecked_[imp];
    for (int kind = 1; kind <= kindItemCount(); ++kind) {
        set.KindSel[kind] = kindItems_[static_cast<size_t>(kind - 1)].checked;
    }
    set.TeiLimit = static_cast<int16_t>(teiValue_);
    state_.MatchCount = static_cast<int16_t>(matchCount_);
    closeWith(1);
}

void SetTestOptionModel::cancelClicked() { closeWith(0); }

void SetTestOptionModel::closeWith(int loadStatus) {
    state_.LoadStatus = static_cast<int16_t>(loadStatus);
    selectedOption_ = kNoOption;
    open_ = false;
}

QString SetTestOptionModel::impCountText(int importance) const {
    return counted_ ? QString::number(impHits_.at(importance)) : QString();
}

QString SetTestOptionModel::teiText() const { return QString::number(teiValue_); }

QString SetTestOptionModel::qNumberText() const { return QString::number(qNumberValue_); }
