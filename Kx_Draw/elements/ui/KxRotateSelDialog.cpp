// KxRotateSelDialog: template, settings, reference line, preview and commit of aligning selected symbols and texts.

#include "elements/ui/KxRotateSelDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawGeometry.h"
#include "elements/KxSymbolElement.h"
#include "elements/KxSymbolTextScaling.h"
#include "objects/KxLineTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <vector>

namespace kxrotateseldialog
{
// Turns the selected symbols or texts of one plan from a modeless window that previews the result
// before anything is written. Start checks the selection and builds the dialog; its handlers then
// report changes through NotifyChanged, and Draw recomputes turned copies from what the controls
// hold at that moment. A clicked polyline is remembered in m_pReference, while ApplyModeRule
// derives from it the owned line that m_alignment follows. OnOK takes the fields over with
// UpdateData, refuses unusable input with the window still open, and otherwise applies the
// rotations and saves the settings.
const QString kSymbolSection = QStringLiteral("RotateSelDialog-Symb");
const QString kTextSection = QStringLiteral("RotateSelDialog-Text");
const QString kSymbolCaption = QStringLiteral("Symbole ausrichten");
const QString kTextCaption = QStringLiteral("Texte ausrichten");
const QString kSymbolCount = QStringLiteral("%1 ausgewählte Symbole im Plan");
/// The application's line type the preview draws the reference line in.
constexpr int kReferenceLineType = 4;
const QString kTextCount = QStringLiteral("%1 ausgewählte Textelemente im Plan");
// The position in this list is the mode number: OnInitDialog selects entry m_nMode and
// OnModeChanged stores the selected index back. The order must therefore match the mode constants
// of KxSymbolTextAlignment, and LoadSettings must accept exactly the indices 0 to 3.
const QString kModes =
    QStringLiteral("Absolute Ausrichtung|Relative Drehung|Ausrichten an Polylinie|Ausrichten an Spline");
const QString kNoReference = QStringLiteral("Die Bezugslinie wurde noch nicht ausgewählt (Polylinie anklicken).");
const QString kZeroTurn = QStringLiteral("Eine relative Drehung von 0.0 ist wirkungslos.");
constexpr unsigned kLockedCheck = 10508;

double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1, nullptr);
}
} // namespace kxrotateseldialog

// The caption and the info line stay empty here because they depend on symbols or texts and are
// set in OnInitDialog. The hint and the angle field share one place in the layout, so
// ApplyModeRule must show one and hide the other. kOwnAnchorRadio starts the radio group, which
// makes it index 0 and kChosenAnchorRadio index 1 for DDX_Radio.
KXW_REGISTER_RESOURCES(KxRotateSelDialog)
{
    using namespace kxw::tpl;
    using D = KxRotateSelDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(190, 150)
                            .label(D::kInfoLine, u"")
                            .at(7, 7, 176, 8)
                            .dropList(D::kModeBox)
                            .at(7, 20, 120, 80)
                            .label(D::kHint, u"Aktivieren Sie die gewünschte Polylinie")
                            .at(7, 38, 176, 8)
                            .label(D::kAngleLabel, u"&Drehung (°)")
                            .at(7, 40, 60, 8)
                            .edit(D::kAngleEdit)
                            .at(70, 38, 50, 12)
                            .group(-1, u"Ankerposition")
                            .at(7, 56, 176, 62)
                            .radio(D::kOwnAnchorRadio, u"&Wie vorhanden", Group)
                            .at(14, 68, 140, 10)
                            .radio(D::kChosenAnchorRadio, u"Vertikal / &horizontal")
                            .at(14, 82, 140, 10)
                            .edit(D::kVerticalEdit)
                            .at(24, 98, 24, 12)
                            .spin(D::kVerticalSpin)
                            .at(48, 98, 10, 12)
                            .edit(D::kHorizontalEdit)
                            .at(70, 98, 24, 12)
                            .spin(D::kHorizontalSpin)
                            .at(94, 98, 10, 12)
                            .end()
                            .defButton(IDOK, u"OK")
                            .at(76, 129, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(133, 129, 50, 14));
}

KXW_MAP(KxRotateSelDialog, KxDrawDialog)
    .onControl(kxm::CBN_SELCHANGE, KxRotateSelDialog::kModeBox, &KxRotateSelDialog::OnModeChanged)
    .onCommand(KxRotateSelDialog::kOwnAnchorRadio, &KxRotateSelDialog::OnAnchorModeClicked)
    .onCommand(KxRotateSelDialog::kChosenAnchorRadio, &KxRotateSelDialog::OnAnchorModeClicked)
    .onControl(kxm::EN_CHANGE, KxRotateSelDialog::kAngleEdit, &KxRotateSelDialog::OnValuesChanged)
    .onControl(kxm::EN_CHANGE, KxRotateSelDialog::kVerticalEdit, &KxRotateSelDialog::OnValuesChanged)
    .onControl(kxm::EN_CHANGE, KxRotateSelDialog::kHorizontalEdit, &KxRotateSelDialog::OnValuesChanged);

