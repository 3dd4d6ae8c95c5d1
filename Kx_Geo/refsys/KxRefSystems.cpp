// The reference-system table: built-in systems, the data-set files "RefsysX.DAT", temporary systems, and the
// old file "RefSys.DAT" with its R-nn numbers.

#include "refsys/KxRefSystems.h"

#include "files/KxFile.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxOldRefSysFile.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystem.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{
// Fills a keyed table of reference systems and resolves names, parameter sets and old R-nn numbers
// to entries in it. Load binds the built-in definitions to the table's own ellipsoids, reads the
// data-set files, adds the built-ins in scope 0 and then reads the old file into m_old. Entries of
// m_old stay outside the table until Adopt copies one in, which happens when AddSystem or
// GetOldSystem needs it. Both paths look for an equal stored system first, so repeated requests
// share one entry. Systems point into the ellipsoid table, so that table has to exist before
// anything is read and must outlive the systems.
constexpr unsigned kRefSysHelp = 23220;
constexpr unsigned kRefSysPicture = 1095;
} // namespace

// The feedback pointer is kept but not owned, so a non-null object must live as long as the table.
KxRefSystems::KxRefSystems(KxFeedback* feedback)
    : KxRecordTable({.fileName = QStringLiteral("RefsysX.DAT"), .feedback = feedback}),
      m_ellipsoids(std::make_unique<KxEllipsoids>(feedback)), m_feedback(feedback)
{
    SetTempScope();
    SetIgnoreCase(1);
}

// Defined here and not in the header because the unique_ptr members need the complete KxEllipsoids
// and KxRefSystem types to delete them.
KxRefSystems::~KxRefSystems() = default;

