#pragma once
// KxPipeShift: one measured pipe in a bore: its head point, the bearing, zenith angle and length of the bore, the
// bearing of its A axis, its diameter, an object type and a table of displacements measured at stations along the
// pipe (across in the A-A direction, across in the B-B direction, and along the pipe). A pipe has no file of its
// own: it lives in the project as a generated polyline whose vertices carry the pipe's data in their attributes
// (see KxPipeShiftCodec.cpp for the layout), read with SetCoorLine and written back as a whole with
// UpdateCoorBase. The network library's pipe comparison and the plan placeholders read it too.
//
// Units: coordinates and stations in metres, angles in gon (zenith 100 horizontal, 200 straight down), the
// diameter and the displacements in millimetres; a displacement that was not measured holds 1e100 (not set).
// Invariants: the four columns have the same length, the stations ascend and no two lie within 0.001 m.
//
// UI thread only.

#include "geometry/KxSpaceFrame.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class KxCoorBase;
class KxCoorLine;
class KxCoreServices;
class KxFeedback;
class KxObjectType;
class KxPointArray;
namespace kxw
{
class DC;
}

class KxPipeShift
{
public:
    static constexpr double kUnset = 1e100;
    /// Two stations closer than this (m) are the same row.
    static constexpr double kStationTolerance = 0.001;
    /// The marker in attribute field 1 of every pipe point.
    static const char16_t kMarker[];
    /// The number of attribute fields the encoding needs (core setting MAXATT).
    static constexpr int kNeededAttributes = 8;

    /// The displacement components of AddShift (station, value, type).
    enum Component { kLongitudinal = 1, kAcrossA = 2, kAcrossB = 3 };
    /// The point kinds of IsValidPoint.
    enum PointType { kAnyPoint = 0, kHeadPoint = 1, kShiftPoint = 2 };

    /// An empty pipe: bearing 0, zenith 200, A axis 100, length and diameter 0, the default object type among
    /// those of `services` (which a pipe read anew from a line gets again).
    explicit KxPipeShift(KxCoreServices& services);
    /// An empty pipe read from the line (SetCoorLine).
    KxPipeShift(KxCoorLine* line, KxCoreServices& services);
    ~KxPipeShift();
    KxPipeShift(const KxPipeShift&) = delete;
    KxPipeShift& operator=(const KxPipeShift&) = delete;

    // ---- The project encoding -------------------------------------------------------------------------------

    /// 1 when the line is a pipe line: no arcs, vertex 0 a head point and every further vertex a shift point.
    static int IsValidCoorLine(KxCoorLine* line);
    /// 1 when the point of the store is a pipe point of the type (PointType; another value: the marker only).
    static int IsValidPoint(KxPointArray* store, std::int64_t index, int type);
    /// True when any vertex of the line carries the pipe marker: the line was written as a pipe.
    static bool IsMarkedLine(KxCoorLine* line);
    /// Why a line written as a pipe cannot be read back (points edited elsewhere: missing or reordered
    /// attributes, unreadable numbers, stations out of order); empty when it reads.
    static QString CheckCoorLine(KxCoorLine* line);
    /// Binds to the line and reads the pipe from it; 0 (the pipe unchanged) when the line is no valid pipe line,
    /// 0 too for a read pipe without name.
    int SetCoorLine(KxCoorLine* line);
    KxCoorLine* GetCoorLine(int unused = 0) const;
    /// Replaces the pipe's line in the project by a freshly generated one, its points and the line recorded for
    /// undo; 0 when the project keeps fewer than 8 attribute fields or a point or the line was not added (what
    /// was added stays recorded in the undo memory for the caller's group to roll back).
    int UpdateCoorBase(KxCoorBase* project, KxFeedback& feedback);
    /// Removes the bound line and its points from the project under undo; 1 also for an unbound pipe, 0 when the
    /// bound line is no longer in the project (nothing removed, still bound).
    int RemoveFromCoorBase(KxCoorBase* project, KxFeedback& feedback);
    /// A new pipe read from the first valid pipe line of more than two vertices with that name, or null.
    static std::unique_ptr<KxPipeShift> GetPipe(KxCoorBase* project, const QString& name);
    /// The number of valid pipe lines of more than two vertices; their names (no duplicates) into the list.
    static int GetPipeNames(KxCoorBase* project, QStringList* names);
    /// Every line written as a pipe, read in line order (pipes without rows included). A line that does not read
    /// back is reported by its name and reason and left out (the project keeps it as it is).
    static std::vector<std::unique_ptr<KxPipeShift>> ReadPipes(KxCoorBase* project, KxFeedback& feedback);
    /// Writes the pipes of an editing task as one undo group: the removed pipes' lines and points out, then the
    /// old lines of the modified pipes, then the modified pipes in list order. When any step fails the whole group
    /// is undone, every pipe keeps the binding it had and the user is told; 1 when everything was written.
    static int WritePipes(KxCoorBase* project, const std::vector<KxPipeShift*>& removed,
                          const std::vector<KxPipeShift*>& modified, KxFeedback& feedback);
    /// A new pipe with the same binding, texts, geometry, object type and table; not modified, no gap filling
    /// pending, no cached 3D line.
    std::unique_ptr<KxPipeShift> Copy() const;

