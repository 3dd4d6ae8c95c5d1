#pragma once
// KxLayerSelDialog: the choice of layers of a table. Single mode ("Layer auswählen", help id 6900) lists the visible
// layers stored in a file scope - the drawing layers while no layer file holds any - and gives the chosen layer
// itself; several mode ("Zeichnungslayer von
// Layersammlung", 6901) lists the visible layers that are no drawing layers and gives a copy of each chosen one.
// The rows show name, colour, weight, line type, print, locked and priority; the status line names the choice. The
// window size and the list's column factor are kept in "LayerSelect".
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <memory>
#include <vector>

class KxLayer;
class KxLayers;
class KxListCtrl;

class KxLayerSelDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 6900;
    static constexpr int kList = 6861;
    static constexpr int kStatus = 6901;

    /// `layer` (may be null): the row selected first in single mode.
    KxLayerSelDialog(KxLayers* table, KxLayer* layer, int severalMode, kxw::Wnd* parent);
    ~KxLayerSelDialog() override;

    /// Single mode: the chosen layer; several mode: the copy when exactly one was chosen, else null.
    KxLayer* GetLayer() const { return m_pLayer; }
    /// The copies of several mode; the caller takes them.
    std::vector<std::unique_ptr<KxLayer>>& GetCopies() { return m_copies; }
    KxListCtrl* GetList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void FillList();
    /// Whether the row of the layer is offered; fileLayers: a visible layer of the table lies in a file scope.
    bool IsOffered(const KxLayer& layer, bool fileLayers) const;
    void ShowStatus();
    int SelectedCount() const;
    void OnListClick(kxw::WPARAM, kxw::LPARAM);

    KxLayers* m_pTable;
    KxLayer* m_pLayer;
    int m_bSeveral;
    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<std::unique_ptr<KxLayer>> m_copies;
    QString m_weights;
    long m_nWidth = 0;
    long m_nHeight = 0;
    double m_dFactor = 1.0;
};
