// KxPlaneOffsetDialog: the project's points related to a plane, listed and dropped onto it as foot points.

#include "objects3d/ui/KxPlaneOffsetDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxObjects3DFacade.h"
#include "framework/ui/KxMiniDialog.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectType.h"
#include "objects3d/KxO3DOffsets.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <QPen>

#include <algorithm>
#include <vector>

namespace
{
constexpr unsigned kPlaneOffsetRedFlash = 1095;
constexpr unsigned kPlaneOffsetInformation = 1050;
// A point takes part only when all three low bits are set: validity 7 passes, while 3 gives 3 & 7
// = 3 and is left out. The same value is handed on as the validity of each stored foot point.
constexpr unsigned kPlaneOffsetValid = 7;
// Number of the setting that, when it equals 1, makes CheckFootNames look for unique names.
constexpr int kPlaneOffsetUnique = 50;
const char* const kPlaneOffsetNothingSelectedText =
    "Momentan sind keine Punkte ausgewählt.\n\nEine Auswahl in der Punktliste ist jederzeit möglich.";
const char* const kPlaneOffsetNoValidPointText = "Die Berechnung konnte nicht ausgeführt werden.\n\nVermutlich sind "
                                                 "die gewünschten Punkte ohne gültige Lage bzw. Höhe.";
const char* const kPlaneOffsetFootPromptText = "Fußpunkte speichern";
} // namespace

// Static and public so that other dialogs of the family can build on the same layout. The ids used
// here are the ones that DoDataExchange, SetButtons and the message map look up.
void KxPlaneOffsetDialog::BuildTemplate(kxw::Dlg& d)
{
    using D = KxPlaneOffsetDialog;
    using kxw::tpl::Group;
    using kxw::tpl::Style;
    d.font(u"Microsoft Sans Serif", 8).size(200, 118).style(kxw::ws::DsSetFont);
    d.edit(D::kObjectText, u"", Style(kxw::ws::EsReadOnly)).at(7, 7, 186, 12);
    d.group(-1, u"Punktauswahl").at(7, 24, 110, 40);
    // The order of the two radio buttons fixes the meaning of m_nSelection: DDX_Radio yields 0 for
    // the first button of the group and 1 for the second, and IsChosen and CheckSelection test for
    // 1.
    d.radio(D::kAllPoints, u"&Alle Punkte", Group).at(14, 35, 96, 10);
    d.radio(D::kSelectedPoints, u"&Selektierte Punkte").at(14, 49, 96, 10);
    d.end();
    d.check(D::kPreview, u"&Vorschau zeigen").at(7, 70, 110, 10);
    d.check(D::kWriteAttributes, u"Ergebnisse").at(7, 86, 52, 10);
    d.button(D::kAttributes, u"In &Attribute...").at(60, 84, 63, 14);
    d.defButton(IDOK, u"&Berechnen").at(130, 28, 63, 14);
    d.button(D::kShowList, u"&Ergebnis...").at(130, 46, 63, 14);
    d.button(D::kFootPoints, u"&Fußpunkte...").at(130, 64, 63, 14);
    d.button(IDCANCEL, u"Schließen").at(130, 97, 63, 14);
}

KXW_REGISTER_RESOURCES(KxPlaneOffsetDialog)
{
    using D = KxPlaneOffsetDialog;
    kxw::Dlg d(D::kTemplate, u"Lote Punkte auf Ebene");
    D::BuildTemplate(d);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    // Some text ids have the same number as a control, for example 24641 for both kNoValidPoint
    // and kAllPoints. They stay apart because the one is registered as a string and the other
    // belongs to the dialog template.
    r.AddString(module, static_cast<int>(D::kNothingSelected), QString::fromUtf8(kPlaneOffsetNothingSelectedText));
    r.AddString(module, static_cast<int>(D::kNoValidPoint), QString::fromUtf8(kPlaneOffsetNoValidPointText));
    r.AddString(module, static_cast<int>(D::kFootPrompt), QString::fromUtf8(kPlaneOffsetFootPromptText));
}

