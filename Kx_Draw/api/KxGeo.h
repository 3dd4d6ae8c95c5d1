#pragma once
// KxGeo: the geodetic data of a project (observations, GNSS data, raw and levelling data) - the least face the project
// database needs of it. The library that builds the part derives its facade from this class and installs its maker
// (KxProject::SetFacadeMaker).

#include "api/KxCoorFacade.h"
#include "api/KxDatum.h"
#include "api/KxNetObs.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxDrawBase;
class KxFeedback;
class QPoint;
class QString;
class KxPoint;
class KxRect;
class QPainter;
class KxPointArray;
class KxProject;
class KxSheetFace;
class KxTransformation;
class KxRect;

/// How the network set-up wants one kind of records loaded from the project's observations: the words and values
/// of its set-up block, passed on unchanged (their meaning is the loader's).
struct KxNetObsLoad
{
    std::array<double, 6> params{}; ///< the kind's weighting parameters
    int rule = 0;        ///< weighting rule: 0 the observations' own sigmas, 1 terms added, 2 root of squares
    unsigned option = 0; ///< option word: bit 1 pools repeated observations
    int reduction = 0;   ///< non-zero: the values reduced into the projection
    std::array<double, 6> heightReduction{-1, 0, 0, 0, 0, 0}; ///< height reduction parameters; first -1: none
    int firstHeightKind = 0;                                  ///< 1 for the first kind of height differences loaded
    unsigned levellingMode = 0; ///< levelling mode word: bit 1 levelling lines between network points
    bool report = false;        ///< rows of the set-up list
    double progressStart = 0;   ///< percent
    double progressSpan = 0;    ///< percent; no progress when 0
};

class KxGeo : public KxCoorFacade
{
public:
    /// Appends the project's network records of the kind (3 horizontal distances, 4 directions, 6 levelled and 7
    /// other height differences, 8 zenith angles, 9 GNSS baselines) between network points to table, and the sizes
    /// of the direction sets to setSizes; the number appended, negative on failure or cancel.
    virtual std::int64_t LoadNetObs(unsigned /*kind*/, std::vector<KxNetObs>& /*table*/,
                                    std::vector<unsigned>& /*setSizes*/, const KxNetObsLoad& /*load*/,
                                    KxFeedback& /*feedback*/)
    {
        return -1;
    }
    /// 1 when data of the kind (2 polar observations, 3 GNSS data) is held.
    virtual int HasData(int /*kind*/) const { return 0; }
    /// 1 when the GNSS data are tied to the project's points (the check of the mode, 2 by point names, for the data
    /// of the kind, 3 GNSS data).
    virtual int CheckGpsLink(int /*mode*/, int /*kind*/) { return 0; }
    /// Adds the WGS 84 cartesian positions (m) of the GNSS points to the array under their names; 1 when any.
    virtual int BuildWgsNet(KxPointArray& /*points*/) { return 0; }
    /// 1 when observations of the kind (3 distances) are held.
    virtual int HasObsType(int /*kind*/) const { return 0; }
    /// Loads the observation file of the type (3: the native observation file, the project's data file) into the
    /// store; 1 when loaded.
    virtual int LoadObs(const QString& /*path*/, int /*fileType*/, KxFeedback& /*feedback*/) { return 0; }
    /// Reads the native observation file (the project's data file) into the store, without the questions and the
    /// display switch of LoadObs; 1 when loaded.
    virtual int LoadObsFile(const QString& /*path*/, KxFeedback& /*feedback*/) { return 0; }
    /// Saves the held observations as a file of the type; 1 when saved.
    virtual int SaveObs(const QString& /*path*/, int /*fileType*/, KxFeedback& /*feedback*/) { return 0; }
    /// Marks the observations changed (1) or as they are in their file (0).
    virtual void SetModified(int /*modified*/) {}
    /// The file the observations' own save writes to (the project names its data file after a save).
    virtual void SetFileName(const QString& /*path*/) {}
    /// The plan extent (m) of the observations' stations that can be placed and of their targets; 1 when the box
    /// is not empty (the project's extent part 8).
    virtual int GetMinMaxBox(KxRect& /*box*/) const { return 0; }

