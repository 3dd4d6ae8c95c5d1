/*
 * Runs the option sheet for importing or exporting a JobXML file and carries the user's choices
 * into a KxJobXMLDecision. Decide prepares the file, builds the sheet and shows it; the
 * constructor picks the pages and registers the stored settings, OnInitDialog fills the lists, and
 * SaveParameters copies the page values into the decision and writes the settings. The decision is
 * held by reference and one setting is registered directly inside it, so it must outlive the
 * sheet. The line page and its settings take part only when the decision has lines.
 */
#include "stdfile/ui/KxJobXMLDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "stdfile/KxJobXMLDecision.h"
#include "stdfile/KxJobXMLFile.h"
#include "stdfile/ui/KxPageControls.h"
#include "utilities/KxNumbers.h"

namespace
{
// The control on the coordinates page that OnInitDialog hides.
constexpr int kJobXmlDialogNumberField = 5643;

double JobXmlDialogNumber(const QString& text)
{
    int error = 0;
    return GetDouble(text, 0, 0, 1, &error);
}
} // namespace

KxJobXMLDialog::KxJobXMLDialog(KxJobXMLDecision& decision, kxw::Wnd* parent)
    : KxTachyDialog(decision.file, decision.IsLoad() ? 1 : 0, parent), m_decision(decision)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_pageAttributes);
    if (decision.HasLines())
        AddPage(&m_pageL);
    SetHelpID(KxJobXMLDecision::kDialogId);
    m_strTitle = decision.GetText();
    LoadINI(QStringLiteral("PKU"), &m_page1.m_nPointCode);
    LoadINI(decision.IsLoad() ? QStringLiteral("ATTRIBUTES") : QStringLiteral("ATTRIBUTES2"), &m_storedAttributes);
    // The line choices start with the decision's values, set before the stored settings are read
    // at the end of the constructor.
    m_pageL.m_nMethod = decision.answer.lineMethod;
    m_pageL.m_nEqual = decision.answer.lineEqual;
    m_pageL.m_nDivide = decision.answer.lineDivide;
    if (decision.HasLines()) {
        LoadINI(QStringLiteral("LMETHOD"), &m_pageL.m_nMethod);
        LoadINI(QStringLiteral("LEQUAL"), &m_pageL.m_nEqual);
        LoadINI(QStringLiteral("LDIVIDE"), &m_pageL.m_nDivide);
        LoadINI(QStringLiteral("LLASTPART"), &m_pageL.m_nLastPartOnly);
        // This registers a field of the decision itself, not of a page. SaveParameters therefore
        // has to update lineAttribute before it calls SaveINI.
        LoadINI(QStringLiteral("LATTRIBUT"), &m_decision.answer.lineAttribute);
    }
    LoadINI(2, QStringLiteral("JobXMLParameters"));
}

KxJobXMLDialog::~KxJobXMLDialog() = default;

// Puts the digits option and the three constants back to fixed starting values; the constructor
// registers no key for them, so earlier input does not return.
void KxJobXMLDialog::LoadParameters()
{
    m_page1.m_nOnlyDigits = 0;
    m_page1.m_nVisibleOptions = GetLoad() ? 0 : 8;
    std::fill(std::begin(m_page2.m_nEditable), std::end(m_page2.m_nEditable), 0);
    m_page2.m_strConstantX = m_page2.m_strConstantY = m_page2.m_strConstantZ = QStringLiteral("0.000");
}

bool KxJobXMLDialog::OnInitDialog()
{
    // The stored choices are handed over before FillList builds the rows, and both before the base
    // class sets up the sheet. Hiding controls and filling the line list come after it, as they
    // need existing controls.
    m_pageAttributes.SetStoredList(m_storedAttributes);
    m_pageAttributes.FillList(m_decision.offered, GetLoad() ? 0 : 1);
    const bool result = KxTachyDialog::OnInitDialog();
    kxpages::ShowControl(m_page2, kJobXmlDialogNumberField, false);
    if (m_decision.HasLines())
        FillLineAttributes();
    return result;
}

