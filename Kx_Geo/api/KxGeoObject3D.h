#pragma once
// KxObject3D: the base of the project's 3D objects (line, plane, circle, cylinder, sphere): a name, the kind
// (type number), an origin (m; x east, y north, z up) and the direction of a main axis w given by an azimuth
// (gon, clockwise from north) and a zenith angle (gon; 0 up, 100 horizontal, 200 down), with the orthonormal
// local frame (u, v, w) derived from that direction. u is always horizontal and v never points down; for
// planes, circles and spheres v = w × u, for lines and cylinders v = u × w.
//
// The base writes and reads the first eight fields of the object's record in the 3D objects file ("|" after
// every field): type, name, x, y, z, azimuth, zenith, axes display mode. The kinds append their own fields.
// Decimals and tolerances come in as a KxO3DPrecision; the one question of the base (an object without a
// name) goes to the feedback handed in, none when it is null.

#include "api/KxGeoO3DPrecision.h"
#include "api/KxGeoO3DView.h"

#include <QPen>
#include <QPoint>

#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <cstddef>
#include <cstdint>
#include <memory>

class KxDrawBase;
class KxFeedback;
class KxReports;
class KxRect;
class KxTransformation;
namespace kxw
{
class DC;
}

class KxObject3D
{
public:
    /// The kinds, as the record's field 0 numbers them.
    enum Type
    {
        kInvalid = 0,
        kLine = 1,
        kPlane = 2,
        kCircle = 3,
        kCylinder = 4,
        kSphere = 5
    };

    virtual ~KxObject3D() = default;
    /// Every object of every kind lies in the 3D objects' own pool, which keeps the memory of freed objects for
    /// the next ones; bad_alloc when memory is short.
    static void* operator new(std::size_t size);
    static void operator delete(void* object);
    KxObject3D& operator=(const KxObject3D&) = delete;

    /// 1 when a kind accepted its input (type above 0).
    int IsValid() const { return m_type > 0 ? 1 : 0; }
    int GetType() const { return m_type; }
    const QString& GetName() const { return m_name; }
    /// Stores the name, then applies CheckName to it.
    void SetName(const QString& name, KxFeedback* feedback);
    /// 0 (and the message 24562 to the feedback) for a name of blanks only, the name unchanged; otherwise every
    /// "|" becomes "!", every CR or LF a blank, and 1.
    static int CheckName(QString& name, KxFeedback* feedback);
    /// A new object of the same kind made by its copy constructor (not selected, no accuracy); null for type 0.
    std::unique_ptr<KxObject3D> Copy() const;

    /// x, y, z (m), azimuth, zenith (gon) into params; answers the axes display mode.
    int GetBaseParameters(double params[5]) const;
    /// Sets x, y, z, azimuth, zenith and the axes display mode, then the frame for the object's own type.
    void SetBaseParameters(const double params[5], int axesMode);
    void GetMainVector(double w[3]) const;
    void GetUVector(double u[3]) const;
    void GetVVector(double v[3]) const;
    int GetAxesMode() const { return m_axesMode; }
    /// origin + a·u + b·v + c·w.
    void LocalToGlobal(double a, double b, double c, double* x, double* y, double* z) const;
    /// The components of (x, y, z) − origin along u, v and w.
    void GlobalToLocal(double x, double y, double z, double* a, double* b, double* c) const;
    /// The frame as a spatial transformation (type 4) from local to global coordinates.
    void GetTransformation(KxTransformation* transformation) const;
    int IsSelected() const { return m_selected; }
    void Select(int flag) { m_selected = flag; }
    /// Raises z by shift micrometres.
    void ShiftLevel(int shift) { m_z += shift * 0.000001; }

