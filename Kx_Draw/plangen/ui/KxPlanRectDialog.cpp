// KxPlanRectDialog: template, scale and unit, the sheet-cut chooser and the result for the plan dialog.

#include "plangen/ui/KxPlanRectDialog.h"

#include "files/KxFullName.h"
#include "files/ui/KxFileDialog.h"
#include "geometry/KxRect.h"
#include "plangen/KxPlanGeometry.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <utility>

namespace kxplanrectdialog
{
const QString kSection = QStringLiteral("FrameSelectDialog");
// FillChooser appends this entry after the cuts, so its index equals the number of cuts: with
// three cuts they sit at 0 to 2 and this entry at 3.
const QString kNone = QStringLiteral("--Kein--");
/// The largest width or height a field takes (m).
constexpr double kLargest = 1e9;

/// Takes the loads' questions without showing them (the quiet load on opening): a file with invalid lines is
/// loaded without them, as "&OK" does.
class Quiet : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 1; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};
} // namespace kxplanrectdialog

KXW_REGISTER_RESOURCES(KxPlanRectDialog)
{
    using D = KxPlanRectDialog;
    kxw::Dlg d(D::kTemplateId, u"Planausschnitt");
    d.font(u"Microsoft Sans Serif", 8).size(206, 196).style(kxw::ws::DsSetFont);
    d.label(0, u"&Rechts").at(7, 9, 90, 8);
    d.edit(D::kEastId).at(104, 7, 95, 12);
    d.label(0, u"&Hoch").at(7, 25, 90, 8);
    d.edit(D::kNorthId).at(104, 23, 95, 12);
    d.label(0, u"&Drehung (Gegenuhrzeiger)").at(7, 41, 90, 8);
    d.edit(D::kRotationId).at(104, 39, 65, 12);
    d.check(D::kLockId, u"fest").at(173, 40, 28, 10);
    d.label(0, u"&Breite").at(7, 57, 90, 8);
    d.edit(D::kWidthId).at(104, 55, 95, 12);
    d.label(0, u"Hö&he").at(7, 73, 90, 8);
    d.edit(D::kHeightId).at(104, 71, 95, 12);
    d.check(D::kPlanCmCheck, u"Planangabe (cm)").at(7, 89, 120, 10);
    d.label(0, u"&Maßstab  1 :").at(7, 105, 90, 8);
    d.edit(D::kScaleId).at(104, 103, 95, 12);
    d.button(D::kChooseFileId, u"B&lattschnitte...").at(7, 121, 70, 14);
    d.edit(D::kFileField).at(80, 122, 119, 12);
    // The height of 80 takes in the dropped-down list and not just the closed box, so it may reach
    // past the buttons and the lower edge of the dialog.
    d.dropList(D::kCutBox).at(7, 140, 192, 80);
    d.defButton(IDOK, u"OK").at(95, 176, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(149, 176, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxPlanRectDialog, KxRectDialog)
    .onControl(kxm::EN_CHANGE, KxPlanRectDialog::kScaleId, &KxPlanRectDialog::OnScaleChange)
    .onCommand(KxPlanRectDialog::kPlanCmCheck, &KxPlanRectDialog::OnUnitToggle)
    .onCommand(KxPlanRectDialog::kChooseFileId, &KxPlanRectDialog::OnChooseFile)
    .onControl(kxm::CBN_SELENDOK, KxPlanRectDialog::kCutBox, &KxPlanRectDialog::OnChooseCut);

KxPlanRectDialog::KxPlanRectDialog(kxw::Wnd* view, kxw::Wnd* owner, const QPoint& position, KxCoorBase* project,
                                   const Extent& extent, double scaleNumber, const QString& areaFile, int areaIndex,
                                   int newPlan)
    : KxRectDialog(kTemplateId, position, view), m_freeLayout(newPlan ? 1 : 0)
{
    // The fields are filled before Create, because OnInitDialog shows the section and scale and
    // loads the cut file from them.
    m_pBase = project;
    m_entry.rect = KxRectEntry::Rect{extent[0], extent[1], extent[2], extent[3], extent[4]};
    m_entry.anchor = KxPoint(extent[0], extent[1]);
    m_scaleNumber = scaleNumber;
    m_cutFile = areaFile;
    m_cutIndex = areaIndex;
    m_planCm = 1;
    SetOwnerWnd(owner);
    Create(kTemplateId, view);
}

KxPlanRectDialog::~KxPlanRectDialog() = default;

double KxPlanRectDialog::ProposeScaleFactor(const KxRect& rect)
{
    return KxPlanGeometry::ProposeScale(rect.Width(), rect.Height());
}

KxFeedback& KxPlanRectDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

int KxPlanRectDialog::GetResult(Extent* extent, double* scaleNumber) const
{
    Result result;
    if (!KxRectDialog::GetResult(&result)) return 0;
    *extent = Extent{result.x, result.y, result.width, result.height, result.rotation};
    *scaleNumber = result.scaleNumber;
    return 1;
}

QString KxPlanRectDialog::GetAreaFile(int* index) const
{
    if (index) *index = m_cutIndex;
    return m_cutFile;
}

std::array<KxPoint, 4> KxPlanRectDialog::Corners() const
{
    std::array<KxPoint, 4> corners{KxPoint(m_entry.rect.x, m_entry.rect.y), KxPoint(m_entry.rect.x, m_entry.rect.y),
                                   KxPoint(m_entry.rect.x, m_entry.rect.y), KxPoint(m_entry.rect.x, m_entry.rect.y)};
    KxRectEntry::Corners(m_entry.rect, corners);
    OrderOutline(corners);
    return corners;
}

void KxPlanRectDialog::OrderOutline(std::array<KxPoint, 4>& corners) const
{
    // Swapping the second and fourth corner reverses the direction of travel and keeps the
    // starting corner: A, B, C, D becomes A, D, C, B.
    std::swap(corners[1], corners[3]);
}

bool KxPlanRectDialog::OnInitDialog()
{
    using namespace kxplanrectdialog;
    // While m_ready is false, OnScaleChange and OnChooseCut return at once, so filling the
    // controls below is not taken for input by the user.
    m_ready = false;
    m_entry.state = KxRectEntry::kIdle;
    m_cutName.clear();
    m_planCm = 1;
    // The unit has to be known before ShowValues, since width and height are displayed in it.
    LoadINI(QStringLiteral("PLANUTM"), &m_planCm);
    LoadINI(1, kSection);
    KxRectDialog::OnInitDialog();
    if (auto* field = GetDlgItemAs<kxw::Edit>(kFileField)) field->SetReadOnly(true);
    ApplyLock(true);
    if (!m_freeLayout) {
        if (auto* scale = GetDlgItemAs<kxw::Edit>(kScaleId)) scale->SetReadOnly(true);
        for (int id : {int(kChooseFileId), int(kFileField), int(kLockId)})
            if (kxw::Wnd* w = GetDlgItem(id)) w->EnableWindow(false);
    }
    ShowValues();
    // The chooser stays disabled until FillChooser enables it, which happens only after a load
    // that succeeded.
    if (kxw::Wnd* box = GetDlgItem(kCutBox)) box->EnableWindow(false);
    // This quiet load keeps the index handed to the constructor if it fits the list, and it may
    // replace the section and scale number just shown.
    if (!m_cutFile.isEmpty()) LoadCuts(m_cutFile, false);
    m_ready = true;
    InitDraw(0);
    return true;
}

void KxPlanRectDialog::DoDataExchange(kxw::DataExchange& dx)
{
    using namespace kxplanrectdialog;
    if (!m_skip) {
        if (dx.m_bSaveAndValidate) {
            // The unit and the scale first: width and height are converted with them.
            m_planCm = IsDlgButtonChecked(kPlanCmCheck) ? 1 : 0;
            double scale = m_scaleNumber;
            kxw::DDX_Text(dx, kScaleId, scale);
            // Only a positive number may serve the conversion of the lengths that follows. At 1 :
            // 500 a typed width of 40 plan centimetres stands for 40 * 500 / 100 = 200 m.
            if (scale > 0.0) m_scaleNumber = scale;
            KxRectDialog::DoDataExchange(dx);
            // The limits are converted to the shown unit because the check runs on the numbers as
            // typed: at 1 : 500 the least side of 0.1 m is 0.02 plan centimetres.
            const double shownLeast = ShownLength(kLeastSide);
            for (int id : {int(kWidthId), int(kHeightId)}) {
                double shown = 0.0;
                kxw::DDX_Text(dx, id, shown);
                kxw::DDV_MinMaxDouble(dx, shown, shownLeast, ShownLength(kLargest));
            }
            m_scaleNumber = scale;
        } else {
            KxRectDialog::DoDataExchange(dx);
            SetDlgItemText(kScaleId, kxw::Format(QStringLiteral("%.0f"), m_scaleNumber));
            CheckDlgButton(kPlanCmCheck, m_planCm);
        }
    }
    // This exchange lies outside the m_skip test, so the shortened file name is passed on even
    // when the other fields are left alone.
    kxw::DDX_Text(dx, kFileField, m_shownFile);
    kxw::Trace(QStringLiteral("RectDlg.PlanRD.DoDataExchange: SAV=%d m_x1=%.3f m_csX1=%s"),
               dx.m_bSaveAndValidate ? 1 : 0, m_entry.rect.x, GetDlgItemText(kEastId));
}

void KxPlanRectDialog::OnScaleChange()
{
    if (!m_ready) return;
    double value = 0.0;
    int error = 0;
    value = GetDouble(GetDlgItemText(kScaleId).trimmed(), 0, 0, 0, &error);
    // The negated comparison also turns away NaN. A text that gives no usable number, for instance
    // while the user is still typing, leaves the last scale number in force.
    if (error == 1 || error == 2 || !(value >= 1e-8)) return;
    // The section keeps its size in metres: its plan centimetres follow the scale.
    m_scaleNumber = value;
    m_planCm = IsDlgButtonChecked(kPlanCmCheck) ? 1 : 0;
    // Lengths in metres do not depend on the scale, so there is nothing to rewrite.
    if (!m_planCm) return;
    // Writing to an edit field raises EN_CHANGE just as typing does, so m_ready is down during
    // both writes and then gets its former value back.
    const bool ready = m_ready;
    m_ready = false;
    // The shown length is derived from the stored metres and not from the old text, so repeated
    // scale changes add up no rounding: 200 m reads 40.000 at 1 : 500 and 20.000 at 1 : 1000.
    SetDlgItemText(kWidthId, kxw::Format(QStringLiteral("%.3f"), m_entry.rect.width * 100.0 / m_scaleNumber));
    SetDlgItemText(kHeightId, kxw::Format(QStringLiteral("%.3f"), m_entry.rect.height * 100.0 / m_scaleNumber));
    m_ready = ready;
}

void KxPlanRectDialog::OnUnitToggle()
{
    ReadFields();
    m_planCm = IsDlgButtonChecked(kPlanCmCheck) ? 1 : 0;
    m_entry.state = KxRectEntry::kIdle;
    ShowValues();
}

void KxPlanRectDialog::ResetChooser()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kCutBox);
    // Before the first successful load the box is empty; the index handed in then stays untouched.
    if (!box || box->GetCount() <= 0) return;
    const int last = box->GetCount() - 1;
    // Setting the selection from code sends no CBN_SELENDOK, so OnChooseCut does not run and the
    // index and name are updated here by hand.
    box->SetCurSel(last);
    m_cutIndex = last;
    m_cutName = kxplanrectdialog::kNone;
}

