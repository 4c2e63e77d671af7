#pragma once

#include <QtGlobal>

// Tells a held key's repeats from fresh presses. Qt flags repeats only where the X server
// reports them as such; elsewhere (Xvfb, servers without detectable auto-repeat) a held key
// arrives as release and press pairs with one time stamp, which no finger can make.
class HeldKey {
  public:
    // Events within this many milliseconds of the key's release are its repeats.
    static constexpr quint64 kRepeatGapMs = 10;

    void released(int key, quint64 timestamp);
    // A press of `key`: true when it repeats a key held down.
    bool repeats(int key, quint64 timestamp, bool flaggedAsRepeat) const;

  private:
    int key_ = 0;
    quint64 releasedAt_ = 0;
    bool seen_ = false;
};
