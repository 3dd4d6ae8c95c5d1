#pragma once
// KxSurfStatDialog (template 16643), "Von Deckenbuch": which stations of the pavement book the station list takes -
// the tangent points and the starts and ends of the roundings of the lane widths and of the crossfalls. Modal.

#include "framework/ui/KxDialog.h"
#include "surface/KxSurfaceStations.h"

class KxSurfStatDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16643;
    enum : int
    {
        kWidthPoints = 16644,
        kWidthRoundings = 16645,
        kCrossfallPoints = 16646,
        kCrossfallRoundings = 16647,
    };

    KxSurfStatDialog(const KxSurfaceStationOptions& options, kxw::Wnd* parent = nullptr);

    /// The four switches as confirmed, in the order of the check boxes.
    const KxSurfaceStationOptions& GetOptions() const { return m_options; }

    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxSurfaceStationOptions m_options;
};
