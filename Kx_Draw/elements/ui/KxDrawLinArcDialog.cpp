// KxDrawLinArcDialog: finding the corner clicked and rounding it through the sheet.

#include "elements/ui/KxDrawLinArcDialog.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxSymbolElement.h"
#include "platform/KxBeep.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <vector>

// Runs as a hidden task: Start makes the window, attaches the feedback and the task id, and all
// the work then happens in CatchCoords. A left click is resolved by ElementAt to a line or area
// and by NearestVertex to one of its corners, and the sheet then does the rounding itself.
// m_nArcsSet goes up only after the sheet reports success.
KXW_REGISTER_RESOURCES(KxDrawLinArcDialog)
{
    using D = KxDrawLinArcDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"").size(10, 10));
    r.AddString(module, int(D::kPrompt), QStringLiteral("Klicken Sie auf den auszurundenden Linienpunkt / Ende = ESC"));
}

KxDrawLinArcDialog::KxDrawLinArcDialog(kxw::Wnd* view, KxDrawSheet* sheet) : KxDrawDialog(kTemplateId, view)
{
    SetSheet(sheet);
    m_strResult = kxw::StringTable::Load(kPrompt);
    m_nWanted = 1;
    Create(kTemplateId, view);
    ShowWindow(kxm::SW_HIDE);
}

KxDrawLinArcDialog::~KxDrawLinArcDialog()
{
    if (m_nArcsSet > 0) EndTask();
}

std::unique_ptr<KxDrawDialogLink> KxDrawLinArcDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    auto task = std::make_unique<KxDrawLinArcDialog>(view, sheet);
    // The constructor has no way to report a failed Create, so the missing window handle is the
    // sign of it. The feedback is attached only after this test, and until then Feedback() falls
    // back to the default one.
    if (!task->GetSafeHwnd()) return nullptr;
    task->SetFeedback(&feedback);
    task->SetTaskID(kTaskId);
    return task;
}

KxFeedback& KxDrawLinArcDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxDrawLinArcDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    return true;
}

tagDRAWDESC* KxDrawLinArcDialog::ElementAt(double x, double y, double tolerance)
{
    if (!m_pSheet) return nullptr;
    // Polylines are asked for before areas, so where both lie under the click the polyline wins.
    // The element found gets selected unless it already is.
    for (unsigned kind : {unsigned(kDrawPolyline), unsigned(kDrawArea)}) {
        tagDRAWDESC* found = m_pSheet->IdentifyElement(x, y, tolerance, nullptr, kind, 1.0, nullptr, 0, 0);
        if (!found) continue;
        if (!m_pSheet->IsSelectedElement(found)) m_pSheet->SelectElement(found);
        return found;
    }
    return nullptr;
}

int KxDrawLinArcDialog::NearestVertex(const tagDRAWDESC* element, double x, double y, double* distance, int* count)
{
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(element, vertices, 1);
    *count = int(vertices.size());
    int nearest = -1;
    for (int i = 0; i < *count; ++i) {
        const double d = std::hypot(vertices[size_t(i)].x - x, vertices[size_t(i)].y - y);
        // The strict comparison keeps the first of two equally near vertices. The caller's
        // distance is read only once a first vertex has set it, and it stays untouched for an
        // element without vertices.
        if (nearest < 0 || d < *distance) {
            nearest = i;
            *distance = d;
        }
    }
    return nearest;
}

void KxDrawLinArcDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                     tagDRAWDESC* element)
{
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (flags == 3) {
        EndTask();
        OnCancel();
        return;
    }
    if (flags != 1 || !m_pSheet) return;
    tagDRAWDESC* found = ElementAt(x, y, tolerance);
    if (!found) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    if (m_pSheet->IsLockedItem(found)) {
        Feedback().Ask(KxSymbolElement::Module(), kHelpId, KxSymbolElement::kWarningPicture, 0, QStringLiteral("%s"),
                       KxSymbolElement::LockedText());
        return;
    }
    double distance = 0.0;
    int count = 0;
    const int vertex = NearestVertex(found, x, y, &distance, &count);
    // An arc needs a neighbour on both sides. With 4 vertices only 1 and 2 pass, with 2 vertices
    // none does, and the -1 of an element without vertices fails the first test. A tolerance of
    // 2.0 accepts corners up to 6.0 away.
    if (vertex <= 0 || vertex >= count - 1 || distance > 3.0 * tolerance) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    const int lock = m_pSheet->LockEdit(0);
    const int set = m_pSheet->SetLineArc(found, vertex, 1, Feedback());
    // The former lock state goes back before the result is tested, so a declined rounding does not
    // leave the sheet with the changed lock.
    m_pSheet->LockEdit(lock);
    if (!set) return;
    ++m_nArcsSet;
    NotifyChanged(1, nullptr);
}

void KxDrawLinArcDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                              const QRegion* clip)
{
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}
