#pragma once

#include <QtGlobal>

class UiHost;

// How long a key press does nothing after a window changed what it asks for: a held or bounced
// key, or a second press meant for the previous question, must not answer the new one.
constexpr qint64 kKeyGuardMs = 300;

// The guard time of one window, on the host's monotonic clock. Mouse clicks are deliberate and
// never consult it.
class KeyGuard {
  public:
    explicit KeyGuard(UiHost& host) : host_(host) {}

    // The window now asks for something else: keys wait out the guard time again.
    void restart();
    // True while a key press must do nothing.
    bool blocksKeys() const;

  private:
    UiHost& host_;
    qint64 changedAt_ = 0;
    bool started_ = false;
};
