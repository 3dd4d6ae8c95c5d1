/*
 * Takes the profiles of a cross-section plan, lets the user choose lines and an origin, and stores
 * the result as a named section in the catalogue. PlanOf collects the input, FillLines turns it
 * into m_rows and list items, and RowsOfList merges the user's edits back for both Draw and OnOK.
 * Typing and clicking on the sheet feed the same reference state (line, index, profile and point
 * text), and UpdateMarker follows each such change. That state has to be current before
 * ReferenceOf computes the origin, and OnOK closes the dialog only after the store has succeeded.
 */
#include "profile/ui/KxProfileSCSCatSaveDialog.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "api/KxStandardSections.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxData.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "platform/KxFormat.h"
#include "profile/ui/KxEditProfDialog.h"
#include "profile/ui/KxProfileLinePick.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace kxprofilescscatsavedialog
{
const QString kSection = QStringLiteral("KxProfileSCSCatSaveDialog");
// Least dialog size in dialog units, not pixels; OnInitDialog converts it with MapDialogRect
// before comparing it with the pixel size.
constexpr int kMinWidth = 300;
constexpr int kMinHeight = 220;
// String ids are a separate number space from control ids, so 17853 can be this text and the
// kGlobal radio at once.
constexpr unsigned kNoNameText = 17853;
constexpr unsigned kLocationTitles = 17857;
constexpr unsigned kLineTitles = 17858;
constexpr unsigned kLinePrompts = 17859;
constexpr unsigned kReferenceTexts = 17860;
constexpr unsigned kNoReferenceText = 17861;
constexpr unsigned kMaskMessagesText = 17862;
constexpr unsigned kNoNamePicture = 1090;
constexpr unsigned kNoReferencePicture = 1085;
constexpr unsigned kMaskMessagesPicture = 1095;
// Zero-based columns of the line list. They must match the order in kLineTitles, where
// "Punktbereich" is entry 2 and "Projekt" entry 4, because RowsOfList reads the edited texts back
// by these numbers.
constexpr int kProjectColumn = 4;
constexpr int kRangeColumn = 2;
// Ordered by radio index, so that entry i stands for scope 3 - i: index 0 is local (3), index 2 is
// global (1). InitOriginTexts depends on this order.
constexpr int kRadios[] = {KxProfileSCSCatSaveDialog::kLocal, KxProfileSCSCatSaveDialog::kRegional,
                           KxProfileSCSCatSaveDialog::kGlobal};
constexpr int kLeftPress = 1;
constexpr double kMarkerSize = 0.25;
constexpr double kPointSymbolSize = 0.5;
constexpr int kPreviewLineType = 1;
constexpr int kSizeSlot = 3;

/// The name of the profile's project in the plan's bands, else the project's alias or name.
QString ProjectName(const KxProfileSet& set, const KxProfile& profile)
{
    // The band name wins even if the project has an alias; a profile without a project and without
    // a band name gives an empty string.
    const QString band = set.GetBandName(set.GetBandIndex(profile.GetAxis()));
    if (!band.isEmpty()) return band;
    const KxProject* project = profile.GetBase();
    return project ? project->GetNameAlias() : QString();
}

/// The line code of a picked line: "HZnn", or "EPnn" with "_k" for a line number above 0.
QString LineCode(int line, int index)
{
    if (line >= 0) return kxw::Format(QStringLiteral("HZ%02d"), line);
    QString code = kxw::Format(QStringLiteral("EP%02d"), -line);
    if (index > 0) code += kxw::Format(QStringLiteral("_%d"), index);
    return code;
}

// Accepts null, so the result of a marker factory can be passed on without a check of its own.
void SetSymbolSize(tagDRAWDESC* e, double size)
{
    if (e) KxDrawDesc::Slots(e)[kSizeSlot] = size;
}

// An unknown id gives an empty string, which callers can split or show without a special case.
QString Text(unsigned id)
{
    return kxw::ResourceRegistry::Instance().FindString(int(id)).value_or(QString());
}
} // namespace kxprofilescscatsavedialog

