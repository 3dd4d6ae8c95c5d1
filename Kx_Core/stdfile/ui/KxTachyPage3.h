#pragma once
// KxTachyPage3: the page "Attribute" (dialog 5660) of the total-station option sheets and of the
// option sheets of raw measurement files: for the code and the attributes 1 to 8 a use check, the word
// that names the field in the device record and an optional condition. A row's word and condition can
// be edited only while its check is on; without a condition header the conditions are not used.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxTachyPage3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5660;
    /// Rows: 0 the code, 1 to 8 the attributes.
    static constexpr int kRows = 9;
    /// Row k: use check kFirstCheck + 3k, word edit + 1, condition edit + 2.
    static constexpr int kFirstCheck = 5662;
    static constexpr int kHeaderId = 5661;
    static constexpr int kWordHeaderId = 5641;
    static constexpr int kConditionHeaderId = 5642;
    static constexpr int kResetId = 5689;

    KxTachyPage3();
    ~KxTachyPage3() override;

    /// Each use flag becomes 1 when its word is not empty, else 0.
    void UpdateUsedFlags();

    int m_nImport = 1;
    QString m_strWordHeader;
    QString m_strConditionHeader;
    int m_nUse[kRows] = {};
    QString m_strWord[kRows];
    QString m_strCondition[kRows];
    int m_nResetAttributes = 0;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    /// Word and condition edits read-only while their check is off; conditions disabled without header.
    void ApplyChecks();
    void OnUseCheck(unsigned id);
};
