/*
 * Shows position and size, the aspect-ratio box and the opacity slider in one column and fills
 * them from the designer. Load carries values in; a toggle of the box carries its state back
 * through cbAspectRatio_Checked_1. The designer is held as a plain pointer that is not deleted
 * here, must outlive its use, and must not be null when Load gets true.
 */
#include "panels/object/PictureControls.h"

#include "panels/object/DimensionsGroup.h"
#include "panels/object/PicturePanelDesigner.h"
#include "panels/object/SharedEditControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ApplicationSettings {

// The caption for several objects is cut once from the prefix: "Image Opacity - " loses its last 3
// characters, while a prefix without that ending is kept whole.
PictureControls::PictureControls(const QString& opacityPrefix, ControlContext context, PicturePanelDesigner* designer,
                                 QWidget* parent)
    : QWidget(parent), m_designer(designer),
      m_bareCaption(opacityPrefix.endsWith(QLatin1String(" - ")) ? opacityPrefix.chopped(3) : opacityPrefix)
{
    setObjectName(QStringLiteral("FlyoutContentImage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    Dimensions = new DimensionsGroup(context, ControlGuard::RootPageOnly, this);
    cbAspectRatio = new QCheckBox(QStringLiteral("Keep Aspect Ratio"), this);
    cbAspectRatio->setObjectName(QStringLiteral("cbAspectRatio"));
    cbAspectRatio->setToolTip(QStringLiteral("Keep the picture's proportions when its size changes"));
    cbAspectRatio->setMinimumHeight(TouchHeight);
    FillOpacity =
        new PropertySlider(PropertySlider::FillOpacity(opacityPrefix), context, ControlGuard::RootPageOnly, this);
    FillOpacity->setObjectName(QStringLiteral("FillOpacity"));
    FillOpacity->captionLabel()->setObjectName(QStringLiteral("FillOpacityTextBlock"));
    column->addWidget(Dimensions);
    column->addWidget(cbAspectRatio);
    column->addWidget(FillOpacity);
    connect(cbAspectRatio, &QCheckBox::toggled, this, &PictureControls::cbAspectRatio_Checked_1);
}

void PictureControls::Load(bool single)
{
    const QLocale locale;
    const auto shown = [&](double v) { return SharedEditControls::SliderCaption(QString(), v, 3, locale); };
    const QString none = QStringLiteral("--");
    if (single)
        Dimensions->Show(shown(m_designer->GetX()), shown(m_designer->GetY()), shown(m_designer->GetWidth()),
                         shown(m_designer->GetHeight()));
    else
        Dimensions->Show(none, none, none, none);
    // A changed state emits toggled unless signals are blocked: going from a kept ratio to several
    // objects would then write false to the designer.
    cbAspectRatio->setChecked(single && m_designer->GetMaintainAspectRatio());
    // Read once, so the slider's value and its caption agree.
    const double opacity = single ? m_designer->GetFillOpacity() : 1.0;
    FillOpacity->setValue(opacity);
    FillOpacity->setCaption(single ? FillOpacity->captionFor(opacity) : m_bareCaption);
}

void PictureControls::cbAspectRatio_Checked_1(bool checked)
{
    if (m_designer)
        m_designer->SetMaintainAspectRatio(checked);
}

} // namespace ApplicationSettings