// Registers the template and the German texts under the ids used by the dialog. The two list views
// are placeholders: CreateLists creates the real controls under the same ids.
KXW_REGISTER_RESOURCES(KxProfileSCSCatSaveDialog)
{
    using namespace kxw::tpl;
    using namespace kxprofilescscatsavedialog;
    using D = KxProfileSCSCatSaveDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Regelquerschnitt speichern");
    d.font(u"Microsoft Sans Serif", 8).size(kMinWidth, 215);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kLocations, kxw::Kind::ListView).at(7, 7, 204, 56);
    d.group(D::kGroup, u"Speicherort").at(218, 4, 75, 59);
    // Group on the first radio starts the button group, and DDX_Radio counts from this control.
    // Local therefore has to stay first, followed by regional and global.
    d.radio(D::kLocal, u"&Lokal", Group | TabStop).at(224, 16, 66, 10);
    d.radio(D::kRegional, u"&Regional").at(224, 30, 66, 10);
    d.radio(D::kGlobal, u"&Global").at(224, 44, 66, 10);
    d.end();
    d.placeholder(D::kLines, kxw::Kind::ListView).at(7, 68, 286, 82);
    d.label(D::kReferenceLabel, u"Bezogen auf:").at(7, 157, 44, 8);
    d.dropList(D::kReference).at(53, 155, 60, 48);
    d.label(D::kLineLabel, u"&Profillinie:").at(119, 157, 38, 8);
    d.edit(D::kLineText).at(158, 155, 36, 12);
    d.label(D::kPointLabel, u"P&unkt:").at(200, 157, 26, 8);
    d.combo(D::kPoint).at(228, 155, 65, 60);
    d.label(D::kNameLabel, u"Speichern unter:").at(7, 177, 56, 8);
    d.edit(D::kName).at(65, 175, 165, 12);
    d.defButton(IDOK, u"OK").at(238, 194, 55, 14);
    r.AddDialog(module, d);
    r.AddString(module, int(kNoNameText), QString::fromUtf8("Das zu speichernde Regelprofil hat noch keinen Namen."));
    r.AddString(module, int(kLineTitles),
                QStringLiteral("HZ/EP     |Bedeutung       |Punktbereich|Sichtbar|Projekt          "));
    // One prompt per list column, split at the bars: the empty entries belong to columns 0, 1 and
    // 3, while the filled ones fall on kRangeColumn (2) and kProjectColumn (4).
    r.AddString(module, int(kLinePrompts), QStringLiteral("||Punktbereich?||Projekt?"));
    // The order must follow the Reference enum, since FillReferences picks the text by the enum
    // value.
    r.AddString(module, int(kReferenceTexts), QStringLiteral("Achse|Gradiente|Punkt"));
    r.AddString(module, int(kNoReferenceText),
                QString::fromUtf8("Es wurde kein Bezugshorizont ausgewählt oder der gewählte Bezugspunkte %s wurde "
                                  "nicht gefunden. Bitte korrigieren Sie dies."));
    r.AddString(module, int(kMaskMessagesText),
                QString::fromUtf8("Bei den folgenden Profillinien sind aufgrund der eingegebenen Punktmaske Fehler "
                                  "aufgetreten:\n\n%s\n\nWollen Sie fortfahren?|&Ja|&Zeige ERR Datei"));
}

// The radio range works because the ids from kGlobal to kLocal are consecutive. Typing in the
// point combo and choosing from its list end in one handler, which tells the two cases apart
// itself.
KXW_MAP(KxProfileSCSCatSaveDialog, KxDrawDialog)
    .onCommandRange(KxProfileSCSCatSaveDialog::kGlobal, KxProfileSCSCatSaveDialog::kLocal,
                    &KxProfileSCSCatSaveDialog::OnRadio)
    .onControl(kxm::CBN_SELENDOK, KxProfileSCSCatSaveDialog::kReference, &KxProfileSCSCatSaveDialog::OnReferenceChosen)
    .onControl(kxm::EN_CHANGE, KxProfileSCSCatSaveDialog::kLineText, &KxProfileSCSCatSaveDialog::OnLineTextChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxProfileSCSCatSaveDialog::kPoint, &KxProfileSCSCatSaveDialog::OnPointChanged)
    .onControl(kxm::CBN_SELENDOK, KxProfileSCSCatSaveDialog::kPoint, &KxProfileSCSCatSaveDialog::OnPointChanged);

