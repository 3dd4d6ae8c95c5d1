#pragma once
// KxObsViewSwitch: the observation kinds a task dialog hides in the project views while it runs, and the views'
// choice given back when it ends. What the views showed is remembered once per hiding; giving back twice is harmless.
//
// UI thread only.

#include "obsanalysis/KxObsViewOptions.h"

#include <optional>
#include <utility>

class KxGeoFacade;

class KxObsViewSwitch
{
public:
    /// Remembers what the views show, then shows the observations without the `count` kinds from `first` on.
    void Hide(KxGeoFacade& geo, int first, int count);
    /// Shows what was remembered again; nothing when nothing is remembered.
    void Restore(KxGeoFacade& geo);

private:
    std::optional<std::pair<KxObsViewOptions::Flags, int>> m_saved;
};