// Both radio buttons lead to one handler, which reads the new choice through UpdateData. IDOK and
// IDCANCEL have no entry here; OnOK and OnCancel are overrides of the base dialog's methods.
KXW_MAP(KxPlaneOffsetDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxPlaneOffsetDialog::kAllPoints, &KxPlaneOffsetDialog::OnSelectionChanged)
    .onControl(kxm::BN_CLICKED, KxPlaneOffsetDialog::kSelectedPoints, &KxPlaneOffsetDialog::OnSelectionChanged)
    .onControl(kxm::BN_CLICKED, KxPlaneOffsetDialog::kPreview, &KxPlaneOffsetDialog::OnPreviewChanged)
    .onControl(kxm::BN_CLICKED, KxPlaneOffsetDialog::kShowList, &KxPlaneOffsetDialog::OnShowList)
    .onControl(kxm::BN_CLICKED, KxPlaneOffsetDialog::kWriteAttributes, &KxPlaneOffsetDialog::OnWriteAttributes)
    .onControl(kxm::BN_CLICKED, KxPlaneOffsetDialog::kAttributes, &KxPlaneOffsetDialog::OnAttributes)
    .onControl(kxm::BN_CLICKED, KxPlaneOffsetDialog::kFootPoints, &KxPlaneOffsetDialog::OnFootPoints);

// Delegates to the shared constructor with the plane's Kind, in the order header, point rows, foot
// rows, result labels, settings section.
KxPlaneOffsetDialog::KxPlaneOffsetDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base,
                                         std::int64_t index)
    : KxPlaneOffsetDialog(kTemplate, objects, parent, base, index,
                          {"O3D.OffsetPlane1", "O3D.OffsetPlane2", "O3D.OffsetPlane3", 24734, "PlaneOffsetDialog"})
{
    // An object of another type is dropped. The window still opens, but with a null m_object
    // ListOffsets returns 0 and Draw paints nothing.
    if (m_object && m_object->GetType() != KxObject3D::kPlane) m_object = nullptr;
    // The shared constructor leaves this call to the kinds: while a base constructor runs, virtual
    // calls do not reach the overrides of a derived kind.
    Create(kTemplate, parent);
    m_nWanted = kWantPoint;
}

// Kind is copied with its pointers only, so the strings handed in must outlive the dialog, as
// literals do.
KxPlaneOffsetDialog::KxPlaneOffsetDialog(unsigned templateId, KxObjects3DFacade& objects, kxw::Wnd* parent,
                                         KxCoorBase* base, std::int64_t index, const Kind& kind)
    : KxTaskDialog(templateId, parent), m_objects(objects), m_kind(kind), m_results(kind.resultLabels),
      m_pFeedback(&KxFeedback::Default()), m_pReports(objects.GetServices().GetReports(1))
{
    m_pBase = base;
    // An index outside the container leaves m_object null. The pointer is borrowed from the
    // container and is not deleted here.
    if (index >= 0 && index < m_objects.GetCount()) m_object = m_objects.GetObject3D(index);
}

KxO3DSurfaceOffset KxPlaneOffsetDialog::OffsetOf(double x, double y, double z) const
{
    // The cast also yields null for a null m_object, so the caller then gets a default offset
    // instead of a crash.
    const auto* plane = dynamic_cast<const KxO3Dplane*>(m_object);
    return plane ? KxO3DOffsets::OfPlane(*plane, x, y, z) : KxO3DSurfaceOffset();
}

// Fills only the keys that depend on the kind; ListOffsets has set the name and the coordinates of
// the same row before.
void KxPlaneOffsetDialog::SetRowValues(KxReports& reports, const KxO3DSurfaceOffset& o) const
{
    const std::pair<const char*, double> values[] = {{"UVAL", o.u},         {"VVAL", o.v},         {"WVAL", o.w},
                                                     {"EASTP", o.foot[0]}, {"NORTHP", o.foot[1]},
                                                     {"HEIGHTP", o.foot[2]}};
    for (const auto& [name, value] : values) reports.SetListValue(QString::fromLatin1(name), value);
}

void KxPlaneOffsetDialog::SetFootValues(KxReports&, const KxO3DSurfaceOffset&) const {}

// The order matters: ListOffsets passes these values to the results right behind the object's
// name.
std::vector<double> KxPlaneOffsetDialog::ResultValues(const KxO3DSurfaceOffset& o) const
{
    return {o.u, o.v, o.w};
}

KxPlaneOffsetDialog::~KxPlaneOffsetDialog()
{
    // A list that still matches the options goes into the list file; an outdated one is discarded.
    if (m_pReports) m_pReports->CloseAllTmpLists(m_nListed);
}

void KxPlaneOffsetDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kAllPoints, m_nSelection);
    kxw::DDX_Check(dx, kPreview, m_nPreview);
    kxw::DDX_Check(dx, kWriteAttributes, m_results.Writing());
}

