#include "shell/MainWindowModel.h"

#include <QFileInfo>

#include "info/AboutBoxModel.h"
#include "program/ProgramState.h"
#include "program/SettingsStore.h"
#include "program/UiHost.h"
#include "records/ScoreFile.h"
#include "records/StudentName.h"
#include "records/StudentWindowCommand.h"
#include "shell/CommandLinePath.h"
#include "shell/ReadQuestionFile.h"

namespace {
const QString kTitle = QStringLiteral("Mnemora Win");
const QString kHelpStart = QStringLiteral("F2キーでテストが始まります。");
}  // namespace

MainWindowModel::MainWindowModel(ProgramState& state, UiHost& host, SettingsStore& settings)
    : state_(state), host_(host), settings_(settings) {}

const QString& MainWindowModel::studentName() const { return state_.CurrentStudent; }

void MainWindowModel::load(const QString& programFolder) {
    state_.StudyStartTime = host_.now();
    state_.Marks.fill();
    caption_ = kTitle;
    state_.TeiStepUp = 1;
    state_.TeiStepDown = 2;
    state_.ProgramFolder = programFolder.endsWith(u'/') ? programFolder : programFolder + u'/';
    left_ = settings_.readNumber(QStringLiteral("Window"), QStringLiteral("Left"), 15);
    top_ = settings_.readNumber(QStringLiteral("Window"), QStringLiteral("Top"), 15);
    state_.CurrentStudent = storableStudentName(settings_.readText(
        QStringLiteral("Student"), QStringLiteral("LastStudentName"), QString()));
    helpLine_ = kHelpStart;
}

void MainWindowModel::openCommandLine(const QString& argumentText) {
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
    state_.FileOpen = state_.LoadStatus == 1;
    if (!state_.FileOpen) {
        caption_ = kTitle;
        return;
    }
    caption_ = kTitle + QStringLiteral(" - ") + state_.QuestionSet.FileName + u' ' +
               state_.QuestionSet.Title;
    state_.TestSettingsFromDefaults = true;
    helpLine_ = kHelpStart;
}

void MainWindowModel::markinMenu() { ShowStudentWindow(state_, host_, dialogs.student); }

void MainWindowModel::studentNameClicked() {
    if (menus().Markin) markinMenu();
}

void MainWindowModel::showDocMenu() {
    host_.shellOpen(state_.ProgramFolder + QStringLiteral("mnrw.htm"));
}

QString MainWindowModel::refinetCaption(int index) {
    static const std::array<QString, 3> captions = {QStringLiteral("問題ファイルの書き方(&F)"),
                                                    QStringLiteral("作者のホームページを見る(&P)"),
                                                    QStringLiteral("作者にメールを出す(&M)")};
    return captions.at(static_cast<size_t>(index));
}

// The program has no web site or mail address: the links lead to the bundled manual.
QString MainWindowModel::refinetTarget(int index) const {
    static const std::array<QString, 3> sections = {
        QStringLiteral("#format"), QStringLiteral("#faq"), QStringLiteral("#contact")};
    return state_.ProgramFolder + QStringLiteral("mnrw.htm") +
           sections.at(static_cast<size_t>(index));
}

void MainWindowModel::refinetMenu(int index) { host_.shellOpen(refinetTarget(index)); }

void MainWindowModel::aboutMenu() {
    AboutBoxModel about(host_);
    runModal(dialogs.about, about);
}

bool MainWindowModel::testPanelVisible() const { return state_.TestRunning; }

const StatusPanel& MainWindowModel::statusPanel() const { return state_.Panel; }

void MainWindowModel::StopTest() {
    state_.TestRunning = false;
    state_.ScoresDirty = true;
    helpLine_ = QStringLiteral("F3キーでテストが始まります。");
}

bool MainWindowModel::quit(const QuitPlaces& places, bool interactive) {
    if (state_.TestRunning) {
        if (interactive) {
            MessageRequest ask;
            ask.text = QStringLiteral("テストの途中ですが、終了していいですか？");
            ask.title = QStringLiteral("Recallix Win の終了");
            ask.buttons = MessageButtons::YesNo;
            ask.icon = MessageIcon::Question;
            ask.secondButtonDefault = true;
            if (host_.messageBox(ask) != MessageAnswer::Yes) return false;
        }
        // The answers of the running test are kept like those of a stopped one.
        StopTest();
    }
    settings_.writeNumber(QStringLiteral("Window"), QStringLiteral("Left"), places.mainLeft);
    settings_.writeNumber(QStringLiteral("Window"), QStringLiteral("Top"), places.mainTop);
    settings_.writeNumber(QStringLiteral("StudyTime"), QStringLiteral("Left"), places.timeLeft);
    settings_.writeNumber(QStringLiteral("StudyTime"), QStringLiteral("Top"), places.timeTop);
    settings_.writeText(QStringLiteral("Student"), QStringLiteral("LastStudentName"),
                        state_.CurrentStudent);
    if (state_.ScoresDirty && !WriteScores(state_, host_) && interactive) {
        MessageRequest ask;
        ask.text = QStringLiteral(
            "成績を保存できませんでした。\n終了すると今回の成績は失われます。終了していいですか？");
        ask.buttons = MessageButtons::YesNo;
        ask.icon = MessageIcon::Exclamation;
        ask.secondButtonDefault = true;
        if (host_.messageBox(ask) != MessageAnswer::Yes) return false;
    }
    return true;
}
