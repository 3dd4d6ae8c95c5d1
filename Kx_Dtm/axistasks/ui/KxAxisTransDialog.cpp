/*
 * Moves, turns and scales chosen alignments of the project, with a live preview in the view until
 * OK applies the change. The edit texts are the source of the parameters: ReadParams turns them
 * into numbers and hands them to m_pTransform, which then serves the preview, saving and applying.
 * List rows carry the collection index as their key, so clicks in the list and in the view meet on
 * the same alignment. Changes of a field, a tick or the current alignment end in InitDraw, which
 * leads to a new Draw.
 */
#include "axistasks/ui/KxAxisTransDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QPen>

#include <cmath>

namespace kxaxistransdialog
{
const QString kSection = QStringLiteral("TransConformDialog");
// Compared for equality in CatchCoords, so a press with further flag bits set is not taken.
constexpr unsigned kLeftPress = 1;
constexpr double kChordTolerance = 0.5;

double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1, nullptr);
}
} // namespace kxaxistransdialog

KXW_REGISTER_RESOURCES(KxAxisTransDialog)
{
    using D = KxAxisTransDialog;
    kxw::Dlg d(D::kTemplateId, u"Achstransformation");
    d.font(u"Microsoft Sans Serif", 8).size(300, 162);
    // Only reserves the place; OnInitDialog creates the real list control under the same id.
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 110, 148);
    d.group(D::kGroup, u"Transformation").at(124, 7, 169, 104);
    d.label(-1, u"Translation &Rechts").at(131, 20, 80, 8).edit(D::kEast).at(214, 18, 72, 12);
    d.label(-1, u"Translation &Hoch").at(131, 34, 80, 8).edit(D::kNorth).at(214, 32, 72, 12);
    d.label(-1, QString::fromUtf8("Translation H&öhe")).at(131, 48, 80, 8).edit(D::kHeight).at(214, 46, 72, 12);
    d.label(-1, u"&Rotation").at(131, 62, 80, 8).edit(D::kRotation).at(214, 60, 72, 12);
    d.label(-1, QString::fromUtf8("&Maßstab Lage")).at(131, 76, 80, 8).edit(D::kScale).at(214, 74, 72, 12);
    d.label(-1, QString::fromUtf8("Maß&stab Höhe")).at(131, 90, 80, 8).edit(D::kHeightScale).at(214, 88, 72, 12);
    d.end();
    d.check(D::kApplyScale, QString::fromUtf8("Maßstab bei &Achse anwenden")).at(124, 114, 169, 10);
    d.check(D::kReport, u"&Protokoll erstellen").at(124, 126, 100, 10);
    d.button(D::kLoad, u"&Laden...").at(124, 141, 50, 14);
    d.button(D::kSave, u"&Speichern...").at(178, 141, 56, 14);
    d.defButton(IDOK, u"OK").at(243, 141, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The six edits and the scale box share one handler because each alters the preview. The report
// box has no entry: it changes nothing drawn, and its state is fetched by the next
// UpdateData(true).
KXW_MAP(KxAxisTransDialog, KxTaskDialog)
    .onControl(kxm::EN_CHANGE, KxAxisTransDialog::kEast, &KxAxisTransDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxAxisTransDialog::kNorth, &KxAxisTransDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxAxisTransDialog::kHeight, &KxAxisTransDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxAxisTransDialog::kRotation, &KxAxisTransDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxAxisTransDialog::kScale, &KxAxisTransDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxAxisTransDialog::kHeightScale, &KxAxisTransDialog::OnParamChange)
    .onControl(kxm::BN_CLICKED, KxAxisTransDialog::kApplyScale, &KxAxisTransDialog::OnParamChange)
    .onControl(kxm::BN_CLICKED, KxAxisTransDialog::kLoad, &KxAxisTransDialog::OnLoad)
    .onControl(kxm::BN_CLICKED, KxAxisTransDialog::kSave, &KxAxisTransDialog::OnSave)
    .on(kxm::ListClick, &KxAxisTransDialog::OnListClick)
    .on(kxm::ListCheck, &KxAxisTransDialog::OnListCheck);

KxAxisTransDialog::KxAxisTransDialog(KxCoorBase* project, KxAxesFacade& axes, KxAxis* current, kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_axes(axes), m_pCurrent(current)
{
    m_pBase = project;
    // Made before Create, since the window's handlers reach it through ReadParams and OnLoad.
    m_pTransform = std::make_unique<KxAxisTransform>(Feedback());
    SetHelpID(kTemplateId);
    Create(kTemplateId, parent);
    m_nWanted = kWantAxis;
}

KxAxisTransDialog::~KxAxisTransDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

void KxAxisTransDialog::SetFeedback(KxFeedback& feedback)
{
    KxDialog::SetFeedback(feedback);
    // The new object starts without the parameters read so far; the next ReadParams fills it.
    // References obtained from Transformation() before this call are no longer valid.
    m_pTransform = std::make_unique<KxAxisTransform>(feedback);
}

KxReports* KxAxisTransDialog::Reports() const
{
    return m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
}

bool KxAxisTransDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("ANGLE"), &m_rotation);
    LoadINI(QStringLiteral("SCALE"), &m_scale);
    LoadINI(QStringLiteral("XMOVE"), &m_east);
    LoadINI(QStringLiteral("YMOVE"), &m_north);
    LoadINI(QStringLiteral("ZMOVE"), &m_height);
    LoadINI(QStringLiteral("ZSCALE"), &m_heightScale);
    LoadINI(QStringLiteral("APPLY"), &m_applyScale);
    LoadINI(QStringLiteral("REPORT"), &m_report);
    LoadINI(2, kxaxistransdialog::kSection);
    KxTaskDialog::OnInitDialog();
    SetWindowText(QStringLiteral("Achstransformation"));
    auto list = std::make_unique<KxListCtrl>();
    // When creation fails m_pList stays null, which is why the other methods test it before use.
    if (list->Create(static_cast<unsigned>(kList), this, nullptr)) {
        m_pList = std::move(list);
        m_pList->SetTitle(QStringLiteral("Achsauswahl"), 1.0);
        m_pList->SetSortModus(0, 2, 1);
        m_pList->SetListMode(1, 0);
        m_pList->ShowTooltips(nullptr, 1);
        // The key is the index in the collection, not the row. Sorting may put alignment 3 into
        // row 0, so the code goes from row to alignment with GetKey and back with SeekIndexOfKey.
        for (std::int64_t i = 0; i < m_axes.GetCount(); ++i)
            m_pList->InsertItem(m_pList->GetItemCount(), m_axes.GetAxis(i)->GetName(), static_cast<std::uint64_t>(i),
                                1);
        const std::int64_t current = m_pCurrent ? m_axes.GetAxis(m_pCurrent) : -1;
        if (current >= 0) m_pList->SetCurSel(m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(current)));
    }
    KxDialog::m_nInitialised = 0;
    UpdateData(false);
    KxDialog::m_nInitialised = 1;
    // Set only after the controls are filled. Until then OnParamChange returns at once, as its
    // UpdateData(true) would otherwise read half-filled controls back into the members just
    // loaded.
    m_started = true;
    // Called by hand once, to bring the scale box into line with the loaded values.
    OnParamChange();
    InitDraw(1);
    return true;
}

void KxAxisTransDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kEast, m_east);
    kxw::DDX_Text(dx, kNorth, m_north);
    kxw::DDX_Text(dx, kHeight, m_height);
    // The rotation passes through m_rotationEdit as well as its text, because ReadParams takes the
    // angle from that object and not from m_rotation.
    DDX_Text(dx, kRotation, m_rotationEdit, m_rotation);
    kxw::DDX_Text(dx, kScale, m_scale);
    kxw::DDX_Text(dx, kHeightScale, m_heightScale);
    kxw::DDX_Check(dx, kApplyScale, m_applyScale);
    kxw::DDX_Check(dx, kReport, m_report);
}

// Brings the controls into the members and from there into m_pTransform. True is the precondition
// for using m_pTransform to save, apply or preview. With tell false, as in Draw, a refusal is
// meant to stay silent; OnSave and OnOK pass true.
bool KxAxisTransDialog::ReadParams(bool tell)
{
    using kxaxistransdialog::Number;
    if (!UpdateData(true)) return false;
    KxAxisTransform::Fields fields;
    fields.east = Number(m_east);
    fields.north = Number(m_north);
    fields.height = Number(m_height);
    fields.rotation = m_rotationEdit.GetAngle(2);
    fields.scale = Number(m_scale);
    fields.heightScale = Number(m_heightScale);
    return m_pTransform->Read(fields, tell);
}

