#pragma once
// KxDrawImages: the raster images that image and web-map elements attach, reached by the integer key
// that the element stores. The images live in the application's image table (KxCoreServices::AddImage);
// element records reach it through these functions, the one place of the drawing code that looks the table up.

#include <QString>

class KxImage;

class KxDrawImages
{
public:
    /// The image registered under the key, or null.
    static KxImage* Find(int key);
    /// True when the key names a registered image.
    static bool IsLoaded(int key);
    /// Loads the file (KxImage::Create, not interactive) with the extent width x height pixels and registers
    /// it; its key, or -1 for a file that Qt cannot read or when no image results.
    static int Load(const QString& file, double width, double height);
    /// Removes the image of the key from the table; nothing for an unknown key.
    static void Release(int key);
};
