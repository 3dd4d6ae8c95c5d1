/*
 * Runs the modal dialog that turns gauge readings into height corrections for points of a project,
 * without changing the heights itself. Opening it loads the settings, picks a point scope and
 * fills the lists; the gauges come from three sheets that live as long as the dialog. OK reads the
 * controls back, gathers the points, asks about those corrected before and lets KxTideCorrection
 * do the arithmetic. The result waits in m_points and m_corrections, which belong together index
 * by index, until TakeCorrections moves them out. The order is therefore DoModal, then
 * TakeCorrections, as in KxTideAnswer.
 */
#include "tide/ui/KxTideDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxDtmSoundings.h"
#include "facade/KxDtmTideDecision.h"
#include "geometry/KxRect.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "tide/KxGauge.h"
#include "tide/KxTideCorrection.h"
#include "tide/KxTideList.h"
#include "tide/KxTideRecord.h"
#include "tide/ui/KxTideSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStringList.h"

#include <algorithm>

namespace kxtidedialog
{
const QString kModule = QStringLiteral("Sonar");
constexpr unsigned kWarning = 1085;
constexpr unsigned kQuestion = 1080;
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
// The string numbers 17471 and 17472 are also the control numbers of the first two radio buttons.
// They do not collide, as strings are looked up with LoadString and controls with GetDlgItem.
constexpr unsigned kDateFormats = 17471;
constexpr unsigned kTimeFormats = 17472;
constexpr unsigned kActiveLabel = 17505;
constexpr unsigned kSelectedLabel = 17506;
// GetActiveItem reports an item number together with its kind; the number is a point index only
// when the kind is this one.
constexpr unsigned kActivePointItem = 0;
constexpr int kDateType = 2;
constexpr int kTimeType = 3;
/// Validity bits of a point with east, north and height.
constexpr std::uint32_t kPlacedWithHeight = 7;

struct Entry
{
    unsigned id;
    const char* text;
};

// Built-in wording, registered as string resources with the template and read by Text when the
// string table gives nothing. The formats are one string split at '|', so the position of a part
// is the index kept in m_dateFormat or m_timeFormat: date format 2 is "Jahr-Monat-Tag". Reordering
// the parts would change the meaning of saved settings and of what FieldOrder receives.
constexpr Entry kTexts[] = {
    {kDateFormats, "Tag-Monat-Jahr|Monat-Tag-Jahr|Jahr-Monat-Tag"},
    {kTimeFormats, "Stunde-Min|Stunde-Min-Sec|Stunde"},
    {kActiveLabel, "Aktiver &Punkt "},
    {kSelectedLabel, "&Selektierte Punkte"},
    {KxTideDialog::kNoPoints, "Im vorgegebenen Bereich wurden keine 3D-Punkte (mit Höhe) gefunden."},
};

QString Text(unsigned id)
{
    // The string table goes first, so a text changed there wins over the built-in one. A number
    // found in neither place gives an empty string.
    const QString loaded = kxw::LoadString(id);
    if (!loaded.isEmpty()) return loaded;
    for (const Entry& entry : kTexts)
        if (entry.id == id) return QString::fromUtf8(entry.text);
    return QString();
}
} // namespace kxtidedialog

