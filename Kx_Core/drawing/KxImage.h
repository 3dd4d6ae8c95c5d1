#pragma once
// KxImage: a raster picture that image and web-map elements show. The picture file is decoded through
// QImageReader (TIFF through Qt's image-format plugins), kept as a 32-bit premultiplied copy and drawn
// rotated and scaled into a view with an opacity, optionally recoloured as a colour gradient between two
// colours by brightness. Its georeference comes from a corner-point file (".eck"), a world file or the
// GeoTIFF tags of the picture (read through libtiff).
//
// Pixel frame: x to the right, y upwards, the picture in [0, width] x [-height, 0]; a drawing inserts the
// picture at its upper left corner. World parameters: X = A*column + B*row + C, Y = D*column + E*row + F
// for pixel centres, columns to the right, rows downwards (plan units). Colours are COLORREF values
// (0x00BBGGRR). Angles in degrees, counter-clockwise.
//
// The application's image table (KxCoreServices::AddImage) owns the images; elements keep only the key.
// Load errors go to the core error report (KxCoreServices::GetReports) and, for interactive images, to a
// question of the feedback; georeference errors only to the error report. Without an error report an
// image cannot be loaded.
//
// Mended faults (notes of this class):
//  * A gradient over a picture whose pixels all have the same brightness takes the "from" colour (the
//    interpolation would divide by zero).
//  * Recolouring cancelled in its second pass leaves the file's colours (the gradient is built on a copy).
//  * A file name whose extension is shorter than 2 characters gets "w" appended for its world file.
//  * A corner-point file whose two upper corners share a column fails (division by zero); its pixel size is
//    the distance of those corners per column, so rotated corner files keep their scale.
//  * World-file numbers may carry an exponent ("8.98e-06"), as other programs write them.
//  * With the transparent flag, opaque white becomes fully transparent (all channels 0 in the
//    premultiplied copy), so it does not brighten what lies underneath.
//
// UI thread only.

#include "geometry/KxPoint.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxRect;
class KxReports;
class QPainter;
class QPointF;
class QPolygonF;
class QRegion;

class KxImage
{
public:
    /// Result of opening, decoding or drawing a picture (the numbers select the message texts).
    enum Status : int
    {
        kOk = 0,
        kGenericError = 1,
        kInvalidParameter = 2,
        kOutOfMemory = 3,
        kFileNotFound = 10,
        kAccessDenied = 12,
        kUnknownImageFormat = 13,
    };

    KxImage();
    ~KxImage();
    KxImage(const KxImage&) = delete;
    KxImage& operator=(const KxImage&) = delete;

    /// A new image of the file, loaded with `progress` (null: KxFeedback::Silent()) for its
    /// progress and questions. Null for an empty name, and when loading failed and no extent was given;
    /// with an extent (pixels) an image that could not be loaded is kept and draws as a frame with its name.
    static std::unique_ptr<KxImage> Create(const QString& file, int interactive, const QRect* extent,
                                           KxFeedback* progress);

    // ---- Drawing ---------------------------------------------------------------------------------------

    /// Draws the picture with its upper left corner at `insertion` (plan), pixels `pixelSize` plan units
    /// large, turned by `angle` (degrees, anticlockwise), through `view` {x0, y0, sx, sy, rotation in
    /// degrees}. With `outlineOnly`, `selected` or without pixels a 2-pixel frame in `colour` is drawn; the
    /// file name is written when there are no pixels or drawing failed. `transparent` makes opaque white
    /// transparent. Origin and clip region are not used (the painter's clipping applies). 0 when busy or
    /// with neither pixels nor extent, else 1. A drawing error is asked through `feedback` (null: the
    /// default) once until a drawing succeeds again.
    int Draw(QPainter* dc, const KxPoint& insertion, double pixelSize, const double view[5], const QPoint& origin,
             double angle, int outlineOnly, std::uint32_t colour, int selected, int transparent, const QRegion* clip,
             KxFeedback* feedback = nullptr);
    /// Draws the part of the unrotated picture (upper left corner at `insertion`) that lies in the plan
    /// rectangle, device position ((x - x0)*sx, (y0 - y)*sy), nearest-neighbour, then a 3-pixel black
    /// rectangle round that part. Only the pixels of that part are read. 0 when busy or without pixels.
    int DrawOpt(QPainter* dc, const KxPoint& insertion, double pixelSize, double sx, double x0, double sy, double y0,
                const QPoint& origin, double unusedValue, int unusedFlag, const QRegion* clip, const KxRect* plan);

    // ---- Size, name and picking ------------------------------------------------------------------------

    /// Left 0, right width, bottom -height, top 0 (pixels, y upwards).
    void GetBoundingBox(KxRect* box) const;
    /// Pixel size from the picture, else from the extent, else 0.
    int GetWidth() const;
    int GetHeight() const;
    QString GetFileName() const { return m_fileName; }
    /// The world file's name: the extension's last character moves one place to the left and "w" follows
    /// (picture.tif: picture.tfw); an extension shorter than 2 characters gets "w" appended.
    QString GetWorldFileName() const;
    static QString GetWorldFileName(const QString& file);
    /// Pick distance of (x, y) in the pixel frame with tolerance t (pixels): outside the distance to the
    /// rectangle; inside near the edge 0.99*t, deeper the distance to the nearest edge.
    double GetMinDist(double x, double y, double tolerance) const;
    /// 1 for pictures above 2,250,000 pixels or without the premultiplied copy.
    int HasLengthyOps() const;
    /// 1 while the picture holds the file's pixels.
    int HasBitmap() const { return m_bitmap.isNull() ? 0 : 1; }
    /// The loaded picture (null image when there is none).
    const QImage& Bitmap() const { return m_bitmap; }
    int IsOptimised() const { return m_optimised; }
    int IsInteractive() const { return m_interactive; }

