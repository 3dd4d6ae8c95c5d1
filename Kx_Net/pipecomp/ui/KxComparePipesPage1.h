#pragma once
// KxComparePipesPage1: "Projects", the first page of the pipe comparison: one ticked row per open project with its
// survey date and time. "&Next" refuses fewer than two projects and differing coordinate systems, takes the epochs
// (each project's date and time written into it) and refuses two projects within one second of each other.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <memory>

class KxComparePipesDialog;
class KxEpochProjectList;

class KxComparePipesPage1 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28960,
        kList = 28961,
        kDate = 28962,
        kTime = 28963,
        kColumns = 28961,
        kTooFew = 28962,
        kSameDate = 28964,
        kOtherSystems = 28770,
    };

    explicit KxComparePipesPage1(KxComparePipesDialog& wizard);
    ~KxComparePipesPage1() override;

    KxEpochProjectList* Projects() const { return m_projects.get(); }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void OnDateChanged();
    void OnTimeChanged();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);

    KXW_DECLARE_MAP();

private:
    KxComparePipesDialog& m_wizard;
    std::unique_ptr<KxEpochProjectList> m_projects;
};
