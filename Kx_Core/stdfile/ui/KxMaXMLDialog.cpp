/*
 * Runs the option sheet for a MaXML import and writes the user's choices into the decision it was
 * opened for. The constructor takes defaults from the decision's answer and loads the stored
 * settings over them; OnInitDialog then fills the attribute lists from what the decision offers.
 * On OK the base sheet lets the active page finish and calls SaveParameters, which checks the
 * attributes, fills the answer and saves the settings. The sheet works on the decision by
 * reference, so the decision must outlive it. The line page takes part only if the decision has
 * lines.
 */
#include "stdfile/ui/KxMaXMLDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "stdfile/KxMaXMLDecision.h"
#include "stdfile/KxMaXMLFile.h"
#include "stdfile/ui/KxPageControls.h"

#include <algorithm>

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
    // The answer's line values serve as defaults and must be set before the loading below can
    // replace them.
    m_pageL.m_nMethod = decision.answer.lineMethod;
    m_pageL.m_nEqual = decision.answer.lineEqual;
    m_pageL.m_nDivide = decision.answer.lineDivide;
    m_pageL.m_lineCodes = decision.answer.lineCodes;
    if (decision.HasLines()) {
        LoadINI(QStringLiteral("LMETHOD"), &m_pageL.m_nMethod);
        LoadINI(QStringLiteral("LLASTPART"), &m_pageL.m_nLastPartOnly);
        LoadINI(QStringLiteral("LEQUAL"), &m_pageL.m_nEqual);
        LoadINI(QStringLiteral("LDIVIDE"), &m_pageL.m_nDivide);
        // Loaded straight into the decision, from where OfferLineAttributes passes it to the line
        // page.
        LoadINI(QStringLiteral("LATTRIBUT"), &m_decision.answer.lineAttribute);
    }
    LoadINI(2, QStringLiteral("MaXMLParameters"));
}

KxMaXMLDialog::~KxMaXMLDialog() = default;

bool KxMaXMLDialog::OnInitDialog()
{
    // The lists are filled before the base initialises the sheet, so that the pages find their
    // content when they are built.
    m_pageAttributes.SetStoredList(m_storedAttributes);
    m_pageAttributes.FillList(m_decision.offered, 0);
    if (m_decision.HasLines())
        OfferLineAttributes();
    const bool result = KxTachyDialog::OnInitDialog();
    if (m_decision.HasLines())
        kxpages::ShowControl(m_pageL, KxTachyPageL::kLastPartId, false);
    return result;
}

void KxMaXMLDialog::OfferLineAttributes()
{
    // The line page lists them in place of the coding word and condition.
    m_pageL.m_lineAttributes.clear();
    // Entries can share a second part, and each name is listed once: "1|Code|a" and "2|Code|b"
    // give a single "Code". The order of first appearance is kept.
    for (const QString& entry : m_decision.offered) {
        const QString name = entry.section(u'|', 1, 1);
        if (std::find(m_pageL.m_lineAttributes.begin(), m_pageL.m_lineAttributes.end(), name)
            == m_pageL.m_lineAttributes.end())
            m_pageL.m_lineAttributes.push_back(name);
    }
    m_pageL.m_strLineAttribute = m_decision.answer.lineAttribute;
}

bool KxMaXMLDialog::SaveParameters()
{
    // Checked before anything is written, so a refusal leaves the answer unchanged and the sheet
    // open.
    if (!m_pageAttributes.CheckAttributeIndexes())
        return false;
    KxTachyPage3AttList::NameSet ticked;
    m_pageAttributes.ReadList(ticked);
    m_decision.answer.chosen = ticked;
    m_storedAttributes = m_pageAttributes.GetStoredList();
    m_decision.answer.pointCode = m_page1.m_nPointCode;
    if (m_decision.HasLines()) {
        m_decision.answer.lineMethod = m_pageL.m_nMethod;
        m_decision.answer.lineEqual = m_pageL.m_nEqual;
        m_decision.answer.lineDivide = m_pageL.m_nDivide;
        m_decision.answer.lineCodes = m_pageL.m_lineCodes;
        // The combo itself: the line page exchanges its data only when it is left.
        auto* list = dynamic_cast<kxw::ComboBox*>(m_pageL.GetDlgItem(KxTachyPageL::kCodingPartId));
        // Without the combo or without a selection (index below 0), the attribute set earlier
        // remains.
        if (list && list->GetCurSel() >= 0)
            m_pageL.m_strLineAttribute = list->GetLBText(list->GetCurSel());
        m_decision.answer.lineAttribute = m_pageL.m_strLineAttribute;
    }
    // Comes last, as it saves the variables registered in the constructor, among them the stored
    // list and the line attribute set just above.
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
