#pragma once
// KxFreeStatDialog: the task dialog "Freier Standpunkt" (template 22910): the position of a freely set-up station
// from distances and directions measured at it to known points. Each list row holds a target ("Anschlusspunkt"),
// the distance (m), the direction (the user's angle unit) and their standard deviations; ticked rows are used. ">>"
// completes the current row (empty values from the stored observations or the defaults) and moves on. The station
// comes from the least-squares adjustment or from the plane Helmert transformation of the rows (KxFreeStatTask);
// rows whose observations the check switches off are unticked. The result is reported into a temporary list, drawn
// with its residuals and error ellipse, and taken over as a new point with a user station of the rows, in one undo
// group; the dialog then closes. UI thread only.

#include "framework/ui/KxToolTipCtrl.h"
#include "platform/KxMessages.h"
#include "ptcalc/ui/KxPointDialog.h"
#include "ptstack/KxFreeStatTask.h"

#include <QList>
#include <QString>
#include <memory>

class KxListCtrl;

class KxFreeStatDialog : public KxPointDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22910,
        kList = 22911,
        kDistance = 22912,
        kDirection = 22913,
        kDistanceSigma = 22914,
        kDirectionSigma = 22915,
        kNextEntry = 22916,
        kAdjustment = 22917,
        kHelmert = 22918,
        kResult = 22920,
        kNameLabel = 22921,
        kEntryGroup = 22922,
        kTargetLabel = 22923,
        kDistanceLabel = 22924,
        kDirectionLabel = 22925,
        kDirectionPlusMinus = 22926,
        kDistancePlusMinus = 22891,
        kDeleteRow = 22935,
    };

    KxFreeStatDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo);
    ~KxFreeStatDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "&Berechnen": checks the station and the rows and computes by the chosen method.
    void OnOK() override;
    /// Discards the temporary lists, then ends the task.
    void OnCancel() override;
    /// A clicked point with a position becomes the target of the current row; the station's own name is ignored,
    /// a point without position refused with a beep.
    int CatchPoint(std::int64_t index) override;
    using KxPointDialog::CatchPoint;
    /// With a result: the sights from the station to the targets with their residuals and the error ellipse at one
    /// screen centimetre per centimetre, then the station as the base draws the new point.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void UpdateCurrentRow();
    void OnDeleteRow();
    void OnNextEntry();
    void OnResult();
    void OnTakeOver();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM list);
    kxw::LRESULT OnListCheck(kxw::ListCheck check, kxw::LPARAM list);
    void OnListItemChanged();

    /// The rows as the list holds them (directions in gon).
    QList<KxFreeStatTask::Row> Rows() const;
    KxListCtrl* GetList() const { return m_pList.get(); }
    const KxFreeStatTask::Result& LastResult() const { return m_calc; }
    /// 0 adjustment, 1 Helmert.
    void SetMethod(int method) { m_nMethod = method; }
    int GetMethod() const { return m_nMethod; }

    KXW_DECLARE_MAP();

private:
    KxFreeStatTask Task() const;
    /// The seven rows of the window from top to bottom; the list takes the extra height.
    void AddBands();
    /// Window size, list factor and method into the user's section "FreeStatDialog".
    void SaveSize();
    int CurrentRow() const;
    void LoadRow(int row);
    QString CurrentRowText() const;
    KxFreeStatTask::Row RowAt(int row) const;
    void SetField(unsigned id, const QString& text);
    void EnableItem(unsigned id, bool enable);
    /// Fills an empty distance of the current row from the observations; false (after the facade's message) when
    /// there is none.
    bool LookUpDistance();
    /// Fills an empty direction of the current row from another ticked usable row whose direction and this
    /// target's were measured together; "0.00000" when no other row is ticked. False (after the facade's message)
    /// when rows were tried and none fits.
    bool LookUpDirection();
    void ReportAdjustment(const QList<KxFreeStatTask::Row>& rows);
    void ReportHelmert(const QList<KxFreeStatTask::Row>& rows);

    std::unique_ptr<KxListCtrl> m_pList;
    /// 1 at the start and whenever an empty row is appended; 0 after a successful computation. The first pass
    /// checks the observations while it is set.
    int m_bListChanged = 1;
    QString m_distanceText;
    QString m_distanceSigmaText;
    int m_nMethod = 0;
    /// Client size in pixels, kept in the settings.
    int m_nWidth = 0;
    int m_nHeight = 0;
    /// Column-width factor of the list, kept in the settings.
    double m_dFactor = 1.25;
    int m_nListBand = -1;
    KxFreeStatTask::Result m_calc;
    KxToolTipCtrl m_tips;
    /// While positive, the field changes do not write the current row.
    int m_nHoldUpdate = 0;
};
