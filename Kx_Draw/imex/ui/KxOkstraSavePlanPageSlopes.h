#pragma once
// KxOkstraSavePlanPageSlopes: the page "Böschungen" of the OKSTRA plan export: whether the slope hatchings of the
// sheet are written. Without slopes it shows only its no-data text and leaves the stored choice as it was.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <cstdint>

class KxOkstraSavePlanPageSlopes : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10253;
    static constexpr unsigned kNoData = 10265;
    static constexpr unsigned kExport = 10278;

    KxOkstraSavePlanPageSlopes();
    ~KxOkstraSavePlanPageSlopes() override;

    void SetSlopeCount(std::int64_t count) { m_nSlopeCount = count; }
    /// On OK: 1 when slopes are to be written, else 0; with slopes the choice goes into the exchange setting.
    int CollectResults();
    /// The exchange setting "0" or "1" the dialog keeps.
    QString& Exchange() { return m_strExchange; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    QString m_strExchange;
    std::int64_t m_nSlopeCount = 0;
    int m_nExport = 0;
};
