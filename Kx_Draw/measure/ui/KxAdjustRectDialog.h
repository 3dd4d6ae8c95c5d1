#pragma once
// KxAdjustRectDialog: "Rechteck durch 3 Punkte", the modeless task that adds a rectangle fitted to three points to a
// drawing sheet (KxAdjustRect). The points are typed in or clicked - a left press fills the point whose field has
// the focus and moves on to the next one, the third hands the focus to the solution list. The list offers the seven
// completions; the preview shows the rectangle, the residual lines from the points to the corners they determine
// and the numbered points, the residual fields each point minus its nearest corner. OK (enabled only while there
// is a rectangle) appends it as a closed polyline in one undo step.
//
// Settings section "AdjRectDialog" (LFACT, SOLNO, PLANCOR). UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "measure/KxAdjustRect.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>

class KxFeedback;

class KxAdjustRectDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12280;
    static constexpr unsigned kTaskId = 33067;
    enum Control : unsigned
    {
        kPoint1X = 12261,
        kPoint1Y = 12262,
        kPlanCheck = 12263,
        kPoint2X = 12281,
        kPoint2Y = 12282,
        kPoint3X = 12283,
        kPoint3Y = 12284,
        kSolutionBox = 12285,
        kResidual1X = 12286,
        kResidual1Y = 12287,
        kResidual2X = 12288,
        kResidual2Y = 12289,
        kResidual3X = 12290,
        kResidual3Y = 12291,
        kFactorField = 12294,
        kLayerBar = 10510,
    };

    /// The task on the sheet shown by `view`, started at the cursor's plan position (x, y).
    static std::unique_ptr<KxAdjustRectDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y,
                                                     KxFeedback& feedback);

    KxAdjustRectDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, KxFeedback* feedback);
    ~KxAdjustRectDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

    /// The rectangle shown (plan coordinates); null without a solution.
    const tagDRAWDESC* GetRectangle() const { return m_pRect; }
    const std::optional<KxAdjustRect::Result>& GetFit() const { return m_result; }
    /// Which point the next click fills (1 to 3), 0 none.
    int GetFocusState() const { return m_nFocusState; }
    int GetSolution() const { return m_nSolution; }

    /// The fields or the solution changed: solutions listed again, rectangle and residuals anew, redraw.
    void Update();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    tagDRAWDESC* GetPreviewElement() override { return m_pRect; }
    void TakeImportedValue(int key, const KxImportedProperties& source) override;

private:
    KxFeedback& Feedback() const;
    /// The three points of the fields in plan coordinates (unset where a field is empty).
    std::array<KxPoint, 3> ReadPoints() const;
    void WritePoint(int index, const KxPoint& plan);
    void FillSolutions(const std::array<KxPoint, 3>& points);
    /// The rectangle of the selected solution; with attributes for the sheet.
    void BuildRectangle(const std::array<KxPoint, 3>& points);
    void FreeRectangle();
    void ShowResiduals(const std::array<KxPoint, 3>& points);
    QString ResidualText(double plan) const;
    void EnableOK();
    void OnPointChanged();
    void OnFactorChanged();
    void OnPointFocus();
    void OnPlanCoordinates();
    void OnStyleButton();
    void UpdateFactorField();
    void DrawResidual(kxw::DC* dc, const double view[5], const QPoint& origin, const KxLine& line,
                      std::uint32_t colour);
    void DrawPoints(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour);

    KxFeedback* m_pFeedback = nullptr;
    tagDRAWDESC* m_pRect = nullptr;
    std::optional<KxAdjustRect::Result> m_result;
    QString m_strFactor = QStringLiteral("1.00");
    int m_nSolution = 0;
    int m_nFocusState = 0;
    bool m_bReady = false;
};
