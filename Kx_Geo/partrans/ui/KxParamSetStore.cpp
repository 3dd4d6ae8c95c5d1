// KxParamSetStore: loading and saving the parameter sets of the given-parameter tasks.

#include "partrans/ui/KxParamSetStore.h"

#include "platform/KxWnd.h"
#include "transform/KxTransformation.h"

QPoint KxParamSetStore::CornerOf(const kxw::Wnd* button)
{
    if (!button) return QPoint();
    return button->GetWindowRect().topLeft() + QPoint(2, 1);
}

int KxParamSetStore::Load(KxTransformation& trans, const QPoint& corner, Kind kind)
{
    return trans.LoadParams(corner, kind);
}

int KxParamSetStore::Save(KxTransformation& trans, const QPoint& corner, Kind kind)
{
    // The chooser stores the set under the type it finds on the transformation; the working set keeps its own.
    const unsigned own = trans.GetType();
    const int saved = trans.SaveParams(corner, SaveType(kind));
    trans.SetType(own);
    return saved;
}
