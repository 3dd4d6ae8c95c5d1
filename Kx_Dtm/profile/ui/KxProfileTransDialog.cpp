/*
 * Lets the user choose an axis, its profiles and the HZ/EP rows, and starts a profile
 * transformation with them. Choosing an axis refills both lists; clicks, ticks and picks in the
 * drawing change the current row or the ticks and then report the change, and Draw reads its state
 * straight from the profile list. The list keys are indices in the profiles facade, so they stay
 * valid when the rows are sorted. OnOK copies the ticks to the profiles, passes options and rows
 * to KxProfTransform and closes only after a successful run.
 */
#include "profile/ui/KxProfileTransDialog.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"

#include <QPen>
#include <QWidget>

namespace kxprofiletransdialog
{
const QString kSettings = QStringLiteral("ProfileTransDialog");
constexpr unsigned kLeftPress = 1;
// Least size in dialog units; OnInitDialog converts it to pixels.
constexpr int kMinWidth = 240;
constexpr int kMinHeight = 250;
constexpr unsigned kProfileImages = 17340;
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 17;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr int kFitHeader = -2;
constexpr double kAxisValue = 0.5;
// Columns of the HZ/EP list counted from 0; column 0 holds the code.
constexpr int kColumnLong = 1;
constexpr int kColumnProfile = 2;

QString MaskInvalid()
{
    return QString::fromUtf8("Die eingegebene Namensmaske ist nicht gültig (evtl. wegen fehlender '<', '>'). Bitte "
                             "korrigieren Sie Ihre Eingabe.");
}

/// The list images of the profile types: detail points, longitudinal section, cross section.
int ImageOf(unsigned type)
{
    // Any type other than the first two gets image 10.
    return type == KxProfile::kDetailPoints ? 2 : type == KxProfile::kLongSection ? 8 : 10;
}

// Null without a project or when the project's facade is of another type; callers have to test for
// it.
KxAxesFacade* AxesOf(KxProject* project)
{
    return project ? dynamic_cast<KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

KxProfilesFacade* ProfilesOf(KxProject* project)
{
    return project ? dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles)) : nullptr;
}

/// The call's project as the upper libraries see it (the call converts its project pointers itself).
KxProject* ProjectOf(const KxTaskCall& call)
{
    // The temporary call carries the pointer in its second slot only so that SecondProject
    // performs the conversion.
    KxTaskCall face;
    face.second = call.project;
    return face.SecondProject();
}

QString StationText(const KxProfile& profile)
{
    double first = 0.0, last = 0.0;
    profile.GetMinMaxStation(first, last);
    QString text = KxAxisTexts::FormatStation(first, 3, 1);
    // A cross section lies at one station, so only the first value is shown; other types show the
    // range from first to last.
    if (profile.GetType() != KxProfile::kCrossSection)
        text += QStringLiteral(" ... ") + KxAxisTexts::FormatStation(last, 3, 1);
    return text;
}
} // namespace kxprofiletransdialog

