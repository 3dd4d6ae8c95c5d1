// KxGNDPtsDialog: the systems and the item assignment of a GND-Edit point import, its template and the dialog that
// answers the file's decision.

#include "gnd/ui/KxGNDPtsDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "gnd/KxGNDFile.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>

namespace kxgndptsdialog
{
constexpr int kItemChoices = 16;

kxw::Dlg Template()
{
    using D = KxGNDPtsDialog;
    kxw::Dlg dialog = kxw::Dlg(D::kTemplateId, u"Punkte aus GND-Edit (DB AG) laden")
                          .font(u"Microsoft Sans Serif", 8)
                          .size(240, 250)
                          .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    dialog.label(7430, u"Dateiname").at(7, 9, 55, 8).edit(D::kFile).at(65, 7, 168, 12);
    dialog.label(7432, u"Lagesystem").at(7, 27, 55, 8).dropList(D::kHorizontal).at(65, 25, 168, 100);
    dialog.label(7434, u"Höhensystem").at(7, 45, 55, 8).dropList(D::kHeight).at(65, 43, 168, 100);
    dialog.group(7436, u"Zuordnung der Punktattribute").at(7, 61, 226, 164);
    dialog.edit(D::kNumber).at(13, 75, 40, 12).spin(D::kSpin).at(53, 75, 10, 12);
    dialog.label(7440, u"Rechtswert").at(70, 77, 45, 8).label(D::kEast, u"").at(118, 77, 110, 8);
    dialog.label(7442, u"Hochwert").at(70, 89, 45, 8).label(D::kNorth, u"").at(118, 89, 110, 8);
    dialog.label(7444, u"Höhe").at(70, 101, 45, 8).label(D::kElevation, u"").at(118, 101, 110, 8);
    dialog.placeholder(D::kList, kxw::Kind::ListView).at(13, 115, 214, 78);
    dialog.group(7437, u"").at(13, 195, 214, 26);
    dialog.dropList(D::kItem).at(19, 204, 100, 150).label(7448, u"-->").at(124, 206, 15, 8)
        .label(D::kTarget, u"").at(142, 206, 80, 8);
    dialog.defButton(IDOK, u"OK").at(7, 230, 50, 14).button(IDCANCEL, u"Abbrechen").at(183, 230, 50, 14);
    return dialog;
}
} // namespace kxgndptsdialog

KXW_REGISTER_RESOURCES(KxGNDPtsDialog)
{
    using D = KxGNDPtsDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxgndptsdialog::Template());
    r.AddString(module, D::kItemsText,
                QString::fromUtf8("0| |1|Punktadresse|2|Punktart|3|Vermarkungsart|4|Station|5|Beschreibung|6|Strecke|"
                                  "7|RiKz|21|Lagestatus|22|Lagesystem|23|Lagetext|24|Lagegenauigkeit|31|Höhenstatus|"
                                  "32|Höhensystem|33|Höhentext|34|Höhengenauigkeit"));
    r.AddString(module, D::kTargetsText, QStringLiteral("Punktname|Punktart|Attribut %d"));
    r.AddString(module, D::kTitlesText,
                QStringLiteral("GND-Edit Element  |ORTELA Element    |Wert               "));
    KxDecisionDialogs::Install<KxGNDPtsDecision>([](KxGNDPtsDecision& decision) {
        KxGNDPtsDialog dialog(decision, nullptr);
        return dialog.DoModal() == IDOK;
    });
}

KXW_MAP(KxGNDPtsDialog, KxDialog)
    .on(kxm::ListClick, &KxGNDPtsDialog::OnListNotify)
    .onControl(kxm::EN_CHANGE, KxGNDPtsDialog::kNumber, &KxGNDPtsDialog::ShowPreview)
    .onControl(kxm::CBN_SELENDOK, KxGNDPtsDialog::kHorizontal, &KxGNDPtsDialog::OnSelectSystem)
    .onControl(kxm::CBN_SELENDOK, KxGNDPtsDialog::kHeight, &KxGNDPtsDialog::OnSelectSystem)
    .onControl(kxm::CBN_SELENDOK, KxGNDPtsDialog::kItem, &KxGNDPtsDialog::OnSelectItem);

