/*
 * Turns the progress tally into the window's chart series and table rows, and stores the window's
 * place in settings. open counts every question and publishes. refresh counts everything again
 * when statisticsReplaced set the stale flag or the loaded file, student, counts or category names
 * differ from what was counted; otherwise it recounts only the answered question. publish reuses
 * series and rows by position, rewrites only fields that differ, and calls `changed` once when
 * anything did. The place is read on the first open and written on close, or on quit while open.
 */
#include "progress/StudyProgressModel.h"

#include <QFileInfo>
#include <algorithm>

#include "program/PercentText.h"
#include "program/ProgramState.h"
#include "program/SettingsStore.h"
#include "program/UiHost.h"
#include "records/SaveWhole.h"

namespace {

// Settings section holding the window's Left, Top, Height and Width.
const QString kSection = QStringLiteral("ChartWin");

// Okabe and Ito's eight colours, told apart with the common colour-vision deficiencies; the
// categories from the ninth on take them again, hatched.
constexpr std::array<uint32_t, 8> kPalette = {0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442,
                                              0x0072B2, 0xD55E00, 0xCC79A7, 0x000000};
// Grey for the questions outside every category, apart from the palette.
constexpr uint32_t kNoCategoryColour = 0x999999;

// Tenths, halves rounded up, from the integers: "5.5"; "-" when nothing was asked.
QString meanText(int sum, int count) {
    if (count <= 0) return QStringLiteral("-");
    // Integer rounding to tenths with halves up: sum 11, count 2 gives (220+2)/4 = 55, "5.5"; sum
    // 1, count 4 gives (20+4)/8 = 3, "0.3".
    const qint64 tenths = (qint64{sum} * 20 + count) / (qint64{2} * count);
    return QString::number(tenths / 10) + u'.' + QString::number(tenths % 10);
}

// 0..top in at most about eight whole steps of 1, 2 or 5 times a power of ten.
std::pair<int, int> axisScale(int highestBar) {
    // At least 1, so an empty chart still gets the axis 0..1 in steps of 1.
    const int highest = std::max(highestBar, 1);
    for (int power = 1;; power *= 10) {
        for (const int step : {power, 2 * power, 5 * power}) {
            // Takes the first step that covers highest in at most eight steps and rounds top up to
            // a multiple of it. Highest 37 rejects 1 (8) and 2 (16), then takes 5 (40), giving top
            // 40 and step 5.
            if (highest <= 8 * step) return {(highest + step - 1) / step * step, step};
        }
    }
}

const QStringList kKindHeaders = {QStringLiteral("分野"), QStringLiteral("問題数"),
                                  QStringLiteral("出題済み"), QStringLiteral("正解率"),
                                  QStringLiteral("平均定着度")};
const QStringList kImpHeaders = {QStringLiteral("重要度"), QStringLiteral("問題数"),
                                 QStringLiteral("出題済み"), QStringLiteral("正解率"),
                                 QStringLiteral("平均定着度")};
// Indexed by importance; slot 0 is unused.
const std::array<QString, kProgressTopImp + 1> kStars = {QString(),
                                                         QStringLiteral("★"),
                                                         QStringLiteral("★★"),
                                                         QStringLiteral("★★★"),
                                                         QStringLiteral("★★★★"),
                                                         QStringLiteral("★★★★★")};

}  // namespace

StudyProgressModel::StudyProgressModel(const ProgramState& state, SettingsStore& settings,
                                       UiHost& host)
    : state_(state), settings_(settings), host_(host) {}

void StudyProgressModel::open() {
    // Only the first opening reads the stored place; later openings keep the place the window last
    // reported.
    if (!placeRead_) {
        place_ = settings_.readPlace(kSection, kDefaultPlace);
        placeRead_ = true;
    }
    open_ = true;
    countAll();
    publish();
}

void StudyProgressModel::refresh(int answered) {
    if (!open_) return;
    // When anything that decides the whole count differs, everything is counted again. Otherwise
    // only `answered` is recounted, and publish runs only if its figures moved; recount rejects 0.
    if (stale_ || !(loaded() == counted_)) {
        countAll();
        publish();
    } else if (tally_.recount(state_.Questions, answered)) {
        publish();
    }
}

void StudyProgressModel::setGrouping(Grouping grouping) {
    grouping_ = grouping;
    publish();
}

StudyProgressModel::Loaded StudyProgressModel::loaded() const {
    const QuestionSet& set = state_.QuestionSet;
    return {state_.FileOpen,       set.FilePath, set.FileName,
            state_.CurrentStudent, set.QCount,   state_.Questions.upperBound(),
            set.KindCount,         set.KindName};
}

void StudyProgressModel::countAll() {
    tally_.countAll(state_.QuestionSet, state_.Questions);
    counted_ = loaded();
    stale_ = false;
    // The caption is rebuilt only here, together with a full count.
    caption_ = state_.FileOpen ? QStringLiteral("学習状況/") + state_.CurrentStudent +
                                     QStringLiteral("さん - ") + state_.QuestionSet.FileName
                               : QStringLiteral("学習状況");
}

bool StudyProgressModel::putRow(size_t index, const QString& name, const GroupTally& t) {
    std::vector<ProgressRow>& rows = figures_.rows;
    const bool added = index >= rows.size();
    if (added) {
        rows.resize(index + 1);
        rowTallies_.resize(index + 1);
    }
    // An existing row keeps its texts while its name and the tally it was formatted from are
    // unchanged, so only rows that moved are formatted again.
    if (!added && rows[index][0] == name && rowTallies_[index] == t) return false;
    rowTallies_[index] = t;
    rows[index] = {name, QString::number(t.questions), QString::number(t.asked),
                   PercentText(t.correct, t.asks), meanText(t.teiSum, t.asked)};
    return true;
}

