#pragma once
// KxNet: the network adjustment of a project - the least face the project database needs of it. The library that builds
// the part derives its facade from this class and installs its maker (KxProject::SetFacadeMaker).

#include "api/KxCoorFacade.h"
#include "geometry/KxRect.h"

#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class KxFeedback;
struct KxNetObs;
class KxPointArray;
class KxReports;

namespace kxw
{
class DC;
}

class KxNet : public KxCoorFacade
{
public:
    /// 1 when the network is valid.
    virtual int IsValid() const { return 0; }
    /// The weighting rule of the observation kind as one line of text for the set-up lists ("$SIGMA"), and how the
    /// parts of the kind's rule combine ("$SIGADD"); empty without the network library.
    virtual QString GetStdErrorRuleText(unsigned /*kind*/, const double* /*values*/, int /*mode*/) const
    {
        return QString();
    }
    virtual QString GetAddErrorRuleText(unsigned /*kind*/, int /*type*/) const { return QString(); }
    /// 1 level, 2 plan, 3 spatial network; 0 none.
    virtual int GetType() const { return 0; }
    /// 1 when the network is built from real observations (not a planned network).
    virtual int HasObsReal() const { return 0; }
    /// 1 when the network holds observations of the kind (3 distances, 6 and 7 height differences, 9 GNSS
    /// baselines).
    virtual int HasObsType(int /*kind*/) const { return 0; }
    /// 1 when the network can give WGS 84 positions of its points (a spatial network with GNSS baselines).
    virtual int CanBuildWgs() const { return 0; }
    /// Adds the WGS 84 cartesian positions (m) of the network's points to the array under their names; 1 when any.
    virtual int BuildWgsNet(KxPointArray& /*points*/) { return 0; }
    /// Adjusts the WGS 84 positions of the set over the baselines (kind-9 records, station and target as set index
    /// + 1); passes, when given, receives the number of passes. 1 when adjusted.
    virtual int AdjustWgsNet(KxPointArray& /*points*/, const std::vector<KxNetObs>& /*baselines*/, int* /*passes*/)
    {
        return 0;
    }
    /// 1 when the project point of the index belongs to the network.
    virtual int ContainsPoint(std::int64_t /*index*/) const { return 0; }

    // ---- Observations of an observed network, where the geodetic data have none ---------------------------

    /// Horizontal distances (m) between the points: flags 2 also the reverse ones, flags 1 their weighted mean;
    /// reduce: into the projection. The number of values written (at most capacity), 0 when none.
    virtual int GetHzDist(const QString& /*from*/, const QString& /*to*/, double* /*values*/, int /*capacity*/,
                          double* /*sigmas*/, int* /*reversed*/, unsigned /*flags*/, int /*reduce*/) const
    {
        return 0;
    }
    /// Height differences (m) as GetHzDist, reverse ones negated, never reduced.
    virtual int GetHeight(const QString& /*from*/, const QString& /*to*/, double* /*values*/, int /*capacity*/,
                          double* /*sigmas*/, int* /*reversed*/, unsigned /*flags*/) const
    {
        return 0;
    }
    /// Directions (gon) and their sigmas to every target from one direction set of the station; 1 when found.
    virtual int GetAzimuths(const QString& /*station*/, const QStringList& /*targets*/, double* /*directions*/,
                            double* /*sigmas*/, int /*reduce*/) const
    {
        return 0;
    }
    /// The bearing (gon) from one point to the other through a direction set's orientation; 1 when found.
    virtual int GetBearing(const QString& /*from*/, const QString& /*to*/, double* /*bearing*/, double* /*sigma*/,
                           int /*reduce*/) const
    {
        return 0;
    }
    /// The mean GNSS baseline (m; local 0: local components) between the points; 1 when found.
    virtual int GetBaseline(const QString& /*from*/, const QString& /*to*/, double /*xyz*/[3], int /*local*/,
                            int /*withGeoid*/) const
    {
        return 0;
    }
    /// 1 when the network's observations are reduced into the projection (the project asks before large shifts).
    virtual int IsObsReduced() const { return 0; }

    /// Discards the network: mode > 0 tells that the removal cannot be undone, mode >= 0 asks to save a modified
    /// valid network, mode < 0 asks nothing. 1 when discarded (also without a network), 0 when the user kept it.
    virtual int DeleteContents(int /*mode*/, KxFeedback& /*feedback*/) { return 1; }
    /// Discards the adjustment results: the project's coordinates changed under the network.
    virtual void Invalidate() {}

    // ---- Files ----------------------------------------------------------------------------------------------

