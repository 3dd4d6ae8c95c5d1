// KxProfInterDialog: template, settings, start-up, the end station and height reference, the stations and OK.

#include "profile/ui/KxProfInterDialog.h"

#include "api/KxAxisLink.h"
#include "api/KxLineAxis.h"
#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "data/KxDrawData.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawDocViews.h"
#include "engine/ui/KxRightView.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfInterPlans.h"
#include "profile/KxProfileNewPlans.h"
#include "profile/ui/KxEditProfDialog.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kxprofinterdialog
{
const QString kSection = QStringLiteral("KxProfInterDialog");
QString Module()
{
    return QStringLiteral("DrawProf");
}
constexpr unsigned kWarning = 1085;
constexpr unsigned kInformation = 1055;
/// Stations closer than this are one.
constexpr double kSameStation = 5e-5;
/// The smallest size of the window (dialog units).
constexpr int kMinWidth = 208;
constexpr int kMinHeight = 236;

// The station edit and the messages share this form. OnStationValues writes it into the edit and
// has it parsed again, so it must stay readable for the station parser.
QString StationText(double station)
{
    return KxProfileNewPlans::FormatStation(station, 3);
}

// Tells whether the profile has the line, by counting per line number: 5 looks at entry 5 of the
// horizon counts, -3 at entry 3 of the Elling counts. Numbers from 100 up or -100 down would fall
// outside the array and give 0 without a query.
int HasLine(const KxProfile& profile, int lineNo)
{
    int counts[100] = {};
    if (lineNo >= 0 && lineNo < 100) {
        profile.GetHorizons(counts, 1);
        return counts[lineNo] > 0;
    }
    if (lineNo < 0 && lineNo > -100) {
        profile.GetEllingPositions(counts, 1, nullptr, 0);
        return counts[-lineNo] > 0;
    }
    return 0;
}
} // namespace kxprofinterdialog

