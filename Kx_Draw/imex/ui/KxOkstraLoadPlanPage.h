#pragma once
// KxOkstraLoadPlanPage: what the six pages of the OKSTRA plan import share. A page of a feature kind ("Punkte",
// "Linien", "Flächen", "Texte") lists every feature meaning the file uses for that kind with its description and
// count; the user ticks those to import and gives each a layer and the drawing properties of the kind, in place in
// the list or through the boxes below it. The rows are remembered per catalogue in
// "OKSTRA_PLAN_<catalogue>_<title>_Load.LDX" of the user folder and handed to the dialog's mapping result on OK.
// The trees and slopes pages have no list; they use the layer and property boxes for their one assignment.
//
// Colours are kept as a code: bit 30 set, an individual colour in bits 0 to 23 (red in the low byte); bit 30
// clear, the colour of the layer (the code then carries the layer's colour, which a reader ignores).
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "framework/ui/KxToolBarCtrl.h"
#include "framework/ui/KxWideComboBox.h"
#include "okstra/KxOkstraFeatureTable.h"
#include "okstra/KxOkstraFile.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace kxw
{
class Dlg;
}
class KxOkstraPlanListCtrl;
class KxPaintClickFilter;
class QPainter;

class KxOkstraLoadPlanPage : public KxPropertyPage
{
public:
    enum : unsigned
    {
        kFontButton = 10224,
        kFontLabel = 10225,
        kSwatch = 10237,
        kLineTypePreview = 10239,
        kWeightBox = 10240,
        kSymbolBox = 10241,
        kSizeEdit = 10242,
        kRotationEdit = 10243,
        kSymbolPreview = 10244,
        kPatternBox = 10247,
        kFactorEdit = 10248,
        kPatternRotationEdit = 10249,
        kPatternPreview = 10250,
        kTextSizeEdit = 10251,
        kGroup = 10252,
        kLineTypeBox = 10253,
        kLayerLabel = 10256,
        kLabel1 = 10257,
        kLabel2 = 10258,
        kLabel3 = 10259,
        kLabel4 = 10260,
        kLabel5 = 10261,
        kLabel6 = 10262,
        kNoData = 10265,
        kList = 10266,
        kLayerBox = 10268,
        kBar = 10269,
        kNewLayer = 10270,
        kColourBox = 10271,
        kCount = 10267,
        kLoad = 10272,
    };
    /// Bit 30 of a colour code: an individual colour.
    static constexpr std::uint32_t kIndividual = 0x40000000u;

    explicit KxOkstraLoadPlanPage(unsigned templateId);
    ~KxOkstraLoadPlanPage() override;

    /// The title, and the kind it stands for ("Punkt", "Linie", "Flaeche", "Text"; empty for another title).
    void SetPageTitle(const QString& title);
    const QString& GetPageTitle() const { return m_strTitle; }
    const QString& GetKind() const { return m_strKind; }
    /// The mapping result and the file's counts of the page's kind, the catalogue table (none owned), and the
    /// catalogue key ("<name> <major>.<minor>").
    void SetMappingData(KxOkstraCodeMap* result, const KxOkstraCountMap* counts, const KxOkstraFeatureTable* features,
                        const QString& catalogue);

    /// Reads the boxes and edits into the members and writes them into the selected row.
    virtual void UpdateFromControls();
    /// On OK: saves the mapping file and hands the rows to the mapping result (a key already there stays); 1.
    virtual int CollectMapping();
    /// The selected row as the controls give it, columns joined by "|"; empty for a page without rows.
    virtual QString FormatRow() { return QString(); }
    /// The selected row into the controls; nothing for a page without rows.
    virtual void ShowRow() {}

    /// The individual colour with bit 30 in colour mode 1, else the current layer's colour.
    std::uint32_t GetColourCode() const;
    /// Colour mode from bit 30; only with it the individual colour from bits 0 to 23.
    void SetColourCode(std::uint32_t code);

    KxOkstraPlanListCtrl* GetList() const { return m_pList.get(); }
    const QString& GetMappingFile() const { return m_strMappingFile; }
    QString& ColumnWidths() { return m_strColumnWidths; }
    int GetColourMode() const { return m_nColourMode; }
    std::uint32_t GetColour() const { return m_colour; }
    int GetFontNumber() const { return m_nFontNumber; }
    /// With the colour box on "Individuell": the colour chooser on the individual colour; a chosen colour goes into
    /// the selected row. False when nothing was chosen.
    bool ChooseColour();
    /// "Neuer Layer": asks for the name and scope of a new layer and its properties; an accepted layer joins the
    /// application's layers and is selected in the layer box (the row takes it with the next change).
    void OnNewLayer();
    KxToolBarCtrl& GetLayerBar() { return m_bar; }
    /// The tooltip of the "Neuer Layer" button (string 10274) or of the layer box (its whole text when the box is
    /// too narrow for it), kept in the page's tip text; 1 when there is one, else 0.
    virtual int OnNeedTipText(unsigned id, QString& text);
    /// While a list of the symbol, line type or pattern box is open: the highlighted entry and the rotation and
    /// factor edits into the members, the previews redrawn when anything changed; true then.
    bool ShowListedPreview();
    /// The live preview of an open list: a tick every 100 ms while it is open.
    static constexpr unsigned kListTimer = 1;
    static constexpr unsigned kListTimerMs = 100;
    /// The font label: "Nr. <n> - <name>" for fonts 0 to 9, else empty.
    static QString FontLabel(int number);

