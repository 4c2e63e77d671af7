#pragma once

#include <QString>
#include <QStringList>

#include "shell/UiHost.h"

struct ProgramState;
class SettingsStore;

// Which menu entries are enabled; the rest are always enabled.
struct MainMenuState {
    bool ReadStart = true;
    bool Start = false;
    bool Read = true;
    bool Quit = false;
    bool Markin = true;
    bool ShowAllQList = false;
};

// Everything the main window shows and does, without widgets.
class MainWindowModel {
public:
    MainWindowModel(ProgramState& state, UiHost& host, SettingsStore& settings);

    // Start-up: program-wide values, the window's place, the last student, then the
    // question file named by `argumentText` (the whole command line, one path).
    void load(const QString& argumentText, const QString& programFolder);

    void readMenu();       // M_Read, F4: the Open dialog
    void readStartMenu();  // M_ReadStart, F2: the Open dialog, then a test
    static bool acceptsDrag(bool offersFiles) { return offersFiles; }
    void dropFiles(const QStringList& paths);
    void OpenQuestionFile();

    const QString& caption() const { return caption_; }
    const QString& helpLine() const { return helpLine_; }
    const QString& studentName() const;
    const MainMenuState& menus() const { return menus_; }
    double left() const { return left_; }
    double top() const { return top_; }

    static QList<FileFilter> openFilters();

private:
    // Writes pending statistics of the file still loaded; false when that failed,
    // and then nothing may replace the loaded set.
    bool savePendingScores();

    ProgramState& state_;
    UiHost& host_;
    SettingsStore& settings_;
    QString caption_ = QStringLiteral("Mnemora Win");
    QString helpLine_;
    MainMenuState menus_;
    double left_ = 15;
    double top_ = 15;
};
