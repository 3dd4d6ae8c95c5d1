#pragma once
// KxOkstraLoadPlanPageTrees: the trees page of the OKSTRA plan import. All trees of the file become symbols of one
// layer, symbol, colour, size and rotation; "Laden als..." switches them off. The one assignment goes to the dialog
// under "OKSTRA_BAUM"; the dialog keeps the values in its settings.
//
// UI thread only.

#include "imex/ui/KxOkstraLoadPlanPage.h"

class KxOkstraLoadPlanPageTrees : public KxOkstraLoadPlanPage
{
public:
    static constexpr unsigned kTemplateId = 10260;

    KxOkstraLoadPlanPageTrees();
    ~KxOkstraLoadPlanPageTrees() override;

    void UpdateFromControls() override;
    int CollectMapping() override;
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    /// The settings the dialog keeps.
    QString& LayerName() { return m_strLayerName; }
    QString& SymbolName() { return m_strSymbolName; }
    QString& SymbolSize() { return m_strSymbolSize; }
    QString& SymbolRotation() { return m_strSymbolRotation; }
    int& Load() { return m_nLoad; }
    int& ColourMode() { return m_nColourMode; }
    std::uint32_t& Colour() { return m_colour; }

    KXW_DECLARE_MAP();

private:
    void OnLoadSwitch();

    QString m_strLayerName = QStringLiteral("LAYER0");
    QString m_strSymbolName = QStringLiteral("84");
    int m_nLoad = 1;
};
