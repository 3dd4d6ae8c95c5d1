/*
 * Collects the NTv2 grids that link two datums and are present on disk, and records them in the
 * list UserNTv2.DAT. HarvestNTv2 drives it: it empties m_entries, fills it from the EPSG database
 * and from the transformation pool, then passes the entries one by one to WriteUserNTv2. An entry
 * whose name is already in the data folder's or the user folder's list is left out. The data
 * folder is tried first, and the user folder serves when that list cannot be written.
 */
#include "datumtrans/KxNTv2Harvest.h"

#include "api/KxDatum.h"
#include "datumtrans/KxDatumTrans.h"
#include "datumtrans/KxDatumTransPool.h"
#include "datumtrans/KxDatumTransTexts.h"
#include "datumtrans/KxTransDatumOf.h"
#include "epsg/KxEpsgDatabase.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "refsys/KxOldRefSysFile.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

namespace kxntv2harvest
{
const QString kListName = QStringLiteral("UserNTv2.DAT");
constexpr unsigned kNoticePicture = 1055;

/// The name with another extension.
QString WithExtension(const QString& fileName, const QString& extension)
{
    return QFileInfo(fileName).completeBaseName() + u'.' + extension;
}

/// A name without folder part, as the database must give it.
bool IsBareName(const QString& fileName)
{
    // The name is looked up in the data folders and later written to the list, so separators and
    // the two dot names, which would lead to another folder, are refused.
    return !fileName.isEmpty() && !fileName.contains(u'/') && !fileName.contains(u'\\') && fileName != u"." &&
           fileName != u"..";
}

QString DefinitionOf(const KxDatum& datum)
{
    QString geoid;
    return datum.GetDefinition(geoid);
}
} // namespace kxntv2harvest

KxNTv2Harvest::KxNTv2Harvest(KxFolders* folders, KxFeedback* feedback) : m_folders(folders), m_feedback(feedback) {}

KxFolders* KxNTv2Harvest::Folders() const
{
    return KxDatumTrans::FoldersOr(m_folders);
}

// Empty without folders, which WriteUserNTv2 takes as a reason to write nothing.
QString KxNTv2Harvest::DataListPath() const
{
    KxFolders* folders = Folders();
    return folders ? folders->GetDatFolder(1) + kxntv2harvest::kListName : QString();
}

QString KxNTv2Harvest::UserListPath() const
{
    KxFolders* folders = Folders();
    return folders ? folders->GetUsrFolder(1) + kxntv2harvest::kListName : QString();
}

// Returns 1 when at least one entry was written, 0 otherwise, also when everything was listed
// before. The database is skipped unless both datums have a positive EPSG code, the pool unless
// both pool and table are given.
int KxNTv2Harvest::HarvestNTv2(const KxDatum& start, const KxDatum& target, const KxDatumTransPool* pool,
                               KxRefSystems* table, bool inArea, double longitude, double latitude)
{
    m_entries.clear();
    int startCodes[2] = {}, targetCodes[2] = {};
    start.GetEPSGCode(startCodes);
    target.GetEPSGCode(targetCodes);
    if (startCodes[0] > 0 && targetCodes[0] > 0) {
        const QString from = kxntv2harvest::DefinitionOf(start), to = kxntv2harvest::DefinitionOf(target);
        const QString startCode = QString::number(startCodes[0]), targetCode = QString::number(targetCodes[0]);
        // The database is asked in both directions, with the definitions swapped along with the
        // codes. For 4314 and 4258 the grids from 4314 to 4258 come first; a file found there is
        // not added again by the second query.
        QueryEPSGGrids(startCode, targetCode, from, to);
        QueryEPSGGrids(targetCode, startCode, to, from);
    }
    if (pool && table) CollectPoolGrids(start, target, *pool, *table, inArea, longitude, latitude);
    int written = 0;
    for (const Entry& entry : m_entries)
        written += WriteUserNTv2(entry);
    return written > 0 ? 1 : 0;
}