void KxAxisTransDialog::OnParamChange()
{
    if (!m_started) return;
    UpdateData(true);
    const double scale = kxaxistransdialog::Number(m_scale);
    const double heightScale = kxaxistransdialog::Number(m_heightScale);
    // The horizontal scale alone decides whether the box can be used, while clearing its tick
    // depends on both scales.
    if (kxw::Wnd* box = GetDlgItem(kApplyScale)) box->EnableWindow(KxAxisTransform::ScaleSwitchEnabled(scale));
    if (KxAxisTransform::ScaleSwitchCleared(scale, heightScale)) {
        // Member and box are reset together: with the member alone changed, the next
        // UpdateData(true) would fetch the old tick from the box again.
        m_applyScale = 0;
        if (auto* box = GetDlgItemAs<kxw::Button>(kApplyScale)) box->SetCheck(0);
    }
    if (KxDialog::m_nInitialised) InitDraw(0);
}

// Screen position handed to the load and save calls, slightly inside the button: a corner at (300,
// 400) gives (302, 401). A missing button gives the point (0, 0).
QPoint KxAxisTransDialog::ButtonCorner(int id)
{
    kxw::Wnd* button = GetDlgItem(id);
    if (!button) return QPoint();
    return button->GetWindowRect().topLeft() + QPoint(2, 1);
}

void KxAxisTransDialog::OnLoad()
{
    KxTransformation& transformation = m_pTransform->Transformation();
    // Any result other than 1 leaves the fields as they were.
    if (transformation.LoadParams(ButtonCorner(kLoad), KxAxisTransform::kType) != 1) return;
    const KxAxisTransform::Texts texts = KxAxisTransform::TextsOf(transformation);
    KxDialog::m_nInitialised = 0;
    m_east = texts.east;
    m_north = texts.north;
    m_height = texts.height;
    m_rotation = texts.rotation;
    m_scale = texts.scale;
    m_heightScale = texts.heightScale;
    UpdateData(false);
    KxDialog::m_nInitialised = 1;
    OnParamChange();
    InitDraw(0);
}

void KxAxisTransDialog::OnSave()
{
    // SaveParams writes what m_pTransform holds, so the current texts must be read into it first.
    if (!ReadParams(true)) return;
    m_pTransform->Transformation().SaveParams(ButtonCorner(kSave), KxAxisTransform::kType);
}

// Returns collection indices, with the ticks gathered in row order: rows with keys 4, 0, 2, the
// first and last ticked, give 4, 2. The selected row is passed along, or -1 without one, and
// KxAxisTransform::Chosen makes the final choice. Draw and OnOK both use this method, so the
// preview shows the alignments that OK would change.
std::vector<std::int64_t> KxAxisTransDialog::ChosenAxes() const
{
    std::vector<std::int64_t> ticked;
    if (!m_pList) return ticked;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) ticked.push_back(static_cast<std::int64_t>(m_pList->GetKey(row)));
    const int selected = m_pList->GetCurSel();
    const std::int64_t selectedAxis = selected >= 0 ? static_cast<std::int64_t>(m_pList->GetKey(selected)) : -1;
    return KxAxisTransform::Chosen(ticked, selectedAxis, m_axes.GetCount());
}

void KxAxisTransDialog::OnOK()
{
    KxProject* project = GetProject();
    if (!project || !ReadParams(true)) return;
    const std::vector<std::int64_t> chosen = ChosenAxes();
    // Nothing has been changed or stored yet; the dialog stays open with the focus on the list.
    if (chosen.empty()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        if (m_pList) GotoDlgCtrl(GetDlgItem(kList));
        return;
    }
    m_pTransform->Apply(*project, m_axes, chosen, m_applyScale != 0, m_report ? Reports() : nullptr);
    // With no current alignment, a Draw during the closing steps outlines ticked rows only.
    m_pCurrent = nullptr;
    // The texts stored are those just applied, since ReadParams fetched them from the controls.
    SaveINI(1);
    NotifyChanged(1, nullptr);
    EndTask();
    KxTaskDialog::OnOK();
}

