// KxScaleSelDialog: template, settings, preview and commit of sizing selected symbols and texts on several plans.

#include "elements/ui/KxScaleSelDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawGeometry.h"
#include "elements/KxSymbolElement.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "selection/KxPlanUndoGroups.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <vector>

namespace kxscaleseldialog
{
// Resizes the selected symbols or texts on one or more plans, either by a factor or, for symbols,
// back to the size of their object type. LoadSettings and the click handlers keep the two mode
// members that EnableControls turns into enabled or greyed fields. The preview reads the controls
// directly and shows scaled copies for the current plan, whereas OnOK first exchanges and checks
// the data. It then opens an undo group on every checked plan before m_scaling writes to the first
// of them.
const QString kSymbolSection = QStringLiteral("ScaleSelDialog-Symb");
const QString kTextSection = QStringLiteral("ScaleSelDialog-Text");
const QString kSymbolCount = QStringLiteral("%1 ausgewählte Symbole im Plan");
const QString kTextCount = QStringLiteral("%1 ausgewählte Textelemente im Plan");
const QString kFactorTooSmall = QStringLiteral("Der Vergrößerungsfaktor muss größer als Null sein.");
constexpr unsigned kLockedCheck = 10508;

double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1, nullptr);
}

// Matches the range 1 to 3 that OnInitDialog gives the two spin controls.
bool AnchorInRange(int value)
{
    return value >= 1 && value <= 3;
}
} // namespace kxscaleseldialog

// Two separate radio groups are needed, each begun by a button marked Group: DDX_Radio numbers
// reset and factor 0 and 1 for m_nScaleMode, and own and chosen anchor 0 and 1 for m_nAnchorMode.
// Changing the order of the buttons would change the meaning of the stored settings. The ids of
// plan list and plan count come from KxDrawMultiDialog.
KXW_REGISTER_RESOURCES(KxScaleSelDialog)
{
    using namespace kxw::tpl;
    using D = KxScaleSelDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Skalieren")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(300, 170)
                            .label(D::kInfoLine, u"")
                            .at(7, 7, 160, 8)
                            .radio(D::kResetRadio, u"Größe &zurücksetzen auf Objektart", Group)
                            .at(7, 22, 160, 10)
                            .radio(D::kFactorRadio, u"&Verändern mit Faktor")
                            .at(7, 36, 100, 10)
                            .edit(D::kFactorEdit)
                            .at(110, 34, 50, 12)
                            .group(-1, u"Ankerposition")
                            .at(7, 52, 160, 62)
                            .radio(D::kOwnAnchorRadio, u"&Wie vorhanden", Group)
                            .at(14, 64, 140, 10)
                            .radio(D::kChosenAnchorRadio, u"Vertikal / &horizontal")
                            .at(14, 78, 140, 10)
                            .edit(D::kVerticalEdit)
                            .at(24, 94, 24, 12)
                            .spin(D::kVerticalSpin)
                            .at(48, 94, 10, 12)
                            .edit(D::kHorizontalEdit)
                            .at(70, 94, 24, 12)
                            .spin(D::kHorizontalSpin)
                            .at(94, 94, 10, 12)
                            .end()
                            .check(D::kRegenCheck, u"&Freistellung regenerieren")
                            .at(7, 122, 160, 10)
                            .label(KxDrawMultiDialog::kPlanList, u"Pläne")
                            .at(175, 7, 118, 120)
                            .label(KxDrawMultiDialog::kPlanCount, u"")
                            .at(175, 130, 118, 8)
                            .defButton(IDOK, u"OK")
                            .at(175, 149, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(243, 149, 50, 14));
}

KXW_MAP(KxScaleSelDialog, KxDrawMultiDialog)
    .onCommand(KxScaleSelDialog::kResetRadio, &KxScaleSelDialog::OnScaleModeClicked)
    .onCommand(KxScaleSelDialog::kFactorRadio, &KxScaleSelDialog::OnScaleModeClicked)
    .onCommand(KxScaleSelDialog::kOwnAnchorRadio, &KxScaleSelDialog::OnAnchorModeClicked)
    .onCommand(KxScaleSelDialog::kChosenAnchorRadio, &KxScaleSelDialog::OnAnchorModeClicked)
    .onCommand(KxScaleSelDialog::kRegenCheck, &KxScaleSelDialog::OnValuesChanged)
    .onControl(kxm::EN_CHANGE, KxScaleSelDialog::kFactorEdit, &KxScaleSelDialog::OnValuesChanged)
    .onControl(kxm::EN_CHANGE, KxScaleSelDialog::kVerticalEdit, &KxScaleSelDialog::OnValuesChanged)
    .onControl(kxm::EN_CHANGE, KxScaleSelDialog::kHorizontalEdit, &KxScaleSelDialog::OnValuesChanged);

