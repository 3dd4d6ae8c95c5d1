// KxProfileCat: reading and writing the standard profiles of "StdProf.DAT" and storing one into its scope.

#include "profile/KxProfileCat.h"

#include "api/KxProfile.h"
#include "files/KxFile.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QDir>

#include <cmath>

namespace kxprofilecat
{
// Reads standard profiles from text sections into keyed data sets, writes them back and moves a
// profile to another name or scope. Each read takes one section and leaves the line number where
// the next read has to begin. The data sets carry their profile as an untyped pointer, which the
// overrides here turn back into a profile to copy, compare or delete it. Storing hands that same
// pointer from one data set to another instead of copying it, so the order of deleting and adding
// matters there.
const QString kFileName = QStringLiteral("StdProf.DAT");
/// The longest line read.
constexpr int kLineWidth = 128;
/// A data line is longer than this.
constexpr int kShortLine = 10;
/// The offset field (columns 0-9, four decimals) and the elevation field (columns 10-19, five decimals).
const QString kDataTemplate = QStringLiteral("#####.########.##### ");
constexpr int kFieldLength = 10;
/// Where the name is read from (the blank before it included).
constexpr int kNameRead = 20;
/// Validity bits of a point read: position and elevation.
constexpr unsigned kComplete = 7;
/// A point this near to the axis (m) gives the reference elevation.
constexpr double kOnAxis = 0.001;
constexpr unsigned kHelpId = 17850;
constexpr unsigned kWarning = 1085;
constexpr unsigned kQuestion = 1075;
/// The strings of the refused store and of the question before a profile of the same name is replaced.
constexpr unsigned kReadOnlyText = 16669;
constexpr unsigned kReplaceText = 16670;

// Expects a line that begins with "[" and takes the text up to the first "]": "[Regel 1] alt" has
// the bracket at column 8, so seven characters from column 1 give "Regel 1".
QString SectionName(const QString& line)
{
    const qsizetype end = line.indexOf(u']', 1);
    return end < 0 ? line.mid(1) : line.mid(1, end - 1);
}

/// The name of a data line: from column 20 to the end without trailing blanks, right-aligned in 16 characters.
QString PointName(const QString& line)
{
    // The buffer has its full length before its characters are written in place, and it stays
    // blank for a line that ends before the name column.
    QString name(KxProfile::kNameLength, u' ');
    if (line.size() > kNameRead)
        StrEntry(reinterpret_cast<char16_t*>(name.data()), KxProfile::kNameLength, line, 0, 0, 1, kNameRead);
    return name;
}
} // namespace kxprofilecat

KXW_REGISTER_RESOURCES(KxProfileCat)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxprofilecat::kReadOnlyText,
                QString::fromUtf8("Der gewünschte Speicherort ist schreibgeschützt: das Regelprofil kann nicht in der "
                                  "Datei %s gespeichert werden."));
    // The placeholders are filled in the order in which AskReplace passes its arguments, first the
    // profile name and then the file name.
    r.AddString(module, kxprofilecat::kReplaceText,
                QString::fromUtf8("Das Regelprofil %s ist in der Datei %s schon vorhanden.\n\nWollen Sie es "
                                  "überschreiben?|&Ja|&Nein"));
}

const QString& KxProfileCat::Module()
{
    static const QString module = QStringLiteral("ProfCat");
    return module;
}

const QString& KxProfileCat::FileName()
{
    return kxprofilecat::kFileName;
}

KxProfileCat::KxProfileCat(KxFeedback* feedback)
{
    // The settings must stand before LoadData, which reads the files with them.
    Setup(feedback);
    SetFileNames(kxprofilecat::kFileName, 1, 0);
    LoadData(0);
}

KxProfileCat::KxProfileCat(const QString& globalFolder, const QString& regionalFolder, const QString& projectFolder,
                           KxFeedback* feedback)
{
    Setup(feedback);
    const auto path = [](const QString& folder) { return QDir(folder).filePath(kxprofilecat::kFileName); };
    SetFileNames(QString(), path(globalFolder), path(regionalFolder), path(projectFolder), 0);
    LoadData(0);
}

void KxProfileCat::Setup(KxFeedback* feedback)
{
    SetFeedback(feedback);
    SetIgnoreCase(1);
    SetScopes(14);
    SetWrite(14);
}

