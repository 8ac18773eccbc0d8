#pragma once
// The cells of a worksheet that can be looked up: rows 1 to 501 of columns A to Z, nothing more. A cell holds
// its text or the index of its shared string, so a text shared by many cells is held once.

#include "spreadsheet/WorkbookText.h"

#include <QByteArray>
#include <QString>

#include <string_view>
#include <vector>

namespace ApplicationSettings {

class CellTable {
public:
    static constexpr int Rows = 501;
    static constexpr int Columns = 26;
    // The most text the table holds; a worksheet needing more fails to read rather than exhaust memory.
    static constexpr qsizetype MaxTextBytes = qsizetype(32) << 20;

    // A cell's content: a shared string, or text of its own.
    struct Value {
        qint32 shared = -1;
        quint32 offset = 0;
        quint32 length = 0;
    };

    CellTable() = default;
    explicit CellTable(SharedStringTable sharedStrings);

    static bool holds(qint64 row, int column) { return row >= 1 && row <= Rows && column >= 0 && column < Columns; }
    // Stores a text in the table's block (false when it is full) for a value of it.
    bool storeText(std::string_view text, Value& value);
    // Sets a cell that `holds`; false when it already has a value.
    bool set(qint64 row, int column, const Value& value, quint64 ordinal);
    // Drops every cell set after the given ordinal.
    void dropAfter(quint64 ordinal);

    bool contains(qint64 row, int column) const;
    // The cell's text by row (from 1) and column (from 0); the empty text for a cell without value.
    QString value(qint64 row, int column) const;
    QString text(const Value& value) const;
    // The cell's text by reference such as "B12"; the empty text beyond the table.
    QString value(const QString& reference) const;
    bool contains(const QString& reference) const;
    qsizetype size() const { return m_count; }

private:
    struct Slot {
        Value value;
        quint64 ordinal = 0;
        bool present = false;
    };
    const Slot* slot(qint64 row, int column) const;

    SharedStringTable m_shared;
    std::vector<Slot> m_slots;
    QByteArray m_text;
    qsizetype m_count = 0;
};

} // namespace ApplicationSettings
