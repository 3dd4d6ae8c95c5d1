#pragma once
// KxImageWorldFiles: the world files of the selected images of a sheet - for each its file name (the picture's
// path with the last letter of the extension moved one place forward and "w" after it: "tif" gives "tfw", "jpg"
// "jgw", "png" "pgw"), the map position of the picture's upper-left corner, the pixel size in metres and the
// rotation in degrees, and the writing of them.
//
// The lower-case "w" is the form GIS readers (GDAL among them) look for on case-sensitive file systems.
//
// Plain computation, no window.

#include <QString>
#include <QStringList>
#include <vector>

class KxCoreServices;
class KxDrawSheet;

class KxImageWorldFiles
{
public:
    struct Entry
    {
        QString picture;
        /// Empty when the picture's path has no extension of at least two letters (nothing can be written).
        QString world;
        double x = 0.0;
        double y = 0.0;
        double pixelSize = 0.0;
        double angle = 0.0;
        int imageKey = -1;
    };

    /// The entries of the selected images in selection order.
    static std::vector<Entry> Collect(KxDrawSheet& sheet);
    /// The world file of a picture path; empty without an extension of two letters or more.
    static QString WorldFileName(const QString& picture);
    /// The world files among the entries that exist and are not empty.
    static QStringList Existing(const std::vector<Entry>& entries);
    /// Writes the files of the entries whose image is registered in the image table of `images`; the number written.
    static int Write(const std::vector<Entry>& entries, const KxCoreServices& images);
};