KXW_REGISTER_RESOURCES(KxProfileTransDialog)
{
    using D = KxProfileTransDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Profiltransformation");
    d.font(u"Microsoft Sans Serif", 8).size(242, 266);
    d.label(D::kAxisLabel, u"&Bezugsachse").at(5, 8, 65, 8).dropList(D::kAxisBox).at(84, 6, 153, 60);
    // Both placeholders only reserve the place; CreateLists puts the real lists there under the
    // same ids.
    d.placeholder(D::kProfList, kxw::Kind::ListView).at(5, 24, 232, 83);
    d.placeholder(D::kHzEpList, kxw::Kind::ListView).at(5, 110, 232, 72);
    d.check(D::kEachLine, u"P&rofillinien je HZ/EP erzeugen").at(5, 188, 232, 10);
    d.check(D::kSection, u"Polylinien längs der &Achse (aus Querprofilen)").at(5, 203, 225, 10);
    d.check(D::kMask, u"P&unktnamen").at(5, 218, 75, 10);
    d.edit(D::kPointMask, u"").at(133, 216, 103, 12);
    d.check(D::kStation, u"Punkte auf &Nennstation/-abstand beziehen").at(5, 233, 175, 10);
    d.check(D::kReport, u"&Protokoll erstellen").at(5, 248, 125, 10);
    d.defButton(IDOK, u"OK").at(133, 246, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(187, 246, 50, 14);
    r.AddDialog(module, d);
    // Registering the resources also makes Start the way in which KxProfTransform opens this
    // dialog.
    KxProfTransform::SetStarter(&KxProfileTransDialog::Start);
}

// Only the check boxes that switch other controls have a handler. The remaining ones are read by
// UpdateData when UpdateControls or OnOK runs.
KXW_MAP(KxProfileTransDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxProfileTransDialog::kMask, &KxProfileTransDialog::UpdateControls)
    .onControl(kxm::BN_CLICKED, KxProfileTransDialog::kSection, &KxProfileTransDialog::UpdateControls)
    .onControl(kxm::CBN_SELENDOK, KxProfileTransDialog::kAxisBox, &KxProfileTransDialog::OnAxisChanged)
    .on(kxm::ListClick, &KxProfileTransDialog::OnListClick)
    .on(kxm::ListCheck, &KxProfileTransDialog::OnListCheck);

// Opens the dialog for the project's active profile. Without a project, a profiles facade or a
// valid active index there is no dialog and the result is null.
KxTaskDialog* KxProfileTransDialog::Start(KxTaskCall& call)
{
    KxProject* project = kxprofiletransdialog::ProjectOf(call);
    KxProfilesFacade* profiles = kxprofiletransdialog::ProfilesOf(project);
    const std::int64_t active = project ? project->GetActiveProfile() : -1;
    if (!profiles || active < 0 || active >= profiles->GetCount()) return nullptr;
    return new KxProfileTransDialog(call.project, profiles->GetProfile(active), static_cast<kxw::Wnd*>(call.view));
}

KxProfileTransDialog::KxProfileTransDialog(KxCoorBase* base, KxProfile* profile, kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_pProfiles(nullptr), m_pProfile(profile)
{
    m_pBase = base;
    m_pProfiles = kxprofiletransdialog::ProfilesOf(GetProject());
    m_nWanted = kWanted;
    m_nHelpId = kTemplateId;
    // Create comes last because OnInitDialog fills the lists from m_pProfiles and marks the row of
    // m_pProfile; both must be set by then.
    Create(kTemplateId, parent);
}

KxProfileTransDialog::~KxProfileTransDialog() = default;

KxReports* KxProfileTransDialog::Reports() const
{
    // The separate flag lets a null m_pReports count as a set value; without it null could not be
    // told from "use the program's reports".
    return m_reportsSet ? m_pReports : KxCoreServices::Get().GetReports(1);
}

void KxProfileTransDialog::PostNcDestroy()
{
    // The list may be missing when CreateLists failed.
    if (m_pProfList) m_pProfList->DeleteAllItems();
    KxTaskDialog::PostNcDestroy();
}

bool KxProfileTransDialog::OnInitDialog()
{
    using namespace kxprofiletransdialog;
    // The template's size is the default when the settings hold no WIDTH or HEIGHT.
    const QSize initial = GetDialogSizeForSave();
    m_Width = initial.width();
    m_Height = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_Width);
    LoadINI(QStringLiteral("HEIGHT"), &m_Height);
    // The entries name the members that SaveINI writes back after a successful run. The report
    // check box has no entry and is not remembered.
    LoadINI(QStringLiteral("EACHLINE"), &m_bEachLine);
    LoadINI(QStringLiteral("SECTION"), &m_bSection);
    LoadINI(QStringLiteral("STATION"), &m_bStation);
    LoadINI(QStringLiteral("MASK"), &m_bMask);
    LoadINI(QStringLiteral("PTMASK"), &m_PointMask);
    LoadINI(1, kSettings);
    // One entry per band from top to bottom, in the order of the template, each with its controls
    // and their resizing modes.
    const std::vector<std::vector<std::pair<int, int>>> rows = {{{kAxisLabel, 2}, {kAxisBox, 0}},
                                                                {{kProfList, 2}},
                                                                {{kHzEpList, 2}},
                                                                {{kEachLine, 2}},
                                                                {{kSection, 2}},
                                                                {{kMask, 0}, {kPointMask, 2}},
                                                                {{kStation, 2}},
                                                                {{kReport, 2}, {IDOK, 0}, {IDCANCEL, 0}}};
    for (const auto& row : rows) {
        // Only the two bands that hold a list get mode 2.
        const bool list = row.front().first == kProfList || row.front().first == kHzEpList;
        const int band = AddResizingBand(list ? 2 : 0);
        for (const auto& [id, mode] : row)
            AddResizingCtrl(band, static_cast<unsigned>(id), mode);
    }
    KxTaskDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(kMinWidth), yPixel(kMinHeight));
    SetSize(m_Width, m_Height);
    if (!CreateLists()) return false;
    // While the flag is 0 OnAxisChanged returns at once, so filling the box cannot fill the lists
    // early. The explicit call below then does it once.
    m_bSetUp = 0;
    FillAxes();
    m_bSetUp = 1;
    InitDraw(1);
    OnAxisChanged();
    // Has to follow CreateLists, since it may hide a column whose width was remembered there.
    UpdateControls();
    return true;
}

