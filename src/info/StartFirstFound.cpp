/*
 * Walks the candidates in order and returns the start result of the first one the host finds;
 * later candidates are never tried.
 */
#include "info/StartFirstFound.h"

#include "program/UiHost.h"

bool startFirstFound(UiHost& host, const QList<ProgramCandidate>& candidates) {
    for (const ProgramCandidate& candidate : candidates) {
        const QString path = host.findProgram(candidate.name);
        if (!path.isEmpty()) return host.startProgram(path, candidate.arguments);
    }
    return false;
}
