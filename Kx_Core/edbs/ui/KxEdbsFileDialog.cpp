// KxEdbsFileDialog: the import sheet of EDBS files, its template and the dialog that answers the file's decision.

#include "edbs/ui/KxEdbsFileDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"

namespace kxedbsfiledialog
{
constexpr unsigned kPartsText = 6703;
// Must equal the number of fields in the kPartsText string, where the empty field before the first
// bar counts as kind 0.
constexpr int kPartKinds = 4;

// Builds the layout in dialog units. The 80 of each drop list is its height with the list open, so
// it may overlap the rows below. Labels with id -1 are never addressed by the code; the preview
// and the means have ids because the handlers rewrite them.
kxw::Dlg Template()
{
    using D = KxEdbsFileDialog;
    kxw::Dlg dialog = kxw::Dlg(D::kTemplateId, u"EDBS Punktimport")
                          .font(u"Microsoft Sans Serif", 8)
                          .size(250, 142)
                          .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    dialog.label(-1, u"Datei").at(7, 9, 40, 8).edit(D::kFile).at(50, 7, 193, 12);
    dialog.label(-1, u"Punktname").at(7, 29, 40, 8)
        .dropList(D::kPart1).at(50, 27, 40, 80)
        .edit(D::kGap1).at(93, 27, 16, 12)
        .dropList(D::kPart2).at(112, 27, 40, 80)
        .edit(D::kGap2).at(155, 27, 16, 12)
        .dropList(D::kPart3).at(174, 27, 40, 80);
    dialog.label(-1, u"Vorschau:").at(7, 47, 40, 8).label(D::kPreview, u"").at(50, 47, 193, 8);
    dialog.label(-1, u"&Lagestatus").at(7, 67, 40, 8)
        .dropList(D::kPositionStatus).at(50, 65, 40, 80)
        .label(D::kMeanX, u"").at(100, 67, 65, 8)
        .label(D::kMeanY, u"").at(170, 67, 73, 8);
    dialog.label(-1, u"&Höhenstatus").at(7, 87, 40, 8)
        .dropList(D::kHeightStatus).at(50, 85, 40, 80)
        .label(D::kMeanHeight, u"").at(100, 87, 65, 8)
        .label(-1, u"(Mittelwerte)").at(170, 87, 73, 8);
    dialog.defButton(IDOK, u"OK").at(7, 121, 50, 14).button(IDCANCEL, u"Abbrechen").at(193, 121, 50, 14);
    return dialog;
}

// Fixed notation keeps large coordinates free of an exponent: 5712345.6789 gives "5712345.679".
QString Mean(double value)
{
    return QString::number(value, 'f', 3);
}
} // namespace kxedbsfiledialog

KXW_REGISTER_RESOURCES(KxEdbsFileDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxedbsfiledialog::Template());
    r.AddString(QStringLiteral(KXW_MODULE_NAME), kxedbsfiledialog::kPartsText, QStringLiteral("|NBZ|PAT|PNR"));
}

// The three part lists and both separators share one handler, since a change to one of them alters
// the whole name. The status lists only refresh their means; their choice reaches the decision
// with the next TakeControls, at the latest in OnOK.
KXW_MAP(KxEdbsFileDialog, KxDialog)
    .onControl(kxm::CBN_SELCHANGE, KxEdbsFileDialog::kPositionStatus, &KxEdbsFileDialog::OnSelectPositionStatus)
    .onControl(kxm::CBN_SELCHANGE, KxEdbsFileDialog::kHeightStatus, &KxEdbsFileDialog::OnSelectHeightStatus)
    .onControl(kxm::CBN_SELCHANGE, KxEdbsFileDialog::kPart1, &KxEdbsFileDialog::OnUpdatePreview)
    .onControl(kxm::CBN_SELCHANGE, KxEdbsFileDialog::kPart2, &KxEdbsFileDialog::OnUpdatePreview)
    .onControl(kxm::CBN_SELCHANGE, KxEdbsFileDialog::kPart3, &KxEdbsFileDialog::OnUpdatePreview)
    .onControl(kxm::EN_CHANGE, KxEdbsFileDialog::kGap1, &KxEdbsFileDialog::OnUpdatePreview)
    .onControl(kxm::EN_CHANGE, KxEdbsFileDialog::kGap2, &KxEdbsFileDialog::OnUpdatePreview);