bool KxPlaneOffsetDialog::OnInitDialog()
{
    m_nPreview = 0;
    KxProject* project = GetProject();
    m_nSelection = 0;
    // Starts on "selected only" as soon as one selected point is found, which also ends the loop;
    // with no project or no selection it stays on "all".
    for (std::int64_t i = 0; project && i < project->GetPointCount() && !m_nSelection; ++i)
        m_nSelection = project->IsSelPoint(i) ? 1 : 0;
    // Registering comes before LoadINI and Apply after it, so that the stored settings have been
    // read when they are applied. The base call follows once the members hold their starting
    // values.
    m_results.Register(*this);
    LoadINI(2, QString::fromLatin1(m_kind.section));
    m_results.Apply();
    KxTaskDialog::OnInitDialog();
    if (m_object) SetDlgItemText(kObjectText, m_object->GetName());
    // Called directly to bring the attribute button in line with the tick. It reads the controls
    // back first, so it has to come after the base initialisation; its Reset also sets the other
    // buttons.
    OnWriteAttributes();
    return true;
}

void KxPlaneOffsetDialog::OnCancel()
{
    // The results are kept first so that the following SaveINI finds their current state.
    m_results.Keep();
    SaveINI(1);
    KxTaskDialog::OnCancel();
}

void KxPlaneOffsetDialog::OnWriteAttributes()
{
    UpdateData(true);
    if (kxw::Wnd* attributes = GetDlgItem(int(kAttributes))) attributes->EnableWindow(m_results.IsWriting());
    Reset();
}

void KxPlaneOffsetDialog::OnAttributes()
{
    // Whatever the outcome of the edit, the list counts as outdated afterwards.
    m_results.Edit(*m_pFeedback);
    Reset();
}

// Computing and using the result exclude each other: with m_nListed 0 only "Berechnen" is enabled,
// with 1 only the buttons that need a list. The plane's template has no kDevelop control, hence
// the null tests.
void KxPlaneOffsetDialog::SetButtons()
{
    if (kxw::Wnd* compute = GetDlgItem(IDOK)) compute->EnableWindow(!m_nListed);
    if (kxw::Wnd* list = GetDlgItem(int(kShowList))) list->EnableWindow(m_nListed);
    if (kxw::Wnd* feet = GetDlgItem(int(kFootPoints))) feet->EnableWindow(m_nListed);
    if (kxw::Wnd* develop = GetDlgItem(int(kDevelop))) develop->EnableWindow(m_nListed);
}

// Only the flag is cleared; the temporary list itself stays open until the next ListOffsets or the
// destructor closes it.
void KxPlaneOffsetDialog::Reset()
{
    m_nListed = 0;
    SetButtons();
    NotifyChanged(0, nullptr);
}

void KxPlaneOffsetDialog::OnSelectionChanged()
{
    UpdateData(true);
    Reset();
}

void KxPlaneOffsetDialog::OnPreviewChanged()
{
    UpdateData(true);
    // The preview does not affect the listed values, so the view is notified without a Reset and
    // the list stays valid.
    NotifyChanged(0, nullptr);
}

void KxPlaneOffsetDialog::OnShowList()
{
    if (m_pReports) m_pReports->ShowListReport();
}

// Needs a project: the pointer is used unchecked, so callers test it first. Selection counts only
// in mode 1, validity in both modes.
int KxPlaneOffsetDialog::IsChosen(std::int64_t index) const
{
    const KxProject* project = GetProject();
    if (m_nSelection == 1 && !project->IsSelPoint(index)) return 0;
    return (project->GetPointValidity(index) & kPlaneOffsetValid) == kPlaneOffsetValid ? 1 : 0;
}

int KxPlaneOffsetDialog::CheckSelection()
{
    const KxProject* project = GetProject();
    // Without a project the answer is 1 and no message appears; callers test the project
    // themselves.
    if (!project || m_nSelection != 1) return 1;
    for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
        if (project->IsSelPoint(i)) return 1;
    m_pFeedback->Ask(KxO3Ddialog::Module(), kTemplate, kPlaneOffsetRedFlash, 0, kNothingSelected);
    return 0;
}

