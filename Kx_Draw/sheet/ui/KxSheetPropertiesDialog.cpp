/*
 * Lets the user change a sheet's name, its scales and, for a sheet with a profile set, the layout
 * file used for output. OnInitDialog reads the sheet into members and keeps a second copy as the
 * old state; the radio button and load handlers keep the layout mode, path and controls in step.
 * OnOK validates the input, compares it with the old state and computes new transformation
 * parameters. The sheet itself is not changed here: the caller fetches flags and values through
 * GetResult and GetLayout after the dialog has ended with OK.
 */
#include "sheet/ui/KxSheetPropertiesDialog.h"

#include "drawing/KxDrawBase.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxModalLoop.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawSheetTexts.h"
#include "api/KxProfileSet.h"
#include "sheet/KxSheetLayoutServices.h"
#include "sheet/KxSheetSetup.h"
#include "sheet/ui/KxSheetDialogTexts.h"
#include "app/KxDataFiles.h"

#include <QFileDialog>
#include <QFileInfo>

KXW_REGISTER_RESOURCES(KxSheetPropertiesDialog)
{
    using namespace kxw::tpl;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(12480, u"Eigenschaften")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .label(12451, u"")
                                                     .picture(12452)
                                                     .label(-1, u"&Maßstab 1 :")
                                                     .edit(12453)
                                                     .edit(12454)
                                                     .label(-1, u"&Bezeichnung")
                                                     .edit(12455)
                                                     .group(12481, u"Profillayout")
                                                     .radio(12482, u"&Standardausgabe", Group | TabStop)
                                                     .radio(12483, u"&Ausgabe mit Steuerdatei")
                                                     .button(12484, u"&Laden...")
                                                     .edit(12485)
                                                     .end()
                                                     .defButton(IDOK, u"OK")
                                                     .button(IDCANCEL, u"Abbrechen"));
}

namespace
{
/// The standard data file where the choice of a layout file starts without one.
constexpr unsigned kPropertiesLayoutDataFile = 14;
/// "Profilparameter (*.PRM)|*.PRM||" as a file dialog filter: the description of each pair.
QString PropertiesLayoutFilter(const QString& filter)
{
    // The example splits into "Profilparameter (*.PRM)" and "*.PRM", the empty parts at the end
    // being dropped. Only the even parts are kept, because Qt reads the pattern from the
    // parentheses in the description; several descriptions are joined with ";;".
    const QStringList parts = filter.split(u'|', Qt::SkipEmptyParts);
    QStringList names;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        names.append(parts[i]);
    return names.join(QStringLiteral(";;"));
}
} // namespace