KXW_REGISTER_RESOURCES(KxProfInterDialog)
{
    using D = KxProfInterDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kSheetNameText, QStringLiteral("Zwischenprofile"));
    r.AddString(module, D::kStartLabelText, QStringLiteral("%s - Profilline %s"));
    // The four titles match the four fields of a row in the line list: distance and height in the
    // start profile, then distance and height in the end profile. Code that reads columns 0 to 3
    // depends on this order.
    r.AddString(module, D::kTitlesText, QString::fromUtf8("Abstand 1|Höhe 1   |Abstand 2|Höhe 2   "));
    // The order is that of m_nMode, which is used directly as the combo's index: 0 for "Einzeln",
    // 1 for "Im Bereich".
    r.AddString(module, D::kModesText, QStringLiteral("Einzeln|Im Bereich"));
    r.AddString(module, D::kNoEndText,
                QString::fromUtf8("Zur Station %s gibt es keine Profilpläne mit höheren Stationen.\n\nEs können somit "
                                  "keine Zwischenprofile interpoliert werden."));
    r.AddString(module, D::kLaterEndText,
                QString::fromUtf8("Die wählbaren Querprofile für die Endstation wurden später als das Anfangsprofil "
                                  "erstellt. Die neuen Zwischenprofile werden die gleiche Zeitmarke wie das "
                                  "Anfangsprofil erhalten."));
    // OnEndStationChanged drops the lines only on answer 1, so the choice that agrees has to stay
    // first.
    r.AddString(module, D::kChangeEndText,
                QString::fromUtf8("Wenn Sie die Endstation wechseln, gehen Ihre bisherigen Interpolationslinien "
                                  "verloren.\n\nWollen Sie die Endstation wirklich wechseln?|&Ja|&Lieber nicht"));
    r.AddString(module, D::kNoPairText,
                QString::fromUtf8("Mit dem gewählten Punktbereich konnten keine gültigen Profilpunkte gefunden werden "
                                  "und es können daher keine Interpolationslinien erzeugt werden.\n\nBitte "
                                  "korrigieren Sie die Eingabe (z.B. L1-R1 oder S1-E1)."));
    r.AddString(module, D::kNoStationText,
                QString::fromUtf8("Bitte geben Sie Berechnungsstationen für die Zwischenprofile an."));
    r.AddString(module, D::kOutsideText,
                QString::fromUtf8("Die neuen Stationen %s liegen nicht zwischen Anfangs- und Endstation."));
    r.AddString(module, D::kExistingText,
                QString::fromUtf8("Die neue Profillinie ist in den Profilen\n\n%s\nder Projekte bzw. als Pläne bereits "
                                  "vorhanden.\n\nDiese Profillinien können daher nicht erzeugt werden."));
    r.AddString(module, D::kCrossingText,
                QString::fromUtf8("Die Interpolationslinien schneiden sich im Grundriss. Es wurden %d Schnittpunkte "
                                  "gefunden.\n\nInterpolationslinien, die sich im Grundriss schneiden, führen zu "
                                  "verfälschten Höhen in den Zwischenprofilen.\n\nBitte prüfen Sie den Höhenverlauf "
                                  "der Zwischenprofile und korrigieren Sie die Interpolationslinien."));
    // The four point edits and the range controls occupy the same area of the point group, so the
    // two sets would cover each other if shown together. The default button is ">>" and not OK, so
    // that Enter in an edit adds a line and does not finish the task.
    r.AddDialog(module, kxw::Dlg(D::kDialogId, u"Zwischenprofile interpolieren")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(230, 262)
                            .label(-1, u"&Anfangsstation")
                            .at(7, 8, 56, 8)
                            .label(int(D::kStartLabel), u"")
                            .at(66, 8, 157, 8)
                            .label(-1, u"&Endstation")
                            .at(7, 24, 56, 8)
                            .dropList(int(D::kEndCombo))
                            .at(66, 22, 157, 100)
                            .button(int(D::kStationsButton), u"&Stationswerte...")
                            .at(7, 38, 56, 14)
                            .edit(int(D::kStationEdit))
                            .at(66, 39, 157, 12)
                            .label(-1, u"Höhenbezug")
                            .at(7, 58, 56, 8)
                            .dropList(int(D::kElevRefCombo))
                            .at(66, 56, 157, 60)
                            .group(int(D::kLinesGroup), u"Interpolationslinien")
                            .at(7, 74, 216, 162)
                            .label(int(D::kListPlaceholder), u"")
                            .at(13, 86, 204, 72)
                            .label(-1, u"Erzeuge &Linien")
                            .at(13, 164, 56, 8)
                            .dropList(int(D::kModeCombo))
                            .at(72, 162, 80, 60)
                            .group(int(D::kPointGroup), u"")
                            .at(13, 176, 204, 54)
                            .label(int(D::kFirstLabel), u"&1. Punkt")
                            .at(19, 190, 40, 8)
                            .edit(int(D::kDist1Edit))
                            .at(62, 188, 56, 12)
                            .edit(int(D::kHeight1Edit))
                            .at(122, 188, 56, 12)
                            .label(int(D::kSecondLabel), u"&2. Punkt")
                            .at(19, 206, 40, 8)
                            .edit(int(D::kDist2Edit))
                            .at(62, 204, 56, 12)
                            .edit(int(D::kHeight2Edit))
                            .at(122, 204, 56, 12)
                            .edit(int(D::kRangeEdit))
                            .at(19, 188, 159, 12)
                            .combo(int(D::kMaskCombo))
                            .at(19, 204, 60, 100)
                            .button(int(D::kInsertMaskButton), u" >> ")
                            .at(84, 203, 24, 14)
                            .button(int(D::kClearMaskButton), u" X ")
                            .at(112, 203, 24, 14)
                            .end()
                            .button(int(D::kRemoveButton), u"X")
                            .at(184, 187, 28, 14)
                            .defButton(int(D::kAddButton), u">>")
                            .at(184, 203, 28, 14)
                            .end()
                            .button(IDOK, u"OK")
                            .at(173, 242, 50, 14));
}

