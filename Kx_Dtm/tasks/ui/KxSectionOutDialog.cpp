/*
 * Declares the template and texts of the layout dialog and runs it on a private copy of the
 * caller's values. Opening shows that copy in the controls; afterwards the handlers ask the
 * controls themselves which mode and check are set. OK moves the fields back into the copy, tests
 * the two scales and ends the dialog when both pass. The chosen file takes another way: OnLoad
 * writes it into the copy at once, so the copy is a result only after OK.
 */
#include "tasks/ui/KxSectionOutDialog.h"

#include "framework/ui/KxDialogFeedback.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxsectionoutdialog
{
const QString kModule = QStringLiteral("DtmDlgs");
constexpr unsigned kPicture = 1085;
constexpr unsigned kHelp = KxSectionOutDialog::kTemplateId;
} // namespace kxsectionoutdialog

KXW_REGISTER_RESOURCES(KxSectionOutDialog)
{
    using namespace kxw::tpl;
    using D = KxSectionOutDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Summary splits this text at the bars and picks the parts by position: 0 and 1 name the mode,
    // 2 takes both scales, 3 and 4 are the free and the fixed reference. A changed text must keep
    // the five parts in this order.
    r.AddString(module, D::kSummary, QStringLiteral("Standard|PRM-Vorlage|Maßstab 1 : %s / %s|Ref frei|Ref = %s"));
    r.AddString(module, D::kNoLengthScale, QStringLiteral("Bitte geben Sie einen Längsmaßstab an."));
    r.AddString(module, D::kNoHeightScale, QStringLiteral("Bitte geben Sie einen Höhenmaßstab an."));
    r.AddString(module, D::kLoadTitle, QStringLiteral("Profilparameter laden"));
    r.AddString(module, D::kLoadFilter, QStringLiteral("Profilparameter (*.PRM)|*.PRM||"));
    kxw::Dlg d(D::kTemplateId, u"Layout");
    d.font(u"Microsoft Sans Serif", 8).size(220, 120);
    d.group(-1, u"Vorlage").at(7, 4, 206, 54);
    // The order of the two radio buttons carries the meaning of Values::mode: standard is 0,
    // output with a file is 1.
    d.radio(D::kStandard, u"&Standardausgabe", Group | TabStop).at(14, 16, 120, 10);
    d.radio(D::kWithFile, u"&Ausgabe mit Steuerdatei").at(14, 28, 120, 10);
    d.button(D::kLoad, u"&Laden...", TabStop).at(150, 26, 56, 14);
    d.edit(D::kPath, QString(), TabStop).at(14, 42, 192, 12);
    d.end();
    d.label(-1, u"&Maßstab in Länge / Höhe").at(7, 66, 90, 8);
    d.label(-1, u"1 :").at(100, 66, 10, 8);
    d.edit(D::kLengthScale, QString(), TabStop).at(112, 64, 40, 12);
    d.label(-1, u"/").at(156, 66, 6, 8);
    d.edit(D::kHeightScale, QString(), TabStop).at(164, 64, 40, 12);
    d.check(D::kFixed, u"&Feste Referenzhöhe", TabStop).at(7, 84, 100, 10);
    d.edit(D::kReference, QString(), TabStop).at(112, 82, 60, 12);
    d.defButton(IDOK, u"OK", Group).at(101, 100, 54, 14);
    d.button(IDCANCEL, u"Abbrechen", TabStop).at(159, 100, 54, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxSectionOutDialog, KxDialog)
    .onCommand(KxSectionOutDialog::kStandard, &KxSectionOutDialog::OnMode)
    .onCommand(KxSectionOutDialog::kWithFile, &KxSectionOutDialog::OnMode)
    .onCommand(KxSectionOutDialog::kFixed, &KxSectionOutDialog::OnFixed)
    .onCommand(KxSectionOutDialog::kLoad, &KxSectionOutDialog::OnLoad);

KxSectionOutDialog::KxSectionOutDialog(const Values& values, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_values(values)
{
}

// Mode 0, both scales "100" and no fixed reference give "Standard, Maßstab 1 : 100 / 100, Ref
// frei"; with fixed set and the reference "0.0" the end reads "Ref = 0.0". A text with fewer than
// five parts gives an empty summary instead of an index past the end.
QString KxSectionOutDialog::Summary(const Values& values)
{
    const QStringList parts = kxw::LoadString(kSummary).split(u'|');
    if (parts.size() < 5) return QString();
    QString text = parts[values.mode == 1 ? 1 : 0] + QStringLiteral(", ") +
                   kxw::Format(parts[2], values.lengthScale.trimmed(), values.heightScale.trimmed()) +
                   QStringLiteral(", ");
    return text + (values.fixed ? kxw::Format(parts[4], values.reference.trimmed()) : parts[3]);
}

bool KxSectionOutDialog::IsValidScale(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Rounds half up: 0.5 becomes 1 and passes, 0.4 becomes 0 and fails, and so does a negative
    // value.
    return !trimmed.isEmpty() && std::floor(GetDouble(trimmed) + 0.5) >= 1.0;
}

bool KxSectionOutDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    // A negative x, as in the initial (-1, -1), stands for no position given.
    if (m_topLeft.x() >= 0) SetTopLeft(m_topLeft.x(), m_topLeft.y(), nullptr);
    if (auto* path = GetDlgItemAs<kxw::Edit>(kPath)) path->SetReadOnly(true);
    ShowMode(m_values.mode);
    // OnFixed reads the check box, not m_values, so the controls must be filled before this call.
    OnFixed();
    // False, because ShowMode has already put the focus on the radio button of the mode.
    return false;
}

void KxSectionOutDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kLengthScale, m_values.lengthScale);
    kxw::DDX_Text(dx, kHeightScale, m_values.heightScale);
    kxw::DDX_Radio(dx, kStandard, m_values.mode);
    kxw::DDX_Check(dx, kFixed, m_values.fixed);
    kxw::DDX_Text(dx, kReference, m_values.reference);
}

