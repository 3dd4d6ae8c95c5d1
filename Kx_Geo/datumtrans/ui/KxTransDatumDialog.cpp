/*
 * Runs the modal dialog in which the user picks the target system, the treatment of the heights
 * and the report for a change of datum. Registering the resources also installs AskTransDatum,
 * which opens the dialog on the decision object it is given. OnInitDialog and OnTarget lead to the
 * same three steps: show the target's texts, harvest the NTv2 entries, refill the height list. The
 * target being worked on stays in m_target; the decision receives target, mode, shift and report
 * together at the end of OnOK, so cancelling writes none of them.
 */
#include "datumtrans/ui/KxTransDatumDialog.h"

#include "api/KxDatum.h"
#include "datumtrans/KxNTv2Harvest.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "datumtrans/KxTransDatumDecision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxNumberField.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWnd.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

namespace kxtransdatumdialog
{
using Dialog = KxTransDatumDialog;
/// The info texts of each side: datum, ellipsoid, projection and reference longitude (GetInfo kinds 1 to 4).
constexpr unsigned kStartIds[4] = {Dialog::kStartDatum, Dialog::kStartEllipsoid, Dialog::kStartProjection,
                                   Dialog::kStartLongitude};
// Both id lists follow the order of the GetInfo kinds, because ShowInfo writes the text of kind n
// to entry n - 1.
constexpr unsigned kTargetIds[4] = {Dialog::kTargetDatum, Dialog::kTargetEllipsoid, Dialog::kTargetProjection,
                                    Dialog::kTargetLongitude};
/// The definition sheet with all its pages, opened on the first.
constexpr unsigned kAllPages = 15;
constexpr unsigned kFirstPage = 1;
constexpr unsigned kNoticePicture = 1055;

// The position of a text in this list is its height mode: FillHeights compares the position with
// the mode constants and stores it as item data, so the texts must not be reordered on their own.
QString HeightItems()
{
    return QStringLiteral("Beibehalten|Transformieren|Verschieben um (m)");
}

void AskForStart(KxFeedback& feedback)
{
    feedback.Ask(QStringLiteral("DatumDlg"), 0, kNoticePicture, 0,
                 QStringLiteral("Definieren Sie bitte das Startsystem zuerst"));
}

// The dialog lives only for this call; OnOK has filled the decision before DoModal returns IDOK,
// and any other result counts as no answer.
bool AskTransDatum(KxTransDatumDecision& decision)
{
    KxTransDatumDialog dialog(decision, nullptr);
    return dialog.DoModal() == IDOK;
}
} // namespace kxtransdatumdialog

KXW_REGISTER_RESOURCES(KxTransDatumDialog)
{
    using Dialog = KxTransDatumDialog;
    kxw::Dlg d(KxTransDatumDecision::kTemplateId, u"Datums-Transformation");
    d.font(u"Microsoft Sans Serif", 8).size(300, 150);
    d.label(-1, u"Startsystem").at(7, 8, 140, 8);
    d.button(Dialog::kTargetButton, u"&Zielsystem...").at(153, 4, 70, 14);
    // The four rows lie 12 units apart, at 24, 36, 48 and 60. Their labels start empty and get
    // their texts from ShowInfo.
    for (int row = 0; row < 4; ++row) {
        d.label(int(kxtransdatumdialog::kStartIds[row]), QString()).at(7, 24 + 12 * row, 140, 8);
        d.label(int(kxtransdatumdialog::kTargetIds[row]), QString()).at(153, 24 + 12 * row, 140, 8);
    }
    d.group(-1, u"Optionen").at(4, 76, 292, 44).end();
    d.label(Dialog::kHeightsLabel, u"&Höhen").at(10, 90, 40, 8);
    d.combo(Dialog::kHeights, kxw::tpl::Style(kxw::ws::CbsDropDownList)).at(52, 88, 100, 60);
    d.edit(Dialog::kShift).at(158, 88, 50, 12);
    d.check(Dialog::kReport, u"&Protokoll erstellen", kxw::tpl::TabStop).at(10, 105, 120, 10);
    d.defButton(IDOK, u"OK").at(182, 128, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(242, 128, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    // The dialog answers the decision from now on, as the library's user interface registers.
    KxTransDatumDialog::Install();
}

KXW_MAP(KxTransDatumDialog, KxDialog)
    .onCommand(KxTransDatumDialog::kTargetButton, &KxTransDatumDialog::OnTarget)
    .onControl(kxm::CBN_SELCHANGE, KxTransDatumDialog::kHeights, &KxTransDatumDialog::OnHeights);

KxTransDatumDialog::KxTransDatumDialog(KxTransDatumDecision& decision, kxw::Wnd* parent)
    : KxDialog(KxTransDatumDecision::kTemplateId, parent), m_decision(decision)
{}

KxTransDatumDialog::~KxTransDatumDialog() = default;

// The proposed target must exist before its texts are shown and before the height list is filled,
// since the list asks the decision whether this target allows a transformation.
bool KxTransDatumDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetWindowText(m_decision.GetText());
    ShowInfo(m_decision.GetStart(), kxtransdatumdialog::kStartIds);
    // The neighbouring zone is proposed at once, so that a change of zone needs no visit to the definition sheet.
    if (m_decision.IsZoneChange()) m_target = m_decision.ProposeTarget();
    ShowInfo(m_target.get(), kxtransdatumdialog::kTargetIds);
    HarvestNTv2();
    // A change of zone keeps the reference system, so the heights stay as they are.
    for (const unsigned id : {unsigned(kHeightsLabel), unsigned(kHeights), unsigned(kShift)})
        ShowItem(id, !m_decision.IsZoneChange());
    // This has to follow the loop above: the loop shows the shift field for any change that is not
    // one of zone, and FillHeights then hides it again through OnHeights unless shifting is
    // selected.
    FillHeights(KxTransDatumDecision::kHeightsKept);
    return true;
}

void KxTransDatumDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kShift, m_shift);
    kxw::DDX_Check(dx, kReport, m_report);
}

