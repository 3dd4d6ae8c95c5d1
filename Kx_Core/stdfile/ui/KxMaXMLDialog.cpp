#include "stdfile/ui/KxMaXMLDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "stdfile/KxMaXMLDecision.h"
#include "stdfile/KxMaXMLFile.h"
#include "stdfile/ui/KxPageControls.h"

#include <QStringList>

KxMaXMLDialog::KxMaXMLDialog(KxMaXMLDecision& decision, kxw::Wnd* parent)
    : KxTachyDialog(decision.file, 1, parent), m_decision(decision)
{
    AddPage(&m_page1);
    AddPage(&m_pageAttributes);
    if (decision.HasLines())
        AddPage(&m_pageL);
    SetHelpID(KxMaXMLDecision::kDialogId);
    m_strTitle = decision.GetText();
    LoadINI(QStringLiteral("PKU"), &m_page1.m_nPointCode);
    LoadINI(QStringLiteral("ATTRIBUTES"), &m_storedAttributes);
    m_pageL.m_nMethod = decision.lineMethod;
    m_pageL.m_nEqual = decision.lineEqual;
    m_pageL.m_nDivide = decision.lineDivide;
    m_pageL.m_lineCodes = decision.lineCodes;
    if (decision.HasLines()) {
        LoadINI(QStringLiteral("LMETHOD"), &m_pageL.m_nMethod);
        LoadINI(QStringLiteral("LLASTPART"), &m_pageL.m_nLastPartOnly);
        LoadINI(QStringLiteral("LEQUAL"), &m_pageL.m_nEqual);
        LoadINI(QStringLiteral("LDIVIDE"), &m_pageL.m_nDivide);
        LoadINI(QStringLiteral("LATTRIBUT"), &m_decision.lineAttribute);
    }
    LoadINI(2, QStringLiteral("MaXMLParameters"));
}

KxMaXMLDialog::~KxMaXMLDialog() = default;

bool KxMaXMLDialog::OnInitDialog()
{
    m_pageAttributes.SetStoredList(m_storedAttributes);
    m_pageAttributes.FillList(m_decision.offered, 0);
    const bool result = KxTachyDialog::OnInitDialog();
    if (m_decision.HasLines())
        FillLineAttributes();
    return result;
}

void KxMaXMLDialog::FillLineAttributes()
{
    kxpages::ShowControl(m_pageL, KxTachyPageL::kCodingWordId, false);
    kxpages::ShowControl(m_pageL, KxTachyPageL::kCodingConditionId, false);
    kxpages::ShowControl(m_pageL, KxTachyPageL::kCodingPartId, true);
    kxpages::ShowControl(m_pageL, KxTachyPageL::kLastPartId, false);
    auto* list = dynamic_cast<kxw::ComboBox*>(m_pageL.GetDlgItem(KxTachyPageL::kCodingPartId));
    if (!list)
        return;
    QStringList names;
    for (const QString& entry : m_decision.offered) {
        const QString name = entry.section(u'|', 1, 1);
        if (!names.contains(name))
            names << name;
    }
    for (const QString& name : names)
        list->AddString(name);
    list->SetCurSel(static_cast<int>(names.indexOf(m_decision.lineAttribute)));
}

bool KxMaXMLDialog::SaveParameters()
{
    if (!m_pageAttributes.CheckAttributeIndexes())
        return false;
    KxTachyPage3AttList::NameSet ticked;
    m_pageAttributes.ReadList(ticked);
    m_decision.chosen = ticked;
    m_storedAttributes = m_pageAttributes.GetStoredList();
    m_decision.pointCode = m_page1.m_nPointCode;
    if (m_decision.HasLines()) {
        m_decision.lineMethod = m_pageL.m_nMethod;
        m_decision.lineEqual = m_pageL.m_nEqual;
        m_decision.lineDivide = m_pageL.m_nDivide;
        m_decision.lineCodes = m_pageL.m_lineCodes;
        if (auto* list = dynamic_cast<kxw::ComboBox*>(m_pageL.GetDlgItem(KxTachyPageL::kCodingPartId)))
            m_decision.lineAttribute = list->GetCurSel() >= 0 ? list->GetLBText(list->GetCurSel()) : QString();
    }
    SaveINI(1);
    return true;
}

bool KxMaXMLDialog::Decide(KxMaXMLDecision& decision)
{
    KxMaXMLDialog dialog(decision);
    return dialog.DoModal() == IDOK;
}

void KxCoreInstallMaXMLDialog()
{
    KxDecisionDialogs::Install<KxMaXMLDecision>(&KxMaXMLDialog::Decide);
}
