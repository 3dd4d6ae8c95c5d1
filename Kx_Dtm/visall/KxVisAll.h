#pragma once
// KxVisAll: the exporter of one VIS-All export run. The export dialog makes one per run; the constructor gathers what
// the run needs (names, switches, the first feature number, the progress share) and sends nothing; Create connects
// (or a caller hands over the automation interfaces it got, Attach); the steps send buildings, points, lines, the
// terrain model's lines and its surface, in that order; the destructor switches back off what the connection
// switched on (VIS-All 2500 and later) and releases the interfaces.
//
// Every step guards its calls: a refused call or an error of ours sets the cancelled flag and ends the part of the
// step its guard covers; the terrain-model steps do nothing once the flag is set. Status texts, progress and the
// questions go to the feedback handed in (the parent); error lines of single elements are its notes.

#include "utilities/KxArrays.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <unordered_set>
#include <vector>

class KxDtm;
class KxFeedback;
class KxProject;
class KxVisAllAutomation;
class KxVisAllProvider;
class KxVisAllTerrain;

class KxVisAll
{
public:
    /// Texts of the three terrain-model layers.
    enum Texts : unsigned
    {
        kContourLayer = 18650,
        kTriangleLayer = 18651,
        kBreaklineLayer = 18652,
        kContoursMade = 18653,
        kContoursSent = 18654,
        kTrianglesMade = 18655,
        kTrianglesSent = 18656,
        kBreaklinesMade = 18657,
        kBreaklinesSent = 18658,
        kDtmPointsMade = 18659,
        kDtmPointsSent = 18660,
        kSurfaceMade = 18661,
        kSurfaceSent = 18662,
        kStarting = 18663,
        kFarAway = 18664,
        kNoOpenDocument = 18665,
        kLinesMade = 18666,
        kLinesSent = 18667,
        kSymbolsMade = 18668,
        kSymbolsSent = 18669,
        kArcsAsChords = 18670,
        kBuildingsMade = 18671,
        kBuildingsSent = 18672,
        kVersionNeeded = 18673,
        kPointWithoutHeight = 18674,
        kLineNot3D = 18675,
        kRidgeNot3D = 18676,
    };

    /// parent: where the run's status texts and progress go. version: the connected VIS-All's version (thousands,
    /// hundreds, tens and units of its four parts). newDocument 1: the run makes a new VIS-All document, 0: it uses
    /// the open one. switches: one entry per kind of data, 1 when that kind is exported; entries 0 to 2 are the
    /// terrain model's switches. names: the dialog's name list, not owned. folder: the working folder.
    KxVisAll(KxFeedback* parent, int version, KxProject* project, int newDocument, const KxUIntArray& switches,
             const QStringList* names, const QString& folder);
    ~KxVisAll();
    KxVisAll(const KxVisAll&) = delete;
    KxVisAll& operator=(const KxVisAll&) = delete;

    /// Connects through the provider: 1 when the export can begin, 0 otherwise (a version before 2.0 is told).
    /// pointCount and lineCount: the project's, terrain: the model the run exports (may be null); together they
    /// bound the feature numbers the run gives out.
    int Create(KxVisAllProvider& provider, const KxVisAllTerrain* terrain);
    /// A new document gets the origin (the lower left corner of the project's extent less 25 m); 1.
    int SetOriginOfNewDocument();
    void Set3DOrigin(double x, double y);
    /// Tells the user when the objects of the open document ((x1, y1)-(x2, y2), m) lie more than 1000 m from the
    /// project's and neither covers nor overlaps the other.
    void CheckDistance(double x1, double y1, double x2, double y2);
    /// 1 when the version is 2.0 or later.
    int IsVersionSupported() const { return m_version >= 2000; }

    /// The feature type of the name in the document, made when missing; null after a refused call.
    KxVisAllAutomation* CreateFeature(const QString& name);
    /// The feature types of the codes from the mapping table: kind 4 points with the symbol list, 5 lines with the
    /// profile list, 6 areas.
    void CreateFeatureTypes(const QStringList& codes, const QStringList& templates, int kind);
    /// The feature type of the buildings of the building settings text (code|height|cellar|ridge|from points|mode).
    KxVisAllAutomation* CreateFeatureTypesBuilding(const QString& settings);
    /// The feature type of the terrain model's lines of the kind (0 triangle sides, 1 contours, 2 single contours,
    /// 3 breaklines) in the terrain's colour of that kind.
    KxVisAllAutomation* CreateFeatureTypesDTM(int kind, const KxVisAllTerrain& terrain);

    int ExportBuildings(const QString& settings);
    int ExportPoints(const QStringList* selection, const QStringList& symbols);
    int ExportLines(const QStringList* selection, const QStringList* profiles, int areas, const QStringList* areaCodes);
    int ExportDTMLines(KxVisAllTerrain& terrain);
    int ExportDTM(KxVisAllTerrain& terrain);

    /// The gable ridge of a four-cornered outline (vertices P0 to P3, m): from the midpoint of one shorter side to
    /// that of the other, shortened by 1 % at each end.
    static void GetGableRidge(const double x[4], const double y[4], const double z[4], double* x1, double* y1,
                              double* x2, double* y2);
    /// The level list of the contours: the regular levels without those equal to a single level, the marker
    /// -99999.9, the single levels.
    static std::vector<double> ContourLevelList(const std::vector<double>& regular, const std::vector<double>& single);

