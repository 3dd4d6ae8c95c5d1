#include "drawing/KxDrawImages.h"

bool KxDrawImages::IsLoaded(int)
{
    return false;
}

int KxDrawImages::Load(const QString&, double, double)
{
    return -1;
}

void KxDrawImages::Release(int) {}