    /// Draws the object into the view with the DC's pen: colour (0x00BBGGRR) for its own contrast and highlight
    /// pens, the clip rectangle (m, null: none), the axis cross's size (m) and the highlighted index (−1 none).
    /// The base draws nothing.
    virtual void Draw(kxw::DC& dc, const KxO3DView& view, std::uint32_t colour, const KxRect* clip, double axisSize,
                      std::int64_t index) const;
    /// Draws the object onto the sheet as polylines on the layer of that name (null: the object's name), visible
    /// edges in line type 1, axes and hidden halves in line type 3, the pen from the layer. 0 as soon as the sheet
    /// refuses a vertex; the base draws nothing (1).
    virtual int Draw(KxDrawBase& sheet, const QString* layer) const;
    /// One row of the kind's list ("O3D.List<Kind>3", after the header "O3D.List<Kind>2" with withHeader): "NO"
    /// the number (empty for 0), "$NAME" and the kind's fields. 0 when a template cannot be loaded or written;
    /// the base writes nothing (0).
    virtual int Report(KxReports& reports, std::uint64_t number, int withHeader) const;
    /// The object's record: the base fields, then the kind's own.
    virtual QString Format(const KxO3DPrecision& precision) const;
    /// Widens or sets the box by the object's plan extent; 1 when it has one (the base has none: 0).
    virtual int GetMinMaxBox(KxRect* box) const;
    /// One line of the object information (the base has none).
    virtual QString GetInfo(unsigned item, const KxO3DPrecision& precision) const;
    virtual QString GetToolTip() const { return QString(); }
    /// Same type, name, base parameters within the tolerances (0 plan, 1 height, 3 angles) and axes mode.
    virtual int IsEqual(const KxObject3D& other, const KxO3DPrecision& precision) const;
    /// The plan distance (m) of (x, y) from the object's plan figure; the nearest plan position into nx, ny when
    /// both are given. The base answers 0.
    virtual double GetNearestPos(double x, double y, double* nx, double* ny) const;
    /// Moves origin and main axis by the transformation and derives the frame again; answers the scale along
    /// the main axis. The kinds scale their lengths with it when withScale is set.
    virtual double Transform(const KxTransformation& transformation, int withScale);

    /// The frame of the kind from the azimuth (taken into 0 to 400) and the zenith.
    void CalculateAxes(int kind);

    /// The plan distance of P from the segment (x1, y1)-(x2, y2); the nearest point into nx, ny.
    static double GetNearestPos(double x1, double y1, double x2, double y2, double px, double py, double* nx,
                                double* ny);
    /// The plan distance of P from the ellipse C + a·cos φ·e1 + b·sin φ·e2, e1 = (sin β, cos β), e2 = (−cos β,
    /// sin β), β the bearing (gon); the nearest point into nx, ny; the iteration count into iterations.
    static double GetNearestPos(double cx, double cy, double a, double b, double bearing, double px, double py,
                                double* nx, double* ny, int* iterations = nullptr);

    /// The fields of a record split at "|"; field i beyond the last reads empty.
    /// The fields view the record, which must outlive them; the records of the kinds fit without an allocation.
    using Fields = QVarLengthArray<QStringView, 20>;
    static Fields SplitRecord(const QString& record);
    static QStringView Field(const Fields& fields, int index)
    {
        return index < fields.size() ? fields[index] : QStringView();
    }
    /// A field read as a number (decimal comma accepted; empty or unreadable 0).
    static double FieldDouble(const Fields& fields, int index);
    static int FieldInt(const Fields& fields, int index);

