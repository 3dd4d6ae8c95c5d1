#pragma once
// KxAreasDialog (template 17400), "Flächenberechnung": the modeless task that collects the areas enclosed by
// polylines and alignments of the project in a list, one row per object with its area, perimeter, centroid and a
// title, and shows their count and sum. ">>" adds the object chosen in the combo ("&Linie" / "&Achse") before the
// selected row (at the end without one) unless that row holds the same entry, then moves on to the next row or the
// next object; "X" deletes the selected row; a click in the view picks a polyline or an alignment. The areas are
// shown in the coordinate plane or reduced to the ellipsoid or the terrain horizon ("&Korrektion..." defines the
// project's reference system); changing the reduction recomputes the rows and writes nothing. "P&rotokoll..."
// lists all rows with each object's own area list and the sums (KxAreaCalc::WriteList). The preview draws every
// row's outline, its closing chord dotted, a cross hatch and the centroid, the selected row in the active colour.
// Settings: section "AreasDialog" (scope 1) with LEVEL, WIDTH, HEIGHT and FACTOR, written on "Schließen".
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axistasks/KxAreaCalc.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessageMap.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

class KxAxesFacade;
class KxAxis;
class KxListCtrl;
class KxReports;
class KxToolTipCtrl;

class KxAreasDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 17400;
    enum : int
    {
        kList = 17401,
        kCount = 17402,
        kSum = 17403,
        kLineRadio = 17404,
        kAxisRadio = 17405,
        kObjectBox = 17406,
        kTitleEdit = 17407,
        kDelete = 17409,
        kProtocol = 17410,
        kLevelBox = 17411,
        kDatumButton = 17412,
        kGroup = 17413,
        kTitleLabel = 17414,
    };
    /// The columns of the list.
    static constexpr int kNameColumn = 0;
    static constexpr int kAreaColumn = 1;
    static constexpr int kPerimeterColumn = 2;
    static constexpr int kEastColumn = 3;
    static constexpr int kNorthColumn = 4;
    static constexpr int kTitleColumn = 5;

    /// The task on the project and its alignments (may be null) over the view `parent`. Creates the window.
    KxAreasDialog(kxw::Wnd* parent, KxCoorBase* project, KxAxesFacade* axes);
    ~KxAreasDialog() override;

    /// Where the list goes (the program's unless a test sets others; not owned).
    void SetReports(KxReports* reports) { m_pReports = reports; }

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The tips of ">>" and "X" (null before the window is set up).
    KxToolTipCtrl* GetToolTips() const { return m_pTips.get(); }
    /// 0 polylines, 1 alignments.
    int GetKind() const { return m_nKind; }
    /// The chosen reduction level (0 plane, 1 ellipsoid, 2 terrain).
    int GetLevel() const;
    /// The object of the row (kind -1 for none).
    KxAreaObject ObjectOfRow(int row) const;
    /// The row text with its six columns joined by "|".
    QString RowText(int row) const;

    bool OnInitDialog() override;
    /// ">>".
    void OnOK() override;
    /// "Schließen": the settings are saved, the task ends.
    void OnCancel() override;
    int CatchLine(std::int64_t index) override;
    int CatchAxis(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnDelete();
    void OnList();
    void OnCorrection();
    void OnReductionSelected();
    void OnKindClicked();
    void OnObjectSelected();
    void OnTitleChanged();

    KXW_DECLARE_MAP();

private:
    KxReports* Reports() const;
    KxAxesFacade* Axes() const;
    void AddBands();
    void CreateList();
    void AddToolTips();
    void FillObjectCombo();
    void SelectObject(const KxAreaObject& object);
    KxAreaObject ComboObject() const;
    void RememberComboObject();
    void ActivateObject(const KxAreaObject& object);
    void SwitchKind(int kind);
    /// The row text of the combo's object with the title, empty when it has no area (after message 17403).
    QString ComputeEntry(const QString& title);
    KxDatum* ReducingDatum() const;
    void ShowEntry(int row);
    void UpdateSum();
    int RowOfObject(const KxAreaObject& object) const;
    void PickObject(const KxAreaObject& object);
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void DrawRow(kxw::DC& dc, int row, double pixelX, double orgX, double pixelY, double orgY, const QColor& colour);

    KxAxesFacade* m_pAxes = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxToolTipCtrl> m_pTips;
    /// The row images: 0 a hatched polygon (polylines), 1 an outline with a red base (alignments).
    QImage m_images;
    kxw::ComboBox m_levelBox;
    int m_nKind = -1;
    std::int64_t m_currentLine = -1;
    const KxAxis* m_pCurrentAxis = nullptr;
    int m_nLevel = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 2.0;
    KxReports* m_pReports = nullptr;
};
