/*
 * Takes the views' current flags and as-observed choice as one pair before clearing any kind, so
 * Restore returns exactly that pair and then empties the store.
 */
#include "obstasks/ui/KxObsViewSwitch.h"

#include "facade/KxGeoFacade.h"

#include <algorithm>

void KxObsViewSwitch::Hide(KxGeoFacade& geo, int first, int count)
{
    KxObsViewOptions::Flags shown;
    const int asObserved = geo.GetViewShow(shown);
    m_saved = std::make_pair(shown, asObserved);
    std::fill(shown.begin() + first, shown.begin() + first + count, 0);
    geo.SetViewShow(shown, 1);
}

void KxObsViewSwitch::Restore(KxGeoFacade& geo)
{
    if (!m_saved) return;
    geo.SetViewShow(m_saved->first, m_saved->second);
    m_saved.reset();
}