// Each line holds the name, the ellipsoid key and seven transformation numbers, separated by "|".
// A number must be unique and not 0: FindByNumber stops at the first match and treats 0 as no
// number. Numbers need not follow the order of the list. The Irland and Nordirland entries (102
// and 107) have the same ellipsoid and parameters, so only name and number tell them apart.
const std::vector<KxRefSystems::BuiltIn>& KxRefSystems::BuiltInSystems()
{
    static const std::vector<BuiltIn> systems = {
        {8, "World Geodetic System 1984|15|0.000|0.000|0.000|0.000|0.000|0.000|0.000"},
        {7, "World Geodetic System 1972|13|0.000|0.000|4.500|0.000|0.000|0.000|0.000"},
        {2, "ETRS89|14|0.000|0.000|0.000|0.000|0.000|0.000|0.000"},
        {6, "European Datum 1979 (RETRIG)|7|-86.000|-98.000|-119.000|0.000|0.000|0.000|0.000"},
        {1, "Deutschland - DHDN 2001|1|598.100|73.700|418.200|6.700|-0.202|-0.045|2.455"},
        {10, "Deutschland - DHDN Nord|1|590.500|69.500|411.600|8.300|0.796|0.052|3.601"},
        {11, "Deutschland - DHDN Mitte|1|584.800|67.000|400.300|10.290|-0.105|-0.013|2.378"},
        {12, "Deutschland - DHDN Süd|1|597.100|71.400|412.100|7.580|-0.894|-0.068|1.563"},
        {13, "Deutschland - RD/83 (Sachsen)|1|612.400|77.000|440.200|2.550|0.054|-0.057|2.797"},
        {14, "Deutschland - PD/83 (Thüringen)|1|599.400|72.400|419.200|6.460|0.063|0.022|2.723"},
        {4, "Deutschland - 42/83|9|24.900|-126.400|-93.200|1.010|0.063|0.247|0.041"},
        {5, "Deutschland - ED50|7|-86.400|-90.100|-118.400|0.500|0.000|0.000|0.276"},
        {21, "Belgien - BD72|7|-99.100|53.300|-112.500|-1.000|-0.419|0.830|-1.885"},
        {29, "Dänemark - ED50|7|-81.100|-89.400|-115.800|-0.540|-0.485|-0.024|-0.413"},
        {31, "Finnland - KKJ|7|-96.1|-82.400|-121.800|1.50|-4.80|-0.35|1.38"},
        {32, "Frankreich - NTF|3|-168.0|-60.0|320.00|0.00|0.00|0.00|0.00"},
        {35, "Großbritannien - OSGB36|6|446.40|-125.20|542.10|-20.49|-0.150|-0.247|-0.842"},
        {102, "Irland - IRELAND65|19|482.50|-130.60|564.60|8.15|1.042|0.214|0.631"},
        {103, "Italien - ROMA40 Halbinsel|7|-104.10|-49.10|-9.90|-11.68|-0.971|2.917|-0.714"},
        {105, "Italien - ROMA40 Sizilien|7|-50.20|-50.40|84.80|-28.08|0.690|2.012|-0.459"},
        {104, "Italien - ROMA40 Sardinien|7|-168.60|-34.00|38.60|-9.48|0.374|0.679|1.379"},
        {101, "Kroatien - HDKS|1|551.7|162.900|467.900|-4.82|-6.04|-1.96|11.38"},
        {106, "Luxemburg - LUREF|7|-193.00|13.70|-39.30|0.43|0.410|2.933|-2.688"},
        {48, "Niederlande - RD|1|565.24|50.01|465.66|4.0812|0.4069|-0.3507|1.8703"},
        {107, "Nordirland - IRELAND65|19|482.50|-130.60|564.60|8.15|1.042|0.214|0.631"},
        {54, "Norwegen - NGO48|18|278.30|93.00|474.50|6.21|-7.889|-0.050|6.610"},
        {55, "Österreich - MGI|1|577.300|90.100|463.900|2.42|-5.137|-1.474|-5.297"},
        {57, "Schweden - RT90|1|414.10|41.30|603.10|0.00|0.855|-2.141|7.023"},
        {58, "Schweiz - CH1903|1|674.000|15.000|405.000|0.00|0.00|0.00|0.00"},
        {59, "Schweiz - LV95|1|674.374|15.056|405.346|0.00|0.00|0.00|0.00"},
        {108, "Slowenien - D48|1|426.90|142.60|460.10|17.10|-4.91|-4.49|12.42"},
        {61, "Spanien - ED50-EST99|7|-131.00|-100.30|-163.40|9.39|1.244|0.020|1.144"},
        {109, "Spanien - ED50-ZNW99|7|-178.40|-83.20|-221.30|21.20|-0.540|0.532|0.126"},
        {110, "Spanien - ED50-BAL99|7|-181.50|-90.30|-187.20|17.57|-0.144|-0.492|0.394"},
        {111, "Türkei - ED50|7|-84.1|-101.8|-129.7|1.05|0.000|0.000|-0.468"},
        {100, "Australien - AGD66|10|-117.808|-51.536|137.784|-0.290|-0.303|-0.446|-0.234"},
        {20, "Australien - AGD84|10|-117.763|-51.510|139.061|-0.191|-0.292|-0.443|-0.277"},
        {51, "Nordamerika - NAD27-Kanada|2|-10.00|158.00|187.00|0.00|0.00|0.00|0.00"},
        {52, "Nordamerika - NAD83-Kanada|14|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {113, "Qatar - QND95|7|-119.424|-303.661|-11.003|3.657|-1.164|-0.174|-1.096"},
        {112, "Deutschland - DB_REF|1|584.9636|107.7175|413.8067|7.99224|-1.1155|-0.2824|3.1385"},
        {114, "Argentinien - POSGAR 2007|14|0.000|0.000|0.000|0.000|0.000|0.000|0.000"},
        {115, "Chile - SIRGAS 2016|14|0.000|0.000|0.000|0.000|0.000|0.000|0.000"},
    };
    return systems;
}

// Lets callers ask without testing for null, as a table made without feedback falls back to the
// silent one.
KxFeedback& KxRefSystems::Feedback() const
{
    return m_feedback ? *m_feedback : KxFeedback::Silent();
}

void KxRefSystems::SetEllipsoids(KxEllipsoids* ellipsoids)
{
    // reset deletes the table held so far, and systems still pointing into it would dangle. Call
    // ReleaseEllipsoids first if those systems live on, and do not pass the pointer this object
    // already owns, since it would be deleted while still in use.
    m_ellipsoids.reset(ellipsoids);
}

// Visits the record of each data set in every scope until the visitor returns false; data sets
// without a record are skipped. The visitor must not add or delete data sets, because the loop
// holds a position in the table.
template <class F>
void KxRefSystems::ForEachSystem(F&& visit)
{
    for (const auto& [key, set] : GetDataSets())
        if (KxRefSystem* system = RecordOf(&set); system && !visit(system))
            return;
}

KxRefSystem* KxRefSystems::CopyRecord(const KxRefSystem& system) const
{
    return system.Clone();
}

int KxRefSystems::CompareRecords(const KxRefSystem& a, const KxRefSystem& b) const
{
    return a.Compare(&b, true, true);
}

QString KxRefSystems::RecordKey(const KxRefSystem& system) const
{
    return system.GetName();
}

// A null result means that the line gives no record. The system is bound to this table's
// ellipsoids while it is parsed, hence the test for m_ellipsoids before anything else.
std::unique_ptr<KxRefSystem> KxRefSystems::ReadRecord(const QString& line, int scope)
{
    if (!m_ellipsoids || line.size() < 4)
        return nullptr;
    auto system = std::make_unique<KxRefSystem>(line, *m_ellipsoids);
    if (!system->IsValid())
        return nullptr;
    system->SetScope(scope);
    return system;
}

void KxRefSystems::SaveRecord(KxFile& file, KxRefSystem& system)
{
    // Standard systems come from the program itself at every load, so writing them would put a
    // second copy of each into the user's file.
    if (!system.IsStandard())
        file.Write(system.GetDefinition(true));
}

void KxRefSystems::SaveComment(KxFile& file, int)
{
    WriteCommentHead(file, 98, {kxrefsys::Text(23210), kxrefsys::Text(23211)}, {0}, true);
}

// Holds the parsed system without an ellipsoid pointer, because the list is shared by all tables
// while each table has its own ellipsoids. The key is kept beside it so that Load can find or add
// the right ellipsoid and bind a copy.
struct KxRefSystems::BuiltInRead
{
    int number;
    KxRefSystem system;
    QString ellipsoidKey;
};

const std::vector<KxRefSystems::BuiltInRead>& KxRefSystems::BuiltInsRead()
{
    // Read once: every table binds them to its own ellipsoids.
    static const std::vector<BuiltInRead> systems = [] {
        std::vector<BuiltInRead> read;
        for (const BuiltIn& builtIn : BuiltInSystems()) {
            QString key;
            // The definitions contain umlauts, as in "Süd" or "Türkei", so they have to be decoded
            // as UTF-8.
            KxRefSystem system = KxRefSystem::Unbound(QString::fromUtf8(builtIn.definition), &key);
            read.push_back({builtIn.number, std::move(system), std::move(key)});
        }
        return read;
    }();
    return systems;
}

void KxRefSystems::Load(const TraceSink& trace)
{
    if (m_loaded)
        return;
    const auto traceLine = [&trace](const QString& text) {
        if (trace)
            trace(text);
    };
    traceLine(QStringLiteral("KxRefSystems::Load()- Start"));
    traceLine(QStringLiteral("KxRefSystems::Load()- pEllipsoids = %1")
                  .arg(reinterpret_cast<quintptr>(m_ellipsoids.get()), 0, 16));
    // Returns without setting m_loaded, so a later call can still load once SetEllipsoids has
    // supplied a table.
    if (!m_ellipsoids)
        return;
    std::vector<std::unique_ptr<KxRefSystem>> working;
    // The comment of a built-in system without its own, looked up in the string table once for all of them.
    QString standardComment;
    for (const BuiltInRead& builtIn : BuiltInsRead()) {
        KxEllipsoid* ellipsoid = m_ellipsoids->FindOrAdd(builtIn.ellipsoidKey);
        auto system = std::make_unique<KxRefSystem>(builtIn.system.Bound(ellipsoid));
        system->SetNumber(builtIn.number);
        if (!system->HasComment()) {
            if (standardComment.isNull())
                standardComment = kxrefsys::Text(23214);
            system->SetComment(standardComment);
        }
        working.push_back(std::move(system));
    }
    traceLine(QStringLiteral("KxRefSystems::Load() - %1 Standard systems defined").arg(working.size()));
    LoadData(0);
    SetModified(0);
    traceLine(QStringLiteral("KxRefSystems::Load() - After LoadData()"));
    // The built-ins enter the table only after LoadData has read the files.
    for (auto& system : working) {
        system->SetScope(0);
        AddRecord(std::move(system), 0);
    }
    traceLine(QStringLiteral("KxRefSystems::Load() - Standard systems added"));
    InitOldCache();
    traceLine(QStringLiteral("KxRefSystems::Load() - After InitOldCache()"));
    // Cleared again after the built-ins were added, so that a freshly loaded table does not count
    // as changed by the user.
    SetModified(0);
    m_loaded = true;
}

// Tries the given name, then "-1", "-2" and so on, until it finds an equal system or a name that
// is not reserved. Example: "X" exists in scope 0 with other parameters. The first call moves on
// to "X-1" and adds it as temporary; a second call with the same values again passes "X", finds
// the equal "X-1" and returns it with `created` 0.
KxRefSystem* KxRefSystems::AddSystem(const QString& name, const QString& ellipsoidKey, const double shifts[3],
                                     const double rotations[3], double scale, int* created, bool showMessage)
{
    int createdFlag = 0;
    int* const createdOut = created ? created : &createdFlag;
    auto system = std::make_unique<KxRefSystem>();
    system->SetName(name);
    system->SetShifts(shifts);
    system->SetRotations(rotations, 0, false);
    system->SetScale(scale, false);
    system->SetEllipsoid(m_ellipsoids ? m_ellipsoids->FindOrAdd(ellipsoidKey) : nullptr);
    const QString given = system->GetName();
    QString current = given;
    for (int n = 0;;) {
        bool reserved = false;
        for (KxDataSet* set : GetDataSetsOfKey(current)) {
            KxRefSystem* stored = RecordOf(set);
            if (stored && stored->Compare(system.get(), true, true) == 0) {
                *createdOut = 0;
                return stored;
            }
            // Only standard and temporary data sets reserve a name. A different system of that
            // name in one of the file scopes does not, as the new one goes into the temporary
            // scope and does not collide with it there.
            reserved = reserved || set->GetScope() == 0 || set->GetScope() == kTempScope;
        }
        if (const KxRefSystem* old = FindOldEqual(system.get())) {
            *createdOut = 1;
            return Adopt(old);
        }
        if (!reserved)
            break;
        current = given + QStringLiteral("-%1").arg(++n);
        // The comparisons in the next round include the name, so the candidate has to carry the
        // new one.
        system->SetName(current);
    }
    if (current != given && showMessage)
        Feedback().Ask(kxrefsys::Module(), kRefSysHelp, kRefSysPicture, 0, 23200u, given, current);
    system->SetScope(kTempScope);
    KxRefSystem* raw = system.release();
    // The data set owns the system once it has been added; after a failed call it still belongs to
    // this method and is deleted here.
    if (!AddTempDataSet(current, raw, 1)) {
        delete raw;
        *createdOut = 0;
        return nullptr;
    }
    *createdOut = 1;
    return raw;
}

// The line is parsed only to get its numbers; name and ellipsoid key are taken from the first two
// fields. A comment in the line is not passed on to the new system.
KxRefSystem* KxRefSystems::AddDefinition(const QString& line)
{
    if (!m_ellipsoids)
        return nullptr;
    const KxRefSystem parsed(line, *m_ellipsoids);
    double shifts[3], rotations[3];
    parsed.GetShifts(shifts);
    const double scale = parsed.GetRotations(rotations, 0, false, false);
    return AddSystem(line.section(u'|', 0, 0), line.section(u'|', 1, 1), shifts, rotations, scale, nullptr, true);
}

KxRefSystem* KxRefSystems::FindByNumber(int number)
{
    KxRefSystem* found = nullptr;
    // Adopted systems carry number 0, so a search for 0 would return an arbitrary one of them.
    if (number == 0)
        return found;
    ForEachSystem([&](KxRefSystem* system) {
        if (system->GetNumber() != number)
            return true;
        found = system;
        return false;
    });
    return found;
}

KxRefSystem* KxRefSystems::FindStandardByName(const QString& name)
{
    KxRefSystem* found = nullptr;
    ForEachSystem([&](KxRefSystem* system) {
        // A number other than 0 serves as the mark of a standard system. The name comparison is
        // case-sensitive, although the table itself is set to ignore case.
        if (system->GetNumber() == 0 || system->GetName() != name)
            return true;
        found = system;
        return false;
    });
    return found;
}

QString KxRefSystems::GetDefinitionOf(int number)
{
    const KxRefSystem* system = FindByNumber(number);
    return system ? system->GetDefinition(false) : QString();
}

std::unique_ptr<KxRefSystems> KxRefSystems::CreateCopy()
{
    auto copy = std::make_unique<KxRefSystems>(m_feedback);
    // Drops the ellipsoid table that the constructor has just made. The copied systems point into
    // the source's ellipsoids, so the source must keep them alive until they are handed over.
    copy->SetEllipsoids(nullptr);
    copy->Copy(*this);
    // Taken over so that Load on the copy does not add the built-in systems a second time. The old
    // list is not copied.
    copy->m_loaded = m_loaded;
    copy->SetModified(0);
    return copy;
}

// ---- The old file ----------------------------------------------------------------------------------------

void KxRefSystems::InitOldCache()
{
    // m_oldScope doubles as the state of the old file: -1 means not looked for yet, 0 that none
    // was found, and any other value is the scope it was found in. Without ellipsoids or an
    // installation it stays -1, so a later call tries again.
    if (m_oldScope != -1 || !m_ellipsoids || !KxServices::IsInstalled())
        return;
    const KxOldRefSysFile old = KxOldRefSysFile::Find();
    if (old.path.isEmpty()) {
        m_oldScope = 0;
        return;
    }
    ReadOldLines(old.lines, old.path, old.scope);
}

void KxRefSystems::ReadOldLines(const QStringList& lines, const QString& path, int scope)
{
    m_oldPath = path;
    m_oldScope = scope;
    if (!m_ellipsoids)
        return;
    // Must come before the loop, since FromOldLine looks up each system's ellipsoid in this table.
    if (!m_ellipsoids->IsFileRead())
        m_ellipsoids->LoadFileEllipsoidsFrom(lines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.size() <= 3 || (line[0] != u'R' && line[0] != u'r') || line[1] != u'-')
            continue;
        // A "+" as the 64th character announces a continuation: the next line is appended whole
        // and skipped by the loop, so it is not read as a system of its own.
        if (line.size() > 63 && line[63] == u'+' && i + 1 < lines.size())
            line += lines[++i];
        std::unique_ptr<KxRefSystem> system(KxRefSystem::FromOldLine(line, *m_ellipsoids));
        if (system->GetName().isEmpty())
            continue;
        system->SetComment(kxrefsys::Text(23216));
        // Scope -1 marks a system that lies in no data set; Adopt gives its copy a real scope.
        system->SetScope(-1);
        m_old.push_back(std::move(system));
    }
}

