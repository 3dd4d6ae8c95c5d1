#pragma once
// KxLayerNewDialog: "Neuer Zeichnungslayer", the definition of a new drawing layer. The list shows every visible
// layer of the table; choosing a row takes its properties (and its name, until the user typed one), the search
// field selects the first row whose name begins with the text. The name loses the characters a layer name cannot
// hold while it is typed; OK refuses an empty name, the name of a drawing layer and a priority above 9.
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
class KxListCtrl;
class KxPaintClickFilter;
class QPainter;

class KxLayerNewDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 6910;
    static constexpr int kNameEdit = 6869;
    static constexpr int kSearchEdit = 6916;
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
    static constexpr int kList = 6861;

    /// `base` (may be null): the layer whose row is selected first (row 0 without).
    KxLayerNewDialog(KxLayers* table, const KxLayer* base, kxw::Wnd* parent);
    ~KxLayerNewDialog() override;

    const QString& GetName() const { return m_strName; }
    std::uint32_t GetColor() const { return m_crColor; }
    int GetWeight() const { return m_nWeight; }
    KxLineType* GetLineType() const { return m_pLineType; }
    int GetLocked() const { return m_bLocked; }
    int GetPrint() const { return m_bPrint; }
    int GetVisible() const { return m_bVisible; }
    int GetPriority() const { return m_nPriority; }
    KxListCtrl* GetList() const { return m_pList.get(); }

    /// The name as the user may type it: the characters a layer name cannot hold are dropped (blanks stay, the
    /// name is trimmed on OK); `caret` moves with the text.
    static QString FilterTypedName(const QString& text, int* caret);

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The row's layer gives its properties (its name unless the user typed one).
    void TakeRow(int row);
    /// Paints the colour field and the line-type preview.
    void PaintSamples(QPainter& painter);

    KXW_DECLARE_MAP();

protected:
    void OnNameChanged();
    void OnSearchChanged();
    void OnColor();
    void OnVisible();
    void OnLineTypeChanged();
    void OnListNotify(kxw::WPARAM click, kxw::LPARAM);
    void OnLButtonDown(kxw::WPARAM, kxw::LPARAM point);

private:
    void FillCombos();
    void FillList();
    /// Puts the fields into the controls, "&Drucken" enabled by visible, and repaints.
    void ShowValues();
    KxLineType* LineTypeOfEntry(int index) const;
    /// A message of the checks on OK with the focus moved to the control.
    void Refuse(int focusId, const QString& text);

    KxLayers* m_pTable;
    const KxLayer* m_pBase;
    KxLineTypes* m_pLineTypes = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
    KxWideComboBox m_boxLineTypes;
    QString m_strName;
    QString m_strAccepted;
    int m_bNameTyped = 0;
    int m_bFilling = 0;
    std::uint32_t m_crColor = 0;
    int m_nWeight = 0;
    KxLineType* m_pLineType = nullptr;
    int m_bLocked = 0;
    int m_bPrint = 1;
    int m_bVisible = 1;
    int m_nPriority = 1;
    std::uint32_t m_crBack = 0xFFFFFF;
    long m_nWidth = 0;
    long m_nHeight = 0;
};
