#include "rawconv/ui/KxNivSokkiaDialog.h"

#include "rawconv/KxSokkiaColumns.h"
#include "rawfile/KxRawTexts.h"

#include "framework/ui/KxQueryBox.h"

KxNivSokkiaDialog::KxNivSokkiaDialog(const QStringList& files, const QString& description, kxw::Wnd* parent)
    : KxNivFormatDialog(files, parent)
{
    for (KxPropertyPage* page : std::initializer_list<KxPropertyPage*>{&m_page1, &m_page2, &m_page3, &m_page5,
                                                                         &m_page6})
        AddPage(page);
    SetCaptions(QStringLiteral("Wo (von-bis)?"), QStringLiteral("Bedingung?"));
    m_page1.typeText = description;
    m_title = QStringLiteral("Sokkia Import");
    m_page2.SetOptionFlags(1, 1, 1, 0);
}

void KxNivSokkiaDialog::LoadParameters()
{
    PresetRows({});
    LoadRows(QStringLiteral("Dq"), QStringLiteral("Dq:SOKKIA-Niv (SDR20)"));
    RegisterModes(true);
    LoadINI(1, QStringLiteral("NivSokkiaDialog"));
}

int KxNivSokkiaDialog::SaveParameters()
{
    return StoreRowsAndModes();
}

int KxNivSokkiaDialog::CheckPages()
{
    if (m_page2.changePoints == 2) {
        SetActivePage(&m_page2);
        QueryBox(QStringLiteral("Sokkia"), 5860, 1090, 0, kxraw::Text(5871));
        return 0;
    }
    return 1;
}

KxRawSokkiaOptions KxNivSokkiaDialog::GetColumns() const
{
    KxRawSokkiaOptions options = NoSokkiaColumns();
    const RowTexts rows = GetRowTexts();
    for (size_t entry = 0; entry < rows.where.size(); ++entry)
        SetSokkiaColumns(options, entry, rows.where[entry], rows.condition[entry]);
    options.fields[24] = 5008;
    options.conditionColumns[24] = 1002;
    options.conditionValues[24] = 63;
    return options;
}
