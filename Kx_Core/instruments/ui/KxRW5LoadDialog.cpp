#include "instruments/ui/KxRW5LoadDialog.h"

#include "instruments/KxInstrumentTexts.h"
#include "instruments/KxRW5File.h"

KxRW5LoadDialog::KxRW5LoadDialog(KxRW5File* file, int loadMode, kxw::Wnd* parent)
    : KxPropertySheet(parent), m_pageLines(loadMode), m_file(file)
{
    SetHelpID(7570);
    AddPage(&m_pageLines);
    AddPage(&m_pageAttributes);
    m_pageLines.m_strLineStart = QStringLiteral("ST");
    m_pageLines.m_strLineEnd = QStringLiteral("EL");
    m_pageLines.m_strLineClose = QStringLiteral("CLO");
    LoadINI(QStringLiteral("LineCode"), &m_pageLines.m_nLineCode);
    LoadINI(QStringLiteral("LoadLines"), &m_pageLines.m_nLoadLines);
    LoadINI(QStringLiteral("LineStart"), &m_pageLines.m_strLineStart);
    LoadINI(QStringLiteral("LineEnd"), &m_pageLines.m_strLineEnd);
    LoadINI(QStringLiteral("LineClose"), &m_pageLines.m_strLineClose);
    LoadINI(QStringLiteral("ATTRIBUTES"), &m_storedAttributes);
    LoadINI(2, QStringLiteral("RW5Dialog"));
}

KxRW5LoadDialog::~KxRW5LoadDialog() = default;

bool KxRW5LoadDialog::OnInitDialog()
{
    m_pageAttributes.SetStoredList(m_storedAttributes);
    if (m_file)
        m_pageAttributes.FillList(m_file->AttributeKeys(), 0);
    const bool result = KxPropertySheet::OnInitDialog();
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    const int mode = m_pageLines.m_nMode;
    if (mode == 1 || mode == 2)
        SetWindowText(kxinstruments::Text(mode == 1 ? 7571 : 7572));
    return result;
}

void KxRW5LoadDialog::OnOK()
{
    if (GetActivePage() == &m_pageLines && !m_pageLines.UpdateData(true))
        return;
    if (!m_pageAttributes.CheckAttributeIndexes())
        return;
    if (kxw::PropertyPage* page = GetActivePage(); page && !page->OnKillActive())
        return;
    if (m_file) {
        KxRW5Records::KeySet ticked;
        m_pageAttributes.ReadList(ticked);
        m_file->AttributeKeys() = ticked;
    }
    m_storedAttributes = m_pageAttributes.GetStoredList();
    SaveParameters();
    EndDialog(IDOK);
}

int KxRW5LoadDialog::SaveParameters()
{
    if (m_file) {
        KxRW5File::LineSettings settings;
        settings.lineCode = m_pageLines.m_nLineCode;
        settings.loadLines = m_pageLines.m_nLoadLines;
        settings.words = {m_pageLines.m_strLineStart, m_pageLines.m_strLineEnd, m_pageLines.m_strLineClose};
        m_file->SetLineSettings(settings);
    }
    return SaveINI(1);
}