// A null feedback is replaced here just for opening the catalogue; the member stays null and
// Feedback() falls back to the default at each use.
KxProfileSCSCatSaveDialog::KxProfileSCSCatSaveDialog(kxw::Wnd* parent, Plan plan, KxFeedback* feedback)
    : KxProfileSCSCatSaveDialog(parent, std::move(plan),
                                KxStandardSections::OpenCatalogue(feedback ? feedback : &KxFeedback::Default(),
                                                                  KxCoreServices::Get().GetObjectTypes()),
                                feedback)
{}

KxProfileSCSCatSaveDialog::KxProfileSCSCatSaveDialog(kxw::Wnd* parent, Plan plan,
                                                     std::unique_ptr<KxData> catalogue, KxFeedback* feedback)
    : KxDrawDialog(kTemplateId, parent), m_plan(std::move(plan)), m_catalogue(std::move(catalogue)),
      m_pFeedback(feedback)
{
    if (m_plan.sheet) SetSheet(m_plan.sheet);
    SetHelpID(kTemplateId);
    // The scope is clamped to at least 1, and is 1 without a catalogue. It is settled before
    // Create because OnInitDialog derives the location list and the radio from it.
    m_nScope = m_catalogue ? std::max(m_catalogue->GetDefaultScope(1), 1) : 1;
    Create(kTemplateId, parent);
}

KxProfileSCSCatSaveDialog::~KxProfileSCSCatSaveDialog()
{
    // The marker is the one preview element kept between draws, so it is the one the dialog has to
    // release here; row elements are deleted right after drawing.
    KxDrawBase::DeleteDrawItems(m_pMarker, 0);
}

// A sheet without a profile set yields a plan that holds just the sheet. The profiles are borrowed
// as plain pointers, so they must stay alive as long as the task uses them.
KxProfileSCSCatSaveDialog::Plan KxProfileSCSCatSaveDialog::PlanOf(KxDrawSheet& sheet)
{
    using namespace kxprofilescscatsavedialog;
    Plan plan;
    plan.sheet = &sheet;
    const KxProfileSet* set = sheet.GetProfileSet();
    if (!set) return plan;
    for (std::int64_t k = 0; k < set->GetProfileCount(); ++k) {
        if (KxProfile* profile = set->GetProfile(k)) plan.profiles.emplace_back(profile, ProjectName(*set, *profile));
    }
    KxStandardSections::GetPlanElevations(*set, plan.axisElevation, plan.gradientElevation);
    return plan;
}

// Construction also creates the window, so success is tested with IsWindow afterwards and a failed
// dialog is destroyed on return. The address of `feedback` is kept, so it must outlive the
// returned task.
std::unique_ptr<KxProfileSCSCatSaveDialog> KxProfileSCSCatSaveDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet,
                                                                             KxFeedback& feedback)
{
    if (!sheet || !sheet->GetProfileSet()) return nullptr;
    auto dialog = std::make_unique<KxProfileSCSCatSaveDialog>(view, PlanOf(*sheet), &feedback);
    if (!dialog->IsWindow()) return nullptr;
    dialog->SetTaskID(kTaskId);
    return dialog;
}

KxFeedback& KxProfileSCSCatSaveDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// The order matters: the bands exist before the base class initialises, the lists exist before
// they are filled, and the reference combo is filled before UpdateReferenceControls asks for its
// selection.
bool KxProfileSCSCatSaveDialog::OnInitDialog()
{
    using namespace kxprofilescscatsavedialog;
    // The current size is put into the members before their addresses go to LoadINI, so they hold
    // usable values from the start. OnOK refreshes the same members before SaveINI.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, kSection);
    AddBands();
    KxDrawDialog::OnInitDialog();
    const QSize least = MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size();
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
    CreateLists();
    FillLocations();
    FillLines();
    // Converts the scope to the radio index: 3 gives 0 (local), 2 gives 1 (regional), 1 gives 2
    // (global).
    m_nRadio = std::abs(m_nScope - 3);
    kxw::Trace(QStringLiteral("KxProfileSCSCatSaveDialog::OnInitDialog(): m_iScope=%d m_iDispScope=%d"), m_nScope,
               m_nRadio);
    InitOriginTexts();
    FillReferences();
    // Writes the radio index and the still empty texts to the controls. It has to come before the
    // next call, which reads the line field back and recomputes the reference from it.
    UpdateData(false);
    UpdateReferenceControls();
    InitDraw(0);
    return true;
}