// Switches the line page from coding by word and condition to coding by attribute, and offers the
// attribute names for it.
void KxJobXMLDialog::FillLineAttributes()
{
    kxpages::ShowControl(m_pageL, KxTachyPageL::kCodingWordId, false);
    kxpages::ShowControl(m_pageL, KxTachyPageL::kCodingConditionId, false);
    kxpages::ShowControl(m_pageL, KxTachyPageL::kCodingPartId, true);
    kxpages::ShowControl(m_pageL, KxTachyPageL::kLastPartId, true);
    auto* list = dynamic_cast<kxw::ComboBox*>(m_pageL.GetDlgItem(KxTachyPageL::kCodingPartId));
    if (!list)
        return;
    QStringList names;
    for (const QString& key : m_decision.offered) {
        // The name is the second '|' field of the key: "A|B|C" gives "B". Several keys can share a
        // name, so repeated ones are dropped.
        const QString name = key.section(u'|', 1, 1);
        if (!names.contains(name))
            names << name;
    }
    for (const QString& name : names)
        list->AddString(name);
    // If the stored attribute is not among the names, indexOf gives -1 and the box is left without
    // a selection; SaveParameters then stores an empty name.
    list->SetCurSel(static_cast<int>(names.indexOf(m_decision.answer.lineAttribute)));
}

bool KxJobXMLDialog::SaveParameters()
{
    // The attribute numbers are checked before anything is written, so a refusal leaves both the
    // decision and the stored settings unchanged.
    if (!m_pageAttributes.CheckAttributeIndexes())
        return false;
    KxTachyPage3AttList::NameSet ticked;
    m_pageAttributes.ReadList(ticked);
    // Entries are inserted one by one below, so without this an earlier choice would stay in the
    // set.
    m_decision.answer.chosen.clear();
    // On export an entry "Attribut 3|2" that is not an offered key loses its last field and
    // becomes "Attribut 3". An entry without '|' stays whole, because left(-1) returns the full
    // string.
    for (const QString& entry : ticked) {
        // An export keeps the offered key itself ("Attribut 3"), an import the key with its number.
        if (GetLoad() || m_decision.offered.count(entry))
            m_decision.answer.chosen.insert(entry);
        else
            m_decision.answer.chosen.insert(entry.left(entry.lastIndexOf(u'|')));
    }
    // m_storedAttributes is the registered variable, so it has to be refreshed before SaveINI
    // below.
    m_storedAttributes = m_pageAttributes.GetStoredList();
    m_decision.onlyDigits = m_page1.m_nOnlyDigits;
    m_decision.answer.pointCode = m_page1.m_nPointCode;
    m_decision.constantX = JobXmlDialogNumber(m_page2.m_strConstantX);
    m_decision.constantY = JobXmlDialogNumber(m_page2.m_strConstantY);
    m_decision.constantZ = JobXmlDialogNumber(m_page2.m_strConstantZ);
    if (m_decision.HasLines()) {
        m_decision.answer.lineMethod = m_pageL.m_nMethod;
        m_decision.answer.lineEqual = m_pageL.m_nEqual;
        m_decision.answer.lineDivide = m_pageL.m_nDivide;
        m_decision.answer.lineCodes = m_pageL.m_lineCodes;
        m_decision.lastPartOnly = m_pageL.m_nLastPartOnly;
        if (auto* list = dynamic_cast<kxw::ComboBox*>(m_pageL.GetDlgItem(KxTachyPageL::kCodingPartId)))
            m_decision.answer.lineAttribute = list->GetCurSel() >= 0 ? list->GetLBText(list->GetCurSel()) : QString();
    }
    SaveINI(1);
    return true;
}

bool KxJobXMLDialog::Decide(KxJobXMLDecision& decision)
{
    // The object types and attribute count are set on the file before the dialog is built around
    // it. This is skipped when the decision has no file or the core services are not installed.
    if (decision.file && KxCoreServices::IsInstalled()) {
        decision.file->SetObjectTypes(KxCoreServices::Get().GetObjectTypes());
        decision.file->SetAttributeCount(KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt));
    }
    KxJobXMLDialog dialog(decision);
    return dialog.DoModal() == IDOK;
}

void KxCoreInstallJobXMLDialog()
{
    KxDecisionDialogs::Install<KxJobXMLDecision>(&KxJobXMLDialog::Decide);
}
