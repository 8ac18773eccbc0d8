#pragma once
// The designer page: the one editing page, owner of the open document.

#include "platform/Page.h"
#include "platform/StorageFile.h"

#include <QList>

namespace Rad::Iviru::XCanvas {

class LabelPage : public platform::Page {
    Q_OBJECT
public:
    static constexpr auto TypeName = "Rad.Iviru.XCanvas.LabelPage";

    LabelPage();

    // Opens a document handed over by the desktop; with dontAskOpenLabel the user is not asked first.
    void ActivateOpen(const platform::StorageFile& file, bool dontAskOpenLabel);

    struct ActivationRequest {
        platform::StorageFile file;
        bool dontAskOpenLabel = false;
    };
    // The documents handed to ActivateOpen, in order. Opening them is the document commands' work.
    const QList<ActivationRequest>& ActivationRequests() const { return m_activationRequests; }

private:
    QList<ActivationRequest> m_activationRequests;
};

} // namespace Rad::Iviru::XCanvas
