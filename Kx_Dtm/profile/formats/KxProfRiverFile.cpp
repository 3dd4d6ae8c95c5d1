// KxProfRiverFile: the longitudinal profiles and cross sections of a project as a separated text table.

#include "profile/formats/KxProfRiverFile.h"

#include "api/KxProfile.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStringList.h"

#include <memory>

namespace kxprofriverfile
{
// Compared for equality with the flags of a point; LinesOf writes no line for a point with another
// value.
constexpr unsigned kComplete = 7;
constexpr int kDecimals = 3;
constexpr int kPositionWidth = 12;
constexpr int kHorizontalWidth = 10;
constexpr int kNameWidth = 16;
constexpr int kCodeWidth = 8;
constexpr int kCoordinateWidth = 12;
constexpr int kElevationWidth = 9;
/// A coordinate that is not set.
constexpr double kUnset = 1e100;

QString Number(double value, int width)
{
    return FormatDouble(value, kDecimals, width, 0);
}

QString Right(const QString& text, int width)
{
    // The false means that a longer text is not cut: a name of 20 characters makes its field 20
    // wide instead of 16, so readers should go by the separator and not by columns.
    return text.rightJustified(width, u' ', false);
}

/// The alignment name read as a number: 0 for a name that is none.
double NameAsNumber(const QString& name)
{
    double value = 0.0;
    return KxProfExchange::WordToDouble(name.trimmed(), value) ? value : 0.0;
}
} // namespace kxprofriverfile

KXW_REGISTER_RESOURCES(KxProfRiverFile)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxProfRiverFile::kCodeCaption, QStringLiteral("Code für Nullpunkt"));
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxProfRiverFile::kNothingChosenText,
                QStringLiteral("Es können keine Profile ausgegeben werden.\n\nBitte wählen Sie zumindest die Ausgabe "
                               "von Längs- oder von Querprofilen."));
}

KxProfRiverFile::KxProfRiverFile(KxFeedback& feedback) : m_feedback(feedback) {}

bool KxProfRiverFile::CheckOptions() const
{
    if (m_options.longSections || m_options.crossSections) return true;
    m_feedback.Ask(KxProfExchange::Module(), 0, kNothingChosenPicture, 0, kNothingChosenText);
    return false;
}

bool KxProfRiverFile::IsChosen(const KxProfile& profile) const
{
    // Profiles of other types are left out whatever the options say.
    if (profile.GetType() == KxProfile::kCrossSection) return m_options.crossSections;
    if (profile.GetType() == KxProfile::kLongSection) return m_options.longSections;
    return false;
}

std::int64_t KxProfRiverFile::Write(KxProfilesFacade& profiles, const QString& path, int openMode)
{
    // The options are checked before the file is opened, so a refused choice does not touch the
    // output path.
    if (!CheckOptions()) return -1;
    KxProfExchangeWriter writer(m_feedback);
    if (!writer.Open(path, openMode)) return -1;
    bool good = true;
    for (std::int64_t k = 0; good && k < profiles.GetCount(); ++k) {
        KxProfile* profile = profiles.GetProfile(k);
        // LinesOf uses the axis of a longitudinal profile without testing it, so profiles without
        // an axis must be filtered out here.
        if (!IsChosen(*profile) || !profile->GetAxis()) continue;
        for (const QString& line : LinesOf(*profile)) {
            good = writer.Write(line);
            if (!good) break;
        }
    }
    if (!good || !writer.Close()) return -1;
    // The result can be 0 when no chosen profile had complete points; failures give -1, so callers
    // should test for a negative value.
    return writer.WrittenRecords();
}

