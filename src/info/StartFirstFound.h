#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class UiHost;

struct ProgramCandidate {
    QString name;  // looked up on the PATH
    QStringList arguments;
};

// Starts the first candidate found on the PATH. False when none is installed or the one
// found would not start: the caller then tells the learner.
bool startFirstFound(UiHost& host, const QList<ProgramCandidate>& candidates);