KXW_REGISTER_RESOURCES(KxTideDialog)
{
    using namespace kxw::tpl;
    using D = KxTideDialog;
    kxw::Dlg d(D::kTemplateId, u"Pegelbeschickung");
    d.font(u"Microsoft Sans Serif", 8).size(260, 212);
    d.group(-1, u"Anwendungsbereich").at(7, 4, 246, 50);
    // The three radio buttons follow the order of Scope, because the exchange maps the position of
    // the checked button in its group to m_scope.
    d.radio(D::kActivePoint, u"Aktiver &Punkt ", Group | TabStop).at(14, 15, 230, 10);
    d.radio(D::kSelectedPoints, u"&Selektierte Punkte").at(14, 27, 230, 10);
    d.radio(D::kAllPoints, u"&Alle Punkte mit Höhe").at(14, 39, 230, 10);
    d.end();
    d.group(-1, u"Zeitangaben").at(7, 58, 246, 58);
    d.label(-1, u"Wo stehen Datum / Zeit?").at(14, 68, 110, 8).label(-1, u"Format?").at(132, 68, 110, 8);
    d.dropList(D::kDateAttribute, Group | TabStop).at(14, 80, 110, 80);
    d.dropList(D::kDateFormat, TabStop).at(132, 80, 114, 60);
    d.dropList(D::kTimeAttribute, TabStop).at(14, 97, 110, 80);
    d.dropList(D::kTimeFormat, TabStop).at(132, 97, 114, 60);
    d.end();
    const char16_t* buttons[] = {u"Pegel &1...", u"Pegel &2...", u"Pegel &3..."};
    // The three gauge rows differ by a fixed step: y is 122, 140 and 158, and the controls run
    // 17478 to 17480 (use box), 17481 to 17483 (button) and 17484 to 17486 (title). Other methods
    // add the same k, so these blocks have to stay consecutive.
    for (int k = 0; k < 3; ++k) {
        const int y = 122 + 18 * k;
        d.check(D::kUseGauge1 + k, QString(), Group | TabStop).at(10, y + 2, 12, 10);
        d.button(D::kGaugeButton1 + k, buttons[k], TabStop).at(26, y, 60, 14);
        d.edit(D::kGaugeTitle1 + k, QString(), TabStop).at(92, y + 1, 160, 12);
    }
    d.check(D::kList, u"&Protokoll erstellen", Group | TabStop).at(10, 178, 120, 10);
    d.defButton(IDOK, u"OK", Group).at(140, 192, 50, 14).button(IDCANCEL, u"Abbrechen").at(200, 192, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    for (const kxtidedialog::Entry& entry : kxtidedialog::kTexts)
        r.AddString(QStringLiteral(KXW_MODULE_NAME), int(entry.id), QString::fromUtf8(entry.text));
}

// The handlers take no argument, so each gauge button has its own, which passes the sheet number
// on to RunGaugeSheet.
KXW_MAP(KxTideDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxTideDialog::kGaugeButton1, &KxTideDialog::OnGauge1)
    .onControl(kxm::BN_CLICKED, KxTideDialog::kGaugeButton1 + 1, &KxTideDialog::OnGauge2)
    .onControl(kxm::BN_CLICKED, KxTideDialog::kGaugeButton1 + 2, &KxTideDialog::OnGauge3);

KxTideDialog::KxTideDialog(KxProject& project, KxFeedback& feedback, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_project(project), m_feedback(feedback)
{
    // The sheets exist from the start, so GetSheet and TakeGauge work before the dialog has a
    // window. k counts from 0, sheet numbers from 1.
    for (int k = 0; k < 3; ++k) {
        m_sheets[k] = std::make_unique<KxTideSheet>(feedback, this);
        m_sheets[k]->SetNumber(k + 1);
    }
}

// Defined here because the header merely declares KxTideSheet, and destroying the unique_ptr
// members needs the complete type.
KxTideDialog::~KxTideDialog() = default;

KxTideSheet* KxTideDialog::GetSheet(int number) const
{
    return number >= 1 && number <= 3 ? m_sheets[number - 1].get() : nullptr;
}

const KxGauge* KxTideDialog::GetGauge(int number) const
{
    KxTideSheet* sheet = GetSheet(number);
    // The sheet is tested first because that also guards the index: number 0 or 4 would reach
    // outside m_taken.
    return sheet && m_taken[number - 1] ? sheet->GetGauge() : nullptr;
}

void KxTideDialog::TakeGauge(int number, std::unique_ptr<KxGauge> gauge)
{
    KxTideSheet* sheet = GetSheet(number);
    // A null gauge or a number outside 1 to 3 changes nothing; in the second case the gauge is
    // destroyed with the parameter. Otherwise page 1 of the sheet owns it from here on.
    if (!sheet || !gauge) return;
    sheet->GetPage1().SetGauge(std::move(gauge));
    ShowGauge(number - 1);
}

void KxTideDialog::ShowGauge(int k)
{
    // This mark is what GetGauge tests before it gives out a gauge. k counts from 0 and is not
    // checked here. Without a window the mark is all that is set.
    m_taken[k] = true;
    if (!GetSafeHwnd()) return;
    SetDlgItemText(kGaugeTitle1 + k, m_sheets[k]->GetGaugeTitle());
    kxw::Wnd* use = GetDlgItem(kUseGauge1 + k);
    // The first time a sheet comes back with values, its disabled use box is enabled and ticked.
    // After that the box is left alone: a user who unticked the gauge and opens its sheet again
    // does not find it ticked anew.
    if (m_sheets[k]->HasValues() && use && !use->IsWindowEnabled()) {
        use->EnableWindow(true);
        CheckDlgButton(kUseGauge1 + k, 1);
        // Kept in step with the box, since m_use is otherwise filled by UpdateData.
        m_use[k] = 1;
    }
}

std::int64_t KxTideDialog::TakeCorrections(std::vector<std::int64_t>& points, std::vector<double>& corrections)
{
    points = std::move(m_points);
    corrections = std::move(m_corrections);
    // A moved-from vector has no guaranteed content, hence the explicit clears. A second call in a
    // row hands over two empty vectors and returns 0.
    m_points.clear();
    m_corrections.clear();
    return static_cast<std::int64_t>(points.size());
}

// ---- Initialisation -------------------------------------------------------------------------------------------

bool KxTideDialog::OnInitDialog()
{
    // Entries named before a section call belong to that section, so the order of these lines
    // decides where a value is looked up.
    LoadINI(QStringLiteral("DATE"), &m_dateAttribute);
    LoadINI(QStringLiteral("TIME"), &m_timeAttribute);
    LoadINI(QStringLiteral("LIST"), &m_list);
    LoadINI(2, QStringLiteral("SonarDialog"));
    LoadINI(QStringLiteral("FDATE"), &m_dateFormat);
    LoadINI(QStringLiteral("FTIME"), &m_timeFormat);
    LoadINI(2, QStringLiteral("TideDialog"));
    // Settles m_scope ahead of the base class, whose initialisation is where an MFC-style dialog
    // copies its members into the controls.
    InitScope();
    KxDialog::OnInitDialog();
    // The lists are filled after the base class and set their own selection, as an index cannot be
    // selected in a box that is still empty.
    FillAttributes(kDateAttribute, kxtidedialog::kDateType, m_dateAttribute);
    FillAttributes(kTimeAttribute, kxtidedialog::kTimeType, m_timeAttribute);
    FillFormats(kDateFormat, kxtidedialog::kDateFormats, m_dateFormat);
    FillFormats(kTimeFormat, kxtidedialog::kTimeFormats, m_timeFormat);
    for (int k = 0; k < 3; ++k) {
        // The use boxes start disabled and ShowGauge enables them; the titles are read-only
        // because they mirror what the sheets hold.
        if (kxw::Wnd* use = GetDlgItem(kUseGauge1 + k)) use->EnableWindow(false);
        if (auto* title = GetDlgItemAs<kxw::Edit>(kGaugeTitle1 + k)) title->SetReadOnly(true);
    }
    return true;
}

void KxTideDialog::InitScope()
{
    using namespace kxtidedialog;
    // Preselects the selected points when there are some and the whole project otherwise. The
    // active point is offered but not preselected.
    m_scope = kScopeSelected;
    unsigned kind = 0;
    const std::int64_t active = m_project.GetActiveItem(&kind);
    // The active item counts when it is a point and its index lies in the project: with 5 points,
    // index 4 passes and index 5 does not.
    const bool hasActive = active >= 0 && kind == kActivePointItem && active < m_project.GetPointCount();
    std::int64_t selected = 0;
    for (std::int64_t i = 0; i < m_project.GetPointCount(); ++i)
        if (m_project.IsSelPoint(i)) ++selected;
    SetDlgItemText(kActivePoint, Text(kActiveLabel) + (hasActive ? m_project.GetPointName(active, 0) : QString()));
    // The count becomes part of the label: 12 selected points read "&Selektierte Punkte (12)" with
    // the built-in text.
    SetDlgItemText(kSelectedPoints, Text(kSelectedLabel) + QStringLiteral(" (%1)").arg(selected));
    if (kxw::Wnd* item = GetDlgItem(kActivePoint)) item->EnableWindow(hasActive);
    if (selected > 0) return;
    if (kxw::Wnd* item = GetDlgItem(kSelectedPoints)) item->EnableWindow(false);
    // The button for selected points has just been disabled, so the scope must not stay on it.
    m_scope = kScopeAll;
}

void KxTideDialog::FillAttributes(int control, int type, const QString& selected)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(control);
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!box || !types) return;
    KxStringList names;
    types->GetAttributesOfType(names, type);
    box->ResetContent();
    for (std::int64_t i = 0; i < names.GetCount(); ++i)
        box->AddString(names.GetString(i));
    // -1 leaves the box without a selection. OnOK then reads an empty attribute name and leaves it
    // to CheckAttributes whether to go on.
    box->SetCurSel(selected.isEmpty() ? -1 : box->FindStringExact(-1, selected));
}