    // ---- Keeping the observations' links to the project's points -------------------------------------------
    // The links of observations to points are indices; the project tells of every change of its point list.

    /// Points were inserted (delta > 0) at the index or deleted (delta < 0) from it; the links follow.
    virtual void UpdatePoints(std::int64_t /*index*/, std::int64_t /*delta*/) {}
    /// The points of the indices are about to go: their observations are removed (with undo when undo is
    /// non-zero).
    virtual void DeletePoints(const QList<std::int64_t>& /*indices*/, int /*undo*/) {}
    /// Points were renamed: the observations take the names of their points; report: a station that then has a
    /// target of its own name is reported through the feedback. 1 when none has.
    virtual int UpdateNames(int /*report*/, KxFeedback& /*feedback*/) { return 1; }

    /// The transformation by two identical points of the project: eight plane parameters (as
    /// KxTransformation::SetParams) into params; questions and the choice of the points go through the feedback.
    /// 1 when the parameters were given.
    virtual int Trans2Point(KxProject& /*project*/, double /*params*/[8], KxFeedback& /*feedback*/) { return 0; }

    // ---- Drawing the observations in the project view ----------------------------------------------------

    /// The view the observations are drawn into: world to device x = (east - xOrigin) * xScale, y = (yOrigin -
    /// north) * yScale; the update rectangle (world), the text scale of the observations' item, a colour as it
    /// stands on the view's background, and whether to go on (asked after each station; null: always).
    struct ObsView
    {
        QPainter& painter;
        double xScale;
        double xOrigin;
        double yScale;
        double yOrigin;
        const KxRect& update;
        double textScale;
        std::function<std::uint32_t(std::uint32_t)> contrast;
        std::function<bool()> goOn;
    };
    /// Draws the observations with the project's view options; 0 when the drawing was stopped, else 1.
    virtual int Draw(const ObsView& /*view*/) { return 1; }
    /// The dialog of the view options of the observations over the view's background (0x00BBGGRR); 1 when the
    /// user confirmed it.
    virtual int SetViewColors(std::uint32_t /*background*/, KxFeedback& /*feedback*/) { return 0; }

    // ---- Drawing sheets that follow a transformation of the project's points ---------------------------

    /// Carries every element of the sheet (in plan coordinates) by the transformation, each replacement recorded
    /// in the sheet's undo memory; elements that cannot be transformed are reported. 1, or 0 when nothing was done.
    virtual int TransformSheet(KxSheetFace& /*sheet*/, const KxTransformation& /*transformation*/) { return 0; }
    /// The sheet transformation the user sets up and runs on the sheet: mode 0 between reference systems, 1 by
    /// parameters; its dialog through a decision of `feedback`. 1 when the sheet was transformed, 0 when not, -1
    /// without the geodetic part.
    virtual int TransDrawSheet(KxSheetFace& /*sheet*/, int /*mode*/, KxFeedback& /*feedback*/) { return -1; }

    // ---- Loop search for the network's loop lists ----------------------------------------------------------

    /// The independent loops of the edges between nodes 0 to nodes - 1 (from and to of one edge each), every loop
    /// closed or running from one fixed node to another: its edges as edge index + 1, negated where the loop runs
    /// against the edge, so that the signed sum of the edge values is the loop's misclosure. Empty when the part
    /// offers no loop search (or for a node outside the range).
    virtual std::vector<std::vector<std::int64_t>> FindLoops(std::int64_t /*nodes*/,
                                                             const std::vector<std::int64_t>& /*from*/,
                                                             const std::vector<std::int64_t>& /*to*/,
                                                             const std::vector<std::int64_t>& /*fixed*/) const
    {
        return {};
    }