    // ---- Fields ---------------------------------------------------------------------------------------------

    void SetName(const QString& name) { m_name = name; }
    const QString& GetName() const { return m_name; }
    void SetDescription(const QString& text) { m_description = text; }
    const QString& GetDescription() const { return m_description; }
    void SetDate(const QString& date) { m_date = date; }
    const QString& GetDate() const { return m_date; }
    /// The head point (m); drops the cached 3D line.
    void SetPosition(double x, double y, double z);
    /// head set: the head point; else the end of the pipe, the larger of the length and the last station
    /// along the bore.
    void GetPosition(double* x, double* y, double* z, int head);
    /// Bearing and zenith of the bore (gon), length (m); drops the cached 3D line.
    void SetPolar(double azimuth, double zenith, double length);
    void GetPolar(double* azimuth, double* zenith, double* length) const;
    /// Bearing of the A axis (gon), diameter (mm).
    void SetParams(double aAzimuth, double diameter);
    void GetParams(double* aAzimuth, double* diameter) const;
    void SetObjType(KxObjectType* type) { m_objType = type; }
    KxObjectType* GetObjType() const { return m_objType; }
    int GetModified() const { return m_modified; }
    void SetModified(int modified) { m_modified = modified; }

    // ---- The displacement table -----------------------------------------------------------------------------

    void ClearShift();
    /// Adds a whole row (station m; displacements mm, 1e100 not set) unless a row lies within 0.001 m of the
    /// station; the row count.
    int AddShift(double station, double longitudinal, double a, double b);
    /// Sets one component (Component) of the row within 0.001 m of the station, or adds a row with only that
    /// component set, and marks the table for gap filling; the row count.
    int AddShift(double station, double value, int type);
    /// Row index after the gap filling (which tells how many values it computed); unset components as 1e100,
    /// or as 0 with zeroUnset. 0 for an index outside the table.
    int GetShift(int index, double* station, double* longitudinal, double* a, double* b, int zeroUnset,
                 KxFeedback& feedback);
    int GetCount() const { return static_cast<int>(m_stations.size()); }
    /// The row within 0.001 m of the station, or -1.
    int GetIndexOfDist(double station) const;
    /// Moves the zero point of every component to the other end of the pipe.
    void ExchangeShift();
    /// World coordinates (m) of the displaced point of row index (unset components as 0); 0 for a bad index.
    int GetShiftPoint(int index, double out[3], int type, const double* angle);
    /// World coordinates (m) of a displaced point at the station; shifts = longitudinal, A, B (mm). type 0 the
    /// axis point, 1 displaced across and along, 2 across only, 3 the first value in the direction angle, 4 the
    /// length of all three in that direction. Always 1.
    int GetShiftPoint(double station, const double shifts[3], double out[3], int type, const double* angle);
    /// Same texts, geometry within 0.001, same object type and row count (the row values are not compared).
    int IsEqual(const KxPipeShift& other) const;

    /// The preview in a project view (pixels per metre and the plan position of the top left corner): the axis
    /// from the head to the end, a filled circle of 3 pixels at the head and the name beside it, in the colour
    /// (COLORREF).
    void Draw(kxw::DC* dc, double scaleX, double originX, double scaleY, double originY, std::uint32_t colour);

private:
    void Init();
    /// Bore bearing for the geometry: 0 or 200 gon for a vertical bore, else the bearing.
    double GetAzimuth();
    /// Fills unset values from their neighbours (interpolated, or extrapolated before the first two set
    /// values) while gap filling is pending, and tells how many it computed.
    void UpdateShift(KxFeedback& feedback);
    /// The bore as a line in space: its head point, the bearing as its frame reads it (0 to 400 gon) and the frame
    /// (w along the bore), kept until the head or the direction changes.
    struct Bore
    {
        double origin[3];
        double azimuth;
        KxSpaceFrame frame;
    };
    const Bore& Get3DLine();
    /// The bore's point at the local offsets (m): u along the bore's cross axis U (horizontal, 100 gon to the right
    /// of the bearing (cos t, -sin t, 0)), v along V = W x U, w along the bore W from its head.
    void BoreToGlobal(double u, double v, double w, double out[3]);
    void DropLine();
    /// The row values of one component.
    std::vector<double>& Column(int component);

    KxCoreServices& m_services;
    KxCoorLine* m_line = nullptr;
    QString m_name;
    QString m_description;
    QString m_date;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    double m_azimuth = 0.0;
    double m_zenith = 200.0;
    double m_aAzimuth = 100.0;
    double m_length = 0.0;
    double m_diameter = 0.0;
    KxObjectType* m_objType = nullptr;
    std::vector<double> m_stations;
    std::vector<double> m_shiftA;
    std::vector<double> m_shiftB;
    std::vector<double> m_shiftL;
    int m_pendingFill = 0;
    int m_modified = 0;
    std::optional<Bore> m_bore;
};

/// Tells the users check of points and lines (KxPointUsers) how a pipe line is told; once at start-up.
void KxDrawInstallPipeUsers();
