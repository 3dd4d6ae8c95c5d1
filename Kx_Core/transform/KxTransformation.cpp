/*
 * Holds a transformation as three shifts and a 3x3 matrix, applies it to points, heights and
 * bearings, and derives from the terms a type number, scales and an angle. The parameter setters
 * store their values and then call Determine; GetType works the type out afresh while m_type is 0.
 * Replacing the whole set of parameters drops the residual interpolation, which belongs to the old
 * values. Control points live in a point store created with the first point, and their weights
 * travel as text attributes.
 */
#include "transform/KxTransformation.h"

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "transform/KxCollocation.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <cmath>
#include <new>

namespace
{
// A matrix term multiplies a coordinate, so its limit is tighter than that of a shift: a term of
// 1e-10 at a coordinate of 1,000,000 still moves the result by 1e-4.
constexpr double kShiftLimit = 1e-8;
constexpr double kTermLimit = 1e-10;
// Used when two parameter sets are compared: at a coordinate of 10,000,000 a difference of 1e-13
// moves a point by 1e-6, well below the position tolerance of 5e-5.
constexpr double kEqualTerm = 1e-13;
constexpr double kUnset = 1e100;
// Tolerances of the standard precision level, used outside a suite application.
constexpr double kOutsidePositionTolerance = 5e-5;
constexpr double kOutsideHeightTolerance = 5e-6;

// The first eight values are the short form that SetParams and GetParams exchange for a count up
// to 11. The last four are the terms that couple plane and height, zero here.
constexpr double kIdentity[KxTransformation::kParamCount] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0};

// Tolerances come from the installed services, so whether two parameter sets count as equal can
// depend on the application around this class.
double ToleranceTransformation(unsigned quantity, double outside)
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetTolerance(quantity, 0) : outside;
}

bool DiffersFromOne(double value)
{
    return std::fabs(value - 1.0) > kShiftLimit;
}

// A weight kept as attribute text, written through the picture "#######.###".
QString WeightText(double weight)
{
    QString text = QStringLiteral("#######.###");
    SetDouble(weight, text);
    return text;
}
} // namespace

KxTransformation::KxTransformation()
{
    std::copy(std::begin(kIdentity), std::end(kIdentity), m_params);
}

// Control points and residual interpolation are not copied; KxTransParam::CopyCollocation can
// carry the latter over. GetType is used so that the copy gets a derived type even where the
// source still holds 0.
KxTransformation::KxTransformation(const KxTransformation& other)
    : m_type(other.GetType()), m_name(other.m_name)
{
    std::copy(std::begin(other.m_params), std::end(other.m_params), m_params);
}

KxTransformation::~KxTransformation() = default;

void KxTransformation::Trace(const QString& text)
{
    // The text goes in as an argument, not as the format, so a percent sign in it is not read as a
    // placeholder.
    if (KxCoreServices::IsInstalled())
        kxw::Trace(QStringLiteral("%s"), text);
}

// ---- Parameters --------------------------------------------------------------------------------

void KxTransformation::Reset(unsigned flags)
{
    // The interpolation goes whatever the flags are. Bits 1 and 2 both stand for the whole plane
    // part and bit 4 for the height part; the coupling terms belong to neither and are cleared
    // only when all three bits are set.
    DeleteCollocation();
    if (flags & 3) {
        for (int i : {kTx, kTy, kA11, kA12, kA21, kA22})
            m_params[i] = kIdentity[i];
    }
    if (flags & 4) {
        m_params[kTz] = 0.0;
        m_params[kA33] = 1.0;
    }
    if ((flags & 7) == 7) {
        for (int i : {kA13, kA23, kA31, kA32})
            m_params[i] = 0.0;
    }
}

void KxTransformation::SetParams(const double* params, int count)
{
    // Equal parameters leave everything as it is, including the residual interpolation. Equal
    // means within tolerance: with the fallback of 5e-5, a shift that differs by 0.00004 is not
    // stored.
    if (AreEqualParams(params, count))
        return;
    // Clearing first matters for the short form, which brings no coupling terms: those of the
    // previous transformation would otherwise remain beside the new values.
    Reset(7);
    std::copy(params, params + 8, m_params);
    if (count > 11)
        std::copy(params + 8, params + kParamCount, m_params + 8);
    Determine();
}

unsigned KxTransformation::GetParams(double* params, int count) const
{
    // At least eight values are written, however small the count, so the caller's array must have
    // room for them. The type returned is the stored one and may be 0, unlike that of GetType.
    std::copy(m_params, m_params + (count > 11 ? kParamCount : 8), params);
    return m_type;
}

