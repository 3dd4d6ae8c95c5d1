#pragma once
// KxRoundCoordsDialog ("Koordinaten runden", dialog 10961): rounds the positions and/or heights of the points of the
// range to a number of decimals, by DIN or geodetic rounding (KxCoordRounding), as one undo group; changes within
// the application's tolerances leave a value as it was. Run modally by the project frame (command 34442).
// Settings, section "RoundCoorDlg": ROUNDING (0 DIN, 1 geodetic), ROUNDXY, ROUNDZ, DECIXY, DECIZ; the decimals are
// limited to the precision level's.

#include "ptselect/ui/KxEditRangeDialog.h"

class KxRoundCoordsDialog : public KxEditRangeDialog
{
public:
    static constexpr unsigned kTemplateId = 10961;
    enum : int
    {
        kPositionsCheck = 10961,
        kHeightsCheck = 10962,
        kPositionDecimals = 10963,
        kHeightDecimals = 10964,
        kPositionSpin = 10965,
        kHeightSpin = 10966,
        kPositionLabel = 10967,
        kHeightLabel = 10968,
        kDinRadio = 10969,
        kGeodeticRadio = 10970,
    };

    KxRoundCoordsDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxRoundCoordsDialog() override;

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    /// The decimal fields as the ticks and the range's points allow, the decimals limited, OK while a tick is set.
    void OnControlChanged();
    /// The first point of the range with a position and a height, else the last one probed; -1 without points.
    std::int64_t DecidingPoint();
    /// A decimal field above the limit is set to the limit.
    void LimitDecimals(int id, int limit);
    KXW_DECLARE_MAP();

    int m_rounding = 1;
    int m_roundXY = 1;
    int m_roundZ = 0;
    int m_decimalsXY = 3;
    int m_decimalsZ = 4;
    int m_maxXY = 4;
    int m_maxZ = 5;
};