// The sheet is used without a null test from OnInitDialog on, so it must exist and outlive the
// dialog.
KxSheetPropertiesDialog::KxSheetPropertiesDialog(const QPoint& position, const std::vector<KxDrawSheet*>& sheets,
                                                 KxDrawSheet* sheet, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pSheet(sheet), m_arrSheets(sheets), m_ptPosition(position)
{}

// `params` must have room for six values. They and the flags are set at the end of OnOK, so they
// mean something only after the dialog was closed with OK.
int KxSheetPropertiesDialog::GetResult(double params[6], QString& name) const
{
    std::copy(m_dResult, m_dResult + 6, params);
    name = m_strName;
    return m_nFlags;
}

// The same flags as from GetResult, so a caller needing only the layout can tell what changed.
int KxSheetPropertiesDialog::GetLayout(int& mode, QString& file) const
{
    mode = m_nLayoutMode;
    file = m_strLayoutFile;
    return m_nFlags;
}

bool KxSheetPropertiesDialog::OnInitDialog()
{
    // The members are filled before the base class initialises the dialog, since no later step
    // here brings the name and scales into their fields.
    m_strName = m_pSheet->GetName();
    m_strScale = KxDrawBase::FormatScale(m_pSheet->GetHzScale(), 0);
    m_strScaleV = KxDrawBase::FormatScale(m_pSheet->GetVtScale(), 0);
    m_pProfileSet = m_pSheet->GetProfileSet();
    m_nLayoutMode = 0;
    m_strLayoutFile.clear();
    // Mode 1 needs both a profile set and a layout file assigned to it; otherwise the dialog opens
    // with standard output.
    if (m_pProfileSet && m_pProfileSet->GetLayoutFile(m_strLayoutFile)) m_nLayoutMode = 1;
    // The old state is kept as the texts first shown, so OnOK compares text with text and not with
    // unrounded scales.
    m_strOldName = m_strName;
    m_strOldScale = m_strScale;
    m_strOldScaleV = m_strScaleV;
    m_nOldLayoutMode = m_nLayoutMode;
    m_strOldLayoutFile = m_strLayoutFile;
    KxDialog::OnInitDialog();

    const unsigned type = m_pSheet->GetType();
    SetTextOf(kTypeText, KxDrawSheet::GetTypeName(type));
    // Only profile plans and cross sections have a vertical scale of their own; OnOK uses the same
    // test to decide whether to read the field.
    const bool vertical = type == kSheetProfilePlan || type == kSheetCrossSection;
    if (kxw::Ctrl* control = GetDlgItem(kVerticalScale)) control->ShowWindow(vertical ? kxm::SW_SHOW : kxm::SW_HIDE);
    // A sheet with peepholes, or one used in a viewport of the given sheets, keeps its scales. A
    // plan frame additionally has its horizontal scale locked.
    const bool fixedScales = m_pSheet->GetPeepholeCount() > 0 || m_pSheet->IsUsedInViewPort(m_arrSheets);
    if (kxw::Ctrl* control = GetDlgItem(kScale)) control->EnableWindow(!fixedScales && type != kSheetPlanFrame);
    if (kxw::Ctrl* control = GetDlgItem(kVerticalScale)) control->EnableWindow(!fixedScales);
    if (auto* file = GetDlgItemAs<kxw::Edit>(kLayoutFile)) file->SetReadOnly(true);
    // Without a profile set there is no layout to choose, so the whole group is greyed; OnOK skips
    // the layout checks on the same condition.
    for (int id : {int(kLayoutGroup), int(kStandardOutput), int(kLayoutOutput), int(kLoad), int(kLayoutFile)}) {
        if (kxw::Ctrl* control = GetDlgItem(id)) control->EnableWindow(m_pProfileSet != nullptr);
    }
    ShowLayoutControls();
    SetTopLeft(m_ptPosition.x(), m_ptPosition.y(), nullptr);
    SetSize(-1, -1);
    return true;
}

void KxSheetPropertiesDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kName, m_strName);
    kxw::DDX_Text(dx, kScale, m_strScale);
    kxw::DDX_Text(dx, kVerticalScale, m_strScaleV);
    // The exchange numbers the radio buttons from the first of the group: 0 is standard output, 1
    // is output with a layout file.
    kxw::DDX_Radio(dx, kStandardOutput, m_nLayoutMode);
    kxw::DDX_Text(dx, kLayoutFile, m_strLayoutFile);
}

void KxSheetPropertiesDialog::ShowLayoutControls()
{
    // Depends on m_nLayoutMode alone, so a handler must set the mode before calling this.
    const int shown = m_nLayoutMode == 1 ? kxm::SW_SHOW : kxm::SW_HIDE;
    if (kxw::Ctrl* load = GetDlgItem(kLoad)) load->ShowWindow(shown);
    if (kxw::Ctrl* file = GetDlgItem(kLayoutFile)) file->ShowWindow(shown);
}

void KxSheetPropertiesDialog::OnStandardOutput()
{
    m_nLayoutMode = 0;
    // The path is dropped with the mode, so going back to the layout output asks for a file again.
    m_strLayoutFile.clear();
    SetTextOf(kLayoutFile, QString());
    ShowLayoutControls();
}

void KxSheetPropertiesDialog::OnLayoutOutput()
{
    m_nLayoutMode = 1;
    // The buttons are set explicitly because OnOK also triggers this handler by a posted command,
    // without a real click.
    SetCheckOf(kLayoutOutput, 1);
    SetCheckOf(kStandardOutput, 0);
    ShowLayoutControls();
    // Cancelling the file choice leaves mode 1 with an empty path, a state that OnOK refuses.
    if (m_strLayoutFile.isEmpty()) OnLoad();
}

void KxSheetPropertiesDialog::OnLoad()
{
    kxw::FileDialogRecord record;
    record.kind = kxw::FileDialogRecord::Kind::Open;
    record.caption = kxsheetdlg::Text(kxsheetdlg::kLoadLayoutTitle);
    record.fileName = m_strLayoutFile.isEmpty() ? GetFileNameOf(kPropertiesLayoutDataFile) : m_strLayoutFile;
    record.directory = QFileInfo(record.fileName).absolutePath();
    record.filter = PropertiesLayoutFilter(kxsheetdlg::Text(kxsheetdlg::kLoadLayoutFilter));
    // The callback writes the chosen name into the local record. A cancelled choice empties only
    // that record, so the path chosen earlier survives.
    const bool chosen = kxw::ModalLoop::FileDialog(record, [&record] {
        record.fileName = QFileDialog::getOpenFileName(nullptr, record.caption, record.fileName, record.filter);
        return !record.fileName.isEmpty();
    });
    if (!chosen || record.fileName.isEmpty()) return;
    m_strLayoutFile = record.fileName;
    SetTextOf(kLayoutFile, m_strLayoutFile);
}