KxEdbsFileDialog::KxEdbsFileDialog(KxEdbsDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{
}

// The keyed calls pass the addresses of the decision's own fields, and the last call names the
// scope and section. OnInitDialog runs this first because it fills the controls from these fields.
void KxEdbsFileDialog::LoadSettings()
{
    static const char* const partKeys[3] = {"NAME1", "NAME2", "NAME3"};
    for (std::size_t k = 0; k < 3; ++k)
        LoadINI(QString::fromLatin1(partKeys[k]), &m_decision.parts[k]);
    LoadINI(QStringLiteral("GAP1"), &m_decision.separators[0]);
    LoadINI(QStringLiteral("GAP2"), &m_decision.separators[1]);
    LoadINI(KxEdbsDecision::kSettingsScope, KxEdbsDecision::Section());
}

bool KxEdbsFileDialog::OnInitDialog()
{
    LoadSettings();
    KxDialog::OnInitDialog();
    SetDlgItemText(kFile, m_decision.path);
    if (auto* file = GetDlgItemAs<kxw::Edit>(kFile))
        file->SetReadOnly(true);
    // The row number in each list is the kind itself: 0 is the empty part, 1 NBZ, 2 PAT and 3 PNR.
    // TakeControls relies on this when it stores the selected index directly.
    const QString kinds = kxw::StringTable::Load(kxedbsfiledialog::kPartsText);
    const int parts[3] = {kPart1, kPart2, kPart3};
    for (std::size_t k = 0; k < 3; ++k) {
        auto* list = GetDlgItemAs<kxw::ComboBox>(parts[k]);
        if (!list)
            continue;
        for (int kind = 0; kind < kxedbsfiledialog::kPartKinds; ++kind)
            list->AddString(kinds.section(u'|', kind, kind));
        // The value may come from the settings, so it is limited to 0 to 3 before it selects a
        // row.
        list->SetCurSel(std::clamp(m_decision.parts[k], 0, kxedbsfiledialog::kPartKinds - 1));
    }
    SetDlgItemText(kGap1, m_decision.separators[0]);
    SetDlgItemText(kGap2, m_decision.separators[1]);
    if (auto* positions = GetDlgItemAs<kxw::ComboBox>(kPositionStatus)) {
        for (const KxEdbsStatii::Status& status : m_decision.statii.positions)
            positions->AddString(QStringLiteral("%1").arg(status.status, 3));
        positions->SetCurSel(0);
    }
    if (auto* heights = GetDlgItemAs<kxw::ComboBox>(kHeightStatus)) {
        for (const KxEdbsStatii::Status& status : m_decision.statii.heights)
            heights->AddString(QStringLiteral("%1").arg(status.status, 3));
        // The empty last row stands for no height. With two height statuses it has index 2, one
        // past the table, and with none it is row 0 and becomes the selection.
        heights->AddString(QString());
        heights->SetCurSel(0);
    }
    // From here on OnUpdatePreview may read the controls back. Set earlier, the change notice from
    // filling the first separator would make TakeControls copy the still empty second one over the
    // decision's value.
    m_bFilled = true;
    // Selecting a row by code sends no CBN_SELCHANGE, so the means and the preview are brought up
    // to date by direct calls.
    OnSelectPositionStatus();
    OnSelectHeightStatus();
    OnUpdatePreview();
    return true;
}

void KxEdbsFileDialog::TakeControls()
{
    const int parts[3] = {kPart1, kPart2, kPart3};
    // A list without a selection counts as kind 0, the empty part, so the stored kind is never
    // negative.
    for (std::size_t k = 0; k < 3; ++k)
        m_decision.parts[k] = std::max(GetIndexOf(parts[k]), 0);
    m_decision.separators[0] = GetDlgItemText(kGap1);
    m_decision.separators[1] = GetDlgItemText(kGap2);
    m_decision.positionIndex = GetIndexOf(kPositionStatus);
    // This index may equal the size of the height table, which means the empty row; code that uses
    // it has to check the range before indexing.
    m_decision.heightIndex = GetIndexOf(kHeightStatus);
}

void KxEdbsFileDialog::OnSelectPositionStatus()
{
    const int index = GetIndexOf(kPositionStatus);
    const auto& table = m_decision.statii.positions;
    // Covers a list without a selection, as when the file had no position status; both means are
    // then blanked instead of indexing an empty table.
    const bool shown = index >= 0 && index < static_cast<int>(table.size());
    SetDlgItemText(kMeanX, shown ? kxedbsfiledialog::Mean(table[static_cast<std::size_t>(index)].MeanFirst()) : QString());
    SetDlgItemText(kMeanY, shown ? kxedbsfiledialog::Mean(table[static_cast<std::size_t>(index)].MeanSecond()) : QString());
}

void KxEdbsFileDialog::OnSelectHeightStatus()
{
    const int index = GetIndexOf(kHeightStatus);
    const auto& table = m_decision.statii.heights;
    // The empty last row has an index equal to the table size, so choosing it clears the mean.
    const bool shown = index >= 0 && index < static_cast<int>(table.size());
    SetDlgItemText(kMeanHeight,
                   shown ? kxedbsfiledialog::Mean(table[static_cast<std::size_t>(index)].MeanFirst()) : QString());
}

void KxEdbsFileDialog::OnUpdatePreview()
{
    if (!m_bFilled)
        return;
    TakeControls();
    SetDlgItemText(kPreview, m_decision.PreviewName());
}

// Each failing step returns before EndDialog, so the sheet stays open with the user's input. The
// settings are saved only after Apply has accepted the decision, which keeps a rejected
// composition out of them.
void KxEdbsFileDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    TakeControls();
    // Local to this call: Apply serves here as the check of the input, and the options it fills
    // are dropped.
    KxEdbsFile::Options options;
    if (!m_decision.Apply(KxPointArray::GetNameMaxLen(), &KxFeedback::Default(), options))
        return;
    SaveINI(1);
    EndDialog(IDOK);
}

// Registers the function that answers a KxEdbsDecision. The dialog edits the caller's decision by
// reference, which is sound because DoModal returns before the reference ends. Only IDOK yields
// true; after a cancel the decision may still hold edits, as the preview writes them at once.
void KxCoreInstallEdbsFileDialog()
{
    KxDecisionDialogs::Install<KxEdbsDecision>([](KxEdbsDecision& decision) {
        KxEdbsFileDialog dialog(decision, nullptr);
        return dialog.DoModal() == IDOK;
    });
}