// Shared by OnOK, OnFootPoints and StoreFootPoints. Each run builds the list anew and, with
// "Ergebnisse" ticked, writes the attributes again in an undo group of its own.
int KxPlaneOffsetDialog::ListOffsets()
{
    KxProject* project = GetProject();
    if (!project || !m_object || !m_pReports || !CheckSelection()) return 0;
    KxReports& reports = *m_pReports;
    // Closing with 0 discards the previous list before a new one is opened.
    reports.CloseAllTmpLists(0);
    reports.OpenTmpList(1, 0);
    // The header must be put out and the object's own report added before the row template is
    // loaded, because the values set in the loop belong to that template.
    if (reports.LoadTemplate(QString::fromLatin1(m_kind.header), 1) != 1) return 0;
    reports.OutputList(1);
    if (!m_object->Report(reports, 0, 1)) return 0;
    if (reports.LoadTemplate(QString::fromLatin1(m_kind.rows), 0) != 1) return 0;
    reports.SetListValue(QStringLiteral("$BASE"), project->GetName(0));
    const bool writing = m_results.IsWriting();
    // LockEdit returns the former state, which is restored after the loop. Between here and
    // CloseUndoGroup there must be no early return, or the lock and the undo group would stay
    // open.
    const int locked = writing ? project->LockEdit(0) : 0;
    if (writing) project->StartUndoGroup(project->GetPointCount(), 0);
    std::int64_t counted = 0;
    for (std::int64_t i = 0; i < project->GetPointCount(); ++i) {
        if (!IsChosen(i)) continue;
        const KxPoint3D p = project->GetPoint3D(i);
        const KxO3DSurfaceOffset o = OffsetOf(p.x, p.y, p.z);
        const tag_OBJINFO info = project->GetPointObjInfo(i);
        reports.SetListValue(QStringLiteral("$NAME"), project->GetPointName(i, 0).trimmed());
        reports.SetListValue(QStringLiteral("EAST"), p.x);
        reports.SetListValue(QStringLiteral("NORTH"), p.y);
        reports.SetListValue(QStringLiteral("HEIGHT"), p.z);
        SetRowValues(reports, o);
        // A point without an object type gets an empty code.
        reports.SetListValue(QStringLiteral("$INFO"), info.pObjType ? info.pObjType->GetCode() : QString());
        reports.SetListValue(QStringLiteral("$TEXT"), info.attributes);
        reports.SetListValue(QStringLiteral("$LAYER"), QString());
        ++counted;
        if (writing) m_results.Write(*project, i, m_object->GetName(), ResultValues(o));
    }
    if (writing) {
        project->CloseUndoGroup();
        project->LockEdit(locked);
    }
    // Points can be selected and still all be dropped for their validity; this case is told here,
    // whereas an empty selection was already caught by CheckSelection.
    if (counted == 0) {
        m_pFeedback->Ask(KxO3Ddialog::Module(), kTemplate, kPlaneOffsetInformation, 1, kNoValidPoint);
        return reports.OutputList(0);
    }
    return reports.OutputList(1);
}

void KxPlaneOffsetDialog::OnOK()
{
    UpdateData(true);
    KxProject* project = GetProject();
    if (!project || project->GetPointCount() < 1) return;
    // The outcome decides the buttons: a run that fails or is refused leaves "Berechnen" enabled
    // for another try.
    m_nListed = ListOffsets() ? 1 : 0;
    SetButtons();
}

// CheckFootNames needs this length to judge a pattern before any name is built, since stored names
// are cut to 16 characters. Only points that take part count, and trimmed as in StoreFootPoints.
int KxPlaneOffsetDialog::LongestChosenName() const
{
    const KxProject* project = GetProject();
    int longest = 0;
    for (std::int64_t i = 0; project && i < project->GetPointCount(); ++i)
        if (IsChosen(i)) longest = std::max(longest, int(project->GetPointName(i, 0).trimmed().size()));
    return longest;
}

void KxPlaneOffsetDialog::OnFootPoints()
{
    // Listing first means that a missing selection is reported before the user is asked for a
    // name.
    if (!ListOffsets() || !m_object) return;
    kxw::Wnd* button = GetDlgItem(int(kFootPoints));
    const QPoint corner = button ? button->GetWindowRect().topLeft() + QPoint(3, 2) : QPoint();
    QString pattern = m_object->GetName() + QStringLiteral("-*");
    // A refused pattern opens the box again with the text last entered; the loop ends on cancel or
    // success.
    for (;;) {
        KxMiniDialog box(corner, unsigned(kFootPrompt), pattern, this);
        box.SetHelpID(kTemplate);
        if (box.DoModal() != IDOK) return;
        pattern = box.GetText().trimmed();
        // After success the dialog has already ended, so nothing of it may be used beyond this
        // return.
        if (StoreFootPoints(pattern)) return;
    }
}

