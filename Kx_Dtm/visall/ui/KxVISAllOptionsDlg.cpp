#include "visall/ui/KxVISAllOptionsDlg.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "files/KxFolders.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QSet>

namespace kxvisalloptionsdlg
{
const QString kSection = QStringLiteral("VISAllOptionDialog");

// The codes of the project's points and polylines.
QSet<QString> UsedCodes(const KxProject& project)
{
    QSet<QString> codes;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
        codes.insert(project.GetPointCode(i));
    for (std::int64_t i = 0; i < project.GetLineCount(0); ++i)
        codes.insert(project.GetLineCode(i));
    return codes;
}

std::vector<KxVisAllMapping::ObjectType> ApplicationTypes()
{
    KxObjectTypes* table = KxCoreServices::Get().GetObjectTypes();
    return table ? KxVisAllMapping::ObjectTypesOf(*table) : std::vector<KxVisAllMapping::ObjectType>();
}

QString DefaultsPath()
{
    KxFolders* folders = KxServices::Get().GetFolders();
    return (folders ? folders->GetDatFolder(1) : QString()) + QStringLiteral("VISAll.dat");
}
} // namespace kxvisalloptionsdlg

KXW_REGISTER_RESOURCES(KxVISAllOptionsDlg)
{
    using namespace kxw::tpl;
    using D = KxVISAllOptionsDlg;
    kxw::Dlg d(D::kTemplateId, u"Optionen zur 3D-Darstellung");
    d.font(u"Microsoft Sans Serif", 8).size(420, 305);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 406, 160);
    d.check(D::kOnlyUsed, u"Nur verwendete Objektarten anzeigen", TabStop).at(7, 172, 200, 10);
    d.group(D::kGroup, u"Eigenschaften VIS-All").at(7, 186, 406, 90);
    d.label(-1, u"S&ymbol").at(14, 200, 60, 8);
    d.dropList(D::kSymbol, TabStop).at(80, 198, 180, 80);
    d.label(-1, u"&Höhe (m)").at(14, 216, 60, 8);
    d.edit(D::kSymbolHeight, QString(), TabStop).at(80, 214, 50, 12);
    d.label(-1, u"&Drehung (gon)").at(14, 232, 60, 8);
    d.edit(D::kRotation, QString(), TabStop).at(80, 230, 50, 12);
    d.label(-1, u"Profil").at(14, 248, 60, 8);
    d.dropList(D::kProfile, TabStop).at(80, 246, 180, 80);
    d.label(-1, u"H&öhe (m)").at(14, 262, 60, 8);
    d.edit(D::kProfileHeight, QString(), TabStop).at(80, 260, 50, 12);
    d.end();
    d.button(D::kDefaults, u"Standard&werte", TabStop).at(7, 284, 60, 14);
    d.defButton(IDOK, u"OK", Group).at(303, 284, 50, 14).button(IDCANCEL, u"Abbrechen").at(363, 284, 50, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(D::kListTitles),
                QStringLiteral("Code|Bedeutung    |VIS-All Symbol |SH |SD |VIS-All Profil |PH |Farbe|"));
    r.AddString(module, static_cast<int>(D::kGroupCaption), QStringLiteral("Eigenschaft der Objektart %s"));
    r.AddString(module, static_cast<int>(D::kResetQuestion),
                QStringLiteral("Die Einstellungen werden auf die Standardwerte zurückgesetzt.\n\nWollen Sie "
                               "fortfahren? | &Ja | &Nein"));
}

KXW_MAP(KxVISAllOptionsDlg, KxDialog)
    .onControl(kxm::BN_CLICKED, KxVISAllOptionsDlg::kOnlyUsed, &KxVISAllOptionsDlg::OnOnlyUsed)
    .onControl(kxm::BN_CLICKED, KxVISAllOptionsDlg::kDefaults, &KxVISAllOptionsDlg::OnDefaults)
    .onControl(kxm::EN_CHANGE, KxVISAllOptionsDlg::kSymbolHeight, &KxVISAllOptionsDlg::CommitCurrent)
    .onControl(kxm::EN_CHANGE, KxVISAllOptionsDlg::kRotation, &KxVISAllOptionsDlg::CommitCurrent)
    .onControl(kxm::EN_CHANGE, KxVISAllOptionsDlg::kProfileHeight, &KxVISAllOptionsDlg::CommitCurrent)
    .onControl(kxm::CBN_SELCHANGE, KxVISAllOptionsDlg::kSymbol, &KxVISAllOptionsDlg::CommitCurrent)
    .onControl(kxm::CBN_SELCHANGE, KxVISAllOptionsDlg::kProfile, &KxVISAllOptionsDlg::CommitCurrent)
    .on(kxm::ListClick, &KxVISAllOptionsDlg::OnListClick);

