#pragma once
// KxGpsReportPage1: the options page "Protokoll" (template 21450) of the GNSS baseline report sheet - the
// chronological list instead of the list by station (21451), the set-up check (21452) and, while that is on, its
// detailed or short form (radio buttons 21453, 21454). At least one of the two lists stays chosen: switching one
// off switches the other on. The values live in the sheet (its settings see them).
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

class KxGpsReportPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 21450;
    static constexpr int kChron = 21451;
    static constexpr int kSetup = 21452;
    static constexpr int kDetailed = 21453;
    static constexpr int kShort = 21454;

    /// The page edits the sheet's CHRON, SETUP and VERBOSE (not owned, they must outlive it).
    KxGpsReportPage1(int* chron, int* setup, int* verbose);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    /// "&Chronologische Liste" clicked: without it the set-up check is switched on.
    void OnChron();
    /// "&Aufbau-Kontrolle" clicked: the radio buttons follow it; without it the chronological list is switched on.
    void OnSetup();

    KXW_DECLARE_MAP();

private:
    void EnableForms();

    int* m_chron;
    int* m_setup;
    int* m_verbose;
};
