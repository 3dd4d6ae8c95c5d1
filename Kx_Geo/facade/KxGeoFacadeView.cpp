// The observation view's options of the geodetic facade: read once through the installed reader, then kept.

#include "facade/KxGeoFacade.h"

namespace kxgeofacadeview
{
KxGeoFacade::ViewSettingsReader g_reader = nullptr;
} // namespace kxgeofacadeview

void KxGeoFacade::SetViewSettingsReader(ViewSettingsReader reader)
{
    kxgeofacadeview::g_reader = reader;
}

KxGeoFacade::ViewShow KxGeoFacade::GetViewShow() const
{
    if (!m_viewShow) {
        ViewShow show;
        if (kxgeofacadeview::g_reader) kxgeofacadeview::g_reader(show);
        m_viewShow = show;
    }
    return *m_viewShow;
}

void KxGeoFacade::SetViewShow(const ViewShow& show)
{
    m_viewShow = show;
}
