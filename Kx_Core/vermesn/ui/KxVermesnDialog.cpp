// KxVermesnDialog: the element assignment of a Verm.esn file, its template and the dialog that answers the file's
// decision.

#include "vermesn/ui/KxVermesnDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"
#include "vermesn/KxVermesnFile.h"

namespace kxvermesndialog
{
// Builds the dialog from control ids that KxVermesnDialog declares, so the handlers and this
// layout must keep using the same ids.
kxw::Dlg Template()
{
    using D = KxVermesnDialog;
    kxw::Dlg dialog = kxw::Dlg(D::kTemplateId, u"Verm.esn-Format")
                          .font(u"Microsoft Sans Serif", 8)
                          .size(240, 232)
                          .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    dialog.label(7201, u"Dateiname").at(7, 9, 40, 8).edit(D::kFile).at(50, 7, 183, 12);
    dialog.check(D::kApplyKey, u"&Schlüsseldatei .SC anwenden").at(7, 25, 200, 10);
    dialog.edit(D::kRecord).at(7, 41, 40, 12).spin(D::kSpin).at(47, 41, 10, 12);
    dialog.label(7206, u"Rechtswert").at(70, 43, 45, 8).label(D::kEast, u"").at(118, 43, 115, 8);
    dialog.label(7208, u"Hochwert").at(70, 57, 45, 8).label(D::kNorth, u"").at(118, 57, 115, 8);
    dialog.label(7210, u"Höhe").at(70, 71, 45, 8).label(D::kHeight, u"").at(118, 71, 115, 8);
    // Only reserves the place for the list: OnInitDialog creates the KxListCtrl under this id.
    dialog.placeholder(D::kList, kxw::Kind::ListView).at(7, 87, 226, 100);
    dialog.dropList(D::kElement).at(7, 193, 100, 150).label(7214, u"-->").at(112, 195, 15, 8)
        .label(D::kItem, u"").at(130, 195, 103, 8);
    dialog.defButton(IDOK, u"OK").at(7, 211, 50, 14).button(IDCANCEL, u"Abbrechen").at(183, 211, 50, 14);
    return dialog;
}
} // namespace kxvermesndialog

KXW_REGISTER_RESOURCES(KxVermesnDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxvermesndialog::Template());
}

// The key check box and the record number share one handler because ShowRecord reads both controls
// afresh on each call.
KXW_MAP(KxVermesnDialog, KxDialog)
    .on(kxm::ListClick, &KxVermesnDialog::OnListNotify)
    .onControl(kxm::BN_CLICKED, KxVermesnDialog::kApplyKey, &KxVermesnDialog::ShowRecord)
    .onControl(kxm::EN_CHANGE, KxVermesnDialog::kRecord, &KxVermesnDialog::ShowRecord)
    .onControl(kxm::CBN_SELCHANGE, KxVermesnDialog::kElement, &KxVermesnDialog::OnElementChanged);

// Keeps a reference, not a copy: the handlers change the caller's decision directly, so it must
// outlive the dialog.
KxVermesnDialog::KxVermesnDialog(KxVermesnDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{
}

KxVermesnDialog::~KxVermesnDialog() = default;

void KxVermesnDialog::LoadSettings()
{
    // The default assignment fixes how many ITEM entries are asked for and gives each one a value
    // before its setting is loaded.
    m_decision.assignment = KxVermesnDecision::DefaultAssignment();
    for (std::size_t item = 0; item < m_decision.assignment.size(); ++item)
        LoadINI(QStringLiteral("ITEM%1").arg(item), &m_decision.assignment[item]);
    LoadINI(QStringLiteral("APPLYKEY"), &m_decision.applyKey);
    LoadINI(KxVermesnDecision::kSettingsScope, KxVermesnDecision::Section());
    // A stored element outside 0 to 21 becomes 0 (none), since the values later serve as drop list
    // positions: 21 stays, 22 turns into 0.
    for (int& element : m_decision.assignment)
        element = element >= 0 && element < KxVermesnFile::kElements ? element : 0;
}

// Rows 0 and 1 have names of their own; later rows put their attribute number into the third part,
// so row 2 gives "Attribut 1" and row 5 "Attribut 4".
QString KxVermesnDialog::ItemName(int row) const
{
    const QString names = kxw::LoadString(KxVermesnFile::kItemNamesText);
    if (row < 2)
        return StrPart(names, row, u'|');
    return StrPart(names, 2, u'|').replace(QStringLiteral("%d"), QString::number(row - 1));
}

// The bars separate the columns: element name, item name and a value left empty until ShowValues
// fills it.
void KxVermesnDialog::InsertRows()
{
    for (std::size_t row = 0; row < m_decision.assignment.size(); ++row)
        m_pList->InsertItem(static_cast<int>(row),
                            KxVermesnFile::ElementName(m_decision.assignment[row]) + u'|' +
                                ItemName(static_cast<int>(row)) + u'|',
                            row);
}

bool KxVermesnDialog::OnInitDialog()
{
    LoadSettings();
    KxDialog::OnInitDialog();
    SetDlgItemText(kFile, m_decision.path);
    if (auto* file = GetDlgItemAs<kxw::Edit>(kFile))
        file->SetReadOnly(true);
    // Elements are added in ascending order from 0, so a position in the drop list is the element
    // number itself. OnListNotify and OnElementChanged rely on this.
    if (auto* elements = GetDlgItemAs<kxw::ComboBox>(kElement))
        for (int element = 0; element < KxVermesnFile::kElements; ++element)
            elements->AddString(KxVermesnFile::ElementName(element));
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(kList, this, nullptr)) {
        m_pList->SetTitle(KxVermesnFile::kListTitleText, 1.0);
        InsertRows();
    }
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kSpin)) {
        // A file without records still gets the range 1 to 1, and a count beyond the int range is
        // cut to 0x7fffffff.
        spin->SetRange(1, static_cast<int>(std::clamp<std::int64_t>(m_decision.records, 1, 0x7fffffff)));
        spin->SetPos(1);
    }
    SetDlgItemText(kRecord, QStringLiteral("1"));
    if (auto* key = GetDlgItemAs<kxw::Button>(kApplyKey)) {
        key->SetCheck(m_decision.applyKey ? 1 : 0);
        // Without key entries there is no prefix to apply, so the box is disabled; when writing it
        // is hidden.
        key->EnableWindow(!m_decision.prefixes.empty());
        key->ShowWindow(m_decision.reading ? kxm::SW_SHOW : kxm::SW_HIDE);
    }
    // Until here the handlers return at once, so filling the controls triggers no preview. It must
    // be set before the calls below, which would otherwise do nothing.
    m_bFilled = true;
    m_pList->SetCurSel(0);
    OnListNotify(0, 0);
    ShowRecord();
    return true;
}

