#pragma once
// KxObsIdentifyDialog: the modal dialog that ties polar stations measured with local names to the project's
// points (template 21210 "Polare Punkte zuordnen"). "&Suchen" places every checked station (KxStationIdentify)
// and proposes for the station and each target the point it coincides with; the proposal column of either list
// can be edited by name (an empty or unknown name drops the proposal). "&Übernehmen" applies the proposals of the
// checked stations in one undo group and saves the settings; any other close changes nothing.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "obstasks/KxStationIdentify.h"

#include <QString>
#include <memory>

class KxGeoFacade;
class KxListCtrl;
class KxObsData;
class KxObsUndoLog;

class KxObsIdentifyDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21210,
        kStations = 21117,
        kTargets = 21101,
        kTakePolar = 21215,
        kTolerance = 21182,
        kUseHeight = 21213,
        kHeightTolerance = 21185,
        kSearch = 21211,
    };

    /// The observations, the project's points and the observations' undo log (none owned).
    KxObsIdentifyDialog(KxObsData& data, KxPointArray& project, KxObsUndoLog* undo, kxw::Wnd* parent);
    ~KxObsIdentifyDialog() override;

    /// The identification command of the project: sorts the stations, selects all and runs the dialog; 1 when
    /// the proposals were applied.
    static int Run(KxGeoFacade& geo, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnSearch();
    void OnUseHeight();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);
    kxw::LRESULT OnListChanged(kxw::ListChange change, kxw::LPARAM);

    KxListCtrl* GetStationList() const { return m_pStations.get(); }
    KxListCtrl* GetTargetList() const { return m_pTargets.get(); }
    const KxStationIdentify& GetIdentify() const { return m_identify; }
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    KXW_DECLARE_MAP();

private:
    /// The text of the proposal column for a key: the candidate's name, a polar one with its station.
    QString Proposal(const KxStationIdentify::Key& key) const;
    void ShowTargets(int row);
    void ShowStationProposals();
    QList<std::int64_t> CheckedStations() const;
    void TakeEdits(KxListCtrl& list, bool stations);

    KxObsData& m_data;
    KxObsUndoLog* m_pUndo;
    KxStationIdentify m_identify;
    std::unique_ptr<KxListCtrl> m_pStations;
    std::unique_ptr<KxListCtrl> m_pTargets;
    int m_nShownStation = -1;
    int m_bTakePolar = 0;
    int m_bUseHeight = 0;
    QString m_strTolerance = QStringLiteral("0.05");
    QString m_strHeightTolerance = QStringLiteral("0.05");
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
};
