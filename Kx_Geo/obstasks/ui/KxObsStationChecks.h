#pragma once
// KxObsStationChecks: the station list of the observation dialogs - one checked row per station (text the
// trimmed name, key the station's index, checked as the station is selected), and the checks taken back as the
// stations' selection.

class KxListCtrl;
class KxObsData;

class KxObsStationChecks
{
public:
    /// Titles the list "Standpunkte" with check boxes and the check-all menu and fills it.
    static void Fill(KxListCtrl& list, const KxObsData& data);
    /// Every station of a row takes the row's check as its selection.
    static void TakeSelection(KxListCtrl& list, KxObsData& data);
};
