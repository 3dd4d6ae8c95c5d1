#pragma once
// KxCalcSchnittDialog: the task "Linien schneiden" of a drawing sheet. The first selected polyline is the line, the
// second one (or the polyline the user clicks) the cutting edge; their crossings (KxLineIntersections), extended
// along the end tangents when asked or when nothing crosses otherwise, are listed with name, X, Y, height and code,
// and OK writes the checked rows as point symbols whose text is the name and code. Settings: section
// "CalcSchnittDialog" (SYMBOLNO, SIZE, ANGLE, FACTOR, WIDTH, HEIGHT). Questions go to the feedback handed over
// (KxFeedback::Default() when none). UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "measure/KxLineIntersections.h"
#include "measure/ui/KxListWatch.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxFeedback;
class KxImportedProperties;
class KxListCtrl;
class KxPaintClickFilter;
class KxSymbol;
class QPainter;

class KxCalcSchnittDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12250;
    static constexpr unsigned kTaskId = 33115;
    enum Control : unsigned
    {
        kPrompt = 12215,
        kList = 12214,
        kSymbolBox = 12251,
        kSymbolSize = 12200,
        kSymbolRotation = 12234,
        kExtendCheck = 12252,
        kPlanCheck = 12233,
        kInterpolateCheck = 12265,
        kHeightSourceBox = 12254,
        kSymbolPreview = 12016,
        kLayerBar = 10510,
        kSymbolLabel = 12266,
        kSizeLabel = 12267,
        kRotationLabel = 12268,
        kLayerLabel = 12269,
    };
    /// While the symbol list is open a timer compares the combo's text with the symbol name every 100 ms and
    /// refreshes on a difference; closing the list stops it and refreshes.
    static constexpr unsigned kSymbolListTimer = KxListWatch::kTimer;
    static constexpr unsigned kSymbolListTimerMs = KxListWatch::kIntervalMs;
    /// Least size of the dialog, in dialog units.
    static constexpr int kMinWidth = 210;
    static constexpr int kMinHeight = 190;

    /// Starts the task on the sheet when one or two polylines are selected (the one first in the sheet is the line,
    /// the other the cutting edge); null otherwise. The view ends a running task before and keeps the one returned.
    static std::unique_ptr<KxDrawDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    KxCalcSchnittDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line, tagDRAWDESC* edge, KxFeedback* feedback);
    ~KxCalcSchnittDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    /// The take-over of a picked symbol: rotation (5), size (6) and the symbol itself (7, the first entry of the
    /// list when the sheet's table does not hold it).
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    KXW_DECLARE_MAP();

    /// Takes the cutting edge: the prompt gives way to the list, the crossings are computed with automatic
    /// extension and listed.
    void SetEdge(tagDRAWDESC* edge);
    /// The option check boxes or the height source changed: computed again (no automatic extension), relisted.
    void OnOptionsChanged();
    /// "&Plankoordinaten" changed: X and Y of every row rewritten.
    void OnPlanChanged();
    /// Symbol, size or rotation changed: taken from the controls, the symbol box and the preview redrawn.
    void OnSymbolChanged();
    void OnSymbolListOpened();
    void OnSymbolListClosed();
    void OnTimer(unsigned id);
    /// The symbol chosen in the combo, in the sheet's table (null when unknown).
    KxSymbol* CurrentSymbol() const;
    double SymbolSize() const;
    double SymbolRotation() const;

    KxListCtrl* GetList() const { return m_pList.get(); }
    tagDRAWDESC* GetEdge() const { return m_pEdge; }
    const KxLineIntersections* GetIntersections() const { return m_pCut.get(); }
    const KxLineIntersections::Options& GetOptions() const { return m_options; }
    int GetMarked() const { return m_nMarked; }
    const QString& GetSymbolName() const { return m_strSymbol; }
    /// The row text of crossing `index`: "P<n>|X|Y|Z||".
    QString RowText(int index) const;

private:
    KxFeedback& Feedback() const;
    void FillSymbolBox();
    void FillHeightSourceBox();
    void ReadOptions();
    void Recompute(bool automatic);
    void RebuildList();
    void SelectMarked();
    QString CoordText(const KxLineIntersections::Crossing& c, int column) const;
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnLayerBoxChanged();
    void SetUpBands();
    void RestoreSize();
    /// The symbol box: the chosen symbol on the layers' background, turned by the rotation, in the pen's colour.
    void PaintSymbolPreview(QPainter& painter);
    /// The point symbol of crossing `index` as OK writes it (the caller owns it); null when it cannot be made.
    tagDRAWDESC* MakeSymbolAt(int index, const QString& name, const QString& code, double z);
    /// Writes the checked rows; 0 when none is checked or nothing could be written.
    int WriteSymbols();
    void SaveWindowState();
    void DrawExtensions(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                        const std::vector<int>& numbers, const std::vector<tagPOLYVERTEX>& vertices, bool onLine);

    tagDRAWDESC* m_pLine = nullptr;
    tagDRAWDESC* m_pEdge = nullptr;
    bool m_bEdgeGiven = false;
    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxLineIntersections> m_pCut;
    std::unique_ptr<KxListCtrl> m_pList;
    KxLineIntersections::Options m_options;
    int m_nPlan = 0;
    int m_nMarked = -1;
    QString m_strSymbol = QStringLiteral("1");
    QString m_strSize = QStringLiteral("2.0");
    QString m_strAngle = QStringLiteral("0.0");
    double m_dFactor = 1.0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nListBand = -1;
    bool m_bReady = false;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
};
