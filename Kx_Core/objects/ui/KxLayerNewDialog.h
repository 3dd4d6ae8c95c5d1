#pragma once
// KxLayerNewDialog: "Neuer Zeichnungslayer", the definition of a new drawing layer on the properties of the layer
// dialog. The list shows every visible layer of the table; choosing a row takes its properties (and its name, until
// the user typed one), the search field selects the first row whose name begins with the text. OK refuses an
// empty name and the name of any drawing layer. The window can be resized: the list takes the height, the search
// field and the storage text the width; its size is kept in "LayerNewDialog".
//
// UI thread only.

#include "objects/ui/KxLayerEditDialog.h"

#include <memory>

class KxListCtrl;

class KxLayerNewDialog : public KxLayerEditDialog
{
public:
    static constexpr unsigned kTemplateId = 6910;
    static constexpr int kSearchEdit = 6916;
    static constexpr int kList = 6861;

    /// `base` (may be null): the layer whose row is selected first (row 0 without).
    KxLayerNewDialog(KxLayers* table, const KxLayer* base, kxw::Wnd* parent);
    ~KxLayerNewDialog() override;

    KxListCtrl* GetList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;
    /// The row's layer gives its properties (its name unless the user typed one).
    void TakeRow(int row);

    KXW_DECLARE_MAP();

protected:
    void OnNameTyped() override { m_bNameTyped = 1; }
    void OnSearchChanged();
    void OnListNotify(kxw::WPARAM click, kxw::LPARAM);

private:
    /// The resizing bands: the rows of controls keep their height and place, the list takes the rest.
    void AddBands();
    void FillList();

    const KxLayer* m_pBase;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_bNameTyped = 0;
    long m_nWidth = 0;
    long m_nHeight = 0;
};
