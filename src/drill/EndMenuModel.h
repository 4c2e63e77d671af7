#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "program/KeyGuard.h"

struct StatusPanel;
class UiHost;

// The end menu EndMenuF: the comment on the pass just finished and the choice of what comes
// next. Buttons are Command1(0..3) and Command1(5); there is no 4.
class EndMenuModel {
  public:
    // `retryPossible`: a retry pass would keep at least one question.
    EndMenuModel(const StatusPanel& panel, bool retryPossible, UiHost& host);

    static QString caption() { return QStringLiteral("全問終了"); }
    static QString buttonCaption(int index);
    static constexpr std::array<int, 5> kButtons{0, 1, 2, 3, 5};

    // The pass rate in whole percent from the panel's captions, at most 100.
    static QString comment(int correct, int asked);

    const QString& Label1() const { return comment_; }
    bool enabled(int index) const { return index != 0 || retryPossible_; }
    int defaultButton() const { return retryPossible_ ? 0 : 5; }
    // The button that takes the focus on activation, or -1 for the tab order.
    int focusButton() const { return retryPossible_ ? -1 : 5; }

    // The menu appeared: the key that ended the pass, held or pressed twice, must not choose.
    void shown() { keyGuard_.restart(); }
    // A key press on the menu: false when it must do nothing (held, or inside the guard time).
    bool acceptsKey(bool autoRepeat) const { return !autoRepeat && !keyGuard_.blocksKeys(); }

    // A click on Command1(index); Esc and the window's close choose 5.
    void click(int index);
    void cancel() { click(5); }
    bool closed() const { return closed_; }
    // The button chosen, as EndPass reads it from LoadStatus.
    int16_t result() const { return result_; }

  private:
    QString comment_;
    bool retryPossible_;
    bool closed_ = false;
    int16_t result_ = 5;
    KeyGuard keyGuard_;
};