void KxPlanRectDialog::OnTypedChange()
{
    ReadFields();
    if (!m_loading) ResetChooser();
    NotifyChanged(0, nullptr);
}

int KxPlanRectDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    KxRectDialog::CatchCoords(x, y, tolerance, flags);
    // The base class sees each event first. Only the release of the button counts as a change of
    // the section, so mere movement of the mouse does not reset the chooser.
    if (flags == KxRectEntry::kButtonUp && m_ready) OnTypedChange();
    return 1;
}

bool KxPlanRectDialog::ApplyCut(int entry)
{
    // The "--Kein--" entry lies one past the last cut and is turned away here, which leaves the
    // section as it is.
    if (entry < 0 || entry >= static_cast<int>(m_cuts.size())) return false;
    KxRectEntry::Rect rect;
    // The rectangle is made in a local variable, so a cut that yields none leaves the section, its
    // anchor and the scale number unchanged.
    if (!KxSheetCutList::RectOf(m_cuts[std::size_t(entry)], rect)) return false;
    m_entry.rect = rect;
    m_entry.anchor = KxPoint(rect.x, rect.y);
    // A cut without a scale number of its own keeps the current one.
    if (m_cuts[std::size_t(entry)].scaleNumber > 0.0) m_scaleNumber = m_cuts[std::size_t(entry)].scaleNumber;
    return true;
}

