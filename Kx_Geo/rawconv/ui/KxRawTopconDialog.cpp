#include "rawconv/ui/KxRawTopconDialog.h"

KxRawTopconDialog::KxRawTopconDialog(const QStringList& files, const QString& description, kxw::Wnd* parent)
    : KxRawTachyDialog(files, parent)
{
    AddPage(&m_page1);
    m_page1.typeText = description;
}

void KxRawTopconDialog::LoadParameters()
{
    for (size_t i = 0; i < m_settings.size(); ++i)
        LoadINI(QStringLiteral("FIELD%1").arg(i), &m_settings[i]);
    LoadINI(2, QStringLiteral("RawTopconDialog"));
}

int KxRawTopconDialog::SaveParameters()
{
    SaveINI(1);
    return 1;
}
