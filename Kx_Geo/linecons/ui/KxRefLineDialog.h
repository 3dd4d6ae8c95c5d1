#pragma once
// KxRefLineDialog: "Messungslinie definieren" (template 23100), the small modeless child task in which the user picks
// the two tie points of a measurement line, types their line coordinates and sets the scale (or takes the reduction
// scale of the project's reference system). The measurement-line tasks open it over the view, forward the view's
// point clicks (CatchPoint), mouse moves (CatchCoords with flags 0: the rubber line from point 1), Wanted and Draw to
// it while it is open, and take the definition back when it sends message 1045 (GetLineValues, GetLineGeometry,
// GetLine; IsAccepted tells an OK from an Esc). The dialog never changes the project.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "linecons/KxRefLine.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class KxLineDefReduction;
class KxToolTipCtrl;
class QWindow;

class KxRefLineDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23100,
        kName1 = 23101,
        kName2 = 23102,
        kOrdinate1 = 23103,
        kAbscissa1 = 23104,
        kOrdinate2 = 23105,
        kAbscissa2 = 23106,
        kReduction = 23107,
        kDefinition = 23108,
        kScale = 23109,
        kSwap = 23110,
        /// The command the dialog posts itself once it is shown: it comes in front of its owner.
        kComeToFront = 23119,
    };
    /// The question on a length deviation at or above the distance tolerance.
    static constexpr unsigned kDeviationQuestion = 23101;

    /// view: the parent (the plan view); owner: the task that gets message 1045; position: the screen position of
    /// the top left corner; values: the tie points and their line coordinates (their scale and reduction are not
    /// read: the scale follows the points, the reduction `presetReduction` when the project can reduce);
    /// reduction: the reference system's reductions (not owned; null: the project's reference system).
    KxRefLineDialog(kxw::Wnd* view, kxw::Wnd* owner, const QPoint& position, KxCoorBase* base,
                    const KxRefLine::Values& values, bool presetReduction, KxLineDefReduction* reduction = nullptr);
    ~KxRefLineDialog() override;

    // ---- For the owners ---------------------------------------------------------------------------------------

    /// When the line geometry is valid: the tie points and their line coordinates as the edits hold them; 1, else 0.
    int GetLineValues(std::int64_t* point1, std::int64_t* point2, double* ordinate1, double* abscissa1,
                      double* ordinate2, double* abscissa2) const;
    /// All values with the scale and the reduction flag; 1 when the geometry is valid, else 0.
    int GetLineValues(KxRefLine::Values* values) const;
    /// When valid: F1 and F2; 1, else 0.
    int GetLinePoints(KxPoint* f1, KxPoint* f2) const;
    /// When valid: F1, F2, the stored heights of points 1 and 2 (1e100 none), abscissa 1, the scale and the
    /// reduction flag; 1, else 0.
    int GetLineGeometry(KxPoint* f1, KxPoint* f2, double* z1, double* z2, double* abscissa1, double* scale,
                        int* reduction) const;
    /// The whole line (with the tie heights) as the edits give it now; none when invalid.
    std::optional<KxRefLine> GetLine() const;
    /// The reduction scale of the project's reference system at the two tie points.
    double GetReductionScale() const;
    /// 1 when the dialog was closed by a successful OK.
    int IsAccepted() const { return m_bAccepted ? 1 : 0; }
    double GetScale() const { return m_dScale; }
    int GetReduction() const { return m_bReduction ? 1 : 0; }
    std::int64_t GetPoint1() const { return m_nPoint1; }
    std::int64_t GetPoint2() const { return m_nPoint2; }

    /// Recalculation with the scale argument x (see the source); 1 when the line changed.
    int UpdateLine(double x);
    /// Swaps the tie points ("[").
    void SwapPoints();
    /// The rubber line from point 1 to the cursor; (1e100, 1e100) erases it.
    void DrawRubberLine(double x, double y);
    /// The rubber line's end in plan metres while one is shown.
    std::optional<KxPoint> GetRubberEnd() const { return m_rubber; }
    /// The dialog lost the activation to `other` (null: to another program): unless that is the dialog itself or
    /// the main window, the rubber line is erased and the next mouse move draws none.
    void OnActivate(int state, const kxw::Wnd* other);

    // ---- Overrides --------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    /// Mouse moves (flags 0) go to the rubber line.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// Draws the line F1-F2 with its direction arrow when it is longer than 20 pixels (the measurement-line tasks'
    /// previews share it).
    static void DrawLineWithArrow(const KxRefLine& line, kxw::DC* dc, double pixelX, double orgX, double pixelY,
                                  double orgY, std::uint32_t colour);

    KXW_DECLARE_MAP();

private:
    KxLineDefReduction& Reduction() const;
    void ReadEdits();
    void OnName1Changed();
    void OnName2Changed();
    void OnCoordinateChanged();
    void OnScaleChanged();
    void OnReductionClicked();
    void OnDefinition();
    void ComeToFront();
    void OnFocusField();
    void OnNameChanged(std::int64_t& point, unsigned id);
    void NameLookupTail();
    void EnableSwap();
    void ShowScale();
    void SetText(unsigned id, const QString& text);
    QString PointName(std::int64_t index) const;
    bool PlanOf(std::int64_t index, KxPoint* plan, double* z) const;
    void RedrawIfChanged(int changed);
    /// Moving or sizing the dialog takes the rubber line away until the next mouse move.
    void EraseRubberLine();
    /// Losing the activation to another window is a deactivation.
    void OnActivationLost(const kxw::Wnd* other) override;

    QPoint m_position;
    std::int64_t m_nPoint1 = -1;
    std::int64_t m_nPoint2 = -1;
    double m_dOrdinate1 = 0.0;
    double m_dAbscissa1 = 0.0;
    double m_dOrdinate2 = 0.0;
    double m_dAbscissa2 = 0.0;
    double m_dScale = 1.0;
    bool m_bReduction = false;
    bool m_bPresetReduction = false;
    /// The dialog was opened with a line: its coordinates stay at the start.
    bool m_bGivenLine = false;
    QString m_name1;
    QString m_name2;
    QString m_ordinate1Text;
    QString m_abscissa1Text;
    QString m_ordinate2Text;
    QString m_abscissa2Text;
    QString m_scaleText;
    bool m_bAccepted = false;
    std::optional<KxPoint> m_rubber;
    /// One-shot: the next mouse move after a deactivation draws no rubber line.
    bool m_bSkipMove = false;
    std::unique_ptr<KxToolTipCtrl> m_pTips;
    KxLineDefReduction* m_pReduction = nullptr;
    mutable std::unique_ptr<KxLineDefReduction> m_ownReduction;
    /// The change handlers wait for the end of OnInitDialog and are off while the dialog sets texts itself.
    bool m_bReady = false;
};
