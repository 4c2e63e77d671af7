/*
 * Holds the question card's state: its outer place in twips, which is read from and written to the
 * settings store, its inner size, its visibility and the plain-text description of the shown
 * question. Changes to visibility or the description call changed; an inner resize calls the
 * reprint callback instead.
 */
#include "views/QuestionCardModel.h"

#include "program/SettingsStore.h"
#include "views/DrawMarkup.h"
#include "views/MarkupSurface.h"

namespace {

const QString kSection = QStringLiteral("QuestionCard");

}  // namespace

QuestionCardModel::QuestionCardModel(SettingsStore& settings) : settings_(settings) {}

void QuestionCardModel::load() { place_ = settings_.readPlace(kSection, kDefaultPlace); }

void QuestionCardModel::unload() { settings_.writePlace(kSection, place_); }

void QuestionCardModel::placeChanged(double left, double top, double width, double height) {
    place_ = {left, top, width, height};
}

// The size is stored before reprint runs, so the owner's redraw can read the new displayWidth and
// displayHeight.
void QuestionCardModel::resized(double innerWidth, double innerHeight) {
    displayWidth_ = innerWidth;
    displayHeight_ = innerHeight;
    if (reprint_) reprint_();
}

void QuestionCardModel::show() {
    visible_ = true;
    notify();
}

void QuestionCardModel::hide() {
    visible_ = false;
    notify();
}

// Without an attached surface only the description is updated, so it stays in step with what would
// have been drawn.
void QuestionCardModel::drawQuestion(const QString& markup) {
    if (surface_) {
        surface_->clear();
        DrawMarkup(*surface_, markup);
    }
    setQuestionText(markup);
}

void QuestionCardModel::clear() {
    if (surface_) surface_->clear();
    description_.clear();
    notify();
}

void QuestionCardModel::setQuestionText(const QString& markup) {
    description_ = markupPlainText(markup);
    notify();
}

void QuestionCardModel::notify() {
    if (changed) changed();
}
