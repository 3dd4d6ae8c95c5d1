#include "drawing/KxDrawImages.h"

#include <QImageReader>
#include <map>

namespace
{
struct DrawImagesTable
{
    std::map<int, QString> files;
    int nextKey = 1;
};

DrawImagesTable& DrawImagesLoaded()
{
    static DrawImagesTable table;
    return table;
}
} // namespace

bool KxDrawImages::IsLoaded(int key)
{
    return DrawImagesLoaded().files.count(key) > 0;
}

int KxDrawImages::Load(const QString& file, double, double)
{
    if (file.isEmpty() || !QImageReader(file).canRead()) return -1;
    DrawImagesTable& table = DrawImagesLoaded();
    const int key = table.nextKey++;
    table.files[key] = file;
    return key;
}

void KxDrawImages::Release(int key)
{
    DrawImagesLoaded().files.erase(key);
}
