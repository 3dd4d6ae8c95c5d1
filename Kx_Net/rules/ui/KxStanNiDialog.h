#pragma once
// KxStanNiDialog (dialog 28201), "Weighting of Height Differences (leveled)": the weighting rule of levelled height
// differences by the distance or by the number of set-ups (combo 28201, SETUP; a planned network offers only the
// distance basis), KxNetRuleDialog. With forceMean the mean of repeated differences is on and cannot be changed.

#include "rules/ui/KxNetRuleDialog.h"

class KxStanNiDialog : public KxNetRuleDialog
{
public:
    static constexpr unsigned kTemplateId = 28201;
    KxStanNiDialog(const std::optional<QPoint>& position, kxw::Wnd* parent, bool forceMean, bool observed);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnSelectBasis();

    KXW_DECLARE_MAP();

protected:
    double TestLength() override;

private:
    void ShowBasis();

    QString m_testSetups = QStringLiteral("10");
};
