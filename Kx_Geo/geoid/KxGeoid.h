#pragma once
// KxGeoid: the geoid model of one coordinate reference system (its owner): the undulation N (m) at a plan
// position of the owner, so that heights above the geoid and above the ellipsoid convert into each other
// (h = H + N).
//
// Whatever the source (the built-in model, a national grid file, typed points), the model works alike: the source
// is sampled on a support grid over a rectangular area of the project (positions of the owner, undulations on the
// owner's ellipsoid), the support points are triangulated, and every lookup interpolates in that net
// (KxGeoidSurface). Sampling and triangulation run once per area; a lookup outside the area widens it (or, more
// than 100 km from its centre, starts a new one) and the next lookup samples again.
//
// Kinds (stored in definition texts and project files): 0 none, 1 built-in WGS 84 model, 2 GCG05, 3 GCG2011,
// 4 CHGEO04, 5 EGG97, 6 point file, 7 GCG2016, 8 typed points. The geoid keeps its own system (reference system
// of the geoid data, a transverse Mercator grid of which only the geographic conversions are used).
//
// The definition text, as the coordinate reference system stores it, has 16 fields each followed by "|": kind,
// reference system name, its ellipsoid key, dX, dY, dZ (m, 3 decimals), scale (ppm, 3 decimals), rX, rY, rZ
// (seconds of arc, 4 decimals), point file (" " for none), the area left, bottom, right, top and the mean
// distance (m, 1 decimal). The older form has eight fields separated by ",": kind, old reference-system number,
// file, left, bottom, right, top, distance.
//
// Messages go to the feedback handed at construction (null: KxFeedback::Silent()). UI thread only.

#include "api/KxDtm.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"

#include <QString>
#include <memory>
#include <vector>

class KxDatum;
class KxFeedback;
class KxGeoidDrawing;
class KxGeoidSource;
class KxGeoidSourceMaker;
class KxGeoidSurface;
class KxPointArray;
class KxProject;
class KxRefSystem;
class KxRefSystems;
class KxReports;

class KxGeoid
{
public:
    /// Kind codes.
    enum Kind : unsigned
    {
        kNone = 0,
        kModel = 1,
        kGcg05 = 2,
        kGcg2011 = 3,
        kChgeo04 = 4,
        kEgg97 = 5,
        kPointFile = 6,
        kGcg2016 = 7,
        kTyped = 8,
    };

    /// A geoid of kind 0 for the owner (not owned), its reference systems from `systems` (null: the program's
    /// table), its messages through `feedback` (null: silent).
    explicit KxGeoid(const KxDatum* owner, KxRefSystems* systems = nullptr, KxFeedback* feedback = nullptr);
    ~KxGeoid();
    KxGeoid(const KxGeoid&) = delete;
    KxGeoid& operator=(const KxGeoid&) = delete;

    /// Replaces the maker of the sources (default: the readers of the geodetic library).
    void SetSourceMaker(std::shared_ptr<KxGeoidSourceMaker> maker);

    /// 1 when a kind is set.
    int IsValid() const { return m_kind != kNone ? 1 : 0; }
    /// 1 when both kinds are equal (files and areas are not compared).
    int IsEqual(const KxGeoid* other) const { return other && other->m_kind == m_kind ? 1 : 0; }
    unsigned GetKind() const { return m_kind; }
    /// The reference system of the geoid data; null for kind 0.
    KxRefSystem* GetRefSystem() const { return m_kind != kNone ? m_refSystem : nullptr; }
    KxRefSystems& GetRefSystems() const { return *m_systems; }
    /// The coordinate reference system that owns the geoid (null for none).
    const KxDatum* GetOwner() const { return m_owner; }
    /// Whether the reference system of the geoid data differs from the owner's (undulations are converted).
    bool OwnSystemDiffers() const { return SystemsDiffer(); }
    /// The point file of kind 6 (empty for none).
    const QString& GetFileName() const { return m_fileName; }
    /// The points dialogs mark the geoid they edit: its points are then stored as given.
    void SetEdited(int edited) { m_edited = edited; }

    /// Drops the support points and the net; the definition stays and the next lookup builds both again.
    void ReleaseDtm();
    /// A new geoid for the owner (null: this one's) with this definition set again, with the checks of the kind.
    std::unique_ptr<KxGeoid> Clone(const KxDatum* owner) const;