// The settings are loaded before Create because OnInitDialog transfers the members into the
// controls.
KxScaleSelDialog::KxScaleSelDialog(kxw::Wnd* view, KxDrawSheet* sheet, bool symbols)
    : KxDrawMultiDialog(view, sheet, kTemplateId), m_symbols(symbols), m_scaling(symbols, KxCoreServices::Get())
{
    LoadSettings();
    Create(kTemplateId, view);
}

KxScaleSelDialog::~KxScaleSelDialog() = default;

// Refuses before building a window when the current plan has no selected element of the wanted
// kind. A dialog whose window could not be created is destroyed by its unique_ptr on the way out.
std::unique_ptr<KxScaleSelDialog> KxScaleSelDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, bool symbols,
                                                          KxFeedback& feedback)
{
    if (!sheet || !(symbols ? sheet->HasSelSymbol() : sheet->HasSelText())) return nullptr;
    auto dialog = std::make_unique<KxScaleSelDialog>(view, sheet, symbols);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(symbols ? kSymbolTaskId : kTextTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

QString KxScaleSelDialog::Section() const
{
    return m_symbols ? kxscaleseldialog::kSymbolSection : kxscaleseldialog::kTextSection;
}

void KxScaleSelDialog::LoadSettings()
{
    using kxscaleseldialog::AnchorInRange;
    // The two kinds store different keys: symbols have the reset mode and the gap option, texts
    // have the anchor choice. Members without a key keep their initial values.
    if (m_symbols) {
        KxDialog::LoadINI(QStringLiteral("SCALEMODE"), &m_nScaleMode);
        KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_strFactor);
        KxDialog::LoadINI(QStringLiteral("REGENGAPS"), &m_bRegenGaps);
    } else {
        KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_strFactor);
        KxDialog::LoadINI(QStringLiteral("ALIGN"), &m_nAnchorMode);
        KxDialog::LoadINI(QStringLiteral("VTALIGN"), &m_nVertical);
        KxDialog::LoadINI(QStringLiteral("HZALIGN"), &m_nHorizontal);
    }
    LoadINI(1, Section());
    // Brings stored values into the range the controls can show, before the first data exchange.
    // For example, a scale mode of 5 becomes 1, the factor, and a horizontal anchor of 4 becomes
    // 1.
    if (m_bRegenGaps > 1) m_bRegenGaps = 1;
    if (m_nAnchorMode > 1) m_nAnchorMode = 0;
    if (!AnchorInRange(m_nVertical)) m_nVertical = 1;
    if (!AnchorInRange(m_nHorizontal)) m_nHorizontal = 1;
    if (m_nScaleMode != 0) m_nScaleMode = 1;
    // Texts can be scaled by factor only and have no gaps to regenerate. Fixing both members here
    // keeps the disabled radio buttons and the check box in a state that agrees with what OnOK
    // does.
    if (!m_symbols) {
        m_nScaleMode = 1;
        m_bRegenGaps = 0;
    }
}

// Accepts a plan if it has at least one selected element of the dialog's kind. The second
// parameter is not used and nothing is written through it.
int KxScaleSelDialog::CanProcessSheet(KxDrawSheet* sheet, int*)
{
    if (!sheet) return 0;
    return m_symbols ? sheet->HasSelSymbol() : sheet->HasSelText();
}

bool KxScaleSelDialog::OnInitDialog()
{
    if (!KxDrawMultiDialog::OnInitDialog()) return false;
    ShowSelectedCount();
    for (int spinId : {kVerticalSpin, kHorizontalSpin})
        if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(spinId))) spin->SetRange(1, 3);
    UpdateData(false);
    // Raised after the fields are filled, so that their own EN_CHANGE messages do not count as
    // user input.
    m_bReady = true;
    EnableControls();
    InitDraw(0);
    PostMessage(kxm::WM_COMMAND, kxscaleseldialog::kLockedCheck, 0);
    return true;
}