KxGNDPtsDialog::KxGNDPtsDialog(KxGNDPtsDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{
}

KxGNDPtsDialog::~KxGNDPtsDialog() = default;

/// The defaults, then the stored choice of the section.
void KxGNDPtsDialog::LoadSettings()
{
    m_decision.Load(nullptr, false);
    LoadINI(QStringLiteral("LSYS"), &m_decision.horizontal);
    LoadINI(QStringLiteral("HSYS"), &m_decision.height);
    for (std::size_t i = 0; i < m_decision.items.size(); ++i)
        LoadINI(QStringLiteral("ITEM%1").arg(i), &m_decision.items[i]);
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(KxGNDPtsDecision::kSettingsScope, KxGNDPtsDecision::Section());
}

void KxGNDPtsDialog::AddBands()
{
    // The rows of name, systems and preview keep their labels at the left while their fields take the width; the
    // list takes the height.
    const int rows[][2] = {{7430, kFile}, {7432, kHorizontal}, {7434, kHeight}};
    for (const auto& row : rows) {
        const int band = AddResizingBand(0);
        AddResizingCtrl(band, unsigned(row[0]), 0);
        AddResizingCtrl(band, unsigned(row[1]), 2);
    }
    AddResizingCtrl(AddResizingBand(0), 7436, 2);
    const int number = AddResizingBand(0);
    for (const int id : {int(kNumber), int(kSpin), 7440})
        AddResizingCtrl(number, unsigned(id), 0);
    AddResizingCtrl(number, kEast, 2);
    const int preview[][2] = {{7442, kNorth}, {7444, kElevation}};
    for (const auto& row : preview) {
        const int band = AddResizingBand(0);
        AddResizingCtrl(band, unsigned(row[0]), 0);
        AddResizingCtrl(band, unsigned(row[1]), 2);
    }
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    AddResizingCtrl(AddResizingBand(0), 7437, 2);
    const int item = AddResizingBand(0);
    AddResizingCtrl(item, kItem, 0);
    AddResizingCtrl(item, 7448, 0);
    AddResizingCtrl(item, kTarget, 2);
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, IDOK, 0);
    AddResizingCtrl(buttons, IDCANCEL, 0);
}

bool KxGNDPtsDialog::OnInitDialog()
{
    const QRect window = GetClientRect();
    m_width = window.width();
    m_height = window.height();
    LoadSettings();
    AddBands();
    KxDialog::OnInitDialog();
    SetSize(m_width, m_height);
    KxGNDFile* file = m_decision.file;
    SetDlgItemText(kFile, file->GetFileName());
    if (auto* name = GetDlgItemAs<kxw::Edit>(kFile)) name->SetReadOnly(true);
    file->GetPtCoordSystems(m_horizontalCodes, m_heightCodes);
    FillSystems(kHorizontal, m_horizontalCodes, 0, m_decision.horizontal);
    FillSystems(kHeight, m_heightCodes, 1, m_decision.height);
    FillItems();
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(kList, this, nullptr)) {
        m_pList->SetTitle(kTitlesText, 1.0);
        InsertRows();
    } else {
        m_pList.reset();
    }
    const auto points = static_cast<int>(std::clamp<std::int64_t>(file->GetPPCount(), 1, 0x7fffffff));
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kSpin)) {
        spin->SetRange(1, points);
        spin->SetPos(1);
    }
    SetDlgItemText(kNumber, QStringLiteral("1"));
    m_bFilled = true;
    if (m_pList) m_pList->SetCurSel(0);
    OnListNotify(0, 0);
    ShowPreview();
    OnSelectItem();
    return true;
}

/// The descriptions of the codes; the selected code's entry selected, else the first, whose code becomes selected.
void KxGNDPtsDialog::FillSystems(int id, const QStringList& codes, int height, QString& selected)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(id);
    if (!box) return;
    for (const QString& code : codes)
        box->AddString(m_decision.file->ComposeCSDescription(code, height));
    qsizetype index = codes.indexOf(selected);
    if (index < 0) {
        index = 0;
        selected = codes.value(0);
    }
    box->SetCurSel(static_cast<int>(index));
}

void KxGNDPtsDialog::FillItems()
{
    auto* items = GetDlgItemAs<kxw::ComboBox>(kItem);
    if (!items) return;
    const QString choices = kxw::LoadString(kItemsText);
    for (int i = 0; i < kxgndptsdialog::kItemChoices; ++i) {
        const int entry = items->AddString(StrPart(choices, 2 * i + 1, u'|'));
        items->SetItemData(entry, GetInt(StrPart(choices, 2 * i, u'|')));
    }
}