int KxPlaneOffsetDialog::StoreFootPoints(const QString& pattern)
{
    KxProject* project = GetProject();
    if (!project || !m_object) return 0;
    const bool unique = m_objects.GetServices().GetSetting(kPlaneOffsetUnique) == 1;
    // The names are checked before the project is touched, so a refused pattern leaves it
    // unchanged.
    if (!KxO3DOffsets::CheckFootNames(pattern, LongestChosenName(), unique, kTemplate, *m_pFeedback)) return 0;
    // ListOffsets returns 0 for a null m_pReports, so the order of the two conditions protects the
    // dereference.
    if (!ListOffsets() || m_pReports->LoadTemplate(QString::fromLatin1(m_kind.feet), 0) != 1) return 0;
    KxReports& reports = *m_pReports;
    // The foot points are appended behind the source points: only the points there before are dropped.
    const std::int64_t sources = project->GetPointCount();
    const int locked = project->LockEdit(0);
    project->StartUndoGroup(sources, 0);
    for (std::int64_t i = 0; i < sources; ++i) {
        if (!IsChosen(i)) continue;
        const KxPoint3D p = project->GetPoint3D(i);
        const KxO3DSurfaceOffset o = OffsetOf(p.x, p.y, p.z);
        const QString source = project->GetPointName(i, 0).trimmed();
        // With the pattern "E1-*" the source "P7" becomes "E1-P7". A source name of 13 characters
        // just fits (3 + 13 = 16); from 14 on the end is cut off.
        const QString name = KxO3DOffsets::BuildFootName(pattern, source).left(16);
        const tag_OBJINFO info = project->GetPointObjInfo(i);
        reports.SetListValue(QStringLiteral("$NAME1"), source);
        reports.SetListValue(QStringLiteral("$NAME2"), name);
        const std::pair<const char*, double> values[] = {{"EAST", p.x},        {"NORTH", p.y},
                                                         {"HEIGHT", p.z},      {"EASTP", o.foot[0]},
                                                         {"NORTHP", o.foot[1]}, {"HEIGHTP", o.foot[2]}};
        for (const auto& [key, value] : values) reports.SetListValue(QString::fromLatin1(key), value);
        SetFootValues(reports, o);
        reports.SetListValue(QStringLiteral("$INFO"), info.pObjType ? info.pObjType->GetCode() : QString());
        // Declared inside the loop so that each point starts with 0, whatever the call before
        // wrote through the pointer.
        int mode = 0;
        project->AddTaskPoint(name, KxPoint3D(o.foot[0], o.foot[1], o.foot[2]), kPlaneOffsetValid, info, &mode,
                              *m_pFeedback);
    }
    project->CloseUndoGroup();
    project->LockEdit(locked);
    reports.OutputList(1);
    reports.CloseAllTmpLists(1);
    // The list has just been closed with 1 and thereby kept; clearing the flag stops the
    // destructor from passing 1 a second time.
    m_nListed = 0;
    EndTask();
    PostNcDestroy();
    return 1;
}

int KxPlaneOffsetDialog::CatchPoint(std::int64_t)
{
    return 0;
}

void KxPlaneOffsetDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                               std::uint32_t colour, double)
{
    const KxProject* project = GetProject();
    // The preview needs no computed list: the feet are worked out anew on each drawing, so it also
    // follows a changed selection.
    if (!dc || !project || !m_object || !m_nPreview) return;
    QPen pen(kxw::ColorFromRef(colour));
    pen.setWidth(1);
    const QPen previous = dc->SelectPen(pen);
    for (std::int64_t i = 0; i < project->GetPointCount(); ++i) {
        if (!IsChosen(i)) continue;
        const KxPoint3D p = project->GetPoint3D(i);
        const KxO3DSurfaceOffset o = OffsetOf(p.x, p.y, p.z);
        dc->MoveTo(GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY));
        // Only the plan position of the foot is used. For a horizontal plane it equals the point's
        // own, so the line shrinks to nothing; the steeper the plane, the more of the
        // perpendicular shows.
        dc->LineTo(GetDrawPoint(o.foot[0], o.foot[1], pixelX, orgX, pixelY, orgY));
    }
    // The caller's pen goes back into the device context before the local one is destroyed.
    dc->SelectPen(previous);
}
