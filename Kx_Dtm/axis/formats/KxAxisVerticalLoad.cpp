// KxAxisVerticalLoad: the gradient file dispatch, and KxAxis::LoadVertical over it.

#include "axis/formats/KxAxisVerticalLoad.h"

#include "axis/KxAxis.h"
#include "axis/KxAxisStandardFile.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisFileFormats.h"
#include "axis/formats/KxAxisRebFile.h"
#include "files/KxFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QSet>

#include <map>

namespace kxaxisverticalload
{
/// "Die gewünschte(n) Operation(en) wurde(n) nicht ausgeführt."
constexpr unsigned kNothingDoneText = 1004;
constexpr unsigned kInformationPicture = 1050;

// The map is built on first use, so a reader can be installed during static initialisation of
// another source file without depending on the order in which the files are initialised.
std::map<int, KxAxisVerticalLoad::Reader>& Readers()
{
    static std::map<int, KxAxisVerticalLoad::Reader> readers;
    return readers;
}

/// Gathers, chooses and takes the name; false when there is none or the choice was cancelled.
bool TakeName(KxAxis& axis, const QStringList& names, unsigned helpId)
{
    const int chosen = KxAxisVerticalLoad::ChooseName(names, helpId);
    if (chosen < 0) return false;
    axis.SetName(names[chosen]);
    return true;
}

// Works in three steps that must keep their order: gather the names that fit the code, let
// TakeName settle one and put it on the axis, then run the matching data type reader. No usable
// name ends it with 0 before a reader has run.
int LoadReb(KxAxis& axis, const QString& path, int code, unsigned helpId, KxFeedback& feedback)
{
    // 021 has no constructor code of its own here: 2101 and 2102 both build the object with
    // kCode040 and differ only in the GatherNames and LoadDataType40 arguments below.
    KxAxisRebFile reb(code == KxAxisVerticalLoad::kReb050 ? KxAxisRebFile::kCode050 : KxAxisRebFile::kCode040);
    reb.SetGradientOnly(true);
    QStringList names;
    int fromNameRecords = 0;
    switch (code) {
    case KxAxisVerticalLoad::kReb021:
        KxAxisRebFile::GatherNames(path, KxAxisRebFile::kGradient021, names, &fromNameRecords, 1, nullptr);
        break;
    case KxAxisVerticalLoad::kReb040:
        KxAxisRebFile::GatherNames(path, KxAxisRebFile::kCode040, names, &fromNameRecords, 1, nullptr);
        break;
    default:
        KxAxisRebFile::GatherNames(path, KxAxisRebFile::kCode050, names, &fromNameRecords, 0, nullptr);
        break;
    }
    if (!TakeName(axis, names, helpId)) return 0;
    switch (code) {
    case KxAxisVerticalLoad::kReb021:
        return reb.LoadDataType40(axis, path, 0, 1, 1, nullptr, feedback);
    case KxAxisVerticalLoad::kReb040:
        return reb.LoadDataType40(axis, path, 1, 1, 0, nullptr, feedback);
    default:
        return reb.LoadDataType50(axis, path, 1, feedback);
    }
}

int LoadNative(KxAxis& axis, const QString& path, unsigned helpId)
{
    QStringList names;
    KxAxisVerticalLoad::GatherNativeNames(path, names);
    if (!TakeName(axis, names, helpId)) return 0;
    return axis.LoadStandard(path, 0);
}
} // namespace kxaxisverticalload

void KxAxisVerticalLoad::SetReader(int code, Reader reader)
{
    // An empty function is erased, not stored, so HasReader stays truthful and Load never calls an
    // empty std::function, which would throw.
    if (reader)
        kxaxisverticalload::Readers()[code] = std::move(reader);
    else
        kxaxisverticalload::Readers().erase(code);
}

bool KxAxisVerticalLoad::HasReader(int code)
{
    return kxaxisverticalload::Readers().count(code) != 0;
}

int KxAxisVerticalLoad::GatherNativeNames(const QString& path, QStringList& names)
{
    KxFile file;
    if (!file.Open(path, 0)) return 0;
    // Names the caller already has in the list count as known: they are neither repeated nor
    // included in the returned number.
    QSet<QString> known(names.begin(), names.end());
    int added = 0;
    QString line;
    for (std::uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number) {
        QString name;
        if (line.isEmpty() || !KxAxis::ReadName(line, name, 2000, 0) || name.isEmpty()) continue;
        // The line kind is the two-column number right after the name field, whose width depends
        // on the line. Kinds 40 to 49 are the gradient lines; 39 or 50 is passed over.
        const int kind = static_cast<int>(GetInt(line, KxAxisStandardFile::NameWidth(line) + 1, 2));
        if (kind < 40 || kind > 49 || known.contains(name)) continue;
        known.insert(name);
        names << name;
        ++added;
    }
    file.Close(1);
    return added;
}

int KxAxisVerticalLoad::ChooseName(const QStringList& names, unsigned helpId)
{
    if (names.isEmpty()) return -1;
    if (names.size() == 1) return 0;
    const long long chosen = KxAxisFileFormats::SelectAxisName(names, helpId);
    // The index is checked against the list because callers use it directly as a subscript; a
    // negative or too large answer becomes -1.
    return chosen >= 0 && chosen < names.size() ? static_cast<int>(chosen) : -1;
}

void KxAxisVerticalLoad::ShiftToZero(KxAxis& axis)
{
    // Without this check element 0 would be read from an empty gradient.
    if (axis.GetVtElementCount() == 0) return;
    double first = 0.0;
    double last = 0.0;
    axis.GetVtElement(std::int64_t{0})->GetStations(&first, &last);
    // A gradient whose first element starts at 125.5 is shifted by -125.5. The end station is
    // fetched only because GetStations delivers both.
    axis.ShiftVtStations(-first);
}

int KxAxisVerticalLoad::Load(KxAxis& axis, const QString& path, int code, unsigned helpId, KxFeedback& feedback)
{
    using namespace kxaxisverticalload;
    int read = 0;
    switch (code) {
    case kNative:
        read = LoadNative(axis, path, helpId);
        break;
    case kReb021:
    case kReb040:
    case kReb050:
        read = LoadReb(axis, path, code, helpId, feedback);
        break;
    case kToporail3:
        feedback.Ask(QStringLiteral("Axes"), 0, kInformationPicture, 0, kNothingDoneText);
        // Leaves at once, so the axis is not touched and the element check at the end is not
        // reached.
        return 0;
    default: {
        const auto found = Readers().find(code);
        if (found == Readers().end()) return 0;
        read = found->second(axis, path, helpId, feedback);
        if (read && code == kToporail2) ShiftToZero(axis);
        break;
    }
    }
    if (!read) return 0;
    // A reader's success is not enough: a file that was read but left the axis without a gradient
    // element still counts as failed.
    return axis.GetVtElementCount() > 0 ? 1 : 0;
}

int KxAxis::LoadVertical(const QString& path, int code, unsigned helpId, KxFeedback& feedback)
{
    return KxAxisVerticalLoad::Load(*this, path, code, helpId, feedback);
}
