#include "rawconv/ui/KxRawMaXMLDialog.h"

KxRawMaXMLDialog::KxRawMaXMLDialog(const QStringList& files, const QString& description, QString* lineAttribute,
                                   AttributeSet* attributes, kxw::Wnd* parent)
    : KxRawXMLDialog(files, description, lineAttribute, attributes, parent)
{
    SetHelpID(7600);
    m_titleId = 7600;
    m_page1.keepsReport = true;
    LoadINI(QStringLiteral("LIST"), &m_page1.report);
    LoadINI(2, QStringLiteral("MaXMLParameters"));
}