KxProfileCat::~KxProfileCat()
{
    // Virtual calls still reach DeleteData of this class while this destructor runs; from the base
    // destructor they no longer would.
    CleanUp(1);
}

// ---- The data-set operations ------------------------------------------------------------------------------------

KxProfile* KxProfileCat::ProfileOf(const KxDataSet* set)
{
    return set ? static_cast<KxProfile*>(set->GetData()) : nullptr;
}

std::unique_ptr<KxProfile> KxProfileCat::CopyProfile(const KxDataSet* set)
{
    const KxProfile* profile = ProfileOf(set);
    return profile ? KxProfile::CopyProfile(*profile, -1) : nullptr;
}

void KxProfileCat::DeleteData(void* data)
{
    // The cast back to the real type is needed for the profile's destructor to run; a null pointer
    // is harmless to delete.
    delete static_cast<KxProfile*>(data);
}

void* KxProfileCat::CopyData(const void* data) const
{
    const auto* profile = static_cast<const KxProfile*>(data);
    // Ownership passes to the caller as a raw pointer, to be freed through DeleteData.
    return profile ? KxProfile::CopyProfile(*profile, -1).release() : nullptr;
}

int KxProfileCat::CompareData(const void* a, const void* b) const
{
    const auto* first = static_cast<const KxProfile*>(a);
    const auto* second = static_cast<const KxProfile*>(b);
    // Two missing profiles count as equal, a missing and an existing one as different.
    if (!first || !second) return first == second ? 0 : 1;
    return first->IsEqual(second) ? 0 : 1;
}

// Uses the caller's line number as its loop counter, so that it always shows how far the file has
// been read.
int KxProfileCat::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    using namespace kxprofilecat;
    std::unique_ptr<KxProfile> profile;
    QString name;
    QString text;
    for (;; ++line) {
        if (line < 1 || file.Read(text, static_cast<std::uint64_t>(line), 0) < 0) {
            line = -1;
            break;
        }
        text.truncate(kLineWidth);
        if (text.startsWith(u'[')) {
            // The second section line ends this profile. The break skips the increment, so the
            // next call starts on that line and finds its name there.
            if (profile) break;
            name = SectionName(text);
            profile = std::make_unique<KxProfile>(name);
            continue;
        }
        // A line of ten characters or fewer holds no elevation field, which starts at column 10.
        if (!profile || text.size() <= kShortLine || text.startsWith(u'!')) continue;
        const double offset = GetDouble(text, 0, kFieldLength);
        const double elevation = GetDouble(text, kFieldLength, kFieldLength);
        if (profile->AddPoint(PointName(text), offset, 0.0, elevation, nullptr, kComplete) < 0) break;
    }
    // Points that coincide are merged by AddPoint, so two identical data lines count as one point
    // here. A rejected profile is freed on return, while the line number has already moved on.
    if (!profile || profile->GetPointCount() < 2) return 0;
    set->SetName(name);
    set->SetData(profile.release());
    return 1;
}

void KxProfileCat::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    const KxProfile* profile = ProfileOf(set);
    if (!profile || profile->GetPointCount() < 2) return;
    // Taken once before the loop and subtracted from each point: with the axis at 102.5, a point
    // at 102.3 is written as -0.2.
    const double reference = AxisElevation(*profile);
    // The section takes the name of the data set and not that of the profile, so a profile stored
    // under a new name is written under it.
    if (!file.Write(QStringLiteral("[%1]").arg(set->GetName()))) return;
    for (std::int64_t k = 0; k < profile->GetPointCount(); ++k) {
        const PTPROF& point = profile->GetPoint(k);
        if (!file.Write(FormatDataLine(point.offset, point.elevation - reference, point.name))) return;
    }
}

