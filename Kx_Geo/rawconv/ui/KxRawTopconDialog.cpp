#include "rawconv/ui/KxRawTopconDialog.h"

#include "rawfile/KxRawTexts.h"

#include "framework/ui/KxQueryBox.h"

KxRawTopconDialog::KxRawTopconDialog(const QStringList& files, unsigned rawType, const QString& description,
                                     kxw::Wnd* parent)
    : KxRawTachyDialog(files, parent), m_rawType(rawType)
{
    m_title = QStringLiteral("Topcon Import");
    AddPage(&m_page1);
    m_page1.typeText = description;
    if (m_rawType != 17)
        return;
    AddPage(&m_pageAttributes);
    AddPage(&m_pageLines);
    // The infos are named by their place in the record; no condition goes with them.
    m_pageAttributes.m_strWordHeader = m_pageLines.m_strWordHeader = QStringLiteral("Wo (von-bis)?");
    m_pageAttributes.m_strConditionHeader.clear();
    m_pageLines.m_strConditionHeader.clear();
}

void KxRawTopconDialog::LoadParameters()
{
    if (m_rawType != 17)
        return;
    m_pageAttributes.m_strWord[0] = QStringLiteral("XS.3");
    for (int i = 0; i < KxTachyPage3::kRows; ++i)
        LoadINI(QStringLiteral("INFO%1").arg(i + 1), &m_pageAttributes.m_strWord[i]);
    LoadINI(2, QStringLiteral("RawTopcon6"));
    RegisterLineKeys();
    LoadINI(2, QStringLiteral("RawTopconDialog"));
    m_pageAttributes.UpdateUsedFlags();
}

int KxRawTopconDialog::SaveParameters()
{
    if (m_rawType == 17)
        StoreLineSettings();
    SaveINI(1);
    return 1;
}

int KxRawTopconDialog::ParseInfo(const QString& text)
{
    const QString info = text.trimmed();
    if (info.isEmpty())
        return 0;
    if (info.compare(QStringLiteral("NOTE"), Qt::CaseInsensitive) == 0)
        return 1;
    if (info.size() <= 3 || !info.startsWith(QStringLiteral("XS."), Qt::CaseInsensitive))
        return -1;
    QString digits;
    for (const QChar c : info.mid(3))
        if (c.isDigit())
            digits += c;
    return digits.toInt();
}

int KxRawTopconDialog::CheckPages()
{
    m_settings.fill(0);
    if (m_rawType != 17)
        return 1;
    for (size_t i = 0; i < m_settings.size(); ++i) {
        const QString& text = m_pageAttributes.m_strWord[i];
        const int field = m_pageAttributes.m_nUse[i] ? ParseInfo(text) : 0;
        if (field < 0) {
            SetActivePage(&m_pageAttributes);
            QueryBox(QStringLiteral("Topcon"), 5900, 1090, 0, kxraw::Text(5910), text.trimmed());
            return 0;
        }
        m_settings[i] = field;
    }
    return 1;
}