void KxTideDialog::FillFormats(int control, unsigned textId, int selected)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(control);
    if (!box) return;
    box->ResetContent();
    for (const QString& part : kxtidedialog::Text(textId).split(u'|'))
        box->AddString(part);
    // An index outside the list falls back to the last entry: with three date formats, a stored 7
    // or -1 gives 2, "Jahr-Monat-Tag".
    box->SetCurSel(selected >= 0 && selected < box->GetCount() ? selected : box->GetCount() - 1);
}

void KxTideDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // The two attribute boxes are absent here because their value is a name, not an index: their
    // lists come from the object types, so a stored position could point to another attribute
    // later. OnOK reads their text itself.
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kActivePoint, m_scope);
    kxw::DDX_CBIndex(dx, kDateFormat, m_dateFormat);
    kxw::DDX_CBIndex(dx, kTimeFormat, m_timeFormat);
    for (int k = 0; k < 3; ++k)
        kxw::DDX_Check(dx, kUseGauge1 + k, m_use[k]);
    kxw::DDX_Check(dx, kList, m_list);
}

// ---- Gauges ---------------------------------------------------------------------------------------------------

void KxTideDialog::RunGaugeSheet(int number)
{
    KxTideSheet* sheet = GetSheet(number);
    if (!sheet) return;
    const bool ended = sheet->DoModal() == IDOK;
    // Leaving a sheet without OK does not mark it as taken. For a sheet taken earlier the title is
    // still refreshed, because its page may have loaded another gauge meanwhile, and that is the
    // one ActiveGauges will use.
    if (ended)
        ShowGauge(number - 1);
    else if (m_taken[number - 1])
        SetDlgItemText(kGaugeTitle1 + number - 1, sheet->GetGaugeTitle());
}

