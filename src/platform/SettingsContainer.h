#pragma once
// The application's local settings container: typed values under text keys, kept in a settings file of the
// local application folder. The file is read once; every change replaces it only with a file that is known to
// hold all the values, so a full disk keeps the settings saved before.

#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace platform {

class SettingsContainer {
public:
    explicit SettingsContainer(const QString& fileName);
    ~SettingsContainer(); // a change a full disk refused is tried once more
    SettingsContainer(const SettingsContainer&) = delete;
    SettingsContainer& operator=(const SettingsContainer&) = delete;

    bool contains(const QString& key) const;
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // Typed reads. Values stored as text are accepted in their usual forms ("True", "false", "4", "2.5"),
    // since older settings and hand edits hold them that way. Absent or unreadable values give nullopt.
    std::optional<bool> boolValue(const QString& key) const;
    std::optional<int> intValue(const QString& key) const;
    std::optional<double> doubleValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;

    // Writes what changed since the last complete write. None when the file holds every value, else why not
    // (the file then still holds what it held).
    std::optional<QString> sync();

private:
    QString m_path;
    QVariantMap m_values;
    // Keys set or removed here since the last complete write.
    QSet<QString> m_changed;
    QSet<QString> m_removed;
};

} // namespace platform
