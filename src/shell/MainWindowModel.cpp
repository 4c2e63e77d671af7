/*
 * Holds the main window's behaviour without any widgets. At start-up it reads settings and the
 * command line, and it opens question files from the Open dialog, a drop or the arguments. Menu
 * commands go to the test driver, the student and list dialogs, or the study-progress model. A
 * path that replaces the loaded file first writes pending scores and gives up if that write fails;
 * OpenQuestionFile then sets the caption and help line from LoadStatus. Closing runs the quit
 * routine until it is accepted, while a session end or a quit signal saves without asking.
 */
#include "shell/MainWindowModel.h"

#include <QFileInfo>

#include "drill/TestDriver.h"
#include "info/AboutBoxModel.h"
#include "lists/ReviewPass.h"
#include "lists/ShowQuestionList.h"
#include "program/ProgramState.h"
#include "program/SettingsStore.h"
#include "program/Twips.h"
#include "program/UiHost.h"
#include "records/ScoreFile.h"
#include "records/StudentName.h"
#include "records/StudentWindowCommand.h"
#include "shell/CommandLinePath.h"
#include "shell/ReadQuestionFile.h"

namespace {
const QString kTitle = QStringLiteral("Mnemora Win");
const QString kHelpStart = QStringLiteral("F2キーでテストが始まります。");

// The driver's 1-based arrays as the list takes them, from position 1.
ReviewPass reviewPassOf(const TestState& test, int length) {
    ReviewPass pass;
    // Each array is copied from index 1, skipping the unused slot 0, and an empty array stays
    // empty. For example, a TestOrder of {0,7,3} gives the order {7,3}.
    if (!test.TestOrder.empty())
        pass.order.assign(test.TestOrder.begin() + 1, test.TestOrder.end());
    if (!test.TestResults.empty())
        pass.results.assign(test.TestResults.begin() + 1, test.TestResults.end());
    if (!test.TestAnswers.empty())
        pass.answers.assign(test.TestAnswers.begin() + 1, test.TestAnswers.end());
    pass.length = length;
    return pass;
}
}  // namespace

MainWindowModel::MainWindowModel(ProgramState& state, UiHost& host, SettingsStore& settings,
                                 TestDriver& driver)
    : state_(state),
      host_(host),
      settings_(settings),
      driver_(driver),
      progress_(state, settings, host) {
    // The driver writes its help text straight into helpLine_, so the next redraw shows it; both
    // lambdas capture this.
    driver_.windows.helpLine = [this](const QString& text) { helpLine_ = text; };
    // The review pass is built when the driver asks, from the test state and TestLength at that
    // moment.
    driver_.dialogs.reviewList = [this] {
        ShowReviewList(state_, settings_, reviewPassOf(driver_.test(), state_.TestLength),
                       dialogs.questionList);
    };
}

const QString& MainWindowModel::studentName() const { return state_.CurrentStudent; }

void MainWindowModel::load(const QString& programFolder) {
    state_.StudyStartTime = host_.now();
    state_.Marks.fill();
    caption_ = kTitle;
    state_.TeiStepUp = 1;
    state_.TeiStepDown = 2;
    // A trailing slash is guaranteed so that file names can be appended directly, e.g. "/opt/app"
    // becomes "/opt/app/".
    state_.ProgramFolder = programFolder.endsWith(u'/') ? programFolder : programFolder + u'/';
    // Both values default to 15 when nothing is stored, and they are what placesToSave keeps when
    // the platform reports no positions.
    left_ = settings_.readNumber(QStringLiteral("Window"), QStringLiteral("Left"), 15);
    top_ = settings_.readNumber(QStringLiteral("Window"), QStringLiteral("Top"), 15);
    state_.CurrentStudent = storableStudentName(settings_.readText(
        QStringLiteral("Student"), QStringLiteral("LastStudentName"), QString()));
    helpLine_ = kHelpStart;
}

void MainWindowModel::startUp(const QString& programFolder, const QStringList& arguments,
                              const std::function<void()>& loadWindows) {
    load(programFolder);
    loadWindows();
    // Blanks in an unquoted path split it into several arguments: the whole line is one path.
    openCommandLine(arguments.join(u' '));
}

void MainWindowModel::openCommandLine(const QString& argumentText) {
    const auto file = ResolveCommandLinePath(argumentText, host_.currentFolder());
    // An argument that resolves to no file leaves the state as it was and reads nothing.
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
    // A cancelled dialog sets LoadStatus to 0, which keeps readStartMenu from starting a test.
    if (chosen.isEmpty()) {
        state_.LoadStatus = 0;
        return;
    }
    // The next dialog starts in the folder of this choice.
    host_.setCurrentFolder(QFileInfo(chosen).absolutePath());
    state_.LoadStatus = 1;
    // If the loaded file's pending scores cannot be written, LoadStatus returns to 0 and the
    // loaded set is not replaced.
    if (!savePendingScores()) {
        state_.LoadStatus = 0;
        return;
    }
    state_.QuestionSet.FilePath = chosen;
    // The name is everything after the last '/'. With no '/', lastIndexOf gives -1 and mid(0)
    // keeps the whole string.
    state_.QuestionSet.FileName = chosen.mid(chosen.lastIndexOf(u'/') + 1);
    OpenQuestionFile();
}