// Creates both lists or neither, so the other methods need only test the pointers for null.
bool KxProfileTransDialog::CreateLists()
{
    using namespace kxprofiletransdialog;
    m_pProfList = std::make_unique<KxListCtrl>();
    m_pHzEpList = std::make_unique<KxListCtrl>();
    if (!m_pProfList->Create(unsigned(kProfList), this, nullptr) ||
        !m_pHzEpList->Create(unsigned(kHzEpList), this, nullptr)) {
        // The first list may already exist when the second one fails; dropping both keeps them
        // consistent.
        m_pProfList.reset();
        m_pHzEpList.reset();
        return false;
    }
    // The bar separates the columns, here and in the row texts that FillLists inserts.
    m_pProfList->SetTitle(QStringLiteral("Station                |Pkte"), 1.0);
    m_pProfList->SetSortModus(0, 2, 1);
    m_pProfList->SetSortModus(1, 3, 1);
    m_pProfList->SetDisplayStyle(1);
    m_pProfList->SetListMode(1, 0);
    m_pProfList->AllowSelMenu(1, nullptr);
    m_pProfList->ShowTooltips(nullptr, 1);
    // Without the image strip the list still works; it just gets no images.
    if (m_Images.Load(kProfileImages)) {
        m_pProfList->SetImageList(&m_Images.Image(), 2, kWhite);
        m_pProfList->SetImageSize(kImageWidth, kImageHeight);
    }
    m_pHzEpList->SetTitle(QString::fromUtf8("HZ/EP  |Längslinien|Profillinien"), 1.0);
    m_pHzEpList->SetSortModus(0, 2, 1);
    m_pHzEpList->SetDisplayStyle(1);
    m_pHzEpList->SetListMode(3, 0);
    // The point ranges can be edited in the list, which is why ListRows reads the texts back from
    // it instead of keeping the rows that MakeRows returned.
    m_pHzEpList->EnableEdit(QStringLiteral("|Punktbereich|Punktbereich"), nullptr, 2, 1, 0);
    m_pHzEpList->AllowSelMenu(1, nullptr);
    m_pHzEpList->ShowTooltips(nullptr, 1);
    // Remembered while the column is still visible, because UpdateControls hides it by setting its
    // width to 0.
    m_LongColWidth = m_pHzEpList->GetColumnWidth(kColumnLong);
    return true;
}

// Covers the check boxes and the mask only; the axis is read by OnAxisChanged and the lists by
// ListRows and OnOK.
void KxProfileTransDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kEachLine, m_bEachLine);
    kxw::DDX_Check(dx, kSection, m_bSection);
    kxw::DDX_Check(dx, kMask, m_bMask);
    kxw::DDX_Text(dx, kPointMask, m_PointMask);
    kxw::DDX_Check(dx, kStation, m_bStation);
    kxw::DDX_Check(dx, kReport, m_bReport);
}

void KxProfileTransDialog::FillAxes()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    const KxAxesFacade* axes = kxprofiletransdialog::AxesOf(GetProject());
    if (!combo) return;
    // Emptied before the facades are tested, so no old entries remain when one is missing.
    combo->ResetContent();
    if (!axes || !m_pProfiles) return;
    for (std::int64_t i = 0; i < axes->GetCount(); ++i) {
        const KxAxis* axis = axes->GetAxis(i);
        // An axis gets an entry when IsProfAxis accepts it with either value of its second
        // argument.
        if (!m_pProfiles->IsProfAxis(axis, 1) && !m_pProfiles->IsProfAxis(axis, 0)) continue;
        const int entry = combo->AddString(axis->GetName());
        // Skipped axes make entry and axis index differ, so the index is stored with the entry: if
        // axis 1 of 0, 1 and 2 is skipped, entry 1 carries 2.
        combo->SetItemData(entry, static_cast<std::uint64_t>(i));
    }
    if (combo->GetCount() > 0) combo->SetCurSel(0);
}

