#include "rawconv/ui/KxRawJobXMLDialog.h"

#include "rawfile/KxRawTexts.h"

#include "platform/KxFormat.h"
#include "stdfile/ui/KxPageControls.h"

KxRawJobXMLDialog::KxRawJobXMLDialog(const QStringList& files, const QString& description, QString* lineAttribute,
                                     AttributeSet* attributes, KxRawJobXMLOptions* options, kxw::Wnd* parent)
    : KxRawXMLDialog(files, description, lineAttribute, attributes, parent), m_options(options)
{
    SetHelpID(7558);
    // The NAS writer's message holds the number 7550 in the core library, so the title is no table text.
    m_title = QStringLiteral("JobXML Import");
    LoadINI(QStringLiteral("LIST"), &m_page1.report);
    LoadINI(QStringLiteral("PROCESSDUALPRISM"), &m_options->processDualPrism);
    LoadINI(QStringLiteral("DUALPRISMNAME"), &m_options->dualPrismName);
    LoadINI(QStringLiteral("PROCESSDISTOFFSET"), &m_options->processDistOffset);
    LoadINI(QStringLiteral("PROCESSCHECKPTS"), &m_options->processCheckPoints);
    LoadINI(QStringLiteral("LISTPRISMS"), &m_options->listPrisms);
    LoadINI(QStringLiteral("LLASTPART"), &m_pageLines.m_nLastPartOnly);
    LoadINI(2, QStringLiteral("JobXMLParameters"));
    m_page1.optionCaptions[0] = kxraw::Text(7561);
    m_page1.optionStates[0] = m_options->listPrisms;
    if (m_options->hasDualPrism)
        m_page1.optionCaptions[1] = kxw::Format(kxraw::Text(7558), m_options->dualPrismName);
    m_page1.optionStates[1] = m_options->processDualPrism;
    if (m_options->hasDistanceOffset)
        m_page1.optionCaptions[2] = kxraw::Text(7559);
    m_page1.optionStates[2] = m_options->processDistOffset;
    m_page1.optionCaptions[3] = kxraw::Text(7560);
    m_page1.optionStates[3] = m_options->processCheckPoints;
}

bool KxRawJobXMLDialog::OnInitDialog()
{
    const bool result = KxRawXMLDialog::OnInitDialog();
    kxpages::ShowControl(m_pageLines, KxTachyPageL::kLastPartId, true);
    return result;
}

int KxRawJobXMLDialog::SaveParameters()
{
    // A hidden box belongs to records the files do not hold: it keeps the stored choice for files that do.
    int* const targets[4] = {&m_options->listPrisms, &m_options->processDualPrism, &m_options->processDistOffset,
                             &m_options->processCheckPoints};
    for (int i = 0; i < 4; ++i)
        if (!m_page1.optionCaptions[i].isEmpty())
            *targets[i] = m_page1.optionStates[i];
    m_options->lastPartOnly = m_pageLines.m_nLastPartOnly;
    return KxRawXMLDialog::SaveParameters();
}
