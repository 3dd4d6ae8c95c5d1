#pragma once
// KxLineGradeDialog: "Steigungen/dH bemaßen", the modeless task that labels the selected polylines and areas of
// one or several plans with the gradients or height differences of their segments and of the whole line
// (KxLineGradeLabels): as percentage, per mille, "1 : n" or angle, with an optional slope symbol beside each label
// and division ticks at the vertices, optionally corrected by the plan's reference system. Each ticked plan gets
// its labels in one undo step; the steps of one run share one undo group id. The preview shows the labels of the
// current plan.
//
// Settings section "DrawEditDialog", shared with the polyline dimensioning (TEXTSIZE, GRADEC, TASK, GRADE,
// DHEIGHT, GRADEEACH, OFFSETGR, OFFSETGRLAT, GRADETOTAL, GRADEROTTEXT, DIVLINE, TRANSPAR, SYMBCHECKED, SYMBOLNO,
// SYMBSIZE, SYMBANGLE, COLORBYPARENT, WEIGHTBYPARENT, STYLEBYPARENT, PEN, STYLE).
//
// UI thread only.

#include "measure/KxLineGradeLabels.h"
#include "measure/ui/KxFigureDimensionDialog.h"
#include "measure/ui/KxListWatch.h"

#include <QString>
#include <memory>
#include <vector>

class KxFeedback;
class KxImportedProperties;
class KxPaintClickFilter;
class KxSymbol;
class QPainter;

class KxLineGradeDialog : public KxFigureDimensionDialog
{
public:
    static constexpr unsigned kTemplateId = 12240;
    static constexpr unsigned kTaskId = 33043;
    static constexpr int kTextHeight = 12200;
    static constexpr int kDecimals = 12201;
    static constexpr int kDecimalsSpin = 12202;
    static constexpr int kEachSegment = 12205;
    static constexpr int kTotal = 12206;
    static constexpr int kUpright = 12209;
    static constexpr int kTicks = 12210;
    static constexpr int kLateral = 12211;
    static constexpr int kReverse = 12219;
    static constexpr int kLengthwise = 12227;
    static constexpr int kSymbolOn = 12231;
    static constexpr int kSymbolRotation = 12234;
    static constexpr int kInterpretationBox = 12241;
    static constexpr int kUnitBox = 12242;
    static constexpr int kSymbolBox = 12310;
    static constexpr int kSymbolSize = 12311;
    static constexpr int kTransparent = 12329;
    static constexpr int kSymbolPreview = 12016;
    static constexpr int kLayerBar = 10510;
    /// "Steigungen in Z-Richtung|Steigungen dY / dX|Höhenunterschiede dH"
    static constexpr unsigned kInterpretations = 12240;

    KxLineGradeDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxLineGradeDialog() override;

    /// The drawing view's command: the task on the sheet shown by `view`, messages to `feedback`; null when the
    /// window cannot be made.
    static std::unique_ptr<KxLineGradeDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    // ---- State for the host and for tests -----------------------------------------------------------------

    /// The options of the controls, the symbol from the current sheet's table.
    KxLineGradeLabels::Options CurrentOptions() const;
    /// The labels of the sheet's selection as OK would write them (the caller owns them).
    std::vector<tagDRAWDESC*> BuildLabels(KxDrawSheet* sheet);

    // ---- Overrides -------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    void OnOptionsChanged();
    void OnInterpretationChanged();
    /// The take-over: text height, font, slant, stretch, transparency and decimals of a picked text; rotation,
    /// size and name of a picked symbol.
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    /// While the symbol list is open a timer compares the combo's text with the symbol name every 100 ms and
    /// refreshes on a difference; closing the list stops it and refreshes.
    static constexpr unsigned kSymbolListTimer = KxListWatch::kTimer;
    static constexpr unsigned kSymbolListTimerMs = KxListWatch::kIntervalMs;
    void OnSymbolListOpened();
    void OnSymbolListClosed();
    void OnTimer(unsigned id);
    /// The colour of the symbol preview: the pen's with the slope symbol on, else grey (COLORREF).
    std::uint32_t SymbolPreviewColour() const;
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void FillInterpretationBox();
    void FillUnitBox();
    void FillSymbolBox();
    void TakeCombos();
    void EnableOptions();
    /// Only gradients in Z are corrected.
    bool CorrectionApplies() const override;
    /// The preview box: the chosen symbol at its centre on the layers' background, turned by the symbol rotation.
    void PaintSymbolPreview(QPainter& painter);
    void RedrawSymbolPreview();
    /// The chosen slope symbol in the sheet's symbols table; null when the symbol is off or unknown.
    KxSymbol* CurrentSymbol(const KxDrawSheet* sheet) const;
    KxLineGradeLabels::Frame FrameOf(KxDrawSheet* sheet) const;
    /// Ticks and symbols of the measured element take its attributes; ticks line type 1.
    void Dress(std::vector<tagDRAWDESC*>& elements, std::size_t from, const tagDRAWDESC* measured);

    double m_dTextHeight = 2.0;
    int m_nDecimals = 5;
    int m_nInterpretation = 0;
    int m_nGradeUnit = 0;
    int m_nHeightUnit = 0;
    int m_bEachSegment = 1;
    QString m_strLengthwise = QStringLiteral("0.0");
    QString m_strLateral = QStringLiteral("0.0");
    int m_bTotal = 1;
    int m_bUpright = 0;
    int m_bTicks = 0;
    int m_bTransparent = 0;
    int m_bSymbolOn = 0;
    QString m_strSymbol = QStringLiteral("19");
    double m_dSymbolSize = 2.0;
    double m_dSymbolRotation = 0.0;
    int m_bReverse = 0;
    bool m_bReady = false;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
};
