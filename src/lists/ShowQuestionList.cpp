/*
 * Each showing builds a new QuestionListModel over the settings, loads it, fills it with the ended
 * pass or with every question, and runs it in the given window function, which may be empty.
 */
#include "lists/ShowQuestionList.h"

#include "lists/QuestionListModel.h"

void ShowReviewList(const ProgramState& state, SettingsStore& settings, const ReviewPass& pass,
                    const ModalWindow<QuestionListModel>& window) {
    QuestionListModel model(settings);
    model.load();
    model.fillReviewList(state, pass);
    runModal(window, model);
}

void ShowAllQuestionsList(const ProgramState& state, SettingsStore& settings,
                          const ModalWindow<QuestionListModel>& window) {
    QuestionListModel model(settings);
    model.load();
    model.fillAllQuestionsList(state);
    runModal(window, model);
}
