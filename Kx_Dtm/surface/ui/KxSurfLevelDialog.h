#pragma once
// KxSurfLevelDialog (template 18190), "Deckenbuchhöhen interpolieren": gives points the design height of the
// pavement book of the chosen alignment (KxSurface::InterpolateElevations, one undo step) - the selected points, all
// points without a height or all points - with the height shift and the lateral extension of KxSurfHeightsDialog;
// optionally the list "Surface.Interpolate". Settings in section "SurfLevelDialog". UI thread only.

#include "surface/ui/KxSurfHeightsDialog.h"

class KxSurfLevelDialog : public KxSurfHeightsDialog
{
public:
    static constexpr unsigned kTemplateId = 18190;
    enum : int
    {
        kSelected = 18191,
        kWithoutHeight = 18192,
        kAll = 18193,
    };

    KxSurfLevelDialog(KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent);
    ~KxSurfLevelDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    int m_scope = 0;
};
