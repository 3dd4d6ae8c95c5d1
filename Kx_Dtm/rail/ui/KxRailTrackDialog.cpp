/*
 * Collects the settings for computing a rail axis, runs the computation through one KxRailTrack
 * and draws its profiles into the project view. OnInitDialog turns stored codes into object types,
 * and OnCompute gathers everything into an Options, calls Compute and saves the settings when that
 * succeeds. The buttons carry the state: a successful computation enables Result and Apply and
 * disables Compute, and ResetResult turns this round when the staff, mask, distance, height
 * reference or increment box changes. Draw and OnApply both read the track object that the first
 * OnCompute creates.
 */
#include "rail/ui/KxRailTrackDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "rail/KxRailTrack.h"
#include "rail/ui/KxRailStaffDialog.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPen>
#include <QStringList>

#include <cmath>

namespace kxrailtrackdialog
{
const QString kSection = QStringLiteral("RailAxisDialog");
const QString kStaffFormat = QStringLiteral("Länge der Messlatte: %.1f (mm)");
const QString kReferences = QStringLiteral("Tiefere Schiene|Höhere Schiene|Mittel beider Schienen");
const QString kTitles =
    QStringLiteral("Code für neue Achspunkte|Code für Achspunkte|Code für Anlegepunkte|Code für Gegenpunkte");
const QString kAssignment = QStringLiteral("1|Profilnummer|2|Überhöhung|3|Tangentenwinkel (gon)");
const QString kProfileLabel = QStringLiteral("Profil %1");
/// The previews show the type's description.
constexpr int kDescription = 2;
// A full circle is 400 gon or 360 degrees, so 100 gon times 0.9 gives 90 degrees.
constexpr double kToDegrees = 0.9;

/// The part of the titles each type button shows, and its preview.
struct TypeButton
{
    int button;
    int title;
    int preview;
};
// The title numbers index kTitles, which is ordered differently from the buttons: the contact
// button takes part 2, "Code für Anlegepunkte", and the button for new points takes part 0.
constexpr TypeButton kButtons[] = {
    {KxRailTrackDialog::kContactType, 2, KxRailTrackDialog::kContactPreview},
    {KxRailTrackDialog::kCounterType, 3, KxRailTrackDialog::kCounterPreview},
    {KxRailTrackDialog::kAxisType, 1, KxRailTrackDialog::kAxisPreview},
    {KxRailTrackDialog::kNewType, 0, KxRailTrackDialog::kNewPreview},
};

/// A mask that takes the source name, a number or the station cannot be counted up.
bool CanIncrement(const QString& mask)
{
    // The test is case-sensitive: "*_A" and "S1" cannot be counted up, "A1" and "s1" can. An empty
    // mask passes as well.
    return !mask.contains(u'*') && !mask.contains(u'#') && !mask.contains(u'S');
}
} // namespace kxrailtrackdialog