void KxProfileTransDialog::OnAxisChanged()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    const KxAxesFacade* axes = kxprofiletransdialog::AxesOf(GetProject());
    if (!m_bSetUp || !combo || combo->GetCount() == 0 || !axes) return;
    // With no current entry the box returns a negative value, and the first entry is used.
    const int entry = std::max(combo->GetCurSel(), 0);
    m_pAxis = axes->GetAxis(static_cast<std::int64_t>(combo->GetItemData(entry)));
    FillLists();
}

// Turns a row into its profile through the key, never through the row number, because sorting
// moves the rows. A row or index out of range gives null.
KxProfile* KxProfileTransDialog::RowProfile(int row) const
{
    if (!m_pProfList || !m_pProfiles || row < 0 || row >= m_pProfList->GetItemCount()) return nullptr;
    const auto index = static_cast<std::int64_t>(m_pProfList->GetKey(row));
    return index < m_pProfiles->GetCount() ? m_pProfiles->GetProfile(index) : nullptr;
}

// Rebuilds both lists for m_pAxis and resets the selection flags of the profiles on the way.
// Without an axis both lists are left empty and the flags untouched.
void KxProfileTransDialog::FillLists()
{
    using namespace kxprofiletransdialog;
    if (!m_pProfList || !m_pHzEpList || !m_pProfiles) return;
    m_pProfList->DeleteAllItems();
    m_pHzEpList->DeleteAllItems();
    if (!m_pAxis) return;
    for (std::int64_t i = 0; i < m_pProfiles->GetCount(); ++i) {
        KxProfile* profile = m_pProfiles->GetProfile(i);
        const KxAxis* axis = profile->GetAxis();
        // A profile with an alignment keeps a set selection flag or becomes selected; one without is unselected.
        profile->Select(axis ? (profile->IsSelected() ? profile->IsSelected() : 1) : 0);
        // Profiles of other axes are not listed and lose their selection, so no hidden profile
        // stays selected for the transformation.
        if (axis != m_pAxis) {
            profile->Select(0);
            continue;
        }
        const QString text = QStringLiteral("%1|%2").arg(StationText(*profile)).arg(profile->GetPointCount());
        // The key is the index in the facade, which RowProfile and CatchProf rely on. A listed
        // profile was selected just above, so its row starts ticked.
        const int row = m_pProfList->InsertItem(m_pProfList->GetItemCount(), text, static_cast<std::uint64_t>(i),
                                                profile->IsSelected() ? 1 : 0, ImageOf(profile->GetType()));
        if (profile == m_pProfile) m_pProfList->SetCurSel(row);
    }
    // The HZ/EP rows depend on the axis and are made anew each time, so edits and ticks in that
    // list are lost when the axis changes.
    const std::vector<KxProfTransRow> rows = KxProfTransform::MakeRows(*m_pProfiles, m_pAxis);
    for (std::size_t r = 0; r < rows.size(); ++r)
        m_pHzEpList->InsertItem(static_cast<int>(r),
                                QStringLiteral("%1|%2|%3").arg(rows[r].code, rows[r].longRanges, rows[r].profRange),
                                static_cast<std::uint64_t>(r), 1);
    if (!rows.empty()) m_pHzEpList->SetCurSel(0);
}

