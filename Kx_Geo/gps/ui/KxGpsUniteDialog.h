#pragma once
// KxGpsUniteDialog: the modal dialog "GNSS-Basislinien vereinen" (template 21480). The user checks the reference
// points whose stations of one name become one station each (row i is station i), chooses whether repeated
// baselines to one rover are merged within the tolerance, and whether the uniting is listed. OK takes the checks as
// the stations' selection and unites in one undo group (KxGpsData::Unite; without merging with the tolerance -1,
// whatever the tolerance field holds), lists it (KxGpsUniteReport) and saves the settings (section
// "GpsUniteDialog": MERGE, LST, TOL); a tolerance that is no number keeps the dialog open. Cancel changes nothing.
// The tolerance field starts enabled; it follows the merge switch once that is clicked.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <memory>

class KxGeoFacade;
class KxGpsData;
class KxListCtrl;

namespace kxw
{
class DataExchange;
}

class KxGpsUniteDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21480,
        kMerge = 21481,
        kTolerance = 21482,
        kReport = 21483,
        kStations = 21541,
    };

    /// The project's GNSS data (not owned), changed by OK.
    KxGpsUniteDialog(KxGpsData& data, kxw::Wnd* parent);
    ~KxGpsUniteDialog() override;

    /// The uniting command of the project: sorts the stations by name, selects them all and runs the dialog; 1
    /// when it ended with OK, 0 else and without GNSS data.
    static int Run(KxGeoFacade& geo, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// The merge switch clicked: the tolerance field follows it.
    void OnMerge();

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// Whether OK changed the GNSS data.
    bool HasUnited() const { return m_united; }

    KXW_DECLARE_MAP();

private:
    void FillList();
    /// Each station's selection from its row's check mark.
    void TakeSelection();

    KxGpsData& m_data;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_bMerge = 1;
    int m_bReport = 1;
    QString m_strTolerance = QStringLiteral("0.02");
    bool m_united = false;
};
