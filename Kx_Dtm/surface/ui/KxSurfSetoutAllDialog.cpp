/*
 * Sets out a whole pavement book at the chosen stations and gathers the mask, sort order, shift
 * and point type that KxSurface::SetoutAll needs. Registration stores the dialog's texts and
 * template and ties Start to the task. OnInitDialog loads the settings first, then starts the
 * base, and only then fills the controls. OnOK checks the input, runs the set-out and leaves
 * through Finish, which saves the settings. Stations, shift, list switch and point type come from
 * the base classes; only mask and sort order are kept here.
 */
#include "surface/ui/KxSurfSetoutAllDialog.h"

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "drawing/KxDrawScales.h"
#include "geometry/KxRect.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "surface/KxSurface.h"
#include "surface/KxSurfaceTasks.h"
#include "utilities/KxFeedback.h"

#include <QPen>

namespace kxsurfsetoutalldialog
{
const QString kModule = QStringLiteral("Surface");
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kNothingDoneText = 1004;

// Returns null when StartAxis finds no alignment; no window is created then.
KxTaskDialog* Start(KxTaskCall& call)
{
    const KxAxis* start = KxSurfTaskDialog::StartAxis(call);
    return start ? new KxSurfSetoutAllDialog(call.project, start, static_cast<kxw::Wnd*>(call.view)) : nullptr;
}
} // namespace kxsurfsetoutalldialog

KXW_REGISTER_RESOURCES(KxSurfSetoutAllDialog)
{
    using D = KxSurfSetoutAllDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The order of the parts is the meaning of m_sort: index 0 is "Spuren", 1 is "Stationen". The
    // index is stored under SORT and passed to SetoutAll, so the parts must not be swapped.
    r.AddString(module, int(D::kSortTexts), QStringLiteral("Spuren|Stationen"));
    kxw::Dlg d(D::kTemplateId, u"Absteckung Deckenbuch (Gesamt)");
    d.font(u"Microsoft Sans Serif", 8).size(230, 150);
    d.label(-1, u"&Bezugsachse").at(7, 9, 60, 8).dropList(D::kAxisBox).at(80, 7, 143, 80);
    d.button(D::kStations, u"&Stationen...").at(7, 24, 60, 14).label(D::kStationText, QString()).at(72, 27, 151, 8);
    d.label(-1, u"&Namensmaske").at(7, 46, 70, 8).edit(D::kMask).at(80, 44, 80, 12);
    d.label(-1, QString::fromUtf8("&Höhenverschiebung (m)")).at(7, 62, 70, 8).edit(D::kShift).at(80, 60, 80, 12);
    d.check(D::kToProject, u"&Absteckpunkte zum Projekt").at(7, 80, 120, 10);
    d.button(D::kPointType, u"Punktart...").at(130, 78, 60, 14);
    d.check(D::kList, u"&Protokoll").at(7, 98, 60, 10);
    d.label(-1, u"Sortiert nach").at(70, 99, 50, 8).dropList(D::kSort).at(122, 97, 80, 60);
    d.defButton(IDOK, u"OK").at(173, 129, 50, 14);
    r.AddDialog(module, d);
    KxSurfaceTasks::SetStarter(KxSurfaceTasks::kSetoutAll, &kxsurfsetoutalldialog::Start);
}

KXW_MAP(KxSurfSetoutAllDialog, KxSurfSetoutBase)
    .onControl(kxm::BN_CLICKED, KxSurfSetoutAllDialog::kList, &KxSurfSetoutAllDialog::OnListSwitch);

// Create is called here and not in the base constructor, because virtual calls made while a base
// is being constructed would not reach this class's overrides.
KxSurfSetoutAllDialog::KxSurfSetoutAllDialog(KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent)
    : KxSurfSetoutBase(kTemplateId, base, start, parent)
{
    Create(kTemplateId, parent);
}

KxSurfSetoutAllDialog::~KxSurfSetoutAllDialog() = default;

void KxSurfSetoutAllDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxSurfSetoutBase::DoDataExchange(dx);
    kxw::DDX_Text(dx, kMask, m_mask);
}

bool KxSurfSetoutAllDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("MASK"), &m_mask);
    LoadINI(QStringLiteral("SORT"), &m_sort);
    // INFOALL keeps this dialog's point type apart from the INFO key of the single-lane dialog,
    // which uses the same section.
    RegisterShared(QStringLiteral("INFOALL"));
    LoadINI(2, QStringLiteral("SurfSetoutDialog"));
    // A stored value outside the two sort orders, such as 5, falls back to 0, so that SetCurSel
    // below gets a valid index.
    if (m_sort < 0 || m_sort > 1) m_sort = 0;
    KxSurfSetoutBase::OnInitDialog();
    StartShared();
    InitAxes();
    if (auto* sort = GetDlgItemAs<kxw::ComboBox>(kSort)) {
        for (const QString& text : kxw::LoadString(kSortTexts).split(u'|'))
            sort->AddString(text);
        sort->SetCurSel(m_sort);
    }
    // Must come before OnListSwitch, which reads the controls back into the members and would
    // otherwise replace the loaded settings with the controls' initial contents.
    UpdateData(false);
    OnListSwitch();
    return true;
}

// The sort order matters only for the list, so its box is enabled only while the list switch is
// on.
void KxSurfSetoutAllDialog::OnListSwitch()
{
    UpdateData(true);
    if (kxw::Wnd* sort = GetDlgItem(kSort)) sort->EnableWindow(IsDlgButtonChecked(kList) != 0);
}

void KxSurfSetoutAllDialog::DrawPreview(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                                        std::uint32_t colour)
{
    if (GetStations().GetSize() < 2) return;
    const KxSurface* book = SelectedBook();
    if (!book) return;
    QPen pen;
    KxDrawScales::CreatePen(&pen, colour, 0, 1);
    // The previous pen is put back after drawing because the device context belongs to the caller.
    const QPen old = dc.SelectPen(pen);
    KxRect origin;
    origin.left = orgX;
    origin.bottom = orgY;
    book->Draw(dc, 0.0, 0.0, pixelX, pixelY, origin, 0.5);
    dc.SelectPen(old);
}

void KxSurfSetoutAllDialog::OnOK()
{
    using namespace kxsurfsetoutalldialog;
    if (!ReadyToRun(kNoStationsText)) return;
    // The sort box is not part of DoDataExchange, so its selection is fetched here. With nothing
    // selected m_sort keeps its last value.
    if (const auto* sort = GetDlgItemAs<kxw::ComboBox>(kSort); sort && (sort->GetCurSel() == 0 || sort->GetCurSel() == 1))
        m_sort = sort->GetCurSel();
    KxSurface* book = SelectedBook();
    if (!book) return;
    if (KxProject* project = GetProject()) project->LockEdit(0);
    // A false result only brings up the message; Finish still runs, so the dialog closes and the
    // settings are saved in both cases. ListReports and PointInfo hand over null when their switch
    // is off.
    if (!book->SetoutAll(GetStations(), m_mask, Shift(), ListReports(), m_sort, PointInfo(), Feedback()))
        Feedback().Ask(kModule, 0, kInfoPicture, 0, kNothingDoneText);
    Finish();
}