// kNoEndCommand and kLaterEndCommand belong to no control of the template; FillEndCombo posts them
// to the window itself. The notices of the edits and combos also arrive while the window is being
// filled, so the handlers for end station, stations and height reference return until m_bReady is
// set.
KXW_MAP(KxProfInterDialog, KxDrawDialog)
    .onControl(kxm::EN_SETFOCUS, KxProfInterDialog::kRangeEdit, &KxProfInterDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxProfInterDialog::kMaskCombo, &KxProfInterDialog::OnFocus)
    .onControl(kxm::EN_CHANGE, KxProfInterDialog::kRangeEdit, &KxProfInterDialog::OnRangeChanged)
    .onControl(kxm::CBN_SELENDOK, KxProfInterDialog::kMaskCombo, &KxProfInterDialog::OnRangeChanged)
    .onControl(kxm::CBN_SELENDOK, KxProfInterDialog::kEndCombo, &KxProfInterDialog::OnEndStationChanged)
    .onControl(kxm::EN_CHANGE, KxProfInterDialog::kStationEdit, &KxProfInterDialog::OnStationsEdited)
    .onCommand(KxProfInterDialog::kStationsButton, &KxProfInterDialog::OnStationValues)
    .onControl(kxm::CBN_SELENDOK, KxProfInterDialog::kElevRefCombo, &KxProfInterDialog::OnElevRefChanged)
    .onControl(kxm::CBN_SELENDOK, KxProfInterDialog::kModeCombo, &KxProfInterDialog::OnModeChanged)
    .onControl(kxm::EN_CHANGE, KxProfInterDialog::kDist1Edit, &KxProfInterDialog::OnPointEdited)
    .onControl(kxm::EN_CHANGE, KxProfInterDialog::kHeight1Edit, &KxProfInterDialog::OnPointEdited)
    .onControl(kxm::EN_CHANGE, KxProfInterDialog::kDist2Edit, &KxProfInterDialog::OnPointEdited)
    .onControl(kxm::EN_CHANGE, KxProfInterDialog::kHeight2Edit, &KxProfInterDialog::OnPointEdited)
    .onCommand(KxProfInterDialog::kAddButton, &KxProfInterDialog::OnAddLine)
    .onCommand(KxProfInterDialog::kRemoveButton, &KxProfInterDialog::OnRemoveLine)
    .on(kxm::ListClick, &KxProfInterDialog::OnLineSelChanged)
    .onCommand(KxProfInterDialog::kNoEndCommand, &KxProfInterDialog::OnNoEndStation)
    .onCommand(KxProfInterDialog::kLaterEndCommand, &KxProfInterDialog::OnLaterEndStations)
    .onCommand(KxProfInterDialog::kInsertMaskButton, &KxProfInterDialog::OnInsertMask)
    .onCommand(KxProfInterDialog::kClearMaskButton, &KxProfInterDialog::OnClearMask);

// Takes over the line, prepares the work sheet and then makes the window. As in the sibling tasks
// a negative lineNo is an Elling line, and a horizon gets the sub-number -1. The constructor
// cannot report failure: whoever builds the object has to check for a window handle, as Start
// does.
KxProfInterDialog::KxProfInterDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int lineNo,
                                     int lineSub, KxDrawDoc* doc)
    : KxDrawDialog(kDialogId, parent), m_pDoc(doc), m_pStartSheet(sheet), m_pStartProfile(profile),
      m_iLineNo(lineNo), m_iLineSub(lineNo < 0 ? lineSub : -1)
{
    m_pStartSet = sheet ? sheet->GetProfileSet() : nullptr;
    m_pMaskProfile = profile;
    // The points of the mixed horizon take the default type, those of another horizon its code's type; an Elling
    // line gives its points their codes itself.
    if (m_iLineNo == 0) {
        if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes()) m_pointInfo.pObjType = types->GetDefObjectType(1);
    } else if (m_iLineNo > 0) {
        KxObjectTypes::GetHorizonCode(m_iLineNo, &m_pointInfo, 0);
    }
    // Without a work sheet no window is made; Start then finds no handle and returns null.
    if (!StartWorkSheet()) return;
    SetSheet(m_pWorkSheet);
    Create(kDialogId, parent);
    m_nWanted = 2;
}

// Puts the document's snapping back and removes the work sheet, however the task ended. It reaches
// through m_pDoc, so the document has to outlive the dialog.
KxProfInterDialog::~KxProfInterDialog()
{
    if (m_pList) m_pList->DestroyWindow();
    m_pList.reset();
    KxDrawData* data = m_pDoc ? m_pDoc->GetData() : nullptr;
    // The saved snap values exist only once OnInitDialog has run. Without this test a dialog that
    // never got its window would write meaningless values into the document's settings.
    if (data && m_bSnapTaken) {
        data->SetSnapMode(m_nSnapMode);
        data->LockSnap(m_nSnapLock);
    }
    DeleteWorkSheet();
}

