#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Holds a lock in the user's runtime folder for as long as this copy runs.
class SingleInstance {
  public:
    // False when another copy holds the lock.
    bool acquire(const QString& lockFolder);

  private:
    std::unique_ptr<QLockFile> lock_;
};
