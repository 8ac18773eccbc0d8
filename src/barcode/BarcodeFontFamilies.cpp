#include "barcode/BarcodeFontFamilies.h"

namespace Net::Pellomar::Barcode {

namespace {

using HR = BarcodeFontFamily::HumanReadable;

// S1 to S7 grow the bars from half an em to two em.
double sizeStep(int s)
{
    return 0.25 * (s + 1);
}

void addSeries(QList<BarcodeFontFamily>& families, const QString& prefix, BarcodeFontKind kind, int last = 7,
               HR hr = HR::None)
{
    for (int s = 1; s <= last; ++s)
        families.append({prefix + QString::number(s), kind, sizeStep(s), hr});
}

QList<BarcodeFontFamily> makeFamilies()
{
    QList<BarcodeFontFamily> f;
    f.append({QStringLiteral("Pellomar128B_HS3"), BarcodeFontKind::Code128, sizeStep(3), HR::Below});
    addSeries(f, QStringLiteral("Pellomar128_S"), BarcodeFontKind::Code128);
    f.append({QStringLiteral("Pellomar39_HS3"), BarcodeFontKind::Code39, sizeStep(3), HR::Below});
    addSeries(f, QStringLiteral("Pellomar39_S"), BarcodeFontKind::Code39);
    addSeries(f, QStringLiteral("Pellomar93_S"), BarcodeFontKind::Code93);
    addSeries(f, QStringLiteral("PellomarCodabar_S"), BarcodeFontKind::Codabar);
    // DataBar: the stacked and expanded-stacked rows keep the row heights of their layouts (in modules of
    // a sixteenth of an em); the truncated form is 13 modules high.
    f.append({QStringLiteral("PellomarGS1DEST"), BarcodeFontKind::DataBar, 34.0 / 16, HR::None});
    f.append({QStringLiteral("PellomarGS1DST"), BarcodeFontKind::DataBar, 5.0 / 16, HR::None});
    f.append({QStringLiteral("PellomarGS1DSTO"), BarcodeFontKind::DataBar, 33.0 / 16, HR::None});
    f.append({QStringLiteral("PellomarGS1DTR"), BarcodeFontKind::DataBar, 13.0 / 16, HR::None});
    addSeries(f, QStringLiteral("PellomarGS1D_S"), BarcodeFontKind::DataBar);
    f.append({QStringLiteral("PellomarI2of5_HS3"), BarcodeFontKind::Interleaved2of5, sizeStep(3), HR::Below});
    addSeries(f, QStringLiteral("PellomarI2of5_S"), BarcodeFontKind::Interleaved2of5);
    addSeries(f, QStringLiteral("PellomarIND2of5_S"), BarcodeFontKind::Industrial2of5);
    addSeries(f, QStringLiteral("PellomarITF_S"), BarcodeFontKind::Interleaved2of5);
    for (BarcodeFontFamily& family : f)
        if (family.registeredName.startsWith(QLatin1String("PellomarITF_S")))
            family.bearerModules = kITFBearerModules;
    addSeries(f, QStringLiteral("PellomarMSI_S"), BarcodeFontKind::Msi);
    f.append({QStringLiteral("PellomarPostnet"), BarcodeFontKind::Postnet, 1.0, HR::None});
    addSeries(f, QStringLiteral("PellomarUPCEAN_HRBS"), BarcodeFontKind::EanUpc, 7, HR::Below);
    addSeries(f, QStringLiteral("PellomarUPCEAN_HRTS"), BarcodeFontKind::EanUpc, 3, HR::Above);
    addSeries(f, QStringLiteral("PellomarUPCEAN_S"), BarcodeFontKind::EanUpc);
    return f;
}

} // namespace

QString BarcodeFontFamily::shortName() const
{
    return QStringLiteral("Pello") + registeredName.mid(8);
}

int unitsPerModule(BarcodeFontKind kind)
{
    // POSTNET: a bar and its space take about 1/22 inch; at the designer's default size of 12 px (1/8 inch,
    // the height of a full bar) 3/16 em per module gives 21 bars per inch, within the 20 to 24 allowed.
    return kind == BarcodeFontKind::Postnet ? kUnitsPerEm * 3 / 16 : kUnitsPerEm / 16;
}

const QList<BarcodeFontFamily>& barcodeFontFamilies()
{
    static const QList<BarcodeFontFamily> families = makeFamilies();
    return families;
}

const BarcodeFontFamily* findBarcodeFontFamily(const QString& name)
{
    for (const BarcodeFontFamily& family : barcodeFontFamilies())
        if (family.registeredName == name || family.shortName() == name)
            return &family;
    return nullptr;
}

} // namespace Net::Pellomar::Barcode
