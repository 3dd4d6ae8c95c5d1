#pragma once
// KxObsEditDialog: the modeless task "Polare Messwerte bearbeiten". The list shows every station of the project's
// observations (type text "T", "N" or "-" and name) and a last row " |Neu" for a new station. The user renames,
// deletes and adds stations and edits a station's targets in the station target editor (KxObsStatDialog); all of
// it changes only the working copy (KxObsEditSession). "&Übernehmen" hands the changes to the project as one undo
// group and ends the task; closing the task in any other way discards them. While it runs, the view shows the
// stations of the working copy through Draw.

#include "api/ui/KxTaskDialog.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxDialogFeedback.h"
#include "obsmodel/KxObsStation.h"
#include "obstasks/ui/KxObsViewSwitch.h"

#include <Qt>
#include <memory>
#include <utility>

class KxListCtrl;
class KxObsData;
class KxObsEditSession;
class KxObsPoints;
class KxObsStatDialog;
struct KxObsStationRecord;
class KxObsUndoLog;
class QColor;
class QPainter;

class KxObsEditDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21100,
        kList = 21101,
        kName = 21102,
        kPointType = 21103,
        kPointTypeShown = 21104,
        kTargets = 21105,
        kTargetCount = 21106,
        kDelete = 21107,
        kApply = 21108,
    };

    /// The task on the project's observations (made when missing), starting on the new-station row with
    /// `startNew`; the window is made at once.
    KxObsEditDialog(KxGeoFacade& geo, kxw::Wnd* parent, KxCoorBase* base, bool startNew);
    ~KxObsEditDialog() override;

    /// The window takes the size stored in the settings section "ObsEditDialog" ("&Übernehmen" stores it).
    /// The view's observation options are saved and replaced while the task draws the stations itself: the
    /// terrestrial kinds off, the as-observed option on; the saved ones come back when the window goes.
    /// The list takes the window's extra height; the window does not get smaller than its template.
    bool OnInitDialog() override;
    void PostNcDestroy() override;
    /// While the station target editor runs, the editor is cancelled first and the task ends once it has gone.
    void OnCancel() override;
    /// "&Übernehmen": the changes go to the project in one undo group; the task ends.
    void OnApply();
    /// "&Löschen": removes the current station from the working copy.
    void OnDelete();
    /// "&Punktart...": the project's object-type choice for the current (or the new) station.
    void OnPointType();
    /// "&Zielpunkte >>": runs the station target editor for the current (or the new) station. The editor blocks
    /// only this window, so that the view's clicks reach it; a task deleted meanwhile ends the editor, and this
    /// call then touches nothing of the task.
    void OnTargets();
    /// A row clicked: the current station stored, the clicked one shown; a station's point becomes the hot point
    /// and the project's only active point.
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);
    /// A project point clicked: the station of that name is selected; on the new row the name field takes the
    /// name. A point that names no station, clicked on a station row, becomes the hot point; the fields keep the
    /// station.
    int CatchPoint(std::int64_t index) override;
    /// A left click in the view: a project point within the tolerance goes to CatchPoint, else the first station
    /// placed within the tolerance is selected; 0 when nothing was hit.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    /// Draws every station of the working copy with its observations (the far halves dotted), the current one in
    /// the selection colour;
    /// while the target editor runs, its marked target in the active colour. Clicks go to the editor meanwhile.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    int GetCurrentRow() const { return m_nCurrent; }
    /// Who is asked (the dialog's QueryBox unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    KXW_DECLARE_MAP();

private:
    bool IsNewRow(int row) const;
    void FillList();
    QString RowText(int row) const;
    void SelectStation(int row);
    /// The name field into the current station; false (with the name check's message) for an invalid name.
    bool StoreName();
    /// The target the running editor marks, from the station to its target point, in the pass of the mode.
    void DrawMarkedTarget(QPainter& painter, const KxObsStation::ViewMapping& view, const QColor& colour, double size,
                          int mode, Qt::PenStyle style) const;

    KxGeoFacade& m_geo;
    /// The view's kinds and as-observed switch while the task has them replaced.
    KxObsViewSwitch m_view;
    KxObsData* m_pData;
    KxObsUndoLog* m_pUndo;
    std::unique_ptr<KxObsPoints> m_pPoints;
    std::unique_ptr<KxObsEditSession> m_pSession;
    std::unique_ptr<KxListCtrl> m_pList;
    bool m_bStartNew;
    QString m_strNewInfo; ///< the object info chosen for the new station
    int m_nCurrent = -1;
    int m_nWidth = 0;
    int m_nHeight = 0;
    /// The running station target editor and the station it edits (null when none runs).
    KxObsStatDialog* m_pTargets = nullptr;
    const KxObsStationRecord* m_pEdited = nullptr;
    /// Cancel asked while the target editor ran: the task ends after it.
    bool m_bCloseAfterTargets = false;
    /// Expires with the task: a target editor's loop that returns after the task went touches nothing of it.
    std::shared_ptr<int> m_pAlive = std::make_shared<int>(0);
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
};