void KxSheetPropertiesDialog::Refuse(unsigned textId, int focus)
{
    // The text is passed as an argument to "%s", so a percent sign in it is not taken as a
    // placeholder.
    QueryBox(kxsheet::kModule, 0, 0, 0, QStringLiteral("%s"), kxsheetdlg::Text(textId));
    GotoDlgCtrl(focus, 0);
}

bool KxSheetPropertiesDialog::ReadScale(int id, const QString& text, double* scale)
{
    // OnOK divides by this number, so the lower limit has to be tested before the value is used.
    if (KxSheetSetup::ReadNumber(text, scale) && *scale >= KxSheetSetup::kMinValue) return true;
    Refuse(kxsheetdlg::kScaleInvalid, id);
    return false;
}

void KxSheetPropertiesDialog::OnOK()
{
    // Fetches the fields into the members; the checks below work on the members only.
    if (!UpdateData(true)) return;
    if (m_strName.trimmed().isEmpty()) {
        Refuse(kxsheetdlg::kNameMissing, kName);
        return;
    }
    double scale = 0.0;
    if (!ReadScale(kScale, m_strScale, &scale)) return;
    const unsigned type = m_pSheet->GetType();
    // Other sheet types have the vertical field hidden and get the horizontal scale for both
    // directions.
    double verticalScale = scale;
    if ((type == kSheetProfilePlan || type == kSheetCrossSection) &&
        !ReadScale(kVerticalScale, m_strScaleV, &verticalScale))
        return;
    KxDialogFeedback feedback(this);
    // The field holds the scale number, but the check takes the factor: 200 is passed as 1.0 / 200
    // = 0.005.
    if (!KxDrawBase::CheckScale(1.0 / scale, 0, feedback)) return;
    if (m_pProfileSet && m_nLayoutMode == 1) {
        if (m_strLayoutFile.isEmpty()) {
            QueryBox(kxsheet::kModule, 0, 0, 0, QStringLiteral("%s"), kxsheetdlg::Text(kxsheetdlg::kLayoutMissing));
            // Posted rather than called, so that OnOK returns first; the command then runs
            // OnLayoutOutput, which opens the file choice because the path is empty.
            PostMessage(kxm::WM_COMMAND, kxw::MakeWParam(kLayoutOutput, kxm::BN_CLICKED));
            return;
        }
        const int bands = KxSheetLayoutServices::Get().CountLayoutBands(m_strLayoutFile);
        // Each profile needs a band: 3 bands for 4 profiles are refused, 4 are enough. A negative
        // count means unknown and is let through.
        if (bands >= 0 && bands < m_pProfileSet->GetProfileCount()) {
            QueryBox(kxsheet::kModule, 0, 0, 0, kxsheetdlg::Text(kxsheetdlg::kLayoutTooFewBands), m_strLayoutFile);
            return;
        }
    }
    m_nFlags =
        KxSheetSetup::PropertyFlags(m_strOldName, m_strName, m_strOldScale, m_strScale, m_strOldScaleV, m_strScaleV,
                                    m_nOldLayoutMode, m_nLayoutMode, m_strOldLayoutFile, m_strLayoutFile);
    double params[6];
    // The first two current parameters are carried over unchanged, while the scales are the new
    // ones. The plan angle enters with its sign reversed.
    m_pSheet->GetTransParams(params);
    const double alpha = -m_pSheet->GetPlanAngle(100.0);
    KxSheetSetup::TransParams(params[0], params[1], scale, verticalScale, alpha, m_dResult);
    EndDialog(IDOK);
}

KXW_MAP(KxSheetPropertiesDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxSheetPropertiesDialog::kStandardOutput, &KxSheetPropertiesDialog::OnStandardOutput)
    .onControl(kxm::BN_CLICKED, KxSheetPropertiesDialog::kLayoutOutput, &KxSheetPropertiesDialog::OnLayoutOutput)
    .onControl(kxm::BN_CLICKED, KxSheetPropertiesDialog::kLoad, &KxSheetPropertiesDialog::OnLoad);
