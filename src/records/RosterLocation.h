#pragma once

#include <QString>

// Where "student.dat" lives: beside the program when its folder is writable (a copy run from its
// own folder), else in the per-user data folder, which is created when missing.
// `programFolder` ends in "/".
QString RosterFilePath(const QString& programFolder);
