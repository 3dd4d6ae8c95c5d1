// KxNASFileLoadPage4: the owner page of the NAS import wizard.

#include "nas/ui/KxNASFileLoadPage4.h"

#include "files/ui/KxFileDialog.h"
#include "list/ui/KxListCtrl.h"
#include "nas/ui/KxNASFileLoadDlg.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"

#include <QDir>
#include <QFileInfo>

namespace
{
constexpr unsigned kNASPage4TitleText = 7515;
constexpr unsigned kNASPage4FieldsText = 7516;
constexpr unsigned kNASPage4ChooseTitle = 7517;
constexpr unsigned kNASPage4ChooseFilter = 7518;
} // namespace

KXW_REGISTER_RESOURCES(KxNASFileLoadPage4)
{
    using P = KxNASFileLoadPage4;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kNASPage4TitleText, QStringLiteral("Eigenschaften"));
    r.AddString(module, kNASPage4FieldsText,
                QString::fromUtf8("Anrede|Akademischer Grad|Vorname|Nachname oder Firma|Straße|Hausnummer|PLZ "
                                  "Postzustellung|Postfach|PLZ Postfach|Ortsteil|Ort Postalisch|Ort Amtlich|"
                                  "Bestimmungsland|Buchungsblattkennzeichen|Buchungsblattnummer|Blattart|Land|"
                                  "Bezirk|Buchungsart"));
    r.AddString(module, kNASPage4ChooseTitle, QString::fromUtf8("Eigentümerdaten speichern"));
    r.AddString(module, kNASPage4ChooseFilter, QStringLiteral("CSV-Format (*.CSV)|*.CSV||"));
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, QString::fromUtf8("Eigentümerdaten"))
                            .font(u"Microsoft Sans Serif", 8)
                            .size(316, 224)
                            .check(P::kUseOwners, QString::fromUtf8("Eigentümerdaten verwenden"))
                            .at(7, 7, 150, 10)
                            .label(P::kHiddenLabel, u"", Hidden)
                            .at(160, 8, 149, 8)
                            .group(P::kFieldsGroup, u"")
                            .at(7, 20, 302, 4)
                            .end()
                            .placeholder(P::kFieldList, kxw::Kind::ListView)
                            .at(7, 28, 302, 140)
                            .group(P::kCsvGroup, u"")
                            .at(7, 172, 302, 4)
                            .end()
                            .check(P::kSaveCsv, u"Als CSV-Datei speichern in")
                            .at(7, 182, 110, 10)
                            .edit(P::kCsvPath)
                            .at(120, 180, 130, 12)
                            .button(P::kChoose, QString::fromUtf8("&Wählen..."))
                            .at(255, 179, 54, 14)
                            .check(P::kLineAttributes, u"Als Linienattribute speichern", Hidden)
                            .at(7, 200, 200, 10));
}

KXW_MAP(KxNASFileLoadPage4, KxPropertyPage)
    .on(kxm::ListCheck, &KxNASFileLoadPage4::OnFieldCheck)
    .onControl(kxm::BN_CLICKED, KxNASFileLoadPage4::kChoose, &KxNASFileLoadPage4::OnChooseFile)
    .onControl(kxm::BN_CLICKED, KxNASFileLoadPage4::kUseOwners, &KxNASFileLoadPage4::OnUseOwnerData)
    .onControl(kxm::BN_CLICKED, KxNASFileLoadPage4::kSaveCsv, &KxNASFileLoadPage4::OnSaveCsv);

KxNASFileLoadPage4::KxNASFileLoadPage4(KxNASFileLoadDlg& dialog) : KxPropertyPage(kTemplateId), m_dialog(dialog)
{
    m_checks.fill(1);
}

KxNASFileLoadPage4::~KxNASFileLoadPage4()
{
    kxw::Trace(QStringLiteral("KxNASFileLoadPage4.Destructor"));
}

void KxNASFileLoadPage4::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kUseOwners, m_useOwners);
    kxw::DDX_Check(dx, kSaveCsv, m_saveCsv);
    kxw::DDX_Check(dx, kLineAttributes, m_lineAttributes);
    kxw::DDX_Text(dx, kCsvPath, m_csvPath);
}

void KxNASFileLoadPage4::InitBands()
{
    const int top = AddResizingBand(0);
    AddResizingCtrl(top, kUseOwners, 0);
    AddResizingCtrl(top, kHiddenLabel, 2);
    AddResizingCtrl(AddResizingBand(0), kFieldsGroup, 2);
    AddResizingCtrl(AddResizingBand(2), kFieldList, 2);
    AddResizingCtrl(AddResizingBand(0), kCsvGroup, 2);
    const int csv = AddResizingBand(0);
    AddResizingCtrl(csv, kSaveCsv, 0);
    AddResizingCtrl(csv, kCsvPath, 2);
    AddResizingCtrl(csv, kChoose, 0);
    AddResizingCtrl(AddResizingBand(0), kLineAttributes, 2);
}

