#pragma once
// KxPolar1Dialog: the single polar point (template 22890 "Polares Anhängen"): a new point from a station, a distance
// and a direction. The direction is a bearing, or a circle reading oriented by a reference point with its reading
// or by a given orientation value; the distance is horizontal ("E/dH") or a slope distance with a zenith angle
// ("D/Z", with instrument and target heights as one difference or apart). Empty distances, directions and height
// differences come from the stored observations (KxPolar1Task computes). The take-over stores the point and, when
// a reference point oriented the direction, a user station at the station in one undo group.

#include "controls/ui/KxHexEdit.h"
#include "ptcalc/KxPolar1Task.h"
#include "ptcalc/ui/KxPointDialog.h"

class KxPolar1Dialog : public KxPointDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22890,
        kDistance = 22854,
        kSlope = 22855,
        kDirection = 22883,
        kDirectionLabel = 22891,
        kReferenceLabel = 22892,
        kOrientationOn = 22893,
        kOrientation = 22894,
        kOrientationLabel = 22895,
        kDistanceLabel = 22896,
        kHeightLabel = 22897,
        kHeightDiff = 22898,
        kZenith = 22899,
        kModeEdH = 22900,
        kModeDZ = 22901,
        kIhThLabel = 22902,
        kIhTh = 22903,
        kHeightsDiff = 22904,
        kHeightsApart = 22905,
        kIh = 22906,
        kTh = 22907,
        kIhLabel = 22908,
        kThLabel = 22909,
        kHeightsGroup = 22910,
    };

    KxPolar1Dialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "&Berechnen": computes and shows the point.
    void OnOK() override;

    void OnStationChanged();
    void OnReferenceChanged();
    void ClearObservations();
    void UpdateOrientation();
    void OnModeEdH();
    void OnModeDZ();
    void OnHeightsDiff();
    void OnHeightsSeparate();
    void OnTakeOver();

    const KxPolar1Task::Result& LastResult() const { return m_calc; }

    KXW_DECLARE_MAP();

private:
    KxPolar1Task::Input ReadInput() const;
    /// Puts the values the computation looked up into their empty fields.
    void WriteLookedUp(const KxPolar1Task::Input& input, const KxPolar1Task::Result& result);
    void Show(unsigned id, bool show);
    /// Shows the fields of the distance mode and, in "D/Z", those of the heights mode.
    void LayOut();
    /// Switches the distance mode, carrying the measured values over (KxPolar1Task::ConvertDistanceMode).
    void SwitchDistanceMode(int mode);
    void ClearUnlessEdited(int mark, std::initializer_list<unsigned> ids);

    /// The orientation, the direction and the zenith angle, in the user's angle unit.
    KxHexEdit m_editOrientation;
    KxHexEdit m_editDirection;
    KxHexEdit m_editZenith;
    int m_bOrientationOn = 1;
    int m_nDistanceMode = 0;
    int m_nHeightsMode = 0;
    KxPolar1Task::Input m_input;
    KxPolar1Task::Result m_calc;
};