// Uses one band per row of the template, from top to bottom, with the name row and OK sharing the
// last. The index returned by AddResizingBand ties the controls to their band.
void KxProfileSCSCatSaveDialog::AddBands()
{
    const int top = AddResizingBand(0);
    AddResizingCtrl(top, kLocations, 2);
    for (int id : {kGroup, kGlobal, kRegional, kLocal})
        AddResizingCtrl(top, unsigned(id), 0);
    AddResizingCtrl(AddResizingBand(2), kLines, 2);
    const int reference = AddResizingBand(0);
    AddResizingCtrl(reference, kReferenceLabel, 0);
    AddResizingCtrl(reference, kReference, 2);
    for (int id : {kLineLabel, kLineText, kPointLabel, kPoint})
        AddResizingCtrl(reference, unsigned(id), 0);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kNameLabel, 0);
    AddResizingCtrl(bottom, kName, 2);
    AddResizingCtrl(bottom, IDOK, 0);
}

// A list pointer is stored after its Create has succeeded, so a non-null member means a usable
// control. The fill and read methods test for null instead of relying on both lists being there.
void KxProfileSCSCatSaveDialog::CreateLists()
{
    using namespace kxprofilescscatsavedialog;
    auto locations = std::make_unique<KxListCtrl>();
    if (locations->Create(kLocations, this, nullptr)) {
        m_pLocations = std::move(locations);
        m_pLocations->SetTitle(kLocationTitles, 1.0);
        m_pLocations->SetListMode(0, 0);
        m_pLocations->ShowTooltips(nullptr, 1);
    }
    auto lines = std::make_unique<KxListCtrl>();
    if (!lines->Create(kLines, this, nullptr)) return;
    m_pLines = std::move(lines);
    m_pLines->SetTitle(kLineTitles, 1.0);
    for (int column = 0; column < m_pLines->GetColumnCount(); ++column)
        m_pLines->SetSortModus(column, 2, 1);
    m_pLines->SetListMode(1, 0);
    m_pLines->EnableEdit(kLinePrompts, nullptr, 0, 1, 0);
    m_pLines->ShowTooltips(nullptr, 1);
}

// Runs again on each change of scope. The list is emptied before the catalogue test, so without a
// catalogue it stays empty; data sets without a name are left out.
void KxProfileSCSCatSaveDialog::FillLocations()
{
    if (!m_pLocations) return;
    m_pLocations->DeleteAllItems();
    if (!m_catalogue) return;
    // The first argument is 1 to begin the walk and 0 to continue it; both calls must use the same
    // scope.
    for (KxDataSet* set = m_catalogue->GetNextDataSet(1, m_nScope); set;
         set = m_catalogue->GetNextDataSet(0, m_nScope)) {
        if (!set->GetName().isEmpty()) m_pLocations->InsertItem(m_pLocations->GetItemCount(), set->GetName());
    }
}

// Builds m_rows from the plan and mirrors it in the list. Null profiles are skipped, and the first
// row becomes current so that the preview has a line to highlight.
void KxProfileSCSCatSaveDialog::FillLines()
{
    m_rows.clear();
    for (const auto& [profile, project] : m_plan.profiles) {
        if (!profile) continue;
        for (KxSCSLineRows::Row& row :
             KxSCSLineRows::LinesOf(*profile, project, KxCoreServices::Get().GetObjectTypes()))
            m_rows.push_back(std::move(row));
    }
    if (!m_pLines) return;
    m_pLines->DeleteAllItems();
    // The index into m_rows goes along as the item's key. RowsOfList finds the source row by this
    // key, so the order of the list items does not matter, but m_rows must not change without
    // refilling the list.
    for (std::size_t k = 0; k < m_rows.size(); ++k)
        m_pLines->InsertItem(int(k), KxSCSLineRows::RowText(m_rows[k]), std::uint64_t(k), m_rows[k].checked ? 1 : 0);
    if (!m_rows.empty()) m_pLines->SetCurSel(0);
}

