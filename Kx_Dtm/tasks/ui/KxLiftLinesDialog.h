#pragma once
// KxLiftLinesDialog (template 16490), "Linien ins DGM anheben": the task "Linien ins DGM anheben..." that gives the
// checked polylines of the project the shape of its terrain model (KxDtmLiftLines): vertices at the model's
// height, new vertices where a line crosses the chosen model lines and, on request, every interval metres, new
// points and lines under the name patterns ("*" the old line's name, "#" a counter), the parts outside the model
// dropped on request, the old lines with the points nobody needs deleted on request, all in one undo group. A line
// picked in the view (Ctrl: its check toggled) or clicked near becomes the current one. The checked lines are
// drawn in the selection colour, the current one in the active colour (dotted when unchecked).
//
// Settings: section "LiftLinesDialog" (STAT, DIST, ELSE, LINENAME, POINTNAME, DTMONLY, DELETEOLD, WIDTH, HEIGHT,
// FACTOR), saved after OK's work and on Cancel, with the patterns advanced. UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxDtmFacade;
class KxListCtrl;

class KxLiftLinesDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16490;
    enum : int
    {
        kList = 16451,
        kRegular = 16435,
        kInterval = 16461,
        kBorder = 16438,
        kHoles = 16439,
        kRidges = 16440,
        kOtherLines = 16441,
        kVisibleOnly = 16356,
        kDtmOnly = 16492,
        kLinePattern = 16493,
        kPointPattern = 16495,
        kDeleteOld = 16496,
    };
    /// The columns of the line list.
    static constexpr int kNameColumn = 0;

    KxLiftLinesDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);
    ~KxLiftLinesDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    int CatchLine(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxListCtrl* GetLineList() const { return m_pList.get(); }
    /// The row of the project polyline, -1 when it has none.
    int RowOfLine(std::int64_t line) const;

    KXW_DECLARE_MAP();

private:
    void AddBands();
    void CreateList();
    void FillList();
    std::int64_t LineOf(int row) const;
    /// The row's line becomes the current and the project's active one; redraw.
    void ShowRow(int row);
    /// OK with a checked row and a point pattern that is not blank.
    void EnableOK();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnPatternChanged() { EnableOK(); }
    /// Both patterns, their placeholders blanked, pass the name checks.
    bool CheckPatterns();
    /// The patterns advanced by the counters, the sizes taken and the settings saved.
    void SaveSettings(long long lines, long long points);

    KxDtmFacade& m_dtm;
    std::unique_ptr<KxListCtrl> m_pList;
    std::int64_t m_current = -1;
    int m_bRegular = 0;
    QString m_interval = QStringLiteral("5.000");
    int m_kinds[4] = {0, 0, 0, 1};
    int m_bVisibleOnly = 0;
    QString m_linePattern = QStringLiteral("L*");
    QString m_pointPattern = QStringLiteral("P#");
    int m_bDtmOnly = 0;
    int m_bDeleteOld = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_factor = 1.2;
};
