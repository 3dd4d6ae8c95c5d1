/*
 * Answers the drawing library's questions about reference systems from a KxRefSystems table,
 * converting between table entries and plain KxDatumSystem values. The lookups load the table
 * themselves, so callers need no preparation. Special transformations come from a pool that is
 * created at the first request and kept until DropPool(); they are addressed by their index in it.
 * Install() places one link over the process's table, and Installed() finds it again by its type.
 */
#include "datumtrans/KxRefSysTableLink.h"

#include "datumtrans/KxDatumTrans.h"
#include "datumtrans/KxDatumTransPool.h"
#include "datumtrans/KxTransDatumOf.h"
#include "epsg/KxEpsgDatabase.h"
#include "files/KxFolders.h"
#include "obs/KxEarthParams.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <memory>

namespace
{
constexpr unsigned kLinkHelp = 0;
constexpr unsigned kLinkPicture = 0;

/// The table entry of the values' definition fields, for comparing (not stored).
std::unique_ptr<KxRefSystem> LinkEntryOf(const KxDatumSystem& system, KxEllipsoids& ellipsoids)
{
    // The entry is built from the definition fields alone and belongs to the caller; the table
    // does not change.
    return std::make_unique<KxRefSystem>(system.GetDefinition(), ellipsoids);
}
} // namespace

KxRefSysTableLink::KxRefSysTableLink(KxRefSystems& table, KxFeedback& feedback) : m_table(table), m_feedback(feedback)
{}

KxRefSysTableLink::~KxRefSysTableLink() = default;

// Copies everything into a value that no longer depends on the entry. An entry without an
// ellipsoid leaves the axis and the eccentricity at their defaults, and the scale is the return
// value of GetRotations().
KxDatumSystem KxRefSysTableLink::ValuesOf(const KxRefSystem& system)
{
    KxDatumSystem values;
    values.name = system.GetName();
    values.ellipsoidName = system.GetEllipsoidKey();
    if (const KxEllipsoid* ellipsoid = system.GetEllipsoid()) {
        values.a = ellipsoid->GetMajorAxis();
        values.secondEccSq = ellipsoid->GetEccentricitySq(2);
    }
    double shifts[3], rotations[3];
    system.GetShifts(shifts);
    values.scale = system.GetRotations(rotations, 0, false, false);
    for (int i = 0; i < 3; ++i)
        values.shifts[i] = shifts[i], values.rotations[i] = rotations[i];
    values.comment = system.GetComment();
    return values;
}

// Searches by the defining parameters and not by the name, and creates an entry only when nothing
// matches. On success the caller's values are replaced by those of the entry, so the name may come
// back changed; `added` is set in that case too, not just for a new entry. On failure both
// arguments stay as they were.
bool KxRefSysTableLink::FindOrAdd(KxDatumSystem& system, bool* added)
{
    m_table.Load();
    KxEllipsoids* ellipsoids = m_table.GetEllipsoids();
    if (!ellipsoids) return false;
    const std::unique_ptr<KxRefSystem> wanted = LinkEntryOf(system, *ellipsoids);
    if (!wanted->IsValid()) return false;
    const QString name = system.name;
    KxRefSystem* found = m_table.FindBestMatch(wanted.get());
    int created = 0;
    if (!found) {
        double shifts[3], rotations[3];
        wanted->GetShifts(shifts);
        const double scale = wanted->GetRotations(rotations, 0, false, false);
        found = m_table.AddSystem(name, system.ellipsoidName, shifts, rotations, scale, &created, true);
    }
    if (!found || !found->IsValid()) return false;
    *added = created != 0 || found->GetName() != name;
    system = ValuesOf(*found);
    return true;
}

bool KxRefSysTableLink::GetByNumber(int number, KxDatumSystem& system)
{
    m_table.Load();
    const KxRefSystem* found = m_table.GetOldSystem(number);
    if (!found || !found->IsValid()) return false;
    system = ValuesOf(*found);
    return true;
}

// The system passed in is not changed, and the answer to the message is not evaluated.
bool KxRefSysTableLink::AskForSystem(KxDatumSystem&)
{
    // The choice itself is a dialog of the user interface; the computation reports that none could be assigned.
    m_feedback.Ask(kxrefsys::Module(), kLinkHelp, kLinkPicture, 0, 23201u);
    return false;
}

