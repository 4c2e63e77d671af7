#include "shell/MainWindowModel.h"

#include "questionbank/ReadQuestionFile.h"
#include "records/ScoreFile.h"
#include "shell/CommandLinePath.h"
#include "shell/ProgramState.h"
#include "shell/SettingsStore.h"
#include "shell/UiHost.h"

#include <QFileInfo>

namespace {
const QString kTitle = QStringLiteral("Mnemora Win");
const QString kHelpStart = QStringLiteral("F2キーでテストが始まります。");
}  // namespace

MainWindowModel::MainWindowModel(ProgramState& state, UiHost& host, SettingsStore& settings)
    : state_(state), host_(host), settings_(settings) {}

const QString& MainWindowModel::studentName() const { return state_.CurrentStudent; }

void MainWindowModel::load(const QString& argumentText, const QString& programFolder) {
    state_.StudyStartTime = host_.now();
    state_.Marks.fill();
    caption_ = kTitle;
    state_.TeiStepUp = 1;
    state_.TeiStepDown = 2;
    state_.ProgramFolder = programFolder.endsWith(u'/') ? programFolder : programFolder + u'/';
    left_ = settings_.readNumber(QStringLiteral("Window"), QStringLiteral("Left"), 15);
    top_ = settings_.readNumber(QStringLiteral("Window"), QStringLiteral("Top"), 15);
    state_.CurrentStudent =
        settings_.readText(QStringLiteral("Student"), QStringLiteral("LastStudentName"), QString());
    helpLine_ = kHelpStart;

    const auto file = ResolveCommandLinePath(argumentText, host_.currentFolder());
    if (!file) return;
    state_.QuestionSet.FileName = file->FileName;
    state_.QuestionSet.FilePath = file->FilePath;
    OpenQuestionFile();
}

QList<FileFilter> MainWindowModel::openFilters() {
    return {{QStringLiteral("Mnemora・ごたくファイル"), QStringLiteral("*.mnr;*.5tq")},
            {QStringLiteral("Mnemoraファイル(*.mnr)"), QStringLiteral("*.mnr")},
            {QStringLiteral("ごたく問題データ(*.5tq)"), QStringLiteral("*.5tq")},
            {QStringLiteral("全てのファイル(*.*)"), QStringLiteral("*.*")}};
}

void MainWindowModel::readMenu() {
    const QString chosen = host_.askOpenFileName(openFilters(), host_.currentFolder());
    if (chosen.isEmpty()) {
        state_.LoadStatus = 0;
        return;
    }
    // The next dialog starts in the folder of this choice.
    host_.setCurrentFolder(QFileInfo(chosen).absolutePath());
    state_.LoadStatus = 1;
    if (!savePendingScores()) {
        state_.LoadStatus = 0;
        return;
    }
    state_.QuestionSet.FilePath = chosen;
    state_.QuestionSet.FileName = chosen.mid(chosen.lastIndexOf(u'/') + 1);
    OpenQuestionFile();
}

void MainWindowModel::readStartMenu() {
    readMenu();
    // Starting the test itself arrives with the test driver.
}

void MainWindowModel::dropFiles(const QStringList& paths) {
    if (paths.isEmpty() || state_.TestRunning) return;
    const QString& first = paths.first();
    if (!HasQuestionFileExtension(first)) return;
    if (!savePendingScores()) return;
    const QuestionFileName file = SplitQuestionFilePath(first, host_.currentFolder());
    state_.QuestionSet.FileName = file.FileName;
    state_.QuestionSet.FilePath = file.FilePath;
    OpenQuestionFile();
}

bool MainWindowModel::savePendingScores() {
    return !state_.ScoresDirty || WriteScores(state_, host_);
}

void MainWindowModel::OpenQuestionFile() {
    ReadQuestionFile(state_, host_);
    if (state_.LoadStatus != 1) {
        menus_.ShowAllQList = false;
        menus_.Start = false;
        caption_ = kTitle;
        return;
    }
    menus_.ShowAllQList = true;
    caption_ = kTitle + QStringLiteral(" - ") + state_.QuestionSet.FileName + u' ' +
               state_.QuestionSet.Title;
    menus_.Start = true;
    state_.TestSettingsFromDefaults = true;
    helpLine_ = kHelpStart;
}
