/*
 * Turns typed-in fields into a plan and height transformation, replaces alignments by their
 * transformed copies and lists what was applied. Read checks the fields and puts them into
 * m_transformation, which Transformed, StartReport and Apply then use, so it has to succeed, or
 * the parameters be loaded through the accessor, before Apply runs. TextsOf goes the other way and
 * recovers rotation and scale from the matrix elements. The static helpers decide the state of the
 * scale switch and which alignments are meant, without touching the task's state.
 */
#include "axistasks/KxAxisTransform.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisChanges.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxaxistransform
{
constexpr unsigned kPicture = 1085;
/// Gon per radian, exact: the rounded 63.66197723 would turn 50 gon by 5e-9 gon more and spoil the 13 decimals
/// of the parameter file.
constexpr double kGonPerRadian = 200.0 / 3.14159265358979323846;
// Both switch functions test against this one limit, so that a scale of 1 read back with a tiny
// rounding error still counts as 1.
constexpr double kScaleTolerance = 1e-8;

/// The bearing (gon, [0, 400)) of the vector (east, north).
double Bearing(double east, double north)
{
    // East goes first into atan2, so the angle runs clockwise from north: (1, 0) gives 100 gon,
    // and (-1, 0) gives -100, which the next step lifts to 300.
    double angle = std::atan2(east, north) * kGonPerRadian;
    if (angle < 0.0) angle += 400.0;
    return angle;
}

QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}
} // namespace kxaxistransform

KXW_REGISTER_RESOURCES(KxAxisTransform)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxAxisTransform::kFactorZeroText,
                QString::fromUtf8("Ein Faktor von 0.0 ist nicht zulässig. Bitte korrigieren Sie den Eintrag."));
}

const QString& KxAxisTransform::Module()
{
    static const QString module = QStringLiteral("AxisDlg");
    return module;
}

KxAxisTransform::KxAxisTransform(KxFeedback& feedback) : m_feedback(feedback)
{
    m_transformation.SetType(kType);
}

KxAxisTransform::~KxAxisTransform() = default;

bool KxAxisTransform::Read(const Fields& fields, bool tell)
{
    using namespace kxaxistransform;
    // Scale and rotation are merged into the four plan elements here. With 100 gon and scale 2
    // they become 0, 2, -2, 0 up to rounding, and their determinant is the square of the scale, 4.
    const double r = fields.rotation / kGonPerRadian;
    const double s = fields.scale;
    const double params[8] = {fields.east,     fields.north,     fields.height,   s * std::cos(r),
                              s * std::sin(r), -s * std::sin(r), s * std::cos(r), fields.heightScale};
    // The check runs on the local array before anything is stored, so refused fields leave the
    // transformation in effect as it was.
    if (!KxTransformation::Check(params, kType)) {
        if (tell) m_feedback.Ask(Module(), kHelpId, kPicture, 0, kFactorZeroText);
        return false;
    }
    m_transformation.SetParams(params, 8);
    m_transformation.SetType(kType);
    return true;
}

KxAxisTransform::Texts KxAxisTransform::TextsOf(const KxTransformation& transformation)
{
    using namespace kxaxistransform;
    const double a11 = transformation.GetParam(KxTransformation::kA11);
    const double a12 = transformation.GetParam(KxTransformation::kA12);
    const double a21 = transformation.GetParam(KxTransformation::kA21);
    Texts texts;
    texts.east = Fixed(transformation.GetParam(KxTransformation::kTx), 4);
    texts.north = Fixed(transformation.GetParam(KxTransformation::kTy), 4);
    texts.height = Fixed(transformation.GetParam(KxTransformation::kTz), 4);
    // -a21 and a11 are scale times sine and scale times cosine, so the scale drops out of the
    // angle. The root below is never negative: a scale of -2 with 0 gon comes back as 2 with 200
    // gon, which is the same matrix.
    texts.rotation = Fixed(Bearing(-a21, a11), 13);
    texts.scale = Fixed(std::hypot(a11, a12), 13);
    texts.heightScale = Fixed(transformation.GetParam(KxTransformation::kA33), 13);
    return texts;
}

bool KxAxisTransform::ScaleSwitchEnabled(double scale)
{
    return std::abs(scale - 1.0) > kxaxistransform::kScaleTolerance;
}

