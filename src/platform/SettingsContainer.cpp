#include "platform/SettingsContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

#include <cstdio>

namespace platform {

namespace {

// What a value reads back as from the settings file: the file keeps texts, byte arrays and lists of texts.
bool ReadsBackAs(const QVariant& read, const QVariant& written)
{
    switch (written.typeId()) {
    case QMetaType::QByteArray: return read.toByteArray() == written.toByteArray();
    case QMetaType::QStringList: return read.toStringList() == written.toStringList();
    default: return read.toString() == written.toString();
    }
}

} // namespace

SettingsContainer::SettingsContainer(const QString& fileName) : m_path(QFileInfo(fileName).absoluteFilePath())
{
    const QSettings stored(m_path, QSettings::IniFormat);
    for (const QString& key : stored.allKeys())
        m_values.insert(key, stored.value(key));
}

SettingsContainer::~SettingsContainer()
{
    sync();
}

bool SettingsContainer::contains(const QString& key) const
{
    return m_values.contains(key);
}

QVariant SettingsContainer::value(const QString& key) const
{
    return m_values.value(key);
}

void SettingsContainer::setValue(const QString& key, const QVariant& value)
{
    m_values.insert(key, value);
    m_removed.remove(key);
    m_changed.insert(key);
    sync();
}

void SettingsContainer::remove(const QString& key)
{
    m_values.remove(key);
    m_changed.remove(key);
    m_removed.insert(key);
    sync();
}

std::optional<QString> SettingsContainer::sync()
{
    if (m_changed.isEmpty() && m_removed.isEmpty())
        return std::nullopt;
    const QString failed =
        QStringLiteral("%1: the settings could not be written completely").arg(QDir::toNativeSeparators(m_path));
    // What another writer put in the file meanwhile stays, as far as this one did not change it.
    QVariantMap values;
    {
        const QSettings stored(m_path, QSettings::IniFormat);
        for (const QString& key : stored.allKeys())
            values.insert(key, stored.value(key));
    }
    for (const QString& key : m_removed)
        values.remove(key);
    for (const QString& key : m_changed)
        values.insert(key, m_values.value(key));

    // Written beside the file, read back from the disk, and only then put in the file's place. The reading
    // goes through a name no settings object has used: one that has, after a failed write, would answer
    // with the values it still means to write instead of what the disk holds.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QString staging;
    {
        QTemporaryFile name(m_path + QStringLiteral(".XXXXXX"));
        name.setAutoRemove(false);
        if (!name.open()) {
            qWarning("tagwright: %s", qUtf8Printable(failed));
            return failed;
        }
        staging = name.fileName();
    }
    const QString checked = staging + QStringLiteral("-read");
    const auto discard = [&] {
        QFile::remove(staging);
        QFile::remove(checked);
        qWarning("tagwright: %s", qUtf8Printable(failed));
        return failed;
    };
    {
        QSettings out(staging, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            out.setValue(it.key(), it.value());
        out.sync();
        if (out.status() != QSettings::NoError)
            return discard();
    }
    if (!QFile::rename(staging, checked))
        return discard();
    {
        const QSettings in(checked, QSettings::IniFormat);
        if (in.status() != QSettings::NoError || in.allKeys().size() != values.size())
            return discard();
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (!in.contains(it.key()) || !ReadsBackAs(in.value(it.key()), it.value()))
                return discard();
        }
    }
    if (std::rename(QFile::encodeName(checked).constData(), QFile::encodeName(m_path).constData()) != 0)
        return discard();
    m_values = values;
    m_changed.clear();
    m_removed.clear();
    return std::nullopt;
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