std::unique_ptr<KxProfInterDialog> KxProfInterDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxProfile* profile,
                                                            int lineNo, int lineSub, KxDrawDoc* doc,
                                                            KxFeedback& feedback)
{
    if (!sheet || !profile || !doc || !sheet->GetProfileSet()) return nullptr;
    auto dialog = std::make_unique<KxProfInterDialog>(view, sheet, profile, lineNo, lineSub, doc);
    // The feedback is set after the constructor, so a message shown during construction would go
    // to the default feedback. This is one reason why FillEndCombo posts its two messages and does
    // not show them at once.
    dialog->m_pFeedback = &feedback;
    dialog->SetTaskID(kTaskId);
    // On failure the object is destroyed on return, and its destructor takes the work sheet away
    // again.
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

KxFeedback& KxProfInterDialog::Feedback() const
{
    // Until Start has set the pointer, or when the object was built without Start, messages go to
    // the program's default feedback.
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// ---- Start-up -----------------------------------------------------------------------------------------------------

void KxProfInterDialog::LoadSettings()
{
    // The window's present size goes in first, so that the members hold a usable size before the
    // stored one is read.
    const QRect window = GetClientRect();
    m_nWidth = window.width();
    m_nHeight = window.height();
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    KxDialog::LoadINI(QStringLiteral("MODE"), &m_nMode);
    KxDialog::LoadINI(QStringLiteral("STATION"), &m_strStations);
    KxDialog::LoadINI(QStringLiteral("ELEVREF"), &m_nElevRef);
    LoadINI(1, kxprofinterdialog::kSection);
    // Both values serve as combo indices, so anything but 1 falls back to 0; a stored 7, for
    // instance, would select no entry.
    if (m_nMode != 1) m_nMode = 0;
    if (m_nElevRef != 1) m_nElevRef = 0;
}

void KxProfInterDialog::AddBands()
{
    // The bands follow the template from top to bottom: the station fields, the list with its
    // group, the point controls, and OK. The labels with the id -1 do not appear, since they
    // cannot be addressed by an id.
    const int top = AddResizingBand(0);
    for (unsigned id : {kStartLabel, kEndCombo, kStationEdit, kElevRefCombo}) AddResizingCtrl(top, id, 2);
    AddResizingCtrl(top, kStationsButton, 0);
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kLinesGroup, 2);
    AddResizingCtrl(list, kListPlaceholder, 2);
    const int below = AddResizingBand(0);
    AddResizingCtrl(below, kModeCombo, 0);
    AddResizingCtrl(below, kPointGroup, 2);
    for (unsigned id : {kFirstLabel, kSecondLabel, kInsertMaskButton, kClearMaskButton}) AddResizingCtrl(below, id, 0);
    for (unsigned id : {kDist1Edit, kHeight1Edit, kDist2Edit, kHeight2Edit, kRangeEdit, kMaskCombo})
        AddResizingCtrl(below, id, 2);
    AddResizingCtrl(below, kRemoveButton, 0);
    AddResizingCtrl(below, kAddButton, 0);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, IDOK, 0);
}

bool KxProfInterDialog::OnInitDialog()
{
    using namespace kxprofinterdialog;
    // The settings come first, because the size, the mode, the station text and the height
    // reference are all used while the window is being filled.
    LoadSettings();
    if (KxDrawData* data = m_pDoc ? m_pDoc->GetData() : nullptr) {
        // The document's snap state is saved before it is changed; m_bSnapTaken then tells the
        // destructor that there is something to restore. A save after the two calls below would
        // keep the task's own values.
        m_nSnapMode = data->GetSnapMode();
        m_nSnapLock = data->IsSnapLocked();
        m_bSnapTaken = 1;
        data->SetSnapMode(1);
        data->LockSnap(1);
    }
    AddBands();
    KxDrawDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size());
    SetSize(m_nWidth, m_nHeight);
    SetDlgItemText(kStartLabel, kxw::Format(kxw::LoadString(kStartLabelText), m_pStartSheet->GetName(), LineLabel()));
    // Filled before the height reference and the list, with m_bReady still unset, so selecting the
    // first entry does not yet take over an end profile.
    FillEndCombo();
    FillElevRefCombo();
    CreateLineList();
    if (auto* modes = GetDlgItemAs<kxw::ComboBox>(int(kModeCombo))) {
        for (const QString& text : kxw::LoadString(kModesText).split(u'|')) modes->AddString(text);
        modes->SetCurSel(m_nMode);
    }
    // The stored stations are written while m_bReady is 0, so a change notice from the edit is
    // ignored; parsing has to wait for the end profile.
    SetDlgItemText(kStationEdit, m_strStations);
    ClearEdits();
    GotoCtrl(kEndCombo);
    // From here on the handlers work. The call below is the first to do so: it takes the station
    // preselected in the combo as the end profile and builds the work sheet for it.
    m_bReady = 1;
    OnEndStationChanged();
    if (m_pEndProfile) ParseStations();
    OnModeChanged();
    // False, because GotoCtrl has already placed the focus on the end station.
    return false;
}

