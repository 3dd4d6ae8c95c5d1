#pragma once
// KxLinesToAxesDialog (template 16920), "Achsen von Linien": the project task that turns polylines into
// alignments, modeless on the project view. The list shows every polyline whose vertices all have positions with
// the name of its new alignment (at first the line's name, editable in place, at most 16 characters); the user
// checks the lines to convert, in the list or by Ctrl+clicking them in the plan (a click makes a line active and
// its row current). Below: the polylines replaced by the alignments or kept, the horizontal rounding radius of the
// kinks and, when the lines have heights, the switch and radius of a gradient, each with the largest radius the
// checked lines allow ("Rmax"). OK converts (KxLinesToAxes) in one undo step and ends the task; a refusal keeps
// the dialog open with the rows concerned selected. Settings: section "LinesToAxesDialog" (WIDTH, HEIGHT, COPY),
// written on OK.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axistasks/KxLinesToAxes.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <memory>
#include <vector>

class KxAxesFacade;
class KxListCtrl;

class KxLinesToAxesDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16920;
    enum : int
    {
        kList = 16703,
        kLinesGroup = 16783,
        kPropertiesGroup = 16765,
        kHzRadiusLabel = 16821,
        kHzRadius = 16870,
        kReplace = 16922,
        kKeep = 16923,
        kGradient = 16925,
        kHzLimit = 16926,
        kVtRadius = 16927,
        kVtLimit = 16928,
    };

    /// The task on the project and its alignment collection over the view `parent`. Creates the window.
    KxLinesToAxesDialog(KxCoorBase* project, KxAxesFacade& axes, kxw::Wnd* parent);
    ~KxLinesToAxesDialog() override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The checked rows as the run takes them: the line and the alignment name, in list order.
    std::vector<KxLinesToAxes::Row> CheckedRows() const;

    bool OnInitDialog() override;
    void OnOK() override;
    int CatchLine(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    void PostNcDestroy() override;

private:
    void BuildBands();
    void CreateList();
    void FillList();
    std::vector<std::int64_t> CheckedLines() const;
    void UpdateRadiusLimits();
    void SelectOnly(const std::vector<int>& rows, const std::vector<int>& checkedRows);
    void SaveSize();
    void EnableCtrl(int id, bool enable);
    void SetCtrlText(int id, const QString& text);
    void OnGradientClicked();
    void OnListSelect(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KxAxesFacade& m_axes;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_keepLines = 0;
    int m_makeGradient = 0;
    QString m_hzRadius = QStringLiteral("0.000");
    QString m_vtRadius = QStringLiteral("0.000");
    int m_width = 0;
    int m_height = 0;
};
