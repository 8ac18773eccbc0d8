#pragma once
// Helpers of the font catalogue tests: a private local application folder and the fixture fonts.

#include "platform/ApplicationData.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fonttesting {

inline QString fixture(const QString& name)
{
    return QStringLiteral(FONT_FIXTURES "/") + name;
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Points the local application folder at a fresh temporary folder for one test, and back afterwards.
class LocalFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_had = qEnvironmentVariableIsSet("TAGWRIGHT_DATA_DIR");
        m_old = qgetenv("TAGWRIGHT_DATA_DIR");
        qputenv("TAGWRIGHT_DATA_DIR", m_dir.path().toLocal8Bit());
        platform::ApplicationData::ResetForTests();
    }
    void TearDown() override
    {
        if (m_had)
            qputenv("TAGWRIGHT_DATA_DIR", m_old);
        else
            qunsetenv("TAGWRIGHT_DATA_DIR");
        platform::ApplicationData::ResetForTests();
    }

    QString local(const QString& name = QString()) const
    {
        return name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
    }
    QString imported(const QString& name = QString()) const
    {
        const QString folder = m_dir.filePath(QStringLiteral("ImportedFonts"));
        return name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
    }
    // Copies a fixture font into "ImportedFonts" under `name`.
    void import(const QString& fixtureName, const QString& name) const
    {
        QDir().mkpath(imported());
        ASSERT_TRUE(QFile::copy(fixture(fixtureName), imported(name))) << name.toStdString();
    }

private:
    QTemporaryDir m_dir;
    bool m_had = false;
    QByteArray m_old;
};

} // namespace fonttesting