void KxPlanRectDialog::OnChooseCut()
{
    if (!m_ready) return;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kCutBox);
    if (!box) return;
    const int selection = box->GetCurSel();
    m_cutName = box->GetLBText(selection);
    // The last entry, "--Kein--", changes neither section nor scale; OnOK later takes its index
    // from the box.
    if (selection >= 0 && selection < box->GetCount() - 1) {
        m_cutIndex = selection;
        ApplyCut(selection);
    }
    m_entry.state = KxRectEntry::kIdle;
    ShowValues();
    NotifyChanged(0, nullptr);
}

void KxPlanRectDialog::FillChooser(int selection)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kCutBox);
    if (!box) return;
    box->ResetContent();
    // The entries follow the order of m_cuts, so a chooser index is also an index into that list.
    // m_cuts must therefore be replaced before this method is called.
    for (const KxSheetCutList::Cut& cut : m_cuts)
        box->AddString(KxSheetCutList::EntryText(cut));
    box->AddString(kxplanrectdialog::kNone);
    box->EnableWindow(true);
    box->SetCurSel(selection);
    m_cutName = box->GetLBText(selection);
}

// Reads into a local list, settles the selection, and only then replaces the members. When the
// file has to be chosen again, the command is posted and not called, so this load returns before
// the file dialog reopens.
int KxPlanRectDialog::LoadCuts(const QString& path, bool messages)
{
    kxplanrectdialog::Quiet quiet;
    KxFeedback& feedback = messages ? Feedback() : quiet;
    KxSheetCutList::Plan plan{m_freeLayout != 0, m_scaleNumber, m_entry.rect.rotation};
    std::vector<KxSheetCutList::Cut> cuts;
    for (;;) {
        const KxSheetCutList::Outcome outcome = KxSheetCutList::Load(path, plan, cuts, feedback);
        if (outcome == KxSheetCutList::Outcome::kLoaded) break;
        NotifyChanged(1, nullptr);
        // "andere Datei" or a file without entries: the choice again (after a choice only).
        if (outcome == KxSheetCutList::Outcome::kChooseAgain && messages) PostMessage(kxm::WM_COMMAND, kChooseFileId, 0);
        return 0;
    }
    const int count = static_cast<int>(cuts.size());
    int selection = 0;
    // After a choice by the user the first cut is selected. On opening, the index handed in is
    // kept if it fits: with three cuts 2 stays 2, while -1 or 7 becomes 3, the "--Kein--" entry.
    // An empty list gives 0, which is then "--Kein--" too.
    if (!messages) selection = m_cutIndex < 0 || m_cutIndex > count ? count : m_cutIndex;
    if (selection < count) {
        KxRectEntry::Rect rect;
        // This is a trial run before anything is replaced; ApplyCut makes the rectangle again once
        // the new list is in place.
        if (!KxSheetCutList::RectOf(cuts[std::size_t(selection)], rect)) return 0;
    }
    // Only a load that holds takes the place of the list the chooser shows.
    m_cuts = std::move(cuts);
    m_loadedFile = path;
    m_shownFile = KxFullName(path).GetName(30, 1);
    SetDlgItemText(kFileField, m_shownFile);
    FillChooser(selection);
    if (selection < count) {
        m_cutIndex = selection;
        ApplyCut(selection);
    } else {
        m_cutIndex = count;
    }
    m_entry.state = KxRectEntry::kIdle;
    ShowValues();
    NotifyChanged(1, nullptr);
    return 1;
}

