#pragma once
// KxWmsMapRequest: the GetMap request of one map image over an extent of the plan, no tiling. It holds the image
// size and pixel-size rules against the service's limits, the resolution parameter that keeps the service within
// a layer's scale range, the parameters in the service's order, and the download over the formats png, jpeg and
// gif in turn into the first free file "WMS_1000.<ext>", "WMS_1001.<ext>", ... of a folder.
//
// Parameter values that come from the service or the user (layer names, the coordinate system) are
// percent-encoded, so that a name with "&", "=" or blanks cannot break the request; "," and ":" stay as they are.
// A download that does not decode as a picture is deleted and counts as refused.
//
// UI thread only (the real HTTP side blocks in a local event loop).

#include <QString>
#include <QStringList>

class KxWmsHttp;

class KxWmsMapRequest
{
public:
    /// An extent of world coordinates (metres).
    struct Extent
    {
        double eastMin = 0.0;
        double northMin = 0.0;
        double eastMax = 0.0;
        double northMax = 0.0;
    };

    /// The image size in pixels for the pixel size (metres): the width cut from the extent's east size, the
    /// height in proportion; each at least 1.
    static void ImageSize(const Extent& extent, double pixelSize, int* width, int* height);
    /// The smallest pixel size that keeps the larger side within the larger limit, plus 0.1 m.
    static double MinimumPixelSize(const Extent& extent, int maxWidth, int maxHeight);
    /// "MAP_RESOLUTION=<dpi>" for the common MaxScaleDenominator (below 1: no limit, 90 dpi).
    static QString ResolutionParameter(const Extent& extent, int width, int height, double maxScaleDenominator);
    /// "BBOX=" with one decimal: north before east for the axis order xy, else east before north.
    static QString BoundingBox(const Extent& extent, bool axisXY);

    /// The request's fixed part: the service's address parts and the chosen layers and system.
    struct Service
    {
        QString prefix;           ///< "http://" or "https://"
        QString host;             ///< as typed, with a port
        QString path;
        QString extra;            ///< the address's own parameters, last
        QString versionParameter; ///< "VERSION=1.3.0"
        QString crsKey;           ///< "CRS" or "SRS"
        QString crs;              ///< the chosen system's identifier
        QStringList layers;       ///< the names of the checked layers in list order
    };

    /// The address of the GetMap request for a format row (0 png, 1 jpeg, 2 gif).
    static QString Address(const Service& service, int format, const QString& bbox, int width, int height,
                           const QString& resolution);
    /// The MIME type and file extension of a format row.
    static QString MimeType(int format);
    static QString Extension(int format);
    /// The first "WMS_1000.<ext>", "WMS_1001.<ext>", ... that does not exist in the folder.
    static QString FreeImageFile(const QString& folder, const QString& extension);

    /// Downloads the map in the first format the service delivers as a picture. The element text ("file|address"
    /// and "|user" when kept) on success, else empty with the collected error texts in `errorText`.
    static QString Download(const Service& service, const QString& bbox, int width, int height,
                            const QString& resolution, const QString& folder, const QString& user,
                            const QString& password, bool keepUser, KxWmsHttp& http, QString* errorText);
};