// Filling the edit fields triggers OnValuesChanged, so notifications are held back during the
// exchange. Restoring the former value matters for the first call, made while the dialog is not
// ready yet.
void KxScaleSelDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawMultiDialog::DoDataExchange(dx);
    const bool ready = m_bReady;
    m_bReady = false;
    kxw::DDX_Radio(dx, kResetRadio, m_nScaleMode);
    kxw::DDX_Text(dx, kFactorEdit, m_strFactor);
    kxw::DDX_Radio(dx, kOwnAnchorRadio, m_nAnchorMode);
    kxw::DDX_Text(dx, kVerticalEdit, m_nVertical);
    kxw::DDX_Text(dx, kHorizontalEdit, m_nHorizontal);
    kxw::DDX_Check(dx, kRegenCheck, m_bRegenGaps);
    m_bReady = ready;
}

// Derives everything from m_symbols, m_nScaleMode and m_nAnchorMode, not from the buttons, so
// those members must be up to date before the call. A text dialog with the chosen anchor, for
// instance, has the factor and all four anchor fields enabled but reset and gap option disabled.
void KxScaleSelDialog::EnableControls()
{
    const auto enable = [this](int id, bool on) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
    };
    enable(kResetRadio, m_symbols);
    enable(kRegenCheck, m_symbols);
    enable(kFactorEdit, m_nScaleMode == 1);
    enable(kOwnAnchorRadio, !m_symbols);
    enable(kChosenAnchorRadio, !m_symbols);
    const bool anchors = !m_symbols && m_nAnchorMode == 1;
    for (int id : {kVerticalEdit, kVerticalSpin, kHorizontalEdit, kHorizontalSpin})
        enable(id, anchors);
}

void KxScaleSelDialog::ShowSelectedCount()
{
    using namespace kxscaleseldialog;
    const std::int64_t count = m_pSheet ? m_pSheet->GetSelectedCount(m_symbols ? kDrawSymbol : kDrawText) : 0;
    SetDlgItemText(kInfoLine, (m_symbols ? kSymbolCount : kTextCount).arg(count));
}

void KxScaleSelDialog::OnScaleModeClicked()
{
    // Takes the state from the button itself, without parsing the other fields as UpdateData
    // would. If the button is missing, the mode stays as it was.
    if (auto* reset = GetDlgItemAs<kxw::Button>(kResetRadio)) m_nScaleMode = reset->GetCheck() == 1 ? 0 : 1;
    EnableControls();
    NotifyChanged(0, nullptr);
}

void KxScaleSelDialog::OnAnchorModeClicked()
{
    if (auto* own = GetDlgItemAs<kxw::Button>(kOwnAnchorRadio)) m_nAnchorMode = own->GetCheck() == 1 ? 0 : 1;
    EnableControls();
    NotifyChanged(0, nullptr);
}

void KxScaleSelDialog::OnValuesChanged()
{
    // Drops the messages raised while the program itself fills the fields.
    if (!m_bReady) return;
    NotifyChanged(0, nullptr);
}

// Symbols always give 0, which OnOK accepts as valid. For texts the present field contents are
// examined, and a negative code means a value out of range; the focus then moves just on request,
// so that OnOK can point at the wrong field while the preview leaves the cursor alone.
int KxScaleSelDialog::GetAnchor(bool moveFocus)
{
    if (m_symbols) return 0;
    const auto* own = GetDlgItemAs<kxw::Button>(kOwnAnchorRadio);
    const int chosen = own && own->GetCheck() == 1 ? 0 : 1;
    const int vertical = static_cast<int>(GetDlgItemInt(kVerticalEdit));
    const int horizontal = static_cast<int>(GetDlgItemInt(kHorizontalEdit));
    KxSymbolTextScaling::WrongField wrong = KxSymbolTextScaling::kNoWrongField;
    const int code = KxSymbolTextScaling::AnchorCode(chosen, vertical, horizontal, &wrong);
    if (code < 0 && moveFocus)
        GotoCtrl(wrong == KxSymbolTextScaling::kHorizontalField ? kHorizontalEdit : kVerticalEdit);
    return code;
}

