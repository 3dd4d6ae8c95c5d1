#pragma once
// KxSectionDialog: the forward section (template 22880 "Vorwärtsschnitt"): a new point from two stations, left (L)
// and right (R), and the bearing observed at each towards it. At each station the user types either the angle
// between the other station and the new point or the bearing itself; the dialog keeps the two in step. The height
// comes from height differences ("dH") or zenith angles with instrument minus target height ("Z"). Empty bearings
// and height differences are taken from the stored observations (KxSectionTask computes). The take-over stores the
// point and a user station at each station in one undo group.

#include "controls/ui/KxHexEdit.h"
#include "ptcalc/KxSectionTask.h"
#include "ptcalc/ui/KxPointDialog.h"

class KxSectionDialog : public KxPointDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22880,
        kAngleL = 22881,
        kAngleR = 22882,
        kBearingL = 22883,
        kBearingR = 22884,
        kDeltaHR = 22885,
        kIhThR = 22886,
        kZenithR = 22887,
        kSpread = 22888,
        kHeader = 22897,
        kDeltaHL = 22898,
        kZenithL = 22899,
        kModeDH = 22900,
        kModeZ = 22901,
        kIhThHeader = 22902,
        kIhThL = 22903,
    };

    KxSectionDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "&Berechnen": computes and shows the point.
    void OnOK() override;
    void ResetResult() override;

    void OnLeftStationChanged();
    void OnRightStationChanged();
    void OnLeftAngleChanged();
    void OnLeftBearingChanged();
    void OnRightAngleChanged();
    void OnRightBearingChanged();
    void OnHeightInputChanged();
    void OnModeDH();
    void OnModeZ();
    void OnTakeOver();

    /// The last computation (valid while a result is shown and after a take-over).
    const KxSectionTask::Result& LastResult() const { return m_calc; }

    KXW_DECLARE_MAP();

private:
    KxSectionTask::Input ReadInput() const;
    /// Puts the bearings and height differences the computation looked up into their empty fields.
    void WriteLookedUp(const KxSectionTask::Input& input);
    /// The bearing from L to R (gon), or none when a station is not found.
    std::optional<double> StationBearing() const;
    /// Writes a derived angle text without the field's own handler running.
    void WriteAngle(unsigned id, double gon);
    /// The bearing at station k (0 L, 1 R) from its typed angle; false when there is none to derive.
    bool BearingFromAngle(int k);
    /// The angle at station k (0 L, 1 R) from its typed bearing.
    void BearingChanged(int k);
    /// Empties the fields of station k (0 L, 1 R) that were not edited since the last computation.
    void StationChanged(int k);
    void SetMode(int mode);
    /// Switches the height mode, carrying the typed values over at the point the bearings give; without that
    /// point the mode stays while values of the old mode are typed.
    void SwitchHeightMode(int mode);
    void Report(const KxSectionTask& task, const KxSectionTask::Input& input);

    /// Angle L and R, bearing L and R, zenith angle L and R, in the user's angle unit.
    KxHexEdit m_editAngle[6];
    int m_nHeightMode = 0;
    bool m_bSynchronising = false;
    bool m_bWriting = false;
    KxSectionTask::Input m_input;
    KxSectionTask::Result m_calc;
};
