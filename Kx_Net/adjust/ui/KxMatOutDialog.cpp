/*
 * Collects what goes into the matrix file in one working record, m_params, plus m_design for the
 * design-matrix box. OnInitDialog loads the record and shows it; the check handlers then keep the
 * record, the boxes and the status texts in step. Each options button runs a part dialog on the
 * record, takes over its result and tests the resulting line length. OnOK repeats these tests,
 * stores the settings and closes. Since the boxes are read directly and not through a data
 * exchange, ReadForm must run before ShowForm wherever ticks may have changed.
 */
#include "adjust/ui/KxMatOutDialog.h"

#include "adjust/KxNetMatrixFormat.h"
#include "adjust/ui/KxAmatDialog.h"
#include "adjust/ui/KxNmatDialog.h"
#include "adjust/ui/KxQmatDialog.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxMatOutDialog)
{
    using namespace kxw::tpl;
    using D = KxMatOutDialog;
    // The three check boxes with empty captions belong to the options button that follows each of
    // them, which carries the visible text.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(D::kTemplateId, u"Netzgleichungen")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(260, 170)
                                                     .check(D::kUnknownsId, u"&Unbekannte protokollieren")
                                                     .check(D::kDesignId, u"")
                                                     .button(D::kDesignOptionsId, u"&Beob.gleichungen...")
                                                     .label(D::kDesignStatusId, u"")
                                                     .check(D::kNormalsId, u"")
                                                     .button(D::kNormalsOptionsId, u"&Normalgleichungen...")
                                                     .label(D::kNormalsStatusId, u"")
                                                     .check(D::kInverseId, u"")
                                                     .button(D::kInverseOptionsId, u"&Inverse Normalgl....")
                                                     .label(D::kInverseStatusId, u"")
                                                     .button(D::kFileButtonId, u"In &Datei schreiben...")
                                                     .edit(D::kFileNameId, u"", Style(kxw::ws::EsReadOnly))
                                                     .check(D::kExcelId, u"&EXCEL-Formatierung")
                                                     .defButton(IDOK, u"OK")
                                                     .button(IDCANCEL, u"Abbrechen"));
}

KXW_MAP(KxMatOutDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxMatOutDialog::kDesignId, &KxMatOutDialog::OnAmatCheck)
    .onControl(kxm::BN_CLICKED, KxMatOutDialog::kNormalsId, &KxMatOutDialog::OnNmatCheck)
    .onControl(kxm::BN_CLICKED, KxMatOutDialog::kInverseId, &KxMatOutDialog::OnQmatCheck)
    .onControl(kxm::BN_CLICKED, KxMatOutDialog::kDesignOptionsId, &KxMatOutDialog::OnAmatOptions)
    .onControl(kxm::BN_CLICKED, KxMatOutDialog::kNormalsOptionsId, &KxMatOutDialog::OnNmatOptions)
    .onControl(kxm::BN_CLICKED, KxMatOutDialog::kInverseOptionsId, &KxMatOutDialog::OnQmatOptions)
    .onControl(kxm::BN_CLICKED, KxMatOutDialog::kFileButtonId, &KxMatOutDialog::OnFileName);