// Sheet and settings have to be in place before Create, since OnInitDialog reads m_pSheet for the
// count and copies the loaded values into the controls.
KxRotateSelDialog::KxRotateSelDialog(kxw::Wnd* view, KxDrawSheet* sheet, bool symbols)
    : KxDrawDialog(kTemplateId, view), m_symbols(symbols), m_alignment(symbols)
{
    SetSheet(sheet);
    LoadSettings();
    Create(kTemplateId, view);
}

KxRotateSelDialog::~KxRotateSelDialog()
{
    // The reference line is a raw owned pointer, so it has to be released by hand.
    FreeReferenceLine();
}

// The address of `feedback` is kept in the dialog, so the object must outlive it. When no window
// came into being, returning null also destroys the half-built dialog through its unique_ptr.
std::unique_ptr<KxRotateSelDialog> KxRotateSelDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, bool symbols,
                                                            KxFeedback& feedback)
{
    if (!sheet || !(symbols ? sheet->HasSelSymbol() : sheet->HasSelText())) return nullptr;
    auto dialog = std::make_unique<KxRotateSelDialog>(view, sheet, symbols);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(symbols ? kSymbolTaskId : kTextTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

KxFeedback& KxRotateSelDialog::Feedback() const
{
    // Messages go to the default feedback as long as none was set, which is the case during
    // construction, because Start calls SetFeedback afterwards.
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

QString KxRotateSelDialog::Section() const
{
    return m_symbols ? kxrotateseldialog::kSymbolSection : kxrotateseldialog::kTextSection;
}

void KxRotateSelDialog::LoadSettings()
{
    KxDialog::LoadINI(QStringLiteral("MODE"), &m_nMode);
    KxDialog::LoadINI(QStringLiteral("ANGLE"), &m_strAngle);
    // Symbols have no anchor choice, so these keys are left out for them and the members keep
    // their valid defaults 0, 1 and 1.
    if (!m_symbols) {
        KxDialog::LoadINI(QStringLiteral("ALIGN"), &m_nAnchorMode);
        KxDialog::LoadINI(QStringLiteral("VTALIGN"), &m_nVertical);
        KxDialog::LoadINI(QStringLiteral("HZALIGN"), &m_nHorizontal);
    }
    LoadINI(1, Section());
    // Stored values may be out of range, so they are corrected before a control sees them. A
    // stored mode of 7, for example, has no list entry and becomes 1, the relative turn; a
    // vertical anchor of 0 becomes 1, the lower end of the spin range.
    if (m_nMode < 0 || m_nMode > 3) m_nMode = 1;
    if (m_nAnchorMode > 1) m_nAnchorMode = 0;
    if (m_nVertical < 1 || m_nVertical > 3) m_nVertical = 1;
    if (m_nHorizontal < 1 || m_nHorizontal > 3) m_nHorizontal = 1;
}

bool KxRotateSelDialog::OnInitDialog()
{
    using namespace kxrotateseldialog;
    KxDrawDialog::OnInitDialog();
    SetWindowText(m_symbols ? kSymbolCaption : kTextCaption);
    const std::int64_t count = m_pSheet ? m_pSheet->GetSelectedCount(m_symbols ? kDrawSymbol : kDrawText) : 0;
    SetDlgItemText(kInfoLine, (m_symbols ? kSymbolCount : kTextCount).arg(count));
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kModeBox)) {
        for (const QString& mode : kModes.split(u'|'))
            box->AddString(mode);
        box->SetCurSel(m_nMode);
    }
    for (int spinId : {kVerticalSpin, kHorizontalSpin})
        if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(spinId))) spin->SetRange(1, 3);
    UpdateData(false);
    // Up to here the change messages caused by filling the edit fields are ignored by
    // OnValuesChanged. The rules for visible and enabled controls follow after UpdateData, once
    // the fields have their contents.
    m_bReady = true;
    ApplyModeRule();
    EnableAnchors();
    InitDraw(0);
    // Posted rather than sent, so the command waits in the message queue until this initialisation
    // has returned.
    PostMessage(kxm::WM_COMMAND, kLockedCheck, 0);
    return true;
}

