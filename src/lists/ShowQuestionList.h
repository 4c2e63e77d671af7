#pragma once

#include "program/ModalWindow.h"

struct ProgramState;
struct ReviewPass;
class QuestionListModel;
class SettingsStore;

// The end menu's "問題のおさらい": the pass that has just ended, shown modally.
void ShowReviewList(const ProgramState& state, SettingsStore& settings, const ReviewPass& pass,
                    const ModalWindow<QuestionListModel>& window);

// The main menu's M_ShowAllQList: every question with the current student's figures.
void ShowAllQuestionsList(const ProgramState& state, SettingsStore& settings,
                          const ModalWindow<QuestionListModel>& window);
