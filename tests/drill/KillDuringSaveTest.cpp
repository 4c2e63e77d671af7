// A process killed at any moment leaves its score file as the version before or after the save
// that was under way, never a mix or a short file. The child runs a scripted test through the
// models and saves after every verdict; the parent kills it at random moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "drill/EndMenuModel.h"
#include "drill/TestDriver.h"
#include "program/ProgramState.h"
#include "records/ScoreFile.h"
#include "shell/ReadQuestionFile.h"
#include "support/FakeUiHost.h"
#include "support/TestFiles.h"
#include "views/AnswerWindowModel.h"

namespace {

constexpr int kQuestions = 2000;  // an 8 KB record: writes long enough to be cut
constexpr int kAnswered = 80;     // more saves than a kill's window ever sees
const QString kStudent = QStringLiteral("花子");

void openAs(ProgramState& state, FakeUiHost& host, const QString& path) {
    state.CurrentStudent = kStudent;
    state.QuestionSet.FileName = QFileInfo(path).fileName();
    state.QuestionSet.FilePath = path;
    ReadQuestionFile(state, host);
}

// Answers the first kAnswered questions in file order, two right and one wrong in turn, saving
// after each verdict as the program does, then stops the test; `beforeSave(k)` hears of the k-th
// save before it starts.
void runScript(const QString& path, const std::function<void(int)>& beforeSave) {
    ProgramState state;
    FakeUiHost host;
    AnswerWindowModel answer(state, host);
    TestDriver driver(state, host, answer);
    state.Marks.fill();
    openAs(state, host, path);
    if (state.LoadStatus != 1) return;
    state.QuestionSet.ImpSel.fill(true);
    state.QuestionSet.KindSel.fill(true);
    state.QuestionSet.TeiLimit = 9;
    state.OrderMode = 2;
    state.TestLength = 0;
    state.MatchCount = state.QuestionSet.QCount;
    driver.dialogs.settings = [&state] { state.LoadStatus = 1; };
    driver.dialogs.endMenu = [](EndMenuModel& menu) { menu.click(5); };
    int saves = 0;
    driver.windows.afterVerdictShown = [&](const std::function<void()>& work) {
        beforeSave(++saves);
        work();
    };
    driver.StartTest();
    for (int n = 1; n <= kAnswered && state.TestRunning; ++n) {
        answer.answerText = n % 3 ? QStringLiteral("答え%1").arg(n) : QStringLiteral("x");
        answer.OKC_Click();
        driver.dispatchPendingAction();
        answer.OKC_Click();
        driver.dispatchPendingAction();
    }
    driver.StopTest();
}

// The number of the last save the child began, from what it wrote to the pipe; 0 for none.
int lastStarted(int readEnd) {
    int last = 0;
    int value = 0;
    while (::read(readEnd, &value, sizeof value) == sizeof value) last = value;
    return last;
}

TEST(KillDuringSave, AKilledSaveLeavesThePreviousOrTheNextWholeVersion) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kill.mnr"));
    writeFile(path, nativeFile(QStringLiteral("強制終了"), kQuestions));
    const QString scorePath = ScoreFileName(path);

    // versions[k]: the file after k saves; versions[0] stands for no file.
    std::vector<QByteArray> versions;
    const auto started = std::chrono::steady_clock::now();
    runScript(path, [&](int) { versions.push_back(readFile(scorePath)); });
    versions.push_back(readFile(scorePath));
    const auto scriptTime = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(versions.size(), static_cast<size_t>(kAnswered) + 1);
    ASSERT_TRUE(versions[0].isEmpty());
    ASSERT_EQ(versions[1].size(), 22 + 20 + 4 * kQuestions);
    ASSERT_NE(versions[1], versions[2]);

    // Kills land anywhere in the first part of a run; a whole run is never waited for.
    const auto window = std::clamp<std::chrono::steady_clock::duration>(
        scriptTime / 2, std::chrono::milliseconds(5), std::chrono::milliseconds(40));
    std::mt19937 random(20261213);
    std::uniform_int_distribution<long long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(window).count());
    int kills = 0;
    int finished = 0;
    int corrupt = 0;
    std::set<int> versionsSeen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (kills < 300 && std::chrono::steady_clock::now() < deadline) {
        QFile::remove(scorePath);
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ends[0]);
            runScript(path, [&](int k) {
                [[maybe_unused]] const ssize_t written = ::write(ends[1], &k, sizeof k);
            });
            ::_exit(0);
        }
        ::close(ends[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const int k = lastStarted(ends[0]);
        ::close(ends[0]);
        if (WIFEXITED(status)) {
            ++finished;
            continue;
        }
        ++kills;

        const QByteArray bytes = readFile(scorePath);
        const bool exists = QFileInfo::exists(scorePath);
        int seen = -1;
        for (int v : {k, k - 1}) {
            if (v < 0) continue;
            if (v == 0 ? !exists : exists && bytes == versions[static_cast<size_t>(v)]) seen = v;
        }
        if (seen < 0) {
            ++corrupt;
            ADD_FAILURE() << "after save " << k << " began the file holds " << bytes.size()
                          << " bytes that match neither version";
            continue;
        }
        if (seen > 0) {
            // The program's own reader takes it whole: the stamp matches, the student is found.
            ProgramState state;
            FakeUiHost host;
            openAs(state, host, path);
            if (state.LoadStatus != 1 || state.ScoreMode != 0 || state.StudentIndex != 1 ||
                !host.messages.empty()) {
                ++corrupt;
                ADD_FAILURE() << "the reader did not take version " << seen;
                continue;
            }
        }
        versionsSeen.insert(seen);
    }
    std::printf(
        "kill test: %d kills, %d runs finished first, %zu versions seen, %d corrupt files\n", kills,
        finished, versionsSeen.size(), corrupt);
    EXPECT_EQ(corrupt, 0);
    EXPECT_GE(kills, 100) << "too few kills to say anything";
    EXPECT_GE(versionsSeen.size(), 3u) << "the kills did not spread over the saves";
}

}  // namespace