int KxRefSysTableLink::CheckEarthRadius(double radius, const KxDatumSystem& system)
{
    m_table.Load();
    KxEllipsoids* ellipsoids = m_table.GetEllipsoids();
    // Without ellipsoids the check still runs, with null in place of the ellipsoid.
    if (!ellipsoids) return KxEarthParams::CheckEarthRadius(radius, nullptr, m_feedback);
    const std::unique_ptr<KxRefSystem> entry = LinkEntryOf(system, *ellipsoids);
    return KxEarthParams::CheckEarthRadius(radius, entry->GetEllipsoid(), m_feedback);
}

bool KxRefSysTableLink::GetEpsgDefinition(int crsCode, int operationCode, KxDatumSystem& system, int* code, double p[6])
{
    // A path given through SetEpsgDatabase() takes precedence; the data folder is asked only when
    // none was set.
    QString path = m_epsgPath;
    if (path.isEmpty()) {
        KxFolders* folders = KxServices::Get().GetFolders();
        if (!folders) return false;
        path = folders->GetDatFolder(1) + QStringLiteral("EPSG.mdb");
    }
    KxEpsgDatabase database(path);
    QString message;
    if (database.GetDefinition(QString::number(crsCode), QString::number(operationCode), system, code, p, &message))
        return true;
    // The database may fail without giving a text; the user then gets no note and the caller sees
    // only false.
    if (!message.isEmpty()) m_feedback.Note(QStringLiteral("Datum"), message);
    return false;
}

int KxRefSysTableLink::SpecialTransform(int number, const KxDatum& source, const double in[3], const KxDatum& target,
                                        double out[3], bool sourceSide)
{
    // Testing for a negative number first means that such a call does not load the pool.
    if (number < 0 || number >= Pool().GetCount()) return 0;
    KxDatumTrans* transformation = Pool().GetAt(number);
    KxTransDatumOf from(source, m_table), to(target, m_table);
    double a[3] = {in[0], in[1], in[2]}, b[3] = {0.0, 0.0, in[2]};
    // The point goes from `source` to `target` either way. With sourceSide false, `target` is the
    // transformation's own side A, so the pairs are swapped and it runs backward: it reads a and
    // writes b.
    const int done = sourceSide ? transformation->Transform(a, from, b, to, true, {})
                                : transformation->Transform(b, to, a, from, false, {});
    // The height passes through unchanged. This is also written after a failure, when b may still
    // hold its zeros, so the caller must test the result before using out.
    out[0] = b[0], out[1] = b[1], out[2] = in[2];
    return done;
}

// The table is loaded before the pool is built over it. The pool keeps working with this link's
// table and feedback.
KxDatumTransPool& KxRefSysTableLink::Pool()
{
    m_table.Load();
    if (!m_pool) m_pool = std::make_unique<KxDatumTransPool>(nullptr, &m_table, &m_feedback);
    return *m_pool;
}

void KxRefSysTableLink::DropPool()
{
    // References to the pool or its transformations obtained earlier become invalid here, and
    // indexes may differ after the next load.
    m_pool.reset();
}

QString KxRefSysTableLink::SpecialTransName(int number)
{
    return number >= 0 && number < Pool().GetCount() ? Pool().GetAt(number)->GetName() : QString();
}

void KxRefSysTableLink::ReportSpecialTrans(int number, const KxDatum& source, const KxDatum& target,
                                           KxReports& reports)
{
    if (number < 0 || number >= Pool().GetCount()) return;
    KxTransDatumOf from(source, m_table), to(target, m_table);
    Pool().GetAt(number)->Report(from, to, reports);
}

void KxRefSysTableLink::SetCommentIfNone(const QString& name, const QString& comment)
{
    // Several entries can share the key; each one without a comment receives it, and existing
    // comments are kept.
    for (KxDataSet* set : m_table.GetDataSetsOfKey(name)) {
        auto* system = static_cast<KxRefSystem*>(set->GetData());
        if (system && !system->HasComment()) system->SetComment(comment);
    }
}

KxRefSystems& KxRefSysTableLink::ProcessTable()
{
    static KxRefSystems table;
    return table;
}

void KxRefSysTableLink::Install()
{
    // The table is created before the link that refers to it, so at program end it is destroyed
    // after the link. Further calls install the same link again, with its pool and database path.
    KxRefSystems& table = ProcessTable();
    static KxRefSysTableLink link(table, table.Feedback());
    KxRefSysLink::Install(&link);
}

KxRefSystems* KxRefSysTableLink::InstalledTable()
{
    KxRefSysTableLink* link = Installed();
    return link ? &link->m_table : nullptr;
}

KxRefSysTableLink* KxRefSysTableLink::Installed()
{
    // The cast gives null when no link is installed or when it is of another type.
    return dynamic_cast<KxRefSysTableLink*>(KxRefSysLink::Get());
}
