#pragma once

#include <QString>
#include <functional>

#include "program/WindowPlace.h"

class MarkupSurface;
class SettingsStore;

// frmDisplay's logic: the question card. It keeps its place and size (outer, in twips), fits its
// drawing area `Display` to the window and asks its owner to redraw after every resize. Created
// once; the owner shows, hides and finally unloads it.
class QuestionCardModel {
  public:
    explicit QuestionCardModel(SettingsStore& settings);

    // Place and size from the store (section "QuestionCard").
    void load();
    // Writes the place and size back; only the program's quit does this.
    void unload();

    // The window moved or was resized by the learner or the window manager (outer edges).
    void placeChanged(double left, double top, double width, double height);
    // The inner area changed: `Display` takes that size, then the owner redraws.
    void resized(double innerWidth, double innerHeight);

    void show();
    void hide();
    bool visible() const { return visible_; }

    // The owner's `Test_Reprint`, run after every resize.
    void setReprint(std::function<void()> reprint) { reprint_ = std::move(reprint); }
    // The window hands in its drawing area; tests hand in a recording surface.
    void attachSurface(MarkupSurface* surface) { surface_ = surface; }
    // `Display`: what the owner clears and draws the question on. Null before a window exists.
    MarkupSurface* surface() const { return surface_; }

    // Clears `Display` and draws the card's markup on it; the spoken description follows.
    void drawQuestion(const QString& markup);
    // Clears `Display` and forgets the description.
    void clear();
    // Sets the spoken description from a card's markup, for owners that draw on the surface
    // themselves.
    void setQuestionText(const QString& markup);

    QString caption() const { return QStringLiteral("問題カード"); }
    QString displayToolTip() const { return QStringLiteral("問題"); }
    QString accessibleName() const { return caption(); }
    // The question's plain text, escapes removed.
    const QString& displayDescription() const { return description_; }

    double left() const { return place_.Left; }
    double top() const { return place_.Top; }
    double width() const { return place_.Width; }
    double height() const { return place_.Height; }
    double displayWidth() const { return displayWidth_; }
    double displayHeight() const { return displayHeight_; }

    // The window redraws from the model after a change it did not cause itself.
    std::function<void()> changed;

  private:
    void notify();

    SettingsStore& settings_;
    MarkupSurface* surface_ = nullptr;
    std::function<void()> reprint_;
    QString description_;
    bool visible_ = false;
    static constexpr WindowPlace kDefaultPlace{915, 2535, 7605, 2700};
    WindowPlace place_ = kDefaultPlace;
    double displayWidth_ = 0;
    double displayHeight_ = 0;
};
