/*
 * Holds the end menu's state: the comment, picked once from the pass's correct and asked counts;
 * which buttons may act; and the one choice made. The choice stays 5 until a click records
 * another.
 */
#include "drill/EndMenuModel.h"

#include "program/StatusPanel.h"

EndMenuModel::EndMenuModel(const StatusPanel& panel, bool retryPossible, UiHost& host)
    : comment_(comment(panel.CorL.toInt(), panel.ACorL.toInt())),
      retryPossible_(retryPossible),
      keyGuard_(host) {}

QString EndMenuModel::buttonCaption(int index) {
    switch (index) {
        case 0:
            return QStringLiteral("間違った問題にもう１度挑戦！");
        case 1:
            return QStringLiteral("問題のおさらい");
        case 2:
            return QStringLiteral("同じ設定でもう一度挑戦！");
        case 3:
            return QStringLiteral("設定を変える");
        case 5:
            return QStringLiteral("初期画面に戻る");
        default:
            return {};
    }
}

QString EndMenuModel::comment(int correct, int asked) {
    // Compared on whole numbers: r >= 80 is 100 * correct >= 80 * asked, with no rounding.
    const qint64 c = asked > 0 ? qMin<qint64>(correct, asked) : 0;
    const qint64 a = asked > 0 ? asked : 1;
    const auto atLeast = [&](int percent) { return 100 * c >= percent * a; };
    const QString keepGoing =
        QStringLiteral("まだクリアできてない問題があります。もう一度挑戦してください。");
    const QString slowly =
        QStringLiteral("まだまだできてない問題が多いですよ。じっくりやりましょう。");
    if (atLeast(100)) return QStringLiteral("全問クリアです。よくできました。");
    if (atLeast(80))
        return QStringLiteral("もう一息でしたね。間違った問題をやり直しましょう。") +
               QStringLiteral("あと少しで全問クリアです。がんばりましょう。");
    if (atLeast(60)) return QStringLiteral("まずまずの出来ですね。") + keepGoing;
    if (atLeast(40)) return QStringLiteral("ちょっと間違いが多いですよ。") + keepGoing;
    if (atLeast(20)) return QStringLiteral("うーん、ちょっとつらいですね。") + slowly;
    return QStringLiteral("．．．何も言うことはありません．．．。") + slowly;
}

void EndMenuModel::click(int index) {
    // Ignored after the first choice, for an index with no caption such as 4, and for the retry
    // button when no retry is possible.
    if (closed_ || buttonCaption(index).isEmpty() || !enabled(index)) return;
    result_ = static_cast<int16_t>(index);
    closed_ = true;
}
