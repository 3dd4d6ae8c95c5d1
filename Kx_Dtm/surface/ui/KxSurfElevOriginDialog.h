#pragma once
// KxSurfElevOriginDialog (template 18755): whether the crossfall entered in the lane dialog is given for the lane
// itself ("&Wert einzeln angeben") or taken over from the previous, inner lane ("&Wert aus vorheriger Spur
// übernehmen", which cannot be picked without a previous lane). The caption names the entry unit. Modal. UI thread
// only.

#include "framework/ui/KxDialog.h"

class KxSurfElevOriginDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18755;
    /// The captions by entry unit: "Querneigung|Neigung 1 : x|Tangens|Delta-H".
    static constexpr unsigned kUnitTexts = 18134;
    enum : int
    {
        kOwnValue = 18755,
        kPreviousLane = 18756,
    };

    /// The unit index (0 to 3), the choice (0 own value, 1 from the previous lane) and whether there is one.
    KxSurfElevOriginDialog(int unit, int choice, bool hasPrevious, kxw::Wnd* parent = nullptr);

    int GetChoice() const { return m_choice; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    int m_unit = 0;
    int m_choice = 0;
    bool m_bHasPrevious = false;
};
