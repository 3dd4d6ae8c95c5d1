#pragma once
// KxEPSGProjDialog: dialog 25060 "Projektion", the projection of the row chosen in the EPSG selection: its type and
// the parameters that type has, with their labels; angles in the unit of each angle field. It only displays;
// "Zurück" closes it.

#include "framework/ui/KxDialog.h"

#include <memory>

class KxDegEdit;

class KxEPSGProjDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 25060;
    enum : int
    {
        kRow1Label = 25060,
        kRow1Spare = 25061,
        kLongitude = 25062,
        kRow2Label = 25063,
        kMeridianScale = 25064,
        kLatitude = 25065,
        kRow3Label = 25066,
        kSecondParallel = 25067,
        kScaleFactor = 25068,
        kEastingLabel = 25069,
        kFalseEasting = 25070,
        kNorthingLabel = 25071,
        kFalseNorthing = 25072,
        kOriginLabel = 25073,
        kOrigin = 25075,
        kType = 25076,
    };

    /// `code`: the projection code 0 to 9; `p`: its six parameters (degrees, metres).
    KxEPSGProjDialog(int code, const double p[6], kxw::Wnd* parent);
    ~KxEPSGProjDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void ShowValues();
    void ShowLabels();
    void ShowAngle(int id, double degrees);

    int m_code;
    double m_p[6];
    std::unique_ptr<KxDegEdit> m_angles[4];
};
