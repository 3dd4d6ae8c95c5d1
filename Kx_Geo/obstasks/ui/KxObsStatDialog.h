#pragma once
// KxObsStatDialog: edits the targets of one terrestrial station. The targets are the rows of an editable list
// (KxObsTargetRow); the fields below the list edit the current row, and every field that loses the focus writes
// the row. The direction and the zenith angle are typed into angle edits (KxHexEdit) in the user's angle unit. The
// mode box says whether the third value is a height difference or a zenith angle. OK stores the
// rows into the station with the checks of KxObsTargetRow::StoreTargets and stays open on the row in error.
// The station is the caller's copy; it is changed only by OK. Attribute values that are links open from the list
// when the user's setting makes attribute values links.

#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "obs/KxObsStationRecord.h"
#include "points/ui/KxPtListCtrl.h"

#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class KxObsData;
class KxObsPoints;
class KxProject;

class KxObsStatDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21110,
        kDelete = 21107,
        kNext = 21116,
        kList = 21117,
        kName = 21118,
        kFirst = 21119,
        kHeight = 21120,
        kZenith = 21121,
        kSigma1 = 21122,
        kSigma2 = 21123,
        kSigma3Height = 21124,
        kSigma3Zenith = 21125,
        kMode = 21126,
        kFirstLabel = 21114,
        kDirection = 21134,
        kPointType = 21127,
        kPointTypeShown = 21128,
    };

    /// `station` (not owned) is edited in place on OK; a new station starts with one empty row; `data` (may be
    /// null) completes missing standard deviations.
    /// `project` (may be null) offers the object-type choice of the targets.
    KxObsStatDialog(KxObsStationRecord& station, bool isNew, const KxObsData* data, KxProject* project,
                    kxw::Wnd* parent);
    ~KxObsStatDialog() override;

    /// The window size and the list's width factor come from the settings section "KxObsStatDialog" and go back
    /// there when the dialog ends; the list takes the window's extra height, and the window does not get smaller
    /// than its template. The plain fields take as many characters as their values need.
    bool OnInitDialog() override;
    /// The direction and zenith fields become angle edits.
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    /// ">>": the next row, or a new row after the last one with the name incremented.
    void OnNextTarget();
    /// "X": deletes the current row.
    void OnDeleteTarget();
    /// The mode box changed: the current row is rebuilt for the other kind of third value.
    void OnModeChanged();
    /// "&Punktart...": the project's object-type choice for the current target.
    void OnPointType();
    /// A field lost the focus: the fields replace the current row when they differ.
    void UpdateRow();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);

    /// Before DoModal: the window blocks no other window while it runs (its owner disables its own), so that the
    /// project view stays open to the clicks that the owner hands on to CatchCoords and CatchPoint.
    void RunBesideView() { m_bBesideView = true; }
    /// The project's points (not owned; may be null): view clicks find the lines of the targets through them.
    void SetPoints(const KxObsPoints* points) { m_pPoints = points; }
    /// Told whenever the marked target changes (the owner draws it highlighted).
    void SetOnMarked(std::function<void()> changed) { m_onMarked = std::move(changed); }
    /// A project point clicked: an empty name field with the focus takes its name. 0 while the dialog changes its
    /// own fields.
    int CatchPoint(std::int64_t index);
    /// A left button press in the view: a project point within the tolerance goes to CatchPoint; otherwise every
    /// target whose line from the station passes within the tolerance (between its ends) becomes the current row
    /// and the marked target, the last one hit winning. 0 for other clicks.
    int CatchCoords(double x, double y, double tolerance, unsigned flags);
    /// The station's target the owner draws highlighted; -1 none.
    std::int64_t GetMarkedTarget() const { return m_nMarked; }
    /// The project point nearest to (x, y) within the tolerance; -1 none.
    static std::int64_t NearestPoint(const KxObsPoints& points, double x, double y, double tolerance);

    KxListCtrl* GetList() const { return m_pList.get(); }
    QString GetRow(int row) const;
    /// Who is asked (the dialog's QueryBox unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    KXW_DECLARE_MAP();

private:
    QStringList Rows() const;
    void SetRow(int row, const QString& text);
    void RowToFields(int row);
    QString FieldsToRow() const;
    void ShowMode();
    void SelectRow(int row);
    void Mark(std::int64_t target);
    void SaveSize();
    void LimitFields();

    KxObsStationRecord& m_station;
    bool m_bNew;
    const KxObsData* m_pData;
    KxProject* m_pProject;
    const KxObsPoints* m_pPoints = nullptr;
    std::function<void()> m_onMarked;
    std::int64_t m_nMarked = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 0; ///< 0: the width the attribute columns ask for
    int m_nAttributes = 0;
    int m_nMode = 0;
    int m_nCurrent = -1;
    bool m_bReady = false;
    bool m_bBesideView = false;
    QStringList m_keptCells; ///< ih, th and the object-type cells of the current row, which have no field
    std::unique_ptr<KxPtListCtrl> m_pList;
    KxToolTipCtrl m_tips; ///< on ">>" and "X"
    KxHexEdit m_direction;
    KxHexEdit m_zenith;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
};
