#include "rawconv/ui/KxRawRW5Dialog.h"

#include "rawfile/KxRawTexts.h"

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"

KxRawRW5Dialog::KxRawRW5Dialog(const QStringList& files, const QString& description, kxw::Wnd* parent)
    : KxRawTachyDialog(files, parent), m_pageLineWords(3)
{
    for (const QString& file : files)
        KxRW5Records::CollectAttributeNames(file, m_options.keys);
    AddPage(&m_page1);
    AddPage(&m_pageKeys);
    AddPage(&m_pageLineWords);
    m_page1.typeText = description;
    SetHelpID(7586);
    m_title = kxraw::Text(7573);
    m_pageLineWords.m_strLineStart = QStringLiteral("ST");
    m_pageLineWords.m_strLineEnd = QStringLiteral("EL");
    m_pageLineWords.m_strLineClose = QStringLiteral("CLO");
}

void KxRawRW5Dialog::LoadParameters()
{
    LoadINI(QStringLiteral("LIST"), &m_page1.report);
    LoadINI(QStringLiteral("LineCode"), &m_pageLineWords.m_nLineCode);
    LoadINI(QStringLiteral("LoadLines"), &m_pageLineWords.m_nLoadLines);
    LoadINI(QStringLiteral("LineStart"), &m_pageLineWords.m_strLineStart);
    LoadINI(QStringLiteral("LineEnd"), &m_pageLineWords.m_strLineEnd);
    LoadINI(QStringLiteral("LineClose"), &m_pageLineWords.m_strLineClose);
    LoadINI(QStringLiteral("ATTRIBUTES"), &m_storedAttributes);
    LoadINI(2, QStringLiteral("RW5Dialog"));
    // The rows are made from the keys when the page is initialised.
    m_pageKeys.SetStoredList(m_storedAttributes);
    m_pageKeys.FillList(m_options.keys, 0);
}

int KxRawRW5Dialog::CheckPages()
{
    if (!m_pageKeys.CheckAttributeIndexes())
        return 0;
    m_pageKeys.ReadList(m_options.keys);
    return 1;
}

int KxRawRW5Dialog::SaveParameters()
{
    m_options.lineCode = m_pageLineWords.m_nLineCode;
    m_options.loadLines = m_pageLineWords.m_nLoadLines;
    m_options.words = {m_pageLineWords.m_strLineStart, m_pageLineWords.m_strLineEnd, m_pageLineWords.m_strLineClose};
    m_options.maxAttributes = KxObjectTypes::GetMaxAtt();
    // Lines are built from the line status of the observations or not at all.
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes())
        types->SetLinkMethod(m_options.loadLines ? 3 : 0, 1, 1, nullptr);
    m_storedAttributes = m_pageKeys.GetStoredList();
    return SaveINI(1);
}
