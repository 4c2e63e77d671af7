#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>
#include <functional>

#include "program/UiHost.h"
#include "progress/StudyProgressModel.h"
#include "shell/MainMenuState.h"
#include "shell/MainWindowDialogs.h"
#include "shell/MainWindowTestWindows.h"
#include "shell/QuitPlaces.h"

struct ProgramState;
struct StatusPanel;
class SettingsStore;
class TestDriver;

// Everything the main window shows and does, without widgets.
class MainWindowModel {
  public:
    // Hands the driver the help line and the review list, which live here.
    MainWindowModel(ProgramState& state, UiHost& host, SettingsStore& settings, TestDriver& driver);

    // Start-up in its order: program-wide values, the window's place and the last student;
    // then `loadWindows` builds the hidden windows; then the question file the arguments name
    // is read, all before the main window is shown.
    void startUp(const QString& programFolder, const QStringList& arguments,
                 const std::function<void()>& loadWindows);
    void load(const QString& programFolder);
    // The question file named by `argumentText` (the whole command line, one path).
    void openCommandLine(const QString& argumentText);

    void readMenu();       // M_Read, F4: the Open dialog
    void readStartMenu();  // M_ReadStart, F2: the Open dialog, then a test
    void startMenu();      // M_Start, F3: the settings, then a test
    // Only a drop whose first item is a local file counts; that file's path, or "".
    static QString droppedFile(const QList<QUrl>& urls);
    void dropFiles(const QList<QUrl>& urls);
    void OpenQuestionFile();

    void markinMenu();            // M_Markin: the student window
    void showAllQListMenu();      // M_ShowAllQList: every question with its figures
    void showProgressMenu();      // M_ShowProgress: the study-progress chart, not modal
    void studentNameClicked();    // only while M_Markin is enabled
    void showDocMenu();           // M_ShowDoc, F1: the manual
    void refinetMenu(int index);  // M_Refinet(0..2)
    void aboutMenu();             // M_About
    void StopTest();              // M_Quit, F5
    // The main window was minimised or came back (restored or activated).
    void windowStateChanged(bool minimised);
    void setHelpLine(const QString& text) { helpLine_ = text; }

    // Any close request (F9, the close box): the quit routine, asked at most once. Returns
    // true when the program may end; after that every further request is granted at once.
    bool closeRequested(const QuitPlaces& places);
    // The desktop session is ending: save everything without asking and keep running, since
    // the logout may still be cancelled; a later close runs the whole quit routine.
    void sessionEnding(const QuitPlaces& places);
    // A quit signal (SIGTERM, SIGINT, SIGHUP): the session end's saves without any question, the
    // running test stopped and the test windows unloaded; the program then ends. Returns "" or
    // why the statistics could not be saved (no message box: nobody may be there to close it).
    QString quitOnSignal(const QuitPlaces& places);
    // Where the windows stand: a platform that cannot report positions keeps the given ones.
    QuitPlaces placesToSave(bool platformReportsPositions, const ScreenPlaces& screen,
                            double timeLeft, double timeTop) const;

    const QString& caption() const { return caption_; }
    const QString& helpLine() const { return helpLine_; }
    const QString& studentName() const;
    MainMenuState menus() const { return MainMenuState::of(state_); }
    bool testPanelVisible() const;
    const StatusPanel& statusPanel() const;
    StudyProgressModel& progress() { return progress_; }
    // Every redraw of the main window: the open study-progress window counts again the question
    // a verdict may have just changed, the one the test stands at.
    void refreshProgress();
    double left() const { return left_; }
    double top() const { return top_; }

    // The modal windows the menus open; the program fills it with its Qt windows.
    MainWindowDialogs dialogs;
    MainWindowTestWindows testWindows;

    static QList<FileFilter> openFilters();
    static QString refinetCaption(int index);
    QUrl manualUrl() const;
    QUrl refinetTarget(int index) const;

  private:
    // Writes pending statistics of the file still loaded; false when that failed,
    // and then nothing may replace the loaded set.
    bool savePendingScores();
    bool quit(const QuitPlaces& places);
    void saveSettings(const QuitPlaces& places);

    ProgramState& state_;
    UiHost& host_;
    SettingsStore& settings_;
    TestDriver& driver_;
    QString caption_ = QStringLiteral("Mnemora Win");
    QString helpLine_;
    double left_ = 15;
    double top_ = 15;
    bool quitAccepted_ = false;
    StudyProgressModel progress_;
};
