#pragma once
// KxFillVerticesDialog: "Linienbegleitende Symbole", the modeless task that puts point symbols along the selected
// polylines (KxSymbolsAlongLines): at their vertices, at a fixed spacing, at the ends of a number of equal parts or
// at the middle of each segment, shifted along the line and to its side, turned absolutely or across the line, in
// a chosen symbol, size, layer and pen. The preview shows the side lines and the symbols OK would add; OK adds them
// as one undo step and, at the vertices without offsets, may cut gaps into the polylines around them.
//
// Lengths (spacing, side distance, longitudinal offset) are plan lengths in the settings; the fields show world
// lengths in world-coordinate mode (labels "(m)") and plan lengths in plan-coordinate mode (labels "(cm)").
//
// Settings section "FillVerticesDialog" (METHOD, LENGTH, COUNT, SYMBOLNO, SIZE, ANGLE, ROTTYPE, DIST, OFFS,
// COLORBYPARENT, WEIGHTBYPARENT, PEN), written on OK.
//
// UI thread only.

#include "elements/KxSymbolsAlongLines.h"
#include "engine/ui/KxDrawDialog.h"
#include "framework/ui/KxWideComboBox.h"

#include <QString>
#include <memory>
#include <vector>

class KxFeedback;
class KxPaintClickFilter;
class KxSymbol;
class QPainter;

class KxFillVerticesDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12100;
    static constexpr unsigned kTaskId = 33154;
    static constexpr int kMethodBox = 12100;
    static constexpr int kSymbolBox = 12101;
    static constexpr int kPartsLabel = 12102;
    static constexpr int kLengthEdit = 12103;
    static constexpr int kCountEdit = 12104;
    static constexpr int kCountSpin = 12105;
    static constexpr int kRotationBox = 12106;
    static constexpr int kSideLabel = 12107;
    static constexpr int kOffsetLabel = 12108;
    static constexpr int kOffsetEdit = 12109;
    static constexpr int kSideEdit = 11951;
    static constexpr int kSizeEdit = 11904;
    static constexpr int kAngleEdit = 11906;
    static constexpr int kGapsCheck = 11938;
    static constexpr int kCountText = 11960;
    static constexpr int kSampleFrame = 12016;
    static constexpr int kLayerBar = 10510;
    /// Timer of the open symbol list (the sample follows the highlighted entry).
    static constexpr unsigned kListTimer = 1;
    static constexpr unsigned kListTimerMs = 100;

    /// The task on the sheet shown by `view`.
    KxFillVerticesDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxFillVerticesDialog() override;

    /// The drawing view's command 33154: the task when the sheet has a selected polyline, messages to `feedback`;
    /// null otherwise or when the window cannot be made.
    static std::unique_ptr<KxFillVerticesDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    /// Replaces the result list by the symbols of the current field values.
    void CalcSymbols();
    /// Deletes the symbols of the result list.
    void FreeSymbols();
    /// A world length between the measuring horizon and the map grid at the polyline (toGrid 1: to the grid);
    /// the length itself without a reference system that can reduce.
    double ReduceLength(const tagDRAWDESC* polyline, double length, int toGrid);
    /// The result list (owned by the dialog until OK).
    const std::vector<tagDRAWDESC*>& Symbols() const { return m_symbols; }
    /// The field values as the computation takes them (plan lengths, the angle as the method uses it).
    KxSymbolsAlongLines::Options CurrentOptions() const;

    bool OnInitDialog() override;
    void OnOK() override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    KXW_DECLARE_MAP();

    void OnMethodChanged();
    void OnSymbolChanged();
    void OnSymbolDropDown();
    void OnSymbolCloseUp();
    void OnTimer(unsigned id);
    void OnPartsChanged();
    void OnOffsetChanged();
    void OnRotTypeChanged();
    void OnLayerBoxChanged();
    void OnPenButton();
    void OnDatumButton();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxFeedback& Feedback() const;
    void LoadSettings();
    void SaveLengths();
    void FillSymbolBox();
    void SelectSymbol(const QString& key);
    /// The symbol the list shows (the highlighted entry while it is open).
    KxSymbol* ShownSymbol() const;
    QString ShownSymbolKey() const;
    void ShowLabels();
    /// The template symbol of the fields (the caller frees it); null without a symbol.
    tagDRAWDESC* MakeTemplate() const;
    void DrawSideLines(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                       const QRegion* clip);
    void PaintSample(QPainter& painter);
    void Redraw();
    /// The polylines among the selected elements.
    std::vector<tagDRAWDESC*> SelectedPolylines();
    /// Renews the gaps of the polylines around the new symbols (copies replace them, with undo).
    void RegenGaps(const std::vector<tagDRAWDESC*>& polylines);

    KxFeedback* m_pFeedback = nullptr;
    KxSymbolsAlongLines m_along;
    std::vector<tagDRAWDESC*> m_symbols;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
    KxWideComboBox m_boxSymbols;
    bool m_bReady = false;
    std::int64_t m_nPolylines = 0;

    int m_nMethod = 0;
    QString m_strLength = QStringLiteral("6.0");
    QString m_strCount = QStringLiteral("1");
    QString m_strSymbol = QStringLiteral("1");
    QString m_strSize = QStringLiteral("2.0");
    QString m_strAngle = QStringLiteral("0.0");
    int m_nRotType = 0;
    QString m_strDist = QStringLiteral("0.0");
    QString m_strOffs = QStringLiteral("0.0");
    int m_bGaps = 0;
};
