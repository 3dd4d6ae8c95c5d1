// KxPointFileTrans: the point chain of a point file transformation and the record loop of one file.
//
// Datum path without special transformation: input form → geocentric coordinates of the source (form 1 through
// the source's ellipsoid, form 2 through its projection and geoid first), → WGS 84 by the source's seven
// parameters, → geocentric coordinates of the target by the target's parameters backwards, → output form. A point
// without height takes the source's site level as height in forms 1 and 2. Between two grids the height mode
// decides the output height.
//
// Progress is reported when the whole percent changes (point number × 100 / lines), not at every point: the
// same stops at the same points, without a call per record on files of a million points.

#include "filetrans/KxPointFileTrans.h"

#include "api/KxDatum.h"
#include "api/KxRefSysLink.h"
#include "platform/KxTrace.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <memory>

namespace kxpointfiletrans
{
/// Validity bits of a position and of a height; a record is handled only as position (3) or with height (7).
constexpr std::uint32_t kPositionBits = 0x3;
constexpr std::uint32_t kHeightBit = 0x4;

bool IsHandled(std::uint32_t validity)
{
    // Bits above the lowest three are ignored. 3 and 7 pass, while 5, a height with only one
    // coordinate, does not.
    const std::uint32_t low = validity & 0x7;
    return low == kPositionBits || low == (kPositionBits | kHeightBit);
}

bool HasHeight(std::uint32_t validity)
{
    return (validity & kHeightBit) != 0;
}
} // namespace kxpointfiletrans

void KxPointFileTrans::SetDatums(const KxDatum* source, const KxDatum* target)
{
    m_source = source;
    m_target = target;
    // The two ways exclude each other: setting the datums drops a parameter transformation, and
    // SetTransformation drops the datums, so the last call decides.
    m_transformation = nullptr;
}

void KxPointFileTrans::SetTransformation(const KxTransformation* transformation)
{
    m_transformation = transformation;
    m_source = m_target = nullptr;
}

void KxPointFileTrans::SetForms(int inputForm, int outputForm)
{
    m_inputForm = inputForm;
    m_outputForm = outputForm;
}

void KxPointFileTrans::SetHeightMode(int mode, double shift)
{
    // Takes effect only in FromGeocentric, and there only from grid to grid.
    m_heightMode = mode;
    m_heightShift = shift;
}

KxFeedback& KxPointFileTrans::Feedback() const
{
    // Falls back to the silent feedback, so callers can use the result without testing for null.
    return m_feedback ? *m_feedback : KxFeedback::Silent();
}

int KxPointFileTrans::TransPoint(double values[3], std::uint32_t validity) const
{
    // Copy mode succeeds with the values unchanged, whatever else is set. With neither a copy nor
    // a complete way set, the result is 0 and CopyRecords leaves the record out.
    if (m_copy) return 1;
    if (m_transformation) return TransByParameters(values, validity);
    if (m_source && m_target) return TransByDatum(values, validity);
    return 0;
}

int KxPointFileTrans::TransByParameters(double values[3], std::uint32_t validity) const
{
    const bool hasHeight = kxpointfiletrans::HasHeight(validity);
    // Geocentric coordinates need three values, so a point without height cannot be read from or
    // turned into them here.
    if (!hasHeight && (m_inputForm == kGeocentric || m_outputForm == kGeocentric)) return 0;
    double out[3] = {values[0], values[1], values[2]};
    m_transformation->TransPoint(values[0], values[1], values[2], out, hasHeight ? 7u : 3u);
    // The three results must be finite before any is stored, so a failed point keeps its input
    // values.
    if (!std::isfinite(out[0]) || !std::isfinite(out[1]) || !std::isfinite(out[2])) return 0;
    values[0] = out[0], values[1] = out[1], values[2] = out[2];
    return 1;
}

int KxPointFileTrans::TransByDatum(double values[3], std::uint32_t validity) const
{
    // A number of 0 or more on either side means a special transformation, which replaces the
    // whole chain below.
    if (m_source->GetSpecialTrans() >= 0 || m_target->GetSpecialTrans() >= 0) return TransBySpecial(values);
    // Kept apart from values, which receives the output, because FromGeocentric still needs the
    // original height.
    const double in[3] = {values[0], values[1], values[2]};
    double cartesian[3] = {};
    if (!ToGeocentric(in, kxpointfiletrans::HasHeight(validity), cartesian)) return 0;
    double wgs[3] = {};
    if (!m_source->CartesianToWgs(cartesian, wgs, 1)) return 0;
    // The last argument gives the direction: 1 goes from cartesian to wgs, -1 back. This call
    // overwrites the source's geocentric coordinates with those of the target.
    if (!m_target->CartesianToWgs(cartesian, wgs, -1)) return 0;
    return FromGeocentric(cartesian, in, values);
}