KxRefSystem* KxRefSystems::GetOldAt(int index) const
{
    if (index < 0 || index >= GetOldCount())
        throw std::out_of_range("KxRefSystems::GetOldAt");
    return m_old[static_cast<std::size_t>(index)].get();
}

KxRefSystem* KxRefSystems::FindOldByNumber(int number) const
{
    for (const auto& old : m_old)
        if (old->GetNumber() == number)
            return old.get();
    return nullptr;
}

KxRefSystem* KxRefSystems::FindOldEqual(const KxRefSystem* system) const
{
    for (const auto& old : m_old)
        if (old->Compare(system, true, false) == 0)
            return old.get();
    return nullptr;
}

// The comparison is case-sensitive, and an empty text gives 0. Example: "ED50" and "RD50" share
// "D50", so the result is 3.
int KxRefSystems::CommonLength(const QString& a, const QString& b)
{
    // Longest common substring by dynamic programming over one row.
    if (a.isEmpty() || b.isEmpty())
        return 0;
    std::vector<int> row(static_cast<std::size_t>(b.size()) + 1, 0);
    int best = 0;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = 0;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // row[j] is the length of the common run ending at a[i - 1] and b[j - 1]. It extends
            // the run one step back in both texts, whose length the previous pass left in row[j -
            // 1]. That cell is already overwritten, so its old value travels along in `diagonal`.
            const int above = row[static_cast<std::size_t>(j)];
            row[static_cast<std::size_t>(j)] = a[i - 1] == b[j - 1] ? diagonal + 1 : 0;
            best = std::max(best, row[static_cast<std::size_t>(j)]);
            diagonal = above;
        }
    }
    return best;
}