    /// The user's load of a network file ("*.N", chosen through the feedback): replaced or merged into the
    /// project's network. 1 when loaded.
    virtual int Load(KxFeedback& /*feedback*/) { return 0; }
    /// The user's save of the network into a file chosen through the feedback; 1 when saved or when there is no
    /// network.
    virtual int Save(KxFeedback& /*feedback*/) { return 0; }
    /// The project file's load of its ".N" file: the network of the kind the file holds replaces the project's.
    /// 1 loaded, 0 failed, -1 without the network library (the project then keeps the file as it is).
    virtual int LoadFile(const QString& /*path*/, KxFeedback& /*feedback*/) { return -1; }
    /// Writes the network into the file; 1 written, 0 failed, -1 without the network library.
    virtual int SaveFile(const QString& /*path*/, KxFeedback& /*feedback*/) { return -1; }
    /// Marks the network changed (1) or saved (0): a project's save that failed, or wrote only a copy, gives the
    /// network its changes back.
    virtual void SetModified(int /*modified*/) {}

    // ---- Drawing in the project view ------------------------------------------------------------------------

    /// The view the network is drawn into: world to device x = (east - xOrigin) * xScale, y = (yOrigin - north) *
    /// yScale; the update rectangle (world), the symbol size factor, the display's pixels per cm, the colour of
    /// the active item, a colour as it stands on the view's background, and whether to go on (asked after each
    /// figure; null: always).
    struct View
    {
        kxw::DC& dc;
        double xScale;
        double xOrigin;
        double yScale;
        double yOrigin;
        const KxRect& update;
        double size;
        double pixelsPerCm;
        std::uint32_t activeColor;
        std::function<std::uint32_t(std::uint32_t)> contrast;
        std::function<bool()> goOn;
    };
    /// The "Network Display" dialog of the network's kind over the view's background; 1 when the user changed
    /// its colours or show flags.
    virtual int SetViewColors(std::uint32_t /*background*/, KxFeedback& /*feedback*/) { return 0; }
    /// Draws the network; point >= 0: only the control symbols of that project point, in the active colour. 0 when
    /// the drawing was stopped, else 1.
    virtual int Draw(const View& /*view*/, std::int64_t /*point*/) { return 1; }

    // ---- Display switches for a preview and the check of the observations ---------------------------------------

    /// The eleven show flags of the network display (the order of the "Network Display" dialog), in and out, so
    /// that a preview can switch elements and put them back.
    virtual void GetViewShow(int /*show*/[11]) {}
    virtual void SetViewShow(const int /*show*/[11]) {}
    /// The list of the observations against the project's coordinates; 0 without a network or when nothing was
    /// listed.
    virtual int ReportResiduals(KxFeedback& /*feedback*/) { return 0; }

    /// Scales the network's distances by E * scale + constant (forward 1) or back, recorded for undo when log is 1
    /// and listed into the reports when given; 1 when distances were scaled.
    virtual int ScaleDistances(double /*scale*/, double /*constant*/, int /*forward*/, int /*log*/,
                               KxReports* /*reports*/)
    {
        return 0;
    }

    // ---- Error ellipses of the last adjustment -----------------------------------------------------------------

    /// The number of error ellipses of the network (0 without).
    virtual std::int64_t GetEllipseCount() const { return 0; }
    /// Ellipse n: its bearing (gon), semi-axes and height error (m) and flags (1, 2 horizontal, 4 height); the
    /// network index of its point, -1 without network or outside the list.
    virtual std::int64_t GetEllipse(std::int64_t /*n*/, double* /*bearing*/, double* /*major*/, double* /*minor*/,
                                    double* /*heightError*/, std::uint32_t* /*flags*/) const
    {
        return -1;
    }
    /// The average and the largest semi-major axis of the network's ellipses (m); 0 without network.
    virtual double GetEllipseAveSize() const { return 0; }
    virtual double GetEllipseMaxSize() const { return 0; }

    // ---- Every direction of a station ---------------------------------------------------------------------------

    /// Appends the targets (project point indices), directions (gon) and standard errors of the station's largest
    /// direction set; reduce: into the projection. The size of targets afterwards, 0 when the station has none.
    virtual std::int64_t GetAzimuths(const QString& /*station*/, std::vector<std::int64_t>& /*targets*/,
                                     std::vector<double>& /*directions*/, std::vector<double>* /*sigmas*/,
                                     int /*reduce*/) const
    {
        return 0;
    }

    // ---- The planned network ------------------------------------------------------------------------------

    /// The planned network's records with their count and (when given) its direction-set sizes appended; null for
    /// an observed network or none.
    virtual const KxNetObs* GetPlannedObs(std::int64_t* /*count*/, std::vector<unsigned>* /*sizes*/) const
    {
        return nullptr;
    }
};