KXW_REGISTER_RESOURCES(KxRailTrackDialog)
{
    using D = KxRailTrackDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, u"Gleisachse profilweise berechnen");
    d.font(u"Microsoft Sans Serif", 8).size(250, 222);
    d.button(D::kStaff, u"&Gleismesslatte...").at(7, 7, 80, 14);
    d.edit(D::kStaffText, QString(), Style(kxw::ws::EsReadOnly)).at(92, 8, 151, 12);
    d.group(-1, u"Codierung der Messpunkte").at(7, 26, 236, 62);
    d.button(D::kContactType, u"&Anlegepunkt...").at(13, 37, 70, 14);
    d.label(D::kContactPreview, QString()).at(88, 40, 150, 8);
    d.button(D::kCounterType, u"&Gegenpunkt...").at(13, 53, 70, 14);
    d.label(D::kCounterPreview, QString()).at(88, 56, 150, 8);
    d.button(D::kAxisType, u"Ac&hspunkt...").at(13, 69, 70, 14);
    d.label(D::kAxisPreview, QString()).at(88, 72, 150, 8);
    d.end();
    d.label(-1, u"Höhenbezug der Achse:").at(7, 96, 90, 8);
    d.dropList(D::kReference, Group | TabStop).at(100, 94, 143, 60);
    d.label(-1, u"&Namensmaske").at(7, 114, 90, 8).edit(D::kMask).at(100, 112, 60, 12);
    d.check(D::kIncrement, u" Na&me inkrementieren").at(163, 113, 82, 10);
    d.button(D::kNewType, u"&Punktart...").at(7, 129, 70, 14);
    d.label(D::kNewPreview, QString()).at(82, 132, 160, 8);
    d.check(D::kWriteAttributes, u"Ergebnisse in Attribute").at(7, 150, 100, 10);
    d.button(D::kAttributes, u"&In Attribute...").at(110, 148, 70, 14);
    d.label(-1, u"&Distanz für Höhe SOK und Überhöhung (mm):").at(7, 170, 160, 8);
    d.edit(D::kDistance).at(170, 168, 73, 12);
    d.button(D::kCompute, u"&Berechnen").at(7, 200, 56, 14);
    d.button(D::kResult, u"&Ergebnis...").at(68, 200, 56, 14);
    d.button(D::kApply, u"&Übernehmen").at(129, 200, 56, 14);
    d.button(IDCANCEL, u"Abbrechen").at(190, 200, 53, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxRailTrackDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxRailTrackDialog::kStaff, &KxRailTrackDialog::OnStaff)
    .onControl(kxm::BN_CLICKED, KxRailTrackDialog::kContactType, &KxRailTrackDialog::OnContactType)
    .onControl(kxm::BN_CLICKED, KxRailTrackDialog::kCounterType, &KxRailTrackDialog::OnCounterType)
    .onControl(kxm::BN_CLICKED, KxRailTrackDialog::kAxisType, &KxRailTrackDialog::OnAxisType)
    .onControl(kxm::BN_CLICKED, KxRailTrackDialog::kNewType, &KxRailTrackDialog::OnNewType)
    .onControl(kxm::BN_CLICKED, KxRailTrackDialog::kWriteAttributes, &KxRailTrackDialog::OnWriteAttributes)
    .onControl(kxm::BN_CLICKED, KxRailTrackDialog::kAttributes, &KxRailTrackDialog::OnAttributes)
    .onControl(kxm::BN_CLICKED, KxRailTrackDialog::kIncrement, &KxRailTrackDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, KxRailTrackDialog::kMask, &KxRailTrackDialog::OnMaskChanged)
    .onControl(kxm::EN_CHANGE, KxRailTrackDialog::kDistance, &KxRailTrackDialog::OnChanged)
    .onControl(kxm::CBN_SELCHANGE, KxRailTrackDialog::kReference, &KxRailTrackDialog::OnChanged)
    .onControl(kxm::BN_CLICKED, KxRailTrackDialog::kCompute, &KxRailTrackDialog::OnCompute)
    .onControl(kxm::BN_CLICKED, KxRailTrackDialog::kResult, &KxRailTrackDialog::OnResult)
    .onControl(kxm::BN_CLICKED, KxRailTrackDialog::kApply, &KxRailTrackDialog::OnApply);

KxRailTrackDialog::KxRailTrackDialog(KxCoorBase* project, kxw::Wnd* parent) : KxTaskDialog(kTemplateId, parent)
{
    m_pBase = project;
    for (tag_OBJINFO* info : {&m_contactInfo, &m_counterInfo, &m_axisInfo, &m_newInfo})
        KxObjectTypes::ResetObjInfo(info);
    // The vector has to exist before the window is set up, because OnInitDialog fits the stored
    // attribute indices into it.
    KxObjectTypes::BuildAttributeVector(kxrailtrackdialog::kAssignment, m_attributes);
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(0);
    Create(kTemplateId, parent);
}

KxRailTrackDialog::~KxRailTrackDialog()
{
    // OnResult and OnApply set the flag to 1 so that the lists they leave to the user are not
    // treated like those of an abandoned dialog.
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(m_bKeepLists);
}

KxReports* KxRailTrackDialog::Reports() const
{
    // May be null; the callers that use the pointer test it, and Compute accepts null and then
    // writes no list.
    return KxCoreServices::Get().GetReports(1);
}

