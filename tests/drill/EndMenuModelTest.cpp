/*
 * Tests the end-of-pass menu. The static comment is chosen from the correct and asked counts, and
 * the menu reads those counts from the status panel and enables the retry button only when asked
 * to. Escape, and the key guard that starts when the menu appears, are tested too.
 */
#include <gtest/gtest.h>

#include "drill/EndMenuModel.h"
#include "program/KeyGuard.h"
#include "program/StatusPanel.h"
#include "support/FakeUiHost.h"

namespace {

// Second sentences shared by the bands below; each band puts its own first sentence in front.
const QString kNine = QStringLiteral("あと少しで全問クリアです。がんばりましょう。");
const QString kKeep =
    QStringLiteral("まだクリアできてない問題があります。もう一度挑戦してください。");
const QString kSlow = QStringLiteral("まだまだできてない問題が多いですよ。じっくりやりましょう。");

// Bands go by correct/asked. 100% or more gives the first text alone. Below that the text changes
// at 80%, 60%, 40% and 20%. Worked: 79/100 falls in the 60% band; 59/100 and 1/2, which is 50%,
// fall in the 40% band; 0/7 falls in the lowest band.
TEST(EndMenuComment, ChangesAtTheRateBoundaries) {
    const struct {
        int correct, asked;
        QString text;
    } cases[] = {
        {10, 10, QStringLiteral("全問クリアです。よくできました。")},
        {3, 2, QStringLiteral("全問クリアです。よくできました。")},  // judged twice through Chk
        {99, 100, QStringLiteral("もう一息でしたね。間違った問題をやり直しましょう。") + kNine},
        {8, 10, QStringLiteral("もう一息でしたね。間違った問題をやり直しましょう。") + kNine},
        {79, 100, QStringLiteral("まずまずの出来ですね。") + kKeep},
        {60, 100, QStringLiteral("まずまずの出来ですね。") + kKeep},
        {59, 100, QStringLiteral("ちょっと間違いが多いですよ。") + kKeep},
        {1, 2, QStringLiteral("ちょっと間違いが多いですよ。") + kKeep},
        {40, 100, QStringLiteral("ちょっと間違いが多いですよ。") + kKeep},
        {39, 100, QStringLiteral("うーん、ちょっとつらいですね。") + kSlow},
        {20, 100, QStringLiteral("うーん、ちょっとつらいですね。") + kSlow},
        {19, 100, QStringLiteral("．．．何も言うことはありません．．．。") + kSlow},
        {0, 7, QStringLiteral("．．．何も言うことはありません．．．。") + kSlow},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EndMenuModel::comment(c.correct, c.asked), c.text) << c.correct << "/" << c.asked;
}

// The counts come from the panel's CorL and ACorL labels. With a retry possible, button 0 is
// enabled and is the default, and no focus is forced (-1). Without one, button 0 is disabled and
// button 5 is both default and focus. Clicking a disabled button or a number with no button leaves
// the menu open; click(1) closes it with result 1.
TEST(EndMenuModel, ReadsThePanelAndOffersARetryOnlyWhenOneWouldAskSomething) {
    StatusPanel panel;
    FakeUiHost host;
    panel.CorL = QStringLiteral("8");
    panel.ACorL = QStringLiteral("10");
    EndMenuModel withRetry(panel, true, host);
    EXPECT_TRUE(withRetry.Label1().startsWith(QStringLiteral("もう一息でしたね。")));
    EXPECT_TRUE(withRetry.enabled(0));
    EXPECT_EQ(withRetry.defaultButton(), 0);
    EXPECT_EQ(withRetry.focusButton(), -1);

    panel.CorL = QStringLiteral("10");
    EndMenuModel allDone(panel, false, host);
    EXPECT_EQ(allDone.Label1(), QStringLiteral("全問クリアです。よくできました。"));
    EXPECT_FALSE(allDone.enabled(0));
    EXPECT_EQ(allDone.defaultButton(), 5);
    EXPECT_EQ(allDone.focusButton(), 5);
    allDone.click(0);  // disabled: nothing
    EXPECT_FALSE(allDone.closed());
    allDone.click(4);  // there is no button 4
    EXPECT_FALSE(allDone.closed());
    allDone.click(1);
    EXPECT_TRUE(allDone.closed());
    EXPECT_EQ(allDone.result(), 1);
}

TEST(EndMenuModel, EscapeChoosesBackToTheStartScreen) {
    StatusPanel panel;
    FakeUiHost host;
    EndMenuModel menu(panel, true, host);
    // cancel closes the menu with result 5.
    menu.cancel();
    EXPECT_TRUE(menu.closed());
    EXPECT_EQ(menu.result(), 5);
}

// shown() starts the guard. A fresh key is refused until exactly kKeyGuardMs has passed, and an
// auto-repeated key is refused even after that.
TEST(EndMenuModel, KeysWaitOutTheGuardAfterTheMenuAppearsAndHeldKeysNeverChoose) {
    StatusPanel panel;
    FakeUiHost host;
    EndMenuModel menu(panel, true, host);
    menu.shown();
    EXPECT_FALSE(menu.acceptsKey(false));  // the Return that ended the pass, bounced
    host.monotonicClock += kKeyGuardMs - 1;
    EXPECT_FALSE(menu.acceptsKey(false));
    host.monotonicClock += 1;
    EXPECT_TRUE(menu.acceptsKey(false));
    EXPECT_FALSE(menu.acceptsKey(true));  // held from the last question
}

}  // namespace
