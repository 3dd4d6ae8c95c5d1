#pragma once
// KxAutoLineDialog: "Punkte automatisch anfügen", the child of the polyline dialog that searches a chain of
// project points from a point of the line being edited (KxAutoLineSearch): each next point is the nearest one
// within the position radius (and, when asked, the height difference) inside the opening angle around the
// direction of travel. The found points are listed checked; unchecking a row (or Ctrl+click on its point in the
// plan) takes the point out of the chain. "Übernehmen" ends the dialog with message 1045 to its owner, which
// reads the chain (GetResultLine, or GetSingleCheckedPoint for a single point); "Abbrechen" gives no chain. The
// project is not locked (the owner holds it). The preview shows the chain and, when asked, the search sector.
// Settings: section "AutoLineDialog" (FACTOR, MAXANGLE, MAXHZ, MAXVT, SHOW, WITHZ), written on both ends.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "controls/ui/KxHexEdit.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxCoorLine;
class KxListCtrl;

class KxAutoLineDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 11592;
    enum : int
    {
        kAreaGroupId = 11528,
        kSelectedId = 10942,
        kAllId = 10943,
        kCriteriaGroupId = 11600,
        kHalfAngleId = 11593,
        kMaxHzId = 11594,
        kMaxVtId = 11595,
        kSearchId = 11596,
        kWithHeightId = 11597,
        kShowId = 11558,
        kListId = 11536,
    };

    /// The child of `owner` (the polyline dialog, which receives 1045) over the view: the chain starts at the
    /// project point `startPoint` in the direction `startBearing` (gon; taken only with a current line); the
    /// points of `currentLine` (may be null; read at once) are never taken. Creates the window.
    KxAutoLineDialog(KxCoorBase* project, kxw::Wnd* owner, kxw::Wnd* view, std::int64_t startPoint,
                     double startBearing, KxCoorLine* currentLine);
    ~KxAutoLineDialog() override;

    /// The chain without its start point, handed over to the caller; null when there is no chain or it has fewer
    /// than two found points (then GetSingleCheckedPoint).
    KxCoorLine* GetResultLine();
    /// 1 when exactly one row is checked: its point and the start point; else 0 (also after Cancel).
    int GetSingleCheckedPoint(std::int64_t* point, std::int64_t* start);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    /// The project's activated items changed: the radio of the selected points follows the selection.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    /// A left click (flags 1) on a point of the chain makes its row current (Ctrl also toggles it).
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    /// A criterion changed: the controls are read and the preview redrawn.
    virtual void OnCriteriaChanged();
    /// Searches the chain anew and lists it.
    virtual void Search();

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The chain: the start point, then the checked points in list order (null after Cancel).
    const KxCoorLine* GetChain() const { return m_pResultLine.get(); }

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void CreateList();
    void UpdateSelectedRadio();
    std::unique_ptr<KxCoorLine> NewChain() const;
    /// The chain anew from the start point and the checked rows.
    void Rebuild();
    void FillList(const std::vector<std::int64_t>& found);
    void SelectRow(int row);
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// 1 when the criteria are usable; else a message and the focus on the field.
    int CheckCriteria(double r, double dz, double halfAngle);
    /// The search sector at (x, y) (m) in the direction (gon, -1 none) as a polyline in device points.
    void DrawSector(kxw::DC* dc, double x, double y, double direction, double pixelX, double orgX, double pixelY,
                    double orgY) const;
    void SaveSettings();

    std::int64_t m_nStartPoint = -1;
    double m_dStartBearing = -1.0;
    /// The vertices of the line being edited (never taken) and its object type.
    std::vector<std::int64_t> m_currentVertices;
    int m_nObjType = 0;
    std::unique_ptr<KxCoorLine> m_pResultLine;
    int m_bStartHasHeight = 0;
    std::unique_ptr<KxListCtrl> m_pList;
    KxHexEdit m_editHalfAngle;
    QString m_strHalfAngle = QStringLiteral("50.0");
    double m_dHalfAngle = 50.0;
    QString m_strMaxHz = QStringLiteral("25.0");
    QString m_strMaxVt = QStringLiteral("5.0");
    int m_bWithHeight = 0;
    int m_bShowCriteria = 1;
    int m_nAllPoints = 0;
    QString m_strRadioText;
    double m_dFactor = 1.0;
    bool m_bStarted = false;
    /// Check changes of the list are not followed while it is filled.
    bool m_bFilling = false;
    bool m_bCancelled = false;
};
