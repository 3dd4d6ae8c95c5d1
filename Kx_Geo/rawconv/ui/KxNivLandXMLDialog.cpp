#include "rawconv/ui/KxNivLandXMLDialog.h"

#include "platform/KxStringTable.h"

KxNivLandXMLDialog::KxNivLandXMLDialog(const QStringList& files, const QString& description, kxw::Wnd* parent)
    : KxNivFormatDialog(files, parent)
{
    SetHelpID(7425);
    AddPage(&m_page1);
    AddPage(&m_page2);
    m_page1.typeText = description;
    m_title = kxw::LoadString(7420);
    m_page2.SetOptionFlags(0, 0, 1, 0);
}

void KxNivLandXMLDialog::LoadParameters()
{
    // This sheet's keys of the limits and the mask are its own.
    m_page2.changePoints = 0;
    LoadINI(QStringLiteral("RADIO"), &m_page2.changePoints);
    LoadINI(QStringLiteral("KXNAMEBIG"), &m_page2.upperLimit);
    LoadINI(QStringLiteral("KXNAMELOW"), &m_page2.lowerLimit);
    LoadINI(QStringLiteral("KXNAMEMASK"), &m_page2.mask);
    LoadINI(2, QStringLiteral("NivLandXMLDialog"));
}

int KxNivLandXMLDialog::SaveParameters()
{
    return StoreRowsAndModes();
}
