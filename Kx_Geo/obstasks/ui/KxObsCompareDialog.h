#pragma once
// KxObsCompareDialog: the modal dialog "Kontrolle polarer Messwerte" (template 21170): the stations to check
// (checked rows: those with anything to compare), whether distances are reduced into the projection (only with a
// reference system that reduces, which "&Definition..." edits) and whether height differences and zenith angles are checked too. OK takes the checks as the
// stations' selection and writes the comparison list (KxObsCompareList); when nothing was listed the user is told so
// and the dialog stays open.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"

#include <memory>

class KxGeoFacade;
class KxListCtrl;
class KxObsData;
class KxObsPoints;
class KxProject;

class KxObsCompareDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21170,
        kStations = 21117,
        kReduce = 21171,
        kDefinition = 21172,
        kSystem = 21152,
        kZeroLevel = 21156,
        kHeights = 21173,
    };

    /// The project's points as the observations see them and the observations (neither owned).
    KxObsCompareDialog(const KxObsPoints& points, KxObsData& data, kxw::Wnd* parent);
    ~KxObsCompareDialog() override;

    /// The comparison command of the project: sorts the stations, selects all and runs the dialog; 1 when a list
    /// was written, 0 else and without observations.
    static int Run(KxGeoFacade& geo, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    /// The project (not owned; may be null) whose reference system "&Definition..." edits.
    void SetProject(KxProject* project) { m_pProject = project; }
    /// "&Definition...": the project's reference system and its reductions; the reduction shown again after a
    /// confirmed definition.
    void OnDefinition();
    /// The reduction switch, enabled while the project's system can reduce, and the system's texts while it is on.
    void ShowReduction();
    /// "&Auch Höhen kontrollieren" switched: the rows with something to compare are checked again.
    void OnHeights();

    KxListCtrl* GetList() const { return m_pList.get(); }
    int GetResult() const { return m_nResult; }
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    KXW_DECLARE_MAP();

private:
    void CheckRows(bool heights);

    const KxObsPoints& m_points;
    KxObsData& m_data;
    KxProject* m_pProject = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_bReduce = 0;
    int m_bHeights = 0;
    int m_nResult = 0;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
};
