#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "drill/DriverFixture.h"
#include "questionbank/Cp932.h"
#include "records/ScoreFile.h"
#include "shell/ReadQuestionFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

namespace {

// Three typed questions; the score file of one student holds 22 + 20 + 3 × 4 = 54 bytes.
const char* const kThree =
    "MNR\r\n0.45\r\n保存\r\n1\r\n3\r\n"
    "*QAA\r\n"
    "3,0\r\n一\r\nいち\r\n;\r\n"
    "3,0\r\n二\r\nに\r\n;\r\n"
    "3,0\r\n三\r\nさん\r\n;\r\n"
    "<\r\n";

// A loaded file whose verdicts are saved the way the program saves them: the driver's save
// is queued, and runs when the test lets the queue go, as the event loop does after a repaint.
class VerdictSave : public DriverFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("save.mnr"));
        writeFile(path, Cp932::encode(QString::fromUtf8(kThree)));
        state.QuestionSet.FileName = QStringLiteral("save.mnr");
        state.QuestionSet.FilePath = path;
        ReadQuestionFile(state, host);
        ASSERT_EQ(state.LoadStatus, 1);
        driver.windows.afterVerdictShown = [this](const std::function<void()>& work) {
            queued.push_back(work);
        };
        settingsFor(2);
    }
    void runQueue() {
        for (const auto& work : queued) work();
        queued.clear();
    }
    QByteArray scoreBytes() const { return readFile(ScoreFileName(path)); }
    // The record's question data as the file must hold it.
    static QByteArray data(std::initializer_list<int> bytes) {
        QByteArray out;
        for (int b : bytes) out.append(static_cast<char>(b));
        return out;
    }

    QTemporaryDir dir;
    QString path;
    std::vector<std::function<void()>> queued;
};

TEST_F(VerdictSave, AFirstPassVerdictIsOnDiskOnceTheQueuedSaveRan) {
    driver.StartTest();
    typeAndJudge(QStringLiteral("いち"));
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(ScoreFileName(path))) << "saved before the verdict was shown";
    EXPECT_TRUE(state.ScoresDirty);
    runQueue();
    EXPECT_FALSE(state.ScoresDirty);
    const QByteArray first = scoreBytes();
    ASSERT_EQ(first.size(), 54);
    EXPECT_EQ(first.left(12), QByteArray("mnr 0.450003"));
    EXPECT_EQ(first.mid(22, 20), QByteArray(20, '\0'));
    EXPECT_EQ(first.mid(42), data({6, 1, 1, 162, 5, 0, 0, 0, 5, 0, 0, 0}));

    next();
    EXPECT_TRUE(queued.empty()) << "moving on is no verdict";
    typeAndJudge(QStringLiteral("wrong"));
    runQueue();
    const QByteArray second = scoreBytes();
    EXPECT_EQ(second.left(42), first.left(42));
    EXPECT_EQ(second.mid(42), data({6, 1, 1, 162, 3, 1, 0, 81, 5, 0, 0, 0}));
}

TEST_F(VerdictSave, ARetryPassWritesNothing) {
    driver.StartTest();
    typeAndJudge(QStringLiteral("いち"));
    next();
    typeAndJudge(QStringLiteral("wrong"));
    next();
    typeAndJudge(QStringLiteral("wrong"));
    runQueue();
    const QByteArray afterFirst = scoreBytes();
    ASSERT_EQ(afterFirst.size(), 54);
    ASSERT_TRUE(QFile::remove(ScoreFileName(path)));

    endMenuChoices = {0};
    next();  // a retry over 2 and 3
    ASSERT_EQ(driver.test().PassNo, 2);
    typeAndJudge(QStringLiteral("に"));
    next();
    typeAndJudge(QStringLiteral("wrong"));
    runQueue();
    EXPECT_TRUE(queued.empty());
    EXPECT_FALSE(QFileInfo::exists(ScoreFileName(path)));
    EXPECT_TRUE(host.messages.empty());
}

// A full disk: the learner hears once per test, the answers stay pending and the next verdict
// that can be saved writes them all.
TEST_F(VerdictSave, AFailingSaveIsToldOncePerTestAndRetriedAtTheNextVerdict) {
    driver.StartTest();
    {
        const FileSizeLimit full(10);
        typeAndJudge(QStringLiteral("いち"));
        runQueue();
        next();
        typeAndJudge(QStringLiteral("wrong"));
        runQueue();
    }
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(
        host.messages[0].text.startsWith(QStringLiteral("成績ファイルを保存できませんでした。")));
    EXPECT_TRUE(state.ScoresDirty);
    EXPECT_FALSE(QFileInfo::exists(ScoreFileName(path)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "a temporary file was left";

    next();
    typeAndJudge(QStringLiteral("さん"));
    runQueue();
    EXPECT_FALSE(state.ScoresDirty);
    EXPECT_EQ(scoreBytes().mid(42), data({6, 1, 1, 162, 3, 1, 0, 81, 6, 1, 1, 162}));
    EXPECT_EQ(host.messages.size(), 1u);

    endMenuChoices = {2};  // the same settings again: a new test, which may tell again
    next();
    {
        const FileSizeLimit full(10);
        ASSERT_TRUE(QFile::remove(ScoreFileName(path)));
        typeAndJudge(QStringLiteral("wrong"));
        runQueue();
    }
    EXPECT_EQ(host.messages.size(), 1u) << "a repeat is the same test";
    driver.StopTest();
    settingsAnswers = {true};
    driver.StartTest();
    {
        const FileSizeLimit full(10);
        typeAndJudge(QStringLiteral("wrong"));
        runQueue();
    }
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(state.ScoresDirty);
}

}  // namespace
