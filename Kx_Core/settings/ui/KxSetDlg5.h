#pragma once
// KxSetDlg5: the page "Quickinfo" of the settings sheet: what the quick info of a point shows.
//
// INFO3 (object type) and INFO5 (attributes) are a check with a list: a value above 0 checks the box
// and selects item value - 1; 0 leaves it unchecked. Leaving the page gives the selected item + 1 when
// the box is checked, else 0.

#include "framework/ui/KxPropertyPage.h"

class KxSetDlg5 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5060;
    static constexpr int kInfo3CheckId = 50604;
    static constexpr int kInfo3ListId = 50605;
    static constexpr int kInfo5CheckId = 50606;
    static constexpr int kInfo5ListId = 50607;
    KxSetDlg5();
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    int m_nInfo1 = 1;
    int m_nInfo2 = 0;
    int m_nInfo3 = 2;
    int m_nInfo4 = 0;
    int m_nInfo5 = 0;

    KXW_DECLARE_MAP();

private:
    void OnInfoCheck();
    void ExchangeChoice(kxw::DataExchange& dx, int checkId, int listId, int& value);
};