int KxPointFileTrans::TransBySpecial(double values[3]) const
{
    // The values go to the special transformation as they stand, whatever the forms (as a drawing sheet's).
    KxRefSysLink* link = KxRefSysLink::Get();
    if (!link) return 0;
    const bool sourceSide = m_source->GetSpecialTrans() >= 0;
    // The source's number is used when both sides have one, and sourceSide tells the link which
    // side it came from.
    const int number = sourceSide ? m_source->GetSpecialTrans() : m_target->GetSpecialTrans();
    const double in[3] = {values[0], values[1], values[2]};
    double out[3] = {values[0], values[1], values[2]};
    if (!link->SpecialTransform(number, *m_source, in, *m_target, out, sourceSide)) return 0;
    values[0] = out[0], values[1] = out[1], values[2] = out[2];
    return 1;
}

int KxPointFileTrans::ToGeocentric(const double in[3], bool hasHeight, double cartesian[3]) const
{
    if (m_inputForm == kGeocentric) {
        cartesian[0] = in[0], cartesian[1] = in[1], cartesian[2] = in[2];
        return 1;
    }
    const double height = hasHeight ? in[2] : m_source->GetSiteLevel();
    double geo[3] = {};
    if (m_inputForm == kGeographic) {
        int error = 0;
        geo[0] = HexToDec(in[0], 2, &error);
        // Checked after each conversion, since both use the same variable and the second must not
        // hide a failure of the first.
        if (error) return 0;
        geo[1] = HexToDec(in[1], 2, &error);
        if (error) return 0;
        geo[2] = height;
    } else {
        double grid[3] = {in[0], in[1], height};
        int ok = 0;
        // Here the third argument 1 leads from grid to geographic; FromGeocentric passes 0 for the
        // way back. The return value and ok must both report success.
        if (!m_source->TerrestrialToGeo(grid, geo, 1, 1, &ok) || !ok) return 0;
    }
    return m_source->GeoToCartesian(geo, cartesian, 1);
}

int KxPointFileTrans::FromGeocentric(double cartesian[3], const double in[3], double out[3]) const
{
    if (m_outputForm == kGeocentric) {
        out[0] = cartesian[0], out[1] = cartesian[1], out[2] = cartesian[2];
        return 1;
    }
    double geo[3] = {};
    // With -1 the call runs backwards and fills geo from the geocentric coordinates.
    if (!m_target->GeoToCartesian(geo, cartesian, -1)) return 0;
    if (m_outputForm == kGeographic) {
        out[0] = DecToHex(geo[0], 2, 9, 360.0);
        out[1] = DecToHex(geo[1], 2, 9, 360.0);
        out[2] = geo[2];
        return 1;
    }
    double grid[3] = {};
    if (!m_target->TerrestrialToGeo(grid, geo, 0, 1, nullptr)) return 0;
    out[0] = grid[0], out[1] = grid[1], out[2] = grid[2];
    // Keeping and shifting start from the height as it was read, not from the site level used for
    // a point without height. A height of 12.0 with a shift of 0.5 gives 12.5.
    if (m_inputForm == kGrid && m_heightMode == kKeepHeight) out[2] = in[2];
    if (m_inputForm == kGrid && m_heightMode == kShiftHeight) out[2] = in[2] + m_heightShift;
    return 1;
}

int KxPointFileTrans::FormOf(KxStdType& registry, int kind, unsigned type)
{
    if (kind != 0) return kGrid;
    // section counts from 0, so this is the second part of the descriptor. It is looked at only
    // for kind 0; other kinds are grid.
    const QString kindPart = registry.GetDescriptor(type).section(QChar(KxStdType::kSeparator), 1, 1);
    return type == 1 || kindPart == QLatin1String("GEO") ? kGeographic : kGeocentric;
}