// Works from the mode passed in and leaves m_values.mode to the data exchange. Standard output
// blanks the path field but keeps m_values.file, so switching back shows the path again.
void KxSectionOutDialog::ShowMode(int mode)
{
    if (kxw::Wnd* load = GetDlgItem(kLoad)) load->ShowWindow(mode == 1 ? kxm::SW_SHOW : kxm::SW_HIDE);
    SetDlgItemText(kPath, mode == 1 ? m_values.file : QString());
    GotoDlgCtrl(GetDlgItem(mode == 1 ? kWithFile : kStandard));
}

void KxSectionOutDialog::OnMode()
{
    ShowMode(IsDlgButtonChecked(kWithFile) ? 1 : 0);
}

void KxSectionOutDialog::OnFixed()
{
    if (kxw::Wnd* reference = GetDlgItem(kReference)) reference->EnableWindow(IsDlgButtonChecked(kFixed) != 0);
}

void KxSectionOutDialog::OnLoad()
{
    KxFileDialog dialog(1, QString(), m_values.file, KxFileDialog::kFileMustExist, kxw::LoadString(kLoadFilter), this);
    dialog.m_pTitle = kxw::LoadString(kLoadTitle);
    if (dialog.DoModal() != IDOK) return;
    m_values.file = dialog.GetPathName();
    SetDlgItemText(kPath, m_values.file);
}

bool KxSectionOutDialog::Refuse(unsigned message, int focus)
{
    // Stands in when no feedback was set with SetFeedback.
    KxDialogFeedback own(this);
    KxFeedback& feedback = m_pFeedback ? *m_pFeedback : own;
    feedback.Ask(kxsectionoutdialog::kModule, kxsectionoutdialog::kHelp, kxsectionoutdialog::kPicture, 0, message);
    GotoDlgCtrl(GetDlgItem(focus));
    return false;
}

// The length scale is tested first, so with both scales wrong just its message appears. A refusal
// returns before EndDialog: the dialog stays open with the focus in the refused field.
void KxSectionOutDialog::OnOK()
{
    if (!UpdateData(true)) return;
    m_values.lengthScale = m_values.lengthScale.trimmed();
    m_values.heightScale = m_values.heightScale.trimmed();
    if (!IsValidScale(m_values.lengthScale)) {
        Refuse(kNoLengthScale, kLengthScale);
        return;
    }
    if (!IsValidScale(m_values.heightScale)) {
        Refuse(kNoHeightScale, kHeightScale);
        return;
    }
    // Skipped in standard mode, where the path field is blank and would wipe out the remembered
    // file.
    if (m_values.mode == 1) m_values.file = GetDlgItemText(kPath);
    EndDialog(IDOK);
}
