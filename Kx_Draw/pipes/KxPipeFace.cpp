// KxPipeFace over the pipe model: each face owns one KxPipeShift read from the project database.

#include "api/KxPipeFace.h"

#include "api/KxProjectOf.h"
#include "coorbase/KxCoorBase.h"
#include "pipes/KxPipeShift.h"
#include "points/KxPointArray.h"

namespace kxpipeface
{
// Passes each call on to the pipe it owns. The pointer must not be null, since no method tests it;
// GetPipe below ensures this by wrapping only a pipe that was found.
class ShiftPipe final : public KxPipeFace
{
public:
    explicit ShiftPipe(std::unique_ptr<KxPipeShift> pipe) : m_pipe(std::move(pipe)) {}
    QString GetName() const override { return m_pipe->GetName(); }
    QString GetDescription() const override { return m_pipe->GetDescription(); }
    QString GetDate() const override { return m_pipe->GetDate(); }
    int GetCount() const override { return m_pipe->GetCount(); }
    // Not const, because reading a row can first fill gaps in the table and put a message to the
    // user through the feedback.
    int GetShift(int index, double* station, double* longitudinal, double* a, double* b, int zeroUnset,
                 KxFeedback& feedback) override
    {
        return m_pipe->GetShift(index, station, longitudinal, a, b, zeroUnset, feedback);
    }
    int GetShiftPoint(int index, double out[3], int type, const double* angle) override
    {
        return m_pipe->GetShiftPoint(index, out, type, angle);
    }
    // Takes the displacements from the caller instead of from a table row, so the station need not
    // be in the table.
    int GetShiftPointAt(double station, const double shifts[3], double out[3], int type,
                        const double* angle) override
    {
        return m_pipe->GetShiftPoint(station, shifts, out, type, angle);
    }
    void GetPosition(double* x, double* y, double* z, int head) override { m_pipe->GetPosition(x, y, z, head); }
    void GetPolar(double* azimuth, double* zenith, double* length) const override
    {
        m_pipe->GetPolar(azimuth, zenith, length);
    }
    void GetParams(double* aAzimuth, double* diameter) const override { m_pipe->GetParams(aAzimuth, diameter); }

private:
    std::unique_ptr<KxPipeShift> m_pipe;
};
} // namespace kxpipeface

// Without a coordinate base the result is 0 and the list is left untouched.
int KxPipeFace::GetPipeNames(KxProject& project, QStringList* names)
{
    KxCoorBase* base = KxCoorBaseOf(&project);
    return base ? KxPipeShift::GetPipeNames(base, names) : 0;
}

// Null when the project has no coordinate base or no pipe was found under the name. The caller
// owns the returned face, and with it the pipe.
std::unique_ptr<KxPipeFace> KxPipeFace::GetPipe(KxProject& project, const QString& name)
{
    KxCoorBase* base = KxCoorBaseOf(&project);
    std::unique_ptr<KxPipeShift> pipe = base ? KxPipeShift::GetPipe(base, name) : nullptr;
    if (!pipe) return nullptr;
    return std::make_unique<kxpipeface::ShiftPipe>(std::move(pipe));
}

bool KxPipeFace::IsPipePoint(KxProject& project, std::int64_t index, int kind)
{
    KxPointArray* points = project.GetPointArray();
    // The range tests stand before IsValidPoint, so the pipe code is asked only about indices
    // within the array.
    return points && index >= 0 && index < points->GetCount() && KxPipeShift::IsValidPoint(points, index, kind) != 0;
}

bool KxPipeFace::IsPipeLine(KxProject& project, std::int64_t line)
{
    KxCoorBase* base = KxCoorBaseOf(&project);
    // GetLine is reached only with an index from 0 to the line count less one.
    if (!base || line < 0 || line >= base->GetLineCount()) return false;
    return KxPipeShift::IsValidCoorLine(base->GetLine(line)) != 0;
}