bool KxPointFileTrans::IsSameFile(const QString& first, const QString& second)
{
    const QFileInfo a(first), b(second);
    // Comparing the cleaned paths first also covers files that do not exist yet, for which
    // canonicalFilePath returns an empty string.
    if (QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath())) return true;
    if (!a.exists() || !b.exists()) {
        // A name not yet made may still lead into the other's folder through a link of the folder.
        const QString folderA = QFileInfo(a.absolutePath()).canonicalFilePath();
        const QString folderB = QFileInfo(b.absolutePath()).canonicalFilePath();
        // Two missing folders would both give an empty path and seem equal, hence the test for
        // empty.
        return !folderA.isEmpty() && folderA == folderB && a.fileName() == b.fileName();
    }
    return a.canonicalFilePath() == b.canonicalFilePath();
}

bool KxPointFileTrans::OpenInput(const Job& job, KxStdFile& input, std::int64_t& lines) const
{
    if (m_batch) input.SetShowDialog(0);
    input.SetFeedback(m_feedback);
    if (!input.Open(job.input, 1)) return false;
    // Used only for the progress; the record loop ends when reading does, not at this count.
    lines = input.GetLineCountOfFile();
    return true;
}

bool KxPointFileTrans::OpenOutput(const Job& job, KxStdFile& output) const
{
    if (m_batch) output.SetShowDialog(0);
    output.SetFeedback(m_feedback);
    output.SetAppendSafely(true);
    output.SetWriteBuffered(true);
    return output.Open(job.output, job.openMode) != 0;
}

bool KxPointFileTrans::CopyRecords(KxStdFile& input, KxStdFile& output, std::int64_t lines, Counts& counts) const
{
    KxCoorRecord record;
    int shownPercent = -1;
    for (std::int64_t number = 1;; ++number) {
        // A negative result is the normal end of the loop. False is returned only when the
        // progress is stopped or a write fails.
        if (input.ReadRecord(number, record) < 0) return true;
        // Whole-number division: record 250 of 1000 gives 25, and so do the records up to 259.
        // Without a line count the value is 100 from the start, which also avoids dividing by
        // zero.
        const int percent = lines > 0 ? static_cast<int>(number * 100 / lines) : 100;
        if (percent != shownPercent) {
            shownPercent = percent;
            if (!Feedback().Progress(static_cast<double>(percent))) return false;
        }
        // Records that are not handled or cannot be transformed are left out of the output and of
        // the counts, and the loop goes on.
        if (!kxpointfiletrans::IsHandled(record.validity)) continue;
        double values[3] = {record.x, record.y, record.z};
        if (!TransPoint(values, record.validity)) continue;
        // Name, validity, info and text pass through unchanged; an empty text is handed over as a
        // null pointer.
        if (!output.Write(record.name, values[0], values[1], values[2], record.validity, &record.info,
                          record.text.isEmpty() ? nullptr : &record.text))
            return false;
        ++counts.written;
        if (kxpointfiletrans::HasHeight(record.validity)) ++counts.withHeight;
    }
}

KxPointFileTrans::Outcome KxPointFileTrans::TransFile(const Job& job, Counts& counts) const
{
    if (!m_registry) return Outcome::kNoInputObject;
    std::unique_ptr<KxStdFile> input = m_registry->CreateStdFile(job.input, job.inputType, nullptr, 0, Feedback());
    if (!input) return Outcome::kNoInputObject;
    std::int64_t lines = 0;
    if (!OpenInput(job, *input, lines)) return Outcome::kNotOpened;
    std::unique_ptr<KxStdFile> output = m_registry->CreateStdFile(job.output, job.outputType, nullptr, 0, Feedback());
    if (!output || !OpenOutput(job, *output)) {
        input->Close();
        return Outcome::kNotOpened;
    }
    if (m_batch)
        kxw::Trace(QStringLiteral("KxPointTransDialog.OnOK() Input file %s and output file %s opened"), job.input,
                   job.output);
    // The loop runs on a copy, so the forms of this job do not stay behind for the next one. A
    // negative form in the job keeps the one set by SetForms.
    KxPointFileTrans run = *this;
    if (job.inputForm >= 0) run.m_inputForm = job.inputForm;
    if (job.outputForm >= 0) run.m_outputForm = job.outputForm;
    Counts file;
    const bool complete = run.CopyRecords(*input, *output, lines, file);
    input->Close();
    // Writing is buffered, so the result of Close also decides whether the output counts as saved.
    const bool saved = output->Close() != 0;
    Feedback().EndProgress();
    if (!saved) return Outcome::kStopped;
    // Added only after a successful Close. A run that was stopped but saved still counts the
    // records it wrote, though it returns kStopped.
    counts.written += file.written;
    counts.withHeight += file.withHeight;
    return complete ? Outcome::kDone : Outcome::kStopped;
}