// Example: for an old system "Nordirland" equal in values to built-ins 102 and 107, "Irland -
// IRELAND65" shares "rland" (5) and "Nordirland - IRELAND65" shares 10, so 107 wins. The limit is
// 10 / 3 = 3 characters, which 10 passes.
KxRefSystem* KxRefSystems::FindBestMatch(const KxRefSystem* system)
{
    InitOldCache();
    KxRefSystem* exact = nullptr;
    KxRefSystem* similar = nullptr;
    KxRefSystem* sameNumber = nullptr;
    int bestLength = -1;
    ForEachSystem([&](KxRefSystem* stored) {
        if (stored->Compare(system, true, true) == 0) {
            exact = stored;
            return false;
        }
        if (stored->Compare(system, false, true) != 0)
            return true;
        const int length = CommonLength(stored->GetName(), system->GetName());
        // Strictly greater, so among equally similar names the first one visited is kept.
        if (length > bestLength) {
            bestLength = length;
            similar = stored;
        }
        if (stored->GetNumber() == system->GetNumber())
            sameNumber = stored;
        return true;
    });
    if (exact)
        return exact;
    // When nothing fitted, bestLength is still -1 and lies below any limit; sameNumber is then
    // null, which gives the result for no match. sameNumber holds only systems whose values fit,
    // so an equal number alone is not enough.
    if (bestLength < static_cast<int>(system->GetName().size()) / 3)
        return sameNumber;
    return similar;
}