void StudyProgressModel::publish() {
    bool changed = false;
    // Assigns only differing values and records that something changed, so an unchanged tally
    // raises no `changed`.
    auto update = [&changed](auto& field, const auto& value) {
        if (field == value) return;
        field = value;
        changed = true;
    };
    ProgressFigures& f = figures_;
    size_t n = 0;
    auto put = [&](const QString& name, const GroupTally& t, uint32_t colour, bool hatched) {
        // Series are reused by position, and one is appended when there are more groups than
        // before.
        if (n == f.series.size()) {
            f.series.emplace_back();
            changed = true;
        }
        ProgressSeries& s = f.series[n];
        update(s.name, name);
        update(s.counts, t.bars);
        update(s.colour, colour);
        update(s.hatched, hatched);
        // Row n pairs with series n; n counts the groups put so far.
        changed |= putRow(n++, name, t);
    };
    update(f.caption, caption_);
    int highest = 0;
    if (state_.FileOpen) {
        const QuestionSet& set = state_.QuestionSet;
        const bool byKind = grouping_ == Grouping::Category;
        update(f.headers, byKind ? kKindHeaders : kImpHeaders);
        if (byKind) {
            const int kinds = std::clamp<int>(set.KindCount, 0, kMaxKinds);
            for (int k = 1; k <= kinds; ++k) {
                const size_t i = static_cast<size_t>(k - 1);
                // Categories 1..8 take palette colours 0..7. From the ninth on, the colours repeat
                // hatched: category 10 gets kPalette[1], hatched.
                put(set.KindName[static_cast<size_t>(k)], tally_.byKind(k),
                    kPalette[i % kPalette.size()], i >= kPalette.size());
            }
            // The no-category group shows when it holds questions, or as the only series when
            // there are no categories.
            if (tally_.byKind(0).questions > 0 || kinds == 0)
                put(QStringLiteral("分野なし"), tally_.byKind(0), kNoCategoryColour, false);
        } else {
            for (int imp = 1; imp <= kProgressTopImp; ++imp)
                put(kStars[static_cast<size_t>(imp)], tally_.byImp(imp),
                    kPalette[static_cast<size_t>(imp - 1)], false);
        }
        const GroupTally total = tally_.total();
        // The total row follows the series rows at index n and has no series of its own.
        changed |= putRow(n, QStringLiteral("合計"), total);
        // Each bar of the total equals the stacked series in that bar, so the axis is scaled to
        // the tallest stack.
        highest = *std::max_element(total.bars.begin(), total.bars.end());
    } else {
        update(f.headers, QStringList());
    }
    // One row per series plus the total while a file is open; no rows otherwise.
    const size_t rows = state_.FileOpen ? n + 1 : 0;
    // Drops series and rows left over from a grouping or file that had more groups.
    if (f.series.size() != n || f.rows.size() != rows) {
        f.series.resize(n);
        f.rows.resize(rows);
        rowTallies_.resize(rows);
        changed = true;
    }
    update(f.highestBar, highest);
    const auto [top, step] = axisScale(highest);
    update(f.axisTop, top);
    update(f.axisStep, step);
    if (changed && this->changed) this->changed();
}

// Kept in memory only; stored on closing or on quitting while open.
void StudyProgressModel::placeChanged(const WindowPlace& place) { place_ = place; }

void StudyProgressModel::closed(const WindowPlace& place) {
    place_ = place;
    open_ = false;
    settings_.writePlace(kSection, place_);
}

void StudyProgressModel::quitting() {
    // A closed window already stored its place in closed.
    if (open_) settings_.writePlace(kSection, place_);
}

QStringList StudyProgressModel::barLabels() {
    QStringList labels;
    // Levels 0..9, then the never-asked bar, matching kProgressBars.
    for (int t = 0; t < kProgressBars - 1; ++t) labels << QString::number(t);
    labels << QStringLiteral("未出題");
    return labels;
}

QString StudyProgressModel::suggestedImagePath() const {
    const QFileInfo file(state_.QuestionSet.FilePath);
    // Without an open file or a base name, the image gets the default name in the current folder;
    // otherwise it goes beside the question file, named after it.
    if (!state_.FileOpen || file.completeBaseName().isEmpty())
        return host_.currentFolder() + QStringLiteral("/学習状況.png");
    return file.absolutePath() + u'/' + file.completeBaseName() + QStringLiteral("_学習状況.png");
}

QString StudyProgressModel::imageFilter() { return QStringLiteral("PNG画像 (*.png)"); }

bool StudyProgressModel::saveImage(const QString& chosenPath, const QByteArray& png) {
    if (chosenPath.isEmpty()) return false;
    // Only a missing suffix adds ".png"; a name with another suffix keeps it.
    const QString path =
        QFileInfo(chosenPath).suffix().isEmpty() ? chosenPath + QStringLiteral(".png") : chosenPath;
    const QString failure =
        png.isEmpty() ? QStringLiteral("画像を作れませんでした") : SaveWhole(path, png);
    if (failure.isEmpty()) return true;
    MessageRequest message;
    message.text = QStringLiteral("画像を保存できませんでした。\n(") + failure + u')';
    message.icon = MessageIcon::Exclamation;
    host_.messageBox(message);
    return false;
}
