/*
 * Takes the host clock at each restart; keys are blocked only once a restart has happened, and
 * then for kKeyGuardMs after it.
 */
#include "program/KeyGuard.h"

#include "program/UiHost.h"

void KeyGuard::restart() {
    changedAt_ = host_.monotonicMs();
    started_ = true;
}

bool KeyGuard::blocksKeys() const {
    return started_ && host_.monotonicMs() - changedAt_ < kKeyGuardMs;
}
