#pragma once
// KxPlanRun: one run of the site-plan generation into one sheet of the drawing document. It checks the scale and
// that the plan area meets the project, shares the progress among the ticked kinds by their weights, fits the
// extent to the sheet when a plan is extended (asking when the project sticks out of an unchanged extent, and
// before the sheet's undo history goes), starts the sheet with the project's reference system, keeps labels apart
// through a density map, runs the builders of the ticked kinds in their fixed order while each goes on, finishes
// the sheet (hidden labels in their layer's pen, redundant elements removed) and deletes a sheet left empty.
//
// The kinds in the order of their shares, with their weights: height steps 8, shading 8, measurements 4, vectors
// 2, terrain-model lines 1, contours 8, lines 7, alignments 7, profiles 7, pavement books 7, points 7, spot heights
// 5, 3D objects 1. Height steps, shading, contours, terrain-model lines, lines, points and spot heights have builders
// here; the other kinds are not drawn. The terrain kinds run only while the project has a valid terrain model; for
// the surface kinds the model's breaklines are extended first when the form parameters respect breaklines, and
// reset after the contours whether or not the builders ran.

#include "geometry/KxRect.h"
#include "plangen/KxPlanCotesParams.h"
#include "plangen/KxPlanDtmLineParams.h"
#include "plangen/KxPlanGeometry.h"
#include "plangen/KxPlanLinesParams.h"
#include "plangen/KxPlanObjectsParams.h"
#include "plangen/KxPlanSurfacesParams.h"
#include "plangen/KxPlanArrowsParams.h"
#include "plangen/KxPlanProfilesParams.h"
#include "plangen/KxPlanPointsParams.h"
#include "plangen/KxPlanSettings.h"
#include "plangen/KxPlanTerrainParams.h"
#include "plangen/KxPlanTypeTables.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class KxCoorBase;
class KxDrawDoc;
class KxDensityMap;
class KxDrawSheet;
class KxDtm;
class KxFeedback;
struct KxPlanBuild;

class KxPlanRun
{
public:
    enum Kind
    {
        HeightSteps,
        Shading,
        Measurements,
        Vectors,
        DtmLines,
        Contours,
        Lines,
        Axes,
        Profiles,
        Pavements,
        Points,
        Cotes,
        Objects3D,
        KindCount
    };
    static constexpr std::array<double, KindCount> kWeights = {8, 8, 4, 2, 1, 8, 7, 7, 7, 7, 7, 5, 1};

    /// The share of each kind in percent and the start of its range; false when nothing is ticked.
    struct Shares
    {
        std::array<double, KindCount> share{};
        std::array<double, KindCount> start{};
    };
    static bool ComputeShares(const std::array<int, KindCount>& checks, Shares* shares);
    /// The plan sheet grown by the requested area: the rectangle from (0, 0) to the sheet's paper size (params,
    /// as KxDrawDoc::GetSheetTransParams gives them) united with the geometry's area mapped into the sheet, in the
    /// sheet's plan coordinates (cm).
    static KxRect UnitedExtent(const KxDrawSheet& sheet, const double params[8], const KxPlanGeometry& geometry);

    /// What the plan dialog hands over: the plan, the target sheet (-1 a new one) and its name, the ticked kinds,
    /// the settings and the object-type tables.
    struct Request
    {
        KxPlanGeometry geometry;
        int sheetIndex = -1;
        QString name;
        std::array<int, KindCount> checks{};
        KxPlanSettings settings;
        KxPlanPointsParams points;
        KxPlanCotesParams cotes;
        KxPlanLinesParams lines;
        /// The profiles (with the line type of longitudinal profiles) and the vectors.
        KxPlanProfilesParams profiles;
        QString profileLineType = QStringLiteral("1");
        KxPlanArrowsParams vectors;
        /// The vectors' length labels (FormatLength of the measuring library; empty: metres).
        std::function<QString(double metres, int decimals, int unit)> vectorLength;
        /// The layers of the 3D-object kinds.
        KxPlanObjectsParams objects;
        /// The pavement books' layer.
        KxPlanSurfacesParams surfaces;
        /// The terrain kinds: the form parameters of the plain contour options (slot 6 respects breaklines), the
        /// options of each kind.
        std::array<double, 8> form{1, 0, 0, 0, 0, 0, 0, 0};
        KxPlanDtmLineParams dtmLines;
        KxPlanContourParams contours;
        KxPlanStepsParams steps;
        KxPlanShadingParams shading;
        QStringList attributeNames;
        QString projectPath;
    };

    /// Results of Run.
    enum Result
    {
        NotStarted, ///< a check stopped it before the sheet was touched; the dialog stays open
        Finished    ///< the sheet was drawn (or stopped and finished); the task ends
    };

    /// The tables are the dialog's; the feedback takes the questions and the progress of the whole run.
    KxPlanRun(KxCoorBase& project, KxDrawDoc& doc, std::vector<PlanPointType>& pointTypes,
              std::vector<PlanLineType>& lineTypes, KxFeedback& feedback);

    Result Run(const Request& request);
    /// After a finished run: the sheet drawn, -1 when it was deleted as empty or could not be started.
    int GetSheetIndex() const { return m_sheetIndex; }
    /// The plan as drawn: an extended plan's origin and size follow the union with the old sheet.
    const KxPlanGeometry& GetGeometry() const { return m_geometry; }
    /// 0 when a builder was stopped or failed.
    int GoesOn() const { return m_goOn; }

private:
    /// 1 when the plan area meets the project; tells the user otherwise.
    int CheckExtent();
    /// Fits the extent to the sheet being extended; 0 when the user keeps the dialog open.
    int ExtendSheet();
    void StartSheet(const Request& request);
    void RunBuilders(const Request& request, const Shares& shares, KxPlanBuild& build, KxDensityMap* density);
    /// Height steps, shading and contours with the breaklines extended for them when asked; the model's lines.
    void RunTerrainSurface(const Request& request, const Shares& shares, KxPlanBuild& build, KxDtm* dtm);
    void RunTerrainLines(const Request& request, const Shares& shares, KxPlanBuild& build, KxDtm* dtm);
    /// The project's terrain model while it is valid, else null.
    KxDtm* ValidDtm() const;
    void FinishSheet();

    KxCoorBase& m_project;
    KxDrawDoc& m_doc;
    std::vector<PlanPointType>& m_pointTypes;
    std::vector<PlanLineType>& m_lineTypes;
    KxFeedback& m_feedback;
    KxPlanGeometry m_geometry;
    int m_sheetIndex = -1;
    int m_extending = 0;
    KxDrawSheet* m_sheet = nullptr;
    int m_goOn = 0;
};
