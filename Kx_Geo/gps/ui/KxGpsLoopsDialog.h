#pragma once
// KxGpsLoopsDialog: "GNSS-Schleifen", the options of the GNSS loop listing -
// loops found automatically or taken from the project's closed polylines, and
// the components of the list (WGS geocentric or the map system). Only the
// choice of the components is kept (section "GpsLoopsDialog", key REFSYSTEM);
// the loop mode starts at "all loops" on every run. The listing itself is
// KxGpsLoops.

#include "framework/ui/KxDialog.h"

class KxGeoFacade;

class KxGpsLoopsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 21590;
    static constexpr int kAllLoops = 21591;
    static constexpr int kClosedLines = 21592;
    static constexpr int kWgs = 21593;
    static constexpr int kLocal = 21594;

    /// linesAllowed: the project has polylines, so loops may follow closed ones.
    explicit KxGpsLoopsDialog(bool linesAllowed, kxw::Wnd* parent = nullptr);

    /// The loop-closure command of the project: the dialog over its GNSS baselines, then the listing in the
    /// program's report writer, shown; 1 when a loop was listed. Without baselines or on cancel nothing happens,
    /// without the listing's head template nothing is listed (0).
    static int Run(KxGeoFacade& geo, kxw::Wnd* parent);

    /// 0 all loops automatically, 1 loops = closed polylines.
    int GetLoopMode() const { return m_loopMode; }
    /// 0 WGS (X, Y, Z geocentric), 1 map system (east, north, height).
    int GetRefSystem() const { return m_refSystem; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    bool m_linesAllowed = false;
    int m_loopMode = 0;
    int m_refSystem = 0;
};
