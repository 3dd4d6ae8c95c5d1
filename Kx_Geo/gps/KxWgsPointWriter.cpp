/*
 * Turns earth-centred coordinates into lines of a native point file and collects them in memory
 * until a block is full. Control runs from Open through the WritePoint calls to Close, which hands
 * over the remaining lines; without it they would never reach the file. The count of written
 * points also decides when the comment is due, so Open has to reset it.
 */
#include "gps/KxWgsPointWriter.h"

#include "api/KxDatum.h"
#include "gps/KxWgsPointTexts.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
// The margins over 360 and 90 let a value just past the edge, such as 90.001, still pass.
constexpr double kWgsWriterLongitudeLimit = 360.1;
constexpr double kWgsWriterLatitudeLimit = 90.01;
constexpr std::uint32_t kWgsWriterValidity = 7;
/// The comment kind of KxStdFile::SetComment: dash line, program line, text, column header.
constexpr int kWgsWriterCommentKind = 1;
/// Characters collected before the lines go to the file.
constexpr std::size_t kWgsWriterBlock = 1 << 16;
/// KxFile::Write: the text as given (its own line ends).
constexpr int kWgsWriterAsGiven = 3;
} // namespace

KxWgsPointWriter::KxWgsPointWriter(const KxDatum* datum, int wgs, int kind, KxFeedback& feedback)
    : m_datum(datum), m_wgs(wgs ? 1 : 0), m_kind(kind == kGeographic ? kGeographic : kCartesian), m_feedback(feedback)
{
    m_file.SetType(GetFileType());
    m_file.SetFeedback(&m_feedback);
}

int KxWgsPointWriter::Open(const QString& target, const QString& source, int openMode)
{
    m_source = source;
    m_written = 0;
    m_shortened = 0;
    m_block.clear();
    return m_file.Open(target, openMode == kAppend ? kAppend : kOverwrite);
}

int KxWgsPointWriter::Flush()
{
    if (m_block.empty()) return 1;
    // The lines are already formatted, so they go through the base class's raw write. The block is
    // emptied even after a failure, so Close does not send the same lines again.
    const int done = m_file.KxFile::Write(m_block.data(), std::int64_t(m_block.size()), kWgsWriterAsGiven, 1);
    m_block.clear();
    return done ? 1 : 0;
}

int KxWgsPointWriter::Close()
{
    if (!m_file.IsOpen()) return 1;
    const int flushed = Flush();
    if (m_shortened > 0)
        m_feedback.Note(QString::fromLatin1(kxwgs::kModule),
                        kxwgs::AtLine(m_file.GetFileName(), 0, kxwgs::Text(29501).arg(m_shortened)));
    const int closed = m_file.Close();
    // The file is closed even after a failed flush, but both steps must succeed for a result of 1.
    return flushed && closed ? 1 : 0;
}

void KxWgsPointWriter::Ellipsoid(double& a, double& secondEccSq) const
{
    const KxDatum::Ellipsoid e = m_wgs || !m_datum ? KxDatum::GetWgsEllipsoid() : m_datum->GetEllipsoid();
    // First eccentricity squared from the flattening, then the second from it: WGS 84 gives e2 =
    // 0.00669438 and e2 / (1 - e2) = 0.00673950.
    const double e2 = e.f * (2.0 - e.f);
    a = e.a;
    secondEccSq = e2 / (1.0 - e2);
}

bool KxWgsPointWriter::GeoToXYZ(double longitude, double latitude, double height, double xyz[3]) const
{
    // The comparisons are negated so that NaN, which fails every comparison, is refused as well.
    if (!(std::fabs(longitude) <= kWgsWriterLongitudeLimit) || !(std::fabs(latitude) <= kWgsWriterLatitudeLimit) ||
        !std::isfinite(height))
        return false;
    if (!m_wgs && !m_datum) return false;
    double a = 0, secondEccSq = 0;
    Ellipsoid(a, secondEccSq);
    double geo[3] = {longitude, latitude, height};
    return KxDatum::GeoToCartesian(geo, xyz, a, secondEccSq, 1) == 1;
}

// 7.5125 degrees are 7 degrees 30 minutes 45 seconds and become 7.3045.
double KxWgsPointWriter::Sexagesimal(double degrees)
{
    const double value = DecToHex(degrees, 2, 9, 360.0);
    // Negative zero compares equal to 0.0, so it is replaced by plain zero here.
    return value == 0.0 ? 0.0 : value;
}

int KxWgsPointWriter::WriteComment()
{
    const QString system = m_wgs || !m_datum ? QStringLiteral("WGS") : m_datum->GetInfo(1);
    const unsigned id = m_kind == kGeographic ? kxwgs::kCommentGeographic : kxwgs::kCommentCartesian;
    return m_file.SetComment(kxw::Format(kxwgs::Text(id), m_source, system), kWgsWriterCommentKind, 1);
}

int KxWgsPointWriter::WritePoint(const char16_t* name, const double xyz[3], const tag_OBJINFO* info)
{
    if (m_written == 0 && !WriteComment()) return 0;
    char16_t field[KxStdFile::kNameLength];
    std::copy(name, name + KxStdFile::kNameLength, field);
    tag_OBJINFO converted;
    if (info) converted = *info;
    if (m_pku) m_pku->ConvertPointAndInfo(field, &converted, 1);
    double values[3] = {xyz[0], xyz[1], xyz[2]};
    if (m_kind == kGeographic) {
        double a = 0, secondEccSq = 0;
        Ellipsoid(a, secondEccSq);
        double geo[3] = {}, cartesian[3] = {xyz[0], xyz[1], xyz[2]};
        // Direction -1 runs the conversion backwards, from X, Y, Z to longitude, latitude and
        // height.
        if (KxDatum::GeoToCartesian(geo, cartesian, a, secondEccSq, -1) != 1) return 0;
        values[0] = Sexagesimal(geo[0]), values[1] = Sexagesimal(geo[1]), values[2] = geo[2];
    }
    char16_t line[KxStdFile::kLineLength];
    // A false result does not drop the point: the line is still written, and Close reports how
    // many were shortened.
    if (!KxStdFile::FormatLine(field, values[0], values[1], values[2], kWgsWriterValidity, &converted, nullptr, line,
                               GetFileType()))
        ++m_shortened;
    int length = KxStdFile::kLineLength;
    while (length > 0 && line[length - 1] == u' ')
        --length;
    m_block.append(line, std::size_t(length)).append(u"\r\n");
    // A point counts as written once its line is in the block; a write error may therefore surface
    // only at a later point or in Close.
    const int done = m_block.size() < kWgsWriterBlock ? 1 : Flush();
    if (done == 1) ++m_written;
    return done;
}