const tag_OBJINFO& KxRailTrackDialog::ObjInfo(int button) const
{
    // An id other than the contact, counter or axis button falls through to the information for
    // new points.
    return button == kContactType   ? m_contactInfo
           : button == kCounterType ? m_counterInfo
           : button == kAxisType    ? m_axisInfo
                                    : m_newInfo;
}

tag_OBJINFO& KxRailTrackDialog::Info(int button)
{
    return button == kContactType   ? m_contactInfo
           : button == kCounterType ? m_counterInfo
           : button == kAxisType    ? m_axisInfo
                                    : m_newInfo;
}

void KxRailTrackDialog::EnableCtrl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxRailTrackDialog::OnInitDialog()
{
    using namespace kxrailtrackdialog;
    // Each key is tied to a member here, and the call that names the section follows after the
    // last one.
    LoadINI(QStringLiteral("CODE"), &m_code);
    LoadINI(QStringLiteral("CODE1"), &m_contactCode);
    LoadINI(QStringLiteral("CODE2"), &m_counterCode);
    LoadINI(QStringLiteral("CODE0"), &m_axisCode);
    LoadINI(QStringLiteral("DIST"), &m_distanceText);
    LoadINI(QStringLiteral("ELEV"), &m_reference);
    LoadINI(QStringLiteral("ADDPNAME"), &m_mask);
    LoadINI(QStringLiteral("NAMEINC"), &m_bIncrement);
    LoadINI(QStringLiteral("WRITEATT"), &m_bWriteAttributes);
    LoadINI(QStringLiteral("ATTRIBS"), &m_attributeText);
    LoadINI(2, kSection);
    // The value indexes both the combo box and the parts of kReferences, so a stored number
    // outside 0 to 2 falls back to the first entry.
    if (m_reference < 0 || m_reference > 2) m_reference = 0;
    // An empty text means that nothing was stored; the assignment built in the constructor then
    // stays in force.
    if (!m_attributeText.isEmpty()) KxObjectTypes::SetAttributeIndices(m_attributeText, m_attributes);
    KxTaskDialog::OnInitDialog();
    ShowStaff();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kReference)) {
        for (const QString& item : kReferences.split(u'|'))
            box->AddString(item);
        box->SetCurSel(m_reference);
    }
    // Code and text are the same string in these four calls, so LoadCode must not clear the text
    // while it still has to read the code.
    LoadCode(m_contactCode, m_contactInfo, m_contactCode);
    LoadCode(m_counterCode, m_counterInfo, m_counterCode);
    LoadCode(m_axisCode, m_axisInfo, m_axisCode);
    LoadCode(m_code, m_newInfo, m_code);
    // Filling the edit controls can raise change messages. The flag makes OnMaskChanged and
    // OnChanged ignore them, so that values written by the program do not count as input.
    m_bWriting = true;
    UpdateData(false);
    m_bWriting = false;
    m_pPreview = std::make_unique<KxObjectTypePreview>(*this);
    for (const TypeButton& entry : kButtons)
        m_pPreview->SetPreview(entry.preview, ObjInfo(entry.button), kDescription);
    EnableCtrl(kAttributes, m_bWriteAttributes != 0);
    InitDraw(1);
    GotoDlgCtrl(kCompute, 0);
    // This must be set before OnMaskChanged, which returns at once otherwise. The call gives the
    // increment box its enabled state and, through ResetResult, the buttons their starting state.
    m_bStarted = true;
    OnMaskChanged();
    return false;
}

void KxRailTrackDialog::LoadCode(const QString& code, tag_OBJINFO& info, QString& text)
{
    KxObjectTypes::ResetObjInfo(&info);
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    // The type's name is the part before the first bar. When the name is empty or the type is not
    // known, the information stays reset and the text is emptied, so the code ends up as not set.
    const QString name = code.section(u'|', 0, 0);
    if (!types || name.isEmpty() || !types->GetObjectType(name, 0, 1)) {
        text.clear();
        return;
    }
    types->ObjInfoFromString(code, &info, 0, 0);
}

void KxRailTrackDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    // The height reference is not exchanged here: OnInitDialog selects it in the combo box and
    // OnCompute reads it back.
    kxw::DDX_Check(dx, kWriteAttributes, m_bWriteAttributes);
    kxw::DDX_Text(dx, kMask, m_mask);
    kxw::DDX_Check(dx, kIncrement, m_bIncrement);
    kxw::DDX_Text(dx, kDistance, m_distanceText);
}

void KxRailTrackDialog::ShowStaff()
{
    // A new keeper is needed each time, since one object loads the settings once; this is how the
    // values just saved by the staff dialog arrive in m_staff.
    KxRailStaffDialog keeper;
    keeper.GetStaff(m_staff);
    SetTextOf(kStaffText, kxw::Format(kxrailtrackdialog::kStaffFormat, m_staff.length));
}

void KxRailTrackDialog::ResetResult()
{
    // This is the opposite of the state OnCompute leaves after success: an old result can be
    // neither shown nor applied once an input has changed.
    EnableCtrl(kCompute, true);
    EnableCtrl(kResult, false);
    EnableCtrl(kApply, false);
}

// ---- Handlers -------------------------------------------------------------------------------------------------

void KxRailTrackDialog::OnStaff()
{
    KxRailStaffDialog dialog(this);
    // OK has already saved the new dimensions to the settings, from where ShowStaff fetches them;
    // on Cancel the result stays usable.
    if (dialog.DoModal() != IDOK) return;
    ShowStaff();
    ResetResult();
}

void KxRailTrackDialog::ChooseType(int button)
{
    using namespace kxrailtrackdialog;
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    for (const TypeButton& entry : kButtons) {
        if (entry.button != button) continue;
        // The query works on a copy, so a cancelled or failed choice leaves both the stored
        // information and its preview untouched.
        tag_OBJINFO chosen = ObjInfo(button);
        if (!types || !types->QueryPointInfos(kTitles.section(u'|', entry.title, entry.title), &chosen, Feedback()))
            return;
        Info(button) = chosen;
        if (m_pPreview) m_pPreview->SetPreview(entry.preview, chosen, kDescription);
    }
}

void KxRailTrackDialog::OnWriteAttributes()
{
    if (!m_bStarted) return;
    m_bWriteAttributes = GetCheckOf(kWriteAttributes);
    EnableCtrl(kAttributes, m_bWriteAttributes != 0);
}

void KxRailTrackDialog::OnAttributes()
{
    if (!m_bStarted) return;
    KxObjectTypes::EditAttributeAssignment(m_attributes, Feedback());
}

void KxRailTrackDialog::OnMaskChanged()
{
    if (!m_bStarted || m_bWriting) return;
    m_mask = GetTextOf(kMask);
    // Disabling the box does not clear its check mark, so typing a mask such as "A1" again brings
    // the earlier choice back. OnCompute therefore looks at the enabled state too.
    EnableCtrl(kIncrement, kxrailtrackdialog::CanIncrement(m_mask));
    ResetResult();
}

void KxRailTrackDialog::OnChanged()
{
    if (!m_bStarted || m_bWriting) return;
    ResetResult();
}

// ---- Computing and taking over --------------------------------------------------------------------------------