QStringList KxProfRiverFile::LinesOf(KxProfile& profile) const
{
    using namespace kxprofriverfile;
    QStringList lines;
    if (profile.GetPointCount(1) == 0) return lines;
    // Mirroring is done on a copy so that the profile of the project keeps its offsets.
    KxProfile copy(profile.GetAxes(), profile.GetAxisName(), profile.GetType(), profile.GetAxisDist(),
                   profile.GetAxis());
    for (std::int64_t k = 0; k < profile.GetPointCount(); ++k) {
        PTPROF record;
        profile.GetPoint(k, record, 0);
        if (m_options.mirror) record.offset = -record.offset;
        copy.AddPoint(record, KxProfile::kTolerance);
    }
    double shift = 0.0;
    // The first complete point with the zero code becomes the origin. If it lies at 1.250 the
    // shift is -1.250, and a point at 4.000 is written at 2.750. The offsets are those of the
    // copy, thus already mirrored, and without a matching point the shift stays 0.
    for (std::int64_t k = 0; m_options.shift && k < copy.GetPointCount(); ++k) {
        const PTPROF& point = copy.GetPoint(k);
        if (point.flags != kComplete || KxObjectTypes::CodeFromObjInfo(point.objInfo) != m_options.zeroCode) continue;
        shift = -point.offset;
        break;
    }
    const bool cross = profile.GetType() == KxProfile::kCrossSection;
    const QString axisName = profile.GetAxisName();
    // The first field is the same on all lines of a profile: the station of a cross section, or
    // the alignment name as a number for a longitudinal profile, with 0 when the name is no
    // number.
    const QString position = Number(cross ? profile.GetStation() : NameAsNumber(axisName), kPositionWidth);
    const KxAxis* axis = profile.GetAxis();
    for (std::int64_t k = 0; k < copy.GetPointCount(); ++k) {
        const PTPROF& point = copy.GetPoint(k);
        if (point.flags != kComplete) continue;
        // Mirroring applies to the drawn offset only, so it is undone for the plan position. An
        // offset of 3.0 is held as -3.0 in the copy and goes back to 3.0 here, while the
        // horizontal field keeps -3.0.
        const double offset = m_options.mirror ? -point.offset : point.offset;
        double east = 0.0;
        double north = 0.0;
        bool valid = false;
        if (cross) {
            const KxPoint plan = profile.TransformToUtm(profile.GetStation(), offset);
            valid = plan.Valid();
            east = plan.x;
            north = plan.y;
        } else {
            double direction[4] = {};
            // Starting from the unset value keeps a position that was not filled in from looking
            // like a point at the origin.
            KxPoint plan(kUnset, kUnset);
            axis->GetPosition(point.station, offset, &plan.x, &plan.y, direction, 0);
            valid = plan.Valid();
            east = plan.x;
            north = plan.y;
        }
        // The shift has no effect on longitudinal profiles, whose horizontal value is the station.
        const double horizontal = cross ? point.offset + shift : point.station;
        lines.append(Line(position, horizontal, point, valid, east, north, axisName));
    }
    return lines;
}

QString KxProfRiverFile::Line(const QString& position, double horizontal, const PTPROF& point, bool planValid,
                              double east, double north, const QString& axisName) const
{
    using namespace kxprofriverfile;
    const QString& s = m_options.separator;
    // A line has eight fields with seven separators: position, horizontal value, point name, code,
    // east, north, elevation and alignment name.
    QString line = position + s + Number(horizontal, kHorizontalWidth) + s + Right(point.name.trimmed(), kNameWidth) +
                   s + Right(KxObjectTypes::CodeFromObjInfo(point.objInfo), kCodeWidth) + s;
    // Without a valid plan position east and north stay empty, but their separators are still
    // written, so the fields behind them keep their number.
    if (planValid) line += Number(east, kCoordinateWidth);
    line += s;
    if (planValid) line += Number(north, kCoordinateWidth);
    line += s + Number(point.elevation, kElevationWidth) + s + Right(axisName.trimmed(), kNameWidth);
    return line;
}

bool KxProfRiverFile::ChooseCode(QString& code, KxObjectTypes* types, KxFeedback& feedback)
{
    if (!types) return false;
    KxStringList list(1);
    types->FillCodeList(list);
    QStringList codes;
    std::vector<std::int64_t> selection;
    for (std::int64_t k = 0; k < list.GetCount(); ++k) {
        codes.append(list.GetString(k));
        // Every list entry goes into codes, so an index in the selection is also an index into
        // codes. The present code is preselected, at each place where it occurs.
        if (codes.last() == code) selection.push_back(k);
    }
    const QString title = kxframework::Text(kCodeCaption);
    // A cancelled or empty choice leaves the caller's code as it was; it is assigned only after
    // all checks have passed.
    if (types->SelectCode(title, codes, &selection, 0, feedback) < 1 || selection.empty()) return false;
    // Only the first selected entry counts. A negative index turns into a huge unsigned number and
    // is caught by the range check that follows.
    const std::size_t chosen = static_cast<std::size_t>(selection.front());
    if (chosen >= static_cast<std::size_t>(codes.size())) return false;
    code = codes[static_cast<qsizetype>(chosen)];
    return true;
}