// Marks the radios with what their scope allows: " <->" for reading and writing, " <--" for
// reading only. The mark is appended to the present button text, so a second call would append it
// again.
void KxProfileSCSCatSaveDialog::InitOriginTexts()
{
    for (int radio = 0; radio < 3; ++radio) {
        const int scope = 3 - radio;
        kxw::Wnd* button = GetDlgItem(kxprofilescscatsavedialog::kRadios[radio]);
        if (!button || !m_catalogue || !m_catalogue->IsDesiredScope(scope)) continue;
        const int readable = m_catalogue->CanReadFromScope(scope);
        const int writable = m_catalogue->CanWriteToScope(scope);
        kxw::Trace(QStringLiteral("KxProfileSCSCatSaveDialog::InitOriginText(): Scope=%d %s"), scope,
                   m_catalogue->GetFileName(scope));
        kxw::Trace(QStringLiteral("KxProfileSCSCatSaveDialog::InitOriginText(): CanReadFromScope=%d"), readable);
        kxw::Trace(QStringLiteral("KxProfileSCSCatSaveDialog::InitOriginText(): CanWriteToScope=%d"), writable);
        // A scope that cannot be read has nothing to list, so its radio disappears; one that is
        // readable but not writable stays selectable.
        if (!readable) {
            button->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        const QString text = button->GetWindowText() + (writable ? QStringLiteral(" <->") : QStringLiteral(" <--"));
        kxw::Trace(QStringLiteral("KxProfileSCSCatSaveDialog::InitOriginText(): Text=%s"), text);
        button->SetWindowText(text);
        if (QWidget* widget = button->GetWidget()) widget->setToolTip(m_catalogue->GetOriginText(scope, -1));
    }
    // lower() puts the group box beneath its sibling widgets, so it does not lie over the radios
    // inside its frame.
    if (kxw::Wnd* group = GetDlgItem(kGroup)) {
        if (QWidget* widget = group->GetWidget()) widget->lower();
    }
}

// Axis and gradient appear when the plan has their elevation; the point choice is there in any
// case. Positions therefore shift: with just a gradient, "Gradiente" is item 0 but carries the
// data value 1, which is why the kind is stored as item data.
void KxProfileSCSCatSaveDialog::FillReferences()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kReference);
    if (!box) return;
    const QStringList texts = kxprofilescscatsavedialog::Text(kxprofilescscatsavedialog::kReferenceTexts).split(u'|');
    const auto add = [&](int kind) {
        const int item = box->AddString(texts.value(kind));
        box->SetItemData(item, kind);
    };
    if (m_plan.axisElevation) add(kAxis);
    if (m_plan.gradientElevation) add(kGradient);
    add(kPointReference);
    box->SetCurSel(0);
}

// Translates the selection through the item data rather than its position. A missing combo or an
// empty selection counts as a point reference.
int KxProfileSCSCatSaveDialog::ReferenceKind() const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kReference);
    if (!box || box->GetCurSel() < 0) return kPointReference;
    return int(box->GetItemData(box->GetCurSel()));
}

void KxProfileSCSCatSaveDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kLineText, m_strLineText);
    kxw::DDX_Text(dx, kPoint, m_strPointText);
    // m_nRadio merely mirrors the scope for the control. Loading and storing go by m_nScope, which
    // OnRadio sets.
    kxw::DDX_Radio(dx, kLocal, m_nRadio);
}

// Depends on the radio ids following kGroup directly: kRegional gives 17854 - 17852 = scope 2 and
// radio index 1. Both members are changed together, so a later UpdateData cannot bring back the
// old radio.
void KxProfileSCSCatSaveDialog::OnRadio(unsigned id)
{
    m_nScope = int(id) - kGroup;
    m_nRadio = 3 - m_nScope;
    FillLocations();
}

void KxProfileSCSCatSaveDialog::OnReferenceChosen()
{
    UpdateReferenceControls();
}

// Line and point fields are shown for a point reference alone. The final call recomputes the
// reference or, for axis and gradient, removes the marker.
void KxProfileSCSCatSaveDialog::UpdateReferenceControls()
{
    const bool byPoint = ReferenceKind() == kPointReference;
    for (int id : {kLineLabel, kLineText, kPointLabel, kPoint}) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(byPoint ? kxm::SW_SHOW : kxm::SW_HIDE);
    }
    if (byPoint) {
        if (kxw::Wnd* edit = GetDlgItem(kLineText)) edit->SetFocus();
    }
    UpdateReferenceLine();
}

void KxProfileSCSCatSaveDialog::OnLineTextChanged()
{
    UpdateReferenceLine();
}

// A list choice is taken from the list entry, because on Win32 the edit part may not show it yet
// when the notification arrives. Typed text is converted to upper case.
void KxProfileSCSCatSaveDialog::OnPointChanged()
{
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kPoint)) {
        const int item = box->GetCurSel();
        m_strPointText = item >= 0 ? box->GetLBText(item) : box->GetWindowText().toUpper();
    }
    UpdateMarker();
}