    // ---- Colours ---------------------------------------------------------------------------------------

    /// Stores the opacity clamped to 0..1 (0.99999 and more draw opaque).
    void SetOpacity(float opacity);
    float GetOpacity() const { return m_opacity; }
    /// Recolours the picture from `from` (darkest) to `to` (brightest) by brightness; alpha is kept.
    void SetColorGradient(std::uint32_t from, std::uint32_t to, KxFeedback* feedback = nullptr);
    /// Reloads the file's colours after a gradient.
    void SetOriginalColor(KxFeedback* feedback = nullptr);
    int IsRecoloured() const { return m_recoloured; }

    /// (R*299 + G*587 + B*114) / 1000, integer division.
    static double GetBrightness(std::uint32_t colour);
    /// Per channel c0 + int((c1 - c0)*(v - low)/(high - low)), clamped to 0..255.
    static std::uint32_t InterpolateColor(std::uint32_t c0, std::uint32_t c1, double low, double high, double v);
    /// from = colour, to = white.
    static void GetGradientOfColor(std::uint32_t colour, std::uint32_t* from, std::uint32_t* to);

    // ---- Georeference ----------------------------------------------------------------------------------

    /// 1 when the world parameters are usable: conformal with perpendicular axes. Different x and y pixel
    /// sizes are asked through `feedback`; "Ja" makes them conformal with the x scale.
    int CheckGeoRef(KxFeedback& feedback);
    /// Rotation (degrees, anticlockwise, (-180, 180]) of the pixel rows.
    double GetGeoRefRotation() const;
    /// Pixel size (plan units): the length of (A, D).
    double GetGeoRefScale() const;
    /// (C, F), the centre of the upper left pixel; with `outerCorner` that pixel's outer corner.
    KxPoint GetGeoRefTiepoint(int outerCorner) const;
    KxPoint GetGeoRefXVec() const { return KxPoint(m_world[0], m_world[1]); }
    KxPoint GetGeoRefYVec() const { return KxPoint(m_world[2], m_world[3]); }
    int IsGeoRefLoaded() const { return m_geoRefLoaded; }
    /// Reads the world parameters of the picture (GetWorldParams); 1 when a source gave them.
    int LoadWorld();
    /// Writes the world file `file` for the outer corner (x, y) of the upper left pixel, the pixel size
    /// (plan units) and the rotation (degrees); 0 when the file cannot be written.
    static int SaveWorld(const QString& file, double x, double y, double pixelSize, double angle);

    /// 1 when the picture opens in a supported pixel depth; appends its height, then its width.
    static int Test(const QString& file, std::vector<int>& out);
    /// A, D, B, E, C, F from the corner-point file, else the world file, else the GeoTIFF tags.
    static int GetWorldParams(const QString& file, std::vector<double>& out);
    static int GetWorldFile(const QString& file, std::vector<double>& out);
    static int GetWorldEck(const QString& file, std::vector<double>& out);
    static int GetWorldGeoTiff(const QString& file, std::vector<double>& out);

    /// Result codes of PropertyTypeFromWORD (the Windows HRESULT values).
    static constexpr std::int32_t kResultOk = 0;
    static constexpr std::int32_t kResultInvalidArgument = static_cast<std::int32_t>(0x80070057u);
    static constexpr std::int32_t kResultInsufficientBuffer = static_cast<std::int32_t>(0x8007007Au);
    /// Copies the name of a TIFF field type ("PropertyTagTypeShort" for 3, "Nothing" for 0, 6 and 8) into the
    /// buffer of `count` characters, zero-terminated and truncated to fit: kResultInvalidArgument for a count
    /// below 1, kResultInsufficientBuffer when truncated, else kResultOk.
    static std::int32_t PropertyTypeFromWORD(std::uint16_t type, char16_t* buffer, unsigned count);

    /// The message text of a status for the file (7100 to 7103, 7105).
    static QString StatusText(int status, const QString& file);
    /// True for the pixel depths that are refused (16-bit RGB and grey, 48 and 64-bit colour).
    static bool IsRefusedFormat(QImage::Format format);

private:
    int Load(KxFeedback& progress);
    int ConvertTo24Bit(KxFeedback& progress);
    /// Writes the text to the error report and, for interactive images, asks it.
    void ReportLoadError(KxReports& reports, KxFeedback& feedback, const QString& text);
    /// Brings the working copy up to date for the transparent flag and the gradient.
    void PrepareWorking(int transparent);
    void DrawFrame(QPainter& dc, const QPolygonF& corners, std::uint32_t colour) const;
    void DrawName(QPainter& dc, QPointF at, double turn, double pixelSize, double sx, std::uint32_t colour) const;
    /// The gradient passes over a copy; false when cancelled.
    bool RecolourPixels(QImage& pixels, std::uint32_t from, std::uint32_t to, KxFeedback& pane);
    /// Reloads the file with messages off (for the colours).
    int Reload(KxFeedback& feedback);

    QImage m_bitmap;
    QImage m_working;
    int m_cachedTransparent = -1;
    QString m_fileName;
    std::unique_ptr<QRect> m_extent;
    int m_optimised = 1;
    std::uint32_t m_gradient[2] = {0, 0xFFFFFF};
    std::int64_t m_cachedGradient[2] = {-1, -1};
    int m_recoloured = 0;
    int m_busy = 0;
    int m_interactive = 1;
    int m_errorReported = 0;
    float m_opacity = 1.0f;
    int m_geoRefLoaded = 0;
    double m_world[6] = {1, 0, 0, -1, 0.5, -0.5};
};
