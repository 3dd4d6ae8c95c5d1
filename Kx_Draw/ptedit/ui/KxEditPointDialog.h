#pragma once
// KxEditPointDialog: the modeless project task "Punkt bearbeiten / neu" (template 11600, task 34053). It edits one
// point of the project or enters a new one on the embedded point sheet (KxEditPointSheet: properties, L,B,h,
// X,Y,Z, attributes). OK checks the entry and writes it into the project with undo (one record), lists the change
// when "&Protokoll erstellen" is on, makes the point the active one and ends the task; an unchanged point is not
// written and not listed. A click in the project view moves the point being edited; the preview shows the entered
// position and, for an edited point, the shift from the stored one with its length and bearing.
//
// Settings: section "EditPointDialog" (scope 2 read, saved on OK), shared with the relative-coordinates
// sub-dialog of the polyline dialog so that new point names continue across both (NAME, ZVAL, INFO).
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"
#include "points/KxPointArray.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxDatum;
class KxEditPointSheet;
class KxFeedback;
class KxReports;

class KxEditPointDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 11600;
    static constexpr unsigned kTaskId = 34053;
    /// The group box that marks the sheet's place, and the check "&Protokoll erstellen".
    static constexpr int kSheetFrameId = 11600;
    static constexpr int kListId = 11612;

    /// A task on the project under the view `parent`: with a record and index >= 0 that point is edited; with a
    /// record and index -1 a new point is entered at the record's position; without a record a new point at the
    /// remembered position. The window is created at once.
    KxEditPointDialog(kxw::Wnd* parent, KxCoorBase* project, const tagPTITEM* item, std::int64_t index);
    ~KxEditPointDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Writes the point (ApplyPoint); the task ends only when it succeeded.
    void OnOK() override;
    /// The view's clicks go to the coordinate page the user works on.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    /// A circle at the entered position; for an edited point moved visibly, the shift with length and bearing.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// Checks the entry and writes it into the project; true on success or when nothing changed.
    bool ApplyPoint();

    // ---- Services for the pages (forwarders) ------------------------------------------------------------------

    KxDatum* GetDatum() const { return m_pDatum; }
    /// Page 1's easting, northing and height as numbers (m).
    void GetCoords(double* x, double* y, double* z) const;
    /// Page 1 takes a position (m) that another page computed.
    void TakeCoords(double x, double y, double z);
    std::uint32_t GetPointValidity();
    void SetPointValidity(std::uint32_t validity);
    /// The reference choice of the X,Y,Z and L,B,h pages: 0 local, 1 WGS.
    int GetRefSys() const;
    void SetRefSys(int choice);
    /// The sheet's active page: 1 properties, 2 X,Y,Z, 3 L,B,h, 4 attributes.
    int GetActivePage() const;
    /// Asks the view for a redraw of the preview.
    void RedrawPreview() { NotifyChanged(0, nullptr); }

    KxEditPointSheet* GetSheet() const { return m_pSheet.get(); }
    std::int64_t GetPointIndex() const { return m_nIndex; }
    /// The report writer of the lists (the application's unless a test sets another; not owned).
    void SetReports(KxReports* reports) { m_pReports = reports; }
    /// Who is asked and told (the dialog's QueryBox unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    KxFeedback& Feedback() const { return *m_pFeedback; }

    KXW_DECLARE_MAP();

private:
    /// The settings of the section and the values of page 1 for a new point or for the edited one.
    void LoadSettings(const tagPTITEM* item);
    void PrepareNewPoint(const tagPTITEM* item);
    void PrepareEditedPoint(const tagPTITEM& item);
    /// The easting, northing and height texts of page 1 from the numbers and the validity.
    void FormatPageTexts(double x, double y, double z, std::uint32_t validity);
    /// Writes the change lists (with LIST on) before the point is written.
    void Report(const tagPTITEM& record);
    /// "CoorBase.ListChangedPoint1": the point's geographic and geocentric coordinates as the pages show them.
    void ReportGeographic(KxReports& reports);
    KxReports* Reports() const;
    void SaveSettings();
    /// The line from the stored to the entered position with its length and bearing, when it is visible.
    void DrawShift(kxw::DC* dc, double x, double y, const QPoint& entered, double pixelX, double orgX, double pixelY,
                   double orgY, std::uint32_t colour, double size);

    KxDatum* m_pDatum = nullptr;
    std::int64_t m_nIndex = -1;
    std::unique_ptr<KxEditPointSheet> m_pSheet;
    std::uint64_t m_userSlots[6] = {};
    std::unique_ptr<KxFeedback> m_pOwnFeedback;
    KxFeedback* m_pFeedback = nullptr;
    KxReports* m_pReports = nullptr;

    // Settings of the section "EditPointDialog".
    QString m_strName = QStringLiteral("0");
    QString m_strX = QStringLiteral("3512345.123");
    QString m_strY = QStringLiteral("5853920.029");
    QString m_strZ;
    int m_nValid = 3;
    QString m_strInfo;
    int m_nRefSys = 0;
    int m_nFirst = 1;
    int m_nList = 0;
};