void KxPlanRectDialog::OnChooseFile()
{
    m_entry.state = KxRectEntry::kIdle;
    m_loading = 1;
    KxFileDialog dialog(1, QString(), m_loadedFile.isEmpty() ? m_cutFile : m_loadedFile, KxFileDialog::kFileMustExist,
                        QStringLiteral("Tabelle der Planausschnitte (*.PA)|*.PA||"), this);
    dialog.m_pTitle = QStringLiteral("Blattschnitte laden");
    // The table type first (the rows of the type box count from 1).
    dialog.m_nFilterIndex = 1;
    if (dialog.DoModal() != IDOK) return;
    // The typed values are read first because LoadCuts hands the scale number and rotation to the
    // loader.
    ReadFields();
    if (!LoadCuts(dialog.GetPathName(), true)) return;
    NotifyChanged(0, nullptr);
}

void KxPlanRectDialog::OnOK()
{
    // The exchange checks the ranges of width and height; if it fails, the dialog stays open and
    // nothing is saved.
    if (!UpdateData(true)) return;
    // The loaded path replaces the one handed in only here, so after Cancel GetAreaFile still
    // returns the original file.
    if (!m_loadedFile.isEmpty()) m_cutFile = m_loadedFile;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kCutBox); box && box->GetCount() > 0) m_cutIndex = box->GetCurSel();
    SaveINI(1);
    // The result is marked before the base call ends the task, because the owner fetches it once
    // the task is over.
    m_result = 1;
    // The call goes straight to KxTaskDialog and passes by KxRectDialog, so the saving and the
    // result mark have to be done above.
    KxTaskDialog::OnOK();
}