// Parses the line field, finds a profile with that line, then refills the point combo and the
// marker. For axis and gradient the line members keep their old values, as they are not used
// there.
void KxProfileSCSCatSaveDialog::UpdateReferenceLine()
{
    if (ReferenceKind() != kPointReference) {
        UpdateMarker();
        return;
    }
    m_strLineText = GetDlgItemText(kLineText);
    KxSCSLineRows::ParseLineText(m_strLineText, m_nLine, m_nIndex);
    // A profile that still has the line is kept, so one picked by a click is not replaced by an
    // earlier profile with the same line. Otherwise the first match in plan order is taken, or
    // null if there is none.
    if (!m_pRefProfile || !m_pRefProfile->HasProfileLine(m_nLine, m_nIndex)) {
        m_pRefProfile = nullptr;
        for (const auto& [profile, project] : m_plan.profiles) {
            if (profile && profile->HasProfileLine(m_nLine, m_nIndex)) {
                m_pRefProfile = profile;
                break;
            }
        }
    }
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kPoint);
    FillPointCombo(box ? box->GetWindowText().toUpper() : QString());
    UpdateMarker();
}

// Replaces the marker from the present reference state. The notification is sent even if no new
// marker results, because an old one may have gone.
void KxProfileSCSCatSaveDialog::UpdateMarker()
{
    KxDrawBase::DeleteDrawItems(m_pMarker, 0);
    m_pMarker = nullptr;
    double w = 0.0;
    double c = 0.0;
    if (ReferenceKind() == kPointReference && m_pRefProfile &&
        KxSCSLineRows::ReferencePoint(*m_pRefProfile, m_nLine, m_nIndex, m_strPointText, w, c)) {
        const KxPoint at(w, c);
        m_pMarker = KxEditProfDialog::CreateMarker(GetSheet(), &at);
        kxprofilescscatsavedialog::SetSymbolSize(m_pMarker, kxprofilescscatsavedialog::kMarkerSize);
    }
    NotifyChanged(0, nullptr);
}

// The first two slots of the element hold its position; SetSymbolSize writes to slot 3 and leaves
// them alone.
KxPoint KxProfileSCSCatSaveDialog::GetMarkerPosition() const
{
    if (!m_pMarker) return {};
    const double* d = KxDrawDesc::Slots(m_pMarker);
    return KxPoint(d[0], d[1]);
}

// Reacts to a left press while a sheet is present and the reference is a point; other calls end
// after the base class has handled them.
void KxProfileSCSCatSaveDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name,
                                            double z, tagDRAWDESC* element)
{
    KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
    if (flags != kxprofilescscatsavedialog::kLeftPress || !GetSheet() || ReferenceKind() != kPointReference) return;
    KxProfileLinePick::Hit hit = KxProfileLinePick::Identify(*GetSheet(), x, y, tolerance, element, nullptr);
    if (!hit.profile) return;
    // A negative point means that the line was hit but no point on it, so the point closest to the
    // click is used.
    if (hit.point < 0) hit.point = KxProfileLinePick::NearestPoint(*GetSheet(), hit, x, y);
    // Line, index and profile are stored before the text field is written. If that write triggers
    // UpdateReferenceLine, it finds the clicked profile valid and keeps it.
    m_nLine = hit.line;
    m_nIndex = hit.sub;
    m_pRefProfile = hit.profile;
    m_strLineText = kxprofilescscatsavedialog::LineCode(hit.line, hit.sub);
    SetDlgItemText(kLineText, m_strLineText);
    FillPointCombo(KxProfileLinePick::ShortestMask(hit));
    UpdateMarker();
}

