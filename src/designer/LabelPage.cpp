#include "designer/LabelPage.h"

#include "app/state/XCanvasSingleton.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Rad::Iviru::XCanvas {

LabelPage::LabelPage()
{
    XCanvasSingleton::Instance().RootPage = this;
    setObjectName(QStringLiteral("pageRoot"));
    auto* layout = new QVBoxLayout(this);
    auto* canvas = new QLabel(QStringLiteral("Tagwright"), this);
    canvas->setAlignment(Qt::AlignCenter);
    canvas->setObjectName(QStringLiteral("labelCanvas"));
    layout->addWidget(canvas);
}

void LabelPage::ActivateOpen(const platform::StorageFile& file, bool dontAskOpenLabel)
{
    m_activationRequests.append(ActivationRequest{file, dontAskOpenLabel});
}

} // namespace Rad::Iviru::XCanvas
