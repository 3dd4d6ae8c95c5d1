#include "drawing/KxDrawImages.h"

#include "app/KxCoreServices.h"
#include "drawing/KxImage.h"

#include <QImageReader>
#include <QRect>
#include <cmath>

namespace kxdrawimages
{
/// The application's image table, which the keys of the elements name.
KxCoreServices& Table()
{
    return KxCoreServices::Get();
}
} // namespace kxdrawimages

KxImage* KxDrawImages::Find(int key)
{
    return kxdrawimages::Table().GetImage(key);
}

bool KxDrawImages::IsLoaded(int key)
{
    return Find(key) != nullptr;
}

int KxDrawImages::Load(const QString& file, double width, double height)
{
    // A file that Qt cannot read makes no image: the metafile reader and the portable form report it.
    if (file.isEmpty() || !QImageReader(file).canRead()) return -1;
    const auto pixels = [](double v) { return std::isfinite(v) && v > 0.0 && v < 1e9 ? static_cast<int>(v) : 0; };
    const QRect extent(0, 0, pixels(width), pixels(height));
    return kxdrawimages::Table().AddImage(KxImage::Create(file, 0, &extent, nullptr).release());
}

void KxDrawImages::Release(int key)
{
    kxdrawimages::Table().DelImage(key);
}