std::vector<const KxGauge*> KxTideDialog::ActiveGauges() const
{
    // Each gauge as its sheet holds it now: a sheet closed without OK after loading a file holds another gauge
    // than the one it ended with, and the old one is gone.
    std::vector<const KxGauge*> gauges;
    // A gauge takes part when its box is ticked, its sheet has ended with OK and it has a reading.
    // Gaps are closed: with gauges 1 and 3 active, gauge 3 stands at index 1. The pointers are
    // borrowed and end when a page replaces its gauge.
    for (int k = 0; k < 3; ++k)
        if (const KxGauge* gauge = GetGauge(k + 1); m_use[k] && gauge && gauge->GetCount() > 0) gauges.push_back(gauge);
    return gauges;
}

// ---- OK -------------------------------------------------------------------------------------------------------

std::vector<std::int64_t> KxTideDialog::ScopeIndices() const
{
    // Indices come in ascending order. The active scope gives at most one and repeats the test of
    // InitScope, so that the index is valid at the time of use.
    std::vector<std::int64_t> indices;
    const std::int64_t count = m_project.GetPointCount();
    if (m_scope == kScopeActive) {
        unsigned kind = 0;
        const std::int64_t active = m_project.GetActiveItem(&kind);
        if (active >= 0 && active < count && kind == kxtidedialog::kActivePointItem) indices.push_back(active);
        return indices;
    }
    for (std::int64_t i = 0; i < count; ++i)
        if (m_scope == kScopeAll || m_project.IsSelPoint(i)) indices.push_back(i);
    return indices;
}

void KxTideDialog::OnOK()
{
    // Every early return leaves the dialog open with the user's entries, so OK can be pressed
    // again.
    if (!UpdateData(true)) return;
    const auto boxText = [this](int control) {
        auto* box = GetDlgItemAs<kxw::ComboBox>(control);
        return box && box->GetCurSel() >= 0 ? box->GetLBText(box->GetCurSel()) : QString();
    };
    m_dateAttribute = boxText(kDateAttribute);
    m_timeAttribute = boxText(kTimeAttribute);
    if (!KxTideCorrection(m_feedback).CheckAttributes(m_dateAttribute, m_timeAttribute)) return;
    // An earlier attempt may have filled m_again and then failed in a later step; those indices
    // must not be confirmed with this run.
    m_again.clear();
    if (!Compute()) return;
    // Reached after a successful Compute, so a failed or cancelled run neither confirms points in
    // the record nor saves settings.
    KxTideRecord::Of(m_project).ConfirmAgain(std::move(m_again));
    SaveINI(1);
    EndDialog(IDOK);
}

