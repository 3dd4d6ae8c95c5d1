#pragma once
// KxAxisParallel: a new alignment parallel to a reference alignment at an offset (m, right positive), either the
// quasi-parallel with the reference's transition laws (mode 0) or the exact parallel with its transitions chained
// from pieces (mode 1), with the reference's gradient carried over when asked (KxAxis::CreateParallel). Add puts the
// parallel under its name at the end of the project's alignments in one undo step; a parallel that cannot be built
// is reported with the horizontal and the gradient element of the error code (message 16981) and nothing is added.
// OffsetAt finds the offset of a position beside the reference (within its station range and 100 m either side).
//
// UI thread only.

#include <QString>

#include <cstdint>
#include <memory>

class KxAxesFacade;
class KxAxis;
class KxFeedback;

class KxAxisParallel
{
public:
    static constexpr unsigned kCaptionText = 16980;
    static constexpr unsigned kCannotBuildText = 16981;
    /// The factor of the gradient element in an error code.
    static constexpr std::int64_t kGradientFactor = 100000;
    /// How far beside the reference a picked position may lie (m).
    static constexpr double kPickBand = 100.0;
    static const QString& Module();

    /// Asks and tells through the feedback (not owned).
    explicit KxAxisParallel(KxFeedback& feedback);

    /// The parallel of the reference (its name), or null with *error (may be null) set.
    static std::unique_ptr<KxAxis> Build(const KxAxis& reference, double offset, int mode, int withGradient,
                                         std::int64_t* error);
    /// The parallel, or null after telling the user which elements it failed at.
    std::unique_ptr<KxAxis> Make(const KxAxis& reference, double offset, int mode, int withGradient) const;
    /// Names the parallel and appends it to the alignments with undo; the alignment added, or null.
    KxAxis* Add(KxAxesFacade& axes, std::unique_ptr<KxAxis> parallel, const QString& name) const;
    /// Tells the user which elements an error code names (code % factor horizontal, code / factor gradient).
    void ReportFailure(std::int64_t error) const;
    /// The offset of (x, y) from the reference; false when its foot lies outside the station range or the band.
    static bool OffsetAt(const KxAxis& reference, double x, double y, double& offset);

private:
    KxFeedback& m_feedback;
};
