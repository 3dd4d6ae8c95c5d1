#pragma once
// KxMeasureDialog: "Orthogonale Bemaßung", the modeless task that dimensions clicked points orthogonally against a
// polyline of the sheet (KxOrthogonalDimensions): every click adds a row of world coordinates to the point list
// (a click on a listed point selects its row), the preview shows the line as an alignment with its direction and
// every row's ordinate line, abscissa and ordinate labels, and OK writes them all into the sheet as one undo step.
//
// Settings section "DrawMeasureDialog" (TEXTSIZEA, TEXTSIZE, OFFSETA, OFFSETO, DECIMAL, HYPHEN, METER, RMARK, RSIZE,
// TRANSPAR, FACTOR, WIDTH, HEIGHT, COLORBYPARENT, WEIGHTBYPARENT, STYLEBYPARENT, PEN, STYLE, SYMBFREE, LINELEG;
// PLANCOR from the base). The start value, the reversal, the side number, the reference point and the correction are
// not kept.
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "measure/KxOrthogonalDimensions.h"

#include <QString>
#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;

class KxMeasureDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12210;
    static constexpr unsigned kTaskId = 33102;
    static constexpr int kAbscissaHeight = 12200;
    static constexpr int kDecimals = 12201;
    static constexpr int kDecimalsSpin = 12202;
    static constexpr int kHyphens = 12203;
    static constexpr int kUnitBox = 12204;
    static constexpr int kList = 12214;
    static constexpr int kPrompt = 12215;
    static constexpr int kSide = 12216;
    static constexpr int kSideSpin = 12217;
    static constexpr int kReference = 12218;
    static constexpr int kReverse = 12219;
    static constexpr int kMarkBox = 12221;
    static constexpr int kRadiusText = 12222;
    static constexpr int kRadius = 12223;
    static constexpr int kStartValue = 12226;
    static constexpr int kSymbolsFree = 12227;
    static constexpr int kOneSide = 12228;
    static constexpr int kOrdinateHeight = 12233;
    static constexpr int kAbscissaDistance = 12234;
    static constexpr int kOrdinateDistance = 12235;
    static constexpr int kTransparent = 12329;
    static constexpr int kLayerBar = 10510;
    /// "Punktname  |Rechtswert  |Hochwert  |Höhe    "
    static constexpr unsigned kColumnTitles = 12210;
    /// "Anfang|Ende"
    static constexpr unsigned kReferenceNames = 12211;
    /// "Keines|1 Bogen|2 Bögen|1 Linie|2 Linien|"
    static constexpr unsigned kMarkNames = 12212;

    /// The task on the polyline `line` of `sheet` (the sheet's element, not owned).
    KxMeasureDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line);
    ~KxMeasureDialog() override;

    /// The drawing view's command: the task on the sheet's focus element, messages to `feedback`; null (and
    /// nothing started) when the focus element is no polyline of two or more vertices or the window cannot be
    /// made.
    static std::unique_ptr<KxMeasureDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    /// Where messages go (the program's feedback unless a test gives its own).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxFeedback& Feedback() const;

    // ---- State for the host and for tests -----------------------------------------------------------------

    const tagDRAWDESC* GetLine() const { return m_pLine; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    int GetRowCount() const;
    /// The row whose Rechtswert and Hochwert both lie within 1e-4 of (east, north); -1 for none.
    int FindRow(double east, double north) const;
    /// The options of the controls (as last read).
    KxOrthogonalDimensions::Options CurrentOptions() const;
    /// The elements OK would write with their roles, dressed with the task's attributes (the caller owns them).
    std::vector<KxOrthogonalDimensions::Item> BuildItems();

    // ---- Overrides -------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    void OnOptionsChanged();
    void OnMarkChanged();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void CreateList();
    void AddBands();
    void AddRow(const QString& name, double east, double north, double height);
    void ShowListOrPrompt();
    void FillCombos();
    void EnableParts();
    void OnDefinition();
    void OnLayerBoxChanged();
    void SaveState();
    std::vector<KxOrthogonalDimensions::Point> ListedPoints() const;
    KxDimensionLabel::Style LabelStyle() const;
    /// Line types and attributes of the measured polyline on the lines built.
    void Dress(std::vector<KxOrthogonalDimensions::Item>& items);
    void DrawAxis(kxw::DC* dc, const KxSheetAxis& axis, const double view[5], const QPoint& origin,
                  std::uint32_t colour);

    KxFeedback* m_pFeedback = nullptr;
    tagDRAWDESC* m_pLine = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    QString m_strAbscissaHeight = QStringLiteral("2.0");
    QString m_strOrdinateHeight = QStringLiteral("2.0");
    QString m_strAbscissaDistance = QStringLiteral("2.0");
    QString m_strOrdinateDistance = QStringLiteral("2.0");
    int m_nDecimals = 3;
    int m_bHyphens = 0;
    int m_nUnit = 0;
    int m_nMark = 0;
    QString m_strRadius = QStringLiteral("0");
    int m_bTransparent = 0;
    double m_dFactor = 1.0;
    /// The client size kept from the last run (pixels; 0: the template's).
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_bSymbolsFree = 0;
    int m_bOneSide = 0;
    QString m_strStartValue = QStringLiteral("0.000");
    int m_bReverse = 0;
    int m_nSide = 1;
    int m_nReference = 0;
    /// Elements of the measured line (the side numbers).
    int m_nElements = 1;
    bool m_bReady = false;
};
