#pragma once

#include <QString>

#include "program/WindowPlace.h"

class QSettings;

// The per-user store of window places and the last student. Numbers are kept as
// text with a leading blank (" 915"), the form every earlier version wrote.
class SettingsStore {
  public:
    explicit SettingsStore(QSettings& settings) : settings_(settings) {}
    virtual ~SettingsStore() = default;

    QString readText(const QString& section, const QString& key, const QString& fallback) const;
    // A missing key, or text that is not a number, gives the fallback.
    double readNumber(const QString& section, const QString& key, double fallback) const;
    // A failed write is not fatal: the store keeps running and the program goes on.
    virtual void writeText(const QString& section, const QString& key, const QString& value);
    void writeNumber(const QString& section, const QString& key, double value);

    // "Left", "Top", "Height" and "Width" of a section, each with its own fallback.
    WindowPlace readPlace(const QString& section, const WindowPlace& fallback) const;
    // Written in that order.
    void writePlace(const QString& section, const WindowPlace& place);

    // " 915", "-30", " 1.5": a single-precision number's text with its sign place.
    static QString numberText(double value);

  private:
    QSettings& settings_;
};
