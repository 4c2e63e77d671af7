#pragma once

#include <QtGlobal>

// How long a key press does nothing after a window changed what it asks for: a held or bounced
// key, or a second press meant for the previous question, must not answer the new one.
constexpr qint64 kKeyGuardMs = 300;
