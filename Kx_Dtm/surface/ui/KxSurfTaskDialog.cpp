/*
 * Keeps an alignment list, the project's active alignment and the picks in the view in step for
 * tasks that work on one pavement book. InitAxes fills the combo box from Candidates and selects
 * the start alignment; after that, OnAxisSelected handles the list and TakeAxis the view, and both
 * report through OnAxisChanged and NotifyChanged. The list items carry the alignment pointers,
 * from which SelectedAxis and SelectedBook derive their results on each call.
 */
#include "surface/ui/KxSurfTaskDialog.h"

#include "api/KxProject.h"
#include "api/KxProjectOf.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "platform/KxCtrl.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "platform/KxDC.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>

KXW_MAP(KxSurfTaskDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxSurfTaskDialog::kAxisBox, &KxSurfTaskDialog::OnAxisSelected);

namespace kxsurftaskdialog
{
KxProfilesFacade* ProfilesOf(KxProject* project)
{
    // Null without a project, and also when the facade is of another type, so callers have to test
    // the result.
    return project ? dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
}

KxAxesFacade* AxesOf(KxProject* project)
{
    return project ? dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes)) : nullptr;
}
/// The boundaries are sampled every two pixels, at most this often.
constexpr double kSampleStep = 2.0;
constexpr double kMaxSamples = 100000.0;
} // namespace kxsurftaskdialog

KxSurfTaskDialog::KxSurfTaskDialog(unsigned templateId, KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent)
    : KxTaskDialog(templateId, parent), m_pStart(start)
{
    m_pBase = base;
    m_nWanted = kWantAxis;
    SetHelpID(templateId);
    // Both facades are fetched once and may be null; the methods below test them before use. The
    // list stays empty until InitAxes runs, which needs the combo box to exist.
    m_pProfiles = kxsurftaskdialog::ProfilesOf(GetProject());
    m_pAxes = kxsurftaskdialog::AxesOf(GetProject());
}

KxSurfTaskDialog::~KxSurfTaskDialog() = default;

const KxAxis* KxSurfTaskDialog::StartAxis(const KxTaskCall& call)
{
    KxProject* project = call.project ? KxProjectOf(call.project) : nullptr;
    const KxProfilesFacade* profiles = kxsurftaskdialog::ProfilesOf(project);
    KxAxesFacade* axes = kxsurftaskdialog::AxesOf(project);
    if (!profiles || !axes) return nullptr;
    const std::int64_t active = project->GetActiveAxis();
    // An active index of -1, or one past the end, gives a null alignment, and GetSurfaceAxis then
    // has no preferred one to start from.
    const KxAxis* axis = active >= 0 && active < axes->GetCount() ? axes->GetAxis(active) : nullptr;
    // The task's precondition has told the user already when there is none.
    return profiles->GetSurfaceAxis(axes, axis, KxFeedback::Silent());
}

void KxSurfTaskDialog::InitAxes()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (!box) return;
    box->ResetContent();
    for (const KxAxis* axis : Candidates()) {
        const int item = box->AddString(axis->GetName());
        if (item < 0) break;
        box->SetItemData(item, std::int64_t(reinterpret_cast<std::intptr_t>(axis)));
    }
    // A start alignment that is null or not listed falls back to the first entry, so a filled list
    // does not stay without a selection.
    if (!SelectAxis(m_pStart) && box->GetCount() > 0) {
        box->SetCurSel(0);
        ActivateSelected();
    }
    // Until this point OnAxisSelected ignores the list. The change is then reported once by hand,
    // even for an empty list, so an override of OnAxisChanged must cope with SelectedAxis() being
    // null.
    m_bAxesReady = true;
    OnAxisChanged();
    InitDraw(0);
}

std::vector<const KxAxis*> KxSurfTaskDialog::Candidates() const
{
    std::vector<const KxAxis*> axes;
    for (std::int64_t i = 0; m_pProfiles && i < m_pProfiles->GetSurfaceCount(); ++i) {
        const KxAxis* axis = m_pProfiles->GetSurface(i)->GetAxis();
        if (axis && axis->GetVtElementCount() > 0) axes.push_back(axis);
    }
    return axes;
}

const KxAxis* KxSurfTaskDialog::SelectedAxis() const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (!box || box->GetCurSel() < 0) return nullptr;
    return reinterpret_cast<const KxAxis*>(std::intptr_t(box->GetItemData(box->GetCurSel())));
}

