#include "platform/SettingsContainer.h"

#include <QLocale>

namespace platform {

SettingsContainer::SettingsContainer(const QString& fileName)
    : m_settings(std::make_unique<QSettings>(fileName, QSettings::IniFormat))
{
}

bool SettingsContainer::contains(const QString& key) const
{
    return m_settings->contains(key);
}

QVariant SettingsContainer::value(const QString& key) const
{
    return m_settings->value(key);
}

void SettingsContainer::setValue(const QString& key, const QVariant& value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
}

void SettingsContainer::remove(const QString& key)
{
    m_settings->remove(key);
    m_settings->sync();
}

void SettingsContainer::sync()
{
    m_settings->sync();
}

std::optional<bool> SettingsContainer::boolValue(const QString& key) const
{
    const QVariant v = value(key);
    if (!v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString text = v.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const long long n = text.toLongLong(&ok);
    if (ok)
        return n != 0;
    return std::nullopt;
}

std::optional<int> SettingsContainer::intValue(const QString& key) const
{
    const QVariant v = value(key);
    if (!v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (ok)
        return n;
    return std::nullopt;
}

std::optional<double> SettingsContainer::doubleValue(const QString& key) const
{
    const QVariant v = value(key);
    if (!v.isValid())
        return std::nullopt;
    // Settings are written by this program in the C locale; never read them in the user's culture.
    bool ok = false;
    const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
    if (ok)
        return d;
    return std::nullopt;
}

std::optional<QString> SettingsContainer::stringValue(const QString& key) const
{
    const QVariant v = value(key);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

} // namespace platform