void KxProfileTransDialog::UpdateControls()
{
    using namespace kxprofiletransdialog;
    // Fetches the check boxes first, because the decisions below use the members and the click has
    // changed only the control.
    UpdateData(true);
    if (kxw::Wnd* edit = GetDlgItem(kPointMask)) edit->EnableWindow(m_bMask != 0);
    if (!m_pHzEpList) return;
    const int width = m_pHzEpList->GetColumnWidth(kColumnLong);
    // Hides the column of the long lines while polylines along the axis are off. The test for a
    // width above 0 keeps a repeated call from remembering 0: a width of 80 is stored, the column
    // goes to 0, the next call changes nothing, and switching the option on brings back 80.
    if (!m_bSection && width > 0) {
        m_LongColWidth = width;
        m_pHzEpList->SetColumnWidth(kColumnLong, 0);
    } else if (m_bSection && width == 0) {
        m_pHzEpList->SetColumnWidth(kColumnLong, m_LongColWidth);
    }
    // Fitted last, after the column beside it has been hidden or shown.
    m_pHzEpList->SetColumnWidth(kColumnProfile, kFitHeader);
}

void KxProfileTransDialog::OnListClick(kxw::ListClick click, kxw::Wnd* list)
{
    // Only the profile list matters here; clicks in the HZ/EP list arrive at the same handler and
    // are ignored.
    if (!m_pProfList || list != m_pProfList.get() || click.row < 0) return;
    KxProfile* profile = RowProfile(click.row);
    if (!profile || profile == m_pProfile) return;
    m_pProfile = profile;
    // The project is told as well, so its active profile agrees with the current row.
    if (KxProject* project = GetProject()) project->ActivateProfile(m_pProfiles->GetProfileIndex(profile));
    NotifyChanged(0, nullptr);
}

// Nothing has to be copied here: Draw reads the ticks from the list, and the profiles' selection
// flags follow in OnOK.
void KxProfileTransDialog::OnListCheck()
{
    NotifyChanged(0, nullptr);
}

// Takes over an axis given by its index in the axes facade. Returns 0 when the index or a needed
// object is missing, otherwise 1.
int KxProfileTransDialog::CatchAxis(std::int64_t index)
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    const KxAxesFacade* axes = kxprofiletransdialog::AxesOf(GetProject());
    if (index < 0 || !axes || index >= axes->GetCount() || !combo) return 0;
    for (int entry = 0; entry < combo->GetCount(); ++entry)
        if (static_cast<std::int64_t>(combo->GetItemData(entry)) == index && combo->GetCurSel() != entry)
            combo->SetCurSel(entry);
    // Setting the entry from code sends no CBN_SELENDOK, so the lists have to be refilled
    // explicitly.
    OnAxisChanged();
    NotifyChanged(0, nullptr);
    return 1;
}

int KxProfileTransDialog::CatchProf(std::int64_t index)
{
    if (index < 0 || !m_pProfiles || index >= m_pProfiles->GetCount() || !m_pProfList) return 0;
    m_pProfile = m_pProfiles->GetProfile(index);
    // The key is sought because the row number says nothing about the index; a negative row means
    // that the profile belongs to another axis and is not listed.
    const int row = m_pProfList->SeekIndexOfKey(static_cast<std::uint64_t>(index));
    if (row < 0) return 0;
    // A negative key state means that the key is held down. With Ctrl the pick also toggles the
    // tick, without it the row only becomes the current one.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0)
        m_pProfList->SetCheck(row, m_pProfList->GetCheck(row) ? 0 : 1);
    m_pProfList->SetCurSel(row);
    NotifyChanged(0, nullptr);
    return 1;
}

// Handles a pick in the drawing and returns 1 when it was used. Flags other than exactly
// kLeftPress are left to others.
int KxProfileTransDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != kxprofiletransdialog::kLeftPress) return 0;
    const KxAxesFacade* axes = kxprofiletransdialog::AxesOf(GetProject());
    const std::int64_t axis = axes ? axes->GetNearestAxis(x, y, tolerance, -1) : -1;
    // An axis within the tolerance wins over a profile; profiles are searched only when no axis
    // was found.
    if (axis >= 0) return CatchAxis(axis);
    const std::int64_t profile = m_pProfiles ? m_pProfiles->GetNearestProfile(x, y, tolerance, -1) : -1;
    return profile >= 0 ? CatchProf(profile) : 0;
}

void KxProfileTransDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                std::uint32_t colour, double)
{
    if (!dc || !m_pProfList) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // Without the layers service both pens fall back to the colour passed in.
    const QColor selection = kxw::ColorFromRef(layers ? layers->GetSelColor() : colour);
    const QColor active = kxw::ColorFromRef(layers ? layers->GetActiveColor(colour) : colour);
    QPen dotted(active, 1);
    dotted.setStyle(Qt::DotLine);
    // Selected mainly to obtain the caller's pen, which is restored at the end; the loop sets its
    // own pen for each profile.
    const QPen previous = dc->SelectPen(QPen(selection, 1));
    const int current = m_pProfList->GetCurSel();
    for (int row = 0; row < m_pProfList->GetItemCount(); ++row) {
        const int ticked = m_pProfList->GetCheck(row);
        KxProfile* profile = RowProfile(row);
        if (!profile || (!ticked && row != current)) continue;
        // Ticked rows are drawn in the selection colour. The current row takes the active colour,
        // solid when ticked and dotted when not; other unticked rows were skipped above.
        dc->SelectPen(row != current ? QPen(selection, 1) : ticked ? QPen(active, 1) : dotted);
        profile->Draw(*dc, pixelX, orgX, pixelY, orgY, nullptr, kxprofiletransdialog::kAxisValue, 0, 0);
    }
    dc->SelectPen(previous);
}

// Reads the HZ/EP list with the user's edits, in row order and with ticks as 1 or 0. Without a
// list the result is empty.
std::vector<KxProfTransRow> KxProfileTransDialog::ListRows() const
{
    std::vector<KxProfTransRow> rows;
    for (int row = 0; m_pHzEpList && row < m_pHzEpList->GetItemCount(); ++row)
        rows.push_back({m_pHzEpList->GetItemText(row, 0), m_pHzEpList->GetItemText(row, 1),
                        m_pHzEpList->GetItemText(row, 2), m_pHzEpList->GetCheck(row) ? 1 : 0});
    return rows;
}

// Writes long ranges and ticks back by row number. The rows must therefore be in the order
// ListRows gave and cover the whole list; the profile range is not written.
void KxProfileTransDialog::StoreRows(const std::vector<KxProfTransRow>& rows)
{
    for (int row = 0; m_pHzEpList && row < m_pHzEpList->GetItemCount(); ++row) {
        const KxProfTransRow& stored = rows[static_cast<std::size_t>(row)];
        m_pHzEpList->SetItemText(row, 1, stored.longRanges);
        m_pHzEpList->SetCheck(row, stored.ticked);
    }
}

void KxProfileTransDialog::OnOK()
{
    using namespace kxprofiletransdialog;
    KxProject* project = GetProject();
    if (!UpdateData(true) || !project || !m_pProfiles) return;
    // The transformation is given the profiles facade and not this list, so the ticks have to
    // reach the profiles' selection flags before it starts.
    for (int row = 0; m_pProfList && row < m_pProfList->GetItemCount(); ++row)
        if (KxProfile* profile = RowProfile(row)) profile->Select(m_pProfList->GetCheck(row));
    if (!m_pAxis) {
        // Without an alignment that carries profiles there is nothing to transform.
        Feedback().Ask(KxProfTransform::Module(), kTemplateId, 1095, 0, KxProfTransform::NoAxesText());
        return;
    }
    KxProfTransform transform(*m_pProfiles, *project, m_pAxis, Feedback());
    transform.SetOptions(
        {m_bStation, m_bMask, m_PointMask, m_bSection, KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt)});
    // The rows are handed over before the checks below, since CheckLongItems works on them and
    // Rows returns them.
    transform.SetRows(ListRows());
    transform.SetReports(Reports());
    // A refusal leaves the dialog open with its input unchanged.
    if (!transform.ConfirmAxes()) return;
    if (!transform.MaskValid()) {
        // Moves the focus to the mask first, so the user is in the right field once the message is
        // closed.
        GotoDlgCtrl(kPointMask, 0);
        Feedback().Ask(KxProfTransform::Module(), kTemplateId, 1095, 0, MaskInvalid());
        return;
    }
    if (m_bSection) {
        const int goOn = transform.CheckLongItems();
        // Stored before the result is tested, so the list shows what the check changed even when
        // the user has to go on editing.
        StoreRows(transform.Rows());
        if (!goOn) return;
    }
    // When the run fails the dialog stays open and neither its size nor its options are saved.
    if (!transform.Run(m_bEachLine, m_bSection, m_bReport)) return;
    // The size is read while the window still exists; SaveINI then writes it with the options.
    const QSize size = GetDialogSizeForSave();
    m_Width = size.width();
    m_Height = size.height();
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}