KxSurface* KxSurfTaskDialog::SelectedBook() const
{
    const KxAxis* axis = SelectedAxis();
    for (std::int64_t i = 0; axis && m_pProfiles && i < m_pProfiles->GetSurfaceCount(); ++i)
        if (m_pProfiles->GetSurface(i)->GetAxis() == axis) return m_pProfiles->GetSurface(i);
    return nullptr;
}

bool KxSurfTaskDialog::SelectAxis(const KxAxis* axis)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (!box || !axis) return false;
    for (int item = 0; item < box->GetCount(); ++item) {
        // Compares the stored pointers, not names or positions, so equal names cannot lead to the
        // wrong alignment.
        if (reinterpret_cast<const KxAxis*>(std::intptr_t(box->GetItemData(item))) != axis) continue;
        box->SetCurSel(item);
        ActivateSelected();
        return true;
    }
    return false;
}

void KxSurfTaskDialog::ActivateSelected()
{
    const KxAxis* axis = SelectedAxis();
    KxProject* project = GetProject();
    // The project activates by index, so the selected pointer is first looked up in the axes
    // facade.
    for (std::int64_t i = 0; axis && project && m_pAxes && i < m_pAxes->GetCount(); ++i)
        if (m_pAxes->GetAxis(i) == axis) project->ActivateAxis(i);
}

void KxSurfTaskDialog::OnAxisSelected()
{
    if (!m_bAxesReady) return;
    ActivateSelected();
    OnAxisChanged();
    NotifyChanged(0, nullptr);
}

int KxSurfTaskDialog::TakeAxis(std::int64_t index)
{
    const KxAxis* axis = m_pAxes && index >= 0 && index < m_pAxes->GetCount() ? m_pAxes->GetAxis(index) : nullptr;
    // An alignment that is not listed leaves the list as it is but still becomes the project's
    // active one below. OnAxisChanged is called only when the selection really moves.
    if (axis && axis != SelectedAxis() && SelectAxis(axis)) OnAxisChanged();
    if (KxProject* project = GetProject(); project && axis) project->ActivateAxis(index);
    NotifyChanged(0, nullptr);
    return 1;
}

int KxSurfTaskDialog::CatchAxis(std::int64_t index)
{
    return index < 0 ? 0 : TakeAxis(index);
}

int KxSurfTaskDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // Flags must equal the plain left press. The result 0 tells the caller that the click was not
    // used here.
    if (flags != kLeftPress || !m_pAxes) return 0;
    const std::int64_t nearest = m_pAxes->GetNearestAxis(x, y, tolerance, -1);
    return nearest < 0 ? 0 : TakeAxis(nearest);
}

double KxSurfTaskDialog::Number(const QString& text)
{
    return GetDouble(text.trimmed(), 0, 0, 1);
}

void KxSurfTaskDialog::DrawBoundaries(kxw::DC& dc, const KxSurface& book, double extension, double pixelX,
                                      double orgX, double pixelY, double orgY)
{
    using namespace kxsurftaskdialog;
    const KxAxis* axis = book.GetAxis();
    double first = 0.0, last = 0.0;
    if (!axis || (book.GetLlaneCount() == 0 && book.GetRlaneCount() == 0) || !book.GetMinMaxStation(first, last) ||
        last < first)
        return;
    // With 0.5 pixels per metre the step is 2 / 0.5 = 4 m, so 1000 m give 250 samples and 251
    // points. The lower bound 1e-12 keeps a zero scale from dividing by zero.
    const double step = kSampleStep / std::max(std::fabs(pixelX), 1e-12);
    // Clamped while still a double, so that a huge quotient cannot overflow the int. A book whose
    // first and last station coincide still gets one sample, which keeps the division by samples
    // below valid.
    const int samples = static_cast<int>(std::clamp(std::ceil((last - first) / step), 1.0, kMaxSamples));
    for (const int side : {1, -1}) {
        QPolygon line;
        for (int i = 0; i <= samples; ++i) {
            const double station = first + (last - first) * i / samples;
            const double width = side > 0 ? book.GetRwidth(station) : book.GetLwidth(station);
            double x = 0.0, y = 0.0, direction[4] = {};
            // Offsets to the right are positive, to the left negative. A station without a usable
            // position is skipped, and the line then joins its neighbours directly.
            if (axis->GetPosition(station, side * (width + extension), &x, &y, direction, 1) < -2) continue;
            line << GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
        }
        if (line.size() < 2) continue;
        dc.MoveTo(line.front());
        for (const QPoint& point : line)
            dc.LineTo(point);
    }
}
