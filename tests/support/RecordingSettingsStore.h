#pragma once

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "program/SettingsStore.h"

// A settings store in a temporary ini file that also records the order of its writes.
class RecordingSettingsStore : public SettingsStore {
  public:
    RecordingSettingsStore()
        : SettingsStore(settings_),
          settings_(dir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat) {}

    void writeText(const QString& section, const QString& key, const QString& value) override {
        writes << section + u'/' + key;
        if (onWrite) onWrite();
        SettingsStore::writeText(section, key, value);
    }
    QSettings& raw() { return settings_; }

    QStringList writes;
    std::function<void()> onWrite;

  private:
    QTemporaryDir dir_;
    QSettings settings_;
};
