#pragma once
// KxPipeFace: one inclinometer pipe of a project as the other upper libraries read it - its name, set-up and shift
// records - and the look-ups of the pipes, pipe points and pipe lines of a project. The pipe model of the drawing
// library (pipes/KxPipeShift) implements it; the network library's pipe comparison sees nothing else of that model.
//
// Units: coordinates and stations in metres (x east, y north), angles in gon, diameter and shifts in millimetres;
// a shift that was not measured is 1e100 (not set). UI thread only.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class KxDrawBase;
class KxFeedback;
class KxProject;
struct tagDRAWDESC;

class KxPipeFace
{
public:
    virtual ~KxPipeFace() = default;

    virtual QString GetName() const = 0;
    virtual QString GetDescription() const = 0;
    virtual QString GetDate() const = 0;
    /// The number of shift records.
    virtual int GetCount() const = 0;
    /// Record index (after the gap filling, which tells through feedback how many values it computed): station
    /// (m) and the shifts along the pipe, across A and across B (mm), unset ones 1e100 or 0 with zeroUnset. 0 and
    /// the outputs untouched for an index outside the records.
    virtual int GetShift(int index, double* station, double* longitudinal, double* a, double* b, int zeroUnset,
                         KxFeedback& feedback) = 0;
    /// World position (m) of the displaced point of record index; type 0 the axis point, 1 displaced across and
    /// along, 2 across only, 3 the first shift in the direction angle (gon), 4 the length of all three in that
    /// direction. 0 for an index outside the records.
    virtual int GetShiftPoint(int index, double out[3], int type, const double* angle) = 0;
    /// The same for a station (m) with its shifts (longitudinal, A, B in mm) on this pipe's geometry; always 1.
    virtual int GetShiftPointAt(double station, const double shifts[3], double out[3], int type,
                                const double* angle) = 0;
    /// head 1: the head point; 0: the far end along the bore over the larger of the length and the last station.
    virtual void GetPosition(double* x, double* y, double* z, int head) = 0;
    /// Bearing (gon) and zenith angle (gon, 100 horizontal) of the bore and its length (m).
    virtual void GetPolar(double* azimuth, double* zenith, double* length) const = 0;
    /// Bearing of the A axis (gon) and the diameter (mm).
    virtual void GetParams(double* aAzimuth, double* diameter) const = 0;

    /// The number of valid pipe lines of more than two vertices; their names, each once, appended to names (may
    /// be null). 0 for a project that is no project database.
    static int GetPipeNames(KxProject& project, QStringList* names);
    /// The pipe of the first valid pipe line of more than two vertices with that name, or null.
    static std::unique_ptr<KxPipeFace> GetPipe(KxProject& project, const QString& name);
    /// Whether the point is a pipe point of the kind: 0 any (its attributes carry the pipe marker), 1 a head point
    /// with its set-up, 2 a shift record point.
    static bool IsPipePoint(KxProject& project, std::int64_t index, int kind);
    /// Whether the polyline is a pipe line: no arcs, a head point first, shift record points after it.
    static bool IsPipeLine(KxProject& project, std::int64_t line);
    /// Fills the placeholders of a pipe-plot text on a drawing sheet (a sheet of the drawing document; nothing on
    /// another store) from the named pipe of the project, the texts (data, dimension, unit, mode, average) and the
    /// numbers (display units per metre, order of the moving average); the text may be replaced. 0 when nothing was
    /// resolved.
    static int ResolveHeadText(tagDRAWDESC** text, KxDrawBase& sheet, KxProject& project, const QString& pipe,
                               const QStringList& texts, const std::vector<double>& numbers);
};
