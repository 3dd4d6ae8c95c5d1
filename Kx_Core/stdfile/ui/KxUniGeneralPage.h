#pragma once
// KxUniGeneralPage: the page "Allgemein" both user format editors share (KxUniCor1 for column formats, KxUniGeo1
// for geographic ones): the sample file with "Ansehen" and "Bearbeiten", the filter that the description follows
// until the description is typed, free format with its separator choice (the other separator's edit shown only for
// "Andere") or fixed columns, and the leading-zeros switch. The editor's page adds its own fields and says whether
// the format has fixed columns.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxUniFormatSheet;

class KxUniGeneralPage : public KxPropertyPage
{
public:
    static constexpr int kPathId = 7261, kFilterId = 7262, kDescriptionId = 7263, kViewId = 7264, kEditId = 7259,
                         kFixedId = 7266, kSeparatorChoiceId = 7267, kOtherSeparatorId = 7268, kEachSeparatorId = 7269,
                         kLeadingZerosId = 7276;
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

    /// The separator of a choice (0: the converted other text; empty becomes " ").
    static QString SeparatorOf(int choice, const QString& otherText);
    /// Sets the choice and the other text for a separator.
    void ChooseSeparator(const QString& separator);

    QString m_strOtherSeparator;
    int m_nSeparatorChoice = kBlank;
    int m_bReadOnlyDescription = 0;
    int m_bDescriptionEdited = 0;

    KXW_DECLARE_MAP();

protected:
    KxUniGeneralPage(unsigned templateId, KxUniFormatSheet* sheet);
    ~KxUniGeneralPage() override;

    /// Whether the edited format has fixed columns.
    virtual bool FixedColumns() const = 0;
    /// The separator's controls shown for a free format only, the other separator's edit for "Andere" only.
    void ShowSeparatorControls();

    int m_bUpdating = 0;

private:
    /// The sample file in the text view, for viewing or editing.
    void ShowFile(int viewOnly);
    void OnView();
    void OnEdit();
    void OnSeparatorChange();
    void OnFilterChange();

    KxUniFormatSheet* const m_pFormatSheet;
};
