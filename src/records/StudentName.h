#pragma once

#include <QString>

// The name as a score file's 20-byte name field holds it: through code page 932 and back,
// cut to 20 bytes. Names are compared in this form, or a student's record is never found.
QString storableStudentName(const QString& name);
