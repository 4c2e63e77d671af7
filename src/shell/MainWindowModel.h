#pragma once

#include <QString>
#include <QStringList>

#include <array>

#include "program/UiHost.h"
#include "shell/MainMenuState.h"
#include "shell/MainWindowDialogs.h"

struct ProgramState;
struct StatusPanel;
class SettingsStore;

// Where the windows that the quit routine saves stand now, in twips.
struct QuitPlaces {
    double mainLeft = 15;
    double mainTop = 15;
    double timeLeft = 4035;
    double timeTop = 2070;
};

// Everything the main window shows and does, without widgets.
class MainWindowModel {
public:
    MainWindowModel(ProgramState& state, UiHost& host, SettingsStore& settings);

    // Start-up: program-wide values, the window's place and the last student.
    void load(const QString& programFolder);
    // The question file named by `argumentText` (the whole command line, one path).
    void openCommandLine(const QString& argumentText);

    void readMenu();       // M_Read, F4: the Open dialog
    void readStartMenu();  // M_ReadStart, F2: the Open dialog, then a test
    static bool acceptsDrag(bool offersFiles) { return offersFiles; }
    void dropFiles(const QStringList& paths);
    void OpenQuestionFile();

    void markinMenu();         // M_Markin: the student window
    void studentNameClicked();  // only while M_Markin is enabled
    void showDocMenu();         // M_ShowDoc, F1: the manual
    void refinetMenu(int index);  // M_Refinet(0..2)
    void aboutMenu();           // M_About
    void StopTest();            // M_Quit, F5

    // The quit routine (F9, the close box). Returns true when the program may end.
    // `interactive` is false when the desktop session is ending: nothing is asked then.
    bool quit(const QuitPlaces& places, bool interactive = true);

    const QString& caption() const { return caption_; }
    const QString& helpLine() const { return helpLine_; }
    const QString& studentName() const;
    MainMenuState menus() const { return MainMenuState::of(state_); }
    bool testPanelVisible() const;
    const StatusPanel& statusPanel() const;
    double left() const { return left_; }
    double top() const { return top_; }

    // The modal windows the menus open; the program fills it with its Qt windows.
    MainWindowDialogs dialogs;

    static QList<FileFilter> openFilters();
    static QString refinetCaption(int index);
    QString refinetTarget(int index) const;

private:
    // Writes pending statistics of the file still loaded; false when that failed,
    // and then nothing may replace the loaded set.
    bool savePendingScores();

    ProgramState& state_;
    UiHost& host_;
    SettingsStore& settings_;
    QString caption_ = QStringLiteral("Mnemora Win");
    QString helpLine_;
    double left_ = 15;
    double top_ = 15;
};
