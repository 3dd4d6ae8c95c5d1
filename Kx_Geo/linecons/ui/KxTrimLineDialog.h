#pragma once
// KxTrimLineDialog: "Linien stutzen" / "Linien verlängern", the modeless task that trims polylines at a cutting
// line (the project's active polyline when it starts) or extends them to it. Each click on another polyline becomes
// a solution with one or two new points, listed with editable names and codes and, on request, heights
// interpolated along the cutting line, the line or both; the view shows what will be removed or added. OK carries
// all solutions out in one undo group (KxTrimRun) and ends the task; closing without OK changes nothing. Settings:
// "WIDTH", "HEIGHT", "LIST", "ELEV", "DELETE" of "TrimLineDialog"; the name counter "CUTNAME" of "IncrementNames".
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "linecons/KxTrimSolution.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxTrimListCtrl;
class KxTrimTarget;

class KxTrimLineDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 22530;
    enum : unsigned
    {
        kCutLabel = 22533,
        kCutName = 22534,
        kSolutionsLabel = 22531,
        kList = 22532,
        kElevation = 22542,
        kHeightSource = 22543,
        kDelete = 22559,
        kReport = 22507,
    };
    /// Columns of the solutions list.
    enum Column : int
    {
        kNumberColumn = 0,
        kNameColumn = 1,
        kLineColumn = 2,
        kHeightColumn = 3,
        kCodeColumn = 4,
    };

    /// mode 1 trims, 0 extends; the cutting line is the project's active polyline.
    KxTrimLineDialog(kxw::Wnd* parent, KxCoorBase* base, int mode);
    ~KxTrimLineDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    /// A left click on the nearest polyline within the catch distance (none near: used, nothing happens).
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    /// A picked polyline at the task's hot place.
    int CatchLine(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    /// The click on the polyline at (x, y): a new solution, the current row of a repeated one, or a message. 1 when
    /// used, 0 for the cutting line itself.
    int ClickLine(std::int64_t line, double x, double y);
    /// "Lösung entfernen" on the row, "Alle entfernen".
    void RemoveSolutionAt(int row);
    void RemoveAllSolutions();

    int GetMode() const { return m_mode; }
    std::int64_t GetCutLineIndex() const { return m_cutIndex; }
    const std::vector<std::unique_ptr<KxTrimSolution>>& Solutions() const { return m_solutions; }
    KxTrimListCtrl* GetList() const { return m_pList.get(); }
    int GetHeightMode() const { return m_heightMode; }
    const QString& GetCutName() const { return m_cutName; }

    /// Where OK carries the solutions out (the project through its face unless replaced; not owned).
    void SetTarget(KxTrimTarget* target) { m_pTarget = target; }

    KXW_DECLARE_MAP();

private:
    void OnHeightChange();
    void OnListClick(kxw::WPARAM, kxw::LPARAM);
    void OnListChanged(kxw::WPARAM, kxw::LPARAM);
    void CreateList();
    void AddRows(const KxTrimSolution& solution);
    QString RowText(const KxTrimSolution& solution, const QString& name, int crossing) const;
    QString HeightText(const KxTrimSolution& solution, int crossing) const;
    /// The height controls after an added (force false) or removed (force true) solution.
    void UpdateHeightControls(bool force);
    void RecomputeHeights();
    void ShowRefused();
    std::optional<KxTrimSolution::Line> CutLine() const;
    void Enable(unsigned id, bool on);
    const KxTrimSolution* CurrentSolution() const;

    int m_mode = KxTrimSolution::kTrim;
    std::int64_t m_cutIndex = -1;
    std::vector<std::unique_ptr<KxTrimSolution>> m_solutions;
    std::unique_ptr<KxTrimListCtrl> m_pList;
    std::int64_t m_lastRow = -1;
    std::int64_t m_nextNumber = 1;
    int m_heightMode = KxTrimSolution::kNoHeight;
    bool m_initialised = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_list = 0;
    int m_elevation = 0;
    int m_delete = 0;
    QString m_cutName = QStringLiteral("SP 0");
    KxTrimTarget* m_pTarget = nullptr;
};