KxVISAllOptionsDlg::KxVISAllOptionsDlg(kxw::Wnd* parent, KxProject& project, KxVisAllProvider& provider,
                                       KxVisAllMapping* mapping)
    : KxDialog(kTemplateId, parent), m_project(project), m_provider(provider), m_mapping(mapping)
{
    if (!m_mapping)
    {
        m_own = std::make_unique<KxVisAllMapping>(kxvisalloptionsdlg::ApplicationTypes());
        m_mapping = m_own.get();
    }
}

KxVISAllOptionsDlg::~KxVISAllOptionsDlg() = default;

QMap<QString, QString> KxVISAllOptionsDlg::ReadStored()
{
    // Each key starts at its defaults row, so that a key missing in the file keeps it.
    const auto& types = m_mapping->GetObjectTypes();
    m_storedValues.assign(types.size(), QString());
    for (std::size_t i = 0; i < types.size(); ++i)
        LoadINI(KxVisAllMapping::KeyOf(types[i].code), &m_storedValues[i]);
    LoadINI(1, kxvisalloptionsdlg::kSection);
    QMap<QString, QString> stored;
    for (std::size_t i = 0; i < types.size(); ++i)
        if (!m_storedValues[i].isEmpty())
            stored.insert(KxVisAllMapping::KeyOf(types[i].code), m_storedValues[i]);
    return stored;
}

void KxVISAllOptionsDlg::LoadSettings(int show, KxFeedback& feedback)
{
    m_mapping->QueryTemplates(&m_provider);
    m_mapping->SetDefaults(KxVisAllMapping::ReadDefaults(kxvisalloptionsdlg::DefaultsPath(), m_mapping->GetObjectTypes()));
    m_mapping->SetUsedCodes(kxvisalloptionsdlg::UsedCodes(m_project));
    m_mapping->SetOnlyUsed(m_onlyUsed);
    m_mapping->BuildMappingTable(show, 1, ReadStored(), feedback);
}

bool KxVISAllOptionsDlg::OnInitDialog()
{
    m_onlyUsed = 0;
    LoadSettings(1, KxFeedback::Default());
    KxDialog::OnInitDialog();
    SubclassDlgItem(kSymbol, &m_symbolBox);
    SubclassDlgItem(kProfile, &m_profileBox);
    for (const QString& entry : m_mapping->GetSymbolList())
        m_symbolBox.AddString(entry.section(u'|', 0, 0));
    for (const QString& entry : m_mapping->GetProfileList())
        m_profileBox.AddString(entry.section(u'|', 0, 0));
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kList, this, nullptr))
    {
        m_list.reset();
        return true;
    }
    m_list->SetTitle(kListTitles, 1.0);
    m_list->SetDisplayStyle(1);
    m_list->SetListMode(0, 0);
    m_list->SetColorMode(7, 1);
    FillList();
    return true;
}

void KxVISAllOptionsDlg::FillList()
{
    if (!m_list)
        return;
    m_list->DeleteAllItems();
    const auto& types = m_mapping->GetObjectTypes();
    const QSet<QString> used = kxvisalloptionsdlg::UsedCodes(m_project);
    int row = 0;
    for (std::size_t i = 0; i < types.size(); ++i)
        if (!m_onlyUsed || used.contains(types[i].code))
            m_list->InsertItem(row++, m_mapping->FormatRow(i), i);
    m_list->Sort(0, 1);
    if (row > 0)
        m_list->SetCurSel(0);
    ShowCurrent();
}