bool KxAxisTransform::ScaleSwitchCleared(double scale, double heightScale)
{
    using namespace kxaxistransform;
    // This is not the opposite of ScaleSwitchEnabled: with plan scale 1 and height scale 1.5 the
    // switch can neither be ticked nor is it cleared.
    return std::abs(scale - 1.0) <= kScaleTolerance && std::abs(heightScale - 1.0) <= kScaleTolerance;
}

std::vector<std::int64_t> KxAxisTransform::Chosen(const std::vector<std::int64_t>& ticked, std::int64_t selected,
                                                  std::int64_t count)
{
    // Ticks win over the selection. A single alignment is taken even with nothing selected, while
    // a selection outside 0 to count - 1 gives an empty choice.
    if (!ticked.empty()) return ticked;
    if (count == 1) return {0};
    if (count >= 2 && selected >= 0 && selected < count) return {selected};
    return {};
}

std::unique_ptr<KxAxis> KxAxisTransform::Transformed(const KxAxis& axis, bool applyScale) const
{
    return KxAxisChanges::Transformed(axis, m_transformation, applyScale);
}

bool KxAxisTransform::StartReport(KxReports& reports) const
{
    using namespace kxaxistransform;
    if (!reports.LoadTemplate(QStringLiteral("Axis.Transform"), 1)) return false;
    const KxTransformation& t = m_transformation;
    const double a11 = t.GetParam(KxTransformation::kA11);
    const double a12 = t.GetParam(KxTransformation::kA12);
    const double s = std::hypot(a11, a12);
    const double angle = Bearing(a12, a11);
    const double rho = angle / kGonPerRadian;
    reports.SetListValue(QStringLiteral("$PARNAME"), t.GetName());
    reports.SetListValue(QStringLiteral("EAST0"), t.GetParam(KxTransformation::kTx));
    reports.SetListValue(QStringLiteral("NORTH0"), t.GetParam(KxTransformation::kTy));
    reports.SetListValue(QStringLiteral("FACTOR"), s);
    // The deviation from 1 in parts per million: a scale of 1.0001 is listed as 100.
    reports.SetListValue(QStringLiteral("SCALE"), (s - 1.0) * 1000000.0);
    reports.SetListValue(QStringLiteral("ANGLE"), angle);
    // The listed matrix is the pure rotation, rebuilt from the angle; the scale appears separately
    // as FACTOR.
    reports.SetListValue(QStringLiteral("ROT11"), std::cos(rho));
    reports.SetListValue(QStringLiteral("ROT12"), std::sin(rho));
    reports.SetListValue(QStringLiteral("ROT21"), -std::sin(rho));
    reports.SetListValue(QStringLiteral("ROT22"), std::cos(rho));
    // Other types can get in through the non-const accessor; for them the height values are listed
    // as empty texts instead of numbers.
    const bool heights = t.GetType() == kType;
    const double a33 = t.GetParam(KxTransformation::kA33);
    reports.SetListValue(QStringLiteral("HEIGHT0"), heights ? Fixed(t.GetParam(KxTransformation::kTz), 8) : QString());
    reports.SetListValue(QStringLiteral("HFACTOR"), heights ? Fixed(a33, 10) : QString());
    reports.SetListValue(QStringLiteral("HSCALE"), heights ? Fixed((a33 - 1.0) * 1000000.0, 10) : QString());
    return true;
}

std::int64_t KxAxisTransform::Apply(KxProject& project, KxAxesFacade& axes, const std::vector<std::int64_t>& indices,
                                    bool applyScale, KxReports* reports) const
{
    // Without a loaded template the alignments are still replaced, and only the list is left out.
    const bool report = reports && StartReport(*reports);
    const int lock = project.LockEdit(0);
    project.StartUndoGroup(0, 0);
    std::int64_t replaced = 0;
    for (std::int64_t index : indices) {
        const KxAxis* axis = axes.GetAxis(index);
        if (!axis) break;
        std::unique_ptr<KxAxis> image = Transformed(*axis, applyScale);
        if (!image) break;
        // Name and description are copied now because the image is moved into the collection by
        // the next call and is null afterwards.
        const QString name = image->GetName();
        const QString description = image->GetDescription();
        if (!axes.ReplaceAxis(index, std::move(image), 1)) break;
        ++replaced;
        if (!report) continue;
        reports->SetListValue(QStringLiteral("$AXIS"), name);
        reports->SetListValue(QStringLiteral("$AXISDESC"), description);
    }
    // Each way out of the loop is a break, so the group is closed and the former lock state
    // restored after a failure too.
    project.CloseUndoGroup();
    project.LockEdit(lock);
    if (report) reports->OutputList(1);
    return replaced;
}
