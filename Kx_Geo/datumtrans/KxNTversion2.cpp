/*
 * Shifts points between two datums through an NTv2 grid, in three steps: projected to geographic
 * coordinates on the side the point comes from, the grid shift in degrees, then geographic to
 * projected on the other side. The constructors only search for the grid file and set m_kind when
 * the transformation can be used; opening the file waits for the first point. Transform() and
 * ShiftLonLat() both pass through CheckIntegrity(), which keeps its result in m_checkState, so a
 * failed check is neither repeated nor reported again. FindGridFile() also sets m_binary, which
 * the opening of the grid relies on.
 */
#include "datumtrans/KxNTversion2.h"

#include "datumtrans/KxTransDatum.h"
#include "files/KxFolders.h"
#include "platform/KxTrace.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QFileInfo>

KxNTversion2::KxNTversion2(const QString& definition, KxFolders* folders, KxFeedback* feedback)
    : KxDatumTrans(feedback, folders)
{
    // The definition must be read first, because it supplies the m_fileName searched for in the
    // next step. A built-in transformation without its grid is left without the kind and without a
    // message.
    ReadFileDefinition(definition);
    if (!FindGridFile(m_fileName).isEmpty())
        m_kind = kNTv2;
}

// A user entry gets the kind only when three things hold: the grid file is found, the table can
// supply ellipsoids, and both definition lines give valid systems. Only a missing file is reported
// here; in the other cases m_kind is silently left unset.
KxNTversion2::KxNTversion2(const QString& name, const QString& sourceDefinition, const QString& targetDefinition,
                           const QString& fileName, const QString& area, KxFolders* folders, KxRefSystems* table,
                           KxFeedback* feedback)
    : KxDatumTrans(feedback, folders)
{
    m_name = name;
    m_fileName = fileName;
    SetArea(area.split(u'|'), 0);
    if (FindGridFile(fileName).isEmpty()) {
        Error(24930, fileName, name);
        return;
    }
    if (!table || !table->GetEllipsoids())
        return;
    m_sourceSystem = std::make_unique<KxRefSystem>(sourceDefinition, *table->GetEllipsoids());
    m_targetSystem = std::make_unique<KxRefSystem>(targetDefinition, *table->GetEllipsoids());
    if (m_sourceSystem->IsValid() && m_targetSystem->IsValid())
        m_kind = kNTv2;
}


// Any folder part of the name is dropped before the search. For "sub/a.b.gsa" the search is for
// "a.b.gsa" and then for "a.b.GSB", since completeBaseName() cuts only the last extension. The
// call changes m_binary according to which search succeeds and leaves it alone when neither does.
QString KxNTversion2::FindGridFile(const QString& fileName)
{
    KxFolders* folders = Folders();
    if (!folders)
        return QString();
    const QFileInfo info(fileName);
    int index = -1;
    QString found = folders->SearchDatFile(info.fileName(), 1, 1, &index);
    if (!found.isEmpty()) {
        m_binary = false;
        return found;
    }
    found = folders->SearchDatFile(info.completeBaseName() + QStringLiteral(".GSB"), 1, 1, &index);
    if (!found.isEmpty())
        m_binary = true;
    return found;
}

int KxNTversion2::CheckIntegrity()
{
    if (m_checkState != 0)
        return m_checkState;
    // Failure is recorded before the work starts, so each early return below leaves the state at
    // 1; only a grid opened without a problem raises it to 2.
    m_checkState = 1;
    const QString path = FindGridFile(m_fileName);
    if (path.isEmpty()) {
        if (Folders())
            Error(24930, m_fileName, m_name);
        return m_checkState;
    }
    m_fileName = path;
    // m_binary is the value the FindGridFile() call above has just set, so the search has to come
    // before the opening.
    const KxNTv2Grid::Problem problem = m_grid.Open(path, m_binary);
    for (const KxNTv2Grid::SubGrid& g : m_grid.GetSubGrids())
        kxw::Trace(QStringLiteral("KxNTversion2.CheckIntegrity: FileName=%s SubGrid=%s FirstNode=%Id Count=%Id%s"), path,
                   g.name, g.firstRecord, g.count, m_binary ? QStringLiteral(" (binary)") : QString());
    kxw::Trace(QStringLiteral("KxNTversion2.CheckIntegrity: FileName=%s Loaded=%Id NumSubGrid=%Id"), path,
               static_cast<std::int64_t>(m_grid.GetSubGrids().size()), static_cast<std::int64_t>(m_grid.GetNumFile()));
    switch (problem) {
    case KxNTv2Grid::Problem::None:
        m_checkState = 2;
        break;
    case KxNTv2Grid::Problem::NotSeconds:
        WriteError(kxw::Format(kxdatumtrans::Text(24932), path, m_name) + QStringLiteral(" (GS_TYPE)"));
        break;
    default:
        WriteError(kxw::Format(kxdatumtrans::Text(24933), path, m_name) + QStringLiteral(" (%1)").arg(m_grid.GetField()));
        break;
    }
    return m_checkState;
}