    // ---- Normal-height reduction parameters ------------------------------------------------------------------

    /// The parameters of the normal-height reduction as the user confirms them in their dialog, without reducing:
    /// the coefficients k1 to k4 and the gravity kind (0 Bouguer anomalies, 1 gravity values). The index of the
    /// gravity attribute among all attributes of the object types; -1 when cancelled, and without a dialog when
    /// the project has no observations or no complete reference system.
    virtual int GetOrthoParameters(double /*coefficients*/[4], std::int64_t* /*gravityType*/) { return -1; }

    // ---- Drawing the observations into drawing sheets ------------------------------------------------------

    /// Where automatically placed names may go on the sheet (its density map): asked with the text's reference
    /// point (plan), height, number of characters, angle (degrees) and alignment; 1 when the place was free and is
    /// now taken. Null: every name is placed.
    using NamePlaces =
        std::function<int(double x, double y, double height, int characters, double angle, int alignment)>;
    /// Asks which kinds of observation go into sheets (the dialog with its top left corner at the screen position
    /// `at`); on confirmation info receives the description of such a drawing and the result is 1, else 0.
    virtual int QueryObsDraw(QString& /*info*/, const QPoint& /*at*/, KxFeedback& /*feedback*/) { return 0; }
    /// The description of the observation drawing last chosen (the plan dialog's summary); empty for none.
    virtual QString GetDrawInfo() const { return QString(); }
    /// Adds the chosen kinds of observation to the sheet's element store on the layer of the sheet drawing's
    /// options; progress from progressStart over progressRange (percent). 0 when refused or cancelled, else 1.
    virtual int DrawObs(KxDrawBase& /*sheet*/, const NamePlaces& /*places*/, double /*progressStart*/,
                        double /*progressRange*/, KxFeedback& /*feedback*/)
    {
        return 1;
    }

    // ---- Positions of the stations -----------------------------------------------------------------------------

    /// The stations forget the positions computed for them (the project's points changed).
    virtual void InvalidatePos() {}

    // ---- WGS point files ----------------------------------------------------------------------------------

    /// Asks for a WGS point file and loads its points into the project through its reference system (mode 1: the
    /// coordinates are WGS 84, 0: of the local ellipsoid); 1 when points were loaded.
    virtual int LoadWgsFile(int /*mode*/, KxFeedback& /*feedback*/) { return 0; }
    /// Asks for a file and writes the project's points into it as WGS coordinates; the save's result, 0 when
    /// cancelled.
    virtual int SaveWgsFile(int /*mode*/, KxFeedback& /*feedback*/) { return 0; }

    // ---- Categories and networks of the measured points ----------------------------------------------------