void KxTransformation::SetHzParams(const double* params)
{
    // The array is indexed like the full parameter set, not packed. Height terms, coupling terms
    // and the residual interpolation stay.
    for (int i : {kTx, kTy, kA11, kA12, kA21, kA22})
        m_params[i] = params[i];
    Determine();
}

void KxTransformation::SetVtParams(const double* params)
{
    m_params[kTz] = params[kTz];
    m_params[kA33] = params[kA33];
    Determine();
}

void KxTransformation::SetTrans(const KxTransformation& other)
{
    // Name and control points stay those of this object. The type is taken over as stored, so a 0
    // remains 0 and GetType derives it later.
    DeleteCollocation();
    std::copy(std::begin(other.m_params), std::end(other.m_params), m_params);
    m_type = other.m_type;
}

int KxTransformation::AreEqualParams(const double* params, int count) const
{
    const double position = ToleranceTransformation(0, kOutsidePositionTolerance);
    const double height = ToleranceTransformation(1, kOutsideHeightTolerance);
    if (std::fabs(m_params[kTx] - params[kTx]) >= position || std::fabs(m_params[kTy] - params[kTy]) >= position)
        return 0;
    if (std::fabs(m_params[kTz] - params[kTz]) >= height)
        return 0;
    for (int i : {kA11, kA12, kA21, kA22, kA33})
        if (std::fabs(m_params[i] - params[i]) >= kEqualTerm)
            return 0;
    if (count == kParamCount)
        for (int i : {kA13, kA23, kA31, kA32})
            if (std::fabs(m_params[i] - params[i]) >= kEqualTerm)
                return 0;
    return 1;
}

unsigned KxTransformation::GetType() const
{
    return m_type ? m_type : DetermineType();
}

unsigned KxTransformation::DetermineType() const
{
    // The order of the tests decides. Coupling terms give 4 before anything else, and a plane part
    // without rotation terms gives 9 even for a pure shift, whatever the height does. A11 = A22 =
    // 0.8, A12 = 0.6, A21 = -0.6 with Tz = 5 passes both, has equal scales and opposite rotation
    // terms, and gives 2 + 1 = 3. Types 5 and 6 are not derived here.
    const double* p = m_params;
    if (std::fabs(p[kA13]) > kTermLimit || std::fabs(p[kA23]) > kTermLimit ||
        std::fabs(p[kA31]) > kTermLimit || std::fabs(p[kA32]) > kTermLimit)
        return 4;
    const bool plane = std::fabs(p[kTx]) > kShiftLimit || std::fabs(p[kTy]) > kShiftLimit ||
                       std::fabs(p[kA12]) > kTermLimit || std::fabs(p[kA21]) > kTermLimit ||
                       std::fabs(p[kA11] - 1.0) > kTermLimit || std::fabs(p[kA22] - 1.0) > kTermLimit;
    const unsigned h = std::fabs(p[kTz]) > kShiftLimit || std::fabs(p[kA33] - 1.0) > kTermLimit ? 1 : 0;
    if (!plane)
        return h;
    if (std::fabs(p[kA12]) < kTermLimit && std::fabs(p[kA21]) < kTermLimit)
        return 9;
    if (std::fabs(p[kA11] - p[kA22]) < kTermLimit && std::fabs(p[kA12] + p[kA21]) < kTermLimit)
        return 2 + h;
    return 7 + h;
}

QString KxTransformation::GetTypeDesc(unsigned type)
{
    if (type > 9)
        return QString();
    // The descriptions share one string, separated by '|', so their order there must follow the
    // type numbers.
    return StrPart(kxframework::Text(6253), static_cast<int>(type), u'|', 0);
}

// ---- Queries -----------------------------------------------------------------------------------

int KxTransformation::HasEffect(unsigned flags) const
{
    // A coupling term counts as an effect for any flags, even 0, since it mixes plane and height.
    const double* p = m_params;
    for (int i : {kA13, kA23, kA31, kA32})
        if (std::fabs(p[i]) > kTermLimit)
            return 1;
    if ((flags & 3) && (std::fabs(p[kTx]) > kShiftLimit || std::fabs(p[kTy]) > kShiftLimit ||
                        std::fabs(p[kA12]) > kTermLimit || std::fabs(p[kA21]) > kTermLimit ||
                        std::fabs(p[kA11] - 1.0) > kTermLimit || std::fabs(p[kA22] - 1.0) > kTermLimit))
        return 1;
    if ((flags & 4) && (std::fabs(p[kTz]) > kShiftLimit || std::fabs(p[kA33] - 1.0) > kTermLimit))
        return 1;
    return 0;
}

