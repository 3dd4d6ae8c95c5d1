#pragma once
// KxAltitudeDialog: the task dialog "Punkthöhe" (template 22930): the height of one existing project point from
// height differences to reference points of known height. Each list row holds a reference point, the height
// difference as entered (metres), its direction ("H" forward from the reference point to the point, "R" backward)
// and its standard deviation (metres); ticked rows are used. The rows come from the point's stored height
// differences when the dialog opens, or are typed and completed by ">>" from the stored observations. The height is
// the weighted mean of the ticked rows (KxAltitudeTask), reported into a temporary list and drawn as bars at the
// reference points; the take-over gives the point its height and stores a user station with the height
// differences, in one undo group, and closes the dialog. UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "platform/KxMessages.h"
#include "ptcalc/KxAltitudeTask.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

class KxGeoFacade;
class KxListCtrl;

class KxAltitudeDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22930,
        kList = 22911,
        kReference = 22851,
        kForward = 22932,
        kHeightDiff = 22933,
        kSigma = 22934,
        kDeleteRow = 22935,
        kNextEntry = 22916,
        kCompute = 22919,
        kResult = 22920,
        kTakeOver = 22860,
    };

    /// The task for the point `point` of the project of `base`; `geo` is the project's geodetic part (null when it
    /// has none: the rows are typed only).
    KxAltitudeDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo, std::int64_t point);
    ~KxAltitudeDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    /// Discards the temporary lists of the computations, then ends the task.
    void OnCancel() override;
    /// A clicked point with a height becomes the reference of the current row; one without a height is refused
    /// with a beep; the point itself is ignored.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    /// Without a result the lines from the point to the reference points of the ticked rows (the current row's in
    /// the active colour); with one, at each reference point a vertical bar of (height - the row's height) at one
    /// screen centimetre per centimetre.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void UpdateCurrentRow();
    void OnDeleteRow();
    void OnNextEntry();
    void CalcAltitude();
    void OnResult();
    void OnTakeOver();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM list);
    kxw::LRESULT OnListCheck(kxw::ListCheck check, kxw::LPARAM list);
    void OnListItemChanged();

    /// The rows as the list holds them (the check box: used).
    QList<KxAltitudeTask::Row> Rows() const;
    int IsResultValid() const { return m_bResultValid; }
    /// The computed height (metres, valid while IsResultValid).
    double GetHeight() const { return m_dHeight; }
    KxListCtrl* GetList() const { return m_pList.get(); }

    KXW_DECLARE_MAP();

private:
    /// Fills the fields from a usable row, without the change handlers.
    void LoadRow(int row);
    /// The row of the current cells: name, height difference, marker and sigma joined by "|".
    QString CurrentRowText() const;
    /// The list row as a computation row.
    KxAltitudeTask::Row RowAt(int row) const;
    /// "H" (forward) or "R" (backward) from string 22935.
    static QString Marker(bool forward);
    /// The shown result is gone: compute enabled, result and take-over disabled, the preview redrawn.
    void ClearResult();
    void SetField(unsigned id, const QString& text);
    void FocusField(unsigned id);
    void EnableItem(unsigned id, bool enable);
    int CurrentRow() const;
    KxAltitudeTask Task();
    /// Fills the height difference and its sigma of the current row from the stored observations; false (after the
    /// facade's message) when there are none.
    bool LookUpHeightDiff();
    /// The height difference and sigma fields hold numbers (or nothing); else the message for a bad number, the
    /// focus on the field, and false.
    bool FieldsHoldNumbers();
    /// Every ticked row holds numbers as its height difference and sigma; else the first that does not is selected,
    /// the message for a bad number is given with the focus on its field, and false. Letters would count as 0.
    bool TickedRowsHoldNumbers();

    KxGeoFacade* m_geo;
    std::unique_ptr<KxListCtrl> m_pList;
    std::int64_t m_nPoint;
    QString m_pointName;
    int m_bForward = 1;
    double m_dHeight = 0;
    int m_bResultValid = 0;
    KxToolTipCtrl m_tips;
    /// While positive, the field changes do not write the current row.
    int m_nHoldUpdate = 0;
};