// Writing text into an edit field raises EN_CHANGE, which would report a change while only some of
// the fields are transferred. The flag is lowered for the exchange and then put back to its former
// value instead of true, so the first exchange in OnInitDialog does not switch notifications on
// too early.
void KxRotateSelDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    const bool ready = m_bReady;
    m_bReady = false;
    kxw::DDX_Text(dx, kAngleEdit, m_strAngle);
    kxw::DDX_Radio(dx, kOwnAnchorRadio, m_nAnchorMode);
    kxw::DDX_Text(dx, kVerticalEdit, m_nVertical);
    kxw::DDX_Text(dx, kHorizontalEdit, m_nHorizontal);
    m_bReady = ready;
}

void KxRotateSelDialog::FreeReferenceLine()
{
    if (m_pReferenceLine) KxDrawBase::FreeElement(m_pReferenceLine);
    m_pReferenceLine = nullptr;
    // m_alignment was given the same pointer, so it must forget the line together with the owner
    // or it would go on using freed memory.
    m_alignment.SetReference(nullptr);
}

void KxRotateSelDialog::ApplyModeRule()
{
    // Relies on the two line modes having the highest numbers. The angle is hidden just when a
    // line mode has no clicked polyline yet; with a reference it reappears, because it then counts
    // in addition to the line's direction.
    const bool alongLine = m_nMode >= KxSymbolTextAlignment::kAlongLine;
    const bool showAngle = !alongLine || m_pReference;
    // The old line is released on each call, even when the new mode needs none. m_pReference is
    // kept, so going from a line mode to the relative turn and back rebuilds the line without
    // another click.
    FreeReferenceLine();
    if (alongLine && m_pReference) {
        // The spline is calculated with the sheet's horizontal scale; the other line mode takes a
        // plain copy. Working on an own element lets the line type below be replaced without
        // touching the polyline in the plan.
        m_pReferenceLine = m_nMode == KxSymbolTextAlignment::kAlongSpline && m_pSheet
                               ? KxDrawSheet::CalculateSpline(m_pReference, m_pSheet->GetHzScale())
                               : KxDrawBase::CopyElement(m_pReference, 0);
        m_alignment.SetReference(m_pReferenceLine);
        KxLineTypes* lineTypes = KxCoreServices::Get().GetLineTypes();
        if (m_pReferenceLine && lineTypes)
            m_pReferenceLine->pResource = lineTypes->GetLineType(kxrotateseldialog::kReferenceLineType, 0);
    }
    const auto show = [this](int id, bool on) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(on ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    show(kAngleLabel, showAngle);
    show(kAngleEdit, showAngle);
    show(kHint, !showAngle);
    NotifyChanged(0, nullptr);
}

void KxRotateSelDialog::EnableAnchors()
{
    const auto enable = [this](int id, bool on) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
    };
    enable(kOwnAnchorRadio, !m_symbols);
    enable(kChosenAnchorRadio, !m_symbols);
    // The four fields matter just for texts with "Vertikal / horizontal" chosen. The test uses
    // m_nAnchorMode, so a handler has to update that member before calling this method.
    const bool anchors = !m_symbols && m_nAnchorMode == 1;
    for (int id : {kVerticalEdit, kVerticalSpin, kHorizontalEdit, kHorizontalSpin})
        enable(id, anchors);
}

void KxRotateSelDialog::OnModeChanged()
{
    // GetCurSel returns -1 when nothing is selected; the former mode then stays in force.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kModeBox); box && box->GetCurSel() >= 0) m_nMode = box->GetCurSel();
    ApplyModeRule();
}

void KxRotateSelDialog::OnAnchorModeClicked()
{
    // Reads the button directly instead of calling UpdateData, so a half-typed number in another
    // field is not parsed on this click.
    if (auto* own = GetDlgItemAs<kxw::Button>(kOwnAnchorRadio)) m_nAnchorMode = own->GetCheck() == 1 ? 0 : 1;
    EnableAnchors();
    NotifyChanged(0, nullptr);
}

void KxRotateSelDialog::OnValuesChanged()
{
    if (m_bReady) NotifyChanged(0, nullptr);
}

// Works on the present contents of the controls, not on the members, so the preview can follow
// typing. Draw passes false, as moving the focus during a redraw would disturb the user's input;
// OnOK passes true to lead the user to the wrong field.
int KxRotateSelDialog::GetAnchor(bool moveFocus)
{
    if (m_symbols) return 0;
    const auto* own = GetDlgItemAs<kxw::Button>(kOwnAnchorRadio);
    const int chosen = own && own->GetCheck() == 1 ? 0 : 1;
    KxSymbolTextScaling::WrongField wrong = KxSymbolTextScaling::kNoWrongField;
    const int code = KxSymbolTextScaling::AnchorCode(chosen, static_cast<int>(GetDlgItemInt(kVerticalEdit)),
                                                     static_cast<int>(GetDlgItemInt(kHorizontalEdit)), &wrong);
    if (code < 0 && moveFocus)
        GotoCtrl(wrong == KxSymbolTextScaling::kHorizontalField ? kHorizontalEdit : kVerticalEdit);
    return code;
}