void KxVermesnDialog::OnListNotify(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_bFilled || !m_pList)
        return;
    const int row = m_pList->GetCurSel();
    if (row < 0 || row >= static_cast<int>(m_decision.assignment.size()))
        return;
    if (auto* elements = GetDlgItemAs<kxw::ComboBox>(kElement))
        elements->SetCurSel(m_decision.assignment[static_cast<std::size_t>(row)]);
    SetDlgItemText(kItem, ItemName(row));
}

void KxVermesnDialog::OnElementChanged()
{
    if (!m_bFilled || !m_pList)
        return;
    const int row = m_pList->GetCurSel();
    const int element = GetIndexOf(kElement);
    // Without a selected row or element there is nothing to assign.
    if (row < 0 || row >= static_cast<int>(m_decision.assignment.size()) || element < 0)
        return;
    m_decision.assignment[static_cast<std::size_t>(row)] = element;
    m_pList->SetItemText(row, 0, KxVermesnFile::ElementName(element));
    // Another element can change the name, code or attribute shown, so the record is evaluated
    // again.
    ShowRecord();
}

void KxVermesnDialog::ShowRecord()
{
    if (!m_bFilled)
        return;
    // The box counts only when reading; for a save the decision keeps the applyKey it came with.
    if (auto* key = GetDlgItemAs<kxw::Button>(kApplyKey); key && m_decision.reading)
        m_decision.applyKey = key->GetCheck() ? 1 : 0;
    const std::int64_t record = GetInt(GetDlgItemText(kRecord));
    // A number outside the records, as may occur while typing, leaves the last valid preview in
    // place.
    if (record < 1 || record > m_decision.records)
        return;
    m_decision.previewRecord = record;
    char16_t name[KxStdFile::kNameLength + 1];
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    if (m_decision.reading) {
        // A file object of its own reads the preview. Mode 0 takes the assignment set beforehand,
        // while mode 1 would ask for the decision again from within this dialog.
        KxVermesnFile file;
        file.SetAssignment(m_decision.assignment, m_decision.applyKey);
        if (!file.Open(m_decision.path, 0))
            return;
        file.Read(name, &validity, record, &x, &y, &z, &info, nullptr);
        file.Close();
    } else if (m_decision.points) {
        // Records count from 1 and the store's points from 0, so record 1 shows point 0.
        m_decision.points->GetPoint(record - 1, name, &validity, &x, &y, &z, &info);
    } else {
        return;
    }
    ShowValues(QString::fromUtf16(name, KxStdFile::kNameLength), x, y, z, validity, info);
}

void KxVermesnDialog::ShowValues(const QString& name, double x, double y, double z, std::uint32_t validity,
                                 const tag_OBJINFO& info)
{
    // The position needs the full mask, as x and y are only valid together; the height is tested
    // separately and may be blank beside a valid position.
    const bool position = (validity & KxStdFile::kValidPosition) == KxStdFile::kValidPosition;
    SetDlgItemText(kEast, position ? FormatDouble(x, 4) : QString());
    SetDlgItemText(kNorth, position ? FormatDouble(y, 4) : QString());
    SetDlgItemText(kHeight, (validity & KxStdFile::kValidHeight) ? FormatDouble(z, 5) : QString());
    // Rows follow the assignment: name, object code, then attributes from index 0, so row 4 shows
    // attribute index 2.
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        const QString value = row == 0   ? name.trimmed()
                              : row == 1 ? KxObjectTypes::CodeFromObjInfo(info)
                                         : KxObjectTypes::GetValueOfAtt(info, row - 2);
        m_pList->SetItemText(row, 2, value);
    }
}

void KxVermesnDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    // When reading, no store is passed, because the points are only those of a save.
    if (!m_decision.Accept(m_decision.reading ? nullptr : m_decision.points, KxFeedback::Default())) {
        // With no element for the point name, the first row is selected so that the choice can be
        // made there; the dialog stays open.
        if (m_decision.assignment[0] == 0 && m_pList) {
            m_pList->SetCurSel(0);
            OnListNotify(0, 0);
        }
        return;
    }
    // Tells KxVermesnFile::ChooseAssignment that Accept has already succeeded, so it does not run
    // a second time.
    m_decision.accepted = true;
    SaveINI(1);
    EndDialog(IDOK);
}

void KxCoreInstallVermesnDialog()
{
    // Answers the decision with true only after OnOK has accepted it; on any other result
    // ChooseAssignment gives up and Open returns 0.
    KxDecisionDialogs::Install<KxVermesnDecision>([](KxVermesnDecision& decision) {
        KxVermesnDialog dialog(decision, nullptr);
        return dialog.DoModal() == IDOK;
    });
}
