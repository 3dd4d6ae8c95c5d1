#pragma once
// KxObsStationChecks: the station list of the observation dialogs - one checked row per station (text the
// trimmed name, key the station's index, checked as the station is selected), and the checks taken back as the
// stations' selection.

#include <memory>

class KxListCtrl;
class KxObsData;
namespace kxw
{
class Wnd;
}

class KxObsStationChecks
{
public:
    /// Titles the list "Standpunkte" with check boxes and the check-all menu and fills it.
    static void Fill(KxListCtrl& list, const KxObsData& data);
    /// The filled list on the dialog's placeholder `id`; null when it cannot be made.
    static std::unique_ptr<KxListCtrl> Create(unsigned id, kxw::Wnd& dialog, const KxObsData& data);
    /// Every station of a row takes the row's check as its selection.
    static void TakeSelection(KxListCtrl& list, KxObsData& data);
};