double KxProfileCat::AxisElevation(const KxProfile& profile)
{
    using kxprofilecat::kOnAxis;
    const std::int64_t count = profile.GetPointCount();
    if (count < 1) return 0.0;
    const PTPROF& first = profile.GetPoint(0);
    const PTPROF& last = profile.GetPoint(count - 1);
    // Relies on the points being in order of offset: if the first is not left of the axis, none
    // is.
    if (first.offset >= 0.0) return first.elevation;
    if (last.offset <= 0.0) return last.elevation;
    for (std::int64_t k = 1; k < count; ++k) {
        const PTPROF& before = profile.GetPoint(k - 1);
        const PTPROF& point = profile.GetPoint(k);
        // Tested before the interpolation, which also keeps its divisor from being zero: two
        // points at offset 0 return here.
        if (std::abs(point.offset) <= kOnAxis) return point.elevation;
        // Points at -4 m with 100.0 and at 6 m with 101.0 give 100.0 + 1.0 * 4 / 10 = 100.4.
        if (point.offset >= 0.0 && before.offset <= 0.0)
            return before.elevation +
                   (point.elevation - before.elevation) * (0.0 - before.offset) / (point.offset - before.offset);
    }
    return last.elevation;
}

QString KxProfileCat::FormatDataLine(double offset, double elevation, const QString& name)
{
    using namespace kxprofilecat;
    // The template is 21 characters long, two fields of ten and a blank, so the name appended
    // below starts at column 21.
    QString line = kDataTemplate;
    SetDouble(offset, line, 0, kFieldLength);
    SetDouble(elevation, line, kFieldLength, kFieldLength);
    QString field(KxProfile::kNameLength, u' ');
    StrEntry(reinterpret_cast<char16_t*>(field.data()), KxProfile::kNameLength, name, 0, 1, 1, 0);
    line += field;
    // A point without a name ends at 20 characters, which PointName reads back as a blank name.
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

// ---- Active versions and storing --------------------------------------------------------------------------------

KxDataSet* KxProfileCat::Activate(const QString& name, int scope)
{
    KxDataSet* chosen = GetDataSet(name, scope);
    if (!chosen) return nullptr;
    // GetDataSet brought the visibility up to date: the flags set now hold until the catalogue changes.
    for (KxDataSet* set : GetDataSetsOfKey(name))
        set->SetVisible(set == chosen ? 1 : 0);
    return chosen;
}

KxDataSet* KxProfileCat::FindDataSet(const void* address)
{
    if (!address) return nullptr;
    // Compares addresses only and never reads through the one given, so a pointer to a data set
    // already removed can be tested.
    for (auto& entry : GetDataSets()) {
        if (&entry.second == address) return const_cast<KxDataSet*>(&entry.second);
    }
    return nullptr;
}

KxDataSet* KxProfileCat::StoreProfile(const KxDataSet* set, const QString& name, int scope)
{
    // The membership test comes before the first access to the data set, because the caller's
    // pointer may be out of date.
    if (!set || !FindDataSet(set)) return nullptr;
    if (!CanWriteToScope(scope)) {
        RefuseScope(scope);
        return nullptr;
    }
    const KxDataSet* existing = GetDataSet(name, scope);
    // The data set already has this place; going on would ask to replace it with itself.
    if (existing == set) return const_cast<KxDataSet*>(set);
    if (existing && !AskReplace(name, scope)) return nullptr;
    // The payload moves into a data set of the new name and scope; the one there before goes with its profile.
    void* data = set->GetData();
    // Name and scope are copied because the data set they come from is deleted before they are
    // used again.
    const QString oldName = set->GetName();
    const int oldScope = set->GetScope();
    if (existing) DeleteDataSet(existing, 1);
    // The last argument differs from the call above: 0 leaves the profile alive, since its pointer
    // is still needed for the new data set.
    DeleteDataSet(oldName, oldScope, 0);
    if (!AddDataSet(name, scope, data, 1)) {
        // No data set owns the profile at this moment, so after a failed add it goes back under
        // its old name and scope.
        AddDataSet(oldName, oldScope, data, 1);
        return nullptr;
    }
    return Activate(name, scope);
}

int KxProfileCat::RefuseScope(int scope)
{
    Feedback().Ask(Module(), kxprofilecat::kHelpId, kxprofilecat::kWarning, 0, kxprofilecat::kReadOnlyText,
                   GetFileName(scope));
    return 0;
}

int KxProfileCat::AskReplace(const QString& name, int scope)
{
    // Only answer 1, the first button of the text, allows the replacement; every other result
    // counts as a refusal.
    return Feedback().Ask(Module(), kxprofilecat::kHelpId, kxprofilecat::kQuestion, 0, kxprofilecat::kReplaceText, name,
                          GetFileName(scope)) == 1
               ? 1
               : 0;
}
