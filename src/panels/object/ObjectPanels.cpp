#include "panels/object/ObjectPanels.h"

#include "designer/PanelHost.h"
#include "panels/object/ShapePropertiesFlyout.h"
#include "panels/object/TextPropertiesFlyout.h"

#include <memory>

namespace ApplicationSettings {

using Rad::Iviru::XCanvas::LabelPage;
using Rad::Iviru::XCanvas::PanelKind;
using Rad::Iviru::XCanvas::PropertyPanel;

namespace {

// A panel page shown by the host: filled at every opening, its back button closing the popup.
template <typename Flyout> class HostedFlyout : public PropertyPanel {
public:
    explicit HostedFlyout(LabelPage& rootPage) : m_flyout(std::make_unique<Flyout>(rootPage))
    {
        m_flyout->GoBack = [this] {
            if (Close)
                Close();
        };
    }
    QWidget* Widget() override { return m_flyout.get(); }
    void Load() override { m_flyout->pageRoot_Loaded(); }

private:
    std::unique_ptr<Flyout> m_flyout;
};

} // namespace

void RegisterTextAndShapePanels(Rad::Iviru::XCanvas::DockedPanelHost& host)
{
    host.SetFactory(PanelKind::TextPropertiesFlyout,
                    [](LabelPage& root) { return std::make_unique<HostedFlyout<TextPropertiesFlyout>>(root); });
    host.SetFactory(PanelKind::ShapePropertiesFlyout,
                    [](LabelPage& root) { return std::make_unique<HostedFlyout<ShapePropertiesFlyout>>(root); });
}

} // namespace ApplicationSettings