bool KxNTversion2::ShiftLonLat(double& lon, double& lat, bool forward)
{
    if (CheckIntegrity() != 2)
        return false;
    KxFeedback& feedback = Feedback();
    bool shown = false;
    // The progress display opens at the first report from the grid, so a shift that reports
    // nothing shows none. A false from the feedback is handed back to the grid.
    const auto progress = [&](double percent) {
        if (!shown) {
            shown = true;
            if (!feedback.Progress(kxdatumtrans::Text(24939)))
                return false;
        }
        return feedback.Progress(percent);
    };
    kxw::Trace(QStringLiteral("KxNTversion2::ShiftLonLat(): Lat=%12.8f Lon=%12.8f Forward=%d"), lat, lon,
               forward ? 1 : 0);
    // Copies are kept because the grid works on the caller's variables, while the message has to
    // show the position as it was given.
    const double givenLon = lon, givenLat = lat;
    if (m_grid.ShiftLonLat(lon, lat, forward, progress))
        return true;
    if (shown)
        feedback.EndProgress();
    // A negative current sub-grid means that none contains the point. Other failures return false
    // without this message.
    if (m_grid.GetCurrent() < 0)
        Error(24934, givenLon, givenLat, m_name);
    return false;
}

int KxNTversion2::Transform(double* pointA, KxTransDatum& datumA, double* pointB, KxTransDatum& datumB, bool forward,
                            const TraceSink& trace)
{
    const auto traceLine = [&trace](const char* text) {
        if (trace)
            trace(QString::fromLatin1(text));
    };
    if (trace)
        trace(kxw::Format(QStringLiteral("KxNTversion2::Transform() - CheckIntegrity() - Name=%s File=%s"), m_name,
                          m_fileName));
    if (CheckIntegrity() != 2) {
        traceLine("KxNTversion2::Transform() - CheckIntegrity() failed");
        return 0;
    }
    // Backward swaps the roles: the point is read from pointB with datumB and written to pointA
    // with datumA. The steps below then serve both directions, and only the grid shift needs to
    // know which one it is.
    KxTransDatum& from = forward ? datumA : datumB;
    KxTransDatum& to = forward ? datumB : datumA;
    double* in = forward ? pointA : pointB;
    double* out = forward ? pointB : pointA;
    // The input height is replaced by 0 and out[2] is never written, so a caller who needs a
    // height must carry it over. The output stays untouched when a step fails.
    double grid[3] = {in[0], in[1], 0.0}, geo[3] = {0, 0, 0};
    traceLine(forward ? "KxNTversion2::Transform() - Forward - UTM -> GEO" : "KxNTversion2::Transform() - Backward - UTM -> GEO");
    if (!from.TerrestrialToGeo(grid, geo, 1))
        return 0;
    traceLine(forward ? "KxNTversion2::Transform() - Forward - ShiftLonLat()" : "KxNTversion2::Transform() - Backward - ShiftLonLat()");
    if (!ShiftLonLat(geo[0], geo[1], forward))
        return 0;
    traceLine(forward ? "KxNTversion2::Transform() - Forward - GEO -> UTM" : "KxNTversion2::Transform() - Backward - GEO -> UTM");
    double result[3] = {0, 0, 0};
    if (!to.TerrestrialToGeo(result, geo, 0))
        return 0;
    out[0] = result[0];
    out[1] = result[1];
    traceLine("KxNTversion2::Transform() - End");
    return 1;
}
