#pragma once

#include <QString>

// What a question-file reader made of its input. A refusal carries the one
// message box text the loader shows; a silent refusal shows none.
struct ReadOutcome {
    enum class Kind { Loaded, Silent, Refused };
    Kind kind = Kind::Loaded;
    QString message;
    // The same failure told to an author on the terminal, where the box says less (or names
    // the file, which the terminal line names already); "" when the box's text serves.
    QString terminal;

    static ReadOutcome loaded() { return {}; }
    static ReadOutcome silent() { return {Kind::Silent, {}, {}}; }
    static ReadOutcome refused(const QString& text) { return {Kind::Refused, text, {}}; }
    // The load-failure message with a description of what was wrong and where.
    static ReadOutcome failure(const QString& description) {
        return refused(QStringLiteral("読み込みに失敗しました。\n(") + description +
                       QStringLiteral(")"));
    }
    ReadOutcome toldOnTerminalAs(const QString& description) const {
        ReadOutcome told = *this;
        told.terminal = failure(description).message;
        return told;
    }
    bool ok() const { return kind == Kind::Loaded; }
};
