#include "progress/StudyProgressModel.h"

#include <QFileInfo>
#include <algorithm>

#include "program/PercentText.h"
#include "program/ProgramState.h"
#include "program/SettingsStore.h"
#include "program/UiHost.h"
#include "records/SaveWhole.h"

namespace {

const QString kSection = QStringLiteral("ChartWin");
constexpr int kNeverAsked = kProgressBars - 1;
constexpr int kTopImp = 5;

// Okabe and Ito's eight colours, told apart with the common colour-vision deficiencies; the
// categories from the ninth on take them again, hatched.
constexpr std::array<uint32_t, 8> kPalette = {0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442,
                                              0x0072B2, 0xD55E00, 0xCC79A7, 0x000000};
constexpr uint32_t kNoCategoryColour = 0x999999;

struct Tally {
    std::array<int, kProgressBars> bars{};
    int questions = 0;
    int asked = 0;    // questions asked at least once
    int asks = 0;     // AskCount summed
    int correct = 0;  // CorCount summed
    int teiSum = 0;   // over the questions asked
};

// Tenths, halves rounded up, from the integers: "5.5"; "-" when nothing was asked.
QString meanText(int sum, int count) {
    if (count <= 0) return QStringLiteral("-");
    const qint64 tenths = (qint64{sum} * 20 + count) / (qint64{2} * count);
    return QString::number(tenths / 10) + u'.' + QString::number(tenths % 10);
}

ProgressRow rowOf(const QString& name, const Tally& t) {
    return {name, QString::number(t.questions), QString::number(t.asked),
            PercentText(t.correct, t.asks), meanText(t.teiSum, t.asked)};
}

void add(Tally& sum, const Tally& t) {
    for (int b = 0; b < kProgressBars; ++b) sum.bars[b] += t.bars[b];
    sum.questions += t.questions;
    sum.asked += t.asked;
    sum.asks += t.asks;
    sum.correct += t.correct;
    sum.teiSum += t.teiSum;
}

// At most about eight whole steps up to the first step at or above `highest`.
void scaleAxis(ProgressFigures& f) {
    const int highest = std::max(f.highestBar, 1);
    int step = 1;
    for (int power = 1;; power *= 10) {
        const int candidates[] = {power, 2 * power, 5 * power};
        const int* fit = std::find_if(std::begin(candidates), std::end(candidates),
                                      [highest](int c) { return highest <= 8 * c; });
        if (fit != std::end(candidates)) {
            step = *fit;
            break;
        }
    }
    f.axisStep = step;
    f.axisTop = (highest + step - 1) / step * step;
}

}  // namespace

StudyProgressModel::StudyProgressModel(const ProgramState& state, SettingsStore& settings,
                                       UiHost& host)
    : state_(state), settings_(settings), host_(host) {}

void StudyProgressModel::open() {
    if (!placeRead_) {
        place_ = settings_.readPlace(kSection, kDefaultPlace);
        placeRead_ = true;
    }
    open_ = true;
    recount();
}

void StudyProgressModel::refresh() {
    if (open_) recount();
}

void StudyProgressModel::setGrouping(Grouping grouping) {
    grouping_ = grouping;
    recount();
}

void StudyProgressModel::recount() {
    ProgressFigures figures = count();
    if (figures == figures_) return;
    figures_ = std::move(figures);
    if (changed) changed();
}

ProgressFigures StudyProgressModel::count() const {
    ProgressFigures f;
    if (!state_.FileOpen) {
        f.caption = QStringLiteral("学習状況");
        scaleAxis(f);
        return f;
    }
    const QuestionSet& set = state_.QuestionSet;
    f.caption = QStringLiteral("学習状況/") + state_.CurrentStudent + QStringLiteral("さん - ") +
                set.FileName;
    const bool byKind = grouping_ == Grouping::Category;
    const int kinds = std::clamp<int>(set.KindCount, 0, kMaxKinds);

    // Group 0 holds the questions without a category; importance uses groups 1..5.
    std::array<Tally, kMaxKinds + 1> groups{};
    const int count = std::clamp<int>(set.QCount, 0, state_.Questions.upperBound());
    for (int q = 1; q <= count; ++q) {
        const Question& question = state_.Questions(q);
        const int group = byKind
                              ? (question.Kind >= 1 && question.Kind <= kinds ? question.Kind : 0)
                              : std::clamp<int>(question.Imp, 1, kTopImp);
        Tally& t = groups[static_cast<size_t>(group)];
        ++t.questions;
        if (question.AskCount <= 0) {
            ++t.bars[kNeverAsked];
            continue;
        }
        const int tei = std::clamp<int>(question.Tei, 0, kNeverAsked - 1);
        ++t.bars[static_cast<size_t>(tei)];
        ++t.asked;
        t.asks += question.AskCount;
        t.correct += std::max<int>(question.CorCount, 0);
        t.teiSum += tei;
    }

    f.headers = {byKind ? QStringLiteral("分野") : QStringLiteral("重要度"),
                 QStringLiteral("問題数"), QStringLiteral("出題済み"), QStringLiteral("正解率"),
                 QStringLiteral("平均定着度")};
    Tally total;
    auto append = [&](const QString& name, const Tally& t, uint32_t colour, bool hatched) {
        f.series.push_back({name, t.bars, colour, hatched});
        f.rows.push_back(rowOf(name, t));
        add(total, t);
    };
    if (byKind) {
        for (int k = 1; k <= kinds; ++k) {
            const size_t i = static_cast<size_t>(k - 1);
            append(set.KindName[static_cast<size_t>(k)], groups[static_cast<size_t>(k)],
                   kPalette[i % kPalette.size()], i >= kPalette.size());
        }
        if (groups[0].questions > 0 || kinds == 0)
            append(QStringLiteral("分野なし"), groups[0], kNoCategoryColour, false);
    } else {
        for (int imp = 1; imp <= kTopImp; ++imp)
            append(QString(imp, QChar(u'★')), groups[static_cast<size_t>(imp)],
                   kPalette[static_cast<size_t>(imp - 1)], false);
    }
    f.rows.push_back(rowOf(QStringLiteral("合計"), total));
    f.highestBar = *std::max_element(total.bars.begin(), total.bars.end());
    scaleAxis(f);
    return f;
}

void StudyProgressModel::placeChanged(const WindowPlace& place) { place_ = place; }

void StudyProgressModel::closed(const WindowPlace& place) {
    place_ = place;
    open_ = false;
    settings_.writePlace(kSection, place_);
}

void StudyProgressModel::quitting() {
    if (open_) settings_.writePlace(kSection, place_);
}

QStringList StudyProgressModel::barLabels() {
    QStringList labels;
    for (int t = 0; t < kNeverAsked; ++t) labels << QString::number(t);
    labels << QStringLiteral("未出題");
    return labels;
}

QString StudyProgressModel::suggestedImagePath() const {
    const QFileInfo file(state_.QuestionSet.FilePath);
    if (!state_.FileOpen || file.completeBaseName().isEmpty())
        return host_.currentFolder() + QStringLiteral("/学習状況.png");
    return file.absolutePath() + u'/' + file.completeBaseName() + QStringLiteral("_学習状況.png");
}

QString StudyProgressModel::imageFilter() { return QStringLiteral("PNG画像 (*.png)"); }

bool StudyProgressModel::saveImage(const QString& chosenPath, const QByteArray& png) {
    if (chosenPath.isEmpty()) return false;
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