int KxVISAllOptionsDlg::SelectedRow() const
{
    if (!m_list || m_list->GetSelectedCount() != 1)
        return -1;
    return m_list->GetCurSel();
}

void KxVISAllOptionsDlg::ShowCurrent()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    m_updating = true;
    SetDlgItemText(kGroup, kxw::Format(kxw::LoadString(kGroupCaption), m_list->GetItemText(row, 0)));
    SetDlgItemText(kSymbolHeight, m_list->GetItemText(row, 3));
    SetDlgItemText(kRotation, m_list->GetItemText(row, 4));
    SetDlgItemText(kProfileHeight, m_list->GetItemText(row, 6));
    m_symbolBox.SetCurSel(m_symbolBox.FindStringExact(-1, m_list->GetItemText(row, 2)));
    m_profileBox.SetCurSel(m_profileBox.FindStringExact(-1, m_list->GetItemText(row, 5)));
    m_updating = false;
}

void KxVISAllOptionsDlg::CommitCurrent()
{
    const int row = SelectedRow();
    if (m_updating || row < 0)
        return;
    const auto read = [this](int id) { return GetDlgItemText(id).toDouble(); };
    const int symbol = m_symbolBox.GetCurSel();
    const int profile = m_profileBox.GetCurSel();
    const QString symbolName = symbol >= 0 ? m_mapping->GetSymbolList()[symbol].section(u'|', 0, 0)
                                           : m_list->GetItemText(row, 2);
    const QString profileName = profile >= 0 ? m_mapping->GetProfileList()[profile].section(u'|', 0, 0)
                                             : m_list->GetItemText(row, 5);
    const QStringList fields{m_list->GetItemText(row, 0),
                             m_list->GetItemText(row, 1),
                             symbolName,
                             kxw::Format(QStringLiteral("%.1f"), read(kSymbolHeight)),
                             kxw::Format(QStringLiteral("%.1f"), read(kRotation)),
                             profileName,
                             kxw::Format(QStringLiteral("%.2f"), read(kProfileHeight)),
                             m_list->GetItemText(row, 7)};
    for (int column = 0; column < fields.size(); ++column)
        m_list->SetItemText(row, column, fields[column]);
}

void KxVISAllOptionsDlg::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.kind == kxw::ListClick::DoubleClick && click.column == 7 && click.row >= 0)
    {
        KxWinApp* app = KxWinApp::GetApp();
        std::uint32_t colour = m_list->GetItemText(click.row, 7).toUInt() & 0xFFFFFFu;
        if (!app || !app->QueryColor(&colour, 0, nullptr, this))
            return;
        m_list->SetItemText(click.row, 7, QString::number(colour));
        CommitCurrent();
        return;
    }
    ShowCurrent();
}

void KxVISAllOptionsDlg::OnOnlyUsed()
{
    m_onlyUsed = IsDlgButtonChecked(kOnlyUsed) ? 1 : 0;
    m_mapping->SetOnlyUsed(m_onlyUsed);
    m_mapping->BuildMappingTable(0, 0, {}, KxFeedback::Default());
    FillList();
}

void KxVISAllOptionsDlg::OnDefaults()
{
    if (KxFeedback::Default().Ask(QStringLiteral("VISAllDlg"), 0, 1050, 0, static_cast<unsigned>(kResetQuestion)) != 1)
        return;
    m_mapping->SetReset(1);
    m_mapping->BuildMappingTable(0, 0, {}, KxFeedback::Default());
    FillList();
    m_mapping->SetReset(0);
}

void KxVISAllOptionsDlg::OnOK()
{
    QStringList rows;
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row)
    {
        QStringList columns;
        for (int column = 0; column < 8; ++column)
            columns << m_list->GetItemText(row, column);
        rows << columns.join(u'|');
    }
    const QMap<QString, QString> section = m_mapping->SaveRows(rows);
    const auto& types = m_mapping->GetObjectTypes();
    for (std::size_t i = 0; i < types.size() && i < m_storedValues.size(); ++i)
        m_storedValues[i] = section.value(KxVisAllMapping::KeyOf(types[i].code));
    SaveINI(1);
    EndDialog(IDOK);
}