// Resolves the row's point range to indices and builds the elements from those points. A row with
// four points gives one polyline and four symbols, less any that could not be created.
std::vector<tagDRAWDESC*> KxProfileSCSCatSaveDialog::RowElements(const KxSCSLineRows::Row& row) const
{
    using namespace kxprofilescscatsavedialog;
    std::vector<tagDRAWDESC*> elements;
    if (!row.profile) return elements;
    int line = 0;
    int index = 0;
    KxSCSLineRows::LineOfRow(row, line, index);
    KxIntArray indices;
    row.profile->GetPointsFromMask(KxSCSLineRows::RangeOfRow(row), line, index, indices, nullptr);
    // A line needs two points, so a narrower or unmatched range shows nothing, not even a single
    // symbol.
    if (indices.GetSize() < 2) return elements;
    std::vector<KxPoint> points;
    for (std::int64_t k = 0; k < indices.GetSize(); ++k)
        points.push_back(row.profile->GetPoint(indices[k], nullptr));
    if (tagDRAWDESC* polyline = KxEditProfDialog::BuildPolylinePreview(GetSheet(), points, kPreviewLineType))
        elements.push_back(polyline);
    for (const KxPoint& point : points) {
        tagDRAWDESC* symbol = KxEditProfDialog::CreatePointMarker(GetSheet(), &point);
        SetSymbolSize(symbol, kPointSymbolSize);
        if (symbol) elements.push_back(symbol);
    }
    return elements;
}

// Draws and consumes the elements: each is deleted after drawing and the vector is cleared, so the
// caller keeps no dangling pointers.
void KxProfileSCSCatSaveDialog::DrawOwned(std::vector<tagDRAWDESC*>& elements, kxw::DC* dc, const double view[5],
                                          const QPoint& origin, std::uint32_t colour, const QRegion* clip)
{
    for (tagDRAWDESC* e : elements) {
        DrawElement(e, dc, view, origin, colour, clip);
        KxDrawBase::DeleteDrawItems(e, 0);
    }
    elements.clear();
}

// Rebuilds the row previews at each call, so edits to ranges and check marks show at the next
// drawing without extra bookkeeping. An unchecked row is drawn too while it is the current one.
void KxProfileSCSCatSaveDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                                     const QRegion* clip)
{
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    if (m_pMarker) DrawElement(m_pMarker, dc, view, origin, colour, clip);
    if (!m_pLines) return;
    const int current = m_pLines->GetCurSel();
    const std::vector<KxSCSLineRows::Row> rows = RowsOfList();
    KxLayers* layers = GetSheet() ? GetSheet()->GetLayers() : nullptr;
    std::vector<tagDRAWDESC*> highlighted;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Compares an index into `rows` with a list position. This holds while RowsOfList returns
        // an entry for each list item, that is, while all keys are valid.
        const bool isCurrent = int(k) == current;
        if (!rows[k].checked && !isCurrent) continue;
        std::vector<tagDRAWDESC*> elements = RowElements(rows[k]);
        if (isCurrent) {
            // The current row is set aside and drawn last, so its selection colour lies above the
            // other lines.
            highlighted = std::move(elements);
            continue;
        }
        DrawOwned(elements, dc, view, origin, colour, clip);
    }
    if (highlighted.empty()) return;
    // Without a sheet or its layers the normal drawing colour is used. The colour set on the
    // device context is restored afterwards.
    const std::uint32_t selection = layers ? layers->GetSelColor() : colour;
    SetDcColor(dc, selection);
    DrawOwned(highlighted, dc, view, origin, selection, clip);
    RestoreDcColor(dc);
}

// Offers the equivalent masks of the first point that `text` matches on the reference line, and
// sets m_strPointText to the entry chosen.
void KxProfileSCSCatSaveDialog::FillPointCombo(const QString& text)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kPoint);
    if (!box) return;
    QStringList masks;
    if (m_pRefProfile && m_pRefProfile->HasProfileLine(m_nLine, m_nIndex)) {
        KxIntArray indices;
        m_pRefProfile->GetPointsFromMask(text, m_nLine, m_nIndex, indices, nullptr);
        if (indices.GetSize() > 0) {
            QString left, right, axis, start, end;
            m_pRefProfile->GetPointMasks(indices[0], &left, &right, &axis, &start, &end);
            // Lines below 0 are described by their start and end, horizons by left, right and
            // axis. Masks that do not apply come back empty and are removed.
            masks = m_nLine < 0 ? QStringList{start, end} : QStringList{left, right, axis};
            masks.removeAll(QString());
        }
    }
    // Text that matches no point stays as the sole entry, so input typed so far is not lost.
    if (masks.isEmpty() && !text.isEmpty()) masks << text;
    box->ResetContent();
    for (const QString& mask : masks)
        box->AddString(mask);
    // indexOf gives -1 for a text not among the masks, which becomes 0, the first mask. With no
    // masks at all, value() then gives an empty point text.
    const int chosen = std::max<int>(0, int(masks.indexOf(text)));
    if (!masks.isEmpty()) box->SetCurSel(chosen);
    m_strPointText = masks.value(chosen);
}

