/*
 * Keeps the cells of a worksheet's lookup area in one flat array and finds them by row and column
 * or by reference. Own texts lie end to end in one byte block, and a value holds an offset and
 * length into it or a shared string's index. For an own text, storeText comes first and fills the
 * value that set then places.
 */
#include "spreadsheet/CellTable.h"

namespace ApplicationSettings {

namespace {

// Row and column (from 0) of a plain reference "B12"; false for anything else.
bool parseReference(const QString& reference, qint64& row, int& column)
{
    qsizetype at = 0;
    int letters = 0;
    column = 0;
    // Letters count from A = 1: "AB" gives 1 * 26 + 2 = 28, less one is column 27. A fourth letter
    // is left over and makes the number fail.
    while (at < reference.size() && reference[at] >= u'A' && reference[at] <= u'Z' && letters < 3) {
        column = column * 26 + (reference[at].unicode() - u'A' + 1);
        ++at;
        ++letters;
    }
    bool ok = false;
    row = reference.mid(at).toLongLong(&ok);
    --column;
    // The number conversion accepts a sign, which a reference must not have: "B+12" is turned down
    // here.
    return letters > 0 && ok && at < reference.size() && reference[at] != u'+' && reference[at] != u'-';
}

} // namespace

CellTable::CellTable(SharedStringTable sharedStrings)
    : m_shared(std::move(sharedStrings)), m_slots(size_t(Rows) * Columns)
{
}

bool CellTable::storeText(std::string_view text, Value& value)
{
    // Checked before anything changes; the limit also keeps offsets within 32 bits.
    if (m_text.size() + qsizetype(text.size()) > MaxTextBytes)
        return false;
    value.shared = -1;
    value.offset = quint32(m_text.size());
    value.length = quint32(text.size());
    m_text.append(text.data(), qsizetype(text.size()));
    return true;
}

bool CellTable::set(qint64 row, int column, const Value& value, quint64 ordinal)
{
    // The caller must have checked `holds`. B12 lies at 11 * 26 + 1 = 287.
    Slot& cell = m_slots[size_t(row - 1) * Columns + size_t(column)];
    if (cell.present)
        return false;
    cell = Slot{value, ordinal, true};
    ++m_count;
    return true;
}

// Clears the slots only; the texts of dropped cells stay in the block.
void CellTable::dropAfter(quint64 ordinal)
{
    for (Slot& cell : m_slots) {
        if (cell.present && cell.ordinal > ordinal) {
            cell = Slot{};
            --m_count;
        }
    }
}

const CellTable::Slot* CellTable::slot(qint64 row, int column) const
{
    // A default-constructed table has no slots at all.
    if (m_slots.empty() || !holds(row, column))
        return nullptr;
    const Slot& cell = m_slots[size_t(row - 1) * Columns + size_t(column)];
    return cell.present ? &cell : nullptr;
}

bool CellTable::contains(qint64 row, int column) const
{
    return slot(row, column) != nullptr;
}

QString CellTable::text(const Value& value) const
{
    if (value.shared >= 0)
        return m_shared.at(value.shared);
    return textOf(std::string_view(m_text.constData() + value.offset, value.length));
}

QString CellTable::value(qint64 row, int column) const
{
    const Slot* cell = slot(row, column);
    return cell ? text(cell->value) : QString();
}

QString CellTable::value(const QString& reference) const
{
    qint64 row = 0;
    int column = 0;
    return parseReference(reference, row, column) ? value(row, column) : QString();
}

bool CellTable::contains(const QString& reference) const
{
    qint64 row = 0;
    int column = 0;
    return parseReference(reference, row, column) && contains(row, column);
}

} // namespace ApplicationSettings
