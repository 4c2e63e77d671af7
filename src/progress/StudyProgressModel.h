#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "program/QuestionSet.h"
#include "program/WindowPlace.h"
#include "progress/ProgressTally.h"

struct ProgramState;
class SettingsStore;
class UiHost;

// One stack of the chart: a category's (or an importance's) questions in each bar.
struct ProgressSeries {
    QString name;
    std::array<int, kProgressBars> counts{};
    uint32_t colour = 0;   // 0xRRGGBB
    bool hatched = false;  // the palette's second round, told apart by its pattern
};

// The table's cells: the group's name, 問題数, 出題済み, 正解率, 平均定着度.
using ProgressRow = std::array<QString, 5>;

// Everything the window shows.
struct ProgressFigures {
    QString caption;
    std::vector<ProgressSeries> series;
    QStringList headers;
    std::vector<ProgressRow> rows;  // one per series, then the total
    int highestBar = 0;             // the tallest stack
    // The count axis: 0..axisTop in whole steps of 1, 2 or 5 times a power of ten.
    int axisTop = 1;
    int axisStep = 1;
};

// 学習状況: the loaded file's questions by retention level for the current student, stacked
// by category or by importance, with the same figures as a table. Not modal: it follows the
// program while it is open.
class StudyProgressModel {
  public:
    enum class Grouping { Category, Importance };

    StudyProgressModel(const ProgramState& state, SettingsStore& settings, UiHost& host);

    // The menu: the first opening takes the stored place; every question is counted afresh.
    void open();
    // The program redrew after a verdict, a load or a change of student. While the window is
    // open, `answered` (the question a verdict may have just changed, or 0) is counted again,
    // or every question when another file, student or set of categories stands there or
    // `statisticsReplaced` was called; `changed` is called when a figure differs.
    void refresh(int answered = 0);
    // A load or a change of student replaced every question's statistics.
    void statisticsReplaced() { stale_ = true; }
    void setGrouping(Grouping grouping);
    // The window moved or was resized: its outer place in twips.
    void placeChanged(const WindowPlace& place);
    // The window was closed: its place is stored.
    void closed(const WindowPlace& place);
    // The program ends: an open window's place is stored as a closing would store it.
    void quitting();

    // 画像として保存: where the save dialog starts, and what it offers.
    QString suggestedImagePath() const;
    static QString imageFilter();
    // Writes the chart's PNG bytes whole to the chosen path (".png" added when it has no
    // suffix); a failure is reported in a message box. False when cancelled ("") or failed.
    bool saveImage(const QString& chosenPath, const QByteArray& png);

    static QStringList barLabels();
    static QString levelAxisTitle() { return QStringLiteral("定着度"); }
    static QString countAxisTitle() { return QStringLiteral("問題数"); }

    const ProgressFigures& figures() const { return figures_; }
    Grouping grouping() const { return grouping_; }
    bool isOpen() const { return open_; }
    const WindowPlace& place() const { return place_; }

    // Called after `refresh` or `setGrouping` changed a figure; the window redraws.
    std::function<void()> changed;

  private:
    // What decides that every question must be counted again.
    struct Loaded {
        bool fileOpen = false;
        QString filePath;
        QString fileName;
        QString student;
        int questions = 0;
        int upperBound = 0;
        int kinds = 0;
        std::array<QString, kMaxKinds + 1> kindNames;
        bool operator==(const Loaded&) const = default;
    };
    Loaded loaded() const;
    void countAll();
    // Brings the figures up to the tally, changing only what differs; `changed` when anything did.
    void publish();
    // Formats row `index` again unless it shows `name` with these figures; true when it changed.
    bool putRow(size_t index, const QString& name, const GroupTally& tally);

    const ProgramState& state_;
    SettingsStore& settings_;
    UiHost& host_;
    Grouping grouping_ = Grouping::Category;
    ProgressTally tally_;
    Loaded counted_;
    bool stale_ = true;
    QString caption_;
    ProgressFigures figures_;
    std::vector<GroupTally> rowTallies_;  // what each row of the table was formatted from
    bool open_ = false;
    bool placeRead_ = false;
    static constexpr WindowPlace kDefaultPlace{15, 2100, 13500, 7200};
    WindowPlace place_ = kDefaultPlace;
};
