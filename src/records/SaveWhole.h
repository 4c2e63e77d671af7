#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at `path` with `bytes` through a temporary file in the same folder,
// so a failure leaves the old file whole. Returns "" on success, else the reason.
QString SaveWhole(const QString& path, const QByteArray& bytes);
