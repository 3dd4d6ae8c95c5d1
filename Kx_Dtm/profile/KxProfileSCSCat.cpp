/*
 * Keeps standard cross sections as the data of a catalogue's sets and translates them to and from
 * a text file with fixed columns. LoadDataSet turns a bracketed header, its part lines and their
 * point lines into one section, and SaveDataSet with FormatPointLine writes the same layout, so
 * the column constants bind both directions. Each set holds its section as an untyped pointer that
 * DeleteData, CopyData and CompareData cast back. StoreSection changes the memory first, then
 * saves, and undoes the change when saving fails; AddSection makes no save call of its own.
 */
#include "profile/KxProfileSCSCat.h"

#include "api/KxProfile.h"
#include "api/KxSCS.h"
#include "api/KxSCSP.h"
#include "api/KxStandardSections.h"
#include "files/KxFile.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QDir>

namespace kxprofilescscat
{
const QString kFileName = QStringLiteral("SCSProf.DAT");
constexpr int kLineLength = 1024;
// A line needs more than 14 characters to have anything at kNameColumn; LoadDataSet skips shorter
// ones.
constexpr int kShortLine = 14;
constexpr int kNameColumn = 14;
constexpr int kOffsetColumn = 18;
constexpr int kOffsetWidth = 14;
constexpr int kStationColumn = 33;
constexpr int kStationWidth = 14;
// This is also the last column of the station field (33 + 14 - 1 = 46), so the elevation must be
// written after the station.
constexpr int kElevationColumn = 46;
constexpr int kElevationWidth = 13;
constexpr int kBarColumn = 60;
constexpr int kTypeColumn = 61;
// 61 + 962 = 1023, so the longest type text still ends inside a line of 1024 characters.
constexpr int kTypeWidth = 962;
constexpr unsigned kPointFlags = 7;
constexpr unsigned kErrorPicture = 1085;
constexpr unsigned kQuestionPicture = 1075;
constexpr unsigned kReadOnlyText = 17867;
constexpr unsigned kReplaceText = 17868;

bool IsPartLine(const QString& line)
{
    return line.length() > kShortLine && (line.startsWith(QLatin1String("HZ")) || line.startsWith(QLatin1String("EP")));
}

// "[Q1] x" gives "Q1"; without a closing bracket the whole rest of the line is the name.
QString SectionName(const QString& line)
{
    const qsizetype close = line.indexOf(u']', 1);
    return close < 0 ? line.mid(1) : line.mid(1, close - 1);
}

/// The name of point `number` of a line: the number right-aligned in 16 places, made a point name.
QString PointName(int number)
{
    QString field(KxProfile::kNameLength, u'#');
    SetInt(number, field, 0, KxProfile::kNameLength);
    char16_t name[KxProfile::kNameLength];
    for (int i = 0; i < KxProfile::kNameLength; ++i)
        name[i] = field.at(i).unicode();
    KxPointArray::AdaptName(name, 0);
    return QString(reinterpret_cast<const QChar*>(name), KxProfile::kNameLength);
}

// Without a type list, or for a blank text, the info stays as its constructor left it.
tag_OBJINFO ObjectInfo(KxObjectTypes* types, const QString& text)
{
    tag_OBJINFO info;
    if (types && !text.trimmed().isEmpty()) types->ObjInfoFromString(text, &info, 0, 0);
    return info;
}

/// Reads the line of that number (cut to 1024 characters); false after the end of the file.
bool ReadLine(KxFile& file, int64_t number, QString& text)
{
    if (file.Read(text, uint64_t(number), 0) < 0) return false;
    if (text.length() > kLineLength) text.truncate(kLineLength);
    return true;
}

/// Ends the line being read: it joins the section.
void EndPart(KxSCS& section, std::unique_ptr<KxSCSP>& part)
{
    if (part) section.AddProfile(std::move(part));
}

/// Adds the point of a point line to the part; false when the profile refused it.
bool AddPointLine(KxSCSP& part, int& number, const QString& line, KxObjectTypes* types)
{
    // The profile is made with the first point line, so a part without points keeps none;
    // SaveDataSet allows for that.
    if (!part.GetProfile()) part.SetProfile(std::make_unique<KxProfile>(part.GetName()));
    const double offset = GetDouble(line, kOffsetColumn, kOffsetWidth);
    const double elevation = GetDouble(line, kElevationColumn, kElevationWidth);
    const tag_OBJINFO info = ObjectInfo(types, line.mid(kTypeColumn));
    // The file holds no point names: they are counted anew from 0 in each part. The station column
    // is not read either; each point gets station 0.
    return part.GetProfile()->AddPoint(PointName(number++), offset, 0.0, elevation, &info, kPointFlags) >= 0;
}
} // namespace kxprofilescscat

