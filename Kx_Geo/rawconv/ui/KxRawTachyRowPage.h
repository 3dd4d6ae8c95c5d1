#pragma once
// KxRawTachyRowPage: a page of value rows of the raw option sheets. Each row pairs a where text (where the
// value stands in a device record) with a condition text (what the record must fulfil) and belongs to one slot
// of the option table; two captions stand above the columns (5641, 5642). A row whose availability flag is 0
// has both fields disabled; with an empty condition caption every condition field is disabled. What the texts
// mean is the device sheet's.

#include "framework/ui/KxPropertyPage.h"

#include "platform/KxDialogTemplate.h"

#include <QString>
#include <span>
#include <vector>

class KxRawTachyRowPage : public KxPropertyPage
{
public:
    /// The controls of a row and its slot of the option table.
    struct Row
    {
        int whereId;
        int conditionId;
        int slot;
    };
    /// A row with the label the template shows before it.
    struct LabelledRow
    {
        const char16_t* label;
        Row row;
    };

    /// The controls of the two column captions.
    struct CaptionIds
    {
        int where;
        int condition;
    };

    /// The page template: the two column captions (5641, 5642 or those given), then a label and the two fields
    /// of each row.
    static kxw::Dlg Template(unsigned templateId, const char16_t* caption, std::span<const LabelledRow> rows);
    static kxw::Dlg Template(unsigned templateId, const char16_t* caption, std::span<const LabelledRow> rows,
                             CaptionIds captions);

    QString whereCaption = QStringLiteral("Wo?");
    QString conditionCaption = QStringLiteral("Bedingung");
    std::vector<QString> where;
    std::vector<QString> condition;

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    const Row& RowAt(int row) const { return m_rows[static_cast<size_t>(row)]; }
    /// The availability of the rows from the first on; rows not named keep theirs.
    void SetOptionFlags(std::initializer_list<int> flags);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

protected:
    KxRawTachyRowPage(unsigned templateId, std::span<const LabelledRow> rows);
    KxRawTachyRowPage(unsigned templateId, std::span<const LabelledRow> rows, CaptionIds captions);

private:
    CaptionIds m_captions;
    std::vector<Row> m_rows;
    std::vector<int> m_flags;
};
