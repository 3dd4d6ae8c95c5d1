#pragma once
// KxOkstraLoadPlanPageSlopes: the slopes page of the OKSTRA plan import. All slopes of the file become slope
// hatchings of one layer, line type, colour and weight, with the ratio of short to long hatch lines, their distance
// (unless the hatching is dynamic) and the top and bottom edges shown or not; "Laden als..." switches them off. The
// one assignment goes to the dialog under "OKSTRA_BOESCHUNG"; the dialog keeps the values in its settings.
//
// UI thread only.

#include "imex/ui/KxOkstraLoadPlanPage.h"

class KxOkstraLoadPlanPageSlopes : public KxOkstraLoadPlanPage
{
public:
    static constexpr unsigned kTemplateId = 10261;
    enum : unsigned
    {
        kDistance = 10228,
        kEdges = 10233,
        kDynamic = 10276,
        kRatio = 10277,
    };

    KxOkstraLoadPlanPageSlopes();
    ~KxOkstraLoadPlanPageSlopes() override;

    void UpdateFromControls() override;
    int CollectMapping() override;
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    /// The settings the dialog keeps (the dynamic hatching is not kept: it starts on at every import).
    QString& LayerName() { return m_strLayerName; }
    QString& LineTypeName() { return m_strLineTypeName; }
    QString& Distance() { return m_strDistance; }
    QString& Ratio() { return m_strRatio; }
    int& Load() { return m_nLoad; }
    int& EdgesVisible() { return m_nEdgesVisible; }
    int& ColourMode() { return m_nColourMode; }
    std::uint32_t& Colour() { return m_colour; }
    int& LineWeight() { return m_nLineWeight; }

    KXW_DECLARE_MAP();

private:
    void OnLoadSwitch();
    void OnDynamicSwitch();
    void EnableDistance();
    void OnChanged();

    QString m_strLayerName = QStringLiteral("LAYER0");
    QString m_strLineTypeName;
    int m_nLoad = 1;
    int m_nEdgesVisible = 1;
    int m_nDynamic = 1;
    QString m_strDistance = QStringLiteral("2.0");
    QString m_strRatio = QStringLiteral("0.5");
};