QString KxProfInterDialog::LineLabel() const
{
    if (m_iLineNo >= 0) return KxObjectTypes::GetHorizonCode(m_iLineNo, 1);
    // An Elling line shows its sub-number as well: line -3 with sub-number 2 gives the code of 3
    // followed by " (2)".
    return KxObjectTypes::GetEllingCode(-m_iLineNo) + QStringLiteral(" (%1)").arg(m_iLineSub);
}

KxProfile* KxProfInterDialog::ProjectProfileOf(KxProfileSet* set) const
{
    // A plan's set can hold several profiles; the one wanted has the same axes as the start
    // profile. A set without such a profile gives null, which callers take as "not usable as end
    // station".
    if (!set || !m_pStartProfile) return nullptr;
    const std::int64_t index = set->GetProfileIndexOfAxes(m_pStartProfile->GetAxes());
    return index >= 0 ? set->GetProfile(index) : nullptr;
}

KxProfileSet* KxProfInterDialog::SetOf(int comboItem) const
{
    const auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kEndCombo));
    if (!combo || comboItem < 0 || comboItem >= combo->GetCount()) return nullptr;
    // The item data is a bare sheet pointer. The window is modeless and a plan may be gone since
    // the combo was filled, so the pointer is looked up in the document before the sheet is used.
    auto* sheet = reinterpret_cast<KxDrawSheet*>(combo->GetItemData(comboItem));
    return sheet && m_pDoc && m_pDoc->GetSheetIndex(sheet) >= 0 ? sheet->GetProfileSet() : nullptr;
}

void KxProfInterDialog::FillEndCombo()
{
    using namespace kxprofinterdialog;
    auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kEndCombo));
    if (!combo || !m_pDoc || !m_pStartSet) return;
    // Offers the plans behind the start station that can end an interpolation. Sets contiguous
    // with the start set that carry the line are preferred; if there are none, the plans created
    // later are offered, one for each station.
    const double start = m_pStartSet->GetStation();
    std::vector<KxDrawSheet*> later;
    const int count = m_pDoc->GetSheetCount(-1);
    for (int i = 0; i < count; ++i) {
        KxDrawSheet* sheet = m_pDoc->GetSheet(i);
        KxProfileSet* set = sheet && sheet != m_pWorkSheet ? sheet->GetProfileSet() : nullptr;
        // Stations up to the tolerance beyond the start count as the start itself: from 100.0, a
        // plan at 100.00003 is left out and one at 100.1 is considered. The task's own work sheet
        // is no candidate either.
        if (!set || set == m_pStartSet || set->GetStation() <= start + kSameStation) continue;
        KxProfile* profile = ProjectProfileOf(set);
        if (!profile) continue;
        // Newer plans are noted before the next test, so this list also holds plans that are not
        // contiguous or lack the line. It is used only if the combo stays empty.
        if (set->GetID() > m_pStartSet->GetID()) later.push_back(sheet);
        if (!m_pStartSet->IsContiguous(set) || !HasLine(*profile, m_iLineNo)) continue;
        // The index returned by AddString is used for the data, so text and sheet stay together
        // wherever the combo puts the entry.
        combo->SetItemData(combo->AddString(sheet->GetName()), reinterpret_cast<std::int64_t>(sheet));
    }
    if (combo->GetCount() == 0) {
        std::vector<double> offered;
        for (KxDrawSheet* sheet : later) {
            const double station = sheet->GetProfileSet()->GetStation();
            // Several later plans can lie at one station. The first one found is offered and the
            // rest are skipped: with plans at 120.0, 120.0 and 140.0 the combo gets two entries.
            const bool known = std::any_of(offered.begin(), offered.end(),
                                           [station](double s) { return std::abs(s - station) < kSameStation; });
            if (known) continue;
            offered.push_back(station);
            combo->SetItemData(combo->AddString(sheet->GetName()), reinterpret_cast<std::int64_t>(sheet));
        }
        // Posted and not called, since this runs while the window is still being set up and the
        // first of the two commands closes the task. The message is handled once the queue runs
        // again.
        PostMessage(kxm::WM_COMMAND, later.empty() ? kNoEndCommand : kLaterEndCommand, 0);
    }
    if (combo->GetCount() > 0) combo->SetCurSel(0);
}

