#pragma once

#include "program/ProgramState.h"

// Five questions in two categories, as a load and a score read leave them: one answered
// right last time, one wrong, one never asked, 29 correct of 50, and one without a category.
inline void fillSmallQuestionBank(ProgramState& state) {
    state.Marks.fill();
    state.CurrentStudent = QStringLiteral("花子");
    QuestionSet& set = state.QuestionSet;
    set.FileName = QStringLiteral("sekai.mnr");
    set.KindCount = 2;
    set.KindName[1] = QStringLiteral("アジア");
    set.KindName[2] = QStringLiteral("ヨーロッパ");
    state.Questions.reset(9999);
    struct Record {
        int16_t imp, kind, tei, ask, cor, history;
        const char* question;
        const char* answer;
    };
    const Record records[] = {
        {3, 1, 6, 3, 2, 2 * 81 + 2 * 27 + 1 * 9, "日本", "東京|とうきょう"},
        {2, 2, 3, 2, 1, 1 * 81 + 2 * 27, "イタリア", "?ローマ|ミラノ|ナポリ"},
        {1, 2, 5, 0, 0, 0, "フランス", "?パリ"},
        {5, 1, 9, 50, 29, 242, "中国\\n<b>首都</b>", "北京"},
        {4, 0, 0, 4, 4, 2 * 81 + 2 * 27 + 2 * 9 + 2 * 3, "南極", "なし|"},
    };
    int n = 0;
    for (const Record& r : records) {
        Question& q = state.Questions(++n);
        q.Imp = r.imp;
        q.Kind = r.kind;
        q.Tei = r.tei;
        q.AskCount = r.ask;
        q.CorCount = r.cor;
        q.History = r.history;
        q.Texts[1] = QString::fromUtf8(r.question);
        q.Texts[2] = QString::fromUtf8(r.answer);
    }
    set.QCount = static_cast<int16_t>(n);
}
