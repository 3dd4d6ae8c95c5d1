#pragma once
// KxGpsEditDialog: the modeless task "GNSS Basislinien bearbeiten". The list shows the reference stations of a
// working copy of the project's GNSS data (KxGpsEditSession) and a last row "Neu" for a new station; the fields edit
// the current station's name, WGS position (X, Y, Z in metres, WGS 84 geocentric; all three empty: none) and point
// type, "&Roverpunkte >>" its baselines in the baseline dialog (KxGpsStatDialog). "&Übernehmen" hands the changes to
// the project as one undo group and ends the task; closing it in any other way discards them. While it runs, the
// view's own GNSS vectors are off and the dialog draws the stations of the working copy, the current one in the
// selection colour.

#include "api/ui/KxTaskDialog.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxDialogFeedback.h"
#include "gps/KxGpsEditSession.h"
#include "gps/KxGpsStation.h"
#include "obstasks/ui/KxObsViewSwitch.h"

#include <memory>
#include <optional>
#include <utility>

class KxGpsStatDialog;
class KxListCtrl;
class KxObjectTypePreview;

class KxGpsEditDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21520,
        kList = 21521,
        kName = 21522,
        kX = 21523,
        kY = 21524,
        kZ = 21525,
        kPointTypeShown = 21526,
        kBaselines = 21527,
        kBaselineCount = 21528,
        kDelete = 21529,
        kApply = 21530,
        kPointType = 21531,
    };

    /// The task on the project's GNSS data (made when missing), starting on the new-station row with `startNew`;
    /// the working copy and the window are made at once.
    KxGpsEditDialog(KxGeoFacade& geo, kxw::Wnd* parent, KxCoorBase* base, bool startNew);
    ~KxGpsEditDialog() override;

    /// The settings section "GpsEditDialog" (user scope) keeps the window's place. The view's display of GNSS
    /// vectors is switched off (the as-observed switch on) until the window goes. The first row: the station of the
    /// project's active point, else the first; the new-station row with startNew.
    bool OnInitDialog() override;
    void PostNcDestroy() override;
    /// While the baseline dialog runs, it is cancelled first and the task ends once it has gone.
    void OnCancel() override;
    /// "&Übernehmen": the current row is stored, then the changes go to the project in one undo group; the task
    /// ends. A station with a rover of its own name (21301) keeps the dialog open.
    void OnApply();
    /// "&Löschen": removes the current station from the working copy (a beep on the new-station row).
    void OnDelete();
    /// "&Punktart...": the project's object-type choice for the current station.
    void OnPointType();
    /// "&Roverpunkte >>": the baseline dialog for a copy of the current (or a new) station; OK takes it over.
    void OnBaselines();
    void OnNameChanged();
    void OnFieldFocus();
    /// A row clicked: the current row stored, the clicked one shown; a station's point becomes the hot point and
    /// the project's only active point.
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);
    /// A project point picked: on the new-station row its name goes into the name field; else the station of that
    /// name is selected. While the baseline dialog runs, the pick is its own.
    int CatchPoint(std::int64_t index) override;
    /// A left button press: a project point within the tolerance as CatchPoint, else the first station placed
    /// within the tolerance (east and north) is selected; 0 when nothing was hit.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    /// Every station of the working copy with its baselines and name (none on the new-station row), the current
    /// one in the selection colour; while the baseline dialog runs, its selected baseline in the active colour.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    const KxGpsEditSession* GetSession() const { return m_pSession.get(); }
    int GetCurrentRow() const { return m_nCurrent; }
    /// Who is asked (the dialog's QueryBox unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    KXW_DECLARE_MAP();

private:
    bool IsNewRow(int row) const { return m_pSession->IsNewRow(row); }
    void FillList();
    void SelectRow(int row);
    KxGpsEditSession::Fields TakeFields() const;
    /// The fields into the station; false (with the message) for a bad name or position, focus on the field.
    bool ApplyFields(KxGpsStation& station);
    /// The current row into the working copy; false when the fields are refused.
    bool StoreRow(int row);
    void ShowPreview();
    KxGpsData& Data() const { return *m_geo.GetGpsData(1); }

    KxGeoFacade& m_geo;
    std::unique_ptr<KxGpsEditSession> m_pSession;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxObjectTypePreview> m_pPreview;
    /// The copy of the current station that the fields and the baseline dialog change; none on the new row.
    std::optional<KxGpsStation> m_current;
    QString m_strInfo; ///< the object info of the current station
    int m_nCurrent = -1;
    bool m_bStartNew;
    bool m_bReady = false;
    /// The view's kinds and as-observed switch while the task has them replaced.
    KxObsViewSwitch m_view;
    /// The running baseline dialog and the station it edits (null when none runs).
    KxGpsStatDialog* m_pBaselines = nullptr;
    KxGpsStation* m_pEdited = nullptr;
    bool m_bCloseAfterBaselines = false;
    /// Expires with the task: a baseline dialog's loop that returns after the task went touches nothing of it.
    std::shared_ptr<int> m_pAlive = std::make_shared<int>(0);
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
};
