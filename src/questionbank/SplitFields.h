#pragma once

#include <QChar>
#include <QString>
#include <array>

using FieldSlots = std::array<QString, 11>;

// Writes the pieces of `text` between `separator`s into fields 0, 1, ... and
// returns the number of the last slot written. After slot 10 the rest of the
// text is dropped. Slots past the last one written keep what the caller put there.
int SplitFields(const QString& text, FieldSlots& fields, QChar separator);