    bool OnInitDialog() override;
    bool OnSetActive() override;

    KXW_DECLARE_MAP();

    /// The controls of every page (no-data text, list place, group, layer label and box, tool bar place).
    static void AddCommonControls(kxw::Dlg& d);
    /// A label at (x, y) and its field right of it: a drop-down list (`box`) or an edit.
    static void AddField(kxw::Dlg& d, unsigned label, const QString& text, unsigned field, bool box, int x, int y,
                         int labelWidth, int fieldWidth);
    /// The head of the trees and slopes pages: no-data text, count text, "Laden als...", the group of the given
    /// height, the layer label and box and the tool bar place.
    static void AddOneAssignmentControls(kxw::Dlg& d, int groupHeight);
    /// "&Farbe" with the colour box and its swatch.
    static void AddColourRow(kxw::Dlg& d, unsigned label, int x, int y, int labelWidth);

protected:
    bool HasCounts() const { return m_pCounts && !m_pCounts->empty(); }
    const KxOkstraCountMap* Counts() const { return m_pCounts; }
    KxOkstraCodeMap* Result() const { return m_pResult; }
    /// Hides the controls and shows "Keine <title> vorhanden!".
    void ShowNoData(std::initializer_list<unsigned> controls);
    /// The selected row, -1 when none or out of range.
    int SelectedRow() const;
    /// A column of the selected row; empty without one.
    QString Cell(int column) const;
    /// Columns 0 to 2 of the selected row (feature meaning, description, count) joined by "|".
    QString RowHead() const;
    /// The members into the edits without the edits' changes writing the row, then the page redrawn.
    void ShowMembers();
    /// The base initialisation, then with counts the boxes filled and row 0 shown, without them `hidden` hidden.
    bool InitFeaturePage(std::initializer_list<unsigned> hidden);
    using BandRows = std::initializer_list<std::initializer_list<std::pair<unsigned, int>>>;
    /// Registers one band of mode 0 per row of `rows` (controls with their modes).
    void AddBands(BandRows rows);
    /// Registers the bands of a feature page: the list grows, the group, then `rows`.
    void AddFeatureBands(BandRows rows);

    void FillLayerBox();
    void FillSymbolBox();
    void FillLineTypeBox();
    void FillColourBox();
    void FillWeightBox();
    void FillPatternBox();
    /// Select the item of the name, adding it to the application's table when it has none (an empty symbol name is
    /// "99", an empty line type name or "Von Layer" selects no line type).
    void SelectLayer(const QString& name);
    void SelectSymbol(const QString& name);
    void SelectLineType(const QString& name);
    void SelectPattern(const QString& name);
    /// The exact text, else the nearest standard weight.
    void SelectWeight(const QString& text);
    /// The boxes (where shown, or all while the page is hidden) into the members.
    void ReadBoxes();
    /// The text of the weight box's entry at the line weight index.
    QString WeightText() const;
    /// The line type's name, "Von Layer" for none.
    QString LineTypeText() const;
    void OnFontButton();

    QString m_strLayer;
    std::uint32_t m_colour = 0;
    int m_nColourMode = 1;
    int m_nLineWeight = 0;
    QString m_strSymbol;
    QString m_strSymbolSize = QStringLiteral("5.0");
    QString m_strSymbolRotation = QStringLiteral("0.0");
    QString m_strLineType;
    QString m_strPattern;
    QString m_strPatternFactor = QStringLiteral("1.0");
    QString m_strPatternRotation = QStringLiteral("0.0");
    int m_nFontNumber = 1;
    QString m_strTextSize = QStringLiteral("2.5");
    bool m_bRefilling = false;

private:
    void CreateList();
    void FillList();
    QString DefaultTail() const;
    bool BoxReadable(unsigned id) const;
    void OnListClick(kxw::WPARAM, kxw::LPARAM list);
    void OnListChanged(kxw::WPARAM change, kxw::LPARAM list);
    void OnBoxChosen() { UpdateFromControls(); }
    void OnColourBox();
    void OnEditChanged();
    void OnLButtonDown(kxw::WPARAM, kxw::LPARAM point);
    /// The one-button bar "Neuer Layer" in place of its placeholder.
    void MakeLayerBar();
    /// The layer, symbol, line type and pattern boxes of the template become wide boxes.
    void MakeWideBoxes();
    /// The layer box tells the whole name of a layer it cannot show.
    void UpdateLayerTip();
    void OnListOpened() { SetTimer(kListTimer, kListTimerMs); }
    void OnListClosed() { KillTimer(kListTimer); }
    void OnTimer(unsigned id);
    /// The colour swatch, the symbol and the line type previews of the boxes the page shows.
    void PaintPreviews(QPainter& painter);

    QString m_strTitle;
    QString m_strKind;
    std::unique_ptr<KxOkstraPlanListCtrl> m_pList;
    QString m_strColumnWidths;
    QString m_strMappingFile;
    KxOkstraCodeMap* m_pResult = nullptr;
    const KxOkstraCountMap* m_pCounts = nullptr;
    const KxOkstraFeatureTable* m_pFeatures = nullptr;
    QString m_strCatalogue;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
    KxToolBarCtrl m_bar;
    KxWideComboBox m_layerBox;
    KxWideComboBox m_symbolBox;
    KxWideComboBox m_lineTypeBox;
    KxWideComboBox m_patternBox;
    QString m_strTip;
};
