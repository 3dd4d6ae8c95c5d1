#pragma once
// KxObsUniteDialog: the modal dialog of uniting stations (template 21180 "Standpunkte vereinen"): the stations to
// take part (checked rows, station i in row i) and, with "&Mittelung ...", the tolerances within which targets of
// one name are averaged. OK takes the checks as the stations' selection and unites (KxObsUniteStations, one undo
// group); when nothing changed the user is told so and the dialog stays open. Settings are saved on success.
// The direction and zenith tolerances are typed in gon.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"

#include <QString>
#include <memory>

class KxGeoFacade;
class KxListCtrl;
class KxObsData;
class KxObsPoints;
class KxObsUndoLog;

class KxObsUniteDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21180,
        kStations = 21117,
        kMean = 21181,
        kDistance = 21182,
        kDirection = 21183,
        kHeight = 21184,
        kZenith = 21185,
        kReport = 21186,
    };

    /// The project's points as the observations see them, the observations and their undo log (none owned).
    KxObsUniteDialog(const KxObsPoints& points, KxObsData& data, KxObsUndoLog* undo, kxw::Wnd* parent);
    ~KxObsUniteDialog() override;

    /// The uniting command of the project: sorts the stations, selects all and runs the dialog; 1 when something
    /// was united, 0 else and without observations.
    static int Run(KxGeoFacade& geo, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    /// "&Mittelung ..." switched: the tolerance fields follow it.
    void OnMean();

    KxListCtrl* GetList() const { return m_pList.get(); }
    int GetResult() const { return m_nResult; }
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    KXW_DECLARE_MAP();

private:
    /// The four tolerance fields hold numbers; else the message, the focus on the first that does not, and false.
    bool TolerancesAreNumbers();
    const KxObsPoints& m_points;
    KxObsData& m_data;
    KxObsUndoLog* m_pUndo;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_bMean = 1;
    int m_bReport = 1;
    QString m_strTolerances[4];
    int m_nResult = 0;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
};