// The placeholders are filled in the order in which RefuseScope and AskReplace pass their
// arguments: the section name, then for the read-only text the file name.
KXW_REGISTER_RESOURCES(KxProfileSCSCat)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxprofilescscat::kReadOnlyText),
                QString::fromUtf8("Der Regelquerschnitt %s kann nicht gespeichert werden: die Datei %s ist "
                                  "schreibgeschützt.\n\nBitte wählen Sie einen anderen Speicherort."));
    r.AddString(module, int(kxprofilescscat::kReplaceText),
                QString::fromUtf8("Den Regelquerschnitt %s gibt es am gewählten Speicherort bereits.\n\nWollen Sie "
                                  "ihn ersetzen?|&Ja|&Nein"));
}

const QString& KxProfileSCSCat::Module()
{
    return KxStandardSections::CatalogueModule();
}

KxProfileSCSCat::KxProfileSCSCat(KxFeedback* feedback, KxObjectTypes* types)
{
    Setup(feedback, types);
    SetFileNames(kxprofilescscat::kFileName, 1, 1);
    LoadData(0);
}

KxProfileSCSCat::KxProfileSCSCat(const QString& globalFolder, const QString& regionalFolder,
                                 const QString& projectFolder, KxFeedback* feedback, KxObjectTypes* types)
{
    // Setup comes before LoadData because LoadDataSet needs m_types to read the type texts.
    Setup(feedback, types);
    const auto path = [](const QString& folder) { return QDir(folder).filePath(kxprofilescscat::kFileName); };
    SetFileNames(QString(), path(globalFolder), path(regionalFolder), path(projectFolder), 1);
    LoadData(0);
}

void KxProfileSCSCat::Setup(KxFeedback* feedback, KxObjectTypes* types)
{
    m_types = types;
    SetFeedback(feedback);
    SetIgnoreCase(1);
    SetScopes(14);
    SetWrite(14);
}

KxProfileSCSCat::~KxProfileSCSCat()
{
    CleanUp(1);
}

KxSCS* KxProfileSCSCat::SectionOf(const KxDataSet* set)
{
    return set ? static_cast<KxSCS*>(set->GetData()) : nullptr;
}

void KxProfileSCSCat::DeleteData(void* data)
{
    delete static_cast<KxSCS*>(data);
}

void* KxProfileSCSCat::CopyData(const void* data) const
{
    return data ? static_cast<const KxSCS*>(data)->Copy().release() : nullptr;
}

// Returns 0 for equal and 1 for different, the reverse of IsEqual; two missing sections are equal,
// one missing is a difference.
int KxProfileSCSCat::CompareData(const void* a, const void* b) const
{
    if (!a || !b) return a == b ? 0 : 1;
    return static_cast<const KxSCS*>(a)->IsEqual(*static_cast<const KxSCS*>(b)) ? 0 : 1;
}

std::unique_ptr<KxSCS> KxProfileSCSCat::CopySection(const KxDataSet* set) const
{
    const KxSCS* section = SectionOf(set);
    return section ? section->Copy() : nullptr;
}

// Reads one section from `line` on and leaves `line` where the next call has to start, or at -1
// after the end of the file. Returns 0 when no section with at least one part was found, although
// `line` may have moved on.
int KxProfileSCSCat::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    using namespace kxprofilescscat;
    std::unique_ptr<KxSCS> section;
    std::unique_ptr<KxSCSP> part;
    int number = 0;
    QString text;
    bool ended = false;
    for (; !ended; ++line) {
        if (!ReadLine(file, line, text)) {
            line = -1;
            break;
        }
        if (text.startsWith(u'!')) continue;
        if (text.startsWith(u'[')) {
            // The break skips the increment, so the header of the next section is still unread for
            // the next call.
            if (section) break;
            section = std::make_unique<KxSCS>();
            section->SetName(SectionName(text));
            continue;
        }
        // Until a header is found everything is passed over; this also carries a call beyond a
        // line at which the previous one stopped.
        if (!section || text.length() <= kShortLine) continue;
        if (IsPartLine(text)) {
            EndPart(*section, part);
            part = std::make_unique<KxSCSP>();
            // The key fills columns 0 to 3 and the name starts at 14, matching the ten blanks
            // SaveDataSet puts between them.
            part->SetKey(text.left(4));
            part->SetName(text.mid(kNameColumn));
            number = 0;
            continue;
        }
        // A point line before any part line ends the section, which then has no parts and is
        // dropped below.
        if (!part) break;
        if (!AddPointLine(*part, number, text, m_types)) ended = true;
    }
    if (ended) --line; // the refused point line ends the section and stays for the next call
    if (!section) return 0;
    // The last part has no following part line to close it, so it joins here, before the count is
    // tested.
    EndPart(*section, part);
    if (section->GetProfileCount() == 0) return 0;
    set->SetName(section->GetName());
    // The set holds the section from here on; it is freed through DeleteData.
    set->SetData(section.release());
    return 1;
}

