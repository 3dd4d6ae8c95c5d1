/*
 * Creates an axis parallel to a reference axis, hands it to the project's axes and reads a
 * position's offset from the reference. Make calls Build and turns a null result into a message;
 * Add passes a null through, so the two chain without a check between them. The object holds
 * nothing but the feedback reference, which must outlive it.
 */
#include "axistasks/KxAxisParallel.h"

#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

namespace kxaxisparallel
{
constexpr unsigned kPicture = 1090;
constexpr unsigned kFlags = 10;
} // namespace kxaxisparallel

KXW_REGISTER_RESOURCES(KxAxisParallel)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxAxisParallel::kCaptionText, QString::fromUtf8("Parallele zu '%s'"));
    r.AddString(module, KxAxisParallel::kCannotBuildText,
                QString::fromUtf8("Parallele kann nicht erzeugt werden. Ursache in Grundrisselement %d bzw. in "
                                  "Gradientenelement %d."));
}

const QString& KxAxisParallel::Module()
{
    static const QString module = QStringLiteral("AxisDlg");
    return module;
}

KxAxisParallel::KxAxisParallel(KxFeedback& feedback) : m_feedback(feedback) {}

std::unique_ptr<KxAxis> KxAxisParallel::Build(const KxAxis& reference, double offset, int mode, int withGradient,
                                              std::int64_t* error)
{
    return KxAxis::CreateParallel(reference, offset, mode != 0 ? 1 : 0, withGradient != 0 ? 1 : 0, error);
}

std::unique_ptr<KxAxis> KxAxisParallel::Make(const KxAxis& reference, double offset, int mode, int withGradient) const
{
    std::int64_t error = 0;
    std::unique_ptr<KxAxis> parallel = Build(reference, offset, mode, withGradient, &error);
    if (!parallel) ReportFailure(error);
    return parallel;
}

KxAxis* KxAxisParallel::Add(KxAxesFacade& axes, std::unique_ptr<KxAxis> parallel, const QString& name) const
{
    if (!parallel) return nullptr;
    parallel->SetName(name);
    // Taken before the move, which empties the unique_ptr; afterwards it serves to look the axis
    // up, and the caller gets it without ownership.
    KxAxis* added = parallel.get();
    axes.ReplaceAxis(-1, std::move(parallel), -1, 1, nullptr, nullptr, m_feedback);
    return axes.GetAxis(added) >= 0 ? added : nullptr;
}

void KxAxisParallel::ReportFailure(std::int64_t error) const
{
    // Code 300012 gives horizontal element 12 (300012 % 100000) and gradient element 3 (300012 /
    // 100000), in the order of the two %d in the text.
    const int horizontal = int(error % kGradientFactor);
    const int gradient = int(error / kGradientFactor);
    m_feedback.Ask(Module(), 0, kxaxisparallel::kPicture, kxaxisparallel::kFlags, kCannotBuildText, horizontal,
                   gradient);
}

bool KxAxisParallel::OffsetAt(const KxAxis& reference, double x, double y, double& offset)
{
    double first = 0.0, last = 0.0;
    if (!reference.GetMinMaxStation(&first, &last, 1)) return false;
    double result[2] = {0.0, 0.0};
    // offset is written only on success, so a caller's earlier value survives a false return.
    if (!reference.GetStation(x, y, first, last, -kPickBand, kPickBand, result, nullptr)) return false;
    offset = result[0];
    return true;
}
