#include "rawconv/ui/KxRawBetanDialog.h"

#include "rawfile/KxRawTexts.h"

KxRawBetanDialog::KxRawBetanDialog(const QStringList& files, const QString& description, kxw::Wnd* parent)
    : KxRawTachyDialog(files, parent)
{
    AddPage(&m_page1);
    m_page1.typeText = description;
    SetHelpID(7590);
    m_title = kxraw::Text(7590);
}

void KxRawBetanDialog::LoadParameters()
{
    LoadINI(QStringLiteral("LIST"), &m_page1.report);
    LoadINI(2, QStringLiteral("BetanRawParameters"));
}

int KxRawBetanDialog::SaveParameters()
{
    return 1;
}

int KxRawBetanDialog::CheckPages()
{
    return 1;
}