    /// Builds the table over the names the observations measure: with validity only names of project points
    /// holding all its bits; what filters the observations (3 plan, 4 height, 7 all, 0 any); strict lets a point
    /// shot twice from one station link. The number of names, 0 when there are none.
    virtual std::int64_t ExaminePointCategories(unsigned /*validity*/, unsigned /*what*/, int /*withGnss*/,
                                                int /*strict*/)
    {
        return 0;
    }
    /// Frees the table; 1, or 0 when there was none.
    virtual int ReleasePointCategories() { return 0; }
    /// The name at an index of the table.
    virtual QString GetPointName(std::int64_t /*index*/) const { return QString(); }
    /// The index of the name in the table, -1 when absent.
    virtual std::int64_t GetPointIndex(const QString& /*name*/) const { return -1; }
    /// The category at the index: 0 reference point, 1 station, 2 linking point, 3 polar point, -1 none (also for
    /// index -1); text (may be null) receives its name ("Referenzpunkt", ...), empty for -1.
    virtual int GetPointCategory(std::int64_t /*index*/, QString* /*text*/) const { return -1; }
    /// The highest network number, 0 without a table; the network number of the name at the index.
    virtual std::int64_t GetNetworkCount() const { return 0; }
    virtual std::int64_t GetPointNetwork(std::int64_t /*index*/) const { return 0; }
    /// Selects (1) or deselects (0) the project points of the asked categories; 1 when a selection changed.
    virtual int SelectByCategories(int /*references*/, int /*stations*/, int /*linking*/, int /*polar*/, int /*select*/)
    {
        return 0;
    }
    /// Kind 2 (tachymetry) or 3 (levelling): the station count; -1 for other kinds.
    virtual std::int64_t GetStationCount(int /*kind*/) const { return -1; }
    /// The station's name (without leading blanks) and target count; false at or beyond the count.
    virtual bool GetStationInfo(std::int64_t /*index*/, int /*kind*/, QString& /*name*/,
                                std::int64_t& /*targets*/) const
    {
        return false;
    }
    /// Selects (1) or deselects (0) the project points of the station of the kind and its targets; 1 when a
    /// selection changed.
    virtual int SelectByStation(std::int64_t /*index*/, int /*kind*/, int /*select*/) { return 0; }
    /// The project points of the tachymetric, levelled and (or) GNSS observations; 1 when a selection changed.
    virtual int SelectByObs(int /*tachymetric*/, int /*levelled*/, int /*withGnss*/, int /*select*/) { return 0; }
    /// With apply 0 the number of object types the map (old code to new code) would replace in the
    /// observations; with 1 replaces them.
    virtual std::int64_t ReplaceObjTypes(const QHash<QString, QString>& /*codes*/, int /*apply*/) { return 0; }
    /// The levelling node table over the table's names: the number of names, 0 without; frees it (1, 0 without
    /// one); the node type of the name at the index.
    virtual std::int64_t ExaminePointNodes() { return 0; }
    virtual int ReleasePointNodes() { return 0; }
    virtual int GetPointNode(std::int64_t /*index*/) const { return 0; }

    // ---- Object types ------------------------------------------------------------------------------------

    /// The application's object types changed: the object infos of the observations are bound to them again.
    virtual void UpdateObjTypePointers() {}

    // ---- Reduction list ----------------------------------------------------------------------------------

    /// Writes the reduction parameters valid at the position (x east, y north, m) with the reductions of the
    /// network's stations into the program's list file; 1 when listed.
    virtual int ListReduction(const KxPoint& /*meanPosition*/) { return 0; }

    // ---- Displacement vectors of the project's points (m) ------------------------------------------------

    /// Deletes the displacement vectors kept for the views.
    virtual void ClearVectors() {}
    /// Appends the vector of the point (store index) with its flags (bits 1, 2 plan, 4 height; 1 and 2 are always
    /// stored); false when it cannot be kept.
    virtual bool AddVector(std::int64_t /*pointIndex*/, double /*east*/, double /*north*/, double /*height*/,
                           std::uint32_t /*flags*/)
    {
        return false;
    }
    virtual std::int64_t GetVectorCount() const { return 0; }
    /// The point (store index) of vector `index` with its components and flags; -1 for a deleted one.
    virtual std::int64_t GetVector(std::int64_t /*index*/, double* /*east*/, double* /*north*/, double* /*height*/,
                                   std::uint32_t* /*flags*/) const
    {
        return -1;
    }
    /// The first vector of the point (store index), -1 when none.
    virtual std::int64_t GetVectorIndex(std::int64_t /*pointIndex*/) const { return -1; }
    /// The mean and the largest length (m) of the vectors that have a point, horizontal (horizontal set) or spatial;
    /// 0 without vectors.
    virtual double GetVectorAveSize(int horizontal) const { return VectorSize(horizontal, 0); }
    virtual double GetVectorMaxSize(int horizontal) const { return VectorSize(horizontal, 1); }