    /// The device point of the plan position.
    static QPoint GetDrawPoint(double x, double y, const KxO3DView& view);

protected:
    KxObject3D() = default;
    /// The axis cross at the origin by the axes display mode (0 none, 1 "u|v|w", 2 "M|N|L", 3 a centre point).
    void DrawAxes(kxw::DC& dc, const KxO3DView& view, double size, std::uint32_t colour, std::int64_t index) const;
    /// The plan ellipse of GetNearestPos as 400 chords; with dashedBack its second half dotted in the contrast
    /// colour.
    static void DrawEllipse(kxw::DC& dc, double cx, double cy, double a, double b, double bearing,
                            const KxO3DView& view, std::uint32_t colour, std::int64_t index, int dashedBack);
    /// The line between two global positions in the DC's pen.
    static void DrawSegment(kxw::DC& dc, const KxO3DView& view, const double* from, const double* to);
    /// The header (with withHeader) and the row template of the kind's list loaded, "NO" and "$NAME" set; 0 when
    /// a template cannot be loaded or written.
    int BeginReport(KxReports& reports, const QString& kind, std::uint64_t number, int withHeader) const;
    /// The object information of the kind whose texts start at firstText (its "3D-Objekt" line): item 0 the name,
    /// 1 the kind and name, 2 to 4 the origin's easting, northing and height, 5 the size (lengthText with the
    /// value in the distance decimals, none when lengthText is 0); empty for any other item.
    QString Information(unsigned item, unsigned firstText, unsigned lengthText, double size,
                        const KxO3DPrecision& precision) const;
    /// The origin ("EAST", "NORTH", "HEIGHT"; with an end point "EAST1" ... and the end as "EAST2" ...), then
    /// "BEARING" and "ZENITH".
    void ReportPosition(KxReports& reports, const double* end) const;
    /// The main vector ("NX", "NY", "NZ").
    void ReportNormal(KxReports& reports) const;
    /// The sheet's layer (the given name or the object's), the pen from the layer and the line type.
    void BeginSheet(KxDrawBase& sheet, const QString* layer, int lineType) const;
    /// The global position as a vertex of the sheet (draw 0 starts a polyline); 0 when refused.
    static int AddVertex(KxDrawBase& sheet, const double* xyz, int draw);
    /// The arc step (m) for the radius on the sheet: chords 0.01 mm off the arc on the sheet, 400 chords to the
    /// circle on a sheet without scale, never more than 10^4.
    static double ArcStep(const KxDrawBase& sheet, double radius);
    /// The circle of the radius around local (0, 0, station) from arc length `from` while below `to` + step/2,
    /// one polyline; 0 when refused.
    int AddArc(KxDrawBase& sheet, double radius, double station, double from, double to, double step) const;
    /// The circle at the station, whole or with its half on the side of −v in line type 3.
    int DrawSheetCircle(KxDrawBase& sheet, double radius, double station, int halved) const;
    /// The colour of the contrast pens: the contrast of colour (of its active colour for an index ≥ 0).
    static std::uint32_t ContrastColour(const KxO3DView& view, std::uint32_t colour, std::int64_t index);
    /// The dotted pen of width 1 in the contrast colour, for axes and hidden halves.
    static QPen DottedPen(const KxO3DView& view, std::uint32_t colour, std::int64_t index);
    /// The base of a kind's copy: name, base parameters and axes mode; not selected, no frame yet.
    KxObject3D(const KxObject3D& other);

    /// Reads fields 1 to 7 and sets the frame for the kind; 0 (the object untouched) when field 7 is empty.
    int ExtractData(const Fields& fields, int kind, KxFeedback* feedback);
    /// The type the kind's constructor accepted.
    void SetType(int type) { m_type = type; }
    /// The parameter constructors' start: the name (null: none) through CheckName, the type, the base parameters.
    void Define(int type, const double params[5], const QString* name, int axesMode, KxFeedback* feedback);
    /// A nearest-position answer: the point into nx, ny when both are given; the distance.
    static double Answer(double distance, double fx, double fy, double* nx, double* ny);
    /// Sets the origin.
    void SetOrigin(double x, double y, double z)
    {
        m_x = x;
        m_y = y;
        m_z = z;
    }
    /// Sets the angles (gon) without touching the frame.
    void SetAngles(double azimuth, double zenith)
    {
        m_azimuth = azimuth;
        m_zenith = zenith;
    }
    /// Sets the frame as given (the plane's explicit axes).
    void SetFrame(const double u[3], const double v[3], const double w[3]);
    double Azimuth() const { return m_azimuth; }
    double Zenith() const { return m_zenith; }
    /// The text of a number with the decimals, plain "%.*f".
    static QString Number(double value, int decimals);

    double m_x = 0.0, m_y = 0.0, m_z = 0.0;
    double m_w[3] = {0.0, 1.0, 0.0};
    double m_u[3] = {1.0, 0.0, 0.0};
    double m_v[3] = {0.0, 0.0, 1.0};

private:
    QString m_name;
    int m_type = kInvalid;
    double m_azimuth = 0.0;
    double m_zenith = 100.0;
    int m_axesMode = 0;
    int m_selected = 0;
};
