#pragma once
// KxDimenCoordsDialog: "Koordinaten bemaßen", the modeless task that labels points of a sheet with their map
// coordinates (Rechtswert and Hochwert) and, on request, their height (KxCoordinateLabel). Clicked points and the
// point symbols selected at the start become rows of a list; on OK each row becomes a text element, and a row
// that is not a point symbol also gets a new point symbol, all in one undo group of the sheet.
//
// Settings section "DimenCoorDialog" (DRAWXY, DRAWH, DECIMAL, HDECIMAL, METER, TEXTSIZE, DELTAX, DELTAY, SYMBOL,
// SYMBSIZE, SYMBROT, TRANSPAR, FACTOR, COLWIDTHS, COLORBYPARENT, WEIGHTBYPARENT, PEN, PLANCOR).
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "measure/KxCoordinateLabel.h"
#include "measure/ui/KxListWatch.h"

#include <QString>
#include <memory>
#include <vector>

class KxFeedback;
class KxImportedProperties;
class KxListCtrl;
class KxPaintClickFilter;
class KxSymbol;
class QPainter;

class KxDimenCoordsDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12300;
    static constexpr unsigned kTaskId = 33189;
    static constexpr int kTextHeight = 12200;
    static constexpr int kDecimals = 12201;
    static constexpr int kDecimalsSpin = 12202;
    static constexpr int kUnitBox = 12204;
    static constexpr int kList = 12214;
    static constexpr int kSymbolRotation = 12234;
    static constexpr int kSymbolBox = 12251;
    static constexpr int kSymbolSize = 12265;
    static constexpr int kPosition = 12301;
    static constexpr int kHeight = 12302;
    static constexpr int kHeightDecimals = 12303;
    static constexpr int kHeightDecimalsSpin = 12304;
    static constexpr int kDeltaX = 12307;
    static constexpr int kDeltaY = 12308;
    static constexpr int kTransparent = 12329;
    static constexpr int kHint = 12300;
    static constexpr int kLayerBar = 10510;
    static constexpr int kSymbolPreview = 12236;
    /// The static texts of the rows below the list, which move with them.
    static constexpr int kFirstLabel = 12340;
    static constexpr int kLabels = 9;
    /// Least size of the dialog, in dialog units.
    static constexpr int kMinWidth = 194;
    static constexpr int kMinHeight = 270;
    /// While the symbol list is open a timer compares the combo's text with the symbol name every 100 ms and
    /// refreshes on a difference; closing the list stops it and refreshes.
    static constexpr unsigned kSymbolListTimer = KxListWatch::kTimer;
    static constexpr unsigned kSymbolListTimerMs = KxListWatch::kIntervalMs;
    /// "Punktname  |Rechtswert  |Hochwert    |Höhe   "
    static constexpr unsigned kColumnTitles = 12300;

    /// `symbol`: the selected point symbol the task starts with (all selected symbols become rows), or null.
    KxDimenCoordsDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* symbol);
    ~KxDimenCoordsDialog() override;

    /// The drawing view's command: the task on `sheet` with its first selected symbol, messages to `feedback`;
    /// null when the window cannot be made.
    static std::unique_ptr<KxDimenCoordsDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    /// Where messages go (the program's feedback unless a test gives its own).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxFeedback& Feedback() const;

    // ---- State for the host and for tests -----------------------------------------------------------------

    KxListCtrl* GetList() const { return m_pList.get(); }
    int GetRowCount() const;
    /// The row whose Rechtswert and Hochwert both lie within 1e-4 of (east, north); -1 for none.
    int FindRow(double east, double north) const;
    /// The elements OK would write, in row order (the caller owns them).
    std::vector<tagDRAWDESC*> BuildElements();

    // ---- Overrides -------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    void OnPartsChanged();
    void OnOptionsChanged();
    void OnSymbolListOpened();
    void OnSymbolListClosed();
    void OnTimer(unsigned id);
    /// The take-over: text height, font, slant, stretch, transparency and decimals of a picked text; rotation,
    /// size and name of a picked symbol.
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    const QString& GetSymbolName() const { return m_strSymbol; }
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    struct Row
    {
        double east = 0.0;
        double north = 0.0;
        double height = 0.0;
        tagDRAWDESC* key = nullptr;
    };
    void SetUpBands();
    void RestoreSize();
    /// The symbol box: the chosen symbol on the layers' background, turned by its rotation, in the pen's colour.
    void PaintSymbolPreview(QPainter& painter);
    void RedrawSymbolPreview();
    void CreateList();
    void AddRow(const QString& name, double east, double north, double height, tagDRAWDESC* key);
    void AddSymbolRows();
    Row RowAt(int row) const;
    void FillUnitBox();
    void FillSymbolBox();
    void EnableParts();
    void SaveState();
    KxSymbol* CurrentSymbol() const;
    KxCoordinateLabel::Options LabelOptions() const;
    KxDimensionLabel::Style LabelStyle() const;
    tagDRAWDESC* CreatePointSymbol(const Row& row) const;
    /// The label of a row and, for a row that is no symbol, its new point symbol (null when none is wanted).
    void BuildRow(const Row& row, tagDRAWDESC** symbol, tagDRAWDESC** label);

    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    tagDRAWDESC* m_pStartSymbol = nullptr;
    int m_bPosition = 1;
    int m_bHeight = 0;
    int m_nDecimals = 2;
    int m_nHeightDecimals = 2;
    int m_nUnit = 0;
    QString m_strTextHeight = QStringLiteral("1.8");
    QString m_strDeltaX = QStringLiteral("0.0");
    QString m_strDeltaY = QStringLiteral("0.0");
    QString m_strSymbol = QStringLiteral("1");
    QString m_strSymbolSize = QStringLiteral("3.0");
    QString m_strSymbolRotation = QStringLiteral("0.0");
    int m_bTransparent = 0;
    double m_dFactor = 1.0;
    QString m_strColumnWidths;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nListBand = -1;
    bool m_bReady = false;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
};
