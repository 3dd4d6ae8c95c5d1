#pragma once
// KxLayerEditDialog: "Layer-Eigenschaften", the properties of one layer - name, colour, weight, line type, visible,
// printed, locked and priority - with the colour field and the line-type preview painted on the dialog's face. The
// name of a given layer cannot be changed; without a layer ("Neuer Zeichnungslayer") it loses the characters a
// layer name cannot hold while it is typed. OK refuses an empty name and the name of another drawing layer, then
// writes the values into the layer. The new-layer dialog builds on it.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxWideComboBox.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxLayer;
class KxLayers;
class KxLineType;
class KxLineTypes;
class KxPaintClickFilter;
class QPainter;
namespace kxw
{
class Dlg;
}

class KxLayerEditDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 6890;
    static constexpr int kNameEdit = 6869;
    static constexpr int kColorButton = 6871;
    static constexpr int kColorField = 6891;
    static constexpr int kWeightList = 6894;
    static constexpr int kLineTypeList = 6892;
    static constexpr int kLineTypePreview = 6893;
    static constexpr int kVisible = 6897;
    static constexpr int kPrint = 6896;
    static constexpr int kLocked = 6895;
    static constexpr int kPriorityEdit = 6898;
    static constexpr int kPrioritySpin = 6899;
    static constexpr int kStorageLabel = 6901;

    /// `layer` (may be null) is edited; `kind` is the layer's scope, and only a temporary one (4) shows its storage.
    KxLayerEditDialog(KxLayers* table, KxLayer* layer, int kind, kxw::Wnd* parent);
    ~KxLayerEditDialog() override;

    const QString& GetName() const { return m_strName; }
    std::uint32_t GetColor() const { return m_crColor; }
    int GetWeight() const { return m_nWeight; }
    KxLineType* GetLineType() const { return m_pLineType; }
    int GetLocked() const { return m_bLocked; }
    int GetPrint() const { return m_bPrint; }
    int GetVisible() const { return m_bVisible; }
    int GetPriority() const { return m_nPriority; }

    /// The name as the user may type it: the characters a layer name cannot hold are dropped (blanks stay, the
    /// name is trimmed on OK); `caret` moves with the text.
    static QString FilterTypedName(const QString& text, int* caret);

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Paints the colour field and the line-type preview.
    void PaintSamples(QPainter& painter);
    /// Adds the weight and line-type rows and the three switches to a layer dialog's template.
    static kxw::Dlg& AddStyleControls(kxw::Dlg& dialog);

    KXW_DECLARE_MAP();

protected:
    /// Dialogs on another template with the same controls.
    KxLayerEditDialog(unsigned templateId, KxLayers* table, KxLayer* layer, kxw::Wnd* parent);

    /// Combos, the priority's range and the painted samples.
    void InitControls();
    /// The layer's values (or the defaults without one) become the dialog's.
    void TakeLayer(const KxLayer* layer);
    /// Puts the fields into the controls, "&Drucken" enabled by visible, and repaints.
    void ShowValues();
    /// The checks on OK: the fields read, the name trimmed and neither empty nor that of a drawing layer other than
    /// the edited one, weight and line type taken; false (with the message and the focus moved) when refused.
    bool CheckValues();
    /// Called after the name changed by typing.
    virtual void OnNameTyped() {}

    void OnNameChanged();
    void OnColor();
    void OnVisible();
    void OnLineTypeChanged();
    /// The highlighted entry of the open line-type list becomes the shown line type.
    void OnLineTypeHighlighted(int index);
    void OnLButtonDown(kxw::WPARAM, kxw::LPARAM point);

    KxLayers* m_pTable;
    KxLayer* m_pLayer;
    int m_nKind = 0;
    KxLineTypes* m_pLineTypes = nullptr;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
    KxWideComboBox m_boxLineTypes;
    QString m_strName;
    QString m_strAccepted;
    int m_bFilling = 0;
    std::uint32_t m_crColor = 0;
    int m_nWeight = 0;
    KxLineType* m_pLineType = nullptr;
    int m_bLocked = 0;
    int m_bPrint = 1;
    int m_bVisible = 1;
    int m_nPriority = 1;
    std::uint32_t m_crBack = 0xFFFFFF;

private:
    KxLineType* LineTypeOfEntry(int index) const;
    /// A message of the checks on OK with the focus moved to the control.
    void Refuse(int focusId, const QString& text);
};
