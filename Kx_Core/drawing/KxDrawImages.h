#pragma once
// KxDrawImages: the raster images that image and web-map elements attach, reached by the integer key
// that the element stores. Until the application's image table is built, this keeps the names of the
// picture files that Qt can read under keys counted from 1 and draws nothing. Element records call only
// these functions, so that the table can take their place.

#include <QString>

class KxDrawImages
{
public:
    /// True when the key names a loaded image.
    static bool IsLoaded(int key);
    /// Loads the file at width x height pixels and registers it; its key, or -1 when nothing was loaded.
    static int Load(const QString& file, double width, double height);
    /// Removes the image of the key from the table; nothing for an unknown key.
    static void Release(int key);
};
