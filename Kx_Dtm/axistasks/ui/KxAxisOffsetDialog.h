#pragma once
// KxAxisOffsetDialog (template 16760), "Punkte auf Achse loten": the modeless task that drops the project's points
// (all, or the selected ones) perpendicularly onto the reference alignment or a parallel of it and lists each point
// of the search window (stations "von / bis", offsets "links / rechts") with its station and offset, optionally
// with the stations of a stationing alignment and the results written into point attributes (KxAxisOffsetRun over
// KxAxis::OffsetPoints, into temporary list 1). "&Speichern..." writes the stations found as a station file,
// "&Fußpunkte..." stores the foot points (KxAddPointsDialog). The preview draws the search window and, for at most
// 1000 candidate points, the perpendiculars. A timer (100 ms) follows the project's point selection.
//
// The whole task is one undo group of the project, opened by the constructor and closed when the task ends, however
// it ends. The list is kept in the list file only when the last computation was not followed by a change of the
// inputs. Settings: REFAXIS, REFAXISNAME, REFMODE, LEFT, RIGHT, 3D, SORT, WRITEATT, ATTRIBS in "AxisOffsetDialog".
//
// UI thread only.

#include "axistasks/KxAxisOffsetRun.h"
#include "axistasks/ui/KxAxisDialog.h"
#include "utilities/KxArrays.h"

#include <QString>

#include <cstdint>

class KxReports;

class KxAxisOffsetDialog : public KxAxisDialog
{
public:
    static constexpr unsigned kTemplateId = 16760;
    static constexpr unsigned kTimer = 16760;
    /// Candidate points above which no perpendiculars are previewed.
    static constexpr std::int64_t kPreviewLimit = 1000;
    enum : int
    {
        kAllPoints = 16761,
        kSelectedPoints = 16762,
        kAxisRange = 16766,
        kStationFrom = 16767,
        kStationTo = 16768,
        kLeft = 16769,
        kRight = 16770,
        kParallel = 16713,
        kPreview = 16841,
        kSort = 16772,
        kMode = 16749,
        kResult = 16703,
        kSave = 16838,
        kFootPoints = 16771,
    };

    /// The task on the project's alignment (null: the first one) of the collection over the view `parent`. Opens the
    /// project's undo group and creates the window.
    KxAxisOffsetDialog(KxCoorBase* project, KxAxesFacade* axes, KxAxis* axis, kxw::Wnd* parent);
    ~KxAxisOffsetDialog() override;

    /// Where the list goes (the program's reports unless a test sets others; not owned).
    void SetReports(KxReports* reports) { m_pReports = reports; }
    const KxAxisOffsetRun& Computation() const { return m_run; }
    KxAxisOffsetRun& Computation() { return m_run; }
    double StationFrom() const { return m_stationFrom; }
    double StationTo() const { return m_stationTo; }
    int ListWritten() const { return m_bListWritten; }
    int PreviewOn() const { return m_bPreview; }
    /// The file name "&Speichern..." starts from and last wrote.
    void SetStationFile(const QString& path) { m_stationFile = path; }
    const QString& StationFile() const { return m_stationFile; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void EnableStationAxis() override;
    void UpdateControls() override;
    void SetAxis(KxAxis* axis) override;
    void SetStationAxis(KxAxis* axis) override;
    bool IsFocusTracked(int id) const override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxReports* Reports() const;
    void CloseUndoGroup();
    /// The stationing alignment while stationing from it is on and one is stored, else null.
    const KxAxis* ShownStationAxis() const;
    /// The range texts: the current station range, shown in the stationing alignment's stations when it is on.
    void ShowRange();
    /// Reads the range texts into the station range (converted from the stationing alignment's stations).
    void ReadRange();
    QString RangeText(const KxAxis& axis) const;
    double Number(const QString& text) const;
    std::int64_t Candidates() const;
    bool IsRangeFocused() const;
    /// The station or offset of the position into the focused range edit.
    void CatchPosition(double x, double y);
    void OnInputChanged();
    void OnFromFocus() { NoteFocus(kStationFrom); }
    void OnToFocus() { NoteFocus(kStationTo); }
    void OnLeftFocus() { NoteFocus(kLeft); }
    void OnRightFocus() { NoteFocus(kRight); }
    void OnParallelChanged();
    void OnShowResult();
    void OnSaveStations();
    void OnFootPoints();
    void OnPreview();
    void OnTimer(unsigned id);
    void CheckSelection();
    void DrawPerpendiculars(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY);

    KxAxisOffsetRun m_run{Feedback()};
    KxReports* m_pReports = nullptr;
    int m_nPointChoice = 0;
    double m_stationFrom = 0.0, m_stationTo = 0.0;
    QString m_fromText, m_toText;
    QString m_left = QStringLiteral("-60.0");
    QString m_right = QStringLiteral("+60.0");
    QString m_parallel = QStringLiteral("0.000");
    int m_bListWritten = 0;
    QString m_stationFile;
    int m_nMode = 0;
    int m_nSort = 0;
    int m_bPreview = 0;
    std::int64_t m_nLastSelected = 0;
    bool m_bGroupOpen = false;
};
