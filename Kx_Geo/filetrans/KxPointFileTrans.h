#pragma once
// KxPointFileTrans: carries the points of one coordinate file of any registered type into another system and
// writes them to an output file of a chosen type, point by point in one pass.
//
// Each side holds one form: 0 geocentric X, Y, Z (metres), 1 longitude, latitude as D.MMSS (degrees, minutes,
// seconds behind the point, longitude in x, latitude in y) and ellipsoidal height (metres), 2 national grid east,
// north, height (metres). Datum path (SetDatums): through the geocentric coordinates of both systems and WGS 84,
// or through the special transformation of either system; parameter path (SetTransformation): the parameters
// applied to x, y, z with the point's validity as selector. Copy (SetCopy): the points are written unchanged.
//
// Only records with a position (validity 3 or 7 in the lowest three bits) are handled; a point that cannot be
// transformed is left out silently. The output is written through the file's temporary copy and renamed over
// the target at the close, so that a failed write leaves an old output whole (appending included).
//
// UI thread only (the file objects are).

#include <QString>
#include <cstdint>

class KxDatum;
class KxFeedback;
class KxStdFile;
class KxStdType;
class KxTransformation;

class KxPointFileTrans
{
public:
    /// The coordinates of a side.
    enum Form : int
    {
        kGeocentric = 0,
        kGeographic = 1,
        kGrid = 2
    };
    /// Height modes between two grids: 0 keep the input height, 1 the transformed height, 2 input plus shift.
    enum HeightMode : int
    {
        kKeepHeight = 0,
        kTransformHeight = 1,
        kShiftHeight = 2
    };
    /// How the output is opened: 4 a new file, 5 appended to an existing one.
    static constexpr int kOpenNew = 4;
    static constexpr int kOpenAppend = 5;

    /// One file of a run.
    struct Job
    {
        QString input;
        unsigned inputType = 0;
        QString output;
        unsigned outputType = 0;
        int openMode = kOpenNew;
        /// The forms of this file's sides; -1: the run's (SetForms).
        int inputForm = -1;
        int outputForm = -1;
    };
    /// The outcome of one file.
    enum class Outcome
    {
        kDone,          ///< every point read; the output is written
        kStopped,       ///< the user stopped or a write failed: this file ends, the run may go on
        kNoInputObject, ///< the type makes no file object: the run ends
        kNotOpened,     ///< the input or the output does not open (or has no object): the run ends
    };
    struct Counts
    {
        std::int64_t written = 0;    ///< points written
        std::int64_t withHeight = 0; ///< of them with validity 7
    };

    /// registry: the coordinate file-type registry (not owned).
    explicit KxPointFileTrans(KxStdType* registry) : m_registry(registry) {}

    /// The datum path (not owned; both must outlive the run).
    void SetDatums(const KxDatum* source, const KxDatum* target);
    /// The parameter path (not owned).
    void SetTransformation(const KxTransformation* transformation);
    /// true: points are copied without transforming (a relation of 0 confirmed by the user).
    void SetCopy(bool copy) { m_copy = copy; }
    void SetForms(int inputForm, int outputForm);
    /// Height mode and shift (metres) between two grids.
    void SetHeightMode(int mode, double shift);
    /// true: the files open without their types' parameter dialogs.
    void SetBatch(bool batch) { m_batch = batch; }
    /// Progress in percent and the stop go here (not owned); null: KxFeedback::Silent().
    void SetFeedback(KxFeedback* feedback) { m_feedback = feedback; }

    /// Transforms one point in place: values x, y, z in the input form into the output form; validity 3 (position)
    /// or 7 (with height). 1 on success, 0 when the point cannot be transformed (it is not written then).
    int TransPoint(double values[3], std::uint32_t validity) const;
    /// Reads, transforms and writes one file; the points written are added to counts.
    Outcome TransFile(const Job& job, Counts& counts) const;

    /// The form of a side of the kind (0 geographic, 1 national grid) holding files of the type: national 2;
    /// geographic 1 for type 1 or a "GEO" descriptor, else 0.
    static int FormOf(KxStdType& registry, int kind, unsigned type);
    /// true when both names lead to the same file: equal after making them absolute and clean, or (when both
    /// exist) the same file through another path or a link.
    static bool IsSameFile(const QString& first, const QString& second);

private:
    KxFeedback& Feedback() const;
    int TransByDatum(double values[3], std::uint32_t validity) const;
    int TransBySpecial(double values[3]) const;
    int ToGeocentric(const double in[3], bool hasHeight, double cartesian[3]) const;
    int FromGeocentric(double cartesian[3], const double in[3], double out[3]) const;
    int TransByParameters(double values[3], std::uint32_t validity) const;
    /// Opens the input for reading (which counts its lines for the progress).
    bool OpenInput(const Job& job, KxStdFile& input, std::int64_t& lines) const;
    /// Opens the output in the job's mode, written beside the target and renamed at the close.
    bool OpenOutput(const Job& job, KxStdFile& output) const;
    /// The record loop; false when stopped or a write failed.
    bool CopyRecords(KxStdFile& input, KxStdFile& output, std::int64_t lines, Counts& counts) const;

    KxStdType* m_registry;
    const KxDatum* m_source = nullptr;
    const KxDatum* m_target = nullptr;
    const KxTransformation* m_transformation = nullptr;
    bool m_copy = false;
    bool m_batch = false;
    int m_inputForm = kGrid;
    int m_outputForm = kGrid;
    int m_heightMode = kKeepHeight;
    double m_heightShift = 0.0;
    KxFeedback* m_feedback = nullptr;
};
