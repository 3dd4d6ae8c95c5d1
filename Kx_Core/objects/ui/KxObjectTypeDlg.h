#pragma once
// KxObjectTypeDlg: the presentation panel that the single object-type dialog (template 6950) and the table dialog
// (6980) share: meaning, short text, layer, colour, weight, line type, spline, symbol with size and rotation, fill
// pattern with factor and rotation, the attribute definitions (button "&Attribute...") and the previews of colour,
// symbol, line type and pattern painted on the dialog's face. The values live in a KxObjectTypeFields; the boxes are
// filled from the application's drawing resources. ApplyControls is called whenever a control changed (the table
// dialog stores the change at once).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxWideComboBox.h"
#include "objects/KxObjectTypeFields.h"

#include <memory>

class KxObjectType;
class KxPaintClickFilter;
class QPainter;
namespace kxw
{
class Dlg;
}

class KxObjectTypeDlg : public KxDialog
{
public:
    enum : int
    {
        kCode = 6951,
        kShortText = 6952,
        kMeaning = 6953,
        kLayer = 6954,
        kAttributes = 6956,
        kColour = 6957,
        kColourSample = 6958,
        kWeight = 6959,
        kLineType = 6960,
        kLineTypeSample = 6961,
        kSpline = 6962,
        kSymbol = 6963,
        kSymbolSize = 6964,
        kSymbolRotation = 6965,
        kSymbolPreview = 6966,
        kPattern = 6967,
        kPatternFactor = 6968,
        kPatternRotation = 6969,
        kPatternPreview = 6970,
        kScopeGroup = 6981,
        kScopeTemporary = 6982,
        kNewLayer = 6992,
    };

    KxObjectTypeDlg(unsigned templateId, kxw::Wnd* parent);
    ~KxObjectTypeDlg() override;

    const KxObjectTypeFields& GetFields() const { return m_fields; }
    /// Attribute button text: string 6957 "Attribute (%d)" with the number of used slots.
    static QString AttributesText(int used);
    /// Adds the presentation rows (symbol, colour, line type, weight, pattern) to a template, the block's top left
    /// corner at (x, y) in dialog units: labels at x, fields 52 to the right, previews 170 to the right; the block
    /// is 198 wide and 176 high.
    static kxw::Dlg& AddPresentationControls(kxw::Dlg& dialog, int x, int y);
    /// The scope buttons' texts: " <->" appended to a readable and writable scope, " <--" to a readable one.
    static QString ScopeText(const QString& text, int readable, int writable);

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    /// A control changed; the base does nothing.
    virtual void ApplyControls() {}

    KXW_DECLARE_MAP();

protected:
    void FillBoxes();
    /// Refills the layer box and selects the layer of that name.
    void FillLayerBox();
    /// The boxes select the entries of the fields.
    void SelectBoxes();
    /// The box texts into the fields (after UpdateData).
    void ReadBoxes();
    /// Runs f with the updating mark on, so that the controls it sets do not answer.
    template <class F> void Updating(F&& f)
    {
        const int was = m_bUpdating;
        m_bUpdating = 1;
        f();
        m_bUpdating = was;
    }
    void Paint(QPainter& painter);
    void UpdateAttributeButton();

    void OnSelectLayer();
    void OnSelectColour();
    virtual void OnAttributes();
    void OnChangeCode();
    void OnChangeMeaning();
    void OnEditLayer();
    void OnChangeValue();
    void OnSelectionChanged();
    virtual void OnLButtonDown(kxw::WPARAM, kxw::LPARAM point);

    KxObjectTypeFields m_fields;
    KxWideComboBox m_boxLayer;
    KxWideComboBox m_boxLineType;
    KxWideComboBox m_boxSymbol;
    KxWideComboBox m_boxPattern;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
    int m_bUpdating = 1;
};
