#include "views/QuestionCardModel.h"

#include "program/SettingsStore.h"
#include "views/DrawMarkup.h"
#include "views/MarkupSurface.h"

namespace {

const QString kSection = QStringLiteral("QuestionCard");

}  // namespace

QuestionCardModel::QuestionCardModel(SettingsStore& settings) : settings_(settings) {}

void QuestionCardModel::load() {
    left_ = settings_.readNumber(kSection, QStringLiteral("Left"), 915);
    top_ = settings_.readNumber(kSection, QStringLiteral("Top"), 2535);
    height_ = settings_.readNumber(kSection, QStringLiteral("Height"), 2700);
    width_ = settings_.readNumber(kSection, QStringLiteral("Width"), 7605);
}

void QuestionCardModel::unload() {
    settings_.writeNumber(kSection, QStringLiteral("Left"), left_);
    settings_.writeNumber(kSection, QStringLiteral("Top"), top_);
    settings_.writeNumber(kSection, QStringLiteral("Height"), height_);
    settings_.writeNumber(kSection, QStringLiteral("Width"), width_);
}

void QuestionCardModel::placeChanged(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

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
