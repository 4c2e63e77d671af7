#pragma once

#include <QtGlobal>

// Tells a held key's repeats from fresh presses. Qt flags repeats only where the X server
// reports them as such; elsewhere (Xvfb, servers without detectable auto-repeat) a held key
// arrives as release and press pairs with one time stamp, which no finger can make.
class HeldKey {
  public:
    // A press this close to the key's release is its repeat: the server stamps both at once,
    // while scripted typing (xdotool's 12 ms) and fingers leave a wider gap.
    static constexpr quint64 kRepeatGapMs = 2;

    // A time stamp of 0 is unknown: input methods (fcitx5) pass keys on without one, and then
    // only Qt's own flag tells.
    void released(int key, quint64 timestamp);
    // A press of `key`: true when it repeats a key held down.
    bool repeats(int key, quint64 timestamp, bool flaggedAsRepeat) const;

  private:
    int key_ = 0;
    quint64 releasedAt_ = 0;
    bool seen_ = false;
};