void KxProfInterDialog::FillElevRefCombo()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kElevRefCombo));
    if (!combo) return;
    const QStringList texts = kxw::LoadString(KxEditProfDialog::kElevModesText).split(u'|');
    combo->AddString(texts.value(0));
    // The second entry, heights relative to the gradient, is offered only if the start set's axis
    // has a line axis with vertical elements.
    KxAxis* axis = m_pStartSet ? m_pStartSet->GetBestAxis() : nullptr;
    const KxAxisLink* link = KxAxisLink::Get();
    m_pGradient = axis && link ? link->GetLineAxis(*axis) : nullptr;
    if (m_pGradient && m_pGradient->GetVtElementCount() > 0) combo->AddString(texts.value(1));
    else m_pGradient.reset();
    // A stored reference of 1 is taken back when there is no gradient; otherwise the selection
    // below would point at an entry that was not added.
    if (!m_pGradient) m_nElevRef = 0;
    m_dStartGradient = GradientOf(m_pStartSet ? m_pStartSet->GetStation() : 0.0);
    combo->SetCurSel(m_nElevRef);
    // OnElevRefChanged compares with this value. It has to match the selection, or the first
    // change would convert the rows wrongly or not at all.
    m_nPreviousElevRef = m_nElevRef;
}

double KxProfInterDialog::GradientOf(double station) const
{
    // Without a gradient, or at a station where it has no elevation, the result is 0, so that
    // adding or subtracting it leaves a height unchanged.
    double height = 0.0;
    if (!m_pGradient || !m_pGradient->GetElevation(station, &height)) return 0.0;
    return height;
}

void KxProfInterDialog::CreateLineList()
{
    auto list = std::make_unique<KxListCtrl>();
    // If the list cannot be made, m_pList stays null and the dialog goes on without it; this is
    // why its users test the pointer.
    if (!list->Create(kListPlaceholder, this, nullptr)) return;
    m_pList = std::move(list);
    // The factor scales the columns; OnOK reads it back from the list so that a changed width is
    // kept for the next start.
    m_pList->SetTitle(kTitlesText, m_dFactor);
    m_pList->EnableEdit(kTitlesText, nullptr, 2, 1, 0);
    m_pList->SetListMode(0, 1);
}

KxProfInterpolation KxProfInterDialog::Work() const
{
    // The calculation object is made afresh for each use from the current members, so no second
    // copy of the end profile or height reference has to be kept in step. It gets the gradient as
    // a plain pointer that stays owned by the dialog, so it must not be kept beyond a change of
    // m_pGradient.
    KxProfInterpolation work(m_pStartProfile, m_pEndProfile, m_iLineNo, m_iLineSub);
    work.SetHeightReference(m_nElevRef, m_pGradient.get(), m_dStartGradient, m_dEndGradient);
    work.SetPointInfo(m_pointInfo);
    return work;
}

// ---- End station, height reference, stations -------------------------------------------------------------------

void KxProfInterDialog::OnEndStationChanged()
{
    using namespace kxprofinterdialog;
    if (!m_bReady) return;
    auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kEndCombo));
    KxProfile* candidate = combo ? ProjectProfileOf(SetOf(combo->GetCurSel())) : nullptr;
    // Choosing the present end station again is no change; going on would throw away the lines for
    // nothing.
    if (!candidate || candidate == m_pEndProfile) return;
    // The question comes up only when complete lines would be lost; with an empty list the station
    // changes at once.
    if (m_pEndProfile && CountCompleteRows() > 0 &&
        Feedback().Ask(Module(), kHelpId, kWarning, 0, kChangeEndText) != 1) {
        // The user refused, but the combo already shows the new entry. The old one is found by its
        // station, within the tolerance, and selected again; m_pEndProfile and the rows were not
        // touched.
        for (int item = 0; item < combo->GetCount(); ++item) {
            KxProfileSet* set = SetOf(item);
            if (set && std::abs(set->GetStation() - m_pEndProfile->GetStation()) < kSameStation) {
                combo->SetCurSel(item);
                break;
            }
        }
        return;
    }
    // Set before everything below, because the work sheet, the end gradient and the station parser
    // all depend on it. The list is emptied as its rows name points on the former end profile.
    m_pEndProfile = candidate;
    BuildWorkSheet();
    if (m_pList) m_pList->DeleteAllItems();
    ClearEdits();
    m_dEndGradient = GradientOf(m_pEndProfile->GetStation());
    ParseStations();
    InitDraw(0);
}

