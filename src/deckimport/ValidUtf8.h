#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

// The text of bytes that are plain valid UTF-8, the same as QString::fromUtf8 gives, in a
// fraction of its time on Japanese text; nothing for anything else (bad or overlong sequences,
// surrogates, noncharacters, a leading byte-order mark), which Qt's decoder is left to judge.
std::optional<QString> decodeValidUtf8(QByteArrayView bytes);