void KxTransDatumDialog::ShowItem(unsigned id, bool show)
{
    if (kxw::Wnd* item = GetDlgItem(int(id))) item->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

// A null datum blanks the four texts, which is how a side that is not yet defined appears.
void KxTransDatumDialog::ShowInfo(const KxDatum* datum, const unsigned ids[4])
{
    for (unsigned kind = 1; kind <= 4; ++kind)
        SetDlgItemText(int(ids[kind - 1]), datum ? datum->GetInfo(kind) : QString());
}

// Rebuilds the list from scratch, since the offered items depend on the target. The final call of
// OnHeights brings the shift field into line with the new selection.
void KxTransDatumDialog::FillHeights(int mode)
{
    auto* list = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kHeights));
    if (!list) return;
    list->ResetContent();
    const QStringList items = kxtransdatumdialog::HeightItems().split(u'|');
    for (int item = 0; item < items.size(); ++item) {
        // Transforming is left out without a target, or when the decision does not offer it for
        // this one.
        if (item == KxTransDatumDecision::kHeightsTransformed &&
            (!m_target || !m_decision.OffersHeightMode(*m_target, item)))
            continue;
        const int index = list->AddString(items[item]);
        // The index in the list can differ from the mode once an item is left out: without the
        // second text, the third one sits at index 1 but still carries mode 2.
        list->SetItemData(index, item);
        if (item == mode) list->SetCurSel(index);
    }
    if (list->GetCurSel() < 0) list->SetCurSel(0);
    OnHeights();
}

int KxTransDatumDialog::SelectedHeightMode() const
{
    const auto* list = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(kHeights));
    const int index = list ? list->GetCurSel() : -1;
    return index < 0 ? KxTransDatumDecision::kHeightsKept : static_cast<int>(list->GetItemData(index));
}

void KxTransDatumDialog::OnHeights()
{
    ShowItem(kShift, !m_decision.IsZoneChange() && SelectedHeightMode() == KxTransDatumDecision::kHeightsShifted);
}