// Gives the full path, or an empty string when the name has a folder part or no such file exists.
QString KxNTv2Harvest::FindGrid(const QString& fileName) const
{
    KxFolders* folders = Folders();
    if (!folders || !kxntv2harvest::IsBareName(fileName)) return QString();
    int index = -1;
    const QString path = folders->SearchDatFile(fileName, 1, 1, &index);
    return !path.isEmpty() && KxFileAPI::IsExisting(path) ? path : QString();
}

bool KxNTv2Harvest::HasGridFile(const QString& fileName) const
{
    for (const Entry& entry : m_entries)
        if (entry.gridFile == fileName) return true;
    return false;
}

void KxNTv2Harvest::QueryEPSGGrids(const QString& firstCode, const QString& secondCode, const QString& from,
                                   const QString& to)
{
    // A path set in m_epsgPath takes precedence over the database in the data folder.
    const QString path =
        m_epsgPath.isEmpty() && Folders() ? Folders()->GetDatFolder(1) + QStringLiteral("EPSG.mdb") : m_epsgPath;
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    std::vector<EpsgGridRow> rows;
    {
        // The block closes the database before the grid files are searched; the rows are copies of
        // their own.
        KxEpsgDatabase database(path);
        if (!database.IsOpen() || !database.Grids().QueryGridRows(firstCode, secondCode, rows)) return;
    }
    // A grid missing under its recorded name is tried once more with the extension GSA. "X.gsb"
    // that is found is entered as "X.gsa". As the name can change on the way, HasGridFile is asked
    // again after each step.
    for (const EpsgGridRow& row : rows) {
        if (!kxntv2harvest::IsBareName(row.fileRef) || HasGridFile(row.fileRef)) continue;
        QString gridFile = row.fileRef;
        QString found = FindGrid(gridFile);
        if (found.isEmpty()) {
            gridFile = kxntv2harvest::WithExtension(gridFile, QStringLiteral("GSA"));
            found = FindGrid(gridFile);
        }
        if (found.isEmpty() || HasGridFile(gridFile)) continue;
        // The pool reads a grid found under its recorded name as text and finds the binary form under "GSB"
        // when the text form is missing: a binary grid is therefore recorded under the name of its text form.
        if (QFileInfo(found).suffix().compare(QStringLiteral("gsb"), Qt::CaseInsensitive) == 0)
            gridFile = kxntv2harvest::WithExtension(gridFile, QStringLiteral("gsa"));
        if (HasGridFile(gridFile)) continue;
        m_entries.push_back({gridFile, QStringLiteral("%1|%2|%3|%4").arg(row.west, row.east, row.south, row.north),
                             QStringLiteral("[NTv2 von EPSG-Code: %1 mit Datei: %2]").arg(row.operationCode, gridFile),
                             from, to});
    }
}

// With inArea set, transformations whose area does not contain the position are passed over. The
// backward direction is tried only when the forward one does not apply.
void KxNTv2Harvest::CollectPoolGrids(const KxDatum& start, const KxDatum& target, const KxDatumTransPool& pool,
                                     KxRefSystems& table, bool inArea, double longitude, double latitude)
{
    KxTransDatumOf startSide(start, table), targetSide(target, table);
    const QString from = kxntv2harvest::DefinitionOf(start), to = kxntv2harvest::DefinitionOf(target);
    for (int i = 0; i < pool.GetCount(); ++i) {
        const KxDatumTrans* transformation = pool.GetAt(i);
        if (!transformation->IsValid()) continue;
        const bool here = !inArea || transformation->IsInArea(longitude, latitude);
        const bool forward = here && transformation->IsApplicable(startSide, targetSide, true, table);
        const bool backward = here && !forward && transformation->IsApplicable(startSide, targetSide, false, table);
        if (!forward && !backward) continue;
        QString gridFile = QFileInfo(transformation->GetFileName()).fileName();
        if (QFileInfo(gridFile).suffix() == u"GSB")
            gridFile = kxntv2harvest::WithExtension(gridFile, QStringLiteral("gsa"));
        // When the file is missing under its own name, the binary form must exist: with "X.gsa"
        // absent and "X.GSB" present the entry is "X.gsa"; with neither there is none.
        if (FindGrid(QFileInfo(transformation->GetFileName()).fileName()).isEmpty()) {
            gridFile = kxntv2harvest::WithExtension(gridFile, QStringLiteral("gsa"));
            if (FindGrid(kxntv2harvest::WithExtension(gridFile, QStringLiteral("GSB"))).isEmpty()) continue;
        }
        const double* area = transformation->GetArea();
        // The square brackets are needed, as IsListed recognises only bracketed lines as names.
        // For a backward match the definitions are swapped, so that the entry describes the grid's
        // own forward direction.
        m_entries.push_back({gridFile,
                             QStringLiteral("%1|%2|%3|%4")
                                 .arg(area[0], 0, 'f', 9)
                                 .arg(area[1], 0, 'f', 9)
                                 .arg(area[2], 0, 'f', 9)
                                 .arg(area[3], 0, 'f', 9),
                             u'[' + transformation->GetName() + QStringLiteral(" - (EPSG)]"), forward ? from : to,
                             forward ? to : from});
    }
}