QString KxGNDPtsDialog::ItemLabel(int code) const
{
    const QString choices = kxw::LoadString(kItemsText);
    for (int i = 0; i < kxgndptsdialog::kItemChoices; ++i)
        if (GetInt(StrPart(choices, 2 * i, u'|')) == code) return StrPart(choices, 2 * i + 1, u'|');
    return {};
}

QString KxGNDPtsDialog::TargetName(int row) const
{
    const QString targets = kxw::LoadString(kTargetsText);
    if (row < 2) return StrPart(targets, row, u'|');
    return StrPart(targets, 2, u'|').replace(QStringLiteral("%d"), QString::number(row - 1));
}

void KxGNDPtsDialog::InsertRows()
{
    for (std::size_t row = 0; row < m_decision.items.size(); ++row)
        m_pList->InsertItem(static_cast<int>(row),
                            ItemLabel(m_decision.items[row]) + u'|' + TargetName(static_cast<int>(row)) + u'|', row);
}

void KxGNDPtsDialog::OnListNotify(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_bFilled || !m_pList) return;
    const int row = m_pList->GetCurSel();
    if (row < 0 || row >= static_cast<int>(m_decision.items.size())) return;
    if (auto* items = GetDlgItemAs<kxw::ComboBox>(kItem)) {
        int entry = 0;
        while (entry < items->GetCount() && items->GetItemData(entry) != m_decision.items[static_cast<std::size_t>(row)])
            ++entry;
        items->SetCurSel(entry < items->GetCount() ? entry : -1);
    }
    OnSelectItem();
    SetDlgItemText(kTarget, TargetName(row));
}

void KxGNDPtsDialog::OnSelectItem()
{
    if (!m_bFilled || !m_pList) return;
    const int row = m_pList->GetCurSel();
    auto* items = GetDlgItemAs<kxw::ComboBox>(kItem);
    const int entry = items ? items->GetCurSel() : -1;
    if (row < 0 || row >= static_cast<int>(m_decision.items.size()) || entry < 0) return;
    m_decision.items[static_cast<std::size_t>(row)] = static_cast<int>(items->GetItemData(entry));
    m_pList->SetItemText(row, 0, items->GetLBText(entry));
    ShowPreview();
}

/// The codes of the entries selected in both system lists.
void KxGNDPtsDialog::TakeSystems()
{
    const int horizontal = GetIndexOf(kHorizontal);
    const int height = GetIndexOf(kHeight);
    if (horizontal >= 0) m_decision.horizontal = m_horizontalCodes.value(horizontal);
    if (height >= 0) m_decision.height = m_heightCodes.value(height);
}

void KxGNDPtsDialog::OnSelectSystem()
{
    if (!m_bFilled) return;
    TakeSystems();
    ShowPreview();
}

void KxGNDPtsDialog::ShowPreview()
{
    if (!m_bFilled) return;
    KxGNDFile* file = m_decision.file;
    const std::int64_t number = GetInt(GetDlgItemText(kNumber));
    if (number < 1 || number > file->GetPPCount()) return;
    file->SetParameters(&m_decision.items, m_decision.horizontal, m_decision.height);
    char16_t name[KxStdFile::kNameLength + 1] = {};
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    file->Read(name, &validity, number, &x, &y, &z, &info, nullptr);
    const bool position = (validity & KxStdFile::kValidPosition) == KxStdFile::kValidPosition;
    SetDlgItemText(kEast, position ? FormatDouble(x, 4) : QString());
    SetDlgItemText(kNorth, position ? FormatDouble(y, 4) : QString());
    SetDlgItemText(kElevation, (validity & KxStdFile::kValidHeight) ? FormatDouble(z, 5) : QString());
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        const QString value = row == 0   ? QString::fromUtf16(name, KxStdFile::kNameLength).trimmed()
                              : row == 1 ? KxObjectTypes::CodeFromObjInfo(info)
                                         : KxObjectTypes::GetValueOfAtt(info, row - 2);
        m_pList->SetItemText(row, 2, value);
    }
}

void KxGNDPtsDialog::OnOK()
{
    if (!UpdateData(true)) return;
    TakeSystems();
    if (!m_decision.Apply(&KxFeedback::Default())) {
        if (m_pList) {
            m_pList->SetCurSel(0);
            OnListNotify(0, 0);
        }
        return;
    }
    const QRect window = GetClientRect();
    m_width = window.width();
    m_height = window.height();
    SaveINI(1);
    EndDialog(IDOK);
}
