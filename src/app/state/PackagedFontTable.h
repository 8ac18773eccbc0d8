#pragma once
// A table of packaged font files and their family names, built once from constant rows.

#include <QString>
#include <QStringList>

#include <span>

namespace Rad::Iviru::Value {

struct FontTableRow {
    const char16_t* file;
    const char16_t* family;
};

struct PackagedFontTable {
    explicit PackagedFontTable(std::span<const FontTableRow> rows)
    {
        for (const FontTableRow& row : rows) {
            files.append(QString::fromUtf16(row.file));
            families.append(QString::fromUtf16(row.family));
        }
    }

    // The family at the position of the last equal file name; the empty string when there is none.
    QString familyOf(const QString& file) const
    {
        const qsizetype at = files.lastIndexOf(file);
        return at < 0 ? QStringLiteral("") : families.at(at);
    }

    QStringList files;
    QStringList families;
};

} // namespace Rad::Iviru::Value