// A missing list counts as not containing the name. Trailing blanks are cut before the exact,
// case-sensitive comparison; leading ones are not.
bool KxNTv2Harvest::IsListed(const QString& path, const QString& name)
{
    if (!QFileInfo::exists(path)) return false;
    for (const QString& line : KxOldRefSysFile::ReadLines(path)) {
        if (line.isEmpty() || line.startsWith(u'!')) continue;
        QString cut = line;
        while (!cut.isEmpty() && cut.back() == u' ')
            cut.chop(1);
        if (cut.size() > 2 && cut.startsWith(u'[') && cut.endsWith(u']') && cut == name) return true;
    }
    return false;
}

// One probe shared by all objects, returned by reference so that SetWritableProbe can replace it;
// an empty one brings back the check of the file system.
KxNTv2Harvest::WritableProbe& KxNTv2Harvest::Probe()
{
    static WritableProbe probe;
    return probe;
}

void KxNTv2Harvest::SetWritableProbe(WritableProbe probe)
{
    Probe() = std::move(probe);
}

// The folder must be writable even when the list exists; a list that does not exist yet passes on
// the folder alone.
bool KxNTv2Harvest::IsWritable(const QString& path)
{
    if (Probe()) return Probe()(path);
    const QFileInfo file(path), folder(file.absolutePath());
    return folder.isDir() && folder.isWritable() && (!file.exists() || file.isWritable());
}

// Writes five lines per entry, the bracketed name first, since IsListed searches for it.
int KxNTv2Harvest::Append(const QString& path, const Entry& entry, KxFeedback* feedback)
{
    KxFile file;
    file.SetFeedback(feedback);
    file.SetAppendSafely(true);
    if (!file.Open(path, QFileInfo::exists(path) ? 5 : 4)) return 0;
    bool written = true;
    // Write stands before the && so that the remaining lines are still attempted after a failure;
    // Close likewise comes first below and runs in either case.
    for (const QString* line : {&entry.name, &entry.from, &entry.to, &entry.gridFile, &entry.area})
        written = file.Write(*line) > 0 && written;
    return file.Close() && written ? 1 : 0;
}

// Shown once per object, however many entries go to the user folder.
void KxNTv2Harvest::TellUserFolder(const QString& path)
{
    if (m_toldUserFolder || !m_feedback) return;
    m_toldUserFolder = true;
    m_feedback->Ask(QStringLiteral("DatumDlg"), 0, kxntv2harvest::kNoticePicture, 0, kxdatumtrans::Text(29500), path);
}

// Both lists are read from disk again for each entry, so a second entry of the same name in one
// harvest is caught once the first is written. A failed append to the data folder's list also
// leads on to the user's list.
int KxNTv2Harvest::WriteUserNTv2(const Entry& entry)
{
    const QString dataList = DataListPath(), userList = UserListPath();
    if (dataList.isEmpty() || IsListed(dataList, entry.name) || IsListed(userList, entry.name)) return 0;
    if (IsWritable(dataList) && Append(dataList, entry, m_feedback)) return 1;
    if (userList.isEmpty() || userList == dataList || !IsWritable(userList)) return 0;
    TellUserFolder(userList);
    return Append(userList, entry, m_feedback);
}
