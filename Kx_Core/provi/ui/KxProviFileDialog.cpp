// KxProviFileDialog: the layout of a ProVI file, its template and the dialog that answers the file's decision.

#include "provi/ui/KxProviFileDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "provi/KxProviFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

namespace kxprovifiledialog
{
constexpr unsigned kTitlesText = 6301;
constexpr unsigned kPromptsText = 6302;
constexpr int kLetterRows = 13;

kxw::Dlg Template()
{
    using D = KxProviFileDialog;
    // The labels P, Y, X and H explain the fixed letters of the format line; the 13 info letters
    // stand in the list beside them.
    kxw::Dlg dialog = kxw::Dlg(D::kTemplateId, u"ProVI Punktformat")
                          .font(u"Microsoft Sans Serif", 8)
                          .size(300, 236)
                          .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    dialog.label(-1, u"Datei").at(7, 9, 40, 8).edit(D::kFile).at(50, 7, 243, 12);
    dialog.label(-1, u"Datensatz").at(7, 27, 40, 8).edit(D::kRecord).at(50, 25, 40, 12).spin(D::kSpin).at(90, 25, 10, 12);
    dialog.edit(D::kFormat).at(7, 43, 286, 12).label(D::kSample, u"").at(9, 59, 284, 8);
    dialog.label(-1, u"P  Punktname").at(7, 75, 80, 8).label(-1, u"Y  Rechtswert").at(7, 87, 80, 8);
    dialog.label(-1, u"X  Hochwert").at(7, 99, 80, 8).label(-1, u"H  Höhe").at(7, 111, 80, 8);
    dialog.label(-1, u"&Symbol vorne").at(7, 131, 50, 8).edit(D::kPrefix).at(60, 129, 20, 12);
    // Reserves the place and id under which OnInitDialog creates the real list control.
    dialog.placeholder(D::kList, kxw::Kind::ListView).at(100, 75, 193, 135);
    dialog.defButton(IDOK, u"OK").at(7, 215, 50, 14).button(IDCANCEL, u"Abbrechen").at(243, 215, 50, 14);
    return dialog;
}
} // namespace kxprovifiledialog

KXW_REGISTER_RESOURCES(KxProviFileDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxprovifiledialog::Template());
    // Three columns, parted by "|": the letter, its meaning and the info number. InsertRows fills
    // them in this order and TakeControls reads columns 0 and 2 back by index, so a changed order
    // must be followed in both.
    r.AddString(module, kxprovifiledialog::kTitlesText, QStringLiteral(" |Bedeutung            |Info     "));
    r.AddString(module, kxprovifiledialog::kPromptsText, QStringLiteral("||Info 1-9"));
}

KXW_MAP(KxProviFileDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxProviFileDialog::kRecord, &KxProviFileDialog::ShowSample)
    .onControl(kxm::EN_CHANGE, KxProviFileDialog::kFormat, &KxProviFileDialog::ShowSample)
    .onControl(kxm::EN_CHANGE, KxProviFileDialog::kPrefix, &KxProviFileDialog::ShowSample);

