/*
 * Turns a fixed index into the full path of a data file. GetFileNameOf checks the index, asks the
 * running program for its folders and picks the table entry, whose lookup rule decides where the
 * search starts and what happens when it finds nothing. GetFileNamesOf repeats this for a range
 * while a listings object lives around the loop.
 */
#include "app/KxDataFiles.h"

#include "files/KxFileAPI.h"
#include "files/KxFolderListings.h"
#include "files/KxFolders.h"
#include "utilities/KxServices.h"

#include <cstdint>

namespace
{
enum class Lookup
{
    Search,     // configuration, regional, data, program folder
    SearchOnly, // the same, no creation path
    GridOnly,   // data and program folder only
    Preferred,  // a project file in the configuration folder, else the standard file with creation path
};

struct DataFile
{
    const char16_t* name;
    Lookup lookup;
    const char16_t* standardName = nullptr;
};

// Positions of KxFolders::SearchDatFile's folder chain.
constexpr int kConfigPosition = 1;
constexpr int kRegionalPosition = 2;
constexpr int kDataPosition = 3;

// Sizes the table and bounds the index check. Index n is the row at position n - 1, so the order
// of the rows is fixed.
constexpr unsigned kLastIndex = 28;

const DataFile kDataFiles[kLastIndex] = {
    {u"SYMBOL.DAT", Lookup::Search},
    {u"LINIEN.DAT", Lookup::Search},
    {u"SCRIP1.DAT", Lookup::SearchOnly},
    {u"SCRIP2.DAT", Lookup::SearchOnly},
    {u"SCRIP3.DAT", Lookup::SearchOnly},
    {u"SCRIP4.DAT", Lookup::SearchOnly},
    {u"SCRIP5.DAT", Lookup::SearchOnly},
    {u"SCRIP6.DAT", Lookup::SearchOnly},
    {u"SCRIP7.DAT", Lookup::SearchOnly},
    {u"SCRIP8.DAT", Lookup::SearchOnly},
    {u"SCRIP9.DAT", Lookup::SearchOnly},
    {u"KLASSE.DAT", Lookup::Search},
    {u"RAHMEN.DAT", Lookup::Preferred, u"STANDARD.FRM"},
    {u"PROFIL.DAT", Lookup::Preferred, u"STANDARD.PRM"},
    {u"PARAM.DAT", Lookup::Search},
    {u"REFSYS.DAT", Lookup::SearchOnly},
    {u"GCG05", Lookup::GridOnly},
    {u"GCG2011", Lookup::GridOnly},
    {u"GCG2016", Lookup::GridOnly},
    {u"CHGEO04_ETRF_B.GRD", Lookup::GridOnly},
    {u"FILELST.PRI", Lookup::GridOnly},
    {u"GERAET.DAT", Lookup::Search},
    {u"PRISMA.DAT", Lookup::Search},
    {u"STAVES.DAT", Lookup::Search},
    {u"LAYER.DAT", Lookup::Search},
    {u"PATTERN.DAT", Lookup::Search},
    {u"PLANFORM.DAT", Lookup::Search},
    {u"PLANVARS.DAT", Lookup::Search},
};

QString SearchWithCreationPath(KxFolders& folders, const QString& name)
{
    const QString found = folders.SearchDatFile(name, kConfigPosition, 1, nullptr);
    if (!found.isEmpty())
        return found;
    // Reached only when the search found nothing: this gives the path where the file would be
    // made, so a result does not prove that the file exists.
    return folders.SearchDatFile(name, kRegionalPosition, 0, nullptr);
}

KxFolders* RunningFolders()
{
    return KxServices::Get().GetFolders();
}

QString PreferProjectFile(KxFolders& folders, const DataFile& file)
{
    // The name is joined without a separator, so the folder text has to end in one. An empty
    // project file loses to the standard file.
    const QString projectFile = folders.GetCurFolder(1, 1) + QString::fromUtf16(file.name);
    if (KxFileAPI::SizeOf(projectFile) > 0.5)
        return projectFile;
    return SearchWithCreationPath(folders, QString::fromUtf16(file.standardName));
}
} // namespace

QString GetFileNameOf(unsigned index)
{
    if (index == 0 || index > kLastIndex)
        return QString();
    KxFolders* folders = RunningFolders();
    if (!folders)
        return QString();
    const DataFile& file = kDataFiles[index - 1];
    const QString name = QString::fromUtf16(file.name);
    switch (file.lookup)
    {
    case Lookup::Search:
        return SearchWithCreationPath(*folders, name);
    case Lookup::SearchOnly:
        return folders->SearchDatFile(name, kConfigPosition, 1, nullptr);
    // The search starts at the data folder, so a copy in the project or regional folder is not
    // seen.
    case Lookup::GridOnly:
        return folders->SearchDatFile(name, kDataPosition, 1, nullptr);
    case Lookup::Preferred:
        return PreferProjectFile(*folders, file);
    }
    return QString();
}

QStringList GetFileNamesOf(unsigned first, unsigned last)
{
    KxFolderListings listings(first <= last && first > 0 && first <= kLastIndex ? RunningFolders() : nullptr);
    QStringList names;
    // The 64-bit counter ends the loop even for last = 4294967295, where a 32-bit one would wrap
    // to 0. Indices past the table add empty strings: 27 to 30 gives two lookups and two empty
    // entries.
    for (std::uint64_t index = first; index <= last; ++index)
        names << GetFileNameOf(static_cast<unsigned>(index));
    return names;
}
