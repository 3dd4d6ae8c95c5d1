// KxSheetResources: back-scene content on the scene layers of the drawing settings - telling whether a sheet holds
// some, moving a sheet's elements onto a scene layer, removing one scene layer's elements and naming a scene.

#include "sheet/KxSheetResources.h"

#include "data/KxDrawData.h"
#include "objects/KxLayer.h"
#include "sheet/KxDrawUndo.h"

#include <cmath>

namespace
{
/// Text alignment of a scene's name.
constexpr int kSceneNameAlign = 31;
/// A content box more than this many times larger (by diagonal) than the project's is not used.
constexpr double kSceneBoxRatio = 10.0;
} // namespace

int KxSheetResources::HasScene() const
{
    const KxDrawData* data = GetData();
    if (!data) return 0;
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (data->IsSceneLayer(e->pLayer)) return 1;
    }
    return 0;
}

void KxSheetResources::SetSceneLayer(KxLayer* layer)
{
    if (!layer) return;
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        e->pLayer = layer;
        e->dwPen = KxLayer::GetPenOfLayer(e->dwPen);
    }
}

int KxSheetResources::RemoveScene(KxFeedback& feedback)
{
    if (!HasScene() || !ClearUndo(0, feedback)) return 0;
    KxDrawData* data = GetData();
    KxDrawUndo* undo = GetUndo(1);
    if (undo) {
        std::int64_t size = 0;
        for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext)
            size += data->IsSceneLayer(e->pLayer);
        undo->SetFeedback(&feedback);
        const int go = undo->StartGroup(size, 0);
        undo->SetFeedback(nullptr);
        if (!go) return 0;
    }
    KxLayer* layer = data->ChooseSceneLayer(GetCurrentLayer());
    std::int64_t deleted = 0;
    if (layer) {
        const int locked = layer->IsLocked();
        layer->SetLock(0);
        for (tagDRAWDESC* e = m_pFirst; e;) {
            tagDRAWDESC* next = e->pNext;
            if (e->pLayer == layer) deleted += DeleteElement(e);
            e = next;
        }
        layer->SetLock(locked);
    }
    if (undo) undo->CloseGroup();
    return deleted > 0 ? 1 : 0;
}

int KxSheetResources::AddSceneName(const QString& name, const KxRect* projectBox)
{
    KxRect box;
    if (!GetMinMaxBox(&box, 0, true)) return 0;
    if (projectBox && !projectBox->IsRectEmpty()) {
        KxRect plan;
        const double corners[4][2] = {{projectBox->left, projectBox->bottom},
                                      {projectBox->right, projectBox->bottom},
                                      {projectBox->right, projectBox->top},
                                      {projectBox->left, projectBox->top}};
        for (int i = 0; i < 4; ++i) {
            double x = 0.0;
            double y = 0.0;
            UtmToPlan(corners[i][0], corners[i][1], &x, &y);
            plan.AddPoint(x, y, i == 0);
        }
        if (box.Diagonale() > kSceneBoxRatio * plan.Diagonale()) box = plan;
    }
    SetTextAlign(kSceneNameAlign);
    return AddText(box.left, box.bottom, std::fabs(box.Height()) / 100.0, name);
}