    /// The connection step's application interface and second interface (either may be null); the exporter owns
    /// one reference to each from now on.
    void Attach(KxVisAllAutomation* application, KxVisAllAutomation* second);

    /// The project's name with every "-" as "_": the name of the VIS-All document and of the feature types.
    const QString& GetDocumentName() const { return m_documentName; }
    /// The first feature number: the seconds since 1970 of the suite's clock times 1024 in unsigned 32-bit
    /// arithmetic with bit 31 cleared (0 to 2^31 - 1).
    std::int32_t GetNumberBase() const { return m_numberBase; }
    /// The share of the progress bar each switched-on kind of data takes (0 when none is switched on).
    double GetProgressShare() const { return m_progressShare; }
    /// Layer names of the contour lines, the triangle sides and the breaklines.
    const QString& GetLayerName(int index) const { return m_layerNames[index]; }
    int GetTerrainSwitch(int index) const { return m_terrainSwitches[index]; }
    /// The project's terrain model, taken as it is (none is made for the run).
    KxDtm* GetTerrainModel() const { return m_terrainModel; }
    const QString& GetFolder() const { return m_folder; }
    int IsNewDocument() const { return m_newDocument; }
    double GetFactor() const { return m_factor; }
    int IsCancelled() const { return m_cancelled; }
    double GetProgressDone() const { return m_progressDone; }
    /// The number the next feature gets.
    std::int64_t GetNextNumber() const { return m_nextNumber; }

    /// The first feature number for the seconds since 1970 (see GetNumberBase).
    static std::int32_t NumberBaseOf(std::int64_t seconds);

private:
    void SwitchOffFeatureTypesState();
    KxFeedback& Feedback() const;
    void Status(unsigned textId);
    bool Report(double position, double count);
    void EndStep();
    void EndSurfaceStep();
    void Cancel(const char* step, const char* what);
    void FitNumbers(const KxVisAllTerrain* terrain);
    void ConnectDocument(KxVisAllProvider& provider);
    void SetLineSize();
    void SwitchFeatureTypesState(int on);
    QString TemplateKey(const QStringList& templates, const QString& name) const;
    void CreatePointType(KxVisAllProvider& provider, const QString& row, const QStringList& symbols);
    void CreateLineType(KxVisAllProvider& provider, const QString& row, const QStringList& profiles);
    void CreateAreaType(const QString& row);
    void CreatePoints(const QStringList& selection);
    void CreateLines(const QStringList& selection, int areas);
    void CreateBuildings(const QString& settings);
    void CreateBuilding(std::int64_t line, const QString& code, const QString& settings);
    void CreateRoof(KxVisAllAutomation* feature, std::int64_t outline, const QString& settings);
    void CollectRidgeCandidates(const QString& code);
    std::vector<std::int64_t> RidgeCandidatesIn(std::int64_t outline) const;
    int IsInsideOutline(std::int64_t line, std::int64_t outline) const;
    void CreateContourLines(KxVisAllTerrain& terrain);
    void CreateDTMLines(KxVisAllTerrain& terrain);
    int InsertDTMLines(KxVisAllTerrain& terrain, const std::vector<std::int64_t>& chain, int kind);
    void CreateDTMPoints(KxVisAllAutomation* visTerrain, const KxVisAllTerrain& terrain);
    void CreateDTMHorizons(KxVisAllAutomation* visTerrain, KxVisAllTerrain& terrain);
    void CreateDTMTriangles(KxVisAllAutomation* horizon, KxVisAllTerrain& terrain);
    void CreateColorScheme(KxVisAllAutomation* visTerrain, KxVisAllAutomation* horizon, const QString& name,
                           const KxVisAllTerrain& terrain);
    QString TypeName(const char* kind, const QString& code) const;
    std::int32_t TakeNumber();

    KxFeedback* m_parent = nullptr;
    KxProject* m_project = nullptr;
    const QStringList* m_names = nullptr;
    int m_version = 0;
    KxVisAllAutomation* m_application = nullptr;
    KxVisAllAutomation* m_second = nullptr;
    KxDtm* m_terrainModel = nullptr;
    int m_newDocument = 0;
    int m_terrainSwitches[3] = {0, 0, 0};
    QString m_layerNames[3];
    QString m_folder;
    QString m_documentName;
    // Point indices and polylines the buildings used, which the points and lines then leave out.
    std::unordered_set<std::int64_t> m_buildingVertices;
    std::unordered_set<std::int64_t> m_buildingLines;
    /// The open polylines of the building code with their boxes (left, bottom, right, top), by left edge: the
    /// ridge lines a building's outline may hold.
    struct RidgeCandidate
    {
        std::int64_t line;
        double box[4];
    };
    std::vector<RidgeCandidate> m_ridgeCandidates;
    double m_factor = 0.1;
    std::int32_t m_numberBase = 0;
    int m_cancelled = 0;
    KxVisAllProvider* m_provider = nullptr;
    double m_originX = 0.0;
    double m_originY = 0.0;
    std::int64_t m_nextNumber = 0;
    std::int64_t m_dtmNumberBase = 0;
    QString m_statusText;
    double m_progressDone = 0.0;
    double m_progressShare = 0.0;
};