// The reset button counts for symbols alone and yields the marker kResetFactor instead of a number
// from the edit field. The value is read afresh for each preview, because m_strFactor is not
// updated while the user types.
double KxScaleSelDialog::CurrentFactor() const
{
    const auto* reset = GetDlgItemAs<kxw::Button>(kResetRadio);
    if (m_symbols && reset && reset->GetCheck() == 1) return KxSymbolTextScaling::kResetFactor;
    return kxscaleseldialog::Number(GetDlgItemText(kFactorEdit));
}

void KxScaleSelDialog::ChangeSheet(KxDrawSheet* sheet)
{
    // The base class has to switch first, since the count is then taken from m_pSheet and would
    // otherwise belong to the previous plan.
    KxDrawMultiDialog::ChangeSheet(sheet);
    ShowSelectedCount();
    NotifyChanged(0, nullptr);
}

void KxScaleSelDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    // Cleared before the early return, so no bounds of an earlier preview survive. They are
    // collected even with a null `dc`, where the call serves for measuring only.
    m_rcMinMax.SetRectEmpty();
    if (!m_pSheet || !GetSafeHwnd()) return;
    const std::vector<tagDRAWDESC*> copies = m_scaling.PreviewCopies(*m_pSheet, CurrentFactor(), GetAnchor(false));
    for (tagDRAWDESC* copy : copies) {
        if (dc) DrawElement(copy, dc, view, origin, colour, clip);
        KxRect box;
        box.SetRectEmpty();
        KxDrawGeometry::GetMinMaxOfElement(copy, &box, 0.0);
        if (!box.IsRectEmpty()) m_rcMinMax.AddRect(box);
        // The copies belong to this method once PreviewCopies has returned them; the vector holds
        // plain pointers and frees nothing itself.
        KxDrawBase::FreeElement(copy);
    }
}

void KxScaleSelDialog::OnOK()
{
    if (!UpdateData(true)) return;
    double factor = kxscaleseldialog::Number(m_strFactor);
    // The lower limit applies to factor mode alone, so a leftover "0" in the greyed field does not
    // stop a reset to the object type's size.
    if (m_nScaleMode == 1 && factor < KxSymbolTextScaling::kSmallestFactor) {
        GotoCtrl(kFactorEdit);
        Feedback().Ask(KxSymbolElement::Module(), kTemplateId, KxSymbolElement::kWarningPicture, 0,
                       QStringLiteral("%s"), kxscaleseldialog::kFactorTooSmall);
        return;
    }
    // Replaces the typed number after the check, giving Apply the same marker that CurrentFactor
    // passes to the preview.
    if (m_symbols && m_nScaleMode == 0) factor = KxSymbolTextScaling::kResetFactor;
    const int anchor = GetAnchor(true);
    if (anchor < 0) return;
    const std::vector<KxDrawSheet*> sheets = CheckedSheets();
    std::vector<KxPlanUndoGroups::Plan> groups;
    // The group size is determined for each plan beforehand, while the selection is still
    // unchanged, because every group must be opened before the first write.
    for (KxDrawSheet* sheet : sheets)
        groups.push_back({sheet->GetUndo(1), m_scaling.GroupSize(*sheet)});
    // Every plan's group is open before anything is written: a plan that refuses its group leaves all as they were.
    if (!KxPlanUndoGroups::OpenAll(groups, GetUndoGroupID(), Feedback())) return;
    // Index into `groups`, advanced together with GetNextSheet. This holds only as long as
    // CheckedSheets and GetNextSheet deliver the same plans in the same order: with three checked
    // plans, the second one visited has to be the one whose undo object is in groups[1].
    std::size_t plan = 0;
    for (KxDrawSheet* sheet = GetNextSheet(true, true); sheet && plan < groups.size();
         sheet = GetNextSheet(false, true), ++plan) {
        ShowSelectedCount();
        m_scaling.Apply(*sheet, factor, anchor, m_bRegenGaps != 0, Feedback());
        // Closed right after its own plan is written, so that plan's changes form one finished
        // undo group before the next plan's turn.
        KxPlanUndoGroups::Close(groups[plan].undo);
    }
    FinishDone();
}