bool KxTideDialog::Compute()
{
    using namespace kxtidedialog;
    // Cleared first, so that a failure below leaves nothing for TakeCorrections to hand out.
    m_points.clear();
    m_corrections.clear();
    KxPointArray* store = m_project.GetPointArray();
    if (!store) return false;
    // An empty active or selected scope ends here without a message; an empty project with scope
    // "all" runs on to the kNoPoints message.
    if (m_scope != kScopeAll && ScopeIndices().empty()) return false;
    std::vector<KxTideCorrection::Point> points;
    for (const std::int64_t index : ScopeIndices()) {
        KxTideCorrection::Point point;
        tag_OBJINFO info;
        point.index = index;
        point.validity = store->GetPoint(index, &point.x, &point.y, &point.z);
        // All three bits must be set: 15 & 7 is 7 and the point is kept, 3 & 7 is 3 and it is
        // skipped. Name and attributes are read after this test, for kept points.
        if ((point.validity & kPlacedWithHeight) != kPlacedWithHeight) continue;
        point.name = store->GetName(index);
        store->GetInfo(index, &info);
        point.date = KxObjectTypes::GetValueOfAtt(info, m_dateAttribute);
        point.time = KxObjectTypes::GetValueOfAtt(info, m_timeAttribute);
        points.push_back(std::move(point));
    }
    if (points.empty()) {
        m_feedback.Ask(kModule, kTemplateId, kWarning, 0, Text(kNoPoints));
        return false;
    }

    const std::vector<const KxGauge*> gauges = ActiveGauges();
    KxTideCorrection tide(m_feedback);
    tide.SetGauges(gauges);
    // The gauges are checked and listed against one place, the centre of the box that the point
    // store reports, not against the chosen points one by one.
    KxRect box;
    store->GetMinMaxBox(&box, 1);
    const KxPoint centre = box.Center();
    if (!tide.CheckGauges(centre.x, centre.y)) return false;
    // This can remove entries from points, so it stands before Compute and WritePoints, which have
    // to work on the same vector.
    if (!AskCorrectedAgain(*store, points)) return false;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) {
        m_feedback.Ask(kModule, 0, kNothingDonePicture, 0, kNothingDoneText);
        return false;
    }
    // Written before the calculation, so the gauge list is there even when no correction comes
    // out.
    if (m_list) KxTideList::WriteGauges(*reports, tide, gauges, centre.x, centre.y);

    reports->StartSumReport();
    KxTideCorrection::Result result = tide.Compute(points, KxTideCorrection::FieldOrder(m_dateFormat, m_timeFormat));
    // Ended before the result is examined, so that the sum report started above is closed on the
    // failing path too.
    reports->EndSumReport(QString());
    if (result.counted <= 0) {
        m_feedback.Ask(kModule, 0, kNothingDonePicture, 0, kNothingDoneText);
        return false;
    }
    if (m_list) KxTideList::WritePoints(*reports, points, result);
    // Moved out last, as WritePoints still reads the result.
    m_points = std::move(result.indices);
    m_corrections = std::move(result.corrections);
    return true;
}

bool KxTideDialog::AskCorrectedAgain(const KxPointArray& store, std::vector<KxTideCorrection::Point>& points)
{
    using namespace kxtidedialog;
    std::vector<std::int64_t> indices;
    indices.reserve(points.size());
    for (const KxTideCorrection::Point& point : points)
        indices.push_back(point.index);
    std::vector<std::int64_t> again = KxTideRecord::Of(m_project).Corrected(store, indices);
    if (again.empty()) return true;
    const std::int64_t answer = m_feedback.Ask(kModule, kTemplateId, kQuestion, 0, KxDtmSoundings::kCorrectedAgain,
                                               static_cast<std::int64_t>(again.size()));
    // 1 keeps the points and remembers them for ConfirmAgain, -2 is "&Nein" and drops them, and
    // any other answer stops the calculation.
    if (answer == 1) {
        m_again = std::move(again);
        return true;
    }
    if (answer != -2) return false;
    // binary_search needs sorted input, and no order is assumed for what Corrected returns. With
    // points 3, 5 and 8 and again holding 8 and 3, point 5 remains.
    std::sort(again.begin(), again.end());
    std::erase_if(points, [&again](const KxTideCorrection::Point& point) {
        return std::binary_search(again.begin(), again.end(), point.index);
    });
    if (!points.empty()) return true;
    m_feedback.Ask(kModule, 0, kNothingDonePicture, 0, kNothingDoneText);
    return false;
}

bool KxTideAnswer(KxDtmTideDecision& decision)
{
    KxTideDialog dialog(decision.project, KxFeedback::Default());
    // Without OK the decision is left as it was. After OK both its vectors are replaced, and
    // accepted follows from whether points arrived.
    if (dialog.DoModal() != IDOK) return false;
    dialog.TakeCorrections(decision.points, decision.corrections);
    decision.accepted = !decision.points.empty();
    return decision.accepted;
}
