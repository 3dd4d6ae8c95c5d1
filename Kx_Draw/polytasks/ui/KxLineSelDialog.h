#pragma once
// KxLineSelDialog: "Linie einfügen", the child of the polyline dialog that picks an existing project line, marks
// the run of its vertices to take over and chooses the direction. Two lists: all project lines, and the vertices
// of the picked line with a check box each; a click on a header of the vertex list turns the direction. The marks
// live in user slot 2 of the point store (KxLinePart), where the polyline dialog reads them when this dialog ends
// with OK (message 1045 to the owner; GetLine and IsReversed give the result). Cancel gives no line, so the
// polyline stays as it was. Clicks in the plan pick lines and vertices; the preview is drawn when the polyline
// dialog calls DrawPreview. The project is not locked (the owner holds it). Settings: section "SelectLineDialog"
// (WIDTH, HEIGHT, FACTOR, PTFACT), written on OK and on Cancel.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"
#include "polytasks/KxLinePart.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxCoorLine;
class KxDatum;
class KxListCtrl;
class KxPtListCtrl;

class KxLineSelDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 11550;
    enum : int
    {
        kLineListId = 11536,
        kPointListId = 11551,
        kHiddenTextId1 = 11516,
        kHiddenTextId2 = 11517,
        kReductionNoteId = 11591,
    };

    /// The child of `owner` (the polyline dialog, which receives 1045) over the view, its top-left corner at
    /// `position` (pixels, relative to the screen); with `reduction` lengths and radii are shown reduced by
    /// `datum`; `showHeights` adds a height column to the vertex list. Creates the window.
    KxLineSelDialog(KxCoorBase* project, kxw::Wnd* view, kxw::Wnd* owner, const QPoint& position, int reduction,
                    KxDatum* datum, int showHeights);
    ~KxLineSelDialog() override;

    /// The picked line (none after Cancel), read by the owner on message 1045.
    KxCoorLine* GetLine() const { return m_pLine; }
    /// 1 when the vertices are taken against the line's direction.
    int IsReversed() const { return m_bReversed; }
    /// The marked vertices in the chosen direction with the arcs of the legs taken whole.
    std::vector<KxLinePart::Row> GetMarkedRun() const;
    /// A new datum and reduction flag: both lists refilled (marks kept), the note shown or hidden, a redraw.
    void SetReduction(KxDatum* datum, int reduction);
    /// The preview in colour `colour`: the picked line dotted, the marked points, the direction arrows, and lines
    /// from `before` to the first and from the last marked point to `after` (each when set).
    void DrawPreview(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                     const KxPoint& before, const KxPoint& after);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int CatchLine(std::int64_t index) override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;

    KxListCtrl* GetLineList() const { return m_pLineList.get(); }
    KxPtListCtrl* GetPointList() const { return m_pPointList.get(); }
    std::int64_t GetCurrentPoint() const { return m_nCurrentPoint; }
    /// Turns the direction of the vertex list (as a click on its header does).
    void ToggleDirection();

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    void PostNcDestroy() override;

private:
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnPointHeader();
    bool CreateLineList();
    void CreatePointList();
    void FillLines();
    void FillPoints(bool resetMarks);
    /// The radius cell of a row: 6 decimals, reduced into the horizon with the reduction.
    QString RadiusText(const KxLinePart::Row& row, std::int64_t nextPoint) const;
    void PickLine(std::int64_t index);
    /// Makes the row current (and its point the project's active one); with Ctrl held by the user its mark toggles.
    void MakePointCurrent(int row, bool withControl = true);
    int RowOfLine(std::int64_t index) const;
    void ShowReductionNote();
    void SaveSettings();

    std::unique_ptr<KxListCtrl> m_pLineList;
    std::unique_ptr<KxPtListCtrl> m_pPointList;
    KxCoorLine* m_pLine = nullptr;
    std::int64_t m_nLine = -1;
    std::vector<KxLinePart::Row> m_rows;
    std::int64_t m_nCurrentPoint = -1;
    QPoint m_position;
    KxDatum* m_pDatum = nullptr;
    int m_bReduction = 0;
    int m_bShowHeights = 0;
    int m_bReversed = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.5;
    double m_dPointFactor = 1.0;
    bool m_bStarted = false;
};