int KxTransformation::HasScaleEffect(unsigned flags)
{
    // The switch below needs a type, so it is determined first if still open; this is why the
    // method is not const.
    if (m_type == 0)
        Determine();
    const bool height = DiffersFromOne(m_params[kA33]);
    // The scales start at 1 because GetScales leaves them untouched for types outside 5 to 8; such
    // a type would then show no effect.
    auto principal = [this] {
        double scales[2] = {1.0, 1.0};
        GetScales(scales);
        return DiffersFromOne(scales[0]) || DiffersFromOne(scales[1]);
    };
    switch (m_type) {
    case 1:
        return flags == 3 ? 0 : height;
    case 2:
        return flags == 4 ? 0 : DiffersFromOne(GetScale(3));
    case 3:
    case 4:
    case 9:
        if ((flags & 3) && DiffersFromOne(GetScale(3)))
            return 1;
        return (flags & 4) ? height : 0;
    case 5:
    case 7:
        return (flags & 3) ? principal() : 0;
    case 6:
    case 8:
        if ((flags & 3) && principal())
            return 1;
        return (flags & 4) ? height : 0;
    default:
        return 0;
    }
}

int KxTransformation::Check(const double* params, unsigned type)
{
    // Only type 4 reads the coupling terms, so only there must params hold all twelve values.
    // Otherwise plane and height are tested apart. The limit applies to the product of two scales:
    // 0.001 in both axes gives 1e-6 and passes, 0.0003 gives 9e-8 and fails.
    if (type == 4)
        return std::fabs(GetDeterminante(params)) > 1e-7 ? 1 : 0;
    const double plane = params[kA11] * params[kA22] - params[kA21] * params[kA12];
    Trace(kxw::Format(QStringLiteral("Trans.Check: Det=%.8f Par33=%.8f"), plane, params[kA33]));
    return std::fabs(plane) > 1e-7 && std::fabs(params[kA33]) > 1e-7 ? 1 : 0;
}

double KxTransformation::GetDeterminante(const double* p)
{
    return p[kA11] * (p[kA22] * p[kA33] - p[kA23] * p[kA32]) - p[kA12] * (p[kA21] * p[kA33] - p[kA23] * p[kA31]) +
           p[kA13] * (p[kA21] * p[kA32] - p[kA22] * p[kA31]);
}

double KxTransformation::GetShift(unsigned flags, double* shift) const
{
    // The array receives all three components whatever the flags; these choose only what enters
    // the length. Shifts of 3, 4 and 12 give 13 with flags 7 and 5 with flags 3.
    if (shift) {
        shift[0] = m_params[kTx];
        shift[1] = m_params[kTy];
        shift[2] = m_params[kTz];
    }
    double sum = 0.0;
    if (flags & 3)
        sum += m_params[kTx] * m_params[kTx] + m_params[kTy] * m_params[kTy];
    if (flags & 4)
        sum += m_params[kTz] * m_params[kTz];
    return std::sqrt(sum);
}

double KxTransformation::GetScale(unsigned flags) const
{
    if (flags == 4)
        return m_params[kA33];
    if (flags == 3)
        return std::hypot(m_params[kA11], m_params[kA12]);
    // For other flags the scale is the cube root of the volume factor: 1.001 along all three axes
    // gives 1.003003001 and back 1.001. A determinant that is negative or close to zero gives 0,
    // so callers must not divide by the result unchecked.
    const double determinant = GetDeterminante();
    return determinant > 1e-8 ? std::cbrt(determinant) : 0.0;
}

int KxTransformation::GetScales(double scales[2]) const
{
    const unsigned type = GetType();
    if (type < 5 || type > 8)
        return 0;
    const double a11 = m_params[kA11], a12 = m_params[kA12], a21 = m_params[kA21], a22 = m_params[kA22];
    // Finds the direction that the matrix stretches the most or the least. Phi is twice its angle,
    // taken from the products of the matrix columns, hence the halving below. The scales are the
    // lengths of the images of the unit vectors along and across that direction: A11 = 2, A22 = 1
    // without rotation terms gives phi = 0 and scales 2 and 1.
    const double phi = ArcTan(2.0 * (a11 * a12 + a21 * a22), a11 * a11 - a12 * a12 + a21 * a21 - a22 * a22,
                              KxAngleRadian, 0);
    const double s = std::sin(phi / 2.0), c = std::cos(phi / 2.0);
    scales[0] = std::hypot(a11 * c + a12 * s, a21 * c + a22 * s);
    scales[1] = std::hypot(a12 * c - a11 * s, a22 * c - a21 * s);
    return 1;
}

