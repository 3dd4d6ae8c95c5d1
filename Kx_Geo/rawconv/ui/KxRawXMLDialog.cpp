/*
 * Lets the user tick field book attributes and choose one of them as line coding, working directly
 * on the reader's set and string. The constructor adds the pages and registers the settings,
 * OnInitDialog fills the lists from the set, and on OK CheckPages writes the choices back before
 * SaveParameters stores them. The reader's data is therefore input before the sheet runs and
 * result afterwards.
 */
#include "rawconv/ui/KxRawXMLDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxStringTable.h"

KxRawXMLDialog::KxRawXMLDialog(const QStringList& files, const QString& description, QString* lineAttribute,
                               AttributeSet* attributes, kxw::Wnd* parent)
    : KxRawTachyDialog(files, parent), m_lineAttribute(lineAttribute), m_attributes(attributes)
{
    AddPage(&m_page1);
    m_page1.typeText = description;
    AddPage(&m_pageAttributeList);
    LoadINI(QStringLiteral("ATTRIBUTES"), &m_storedAttributes);
    AddPage(&m_pageLines);
    RegisterLineKeys();
    LoadINI(QStringLiteral("LATTRIBUT"), m_lineAttribute);
}

bool KxRawXMLDialog::OnInitDialog()
{
    // The title has to be set before the base class's OnInitDialog puts it into the window.
    if (m_titleId != 0)
        m_title = kxw::LoadString(m_titleId);
    KxTachyPage3AttList::NameSet keys;
    // The added bar opens the third field for the number: "feature|attribute" becomes
    // "feature|attribute|".
    for (const QString& entry : *m_attributes)
        keys.insert(entry + u'|');
    m_pageAttributeList.SetStoredList(m_storedAttributes);
    m_pageAttributeList.FillList(keys, 0);
    KxRawTachyDialog::OnInitDialog();
    // Comes after the base class's OnInitDialog because the list control must exist to be filled.
    FillCodingList();
    return true;
}

void KxRawXMLDialog::FillCodingList()
{
    auto* list = dynamic_cast<kxw::ComboBox*>(m_pageLines.GetDlgItem(KxTachyPageL::kCodingPartId));
    if (!list)
        return;
    for (const QString& entry : *m_attributes) {
        const QString name = entry.section(u'|', 1);
        if (!name.isEmpty() && list->FindStringExact(-1, name) < 0)
            list->AddString(name);
    }
    // An index of -1 leaves the list without a selection, which also happens when the stored
    // attribute is not in this field book.
    list->SetCurSel(m_lineAttribute->isEmpty() ? -1 : list->FindStringExact(-1, *m_lineAttribute));
    list->ShowWindow(kxm::SW_SHOW);
    for (int id : {KxTachyPageL::kCodingWordId, KxTachyPageL::kCodingConditionId})
        if (kxw::Wnd* field = m_pageLines.GetDlgItem(id))
            field->ShowWindow(kxm::SW_HIDE);
}

void KxRawXMLDialog::ReadAttributes()
{
    KxTachyPage3AttList::NameSet ticked;
    m_pageAttributeList.ReadList(ticked);
    *m_attributes = ticked;
    m_storedAttributes = m_pageAttributeList.GetStoredList();
    const auto* list = dynamic_cast<kxw::ComboBox*>(m_pageLines.GetDlgItem(KxTachyPageL::kCodingPartId));
    const int chosen = list ? list->GetCurSel() : -1;
    *m_lineAttribute = chosen >= 0 ? list->GetLBText(chosen) : QString();
}

int KxRawXMLDialog::CheckPages()
{
    // Must run before SaveParameters, since the stored list and the line attribute are among the
    // registered settings that SaveINI writes.
    ReadAttributes();
    return 1;
}

int KxRawXMLDialog::SaveParameters()
{
    StoreLineSettings();
    return SaveINI(1);
}