int KxAxisTransDialog::CatchAxis(std::int64_t index)
{
    KxProject* project = GetProject();
    if (index < 0 || !m_pList || !project) return 0;
    const int row = m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(index));
    // Tested before ActivateAxis, so an alignment without a row leaves the project's active one
    // untouched.
    if (row < 0) return 0;
    project->ActivateAxis(index);
    m_pCurrent = m_axes.GetAxis(index);
    // GetKeyState is negative while the key is held down.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0)
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
    m_pList->SetCurSel(row);
    InitDraw(0);
    return 1;
}

int KxAxisTransDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != kxaxistransdialog::kLeftPress) return 0;
    const std::int64_t nearest = m_axes.GetNearestAxis(x, y, tolerance, -1);
    // Goes through CatchAxis, so Ctrl toggles the tick here too.
    return nearest < 0 ? 0 : CatchAxis(nearest);
}

void KxAxisTransDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    KxProject* project = GetProject();
    // The message carries the sender's window handle in lParam; those of other lists are ignored.
    if (!m_pList || !project || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0 || click.row >= m_pList->GetItemCount()) return;
    const auto index = static_cast<std::int64_t>(m_pList->GetKey(click.row));
    m_pCurrent = m_axes.GetAxis(index);
    project->ActivateAxis(index);
    InitDraw(0);
}

void KxAxisTransDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    // A tick changes the result of ChosenAxes, so the preview has to be redrawn.
    OnParamChange();
}

// Draws each horizontal element over its full station range with the pen already selected, so the
// caller chooses the colour.
void KxAxisTransDialog::DrawAxis(kxw::DC& dc, const KxAxis& axis, double pixelX, double orgX, double pixelY,
                                 double orgY) const
{
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        element.Draw(dc, pixelX, orgX, pixelY, orgY, element.GetStartStation(), element.GetEndStation(), 0.0,
                     kxaxistransdialog::kChordTolerance, 0.0);
    }
}

void KxAxisTransDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                             double)
{
    // Runs on each redraw, also while a number is half typed. If the parameters are refused,
    // nothing is drawn, not even the outlines of the originals.
    if (!dc || !m_pList || !ReadParams(false)) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QPen previous = dc->GetPen();
    // Without the layer service both pens fall back to the colour passed in.
    const QPen selection(kxw::ColorFromRef(layers ? layers->GetSelColor() : colour), 1);
    const QPen active(kxw::ColorFromRef(layers ? layers->GetActiveColor() : colour), 1);
    QPen activeDotted = active;
    activeDotted.setStyle(Qt::DotLine);
    const QPen image(kxw::ColorFromRef(colour), 1);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const KxAxis* axis = m_axes.GetAxis(static_cast<std::int64_t>(m_pList->GetKey(row)));
        if (!axis) continue;
        const bool ticked = m_pList->GetCheck(row) != 0;
        if (!ticked && axis != m_pCurrent) continue;
        // The current alignment is solid when ticked and dotted when not; other ticked ones take
        // the selection colour, and the remaining rows were skipped above.
        dc->SelectPen(axis == m_pCurrent ? (ticked ? active : activeDotted) : selection);
        DrawAxis(*dc, *axis, pixelX, orgX, pixelY, orgY);
    }
    dc->SelectPen(image);
    for (const std::int64_t index : ChosenAxes()) {
        const KxAxis* axis = m_axes.GetAxis(index);
        if (!axis) continue;
        // Works on a temporary copy, released after drawing, so the collection is not altered
        // before OK. A null result is passed over.
        if (const std::unique_ptr<KxAxis> copy = m_pTransform->Transformed(*axis, m_applyScale != 0))
            DrawAxis(*dc, *copy, pixelX, orgX, pixelY, orgY);
    }
    // Gives the caller back the pen it had selected.
    dc->SelectPen(previous);
}

void KxAxisTransDialog::PostNcDestroy()
{
    if (m_pList) m_pList->DeleteAllItems();
    // Comes last: no member is touched after the base class has finished with the window.
    KxTaskDialog::PostNcDestroy();
}