    // ---- The change of the project's reference system -----------------------------------------------------
    /// The datum transformation dialog of the project (kind 1: a change of zone): the target reference system the
    /// user chose (the caller owns it), the height mode (0 heights kept, 2 the fixed shift, otherwise computed at
    /// each position), the fixed height shift in micrometres and the report switch. Null when cancelled or when the
    /// project has no points; the least face offers no dialog.
    virtual std::unique_ptr<KxDatum> TransDatum(KxProject& /*project*/, int /*kind*/, int* /*heightMode*/,
                                                int* /*heightShift*/, int* /*report*/, KxFeedback& /*feedback*/)
    {
        return nullptr;
    }
    /// 1 when the part offers that dialog.
    virtual int HasTransDatumDialog() const { return 0; }

    // ---- Levelling data ----------------------------------------------------------------------------------------
    /// Asks for levelling data and takes its sections into the observations as stations of levelled height
    /// differences; 1 when the data was processed.
    virtual int LoadNivData(KxFeedback& /*feedback*/) { return 0; }

    // ---- Interactive loads, saves and file transformations the project forwards ---------------------------
    // Each asks for its file (and settings) through the feedback. 1 done, 0 cancelled or failed, -1 when the part
    // does not offer it (the least face offers none of them).

    /// Loads an observation file the user chooses.
    virtual int LoadObs(KxFeedback& /*feedback*/) { return -1; }
    /// Saves the observations into a file the user chooses.
    virtual int SaveObs(KxFeedback& /*feedback*/) { return -1; }
    /// Loads a GNSS file the user chooses; saves the GNSS data.
    virtual int LoadGps(KxFeedback& /*feedback*/) { return -1; }
    /// The GNSS baselines of the project's native file (its data kind "8"): reads them in; writes them (mode 1:
    /// appended to the file). 1 done, 0 failed, -1 when the part keeps no GNSS data.
    virtual int LoadGpsFile(const QString& /*path*/, KxFeedback& /*feedback*/) { return -1; }
    virtual int SaveGpsFile(const QString& /*path*/, int /*mode*/, KxFeedback& /*feedback*/) { return -1; }
    virtual int SaveGps(KxFeedback& /*feedback*/) { return -1; }
    /// Converts raw tachymeter data into observations; exports the raw or levelling data for NXO-Net.
    virtual int LoadRawData(KxFeedback& /*feedback*/) { return -1; }
    virtual int SaveRawDataToNxo(KxFeedback& /*feedback*/) { return -1; }
    virtual int SaveNivDataToNxo(KxFeedback& /*feedback*/) { return -1; }
    /// Transforms point or DXF files the user chooses: byParameters 0 between reference systems, 1 by parameters.
    virtual int TransPointFile(int /*byParameters*/, KxFeedback& /*feedback*/) { return -1; }
    virtual int TransDxfFile(int /*byParameters*/, KxFeedback& /*feedback*/) { return -1; }
    /// Before a task that wants one station per point: 1 when no two stations share a name or the user united
    /// them or went on; 0 when cancelled.
    virtual int NeedUnitedStations(KxFeedback& /*feedback*/) { return 1; }
    /// Places the stations again (rebuild 1: bound to the points anew; what 0 all data); 1 when every station has
    /// a plan position.
    virtual int Reposition(int /*rebuild*/, unsigned /*what*/) { return 0; }

private:
    double VectorSize(int horizontal, int largest) const
    {
        double sum = 0.0;
        double most = 0.0;
        std::int64_t counted = 0;
        const std::int64_t count = GetVectorCount();
        for (std::int64_t i = 0; i < count; ++i) {
            double east = 0.0;
            double north = 0.0;
            double height = 0.0;
            std::uint32_t flags = 0;
            if (GetVector(i, &east, &north, &height, &flags) < 0) continue;
            const double length = std::sqrt(east * east + north * north + (horizontal ? 0.0 : height * height));
            sum += length;
            most = std::max(most, length);
            ++counted;
        }
        if (largest) return most;
        return counted ? sum / double(counted) : 0.0;
    }
};
