#pragma once
// KxUniCor1: the page "Allgemein" (dialog 7260) of the column format editor: the sample file, the
// template, free format with separators or fixed columns, the separator, the factors and addends of the
// coordinates, the filter and the description, the leading-zeros switch and whether the format is also
// used for writing points (which asks for a write test).
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxUniCorDialog;

class KxUniCor1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 7260;
    static constexpr int kPathId = 7261, kFilterId = 7262, kDescriptionId = 7263, kViewId = 7264, kEditId = 7259,
                         kTemplateListId = 7265, kFixedId = 7266, kSeparatorChoiceId = 7267, kOtherSeparatorId = 7268,
                         kEachSeparatorId = 7269, kFactorXId = 7270, kFactorYId = 7271, kFactorZId = 7272,
                         kAddendXId = 7273, kAddendYId = 7274, kAddendZId = 7275, kLeadingZerosId = 7276,
                         kForWritingId = 7293;
    /// Separator choices: 0 "Andere" (the text of edit 7268), then comma, semicolon, tab, blank, "|".
    enum SeparatorChoice
    {
        kOther = 0,
        kComma,
        kSemicolon,
        kTab,
        kBlank,
        kBar
    };

    explicit KxUniCor1(KxUniCorDialog* sheet);
    ~KxUniCor1() override;

    /// The separator of a choice (0: the converted other text; empty becomes " ").
    static QString SeparatorOf(int choice, const QString& otherText);
    /// Sets the choice and the other text for a separator.
    void ChooseSeparator(const QString& separator);
    /// Refreshes every control from the sheet's values.
    void Refresh();

    QString m_strOtherSeparator;
    int m_nSeparatorChoice = kBlank;
    int m_nForWriting = 1;
    int m_nTemplate = -1;
    int m_bReadOnlyDescription = 0;
    int m_bDescriptionEdited = 0;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

private:
    void FillTemplates();
    /// Applies the template entry's descriptor and refreshes the page.
    void ApplyTemplate(int index);
    void ShowSeparatorControls();
    void ShowFile(int viewOnly);
    void OnView();
    void OnEdit();
    void OnTemplateChange();
    void OnFixedChange();
    void OnSeparatorChange();
    void OnFilterChange();
    void OnDescriptionChange();

    KxUniCorDialog* m_pSheet = nullptr;
    int m_bUpdating = 0;
};
