#pragma once
// KxZtoPolarSheet: the option sheet of the raw-to-polar conversion, in front of KxZtoPolarRun: the stations to
// reduce and the lists ("Standpunkte"), the target checks ("Prüfungen"), directions ("Richtungen"), distances
// ("Strecken"), heights and refraction ("Höhen"), and the instrument, prism and subtense-bar tables of the raw
// data ("Instrumente") and the lines joined from the targets ("Linien"). The caller fills the pages' members and
// hands them the raw data's tables before the sheet opens, and reads the members back on OK.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "tachy/ui/KxZtoPolarPage1.h"
#include "tachy/ui/KxZtoPolarPage2.h"
#include "tachy/ui/KxZtoPolarPage3.h"
#include "tachy/ui/KxZtoPolarPage4.h"
#include "tachy/ui/KxZtoPolarPage5.h"
#include "tachy/ui/KxZtoPolarPage6.h"
#include "tachy/ui/KxZtoPolarPage7.h"

class KxRawData;

class KxZtoPolarSheet : public KxPropertySheet
{
public:
    explicit KxZtoPolarSheet(kxw::Wnd* parent);
    ~KxZtoPolarSheet() override;

    /// The stations of page "Standpunkte".
    void SetRawData(KxRawData* data) { m_page1.SetRawData(data); }

    KxZtoPolarPage1 m_page1;
    KxZtoPolarPage2 m_page2;
    KxZtoPolarPage3 m_page3;
    KxZtoPolarPage4 m_page4;
    KxZtoPolarPage5 m_page5;
    KxZtoPolarPage6 m_page6;
    KxZtoPolarPage7 m_page7;
};
