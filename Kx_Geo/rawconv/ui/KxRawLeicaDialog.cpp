#include "rawconv/ui/KxRawLeicaDialog.h"

KxRawLeicaDialog::KxRawLeicaDialog(const QStringList& files, const QString& description, unsigned rawType,
                                   kxw::Wnd* parent)
    : KxRawTachyDialog(files, parent), m_rawType(rawType)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    AddPage(&m_page4);
    AddPage(&m_page5);
    m_page1.typeText = description;
    m_page1.optionCaptions[0] = QStringLiteral("Add.konstante / ppm anzeigen");
    m_page1.optionCaptions[1] = QStringLiteral("&Codeblock nach Messdatensatz registriert");
    for (KxRawTachyRowPage* page : RowPages()) {
        page->whereCaption = QStringLiteral("Wo (von-bis)?");
        page->conditionCaption = QStringLiteral("Bedingung?");
    }
}

template <class F>
void KxRawLeicaDialog::ForEachRow(F&& f)
{
    for (KxRawTachyRowPage* page : RowPages())
        for (int row = 0; row < page->RowCount(); ++row)
            f(*page, static_cast<size_t>(row), page->RowAt(row).slot);
}

void KxRawLeicaDialog::LoadParameters()
{
    ForEachRow([this](KxRawTachyRowPage&, size_t, int slot) {
        LoadINI(QStringLiteral("LE%1").arg(slot + 1, 2, 10, QLatin1Char('0')), &m_keys[static_cast<size_t>(slot)]);
    });
    LoadINI(2, m_rawType == 3 ? QStringLiteral("Leica-Tachy (GSI16)") : QStringLiteral("Leica-Tachy (GSI8)"));
    LoadINI(QStringLiteral("ADDCONST"), &m_page1.optionStates[0]);
    LoadINI(QStringLiteral("CODEBLOCK"), &m_page1.optionStates[1]);
    LoadINI(QStringLiteral("RESETATTR"), &m_resetAttributes);
    LoadINI(2, QStringLiteral("RawLeicaDialog"));
    ForEachRow([this](KxRawTachyRowPage& page, size_t row, int slot) {
        const QString& key = m_keys[static_cast<size_t>(slot)];
        page.where[row] = key.section(u'|', 0, 0);
        page.condition[row] = key.section(u'|', 1, 1);
    });
}

int KxRawLeicaDialog::SaveParameters()
{
    ForEachRow([this](KxRawTachyRowPage& page, size_t row, int slot) {
        QString& key = m_keys[static_cast<size_t>(slot)];
        key = page.where[row] + u'|' + page.condition[row] + u'|' + key.section(u'|', 2);
    });
    SaveINI(1);
    return 1;
}

KxRawLeicaOptions KxRawLeicaDialog::GetWordCodes() const
{
    KxRawLeicaOptions options;
    for (const KxRawTachyRowPage* page : RowPages()) {
        for (int row = 0; row < page->RowCount(); ++row) {
            const size_t slot = static_cast<size_t>(page->RowAt(row).slot);
            options.wordCodes[slot] = page->where[static_cast<size_t>(row)].trimmed().toDouble();
            options.conditions[slot] = page->condition[static_cast<size_t>(row)];
        }
    }
    options.SetMeasurementWords(static_cast<int>(m_rawType));
    options.showConstants = m_page1.optionStates[0];
    options.codeBlockAfter = m_page1.optionStates[1];
    options.resetAttributes = m_resetAttributes;
    return options;
}
