#pragma once

#include <QByteArray>
#include <QList>

struct CommandLineReply;

// `--import SOURCE OUT`: converts a deck from another trainer into the native question file
// OUT, then checks OUT as --check does. Arguments are the file system's bytes.
CommandLineReply RunImportOption(const QList<QByteArray>& files);