void MainWindowModel::readStartMenu() {
    readMenu();
    // A test starts only when LoadStatus is still 1 after the read, the same value
    // OpenQuestionFile treats as an open file.
    if (state_.LoadStatus == 1) driver_.StartTest();
}

void MainWindowModel::startMenu() {
    // The same menu state that enables the entry is checked here, so the shortcut cannot start a
    // test while the entry is disabled.
    if (menus().Start) driver_.StartTest();
}

QString MainWindowModel::droppedFile(const QList<QUrl>& urls) {
    if (urls.isEmpty() || !urls.first().isLocalFile()) return {};
    return urls.first().toLocalFile();
}

void MainWindowModel::dropFiles(const QList<QUrl>& urls) {
    const QString first = droppedFile(urls);
    // Drops are ignored while a test runs, and also for files without a question-file extension,
    // before any scores are written.
    if (first.isEmpty() || state_.TestRunning) return;
    if (!HasQuestionFileExtension(first)) return;
    if (!savePendingScores()) return;
    const QuestionFileName file = SplitQuestionFilePath(first, host_.currentFolder());
    state_.QuestionSet.FileName = file.FileName;
    state_.QuestionSet.FilePath = file.FilePath;
    OpenQuestionFile();
}

bool MainWindowModel::savePendingScores() {
    // With nothing dirty, no write is tried and the result is true.
    return !state_.ScoresDirty || WriteScores(state_, host_);
}

void MainWindowModel::OpenQuestionFile() {
    ReadQuestionFile(state_, host_);
    // The progress model is told about the new statistics even when the read failed.
    progress_.statisticsReplaced();
    state_.FileOpen = state_.LoadStatus == 1;
    if (!state_.FileOpen) {
        caption_ = kTitle;
        return;
    }
    // For example, "Mnemora Win - words.mnr " followed by the set's title.
    caption_ = kTitle + QStringLiteral(" - ") + state_.QuestionSet.FileName + u' ' +
               state_.QuestionSet.Title;
    state_.TestSettingsFromDefaults = true;
    helpLine_ = kHelpStart;
}

void MainWindowModel::markinMenu() {
    ShowStudentWindow(state_, host_, dialogs.student);
    // After the student window returns, the progress model is told its statistics were replaced,
    // whatever was done there.
    progress_.statisticsReplaced();
}

void MainWindowModel::showAllQListMenu() {
    if (menus().ShowAllQList) ShowAllQuestionsList(state_, settings_, dialogs.questionList);
}

void MainWindowModel::showProgressMenu() {
    if (!menus().ShowProgress) return;
    progress_.open();
    // The progress model is opened even when no window function has been set.
    if (dialogs.studyProgress) dialogs.studyProgress(progress_);
}

void MainWindowModel::refreshProgress() {
    const TestState& test = driver_.test();
    // Position 0, or a position past the end of TestOrder, counts as no card. For example, with a
    // TestOrder of size 4, position 3 gives TestOrder[3] and position 4 gives 0.
    const bool onCard = state_.TestRunning && test.TestPos >= 1 &&
                        static_cast<size_t>(test.TestPos) < test.TestOrder.size();
    progress_.refresh(onCard ? test.TestOrder[static_cast<size_t>(test.TestPos)] : 0);
}

void MainWindowModel::studentNameClicked() {
    if (menus().Markin) markinMenu();
}

QUrl MainWindowModel::manualUrl() const {
    return QUrl::fromLocalFile(state_.ProgramFolder + QStringLiteral("mnrw.htm"));
}

void MainWindowModel::showDocMenu() { host_.shellOpen(manualUrl()); }

QString MainWindowModel::refinetCaption(int index) {
    static const std::array<QString, 3> captions = {QStringLiteral("問題ファイルの書き方(&F)"),
                                                    QStringLiteral("作者のホームページを見る(&P)"),
                                                    QStringLiteral("作者にメールを出す(&M)")};
    // at() throws std::out_of_range for any index outside 0..2.
    return captions.at(static_cast<size_t>(index));
}

// The program has no web site or mail address: the links lead to the bundled manual.
// The fragment stays apart from the path, so a "#" in the program's folder stays a file name.
QUrl MainWindowModel::refinetTarget(int index) const {
    static const std::array<QString, 3> sections = {QStringLiteral("format"), QStringLiteral("faq"),
                                                    QStringLiteral("contact")};
    QUrl url = manualUrl();
    // Indices 0, 1 and 2 give the format, faq and contact fragments of the manual's URL.
    url.setFragment(sections.at(static_cast<size_t>(index)));
    return url;
}