KxProviFileDialog::KxProviFileDialog(KxProviDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{
}

KxProviFileDialog::~KxProviFileDialog() = default;

// Fills one row per info letter. The letters text is a flat list of pairs, letter then meaning, so
// row 3 takes parts 6 and 7. The number shown is the letter's place in the decision's letters plus
// 1: the second letter there shows 2, and a letter that is not assigned gets an empty cell.
void KxProviFileDialog::InsertRows()
{
    const QString letters = kxw::LoadString(KxProviDecision::kLettersText);
    for (int row = 0; row < kxprovifiledialog::kLetterRows; ++row) {
        const QString letter = StrPart(letters, 2 * row, u'|');
        const qsizetype info = letter.isEmpty() ? -1 : m_decision.letters.indexOf(letter[0]);
        m_pList->InsertItem(row, letter + u'|' + StrPart(letters, 2 * row + 1, u'|') + u'|' +
                                     (info >= 0 ? QString::number(info + 1) : QString()),
                            static_cast<std::uint64_t>(row));
    }
}

bool KxProviFileDialog::OnInitDialog()
{
    // The stored layout is loaded before the file's own format line is looked at, so that the
    // file's line can replace it below.
    LoadINI(QStringLiteral("FORMAT"), &m_decision.format);
    LoadINI(QStringLiteral("ABC"), &m_decision.letters);
    LoadINI(QStringLiteral("SYMV"), &m_decision.prefix);
    LoadINI(KxProviDecision::kSettingsScope, KxProviDecision::Section());
    // Cut or padded to exactly kInfos characters, because a letter's place in the string is its
    // info number; blanks stand for infos without a letter.
    m_decision.letters = m_decision.letters.left(KxProviDecision::kInfos).leftJustified(KxProviDecision::kInfos);
    // A format line found in the file wins over the stored one, since the columns of its records
    // depend on it. Without one the stored line stays.
    const bool fixed = (m_decision.reading || m_decision.appending) && !m_decision.fileFormat.isEmpty();
    if (fixed)
        m_decision.format = m_decision.fileFormat;
    KxDialog::OnInitDialog();
    SetDlgItemText(kFile, m_decision.path);
    if (auto* file = GetDlgItemAs<kxw::Edit>(kFile))
        file->SetReadOnly(true);
    SetDlgItemText(kFormat, m_decision.format);
    if (auto* format = GetDlgItemAs<kxw::Edit>(kFormat))
        format->SetReadOnly(m_decision.reading || m_decision.appending);
    SetDlgItemText(kPrefix, m_decision.prefix);
    if (auto* prefix = GetDlgItemAs<kxw::Edit>(kPrefix))
        prefix->SetLimitText(1);
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kSpin)) {
        spin->SetRange(1, 0x7fffffff);
        spin->SetPos(1);
    }
    SetDlgItemText(kRecord, QStringLiteral("1"));
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(kList, this, nullptr)) {
        m_pList->SetTitle(kxprovifiledialog::kTitlesText, 1.0);
        m_pList->EnableEdit(kxprovifiledialog::kPromptsText, nullptr, 0, 0, 0);
        InsertRows();
    }
    // Filling the controls above can raise EN_CHANGE, and ShowSample would then copy half-filled
    // controls over the decision. The flag holds it back until the fields and rows are complete;
    // the first sample is therefore asked for explicitly.
    m_bFilled = true;
    ShowSample();
    return true;
}

// Copies the controls into the decision, with the letters checked first: when they are refused,
// the decision stays as it was and the result is false. ShowSample calls this on edits too, so the
// decision follows the controls before OK is pressed.
bool KxProviFileDialog::TakeControls(KxFeedback* feedback)
{
    std::vector<std::pair<QChar, int>> rows;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        const QString letter = m_pList->GetItemText(row, 0);
        // Letter and info number of the row; an empty letter cell goes in as a blank.
        rows.emplace_back(letter.isEmpty() ? QChar(u' ') : letter[0],
                          static_cast<int>(GetInt(m_pList->GetItemText(row, 2))));
    }
    QString letters;
    int refused = -1;
    if (!KxProviDecision::LettersOfNumbers(rows, feedback, letters, &refused)) {
        // Leads the user to the row whose number was refused.
        if (m_pList && refused >= 0)
            m_pList->SetFocus(refused);
        return false;
    }
    m_decision.letters = letters;
    m_decision.prefix = GetDlgItemText(kPrefix).left(1);
    // When reading or appending, the format line is not taken from the control; the decision keeps
    // the one set in OnInitDialog.
    if (!m_decision.reading && !m_decision.appending)
        m_decision.format = GetDlgItemText(kFormat);
    return true;
}

// Formats the chosen record in the layout as it stands in the controls. No feedback is passed, so
// half-finished input raises no message while typing; if the letters are refused, the sample uses
// the last layout accepted.
void KxProviFileDialog::ShowSample()
{
    if (!m_bFilled || !m_decision.sample)
        return;
    TakeControls(nullptr);
    const QString sample = m_decision.sample(GetInt(GetDlgItemText(kRecord)), m_decision);
    // For a record number that has no record the sample is empty, and the text shown before stays.
    if (!sample.isEmpty())
        SetDlgItemText(kSample, sample);
}

// Closes the dialog once the letters are accepted and the format line is not empty. Here the
// default feedback is passed, so a refusal is reported and the dialog stays open.
void KxProviFileDialog::OnOK()
{
    if (!UpdateData(true) || !TakeControls(&KxFeedback::Default()))
        return;
    if (m_decision.format.isEmpty()) {
        QueryBox(QStringLiteral("Provi"), kTemplateId, 1050, 0, KxProviFile::kNoFormatText, m_decision.path);
        GotoDlgCtrl(kFormat, 0);
        return;
    }
    // Saved after the checks, so that a refused layout does not replace the stored one.
    SaveINI(1);
    EndDialog(IDOK);
}

// Installs the handler that answers a KxProviDecision with this dialog. The dialog works on the
// caller's decision by reference and ends within the call; true means it was left with OK.
void KxCoreInstallProviFileDialog()
{
    KxDecisionDialogs::Install<KxProviDecision>([](KxProviDecision& decision) {
        KxProviFileDialog dialog(decision, nullptr);
        return dialog.DoModal() == IDOK;
    });
}
