#pragma once
// KxSelEditPage1: the page "Manuell" of the selection property editor. It shows the property set of the selection
// (SELPROPS, KxSelEditProperties) - layer, colour mode, line weight, and, when all counted elements share one kind,
// that kind's properties in a two-column list "Eigenschaft|Wert" with one value editor for the selected row - and
// keeps the user's values itself. A row that reads "Verschieden" is not applied; the mode box beside the list
// switches the selected row between "Verschieden" and "Identisch" (a default goes into the editor then).
//
// Numbers are typed in the shown units (millimetres for sizes, degrees for angles); the row shows the typed text and
// the value becomes the number x 10000, truncated. Every change marks the dialog modified.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "selection/KxSelEditProperties.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxLayer;
class KxLineType;
class KxListCtrl;
class KxPaintClickFilter;
class QPainter;
class KxPattern;
class KxSelEditDialog;
class KxSymbol;

class KxSelEditPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 12006;
    static constexpr unsigned kListTimer = 1;
    static constexpr unsigned kListTimerMs = 100;
    static constexpr int kLayerBox = 12011;
    /// Command of the button that defines a new drawing layer.
    static constexpr int kNewLayerButton = 10511;
    static constexpr int kColorModeBox = 12013;
    static constexpr int kColorSwatch = 11912;
    static constexpr int kWeightBox = 12014;
    static constexpr int kListGroup = 12010;
    static constexpr int kList = 11905;
    static constexpr int kModeBox = 11981;
    static constexpr int kAngleEdit = 11906;
    static constexpr int kNumberEdit = 12021;
    static constexpr int kSymbolBox = 12016;
    static constexpr int kLineTypeBox = 11911;
    static constexpr int kFontBox = 12018;
    static constexpr int kVerticalEdit = 11919;
    static constexpr int kVerticalSpin = 11920;
    static constexpr int kHorizontalEdit = 11921;
    static constexpr int kHorizontalSpin = 11922;
    static constexpr int kDecorationBox = 11907;
    static constexpr int kYesNoBox = 12024;
    static constexpr int kPatternBox = 12019;
    static constexpr int kImageColorBox = 12025;
    static constexpr int kBackgroundBox = 12048;
    static constexpr int kBackColorSwatch = 11964;
    static constexpr int kSymbolPreview = 12017;
    static constexpr int kLineTypePreview = 12015;
    static constexpr int kPatternPreview = 12023;
    static constexpr int kGradientSwatch1 = 12026;
    static constexpr int kGradientSwatch2 = 12027;
    /// Strings of the page.
    static constexpr unsigned kColorModes = 12013;
    static constexpr unsigned kAutomatic = 12014;
    static constexpr unsigned kFromLayer = 12015;
    static constexpr unsigned kListTitle = 12017;
    static constexpr unsigned kIdentical = 12024;
    static constexpr unsigned kYesNo = 10527;
    static constexpr unsigned kImageColors = 10528;
    static constexpr unsigned kBackgrounds = 10529;
    static constexpr unsigned kDecorations = 11907;
    static constexpr unsigned kAnchorRefused = 11909;

    KxSelEditPage1();
    ~KxSelEditPage1() override;

    void SetOwner(KxSelEditDialog* owner) { m_pOwner = owner; }
    /// A gathered record: the page's values and, with a window, the boxes and the list filled again.
    void SetValues(const SELPROPS& values);
    /// The page's values as the user left them.
    const SELPROPS& Values() const { return m_values; }
    std::uint32_t Gradient1() const { return m_nGradient1; }
    std::uint32_t Gradient2() const { return m_nGradient2; }
    /// The codes of the rows whose value text is not "Verschieden", in list order.
    std::vector<int> AppliedRows();
    KxListCtrl* GetList() const { return m_pList.get(); }

    /// The value text of a code for the record: "Verschieden" for a value that carries the differs marker.
    QString ValueText(int code) const;
    /// The list's row names and codes of a kind (string 10522 ... 10530: name and code alternating).
    static std::vector<std::pair<QString, int>> KindRows(int kind);

    bool OnInitDialog() override;
    KXW_DECLARE_MAP();

    // ---- Handlers (also driven by the tests) ----------------------------------------------------------------
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnLayerSelected();
    /// A new temporary drawing layer from the chosen one becomes the chosen and current layer.
    void OnNewLayer();
    void OnColorModeSelected();
    void OnWeightSelected();
    void OnModeSelected();
    void OnAngleChanged();
    void OnNumberChanged();
    void OnSymbolSelected();
    void OnLineTypeSelected();
    void OnPatternSelected();
    void OnYesNoSelected();
    void OnDecorationSelected();
    void OnFontSelected();
    void OnImageColorSelected();
    void OnBackgroundSelected();
    void OnAnchorChanged();
    /// While the list of the symbol, line type or pattern box is open, timer 1 applies its selection every 100 ms
    /// as a selection end would; closing the list applies the final one.
    void OnStyleListOpened();
    void OnStyleListClosed();
    void OnTimer(unsigned id);
    /// A left click on a colour swatch opens the colour chooser for its colour.
    void OnLButtonDown(kxw::WPARAM wParam, kxw::LPARAM point);
    /// The colour swatches, on the layers' background colour.
    void Paint(QPainter& painter);

private:
    void FillStaticBoxes();
    void FillLayerBox();
    void FillWeightBox();
    /// Layer, colour and weight boxes from the values; the list for the kind; the group shown or hidden.
    void ShowValues();
    void FillList();
    void ShowListGroup();
    /// The selected row's editor, filled from the value without triggering its handler.
    void ShowRow();
    void HideEditors();
    /// The editor of a code (none for unknown codes).
    int EditorOf(int code) const;
    /// A default into the editor of a row whose value differs, then taken as typed.
    void PutDefault();
    /// The editor's content taken as if the user had entered it.
    void TakeEditor();
    void SetRowText(const QString& text);
    void Changed();
    KxLineType* LineTypeAt(int index) const;
    /// The control's rectangle in the page's client coordinates; empty while it is hidden.
    QRect VisibleRect(int id) const;
    /// Asks the colour chooser for a new colour; true when the user chose one.
    bool ChooseColor(std::uint32_t* colour);
    /// The preview of the selected row's symbol, line type or pattern; a horizontal hatch for none.
    void PaintPreview(QPainter& painter);
    /// The colour of the previews: the contrast of the chosen layer's (or the individual) colour.
    std::uint32_t PreviewColor() const;
    /// The two gradient swatches while the image colour reads "Farbverlauf".
    void ShowGradientSwatches();

    KxSelEditDialog* m_pOwner = nullptr;
    SELPROPS m_values;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nRow = -1;
    int m_nCode = 0;
    std::uint32_t m_nGradient1 = 0;
    std::uint32_t m_nGradient2 = 0xFFFFFF;
    std::vector<KxLayer*> m_layers;
    std::vector<KxLineType*> m_lineTypes;
    /// While the page fills an editor itself, its change handlers stay quiet.
    bool m_bFilling = false;
    /// The selections of the style boxes last applied while their list is open (-1: none yet).
    int m_nShownSymbol = -1;
    int m_nShownLineType = -1;
    int m_nShownPattern = -1;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
};