KxRefSystem* KxRefSystems::Adopt(const KxRefSystem* old)
{
    if (KxRefSystem* match = FindBestMatch(old))
        return match;
    if (!m_ellipsoids || !old->GetEllipsoid())
        return nullptr;
    std::unique_ptr<KxRefSystem> copy(old->Clone());
    copy->SetEllipsoid(m_ellipsoids->FindOrAddMatch(old->GetEllipsoid()));
    // The old number must not enter the table, where FindByNumber could confuse it with a standard
    // system's number. Old numbers are looked up in m_old instead.
    copy->SetNumber(0);
    int target = m_oldScope;
    // A standard system has the same number and a similar name, yet FindBestMatch did not accept
    // it. The user is told, and the copy goes into the temporary scope instead of a file scope.
    // Similar means that more than half of the shorter name is shared: for names of 6 and 10
    // characters a common run of at least 4 is needed.
    if (const KxRefSystem* standard = FindByNumber(old->GetNumber())) {
        const int shorter = static_cast<int>(std::min(standard->GetName().size(), old->GetName().size()));
        if (CommonLength(standard->GetName(), old->GetName()) > shorter / 2) {
            Feedback().Ask(kxrefsys::Module(), kRefSysHelp, kRefSysPicture, 0, 23207u, m_oldPath, old->GetNumber(),
                           old->GetNumber());
            target = kTempScope;
        }
    }
    // Climbs from the old file's scope to the first writable one and ends at the temporary scope
    // if there is none. Example: from scope 1, with only 2 writable, the target becomes 2 and
    // message 23208 names both scopes.
    while (target < kTempScope && !CanWriteToScope(target))
        ++target;
    if (target < kTempScope && target != m_oldScope)
        Feedback().Ask(kxrefsys::Module(), kRefSysHelp, kRefSysPicture, 0, 23208u, old->GetNumber(),
                       kxrefsys::TextPart(23213, m_oldScope - 1), kxrefsys::TextPart(23213, target - 1));
    copy->SetScope(target);
    const QString name = copy->GetName();
    KxRefSystem* raw = copy.release();
    const int added = target == kTempScope ? AddTempDataSet(name, raw, 1) : AddDataSet(name, target, raw, 1);
    if (!added) {
        delete raw;
        // If the data set could not be added, the caller gets what the table holds under that name
        // and scope, which may be null.
        return static_cast<KxRefSystem*>(GetData(name, target));
    }
    return raw;
}

