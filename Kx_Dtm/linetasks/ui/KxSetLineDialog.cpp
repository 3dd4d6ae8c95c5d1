#include "linetasks/ui/KxSetLineDialog.h"

#include "api/KxProject.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxSetLineDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(KxSetLineDialog::kTemplateId, QString());
    d.font(u"Microsoft Sans Serif", 8).size(10, 10);
    r.AddDialog(module, d);
    r.AddString(module, KxSetLineDialog::kStartPrompt, QString::fromUtf8("Startpunkt anklicken / Ende = ESC"));
    r.AddString(module, KxSetLineDialog::kEndPrompt, QString::fromUtf8("Endpunkt anklicken"));
}

KxSetLineDialog::KxSetLineDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxTaskDialog(kTemplateId, parent), m_dtm(dtm),
      m_group(dtm.GetProject() ? dtm.GetProject()->GetUndoMemory() : nullptr)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    SetPrompt(kStartPrompt);
    Create(kTemplateId, parent);
    ShowWindow(kxm::SW_HIDE);
}

bool KxSetLineDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    InitDraw(0);
    return true;
}

void KxSetLineDialog::PostNcDestroy()
{
    m_group.Close();
    KxTaskDialog::PostNcDestroy();
}

void KxSetLineDialog::SetPrompt(unsigned id)
{
    m_strResult = kxw::LoadString(id);
}

std::int64_t KxSetLineDialog::ModelPointOf(std::int64_t index)
{
    KxProject* project = m_dtm.GetProject();
    KxDtmBase* model = m_dtm.GetDtmBase();
    KxPointArray* points = project ? project->GetPointArray() : nullptr;
    if (!model || !points || index < 0 || index >= points->GetCount()) return 0;
    std::int64_t modelIndex = -1;
    if (points->GetValidity(index) & KxPointArray::kDtmPoint) {
        modelIndex = points->DtmSubset().GetIndex(index);
    } else {
        const KxPoint3D p = project->GetPoint3D(index);
        modelIndex = model->GetNearestPoint(p.x, p.y, kModelPointReach);
    }
    return modelIndex < 0 ? 0 : modelIndex + 1;
}

int KxSetLineDialog::CatchPoint(std::int64_t index)
{
    const std::int64_t point = ModelPointOf(index);
    if (point == 0) return 0;
    if (m_start == 0) {
        m_start = point;
        SetPrompt(kEndPrompt);
        NotifyChanged(0, nullptr);
        return 1;
    }
    if (point == m_start) return 1;
    ForceEdge(point);
    m_start = 0;
    SetPrompt(kStartPrompt);
    InitDraw(1);
    return 1;
}

void KxSetLineDialog::ForceEdge(std::int64_t end)
{
    KxProject* project = m_dtm.GetProject();
    if (project) project->LockEdit(0);
    const std::int64_t edge[2] = {std::min(m_start, end), std::max(m_start, end)};
    m_dtm.TriangulatePolyline(edge, 2, m_feedback, 0.0, 0.0, 1);
    if (project) project->LockEdit(1);
}
