#pragma once
// KxUniCor1: the page "Allgemein" (dialog 7260) of the column format editor: the sample file, the
// template, free format with separators or fixed columns, the separator, the factors and addends of the
// coordinates, the filter and the description, the leading-zeros switch and whether the format is also
// used for writing points (which asks for a write test).
//
// UI thread only.

#include "stdfile/ui/KxUniGeneralPage.h"

#include <QString>

class KxUniCorDialog;

class KxUniCor1 : public KxUniGeneralPage
{
public:
    static constexpr unsigned kTemplateId = 7260;
    static constexpr int kTemplateListId = 7265, kFactorXId = 7270, kFactorYId = 7271, kFactorZId = 7272,
                         kAddendXId = 7273, kAddendYId = 7274, kAddendZId = 7275, kForWritingId = 7293;

    explicit KxUniCor1(KxUniCorDialog* sheet);
    ~KxUniCor1() override;

    /// Refreshes every control from the sheet's values.
    void Refresh();

    int m_nForWriting = 1;
    int m_nTemplate = -1;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

protected:
    bool FixedColumns() const override;

private:
    void FillTemplates();
    /// Applies the template entry's descriptor and refreshes the page.
    void ApplyTemplate(int index);
    void OnTemplateChange();
    void OnFixedChange();
    void OnDescriptionChange();

    KxUniCorDialog* m_pSheet = nullptr;
};