void KxProfInterDialog::OnElevRefChanged()
{
    if (!m_bReady) return;
    const auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kElevRefCombo));
    const int reference = combo ? std::max(0, combo->GetCurSel()) : 0;
    // Choosing the same entry again must not convert the rows, as the gradient would be subtracted
    // or added a second time.
    if (reference == m_nPreviousElevRef) return;
    // The rows keep their points: their heights are read anew against the other reference.
    const double sign = reference == 1 ? -1.0 : 1.0;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        // Rows without all their numbers are left alone, since there is nothing to convert in
        // them.
        if (!IsCompleteRow(row)) continue;
        const double d1 = GetDouble(m_pList->GetItemText(row, 0));
        const double h1 = GetDouble(m_pList->GetItemText(row, 1)) + sign * m_dStartGradient;
        const double d2 = GetDouble(m_pList->GetItemText(row, 2));
        const double h2 = GetDouble(m_pList->GetItemText(row, 3)) + sign * m_dEndGradient;
        // RowText gives the four fields in column order, so the converted rows have the same
        // number format as newly added ones.
        const QStringList texts = RowText(d1, h1, d2, h2).split(u'|');
        for (int column = 0; column < 4; ++column) m_pList->SetItemText(row, column, texts[column]);
    }
    m_nElevRef = reference;
    m_nPreviousElevRef = reference;
    // The edits still show the selected row's heights against the former reference, so they are
    // loaded again from the converted row.
    if (m_pList) LoadLineToEdits(m_pList->GetCurSel());
    InitDraw(0);
}

void KxProfInterDialog::ParseStations()
{
    // Keeps the text as typed next to the numbers. The numbers depend on the present end profile,
    // so this has to run again after each change of the end station as well as after each edit.
    m_strStations = GetDlgItemText(kStationEdit);
    m_stations = Work().ParseStations(m_strStations);
}

void KxProfInterDialog::OnStationsEdited()
{
    // The text written during start-up is not parsed here; OnEndStationChanged does that once
    // there is an end profile.
    if (!m_bReady) return;
    ParseStations();
    InitDraw(0);
}

void KxProfInterDialog::OnStationValues()
{
    const KxAxisLink* link = KxAxisLink::Get();
    KxAxis* axis = m_pStartProfile ? m_pStartProfile->GetAxis() : nullptr;
    // Editing needs an end station, the axis link and the start profile's axis; if one is missing,
    // a beep is the only answer.
    if (!m_pEndProfile || !link || !axis) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    // The editor works on a copy, so m_stations keeps its values when the user cancels.
    std::vector<double> stations = m_stations;
    // Declared outside the branch because project may point into it until EditStations has
    // returned. It serves when the start profile's base is not a KxCoorBase.
    std::unique_ptr<KxCoorBase> empty;
    auto* project = dynamic_cast<KxCoorBase*>(m_pStartProfile->GetBase());
    if (!project) {
        empty = std::make_unique<KxCoorBase>();
        project = empty.get();
    }
    if (!link->EditStations(project, *axis, stations, this)) return;
    QStringList texts;
    for (double station : stations) texts << kxprofinterdialog::StationText(station);
    // The edited numbers go back through the edit's text and the parser, so that m_stations holds
    // what the text says and not values of finer resolution.
    m_strStations = texts.join(u';');
    SetDlgItemText(kStationEdit, m_strStations);
    ParseStations();
    InitDraw(0);
}

void KxProfInterDialog::OnNoEndStation()
{
    using namespace kxprofinterdialog;
    // Reached through the posted command when no plan lies behind the start station. Nothing can
    // be interpolated then, so the message is followed by the end of the task.
    Feedback().Ask(Module(), kHelpId, kWarning, 0, kNoEndText,
                   StationText(m_pStartSet ? m_pStartSet->GetStation() : 0.0));
    OnCancel();
}