    /// The undulation (m) at a plan position of the owner; 0 for kind 0 or when no net can be built.
    double GetUndulation(double x, double y);
    double GetUndulation(const KxPoint& point) { return GetUndulation(point.x, point.y); }

    /// The description of the kind (kind 6 with its file, kind 8 empty, kind 0 the owner's "no geoid").
    QString GetInfo() const;
    /// The name of the geoid's reference system, with withSuffix the note that it is converted; empty for kind 0.
    QString GetRefInfo(int withSuffix) const;

    /// Sets kind, reference system, file, area (not null: replaces the area) and mean distance (m) after the
    /// kind's source has passed its check; 1 on success, 0 with the geoid unchanged (and a message) otherwise.
    int SetDefinition(unsigned kind, KxRefSystem* refSystem, const QString& file, const KxRect* area, double dist);
    /// Kind and file (" " for none); for kind 0 nothing else and null; otherwise area and distance where asked,
    /// and the reference system.
    KxRefSystem* GetDefinition(unsigned* kind, QString& file, KxRect* area, double* dist);
    /// Reads a definition text of either form; 1 on success, 0 when it cannot be read or its kind is refused.
    int SetDefinitionText(const QString& text);
    /// The definition text; empty without a reference system.
    QString GetDefinitionText();
    /// Whether the text defines a geoid of a kind other than 0.
    static int HasDefinition(const QString& text);
    /// The description of a kind (empty for an unknown one or kind 8).
    static QString GetKindInfo(unsigned kind);
    /// A text as a message shows it ("|" would start the buttons of the box).
    static QString Shown(const QString& text);
    /// Why the last definition was refused (empty after one that was taken).
    const QString& GetLastError() const { return m_lastError; }

    /// The support-point area (derived from the project's extent when none is set yet).
    void GetArea(KxRect& area);
    /// Fits the area to whole kilometres (growing it) and answers the mean distance (m) of its support points.
    static double FitArea(KxRect& area);
    /// The steps of the support grid over the area for the distance.
    static void GetGridSteps(const KxRect& area, double dist, double* dx, double* dy);

    // ---- Support points and the net -------------------------------------------------------------------------

    /// The support points (created on first use; null when that fails).
    KxPointArray* GetPointArray();
    /// Builds support points and net when needed; 1 when a net exists afterwards.
    int UpdateDtm();
    /// The net (null before UpdateDtm succeeded).
    const KxGeoidSurface* GetSurface() const { return m_surface.get(); }
    /// Longitude and latitude (degrees, in the geoid's reference system) of a plan position; not set on failure.
    KxPoint PlanToGeo(double x, double y) const;
    /// The plan position of the owner of a geographic position of the geoid's reference system.
    KxPoint GeoToPlan(double longitude, double latitude) const;
    /// An undulation of the geoid's ellipsoid as undulation on the owner's ellipsoid.
    double ConvertUndulation(double longitude, double latitude, double undulation) const;
    /// Stores a sampled point (converted to the owner); 1 when stored.
    int AddSupportPoint(double longitude, double latitude, double undulation, const QString* name);
    /// Stores a point at a plan position of the owner (to whole metres); without a name it gets the running number.
    int AddPlanPoint(double x, double y, double undulation, const QString* name);

    /// A node of the support grid where the source gives a value: its running number, plan position of the
    /// owner, position in the geoid's reference system (degrees) and the undulation as the source gives it.
    struct SourceNode
    {
        QString name;
        double x, y;
        double longitude, latitude;
        double undulation;
    };
    /// The nodes of the support grid that the sampling walks, for the grid kinds and the built-in model (other
    /// kinds: none); 0 when the source cannot be opened or the area gives no grid.
    int GetSourceNodes(std::vector<SourceNode>& nodes);