double KxTransformation::GetAngle(unsigned unit) const
{
    // IdentifyPoints stores A11 = f * cos and A12 = f * sin, so the scale cancels here and the
    // clockwise turn remains. Only the first row is read.
    return ArcTan(m_params[kA12], m_params[kA11], unit, 1);
}

double KxTransformation::GetFactor() const
{
    if (!IsConformal())
        return 0.0;
    // The first row is enough, because IsConformal has found all rows and columns equally long.
    // The 0 above means that there is no single factor.
    return std::sqrt(m_params[kA11] * m_params[kA11] + m_params[kA12] * m_params[kA12] +
                     m_params[kA13] * m_params[kA13]);
}

int KxTransformation::IsType3D() const
{
    const double* p = m_params;
    // The sum is tested here, while DetermineType tests each term against 1e-10: a single term of
    // 1e-9 gives type 4 but 0 here.
    return std::fabs(p[kA13]) + std::fabs(p[kA23]) + std::fabs(p[kA31]) + std::fabs(p[kA32]) > 1e-8 ? 1 : 0;
}

int KxTransformation::IsConformal() const
{
    constexpr double limit = 1e-12;
    const double* p = m_params;
    const double dots[4] = {p[kA11] * p[kA12] + p[kA21] * p[kA22] + p[kA31] * p[kA32],
                            p[kA13] * p[kA12] + p[kA23] * p[kA22] + p[kA33] * p[kA32],
                            p[kA11] * p[kA21] + p[kA12] * p[kA22] + p[kA13] * p[kA23],
                            p[kA31] * p[kA21] + p[kA32] * p[kA22] + p[kA33] * p[kA23]};
    for (double dot : dots)
        if (std::fabs(dot) > limit)
            return 0;
    auto square = [](double a, double b, double c) { return a * a + b * b + c * c; };
    // Squared lengths of the three rows and three columns must all agree, so the height scale has
    // to match the plane scale: a plane scale of 1.001 with A33 = 1 compares 1.002001 with 1 and
    // is not conformal.
    const double lengths[6] = {square(p[kA11], p[kA12], p[kA13]), square(p[kA21], p[kA22], p[kA23]),
                               square(p[kA31], p[kA32], p[kA33]), square(p[kA11], p[kA21], p[kA31]),
                               square(p[kA12], p[kA22], p[kA32]), square(p[kA13], p[kA23], p[kA33])};
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j)
            if (std::fabs(lengths[i] - lengths[j]) > limit)
                return 0;
    return 1;
}

// ---- Transforming ------------------------------------------------------------------------------

KxPoint KxTransformation::TransPoint(const KxPoint& point) const
{
    return TransPoint(point.x, point.y);
}

KxPoint KxTransformation::TransPoint(double x, double y) const
{
    return KxPoint(m_params[kTx] + m_params[kA11] * x + m_params[kA12] * y,
                   m_params[kTy] + m_params[kA21] * x + m_params[kA22] * y);
}

// Flags 7 give the full spatial result. Otherwise the components asked for are written from the plane
// part (without the coupling terms) and the height part; the other components are filled only when
// they are unset (1e100) on entry, so the caller passes the current coordinates in p.
void KxTransformation::TransPoint(double x, double y, double z, double p[3], unsigned flags) const
{
    const double* a = m_params;
    if ((flags & 7) == 7) {
        // The coordinates came in by value, so p may be the array they were read from.
        p[0] = a[kTx] + a[kA11] * x + a[kA12] * y + a[kA13] * z;
        p[1] = a[kTy] + a[kA21] * x + a[kA22] * y + a[kA23] * z;
        p[2] = a[kTz] + a[kA31] * x + a[kA32] * y + a[kA33] * z;
        return;
    }
    if (!(flags & 7))
        return;
    const KxPoint plane = TransPoint(x, y);
    const bool planeAsked = flags & 3;
    if (planeAsked || p[0] == kUnset)
        p[0] = plane.x;
    if (planeAsked || p[1] == kUnset)
        p[1] = plane.y;
    if (!planeAsked || p[2] == kUnset)
        p[2] = TransHeight(z);
}

