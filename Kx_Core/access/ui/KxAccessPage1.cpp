// KxAccessPage1: the general page of the Access table sheet.

#include "access/ui/KxAccessPage1.h"

#include "access/ui/KxAccessDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/ui/KxPageControls.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxAccessPage1)
{
    using P = KxAccessPage1;
    // Texts that the code never addresses have the id -1. The range label has an id of its own
    // because ShowRanges() hides it together with its edit. The height of 120 for a drop list
    // includes its opened part, as in Windows dialog templates; the rows themselves are only 18
    // units apart.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), Dlg(P::kTemplateId, u"Allgemein")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(250, 150)
                                                     .group(-1, u"Datenbank")
                                                     .at(4, 4, 242, 38)
                                                     .edit(P::kPath, u"", Opt{ws::EsReadOnly, 0})
                                                     .at(10, 16, 170, 12)
                                                     .check(P::kExclusive, u"&Exklusiv", Disabled)
                                                     .at(190, 17, 50, 10)
                                                     .label(P::kFormat, u"")
                                                     .at(10, 30, 230, 8)
                                                     .label(-1, u"&Tabelle")
                                                     .at(10, 52, 60, 8)
                                                     .dropList(P::kTable)
                                                     .at(75, 50, 165, 120)
                                                     .label(-1, u"Projektspalte")
                                                     .at(10, 70, 60, 8)
                                                     .dropList(P::kProjectColumn)
                                                     .at(75, 68, 100, 120)
                                                     .label(P::kProjectRangeLabel, u"Bereich")
                                                     .at(180, 70, 28, 8)
                                                     .edit(P::kProjectRange)
                                                     .at(210, 68, 30, 12)
                                                     .label(-1, u"&Projekt")
                                                     .at(10, 88, 60, 8)
                                                     .dropList(P::kProject)
                                                     .at(75, 86, 165, 120)
                                                     .check(P::kWithFields, u"&Spalten in Bereiche aufteilen")
                                                     .at(10, 110, 230, 10));
}

// The project list has no handler: nothing on the sheet depends on its choice, which is read when
// the page is left.
KXW_MAP(KxAccessPage1, KxPropertyPage)
    .onControl(kxm::CBN_SELCHANGE, KxAccessPage1::kTable, &KxAccessPage1::OnTable)
    .onControl(kxm::CBN_SELCHANGE, KxAccessPage1::kProjectColumn, &KxAccessPage1::OnProjectColumn)
    .onControl(kxm::EN_CHANGE, KxAccessPage1::kProjectRange, &KxAccessPage1::OnProjectRange)
    .onControl(kxm::BN_CLICKED, KxAccessPage1::kWithFields, &KxAccessPage1::OnWithFields);

KxAccessPage1::KxAccessPage1(KxAccessDialog& sheet) : KxPropertyPage(kTemplateId), m_sheet(sheet) {}

bool KxAccessPage1::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    KxAccessSettings& s = m_sheet.Settings();
    SetTextOf(kPath, m_sheet.Path());
    SetCheckOf(kExclusive, 0);
    // The check box and the range must be set before OnProjectColumn() runs below, because it
    // copies both from the controls back into the settings.
    SetCheckOf(kWithFields, s.withFields ? 1 : 0);
    SetTextOf(kProjectRange, s.projectRange);
    if (auto* tables = dynamic_cast<ComboBox*>(GetDlgItem(kTable))) {
        for (const QString& table : m_sheet.Tables())
            tables->AddString(table);
        // Selecting from code does not run OnTable(), since Windows sends CBN_SELCHANGE only for
        // the user's choice. It is not needed either: the sheet's constructor has already read the
        // columns of this table.
        if (!s.table.isEmpty()) tables->SelectString(-1, s.table);
    }
    m_sheet.FillColumns(*this, kProjectColumn, true, s.projectColumn);
    const QString project = s.projectName;
    // Fills the project list and selects its first entry. The stored project is selected
    // afterwards, as it would otherwise be replaced by that first entry. If it is no longer in the
    // list, the first entry stays selected and is stored when the page is left.
    OnProjectColumn();
    if (auto* projects = dynamic_cast<ComboBox*>(GetDlgItem(kProject)); projects && !project.isEmpty())
        projects->SelectString(-1, project);
    return result;
}

bool KxAccessPage1::OnSetActive()
{
    kxpages::EnableControl(*this, kExclusive, false);
    m_sheet.ShowRanges();
    return KxPropertyPage::OnSetActive();
}

// Also called by the sheet's OnOK() for the active page. The table is not written here because
// OnTable() has stored it through ChooseTable(). Nothing is checked, so a wrong range does not
// hold the user on the page; Check() refuses it on OK if ranges are on.
bool KxAccessPage1::OnKillActive()
{
    KxAccessSettings& s = m_sheet.Settings();
    s.projectColumn = KxAccessDialog::Selected(*this, kProjectColumn);
    s.projectName = KxAccessDialog::Selected(*this, kProject);
    s.projectRange = GetTextOf(kProjectRange);
    s.withFields = GetCheckOf(kWithFields) ? 1 : 0;
    return true;
}

void KxAccessPage1::OnTable()
{
    // Must come first: FillColumns() lists the columns that ChooseTable() has just read.
    m_sheet.ChooseTable(KxAccessDialog::Selected(*this, kTable));
    // No column is preselected for the new table, so there are no project values to show either
    // and the project list is only emptied.
    m_sheet.FillColumns(*this, kProjectColumn, true, QString());
    if (auto* projects = dynamic_cast<ComboBox*>(GetDlgItem(kProject))) projects->ResetContent();
}

/// The project list again from the chosen column and range; its first entry selected.
void KxAccessPage1::OnProjectColumn()
{
    KxAccessSettings& s = m_sheet.Settings();
    // Projects() works from the settings, not from the controls, so all three values it depends on
    // are stored before it is called.
    s.projectColumn = KxAccessDialog::Selected(*this, kProjectColumn);
    s.projectRange = GetTextOf(kProjectRange);
    s.withFields = GetCheckOf(kWithFields) ? 1 : 0;
    auto* projects = dynamic_cast<ComboBox*>(GetDlgItem(kProject));
    if (!projects) return;
    projects->ResetContent();
    for (const QString& project : m_sheet.Projects())
        projects->AddString(project);
    // The list was rebuilt, so an earlier project choice is lost; after a change of column or
    // range it might not exist any more.
    if (projects->GetCount() > 0) projects->SetCurSel(0);
}

void KxAccessPage1::OnProjectRange()
{
    // Runs on each change of the text, and a rebuild queries the database, so half-typed ranges
    // are passed over. While "12-15" is typed, "12-" and "12-1" are skipped and only the full text
    // rebuilds the list. An emptied field counts as valid and brings back the uncut values.
    if (KxAccessSettings::IsValidRange(GetTextOf(kProjectRange))) OnProjectColumn();
}

void KxAccessPage1::OnWithFields()
{
    // Stored first because ShowRanges() reads the flag from the settings.
    m_sheet.Settings().withFields = GetCheckOf(kWithFields) ? 1 : 0;
    m_sheet.ShowRanges();
    // The flag decides whether project values are cut to the range, so the list has to be built
    // again.
    OnProjectColumn();
}
