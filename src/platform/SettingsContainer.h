#pragma once
// The application's local settings container: typed values under text keys, kept in a settings file of the
// local application folder.

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace platform {

class SettingsContainer {
public:
    explicit SettingsContainer(const QString& fileName);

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

    void sync();

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace platform