// Opens the definition sheet on a separate proposal, so that m_target is replaced only after the
// user confirms.
void KxTransDatumDialog::OnTarget()
{
    KxFeedback& feedback = m_decision.GetFeedback();
    if (!m_decision.HasValidStart()) {
        kxtransdatumdialog::AskForStart(feedback);
        return;
    }
    // A second visit continues from the target already defined; the first one starts from the
    // decision's proposal.
    const std::unique_ptr<KxDatum> definition = m_target ? m_target->Copy() : m_decision.ProposeTarget();
    // The target sees the project's data through the start, in whose system they are; it takes the proposal's
    // definition after the link (the link takes the start's).
    QString geoid;
    const QString text = definition->GetDefinition(geoid);
    auto proposal = std::make_unique<KxDatum>(definition->GetCoorBase());
    proposal->SetSourceDatum(m_decision.GetStart());
    proposal->SetDefinition(text, geoid);
    const kxw::Wnd* button = GetDlgItem(kTargetButton);
    const QPoint at = button ? button->GetWindowRect().topLeft() + QPoint(3, 2) : QPoint();
    // When the sheet is cancelled the proposal is dropped, and the earlier target, its texts and
    // the height list stay as they were.
    if (!proposal->Query(QStringLiteral("Zielsystem definieren"), &at, m_decision.IsZoneChange() ? 1 : 0,
                         kxtransdatumdialog::kAllPages, kxtransdatumdialog::kFirstPage, feedback))
        return;
    m_target = std::move(proposal);
    ShowInfo(m_target.get(), kxtransdatumdialog::kTargetIds);
    HarvestNTv2();
    // The selected mode is read before the list is emptied; if the new target no longer offers it,
    // the first item is taken.
    FillHeights(SelectedHeightMode());
    SetCursorPos(IDOK);
}

// Runs after each change of target. A change of zone, a side that is undefined, or two systems
// without a positive first EPSG code leave nothing to harvest.
void KxTransDatumDialog::HarvestNTv2()
{
    const KxDatum* start = m_decision.GetStart();
    if (m_decision.IsZoneChange() || !start || !m_target) return;
    int startCodes[2] = {}, targetCodes[2] = {};
    start->GetEPSGCode(startCodes);
    m_target->GetEPSGCode(targetCodes);
    if (startCodes[0] <= 0 && targetCodes[0] <= 0) return;
    KxFeedback& feedback = m_decision.GetFeedback();
    // The centre of the data as longitude and latitude, when there are data.
    double centre[3] = {}, geo[3] = {};
    // The centre is converted only if there is one; when either step fails, the harvest is told so
    // by the flag and the zeros passed as position carry no meaning.
    const bool inArea =
        start->GetCenterPoint(centre, 0, -1.0, 1, feedback) && start->TerrestrialToGeo(centre, geo, 1, 0, nullptr);
    KxRefSysTableLink* link = KxRefSysTableLink::Installed();
    KxNTv2Harvest harvest(nullptr, &feedback);
    if (harvest.HarvestNTv2(*start, *m_target, link ? &link->Pool() : nullptr, link ? &link->Table() : nullptr, inArea,
                            inArea ? geo[0] : 0.0, inArea ? geo[1] : 0.0) &&
        link)
        link->DropPool();
}

// Each check that fails returns with the dialog still open and the decision untouched. Without a
// valid target the definition sheet opens, and the user has to press OK again afterwards.
void KxTransDatumDialog::OnOK()
{
    if (!UpdateData(true)) return;
    if (!m_target || !m_target->IsValid(1)) {
        OnTarget();
        return;
    }
    // A change of zone ignores the hidden list. For the modes other than shifting, the shift
    // handed over stays 0.
    int mode = m_decision.IsZoneChange() ? KxTransDatumDecision::kHeightsKept : SelectedHeightMode();
    int shift = 0;
    if (mode == KxTransDatumDecision::kHeightsShifted) {
        // Letters are told as such; a number out of range only sounds the warning.
        if (!KxNumberField::Take(*this, kShift, m_shift, m_decision.GetFeedback(), 1, GetTemplateId())) return;
        int error = 0;
        const double metres = GetDouble(m_shift.trimmed(), 0, 0, 1, &error);
        if (error > 1 || !KxTransDatumDecision::ShiftMicrometres(metres, &shift)) {
            kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
            return;
        }
        // No shift is no change of the heights.
        if (shift == 0) mode = KxTransDatumDecision::kHeightsKept;
    }
    // The target outlives the start it was defined against: the decision gets it without the link.
    m_target->SetSourceDatum(nullptr);
    // The move empties m_target, so nothing may need the target after this; the dialog ends right
    // away.
    m_decision.target = std::move(m_target);
    m_decision.heightMode = mode;
    m_decision.heightShift = shift;
    m_decision.report = m_report;
    EndDialog(IDOK);
}

void KxTransDatumDialog::Install()
{
    KxDecisionDialogs::Install<KxTransDatumDecision>(kxtransdatumdialog::AskTransDatum);
}
