#pragma once
// KxTolTravBDialog (dialog 23430), "Zulässiger Winkelfehler" of a traverse: EP11 + (EP12 / L) · √N · (N - 1) (gon;
// rule set "EP:EPUNKT"). The two coefficients are angles entered in the user's angle unit; the rule set always holds
// gon (with degrees the fields show the gon values after each reading). A test length and count give the
// tolerance in the user's unit. OK writes both values into their entries and saves the rule set; Cancel saves
// nothing. The calculator without a window is KxTolTravBRule.

#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxDialog.h"

#include <QString>
#include <cstdint>

class KxTolTravBDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 23430;

    KxTolTravBDialog(std::int64_t count, double length, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnChangeTest();

    KXW_DECLARE_MAP();

private:
    QString m_entries[2];
    KxHexEdit m_edits[2];
    QString m_texts[2];
    double m_coefficients[2] = {0, 0}; ///< gon
    double m_length;
    long long m_count;
    bool m_initialised = false;
    QString m_testLength;
    QString m_testCount;
};
