// KxNASLoadPage5: the owner fields of the NAS import and the CSV file they go to.

#include "imex/ui/KxNASLoadPage5.h"

#include "files/KxFolders.h"
#include "imex/ui/KxNASLoadPage1.h"
#include "list/ui/KxListCtrl.h"
#include "list/ui/KxListFileChoice.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxArrays.h"
#include "utilities/KxServices.h"

#include <QFileInfo>

namespace
{
// Lets the user tick owner fields and choose the CSV file for them. The ticks live in a user list
// file: showing the page reads them, leaving it writes them, and in between the list control holds
// them. The two switches depend on each other, so their handlers first read the controls and then
// enable what the combination allows. The plan page and the owner count must be set before the
// dialog is initialised, since the proposed path and the starting state come from them.
constexpr unsigned kNASPage5TitleId = 10236;
constexpr unsigned kNASPage5FieldsId = 10239;
constexpr unsigned kNASPage5ChooseTitleId = 10240;
constexpr unsigned kNASPage5FilterId = 10241;
constexpr unsigned kNASPage5CheckColumn = 100;
} // namespace

KXW_REGISTER_RESOURCES(KxNASLoadPage5)
{
    using P = KxNASLoadPage5;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kNASPage5TitleId, QStringLiteral("Eigenschaften"));
    // FillRows splits this text at "|", so no name may contain that character. The names also go
    // into the selection string as they stand, so a changed wording changes what GetChoices
    // returns.
    r.AddString(module, kNASPage5FieldsId,
                QString::fromUtf8("Anrede|Akademischer Grad|Vorname|Nachname oder Firma|Straße|Hausnummer|PLZ "
                                  "Postzustellung|Postfach|PLZ Postfach|Ortsteil|Ort Postalisch|Ort Amtlich|"
                                  "Bestimmungsland|Buchungsblattkennzeichen|Buchungsblattnummer|Blattart|Land|Bezirk|"
                                  "Buchungsart"));
    r.AddString(module, kNASPage5ChooseTitleId, QString::fromUtf8("Eigentümerdaten speichern"));
    r.AddString(module, kNASPage5FilterId, QStringLiteral("CSV-Format (*.CSV)|*.CSV||"));
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, QString::fromUtf8("Eigentümerdaten"))
                            .font(u"Microsoft Sans Serif", 8)
                            .size(322, 290)
                            .check(P::kUseCheck, QString::fromUtf8("Eigentümerdaten verwenden"))
                            .at(6, 6, 200, 10)
                            .placeholder(P::kFieldList, kxw::Kind::ListView)
                            .at(6, 20, 310, 200)
                            .check(P::kCsvCheck, u"Als CSV-Datei speichern in")
                            .at(6, 226, 200, 10)
                            .edit(P::kPathEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                            .at(6, 240, 250, 14)
                            .button(P::kChooseButton, QString::fromUtf8("&Wählen..."))
                            .at(262, 240, 54, 14)
                            .check(P::kAttributesCheck, u"Als Linienattribute speichern", kxw::tpl::Hidden)
                            .at(6, 258, 200, 10));
}

KXW_MAP(KxNASLoadPage5, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxNASLoadPage5::kUseCheck, &KxNASLoadPage5::OnUseSwitch)
    .onControl(kxm::BN_CLICKED, KxNASLoadPage5::kCsvCheck, &KxNASLoadPage5::OnCsvSwitch)
    .onCommand(KxNASLoadPage5::kChooseButton, &KxNASLoadPage5::OnChoose);

KxNASLoadPage5::KxNASLoadPage5() : KxPropertyPage(kTemplateId) {}

// Defined here because the header only declares KxListCtrl, and the unique_ptr needs the complete
// type to delete it.
KxNASLoadPage5::~KxNASLoadPage5()
{
    if (m_pList) m_pList->DeleteAllItems();
}

QString KxNASLoadPage5::GetUserFile() const
{
    KxFolders* folders = KxServices::Get().GetFolders();
    // Without the folder service the bare file name remains, which is relative to the working
    // directory.
    return (folders ? folders->GetUsrFolder(1) : QString()) + QStringLiteral("NASDrawOwnerLists.LDX");
}

void KxNASLoadPage5::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kPathEdit, m_csvPath);
    kxw::DDX_Check(dx, kUseCheck, m_use);
    kxw::DDX_Check(dx, kCsvCheck, m_writeCsv);
    kxw::DDX_Check(dx, kAttributesCheck, m_asAttributes);
}

