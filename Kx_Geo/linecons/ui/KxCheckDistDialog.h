#pragma once
// KxCheckDistDialog: "Spannmaß-Kontrolle": taped distances between project points in a list, each with the distance
// computed from the coordinates (in the plane or in 3D, optionally reduced into the horizon of the measurement) and
// the difference in millimetres. ">>" takes the entry (or steps to the next row), "X" deletes the selected row;
// picked points fill the start and end names and propose the computed distance. The list is loaded from and saved
// to a "Strecken.DAT" file, drawn into the plan, and written as the report "Geo.CheckDistance" with the
// differences beyond the distance tolerance flagged. Settings: "WIDTH", "HEIGHT", "FACTOR" of "CheckDistDialog".
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "linecons/KxCheckDist.h"
#include "linecons/KxLineDefReduction.h"
#include "platform/KxMessageMap.h"

#include <memory>
#include <vector>

class KxListCtrl;
class KxToolTipCtrl;

class KxCheckDistDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 24950;
    static constexpr int kList = 24951;
    static constexpr int kStart = 24952;
    static constexpr int kEnd = 24953;
    static constexpr int kSpace = 24954;
    static constexpr int kMeasuredLabel = 24955;
    static constexpr int kMeasured = 24956;
    static constexpr int kDelete = 24957;
    static constexpr int kTolerance = 24958;
    static constexpr int kToleranceText = 24959;
    static constexpr int kLoad = 24960;
    static constexpr int kSave = 24961;
    static constexpr int kReport = 24962;
    static constexpr int kGroup = 24963;
    static constexpr int kStartLabel = 24964;
    static constexpr int kEndLabel = 24965;
    static constexpr int kReduce = 24966;
    static constexpr int kCorrection = 24967;

    KxCheckDistDialog(kxw::Wnd* parent, KxCoorBase* base);
    ~KxCheckDistDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// The reduction of the computed distances (not owned; by default the project's reference system's).
    void SetReduction(KxLineDefReduction* reduction) { m_pReduction = reduction; }
    KxListCtrl* GetList() const { return m_pList.get(); }

    /// Fills the fields from the row (a row outside the list: empty fields).
    void ShowEntry(int row);
    /// The row text of the fields, or empty when they are invalid (with the message).
    QString FormatEntry();
    /// Computes columns 4 and 5 of every row whose points exist anew.
    void RecomputeList();
    /// Loads the distances of the file; false when nothing was taken (the list unchanged).
    bool LoadDistances(const QString& path);
    /// Saves the list (mode KxCheckDistFile::kNew or kAppend); false on failure or without rows.
    bool SaveDistances(const QString& path, int mode);
    /// Writes the report; false without rows or template.
    bool WriteReport();
    void OnDeleteClicked();
    void OnReduceClicked();
    const KxCheckDist::Tolerance& GetTolerance() const { return m_tolerance; }
    QString GetFileName() const { return m_fileName; }

    KXW_DECLARE_MAP();

private:
    void OnFocusField();
    void OnToleranceClicked();
    void OnCorrectionClicked();
    void OnLoadClicked();
    void OnSaveClicked();
    void OnReportClicked();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM);
    /// The computation on the project's current reference system and the state of the reduction box.
    KxCheckDist Check();
    bool Reduce() const { return IsDlgButtonChecked(kReduce) != 0; }
    KxCheckDist::Row RowOf(int row);
    QString RowTextAt(int row);
    void ShowTolerance(const double* coefficients);
    void SetUpReduction();
    void CreateTips();

    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxToolTipCtrl> m_pTips;
    KxLineDefReduction m_projectReduction{nullptr};
    KxLineDefReduction* m_pReduction = nullptr;
    KxCheckDist::Tolerance m_tolerance;
    QString m_fileName;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.0;
    bool m_bTaking = true;
    /// The cursor's plan position while the end point is being looked for (the rubber band's free end).
    bool m_bCursor = false;
    double m_dCursorX = 0.0;
    double m_dCursorY = 0.0;
};