// The old list is asked before the table because an R-nn number belongs to the old file's own
// numbering. A standard system of that number stands in, with a message, only if the old file
// lacks it.
KxRefSystem* KxRefSystems::GetOldSystem(int number)
{
    InitOldCache();
    KxRefSystem* old = FindOldByNumber(number);
    if (!old) {
        if (KxRefSystem* standard = FindByNumber(number)) {
            Feedback().Ask(kxrefsys::Module(), kRefSysHelp, kRefSysPicture, 0, 23205u, m_oldPath, number,
                           standard->GetName());
            return standard;
        }
        Feedback().Ask(kxrefsys::Module(), kRefSysHelp, kRefSysPicture, 0, 23206u, m_oldPath, number);
        return nullptr;
    }
    const KxEllipsoid* ellipsoid = old->GetEllipsoid();
    if (!ellipsoid) {
        Feedback().Ask(kxrefsys::Module(), kRefSysHelp, kRefSysPicture, 0, 23204u, old->GetName(), m_oldPath);
        return nullptr;
    }
    // Two ellipsoids were defined wrongly in old files: Australian National and Bessel Norway.
    int replacementNumber = 0;
    const double a = ellipsoid->GetMajorAxis();
    // The tolerances are 0.001 on the axis and 1e-12 on the flattening, whose value corresponds to
    // 1 / 298.25. The second case tests both axes and leaves the flattening out.
    if (std::fabs(a - 6378187.0) <= 0.001 && std::fabs(ellipsoid->GetFlattening() - 0.003352891869237217) <= 1e-12)
        replacementNumber = 10;
    else if (std::fabs(a - 6377492.077) <= 0.001 && std::fabs(ellipsoid->GetMinorAxis() - 6356079.0) <= 0.001)
        replacementNumber = 18;
    // If the table lacks the replacement, the index is -1 and no question is asked; the system
    // goes on with its old ellipsoid.
    const int index = replacementNumber && m_ellipsoids ? m_ellipsoids->FindByNumber(replacementNumber) : -1;
    if (index >= 0) {
        KxEllipsoid* replacement = m_ellipsoids->GetAt(index);
        const std::int64_t answer = Feedback().Ask(
            kxrefsys::Module(), kRefSysHelp, 1105, 0, 23203u, old->GetName(), m_oldPath, a,
            1.0 / ellipsoid->GetFlattening(), ellipsoid->GetName(), replacement->GetMajorAxis(),
            1.0 / replacement->GetFlattening(), replacement->GetName());
        // -2 puts the replacement into the entry of m_old itself, so later calls for this number
        // start from the corrected ellipsoid. 1 keeps the old ellipsoid, and any other answer
        // gives up without a system.
        if (answer == -2)
            old->SetEllipsoid(replacement);
        else if (answer != 1)
            return nullptr;
    }
    if (KxRefSystem* match = FindBestMatch(old))
        return match;
    return Adopt(old);
}