    /// Lists the geoid through the report writer: its description and reference system, the support values in
    /// the geoid's own system when that differs from the owner's, then in the owner's system; 1 when written,
    /// 0 without writer, reference system or template.
    int List(KxReports* reports);
    /// The geoid's part of the definition report: template "Datum.ReportGeoid" with the description ($GEOID) and
    /// the reference system with the note that it is converted ($GEOREF); the writer's answer, 0 without writer or
    /// template.
    int Report(KxReports* reports) const;
    /// The tip of a plan position: "Geoidhöhe: " and the undulation (3 decimals) where the net holds the position;
    /// empty without a net or outside it.
    QString GetTipText(double x, double y) const;
    /// Draws the undulation surface into a view for the view's geoid item: the colour gradient of the colour at
    /// the automatic step of the size as density factor, then the contour lines. 1 when drawn, when no net can be
    /// built or nothing can be drawn; 0 when the view's feedback stopped it.
    int Draw(const KxDtm::View& view, std::uint32_t colour, double size);

    // ---- Links to reference systems --------------------------------------------------------------------------

    /// 1 when the geoid's reference system is `system` by its values and name, adding the owner's project to
    /// `projects` (not null) unless it is there already; 0 otherwise or without a reference system.
    int UsesRefSystem(const KxRefSystem* system, std::vector<KxProject*>* projects) const;
    /// After the table `from` was replaced by `to`: the geoid takes the system of `to` that stands in the place of
    /// its own (same name, same position among the data sets of that name); nothing when `from` does not hold the
    /// geoid's system or `to` has no such data set. Support points of changed values are dropped.
    void RebindRefSystem(KxRefSystems& from, KxRefSystems& to);

    // ---- Point files -----------------------------------------------------------------------------------------

    /// Reads the support points of the point file (kind 6): every record with position and height, longitude
    /// and latitude as dd.mmss, the undulation as height; the file's reference-system line, when it has one,
    /// becomes the geoid's system. 1 when at least one point was stored, else 0 with message 23750.
    int LoadPoints();
    /// Writes the support points to a standard point file, its comment naming `refSystem` (null: the note that
    /// the points were typed); 1 also when there are no points (nothing written), 0 when the file cannot be
    /// written, a point has no geographic position (message 23781 names it) or a value too long for its column
    /// (message 23782 names it; in both cases the file is not touched). On success the file becomes the geoid's
    /// point file.
    int SavePoints(const QString& file, const KxRefSystem* refSystem);
    /// The reference system that the file's "! DATUM/ELLIPSOID=" line names, taken from `systems` (null: the
    /// program's table); null when the file has no such line.
    static KxRefSystem* ReadFileRefSystem(const QString& file, KxRefSystems* systems = nullptr);

private:
    KxFeedback& Feedback() const;
    /// Reference systems of the own system and the owner differ.
    bool SystemsDiffer() const { return SystemsDiffer(m_datum.get()); }
    bool SystemsDiffer(const KxDatum* own) const;
    /// Opens the source of the kind for the area (null: no area test) with the geoid's system `own`.
    int CheckSource(unsigned kind, const QString& file, const KxRect* area, const KxDatum* own);
    KxPoint PlanToGeo(const KxDatum* own, double x, double y) const;
    /// Makes `system` the geoid's own reference system (the definition keeps everything else).
    void SetOwnSystem(KxRefSystem* system);
    int ReadCurrentText(const QString& text);
    int ReadOldText(const QString& text);
    KxRefSystem* ChooseSystem();
    void ClearPoints();
    /// The extent of the project's points in the owner's system; false when there is none.
    bool GetProjectExtent(KxRect& extent) const;
    int BuildSurface();
    int SamplePoints();
    /// The steps of the support grid over the area (the distance refitted when it asks too many nodes); 0 when
    /// the area gives no grid.
    int PrepareGrid(double* dx, double* dy);

    unsigned m_kind = kNone;
    std::unique_ptr<KxDatum> m_datum;
    KxRefSystem* m_refSystem = nullptr;
    KxRect m_rect;
    double m_dist = 0.0;
    QString m_fileName;
    int m_edited = 0;
    std::unique_ptr<KxPointArray> m_points;
    std::unique_ptr<KxGeoidSurface> m_surface;
    /// The drawing of the current net (made at the first drawing, dropped with the net).
    std::unique_ptr<KxGeoidDrawing> m_drawing;
    bool m_triangulated = false;
    bool m_updating = false;
    const KxDatum* m_owner = nullptr;
    KxRefSystems* m_systems = nullptr;
    KxFeedback* m_feedback = nullptr;
    std::shared_ptr<KxGeoidSourceMaker> m_maker;
    /// The opened source of a sampled kind.
    std::unique_ptr<KxGeoidSource> m_source;
    QString m_lastError;
};
