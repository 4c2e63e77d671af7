#pragma once

#include <QString>

// What a question-file reader made of its input. A refusal carries the one
// message box text the loader shows; a silent refusal shows none.
struct ReadOutcome {
    enum class Kind { Loaded, Silent, Refused };
    Kind kind = Kind::Loaded;
    QString message;

    static ReadOutcome loaded() { return {}; }
    static ReadOutcome silent() { return {Kind::Silent, {}}; }
    static ReadOutcome refused(const QString& text) { return {Kind::Refused, text}; }
    // The load-failure message with a description of what was wrong and where.
    static ReadOutcome failure(const QString& description) {
        return refused(QStringLiteral("読み込みに失敗しました。\n(") + description +
                       QStringLiteral(")"));
    }
    bool ok() const { return kind == Kind::Loaded; }
};
