#pragma once
// KxDistDialog: the hidden tools "RiWi und Strecke polar" (command 34311) and "Fortlaufend" (34309) of the project
// view. The user clicks project points: polar measures every further point from the first one (the station), follow
// each point from the one before it, as along a traverse. The status line shows distance and bearing of the last leg
// (" (k)" when the reference system reduces the distance into the observation horizon) and with both heights the
// height difference and gradient; between clicks it follows the cursor once a right click unfroze it, and a second
// right click ends the tool. Every leg is a record of the list "ToolDlg.CalculatePolar" or
// "ToolDlg.CalculateFollow" (follow adds the sums of the legs), written when the tool ends; one click alone writes
// nothing. Without a report writer or template the readings are still shown. UI thread only.

#include "clicktools/KxDistLeg.h"
#include "clicktools/ui/KxArrayDialog.h"

class KxDatum;
class KxReports;

class KxDistDialog : public KxArrayDialog
{
public:
    /// polar 1: every leg from the first point; 0: each leg from the point before.
    KxDistDialog(kxw::Wnd* owner, KxCoorBase* project, int polar);
    /// Writes the list (with the sums in follow mode) when at least one leg was measured.
    ~KxDistDialog() override;

    using KxTaskDialog::CatchPoint;
    int CatchPoint(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    int IsPolar() const { return m_bPolar; }
    int IsLegShown() const { return m_bLegShown; }
    int IsTemplateLoaded() const { return m_bTemplate; }
    /// 1 when distances are reduced into the observation horizon.
    int Reduces() const { return m_pReduceDatum != nullptr; }
    /// The last leg computed.
    const KxDistLeg& GetLastLeg() const { return m_last; }
    /// The sums of the horizontal distances (reduced, and from coordinates) and of the slope distances (m).
    double GetHzSum() const { return m_dHzSum; }
    double GetHzCoordSum() const { return m_dHzCoordSum; }
    double GetSlopeSum() const { return m_dSlopeSum; }
    double GetSlopeCoordSum() const { return m_dSlopeCoordSum; }

private:
    KxLegEnd End(std::int64_t index) const;
    /// The leg between the last two points (follow) or from the first to the last one (polar).
    void ComputeLeg();
    /// "Strecke: ... m, RiWi: ..." of a distance and bearing.
    QString Reading(double dist, double bearing) const;
    void WriteLeg(const KxLegEnd& from, const KxLegEnd& to, const KxDistLeg& leg);
    /// The point legs are measured from for the rubber band: the first (polar) or the last (follow).
    std::int64_t BandStart() const;
    void ShowLiveReading();

    KxReports* m_pReports = nullptr;
    /// The datum when distances are reduced; null otherwise.
    KxDatum* m_pReduceDatum = nullptr;
    int m_bPolar = 1;
    int m_bTemplate = 0;
    double m_dFirstBearing = 0.0;
    double m_dHzSum = 0.0;
    double m_dHzCoordSum = 0.0;
    double m_dSlopeSum = 0.0;
    double m_dSlopeCoordSum = 0.0;
    int m_bLegShown = 0;
    KxDistLeg m_last;
};
