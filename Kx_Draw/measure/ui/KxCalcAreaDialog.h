#pragma once
// KxCalcAreaDialog: "Flächen bemaßen", the modeless task that labels the selected polylines (taken as closed
// figures) and areas of one or several plans with their world area (KxFigureArea) in one of ten area units,
// optionally turns each figure into a hatched area element and optionally adds the area proof (KxAreaProof). Each
// ticked plan gets its results in one undo step; the steps of one run share one undo group id. The preview shows
// the results of the current plan, the figures blanked under their hatch.
//
// Settings section "CalcAreasDialog" (HATCHON, HATCH, FACTOR, ANGLE, MAX, SHOW, DEAST, DNORTH, TEXTSIZE, DECIMAL,
// UNIT, TRANSPAR, PROOF, TEXTSIZE2, DECIMAL2, UNIT2, TRANSPAR2, COLORBYPARENT, WEIGHTBYPARENT, STYLEBYPARENT, PEN,
// STYLE).
//
// UI thread only.

#include "measure/KxDimensionLabel.h"
#include "measure/ui/KxFigureDimensionDialog.h"
#include "measure/ui/KxListWatch.h"

#include <QString>
#include <memory>
#include <vector>

class KxDatum;
class KxFeedback;
class KxImportedProperties;
class KxPattern;

class KxCalcAreaDialog : public KxFigureDimensionDialog
{
public:
    static constexpr unsigned kTemplateId = 12230;
    static constexpr unsigned kTaskId = 33000;
    static constexpr int kTextHeight = 12200;
    static constexpr int kDecimals = 12201;
    static constexpr int kDecimalsSpin = 12202;
    static constexpr int kOffsetUp = 12211;
    static constexpr int kOffsetRight = 12227;
    static constexpr int kHatchOn = 12231;
    static constexpr int kPatternBox = 12232;
    static constexpr int kFactor = 12233;
    static constexpr int kRotation = 12234;
    static constexpr int kLongestSide = 12235;
    static constexpr int kBoundaryVisible = 12236;
    static constexpr int kUnitBox = 12237;
    static constexpr int kProofUnitBox = 12242;
    static constexpr int kTransparent = 12329;
    static constexpr int kProof = 12330;
    static constexpr int kProofTextHeight = 12331;
    static constexpr int kProofDecimals = 12332;
    static constexpr int kProofDecimalsSpin = 12333;
    static constexpr int kProofTransparent = 12334;
    static constexpr int kLayerBar = 10510;
    /// "Der Vergrößerungsfaktor ist zu klein. ..."
    static constexpr unsigned kFactorTooSmall = 12233;

    KxCalcAreaDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxCalcAreaDialog() override;

    /// The drawing view's command: the task on the sheet shown by `view`, messages to `feedback`; null when the
    /// window cannot be made.
    static std::unique_ptr<KxCalcAreaDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    // ---- State for the host and for tests -----------------------------------------------------------------

    KxPattern* GetCurrentPattern() const { return m_pPattern; }

    /// What one plan gets: per figure its hatch (or null) and its label, then the proof's elements; the preview
    /// adds the solid copies that blank the figures under their hatch.
    struct Built
    {
        std::vector<tagDRAWDESC*> blanks;
        std::vector<tagDRAWDESC*> sources;
        std::vector<tagDRAWDESC*> hatches;
        std::vector<tagDRAWDESC*> labels;
        std::vector<tagDRAWDESC*> proof;
        std::size_t Count() const;
        /// Frees every built element.
        void Free();
    };
    /// The elements of the sheet's selection lists as OK (or, with `preview`, the preview) makes them; the
    /// caller frees them.
    Built Build(KxDrawSheet* sheet, bool preview);
    /// A hatched area of the element's outline, arcs replaced by chords, with the dialog's pattern; null when
    /// the outline cannot be approximated.
    tagDRAWDESC* MakeHatch(KxDrawSheet* sheet, const tagDRAWDESC* e, KxPattern* pattern, double factor, double rotation,
                           int visible) const;

    // ---- Overrides -------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    void OnOptionsChanged();
    void OnHatchOn();
    void OnProofOn();
    void OnPatternChanged();
    /// While the pattern list is open a timer applies a newly highlighted pattern every 100 ms; closing the list
    /// stops it and applies the selection.
    static constexpr unsigned kPatternListTimer = KxListWatch::kTimer;
    static constexpr unsigned kPatternListTimerMs = KxListWatch::kIntervalMs;
    void OnPatternListOpened();
    void OnPatternListClosed();
    void OnTimer(unsigned id);
    /// The take-over: text height, font, slant, stretch, transparency and decimals of a picked text (for the
    /// label and the proof alike); line type, pattern, its factor and rotation, the longest-side reference and the
    /// boundary of a picked area.
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void FillPatternBox();
    void SelectPatternEntry();
    void FillUnitBoxes();
    void EnableHatch();
    void EnableProof();
    double Factor() const;
    KxDatum* DatumOf(KxDrawSheet* sheet) const;
    tagDRAWDESC* MakeLabel(KxDrawSheet* sheet, const tagDRAWDESC* source);
    void AddProof(KxDrawSheet* sheet, const tagDRAWDESC* source, std::vector<tagDRAWDESC*>& out);
    /// Writes one plan's elements in one undo group; false when refused (the elements are then freed).
    bool Write(KxDrawSheet* sheet, Built& built, std::uint64_t group);

    KxPattern* m_pPattern = nullptr;
    int m_bHatchOn = 1;
    QString m_strPattern = QStringLiteral("STANDARD");
    QString m_strFactor = QStringLiteral("0.2");
    QString m_strRotation = QStringLiteral("45.0");
    int m_bLongestSide = 0;
    int m_bShowBoundary = 1;
    double m_dOffsetRight = 0.0;
    double m_dOffsetUp = 0.0;
    double m_dTextHeight = 2.0;
    int m_nDecimals = 2;
    int m_nUnit = 0;
    int m_bTransparent = 0;
    int m_bProof = 0;
    double m_dProofTextHeight = 2.0;
    int m_nProofDecimals = 2;
    int m_nProofUnit = 0;
    int m_bProofTransparent = 0;
    bool m_bReady = false;
};
