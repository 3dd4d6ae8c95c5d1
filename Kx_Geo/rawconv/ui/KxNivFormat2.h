#pragma once
// KxNivFormat2: the measurement page of the levelling option sheets: the rows of the line number and the
// instrument, the change-point recognition (1-2-3..., zeros, ">=" a limit, "< " a limit, "= " a mask; each
// limit field enabled only with its choice) and the switch that every set-up is measured back-fore-back-fore.
// The device sheet tells which rows and choices it offers.

#include "rawconv/ui/KxRawTachyRowPage.h"

class KxNivFormat2 : public KxRawTachyRowPage
{
public:
    KxNivFormat2();

    int changePoints = 0; ///< the radio index 0-4
    QString upperLimit = QStringLiteral("99000000");
    QString lowerLimit = QStringLiteral("1000");
    QString mask = QStringLiteral("P*");
    int sightOrderRVRV = 0;

    /// The availability of the line row, the instrument row, the first change-point choice and the order box.
    void SetOptionFlags(int lineRow, int instrumentRow, int firstChoice, int orderBox);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void UpdateModeFields();

    KXW_DECLARE_MAP();

private:
    int m_firstChoice = 1;
    int m_orderBox = 1;
};