// Returns copies with the check state, range and project as they stand in the list, leaving m_rows
// as filled. Unchecked rows are included with their flag cleared.
std::vector<KxSCSLineRows::Row> KxProfileSCSCatSaveDialog::RowsOfList() const
{
    using namespace kxprofilescscatsavedialog;
    std::vector<KxSCSLineRows::Row> rows;
    if (!m_pLines) return rows;
    for (int row = 0; row < m_pLines->GetItemCount(); ++row) {
        const std::size_t key = std::size_t(m_pLines->GetKey(row));
        // The key indexes m_rows, so one outside it is skipped rather than read.
        if (key >= m_rows.size()) continue;
        KxSCSLineRows::Row taken = m_rows[key];
        taken.checked = m_pLines->GetCheck(row) != 0;
        taken.range = m_pLines->GetItemText(row, kRangeColumn).trimmed();
        taken.project = m_pLines->GetItemText(row, kProjectColumn).trimmed();
        rows.push_back(std::move(taken));
    }
    return rows;
}

// Computes the origin of the saved points. Axis and gradient lie at w = 0 with the plan's
// elevation as c; a point reference takes both values from the profile. If that point cannot be
// resolved, the user is told and the result is false.
bool KxProfileSCSCatSaveDialog::ReferenceOf(double& w, double& c)
{
    w = 0.0;
    switch (ReferenceKind()) {
    case kAxis:
        c = m_plan.axisElevation.value_or(0.0);
        return true;
    case kGradient:
        c = m_plan.gradientElevation.value_or(0.0);
        return true;
    default:
        break;
    }
    if (m_pRefProfile && KxSCSLineRows::ReferencePoint(*m_pRefProfile, m_nLine, m_nIndex, m_strPointText, w, c))
        return true;
    Feedback().Ask(KxStandardSections::CatalogueModule(), 0, kxprofilescscatsavedialog::kNoReferencePicture, 0,
                   kxprofilescscatsavedialog::kNoReferenceText, m_strPointText);
    return false;
}

// Checks come first and the store last; each early return leaves the dialog open with its input.
// The window size is saved and the base class closes the dialog after a successful store.
void KxProfileSCSCatSaveDialog::OnOK()
{
    using namespace kxprofilescscatsavedialog;
    if (!UpdateData(true)) return;
    // UpdateData has just overwritten m_strPointText with the raw field text. This call restores
    // the chosen list entry or the upper-case form before ReferenceOf uses it.
    OnPointChanged();
    const QString name = GetDlgItemText(kName).trimmed();
    if (name.isEmpty()) {
        Feedback().Ask(KxStandardSections::CatalogueModule(), kTemplateId, kNoNamePicture, 0, kNoNameText);
        GotoDlgCtrl(kName, 0);
        return;
    }
    double w = 0.0;
    double c = 0.0;
    if (!ReferenceOf(w, c)) return;
    const KxStandardSections::Owned section = KxStandardSections::Create(name);
    QStringList messages;
    QString rowsWithMessages;
    // Passes all rows, checked or not, with the origin; problems with point masks are collected in
    // `messages` instead of stopping here.
    KxSCSLineRows::AddParts(*section, RowsOfList(), w, c, messages, rowsWithMessages);
    if (!messages.isEmpty()) {
        // Messages are written before the question is asked, so the error report already contains
        // them if the user wants to see it.
        KxReports* reports = KxCoreServices::Get().GetReports(1);
        for (const QString& message : messages) {
            if (reports) reports->WriteError(2, KxStandardSections::CatalogueModule(), message);
        }
        const std::int64_t answer = Feedback().Ask(KxStandardSections::CatalogueModule(), kTemplateId, kMaskMessagesPicture, 0,
                                                   kMaskMessagesText, rowsWithMessages);
        // Answer 1 continues with the store. Any other answer returns to the dialog, and -2 opens
        // the error report as well.
        if (answer != 1) {
            if (answer == -2 && reports) reports->ShowErrorReport();
            return;
        }
    }
    if (!m_catalogue || !KxStandardSections::StoreInCatalogue(*m_catalogue, *section, m_nScope)) return;
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    KxDrawDialog::OnOK();
}