void KxProfInterDialog::OnLaterEndStations()
{
    using namespace kxprofinterdialog;
    // A notice and no question: the later plans are already in the combo and the task goes on with
    // them.
    Feedback().Ask(Module(), kHelpId, kInformation, 0, kLaterEndText);
}

// ---- OK -----------------------------------------------------------------------------------------------------------

std::vector<std::unique_ptr<KxProfile>> KxProfInterDialog::CalcInterProfiles()
{
    // The same calculation as in OnOK, but without its checks and without putting anything into
    // the document.
    return Work().Calc(CompleteLines(), m_stations);
}

// Runs through the checks one by one, and each that fails returns with the window and all lines
// still in place. The document is changed only by the commit after the last check, so a refused OK
// leaves no partial result.
void KxProfInterDialog::OnOK()
{
    using namespace kxprofinterdialog;
    if (!UpdateData(true) || !m_pDoc || !m_pStartSet) return;
    // Parsed again here so that the checks work on the text now in the edit, whatever the last
    // notice brought.
    ParseStations();
    if (m_stations.empty()) {
        Feedback().Ask(Module(), kHelpId, kWarning, 0, kNoStationText);
        GotoCtrl(kStationEdit);
        return;
    }
    const KxProfInterpolation work = Work();
    QStringList outside;
    // All stations outside the range are collected first, so that one message names them all.
    for (double station : work.OutsideStations(m_stations)) outside << StationText(station);
    if (!outside.isEmpty()) {
        Feedback().Ask(Module(), kHelpId, kWarning, 0, kOutsideText, outside.join(QStringLiteral("; ")));
        return;
    }
    // A single station that already has the line stops the whole run; the other stations are not
    // created on their own.
    const QString existing = KxProfInterPlans::ExistingLines(*m_pDoc, *m_pStartProfile, m_iLineNo, m_iLineSub, m_stations);
    if (!existing.isEmpty()) {
        Feedback().Ask(Module(), kHelpId, kWarning, 0, kExistingText, existing);
        return;
    }
    // A row with missing numbers is not dropped silently: it is selected and the task stays open
    // so that the user can complete or remove it.
    if (const int row = FirstRowWithoutNumbers(); row >= 0) {
        SelectRow(row);
        TakePointEdits();
        return;
    }
    std::vector<int> rows;
    const std::vector<KxProfInterpolation::Line> lines = CompleteLines(&rows);
    KxAxis* axis = m_pStartProfile->GetAxis();
    const KxAxisLink* link = KxAxisLink::Get();
    // Crossings are looked for in plan, which needs the axis geometry. Without an axis or the link
    // the count is 0 and this check does not hold anything up.
    const std::unique_ptr<KxLineAxis> plan = axis && link ? link->GetLineAxis(*axis) : nullptr;
    int first = -1;
    const int crossings = plan ? KxProfInterpolation::CountCrossings(lines, *plan, work.GetStartStation(),
                                                                     work.GetEndStation(), &first)
                               : 0;
    if (crossings > 0) {
        Feedback().Ask(Module(), kHelpId, kWarning, 0, kCrossingText, crossings);
        // The first line involved is selected as a starting point for the correction; without one,
        // -1 is passed. Nothing is created as long as lines cross.
        SelectRow(first >= 0 ? rows[static_cast<std::size_t>(first)] : -1);
        return;
    }
    // Uses the lines just checked and the same work object, so what is committed is what passed
    // the checks above.
    const std::vector<std::unique_ptr<KxProfile>> profiles = work.Calc(lines, m_stations);
    KxProfInterPlans::Commit(*m_pDoc, *m_pStartSet, profiles, m_iLineNo, m_iLineSub, m_dVtScale, Feedback(), nullptr);
    m_bProfileDialog = 1;
    // Size and column factor are read while the window and the list still exist, and before
    // SaveINI, which stores the settings for the next start.
    const QRect window = GetClientRect();
    m_nWidth = window.width();
    m_nHeight = window.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    EndTask();
    SaveINI(1);
    KxDrawDialog::OnOK();
}

void KxProfInterDialog::OnCancel()
{
    // Also the way out of OnNoEndStation. The settings are not saved here, so size, mode and
    // stations of a cancelled task are not carried over.
    EndTask();
    KxDrawDialog::OnCancel();
}
