/*
 * Keeps transformations as named data sets, each set carrying an untyped pointer that is cast back
 * to the transformation on use. Lookups, counts and type lists share one walk over the visible
 * sets, so they see the same sets in the same order. Loading builds an object from the file and
 * hands it to its set, saving passes the file on to the object, and deletion goes through the
 * typed pointer so that its destructor runs.
 */
#include "transform/KxTransformations.h"

#include "app/KxDataFiles.h"
#include "transform/KxTransformation.h"
#include "utilities/KxServices.h"

#include <QFileInfo>
#include <QStringList>

namespace
{
constexpr unsigned kParamFileIndexTransformations = 15;
constexpr int kScopes = 14; // data, regional and project folder

KxTransformation* Of(const KxDataSet* set)
{
    return static_cast<KxTransformation*>(set->GetData());
}
} // namespace

KxTransformations::KxTransformations()
{
    SetIgnoreCase(1);
    SetScopes(kScopes);
    SetWrite(kScopes);
    // The searches of the file's spelling, with and without the creation path, and the file names share the folders
    // of the chain and their entries.
    if (KxServices::IsInstalled())
        SetFileNamesFound([] { return QFileInfo(GetFileNameOf(kParamFileIndexTransformations)).fileName(); }, 1, 0);
}

KxTransformations::~KxTransformations()
{
    CleanUp(1);
}

// The walk restarts with 1 and continues with 0, its position kept between the calls; a visitor
// must therefore not start another walk. Returning false ends it early.
template <class F>
void KxTransformations::ForEachVisible(F&& visit)
{
    for (KxDataSet* set = GetNextDataSet(1, -1); set; set = GetNextDataSet(0, -1))
        if (!visit(set))
            return;
}

int KxTransformations::AddTransformation(KxTransformation* transformation, unsigned scope)
{
    // The largest unsigned value, −1 converted, selects the default scope.
    const int target = scope == static_cast<unsigned>(-1) ? GetDefaultScope(0) : static_cast<int>(scope);
    return AddDataSet(transformation->GetName(), target, transformation, 1);
}

KxTransformation* KxTransformations::GetTransformation(const QString& title)
{
    // The first match in walk order wins; without one the result is null.
    KxTransformation* found = nullptr;
    ForEachVisible([&](KxDataSet* set) {
        if (CompareKeys(set->GetName(), title) != 0)
            return true;
        found = Of(set);
        return false;
    });
    return found;
}

std::int64_t KxTransformations::GetCountOfType(unsigned type)
{
    std::int64_t count = 0;
    ForEachVisible([&](KxDataSet* set) {
        count += Of(set)->GetType() == type ? 1 : 0;
        return true;
    });
    return count;
}

std::int64_t KxTransformations::GetTypes(QStringList& names, QList<unsigned>& types)
{
    names.clear();
    types.clear();
    ForEachVisible([&](KxDataSet* set) {
        const unsigned type = Of(set)->GetType();
        // Types above 9 are left out and repeats are skipped, which keeps both lists parallel:
        // sets of types 3, 12, 3, 0 give 3, 0 and the result 2.
        if (type <= 9 && !types.contains(type)) {
            types << type;
            names << KxTransformation::GetTypeDesc(type);
        }
        return true;
    });
    return types.size();
}

std::int64_t KxTransformations::GetNamesOfType(unsigned type, QStringList& names)
{
    names.clear();
    ForEachVisible([&](KxDataSet* set) {
        if (Of(set)->GetType() == type)
            names << Of(set)->GetName();
        return true;
    });
    return names.size();
}

void KxTransformations::DeleteData(void* data)
{
    delete static_cast<KxTransformation*>(data);
}

void* KxTransformations::CopyData(const void*) const
{
    return nullptr;
}

int KxTransformations::CompareData(const void*, const void*) const
{
    return 0;
}

int KxTransformations::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    auto transformation = std::make_unique<KxTransformation>();
    std::int64_t at = line;
    if (!transformation->Load(file, &at)) {
        // The position reached is passed back on failure too, while the partly loaded object is
        // freed on return.
        line = at;
        return 0;
    }
    line = at;
    // The name is read before release() empties the pointer.
    set->SetName(transformation->GetName());
    set->SetData(transformation.release());
    return 1;
}

void KxTransformations::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    Of(set)->Save(file, Feedback());
}

bool KxTransformations::ReadsBackAsSaved(const KxDataSet& set) const
{
    QStringList lines;
    // Formats into a discarded list, so no file is touched; only a result of 1 counts as success.
    return Of(&set)->FormatRecord(&lines, Feedback()) == 1;
}
