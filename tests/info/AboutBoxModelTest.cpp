/*
 * Checks the about-box model against a fake UI host: the fixed texts it offers, what the
 * system-information button does, and that OK asks the window to close. Each test gets a fresh
 * host and a model built from it. Tests first set the host's path list and start flag, then click.
 * They then read back the programs the host recorded as started and the messages it recorded as
 * shown.
 */
#include <gtest/gtest.h>

#include "info/AboutBoxModel.h"
#include "support/FakeUiHost.h"

namespace {

// Expected text of the single message shown both when no expected tool is on the path and when the
// chosen tool fails to start.
const QString kNoSysInfo = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");

class AboutBoxModelTest : public ::testing::Test {
  protected:
    // Declared before model because members are built in declaration order and model is
    // initialised from host.
    FakeUiHost host;
    AboutBoxModel model{host};
};

// The title must begin the caption with nothing between it and the version-information suffix.
TEST_F(AboutBoxModelTest, CaptionIsTitleDirectlyFollowedByVersionInformation) {
    EXPECT_EQ(model.caption(), QStringLiteral("Mnemora Winのﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(model.title(), QStringLiteral("Mnemora Win"));
}

TEST_F(AboutBoxModelTest, VersionTextHasNumbersAndBuildDate) {
    EXPECT_EQ(model.versionText(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 0.45 R.1 (98/05/24)"));
}

TEST_F(AboutBoxModelTest, DescriptionHasFourLinesWithSecondContactLineIndented) {
    // Split on a bare newline, so a trailing newline would add a fifth, empty line and fail both
    // the count and the non-blank check.
    const QStringList lines = model.description().split(u'\n');
    ASSERT_EQ(lines.size(), 4);
    for (const QString& line : lines) EXPECT_FALSE(line.trimmed().isEmpty()) << line.toStdString();
    // Only the third line, the second contact line, is indented; the second line must start flush.
    EXPECT_TRUE(lines[2].at(0).isSpace());
    EXPECT_FALSE(lines[1].at(0).isSpace());
}

TEST_F(AboutBoxModelTest, ContactTextsPointToTheManualAndInventNoAddresses) {
    // Description and disclaimer are joined so each absence check below covers both texts at once.
    const QString texts = model.description() + model.disclaimer();
    EXPECT_TRUE(model.description().contains(QStringLiteral("mnrw.htm")));
    EXPECT_FALSE(texts.contains(u'@'));
    EXPECT_FALSE(texts.contains(QStringLiteral("http")));
    EXPECT_FALSE(texts.contains(QStringLiteral("www")));
}

TEST_F(AboutBoxModelTest, DisclaimerNamesRightsHolder) {
    EXPECT_TRUE(model.disclaimer().contains(QStringLiteral("著作権")));
    EXPECT_TRUE(model.disclaimer().contains(QStringLiteral("Mnemora Win 開発チーム")));
}

TEST_F(AboutBoxModelTest, SysInfoWithoutProgramShowsMessageOnce) {
    // Both names are on the path, but neither is one of the tools the parameterised cases expect,
    // so nothing may start.
    host.programsOnPath = {QStringLiteral("gnome-system-monitor"), QStringLiteral("time-admin")};
    model.sysInfoClicked();
    EXPECT_TRUE(host.started.empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, kNoSysInfo);
    EXPECT_EQ(host.messages[0].title, QStringLiteral("Mnemora Win"));
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
}

TEST_F(AboutBoxModelTest, SysInfoThatFailsToStartShowsMessage) {
    host.programsOnPath = {QStringLiteral("hardinfo")};
    // The tool is found but starting it fails: exactly one start attempt, then the same message,
    // with no fallback to another tool.
    host.programsStart = false;
    model.sysInfoClicked();
    EXPECT_EQ(host.started.size(), 1u);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, kNoSysInfo);
}

struct SysInfoCase {
    const char* what;
    QStringList onPath;
    QStringList expected;  // program and arguments
};

class SysInfoTest : public AboutBoxModelTest, public ::testing::WithParamInterface<SysInfoCase> {};

TEST_P(SysInfoTest, StartsFirstInstalledToolWithoutMessage) {
    const SysInfoCase& c = GetParam();
    host.programsOnPath = c.onPath;
    model.sysInfoClicked();
    ASSERT_EQ(host.started.size(), 1u);
    EXPECT_EQ(host.started[0], c.expected);
    EXPECT_TRUE(host.messages.empty());
    // Starting a tool must not close the about box.
    EXPECT_FALSE(model.closeRequested());
}

// In the last two cases the path lists the tools in an order different from the result, so the
// choice follows the model's own preference order, not the path order. The what field becomes the
// test name, so each must be unique and a valid name.
INSTANTIATE_TEST_SUITE_P(
    Tools, SysInfoTest,
    ::testing::Values(SysInfoCase{"hardinfo", {"hardinfo"}, {"/usr/bin/hardinfo"}},
                      SysInfoCase{"kinfocenter", {"kinfocenter"}, {"/usr/bin/kinfocenter"}},
                      SysInfoCase{"gnome",
                                  {"gnome-control-center"},
                                  {"/usr/bin/gnome-control-center", "info-overview"}},
                      SysInfoCase{"hardinfo_first",
                                  {"gnome-control-center", "kinfocenter", "hardinfo"},
                                  {"/usr/bin/hardinfo"}},
                      SysInfoCase{"kinfocenter_before_gnome",
                                  {"gnome-control-center", "kinfocenter"},
                                  {"/usr/bin/kinfocenter"}}),
    [](const ::testing::TestParamInfo<SysInfoCase>& info) { return info.param.what; });

TEST_F(AboutBoxModelTest, OkRequestsClose) {
    // closeRequested starts false and turns true only through okClicked.
    EXPECT_FALSE(model.closeRequested());
    model.okClicked();
    EXPECT_TRUE(model.closeRequested());
}

}  // namespace
