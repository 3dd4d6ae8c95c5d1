#include "rawconv/ui/KxRawLandXMLDialog.h"

#include "platform/KxStringTable.h"

KxRawLandXMLDialog::KxRawLandXMLDialog(const QStringList& files, const QString& description, QString* lineAttribute,
                                       AttributeSet* attributes, kxw::Wnd* parent)
    : KxRawXMLDialog(files, description, lineAttribute, attributes, parent)
{
    SetHelpID(7421);
    m_page1.optionStates[0] = 0;
    m_page1.report = 1;
    m_page1.keepsReport = true;
    LoadINI(QStringLiteral("CHECK"), &m_page1.optionStates[0]);
    LoadINI(QStringLiteral("LIST"), &m_page1.report);
    LoadINI(2, QStringLiteral("LandXMLDialog"));
    m_titleId = 7420;
    m_page1.optionCaptions[0] = kxw::LoadString(7424);
}
