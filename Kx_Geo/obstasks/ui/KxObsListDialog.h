#pragma once
// KxObsListDialog: the modal dialog of the observation list (template 21130 "Polare Messwerte listen"): the
// stations to list (checked rows, station i in row i) and the orders of stations and targets. OK takes the checks
// as the stations' selection and writes the list (KxObsList); only when something was listed are the settings
// saved and the dialog closed, else the user is told that nothing was done and the dialog stays open.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "obstasks/KxObsList.h"

#include <memory>

class KxGeoFacade;
class KxListCtrl;
class KxObsData;
class KxObsPoints;

class KxObsListDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21130,
        kStations = 21117,
        kStationsFirst = 21131,
        kTargetsFirst = 21132,
        kSort = 21133,
        kByName = 21118,
        kByDirection = 21134,
    };

    /// The project's points as the observations see them and the observations (neither owned).
    KxObsListDialog(const KxObsPoints& points, KxObsData& data, kxw::Wnd* parent);
    ~KxObsListDialog() override;

    /// The list command of the project: sorts the stations by name, selects all and runs the dialog; 1 when it
    /// was closed with OK (something was listed), 0 else and without observations.
    static int Run(KxGeoFacade& geo, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    /// "&Sortieren" switched: the order buttons follow it.
    void OnSort();
    /// Writes the list of the selected stations; true when a target row was written.
    bool ListObservations();

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// Who is told that nothing was listed (the dialog's QueryBox unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    KXW_DECLARE_MAP();

private:
    const KxObsPoints& m_points;
    KxObsData& m_data;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_bStationsFirst = 0;
    int m_bTargetsFirst = 1;
    int m_bSort = 1;
    int m_nSortKey = 0;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
};