void MainWindowModel::refinetMenu(int index) { host_.shellOpen(refinetTarget(index)); }

void MainWindowModel::aboutMenu() {
    AboutBoxModel about(host_);
    runModal(dialogs.about, about);
}

bool MainWindowModel::testPanelVisible() const { return state_.TestRunning; }

const StatusPanel& MainWindowModel::statusPanel() const { return state_.Panel; }

void MainWindowModel::StopTest() {
    if (state_.TestRunning) driver_.StopTest();
}

void MainWindowModel::windowStateChanged(bool minimised) {
    if (!state_.TestRunning) return;
    // This applies only while a test runs. A minimised window picks minimise, otherwise restore is
    // used; an unset function does nothing.
    const auto& change = minimised ? testWindows.minimise : testWindows.restore;
    if (change) change();
}

bool MainWindowModel::closeRequested(const QuitPlaces& places) {
    // Once quit returns true, later requests skip every question and save. A refused quit leaves
    // the flag false, so the next close asks again.
    if (!quitAccepted_) quitAccepted_ = quit(places);
    return quitAccepted_;
}

void MainWindowModel::sessionEnding(const QuitPlaces& places) {
    saveSettings(places);
    // A running test goes on if the logout is cancelled; its answers so far are kept now.
    if (state_.ScoresDirty || state_.TestRunning) WriteScores(state_, host_);
}

QString MainWindowModel::quitOnSignal(const QuitPlaces& places) {
    if (testWindows.dropKeyboard) testWindows.dropKeyboard();  // as at quit: its place not kept
    StopTest();
    saveSettings(places);
    // Unlike quit, a failed save here is returned as text rather than asked about.
    const QString reason = state_.ScoresDirty ? SaveScores(state_) : QString();
    if (testWindows.unload) testWindows.unload();
    // A close that arrives after the signal then ends the program at once.
    quitAccepted_ = true;
    return reason;
}

QuitPlaces MainWindowModel::placesToSave(bool platformReportsPositions, const ScreenPlaces& screen,
                                         double timeLeft, double timeTop) const {
    // Without positions, the main window keeps the place it read at load, and the timer window
    // keeps the place it was given.
    if (!platformReportsPositions) return {left_, top_, timeLeft, timeTop};
    // Screen pixels are converted to twips, the unit of the values load reads back.
    return {pixelsToTwips(screen.mainX), pixelsToTwips(screen.mainY), pixelsToTwips(screen.timeX),
            pixelsToTwips(screen.timeY)};
}

void MainWindowModel::saveSettings(const QuitPlaces& places) {
    settings_.writeNumber(QStringLiteral("Window"), QStringLiteral("Left"), places.mainLeft);
    settings_.writeNumber(QStringLiteral("Window"), QStringLiteral("Top"), places.mainTop);
    settings_.writeNumber(QStringLiteral("StudyTime"), QStringLiteral("Left"), places.timeLeft);
    settings_.writeNumber(QStringLiteral("StudyTime"), QStringLiteral("Top"), places.timeTop);
    settings_.writeText(QStringLiteral("Student"), QStringLiteral("LastStudentName"),
                        state_.CurrentStudent);
    // The progress model learns of the quit only after the places and the student name are
    // written.
    progress_.quitting();
}

bool MainWindowModel::quit(const QuitPlaces& places) {
    if (state_.TestRunning) {
        MessageRequest ask;
        ask.text = QStringLiteral("テストの途中ですが、終了していいですか？");
        ask.title = QStringLiteral("Mnemora Win の終了");
        ask.buttons = MessageButtons::YesNo;
        ask.icon = MessageIcon::Question;
        // No is the default button, so pressing Enter keeps the program running.
        ask.secondButtonDefault = true;
        if (host_.messageBox(ask) != MessageAnswer::Yes) return false;
        // A keyboard still open at quit keeps no place; only its own close and a stop save it.
        if (testWindows.dropKeyboard) testWindows.dropKeyboard();
        // The answers of the running test are kept like those of a stopped one.
        StopTest();
    }
    // Settings are written before the score write. If that write fails and the user refuses to
    // quit, the settings stay saved and the test stays stopped.
    saveSettings(places);
    if (state_.ScoresDirty && !WriteScores(state_, host_)) {
        MessageRequest ask;
        ask.text = QStringLiteral(
            "成績を保存できませんでした。\n終了すると今回の成績は失われます。終了していいですか？");
        ask.buttons = MessageButtons::YesNo;
        ask.icon = MessageIcon::Exclamation;
        ask.secondButtonDefault = true;
        if (host_.messageBox(ask) != MessageAnswer::Yes) return false;
    }
    // Test windows are unloaded only once quitting goes ahead.
    if (testWindows.unload) testWindows.unload();
    return true;
}
