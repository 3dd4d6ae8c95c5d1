#pragma once
// KxSaveInDxfPage2: the page "Polylinien" of the drawing's DXF export: lines as pieces of LINE, 2D or 3D
// polylines, and whether the gaps around symbols are honoured.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

class KxSaveInDxfPage2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10210;
    static constexpr unsigned kLineRadio = 10211;
    static constexpr unsigned kPolyline2DRadio = 10212;
    static constexpr unsigned kPolyline3DRadio = 10213;
    static constexpr unsigned kGapsCheck = 10214;

    KxSaveInDxfPage2();

    /// 0 pieces of LINE, 1 2D polylines, 2 3D polylines.
    int GetPolylineMode() const { return m_polylineMode; }
    int GetSymbolGaps() const { return m_symbolGaps; }

    void DoDataExchange(kxw::DataExchange& dx) override;

    int m_polylineMode = 1;
    int m_symbolGaps = 0;
};
