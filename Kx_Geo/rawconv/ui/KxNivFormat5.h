#pragma once
// KxNivFormat5: the project page of the levelling option sheets: the rows of the project, the team, the date, the
// time, the temperature and the air pressure, and the decimals of the temperature ("Dez.", a list of 0 to 3,
// hidden unless the device sheet shows it; a stored index above 2 opens as 0).

#include "rawconv/ui/KxRawTachyRowPage.h"

class KxNivFormat5 : public KxRawTachyRowPage
{
public:
    KxNivFormat5();

    int temperatureDecimals = 0;
    bool showDecimals = false;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
};