bool KxNASFileLoadPage4::OnInitDialog()
{
    for (int i = 0; i < kFieldCount; ++i)
        m_dialog.LoadINI(QStringLiteral("OWNATTRIB_%1").arg(i), &m_checks[std::size_t(i)]);
    m_dialog.LoadINI(KxNASFileLoadDlg::kSettingsScope, QStringLiteral("NASFILE"));
    InitBands();
    const bool result = KxPropertyPage::OnInitDialog();
    m_list = std::make_unique<KxListCtrl>();
    if (m_list->Create(kFieldList, this, nullptr)) {
        m_list->SetTitle(kNASPage4TitleText, 1.0);
        m_list->SetListMode(1, 0);
        m_list->SetSortModus(0, 0, 1);
        m_list->ShowTooltips(nullptr, 1);
        m_list->SetDisplayStyle(1);
        FillList();
    }
    const QString& path = m_dialog.Decision().path;
    if (!path.isEmpty()) {
        const QFileInfo file(path);
        m_csvPath = file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral(".CSV"));
    }
    if (m_dialog.Decision().ownerCount > 0) {
        m_saveCsv = 1;
        m_useOwners = 1;
    } else {
        if (kxw::Wnd* use = GetDlgItem(kUseOwners)) use->EnableWindow(false);
        m_useOwners = 0;
    }
    UpdateData(false);
    OnUseOwnerData();
    OnSaveCsv();
    BuildSelection();
    return result;
}

void KxNASFileLoadPage4::FillList()
{
    const QString labels = kxw::LoadString(kNASPage4FieldsText);
    for (int i = 0; i < kFieldCount; ++i)
        m_list->InsertItem(i, labels.section(u'|', i, i), std::uint64_t(i), m_checks[std::size_t(i)] ? 1 : 0);
    m_list->SetCurSel(0);
}

void KxNASFileLoadPage4::OnUseOwnerData()
{
    UpdateData(true);
    const bool on = m_useOwners != 0;
    if (m_list) m_list->EnableWindow(on);
    for (int id : {kSaveCsv, kCsvPath, kChoose})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
    if (kxw::Wnd* attributes = GetDlgItem(kLineAttributes)) attributes->EnableWindow(false);
    if (on) OnSaveCsv();
}

void KxNASFileLoadPage4::OnSaveCsv()
{
    UpdateData(true);
    const bool on = m_saveCsv != 0 && m_useOwners != 0;
    for (int id : {kCsvPath, kChoose})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
    SetTextOf(kCsvPath, m_csvPath);
}

void KxNASFileLoadPage4::OnChooseFile()
{
    UpdateData(true);
    const QString filter = kxw::LoadString(kNASPage4ChooseFilter);
    KxFileDialog dialog(0, QStringLiteral("CSV"), m_csvPath, 0, filter, this);
    dialog.m_pTitle = kxw::LoadString(kNASPage4ChooseTitle);
    if (dialog.DoModal() != IDOK) return;
    m_csvPath = dialog.GetPathName();
    SetTextOf(kCsvPath, m_csvPath);
}

void KxNASFileLoadPage4::ReadChecks()
{
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row) {
        const auto k = std::size_t(m_list->GetKey(row));
        if (k < m_checks.size()) m_checks[k] = m_list->GetCheck(row) ? 1 : 0;
    }
}

void KxNASFileLoadPage4::BuildSelection()
{
    QStringList pairs;
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row)
        pairs.append(QString::number(m_list->GetCheck(row) ? 1 : 0) + u'|' + m_list->GetItemText(row, 0));
    m_selection = pairs.join(u'|');
}

void KxNASFileLoadPage4::OnFieldCheck(kxw::WPARAM, kxw::LPARAM)
{
    BuildSelection();
}

bool KxNASFileLoadPage4::OnKillActive()
{
    ReadChecks();
    return KxPropertyPage::OnKillActive();
}

int KxNASFileLoadPage4::Apply()
{
    UpdateData(true);
    ReadChecks();
    BuildSelection();
    return 1;
}

QString KxNASFileLoadPage4::GetData(int& saveCsv, QString& csvPath, int& lineAttributes) const
{
    saveCsv = m_useOwners ? m_saveCsv : 0;
    csvPath = m_csvPath;
    lineAttributes = m_lineAttributes;
    return m_selection;
}