void KxRailTrackDialog::OnCompute()
{
    using namespace kxrailtrackdialog;
    // Fetches mask, distance and check boxes into the members; the code below works with those and
    // not with the controls.
    if (!UpdateData(true)) return;
    KxProject* project = GetProject();
    if (!project) return;
    // The track is made once and kept as long as the dialog, because Draw and OnApply need its
    // profiles and points after this handler has returned. A further computation replaces its
    // contents.
    if (!m_pTrack) m_pTrack = std::make_unique<KxRailTrack>(*project, Feedback(), KxCoreServices::Get());
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kReference);
    m_reference = box && box->GetCurSel() >= 0 ? box->GetCurSel() : 0;
    KxRailTrack::Options options;
    options.staff = m_staff;
    options.distance = GetDouble(m_distanceText, 0, 0, 1);
    options.reference = m_reference;
    options.referenceText = kReferences.section(u'|', m_reference, m_reference);
    options.mask = m_mask;
    const kxw::Wnd* increment = GetDlgItem(kIncrement);
    // With the mask "*_A" the box can be checked but is disabled, and the names are then not
    // counted up.
    options.increment = m_bIncrement && increment && increment->IsWindowEnabled();
    options.newInfo = m_newInfo;
    // The pointer says which object type marks a contact point in the project; the next two do the
    // same for counter and axis points.
    options.contactType = m_contactInfo.pObjType;
    options.counterType = m_counterInfo.pObjType;
    options.axisType = m_axisInfo.pObjType;
    options.writeAttributes = m_bWriteAttributes != 0;
    options.attributes = m_attributes;
    // Compute has already told the user why it refused, so no message is added here. The focus
    // moves to the distance only if profiles were found and the distance is out of range: with a
    // staff of 1436.0 mm the range is above 1436.0 and up to 2436.0, so 1400 moves it and 1500
    // does not.
    if (!m_pTrack->Compute(options, Reports())) {
        if (!m_pTrack->Profiles().empty() &&
            !(options.distance > m_staff.length && options.distance <= m_staff.length + KxRailTrack::kDistanceRange))
            GotoDlgCtrl(kDistance, 0);
        // A refused computation may already have regrouped the profiles, so the change is
        // announced on this path too.
        NotifyChanged(0, nullptr);
        return;
    }
    // The codes are rebuilt from the chosen information and saved only after a computation that
    // succeeded; choices made before a refusal are not stored.
    m_code = KxObjectTypes::ObjInfoToString(m_newInfo);
    m_contactCode = KxObjectTypes::ObjInfoToString(m_contactInfo);
    m_counterCode = KxObjectTypes::ObjInfoToString(m_counterInfo);
    m_axisCode = KxObjectTypes::ObjInfoToString(m_axisInfo);
    KxObjectTypes::GetAttributeIndices(m_attributes, m_attributeText);
    // The settings keep the last name given; the next computation starts again from the mask typed.
    const QString typed = m_mask;
    // SaveINI has to stand between the two assignments. If "A1" was typed and "A5" comes back as
    // the last name, "A5" goes to the settings and m_mask is "A1" again afterwards.
    if (options.increment) m_mask = options.mask;
    SaveINI(0);
    m_mask = typed;
    EnableCtrl(kCompute, false);
    EnableCtrl(kResult, true);
    EnableCtrl(kApply, true);
    GotoDlgCtrl(kApply, 0);
    NotifyChanged(0, nullptr);
}

void KxRailTrackDialog::OnResult()
{
    m_bKeepLists = 1;
    if (KxReports* reports = Reports()) reports->ShowListReport();
}

void KxRailTrackDialog::OnApply()
{
    // Nothing happens, and the dialog stays open, before the first computation or when it gave no
    // points.
    if (!m_pTrack || !m_pTrack->Points() || m_pTrack->Points()->GetCount() == 0) return;
    m_pTrack->Apply();
    m_bKeepLists = 1;
    EndTask();
    KxTaskDialog::OnOK();
}

// ---- The preview ----------------------------------------------------------------------------------------------

void KxRailTrackDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                             double size)
{
    using namespace kxrailtrackdialog;
    KxProject* project = GetProject();
    // Before the first OnCompute there is no track and so nothing to draw.
    if (!dc || !m_pTrack || !project) return;
    const QPen previousPen = dc->GetPen();
    const QFont previousFont = dc->GetFont();
    const int previousEscapement = dc->GetTextEscapement();
    KxWinApp* app = KxWinApp::Current();
    const int dpi = app ? app->GetScreenResolution(1) : 96;
    // The text height is 8 points in pixels, doubled and scaled by size, where a size of zero or
    // less counts as 1. At 96 dpi, 8 * 96 / 72 = 10.67 rounds to 11, which gives t = 22.5 and a
    // font of 22 pixels.
    const double t = std::round(8.0 * dpi / 72.0) * (2.0 * (size > 0.0 ? size : 1.0)) + 0.5;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(int(t), 1));
    font.setWeight(QFont::Medium);
    dc->SelectFont(font);
    const QColor pen = kxw::ColorFromRef(colour);
    dc->SetTextColor(pen);
    dc->SetBkMode(kxw::TRANSPARENT);
    dc->SetTextAlign(kxw::TA_BASELINE | kxw::TA_CENTER);
    int k = 0;
    for (const auto& profile : m_pTrack->Profiles()) {
        // Counted before the test below, so a profile that is skipped still uses up its number and
        // the labels match the positions in the track's list.
        ++k;
        const std::int64_t contact = profile->GetPointIndex(KxRailProfile::kContact);
        const std::int64_t counter = profile->GetPointIndex(KxRailProfile::kCounter);
        // The line runs from contact to counter point, so a profile lacking either one is not
        // drawn.
        if (contact < 0 || counter < 0) continue;
        const KxPoint3D a = project->GetPoint3D(contact);
        const KxPoint3D b = project->GetPoint3D(counter);
        // With the x difference as first argument the angle counts from the y axis towards x, in
        // gon: a counter point straight along x gives 100. Negative results are brought into the
        // range up to 400.
        double bearing = std::atan2(b.x - a.x, b.y - a.y) * 200.0 / M_PI;
        if (bearing < 0.0) bearing += 400.0;
        const double degrees = bearing * kToDegrees;
        // Turns the bearing into a text angle between -90 and 90 degrees, so that no label stands
        // upside down. Bearings of 100 and 300 gon, or 90 and 270 degrees, both give 0, which is
        // horizontal text.
        const double angle = 90.0 - (degrees > 180.0 ? degrees - 180.0 : degrees);
        // The escapement is given in tenths of a degree, so 45 degrees becomes 450.
        dc->SetTextEscapement(int(std::lround(angle * 10.0)));
        const QPoint p1 = GetDrawPoint(a.x, a.y, pixelX, orgX, pixelY, orgY);
        const QPoint p2 = GetDrawPoint(b.x, b.y, pixelX, orgX, pixelY, orgY);
        const double phi = angle * M_PI / 180.0;
        // (u, w) is a step of length t at right angles to the text, downwards on a screen whose y
        // grows down. At angle 0 it is (0, 22.5) for t = 22.5.
        const double u = t * std::sin(phi);
        const double w = t * std::cos(phi);
        // Tells on which side of the other end the contact point lies. With p1 on the left and a
        // horizontal line, "1" moves 11 pixels left and "2" 11 pixels right, clear of the line's
        // ends.
        const double sign = p1.x() < p2.x() ? -1.0 : 1.0;
        const double halfW = std::trunc(w / 2.0);
        const double halfU = std::trunc(u / 2.0);
        dc->ExtTextOut(int(p1.x() + u / 3.0 + halfW * sign), int(p1.y() + w / 3.0 - halfU * sign), 0, QRect(),
                       QStringLiteral("1"));
        dc->ExtTextOut(int(p2.x() + u / 3.0 - halfW * sign), int(p2.y() + w / 3.0 + halfU * sign), 0, QRect(),
                       QStringLiteral("2"));
        const double mx = (p1.x() + p2.x()) / 2.0;
        const double my = (p1.y() + p2.y()) / 2.0;
        // At angle 0 and t = 22.5 the profile number has its baseline 7.5 pixels above the line,
        // and the name below has it 22.5 pixels under the line, which leaves room for the height
        // of its letters.
        dc->ExtTextOut(int(mx - u / 3.0), int(my - w / 3.0), 0, QRect(), kProfileLabel.arg(k));
        dc->ExtTextOut(int(mx + u), int(my + w), 0, QRect(), profile->GetName());
        dc->MoveTo(p1);
        dc->LineTo(p2);
    }
    // The device context belongs to the caller, so the escapement, font and pen found at the start
    // are put back.
    dc->SetTextEscapement(previousEscapement);
    dc->SelectFont(previousFont);
    dc->SelectPen(previousPen);
}
