#include "rawconv/ui/KxNivLeicaSprinterDialog.h"

KxNivLeicaSprinterDialog::KxNivLeicaSprinterDialog(const QStringList& files, const QString& description,
                                                   kxw::Wnd* parent)
    : KxNivFormatDialog(files, parent)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    m_page1.typeText = description;
    m_title = QStringLiteral("Leica Sprinter Import");
    m_page2.SetOptionFlags(0, 0, 1, 0);
}

void KxNivLeicaSprinterDialog::LoadParameters()
{
    RegisterModes(false);
    LoadINI(2, QStringLiteral("NivLeicaSprinterDialog"));
}

int KxNivLeicaSprinterDialog::SaveParameters()
{
    return StoreRowsAndModes();
}
