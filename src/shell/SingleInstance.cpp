#include "shell/SingleInstance.h"

#include <QDir>

bool SingleInstance::acquire(const QString& lockFolder) {
    QDir().mkpath(lockFolder);
    lock_ = std::make_unique<QLockFile>(lockFolder + QStringLiteral("/mnemora-win.lock"));
    // A lock left by a crashed copy is stale and is taken over.
    return lock_->tryLock(0);
}