bool KxNASLoadPage5::OnInitDialog()
{
    const bool focus = KxPropertyPage::OnInitDialog();
    auto list = std::make_unique<KxListCtrl>();
    // The member is set only when the control exists, so a null m_pList means "no list" in all
    // other methods.
    if (list->Create(kFieldList, this, nullptr)) {
        m_pList = std::move(list);
        m_pList->SetTitle(kNASPage5TitleId, 1.0);
        m_pList->SetListMode(1, 0);
        m_pList->SetSortModus(0, 0, 1);
        m_pList->ShowTooltips(nullptr, 1);
        m_pList->SetDisplayStyle(1);
        KxUIntArray keys;
        keys.Add(0);
        KxUIntArray values;
        values.Add(kNASPage5CheckColumn);
        m_pList->EnableExchange(keys, values, QStringLiteral("NASFileDrawOwnerList"), nullptr,
                                KxListCoreExchange::ExchangeFile);
    }
    FillRows();
    const QString first = m_pPlan ? m_pPlan->GetFirstPath() : QString();
    if (!first.isEmpty()) {
        const QFileInfo info(first);
        // Only the last suffix is replaced: "D:/data/north.v2.xml" proposes
        // "D:/data/north.v2.CSV".
        m_csvPath = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".CSV");
    }
    m_use = m_owners > 0 ? 1 : 0;
    m_writeCsv = m_owners > 0 ? 1 : 0;
    if (kxw::Wnd* use = GetDlgItem(kUseCheck)) use->EnableWindow(m_owners > 0);
    if (kxw::Wnd* attributes = GetDlgItem(kAttributesCheck)) attributes->EnableWindow(false);
    // Must come before the two handlers: they begin with UpdateData(true), which would otherwise
    // overwrite the values just set with the state of the untouched controls.
    UpdateData(false);
    OnUseSwitch();
    OnCsvSwitch();
    return focus;
}

void KxNASLoadPage5::FillRows()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    const QStringList fields = kxw::StringTable::Load(kNASPage5FieldsId).split(u'|');
    for (qsizetype i = 0; i < fields.size(); ++i)
        m_pList->InsertItem(int(i), fields.at(i), std::uint64_t(i), 1);
    m_pList->SetCurSel(0);
    // Comes after the rows are inserted, so that the stored ticks find the rows they belong to.
    m_pList->ImportList(GetUserFile());
    BuildSelection();
}

bool KxNASLoadPage5::OnSetActive()
{
    if (!KxPropertyPage::OnSetActive()) return false;
    // The rows are rebuilt from the file, so a tick that OnKillActive has not exported is lost
    // here.
    FillRows();
    return true;
}

bool KxNASLoadPage5::OnKillActive()
{
    if (!KxPropertyPage::OnKillActive()) return false;
    // The sheet's CheckPages calls this for the active page too, so the ticks are also stored on
    // OK without a page change.
    if (m_pList) m_pList->ExportList(GetUserFile());
    return true;
}

QString KxNASLoadPage5::BuildSelection()
{
    QStringList parts;
    // Any check state other than 1 counts as 0. With the first field ticked and the second not,
    // the text starts "1|Anrede|0|Akademischer Grad". Without a list it is empty.
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        parts << QStringLiteral("%1|%2").arg(m_pList->GetCheck(row) == 1 ? 1 : 0).arg(m_pList->GetItemText(row, 0));
    m_selection = parts.join(u'|');
    return m_selection;
}

void KxNASLoadPage5::OnUseSwitch()
{
    if (GetWidget()) UpdateData(true);
    const bool on = m_use != 0;
    if (m_pList) m_pList->EnableWindow(on);
    for (unsigned id : {kCsvCheck, kPathEdit, kChooseButton})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
    // The loop has just enabled path and button along with the CSV box; this takes them back if
    // the CSV box is not ticked.
    if (on) OnCsvSwitch();
}

void KxNASLoadPage5::OnCsvSwitch()
{
    if (GetWidget()) UpdateData(true);
    // The CSV tick survives while the owner data are switched off, so both switches have to be
    // tested.
    const bool on = m_writeCsv != 0 && m_use != 0;
    for (unsigned id : {kPathEdit, kChooseButton})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
    SetDlgItemText(kPathEdit, m_csvPath);
}

void KxNASLoadPage5::OnChoose()
{
    const QString chosen = KxListFileChoice::ChooseSave(kxw::StringTable::Load(kNASPage5ChooseTitleId), m_csvPath,
                                                        kxw::StringTable::Load(kNASPage5FilterId));
    // An empty answer keeps the path chosen before.
    if (chosen.isEmpty()) return;
    m_csvPath = chosen;
    // The edit has to follow at once, because the next UpdateData(true) copies its text back into
    // m_csvPath.
    SetDlgItemText(kPathEdit, m_csvPath);
}

void KxNASLoadPage5::GetChoices(QString& selection, int& writeCsv, QString& csvPath, int& asAttributes)
{
    if (GetWidget()) UpdateData(true);
    selection = BuildSelection();
    // A CSV tick left over from before the data were switched off does not count. The path is
    // handed out in either case, so callers must look at writeCsv first.
    writeCsv = m_writeCsv && m_use ? 1 : 0;
    csvPath = m_csvPath;
    asAttributes = m_asAttributes;
}