KxMatOutDialog::KxMatOutDialog(std::int64_t unknowns, const QString& networkFile, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_unknowns(unknowns), m_networkFile(networkFile)
{}

QString KxMatOutDialog::GetOptions(MATOUTPARAMS& params) const
{
    params = m_params;
    return m_fileName;
}

void KxMatOutDialog::LoadOptions()
{
    // The defaults have to be set before loading, otherwise they would overwrite the stored
    // values.
    m_params = MATOUTPARAMS{};
    // Pairs each field with the key at the same index, so Fields() and kKeys must keep the same
    // order.
    const std::array<std::int64_t*, MATOUTPARAMS::kFields> fields = m_params.Fields();
    for (int i = 0; i < MATOUTPARAMS::kFields; ++i)
        LoadINI(QString::fromLatin1(MATOUTPARAMS::kKeys[static_cast<std::size_t>(i)]),
                fields[static_cast<std::size_t>(i)]);
    LoadINI(2, QStringLiteral("MatOutDialog"));
}

bool KxMatOutDialog::OnInitDialog()
{
    LoadOptions();
    // The network's file with the extension "TXT".
    const qsizetype slash = m_networkFile.lastIndexOf(u'/');
    const qsizetype dot = m_networkFile.lastIndexOf(u'.');
    // A dot counts as the start of an extension only after the last slash: "a/net.x" becomes
    // "a/net.TXT", while "a.b/net" becomes "a.b/net.TXT". With neither dot nor slash both
    // positions are -1 and the extension is just appended.
    m_fileName = (dot > slash ? m_networkFile.left(dot) : m_networkFile) + QStringLiteral(".TXT");
    // The record has no flag of its own for the design box, so its state is derived from the
    // columns.
    m_design = m_params.AnyDesignColumn() ? 1 : 0;
    KxDialog::OnInitDialog();
    // ShowForm must come before the three check handlers, because they read the boxes back and
    // would otherwise store the empty initial state in the members.
    ShowForm();
    OnAmatCheck();
    OnNmatCheck();
    OnQmatCheck();
    return true;
}

// The boxes for the unknowns and the spreadsheet formatting have no click handler, so their record
// fields are out of date until this runs.
void KxMatOutDialog::ReadForm()
{
    m_params.yes1 = IsDlgButtonChecked(kUnknownsId) == 1 ? 1 : 0;
    m_design = IsDlgButtonChecked(kDesignId) == 1 ? 1 : 0;
    m_params.nyes = IsDlgButtonChecked(kNormalsId) == 1 ? 1 : 0;
    m_params.qyes = IsDlgButtonChecked(kInverseId) == 1 ? 1 : 0;
    m_params.excel = IsDlgButtonChecked(kExcelId) == 1 ? 1 : 0;
}

void KxMatOutDialog::ShowForm()
{
    CheckDlgButton(kUnknownsId, m_params.yes1 ? 1 : 0);
    CheckDlgButton(kDesignId, m_design);
    CheckDlgButton(kNormalsId, m_params.nyes ? 1 : 0);
    CheckDlgButton(kInverseId, m_params.qyes ? 1 : 0);
    CheckDlgButton(kExcelId, m_params.excel ? 1 : 0);
    SetDlgItemText(kFileNameId, m_fileName);
}

QString KxMatOutDialog::StatusText(std::int64_t table, std::int64_t decimals)
{
    // Only the value 1 selects the number table; with 4 decimals the text reads "Zahlenmatrix (4
    // Nachkommastellen)."
    return table == 1 ? kxw::Format(QStringLiteral("Zahlenmatrix (%Id Nachkommastellen)."), decimals)
                      : QStringLiteral("Matrix als Schema.");
}

void KxMatOutDialog::OnAmatCheck()
{
    m_design = IsDlgButtonChecked(kDesignId) == 1 ? 1 : 0;
    const bool any = m_params.AnyDesignColumn();
    // Without a chosen column the box is cleared and disabled, so the design matrix can then only
    // be switched on through its options dialog.
    if (!any) {
        m_design = 0;
        CheckDlgButton(kDesignId, 0);
    }
    if (kxw::Wnd* box = GetDlgItem(kDesignId)) box->EnableWindow(any);
    // The format is shown only if the matrix itself (yes8) is written; with other columns alone
    // the status stays empty.
    SetDlgItemText(kDesignStatusId, m_design && m_params.yes8 ? StatusText(m_params.val, m_params.deci) : QString());
}

void KxMatOutDialog::OnNmatCheck()
{
    m_params.nyes = IsDlgButtonChecked(kNormalsId) == 1 ? 1 : 0;
    SetDlgItemText(kNormalsStatusId, m_params.nyes ? StatusText(m_params.nval, m_params.ndec) : QString());
}

void KxMatOutDialog::OnQmatCheck()
{
    m_params.qyes = IsDlgButtonChecked(kInverseId) == 1 ? 1 : 0;
    SetDlgItemText(kInverseStatusId, m_params.qyes ? StatusText(m_params.qval, m_params.qdec) : QString());
}

int KxMatOutDialog::RefuseLength(std::int64_t length)
{
    // The result of 0 lets the callers pass it on directly, both as "refused" and as the new value
    // of a table flag.
    QueryBox(QStringLiteral("MatOut"), GetHelpID(), 1085, 0,
             QStringLiteral("Die Ausgabezeile wäre %Id Zeichen lang und überschreitet das zulässige Maximum von "
                            "%d.\n\nBitte die Ausgabeoptionen prüfen."),
             length, static_cast<int>(KxNetMatrixFormat::kMaxLine));
    return 0;
}

int KxMatOutDialog::CheckAmatLength()
{
    // Measures a default row with the sample names "From" and "To" and uses only the returned
    // length. A length equal to kMaxLine is already refused.
    const std::int64_t length = KxNetMatrixFormat::FormatAmatRow(KxNetMatrixRow{}, m_unknowns, m_params,
                                                                 QStringLiteral("From"), QStringLiteral("To"), nullptr);
    return length < KxNetMatrixFormat::kMaxLine ? 1 : RefuseLength(length);
}

int KxMatOutDialog::CheckNmatLength()
{
    const std::int64_t length = KxNetMatrixFormat::FormatNmatRow(1, nullptr, m_unknowns, 0, m_params, nullptr);
    return length < KxNetMatrixFormat::kMaxLine ? 1 : RefuseLength(length);
}

int KxMatOutDialog::CheckQmatLength()
{
    const std::int64_t length = KxNetMatrixFormat::FormatQmatRow(1, nullptr, m_unknowns, 0, m_params, nullptr);
    return length < KxNetMatrixFormat::kMaxLine ? 1 : RefuseLength(length);
}

void KxMatOutDialog::OnAmatOptions()
{
    KxAmatDialog dialog(m_params, this);
    if (dialog.DoModal() != IDOK) return;
    dialog.GetOptions(m_params);
    // Takes over the ticks set since the last read, so that ShowForm below does not reset them.
    ReadForm();
    // Overrides the tick just read: confirmed columns that fit switch the box on, while no column
    // or a line that is too long switches it off. The chosen columns stay in the record either
    // way.
    m_design = m_params.AnyDesignColumn() ? CheckAmatLength() : 0;
    ShowForm();
    // Has to follow ShowForm, since it takes m_design from the box again.
    OnAmatCheck();
}

void KxMatOutDialog::OnNmatOptions()
{
    KxNmatDialog dialog(m_params, this);
    if (dialog.DoModal() != IDOK) return;
    dialog.GetOptions(m_params);
    ReadForm();
    // A number table that is too long falls back to the schema.
    if (m_params.nval == 1) m_params.nval = CheckNmatLength();
    ShowForm();
    OnNmatCheck();
}

void KxMatOutDialog::OnQmatOptions()
{
    KxQmatDialog dialog(m_params, this);
    if (dialog.DoModal() != IDOK) return;
    dialog.GetOptions(m_params);
    ReadForm();
    // Works as for the normal equations: a refused length sets qval to 0, the schema.
    if (m_params.qval == 1) m_params.qval = CheckQmatLength();
    ShowForm();
    OnQmatCheck();
}

void KxMatOutDialog::OnFileName()
{
    ReadForm();
    KxFileDialog dialog(0, QStringLiteral("TXT"), m_fileName, 0x2, QString(), this);
    dialog.m_pTitle = QStringLiteral("Ausgabedatei");
    if (dialog.DoModal() != IDOK) return;
    m_fileName = dialog.GetPathName();
    // Only the text field is refreshed here, as the choice of a file affects no box or status.
    SetDlgItemText(kFileNameId, m_fileName);
}

void KxMatOutDialog::OnOK()
{
    if (!UpdateData(true)) return;
    ReadForm();
    if (m_design) {
        // A ticked box without columns counts as not ticked. If the line is too long, the options
        // dialog opens, and it may itself clear m_design.
        if (!m_params.AnyDesignColumn())
            m_design = 0;
        else if (!CheckAmatLength())
            OnAmatOptions();
    }
    // Tested separately rather than as an else branch, because the block above can have set
    // m_design to 0.
    if (!m_design) {
        if (!m_params.yes1 && !m_params.nyes && !m_params.qyes) {
            // With nothing chosen there is no output, so the dialog ends as cancelled and the
            // settings are not saved.
            EndDialog(IDCANCEL);
            return;
        }
        // An unticked design box can be expressed in the record only by clearing its columns, so
        // the column choice is not kept for the next time.
        m_params.yes2 = m_params.yes3 = m_params.yes4 = m_params.yes5 = m_params.yes6 = m_params.yes7 = m_params.yes8 =
            0;
    }
    if (m_params.nyes && !CheckNmatLength()) OnNmatOptions();
    if (m_params.qyes && !CheckQmatLength()) OnQmatOptions();
    // Saving comes after all corrections, so the stored settings match what GetOptions returns.
    // The file name is not among the loaded fields; OnInitDialog proposes it anew each time.
    SaveINI(1);
    EndDialog(IDOK);
}