double KxTransformation::TransHeight(double z) const
{
    return m_params[kTz] + m_params[kA33] * z;
}

double KxTransformation::TransBearing(double x, double y, double bearing, unsigned unit) const
{
    // Unit 2 is gon and unit 1 degrees; any other unit is taken as radians. The bearing is carried
    // over by mapping a second point 100 away in its direction, so unequal scales and shear act on
    // it too. A bearing of 100 gon becomes 1.5708, which puts that point at x + 100.
    double radians = bearing;
    if (unit == 2)
        radians = bearing / 63.66197723;
    else if (unit == 1)
        radians = bearing / 57.2957795;
    const KxPoint from = TransPoint(x, y);
    const KxPoint to = TransPoint(x + 100.0 * std::sin(radians), y + 100.0 * std::cos(radians));
    return from.BearingTo(to, unit, 1);
}

// ---- Control points ----------------------------------------------------------------------------

std::int64_t KxTransformation::AddCtrlPoint(const QString& name, std::uint32_t validity, double x, double y,
                                            double z, double weightX, double weightY)
{
    // Store and object type are created together, so one test covers both. The order of the
    // attributes is fixed: GetCtrlPoint reads weight X from place 0 and weight Y from place 1.
    if (!m_ctrlPoints) {
        m_ctrlPoints = std::make_unique<KxPointArray>(10, 0);
        m_ctrlType = std::make_unique<KxObjectType>();
        m_ctrlType->SetCode(QStringLiteral("TRANS"), 1, 0);
        m_ctrlType->AddAttribute(QStringLiteral("EAST"), 0);
        m_ctrlType->AddAttribute(QStringLiteral("NORTH"), 0);
    }
    tag_OBJINFO info;
    info.pObjType = m_ctrlType.get();
    KxObjectTypes::SetValueOfAtt(&info, 0, WeightText(weightX));
    KxObjectTypes::SetValueOfAtt(&info, 1, WeightText(weightY));
    const std::u16string text = name.toStdU16String();
    return m_ctrlPoints->AddPoint(text.c_str(), validity, x, y, z, &info, nullptr, -1, nullptr, 0);
}

std::int64_t KxTransformation::GetCtrlPointCount() const
{
    return m_ctrlPoints ? m_ctrlPoints->GetCount() : 0;
}

std::uint32_t KxTransformation::GetCtrlPoint(std::int64_t index, QString* name, double* x, double* y, double* z,
                                             double* weightX, double* weightY) const
{
    // Name and weights may be null, but x, y and z are handed to the point store as they are. For
    // an index outside the store 0 is returned and no output is written.
    if (!m_ctrlPoints || index < 0 || index >= m_ctrlPoints->GetCount())
        return 0;
    const std::uint32_t validity = m_ctrlPoints->GetPoint(index, x, y, z);
    if (name)
        *name = m_ctrlPoints->GetName(index);
    tag_OBJINFO info;
    m_ctrlPoints->GetInfo(index, &info);
    if (weightX)
        *weightX = GetDouble(KxObjectTypes::GetValueOfAtt(info, 0));
    if (weightY)
        *weightY = GetDouble(KxObjectTypes::GetValueOfAtt(info, 1));
    return validity;
}

std::uint32_t KxTransformation::GetCtrlWeight(const QString& name, double* weightX, double* weightY) const
{
    if (!m_ctrlPoints)
        return 0;
    const std::u16string text = name.toStdU16String();
    // The point is looked up by name; when there is none, the weights keep the values the caller
    // gave them.
    const std::int64_t index = m_ctrlPoints->GetIndex(text.c_str());
    if (index < 0)
        return 0;
    double x = 0, y = 0, z = 0;
    return GetCtrlPoint(index, nullptr, &x, &y, &z, weightX, weightY);
}

// ---- Residual interpolation ----------------------------------------------------------------------

int KxTransformation::SetCollocation(std::int64_t controlCount, std::int64_t valueColumns, int method)
{
    // The old interpolation is gone even if the new one cannot be allocated. A count of 0 or less
    // is the way to clear it and counts as success, so a return of 1 does not promise that
    // GetCollocation finds one.
    DeleteCollocation();
    if (controlCount <= 0)
        return 1;
    try {
        m_collocation = std::make_unique<KxCollocation>(controlCount, valueColumns, method);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

void KxTransformation::DeleteCollocation()
{
    m_collocation.reset();
}