void KxProfileSCSCat::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    const KxSCS* section = SectionOf(set);
    if (!section || section->GetProfileCount() == 0) return;
    file.Write(QStringLiteral("[%1]").arg(set->GetName()));
    for (int i = 0; i < section->GetProfileCount(); ++i) {
        const KxSCSP* part = section->GetProfile(i);
        file.Write(part->GetKey() + QString(10, u' ') + part->GetName());
        const KxProfile* profile = part->GetProfile();
        for (std::int64_t k = 0; profile && k < profile->GetPointCount(); ++k) {
            bool fits = true;
            const QString pointLine = FormatPointLine(profile->GetPoint(k), &fits);
            // The first point that does not fit its columns or cannot be written ends the points
            // of this part; the next part still follows.
            if (!fits || !file.Write(pointLine)) {
                kxw::Trace(QStringLiteral("KxProfileSCSCat::SaveDataSet(): %s %s: point %d not written"),
                           set->GetName(), part->GetKey(), int(k));
                break;
            }
        }
    }
}

QString KxProfileSCSCat::FormatPointLine(const PTPROF& point, bool* fits)
{
    using namespace kxprofilescscat;
    // Each mask is as wide as its field, so the replacements never shift the columns behind them.
    // The blanks left at the end are cut off below.
    QString line(kLineLength, u' ');
    line.replace(kOffsetColumn, kOffsetWidth, QStringLiteral("#########.####"));
    int ok = SetDouble(point.offset, line, kOffsetColumn, kOffsetWidth);
    line.replace(kStationColumn, kStationWidth, QStringLiteral("########.#####"));
    ok &= SetDouble(0.0, line, kStationColumn, kStationWidth);
    line.replace(kElevationColumn, kElevationWidth, QStringLiteral("#######.#####"));
    ok &= SetDouble(point.elevation, line, kElevationColumn, kElevationWidth);
    line[kBarColumn] = u'|';
    const QString type = KxObjectTypes::ObjInfoToString(point.objInfo).left(kTypeWidth);
    line.replace(kTypeColumn, type.length(), type);
    if (fits) *fits = ok != 0;
    qsizetype end = line.length();
    while (end > 0 && line.at(end - 1) == u' ')
        --end;
    line.truncate(end);
    return line;
}

int KxProfileSCSCat::AddSection(std::unique_ptr<KxSCS> section)
{
    if (!section) return 0;
    const QString name = section->GetName();
    // AddDataSet takes a raw pointer; when it refuses, the section still belongs to this method
    // and is deleted here.
    KxSCS* data = section.release();
    if (!AddDataSet(name, GetDefaultScope(1), data, 1)) {
        DeleteData(data);
        return 0;
    }
    Activate(name, GetDefaultScope(1));
    return 1;
}

// Shows the set of this scope and hides those of the same name in other scopes. Returns 0 and
// changes no visibility when the scope has no such set.
int KxProfileSCSCat::Activate(const QString& name, int scope)
{
    GetNextDataSet(1, -1); // brings the visibility up to date before it is changed
    if (!GetDataSet(name, scope)) return 0;
    for (KxDataSet* set : GetDataSetsOfKey(name))
        set->SetVisible(set->GetScope() == scope ? 1 : 0);
    return 1;
}

int KxProfileSCSCat::StoreSection(const KxSCS& section, int scope)
{
    const QString& name = section.GetName();
    // Refusal and question both come before the first change, so either can return without undoing
    // anything.
    if (!CanReadFromScope(scope) || !CanWriteToScope(scope)) return RefuseScope(name, scope);
    KxDataSet* existing = GetDataSet(name, scope);
    if (existing && !AskReplace(name)) return 0;
    // Activate will hide the set shown until now; its scope is kept so that a failed save can show
    // it again.
    const KxDataSet* visible = GetDataSet(name, -1);
    const int previousScope = visible ? visible->GetScope() : -1;
    const int wasModified = GetModified();
    KxSCS* copy = section.Copy().release();
    KxSCS* old = nullptr;
    if (existing) {
        old = SectionOf(existing);
        // The old section must outlive SaveData, as it is put back on failure; only a successful
        // save deletes it.
        existing->SetData(copy);
        SetModified(1);
    } else if (!AddDataSet(name, scope, copy, 1)) {
        DeleteData(copy);
        return 0;
    }
    Activate(name, scope);
    if (SaveData()) {
        DeleteData(old);
        return 1;
    }
    // Not written: the catalogue goes back to what it held, so that the memory matches the files.
    if (existing)
        GetDataSet(name, scope)->SetData(old);
    else
        DeleteDataSet(name, scope, 0);
    DeleteData(copy);
    if (previousScope >= 0) Activate(name, previousScope);
    // Restored last, because putting the old state back should not leave the catalogue marked as
    // changed.
    SetModified(wasModified);
    return 0;
}

int KxProfileSCSCat::RefuseScope(const QString& name, int scope)
{
    Feedback().Ask(Module(), 0, kxprofilescscat::kErrorPicture, 0, kxprofilescscat::kReadOnlyText, name,
                   GetFileName(scope));
    return 0;
}

int KxProfileSCSCat::AskReplace(const QString& name)
{
    const std::int64_t answer =
        Feedback().Ask(Module(), 0, kxprofilescscat::kQuestionPicture, 0, kxprofilescscat::kReplaceText, name);
    // Only the answer 1 replaces; with any other value StoreSection leaves the stored section
    // alone.
    return answer == 1 ? 1 : 0;
}
