#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

#include "program/MarkTables.h"
#include "program/QuestionSet.h"
#include "program/Questions.h"
#include "program/StatusPanel.h"

// The program-wide values, owned by the application and handed to the models by reference.
struct ProgramState {
    ::QuestionSet QuestionSet;
    ::Questions Questions;

    QString CurrentStudent;
    QString ProgramFolder;  // ends in "/"
    QDateTime StudyStartTime;
    int16_t TeiStepUp = 1;
    int16_t TeiStepDown = 2;
    MarkTables Marks;

    int16_t LoadStatus = 0;
    bool SetLoaded = false;
    // The last open succeeded: the test commands and the question list are available.
    bool FileOpen = false;

    // Score file: how the next save writes, and whether there is anything to write.
    int16_t ScoreMode = 1;  // 0 update record StudentIndex, 1 create anew, 2 append
    int16_t StudentIndex = 0;
    bool ScoresDirty = false;

    bool TestRunning = false;
    // The settings dialog's next showing starts from the defaults (a new file was opened).
    bool TestSettingsFromDefaults = true;
    // What the settings dialog's Start left besides ImpSel, KindSel and TeiLimit.
    int16_t TestLength = 0;
    int16_t OrderMode = 0;
    int16_t MatchCount = 0;
    StatusPanel Panel;

    // The running test, shared by the driver and the answer window.
    int16_t GoalCount = 0;
    int16_t PendingAction = 0;  // 0 none, 1 judge, 2 next question
    bool AwaitingAnswer = false;
    int16_t CorrectChoice = 0;  // 1..5 in five-choice mode
    bool SelfJudged = false;
    int16_t SelfVerdict = 0;  // 1 correct, 0 wrong
};