// m_strAngle changes only with a data exchange and may lag behind the field, hence the direct read
// for the preview.
double KxRotateSelDialog::CurrentAngle() const
{
    return kxrotateseldialog::Number(GetDlgItemText(kAngleEdit));
}

void KxRotateSelDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                    tagDRAWDESC* element)
{
    // While an import dialog is open, clicks belong to it and must not change the reference line.
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (m_nMode < KxSymbolTextAlignment::kAlongLine || flags != 1 || !m_pSheet) return;
    // A polyline handed over with the click is used as it is. With another element or none, the
    // sheet is searched for a polyline near the point, so a symbol lying over the line does not
    // prevent picking it. A click that finds nothing leaves the earlier reference alone.
    tagDRAWDESC* line = element && element->nType == kDrawPolyline
                            ? element
                            : m_pSheet->ActivateItem(x, y, tolerance, kDrawPolyline, 1.0, 0);
    if (!line) return;
    m_pReference = line;
    ApplyModeRule();
}

void KxRotateSelDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                             const QRegion* clip)
{
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    // The bounds are rebuilt from the copies on every call, also when `dc` is null and nothing is
    // drawn. Early returns therefore leave an empty rectangle instead of the previous one.
    m_rcMinMax.SetRectEmpty();
    if (!m_pSheet || !GetSafeHwnd()) return;
    const std::vector<tagDRAWDESC*> copies =
        m_alignment.PreviewCopies(*m_pSheet, CurrentAngle(), m_nMode, GetAnchor(false));
    for (tagDRAWDESC* copy : copies) {
        if (dc) DrawElement(copy, dc, view, origin, colour, clip);
        KxRect box;
        box.SetRectEmpty();
        KxDrawGeometry::GetMinMaxOfElement(copy, &box, 0.0);
        if (!box.IsRectEmpty()) m_rcMinMax.AddRect(box);
        // PreviewCopies hands its elements over to the caller, so each must be freed after its
        // last use, here after measuring.
        KxDrawBase::FreeElement(copy);
    }
    if (dc && m_pReferenceLine && m_nMode >= KxSymbolTextAlignment::kAlongLine)
        DrawElement(m_pReferenceLine, dc, view, origin, colour, clip);
}

void KxRotateSelDialog::OnOK()
{
    using namespace kxrotateseldialog;
    if (!UpdateData(true)) return;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kModeBox); box && box->GetCurSel() >= 0) m_nMode = box->GetCurSel();
    const QString module = KxSymbolElement::Module();
    // Tests the derived line and not m_pReference, so a spline calculation that yielded nothing is
    // refused as well.
    if (m_nMode >= KxSymbolTextAlignment::kAlongLine && !m_pReferenceLine) {
        GotoCtrl(kModeBox);
        Feedback().Ask(module, kTemplateId, KxSymbolElement::kWarningPicture, 0, QStringLiteral("%s"), kNoReference);
        return;
    }
    const double angle = Number(m_strAngle);
    // Zero is refused for the relative mode alone, since 0.0 is a valid absolute direction. With
    // the defaults, mode 1 and the text "0.0", the angle becomes 0 and the warning appears until
    // the user enters a turn.
    if (m_nMode == KxSymbolTextAlignment::kRelative && std::abs(angle) < KxSymbolTextAlignment::kSmallestTurn) {
        GotoCtrl(kAngleEdit);
        Feedback().Ask(module, kTemplateId, KxSymbolElement::kWarningPicture, 0, QStringLiteral("%s"), kZeroTurn);
        return;
    }
    const int anchor = GetAnchor(true);
    if (anchor < 0 || !m_pSheet) return;
    const KxSymbolTextAlignment::Rotations rotations = m_alignment.BuildRotations(*m_pSheet, angle, m_nMode);
    // Checked before Apply, so a selection without a single turnable element changes nothing and
    // the window stays open.
    if (rotations.count == 0) {
        Feedback().Ask(module, kTemplateId, KxSymbolElement::kWarningPicture, 0, QStringLiteral("%s"),
                       KxSymbolElement::LockedText());
        return;
    }
    // GetAnchor yields 0 for symbols, which passes the range check above; Apply gets -1 in its
    // place, so that 0 is not taken for a chosen anchor code.
    KxSymbolTextAlignment::Apply(*m_pSheet, rotations, m_symbols ? -1 : anchor);
    SaveINI(1);
    EndTask();
    PostNcDestroy();
}
