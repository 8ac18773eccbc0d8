/*
 * Builds the defaults of the shared application state: the registered barcode families and the
 * numbered field, counter and spreadsheet-column variables. The constructor runs the three Init
 * methods, which can be called again later to restore their lists. Variable names are composed
 * here and column names are also parsed here, so the layout of ExcelColumnName() and the positions
 * read by ExcelColumnNumber() must change together.
 */
#include "app/state/XSingleton.h"

namespace Rad::Iviru::Util {

namespace {

QString twoDigits(int number)
{
    // Pads to two digits: 7 gives "07", 10 gives "10".
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Families of the registered barcode fonts, in the catalogue's order.
QStringList registeredBarcodeFonts()
{
    QStringList names;
    // Appends one family per size from 1 to last: stem "39_S" with 7 gives "Pellomar39_S1" to
    // "Pellomar39_S7".
    const auto sizes = [&names](const QString& stem, int last) {
        for (int size = 1; size <= last; ++size)
            names.append(QStringLiteral("Pellomar%1%2").arg(stem).arg(size));
    };
    const auto one = [&names](const QString& stem) { names.append(QStringLiteral("Pellomar") + stem); };

    one(QStringLiteral("128B_HS3"));
    sizes(QStringLiteral("128_S"), 7);
    one(QStringLiteral("39_HS3"));
    sizes(QStringLiteral("39_S"), 7);
    sizes(QStringLiteral("93_S"), 7);
    sizes(QStringLiteral("Codabar_S"), 7);
    for (const char* stem : {"GS1DEST", "GS1DST", "GS1DSTO", "GS1DTR"})
        one(QString::fromLatin1(stem));
    sizes(QStringLiteral("GS1D_S"), 7);
    one(QStringLiteral("I2of5_HS3"));
    sizes(QStringLiteral("I2of5_S"), 7);
    sizes(QStringLiteral("IND2of5_S"), 7);
    sizes(QStringLiteral("ITF_S"), 7);
    sizes(QStringLiteral("MSI_S"), 7);
    one(QStringLiteral("Postnet"));
    sizes(QStringLiteral("UPCEAN_HRBS"), 7);
    sizes(QStringLiteral("UPCEAN_HRTS"), 3);
    sizes(QStringLiteral("UPCEAN_S"), 7);
    return names;
}

template <typename VO> std::shared_ptr<VO> named(const QString& name)
{
    auto vo = std::make_shared<VO>();
    vo->Name = name;
    return vo;
}

} // namespace

XSingleton& XSingleton::Instance()
{
    static XSingleton instance;
    return instance;
}

XSingleton::XSingleton() : fonts(registeredBarcodeFonts())
{
    // The system culture is current only while the defaults are built; the last statement switches
    // to the invariant one, which stays until ResetToSystemProvider() or a direct assignment.
    systemprovider = QLocale::system();
    provider = systemprovider;
    FieldInit();
    CounterInit();
    ExcelInit();
    SelectedVariableFieldType = 0;
    ExcelFileOne = std::make_shared<Value::ExcelFileVO>();
    provider = invariantProvider;
}

XSingleton::~XSingleton() = default;

QString XSingleton::FieldName(int number)
{
    return QStringLiteral("Field : F") + twoDigits(number);
}

QString XSingleton::CounterName(int number)
{
    return QStringLiteral("Counter : C") + twoDigits(number);
}

QString XSingleton::ExcelColumnName(int number)
{
    // One arg() call fills both places: 3 gives "Excel Column 03 : ECL03".
    return QStringLiteral("Excel Column %1 : ECL%1").arg(twoDigits(number));
}

std::optional<int> XSingleton::ExcelColumnNumber(const QString& name)
{
    // The length of "Excel Column 01 : ECL01", 23 characters, so the two digits at 13 and 14 exist
    // in any name that passes.
    static const qsizetype shortest = ExcelColumnName(1).size();
    if (name.size() < shortest)
        return std::nullopt;
    bool ok = false;
    const int number = name.mid(13, 2).toInt(&ok);
    return ok ? number : 0;
}

void XSingleton::FieldInit()
{
    FieldList.clear();
    SelectedField = 0;
    for (int number = 1; number <= 10; ++number)
        FieldList.append(named<Value::FieldVO>(FieldName(number)));
}

void XSingleton::CounterInit()
{
    CounterList.clear();
    SelectedCounter = 0;
    for (int number = 1; number <= 10; ++number)
        CounterList.append(named<Value::CounterVO>(CounterName(number)));
}

void XSingleton::ExcelInit()
{
    ExcelList.clear();
    SelectedExcelField = 0;
    for (int number = 1; number <= EXCELMAXCOLUMN; ++number)
        ExcelList.append(named<Value::ExcelVO>(ExcelColumnName(number)));
    // This list gets objects of its own, so an alias set in one list does not show up in the
    // other.
    ExcelFirstRowRetrieveList.clear();
    for (int number = 1; number <= EXCELMAXCOLUMN; ++number)
        ExcelFirstRowRetrieveList.append(named<Value::ExcelVO>(ExcelColumnName(number)));
}

} // namespace Rad::Iviru::Util
