#include "objects/KxLayers.h"

#include "files/KxFile.h"
#include "objects/KxLayer.h"
#include "objects/KxLineTypes.h"
#include "platform/KxStringTable.h"
#include "app/KxDataFiles.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>
#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace
{
constexpr unsigned kLayerFileIndex = 25;
constexpr int kLayerFileScopes = 14; // global, regional and local file
constexpr int kLayerFileScopeMask = 2 | 4 | 8;
constexpr int kLayerWriteKept = 2;
constexpr unsigned kLayerCommentLine2 = 6853;
constexpr unsigned kLayerCommentLine3 = 6854;

KxLayer* KxLayersDataOf(void* data)
{
    return static_cast<KxLayer*>(data);
}

const QString& KxLayersDefaultName()
{
    static const QString name = QStringLiteral("LAYER0");
    return name;
}

/// Throws the platform's invalid-argument exception for an index outside a list.
KxLayer* KxLayersEntryAt(const std::vector<KxLayer*>& list, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw std::invalid_argument("layer index outside the list");
    return list[static_cast<std::size_t>(index)];
}
/// The hash under which the name index holds a name: of its characters upper-cased as the key rule compares them.
std::size_t KxLayersNameHash(const QString& name)
{
    std::size_t hash = 14695981039346656037ull;
    for (const QChar c : name)
        hash = (hash ^ ToUpper(c.unicode())) * 1099511628211ull;
    return hash;
}

/// Never destroyed: layer tables owned by other statics go at program end, after function statics made later.
std::vector<KxLayers::GoneHandler>& KxLayersGoneHandlers()
{
    static auto* handlers = new std::vector<KxLayers::GoneHandler>;
    return *handlers;
}
} // namespace

KxLayers::KxLayers(int load, KxFeedback* feedback)
{
    SetFeedback(feedback);
    SetIgnoreCase(1);
    SetScopes(kLayerFileScopes);
    SetTempScope();
    SetWrite(kLayerFileScopes);
    if (!load) return;
    if (KxServices::IsInstalled()) {
        const QString fileName = QFileInfo(GetFileNameOf(kLayerFileIndex)).fileName();
        if (!fileName.isEmpty()) SetFileNames(fileName, 1, 1);
    }
    LoadData(0);
    // The default layer of every drawing, entry 0 of the drawing table; adding a temporary layer leaves
    // the modified flag as the load left it.
    AddLayer(std::make_unique<KxLayer>(QString(), KxLayer::kPlain), -1);
}

KxLayers::~KxLayers()
{
    std::unordered_set<const KxLayer*> layers;
    for (const auto& [key, set] : GetDataSets())
        layers.insert(LayerOf(&set));
    for (GoneHandler handler : KxLayersGoneHandlers())
        handler(layers);
    SaveData(1);
    ClearTable();
    m_sorted.clear();
    CleanUp(1);
    SaveParams();
}

void KxLayers::AddGoneHandler(GoneHandler handler)
{
    std::vector<GoneHandler>& handlers = KxLayersGoneHandlers();
    if (!handler || std::find(handlers.begin(), handlers.end(), handler) != handlers.end()) return;
    handlers.push_back(handler);
}

KxLayers::Mark KxLayers::MarkLayers()
{
    Mark mark{KxDataMark(*this), {}, GetModified(), m_addedCount};
    GetTempNames(mark.tableNames);
    return mark;
}

void KxLayers::ForgetLayersSince(const Mark& mark)
{
    const std::vector<const KxDataSet*> added = mark.sets.AddedSince();
    // The drawing table is compared with the mark's only where no layer was entered: else it is rebuilt anyway.
    if (added.empty()) {
        QStringList tableNames;
        GetTempNames(tableNames);
        if (tableNames == mark.tableNames) return;
    }
    std::unordered_set<const KxLayer*> going;
    going.reserve(added.size());
    for (const KxDataSet* set : added)
        going.insert(LayerOf(set));
    for (GoneHandler handler : KxLayersGoneHandlers())
        handler(going);
    ClearTable();
    m_sorted.clear();
    mark.sets.DeleteAddedSince();
    RebuildTable(mark.tableNames);
    SetModified(mark.modified);
    m_addedCount = mark.addedCount;
}

std::unique_ptr<KxLayers> KxLayers::CopyLayers()
{
    SaveParams();
    auto copy = std::make_unique<KxLayers>(0);
    copy->Copy(*this);
    QStringList names;
    GetTempNames(names);
    copy->RebuildTable(names);
    copy->SetModified(0);
    return copy;
}

KxLayer* KxLayers::LayerOf(const KxDataSet* set) const
{
    return set ? KxLayersDataOf(set->GetData()) : nullptr;
}

std::vector<KxLayer*> KxLayers::VisibleLayers()
{
    // One pass over the map: the iterator, which resumes after its last key to survive removals, would search the
    // map again for every layer, and a layer looked up by name walks this list each time.
    UpdateVisibility();
    std::vector<KxLayer*> layers;
    for (const auto& [key, set] : GetDataSets())
        if (set.GetVisible() == 1)
            layers.push_back(LayerOf(&set));
    return layers;
}

bool KxLayers::KeysFollowNames()
{
    // A layer is keyed by its name when it is entered; only a rename in place (KxLayer::SetName) can part them.
    const std::uint64_t renames = KxLayer::GetRenameCount();
    if (m_keysCheckedAt == renames) return m_keysFollowNames;
    m_keysCheckedAt = renames;
    m_keysFollowNames = true;
    for (const auto& [key, set] : GetDataSets()) {
        if (CompareKeys(key.GetName(), LayerOf(&set)->GetName()) == 0) continue;
        m_keysFollowNames = false;
        break;
    }
    return m_keysFollowNames;
}

KxLayer* KxLayers::VisibleLayerOfKey(const QString& name)
{
    // Data sets are keyed by their layers' names: the visible layer of a name is among the sets of its key, and a
    // name looked up does not walk every layer of the table (a file of many new codes adds a layer for each).
    UpdateVisibility();
    return VisibleLayerAmong(GetDataSetsOfKey(name), name);
}

KxLayer* KxLayers::VisibleLayerAmong(const std::vector<KxDataSet*>& sets, const QString& name) const
{
    for (const KxDataSet* set : sets) {
        KxLayer* layer = LayerOf(set);
        if (set->GetVisible() == 1 && CompareKeys(layer->GetName(), name) == 0) return layer;
    }
    return nullptr;
}

// ---- Layers -------------------------------------------------------------------------------------------

int KxLayers::GetLayerCount(int collection)
{
    if (collection == 0) return static_cast<int>(m_table.size());
    return static_cast<int>(GetCount(1));
}

KxLayer* KxLayers::GetLayer(int index, int collection)
{
    if (collection == 0) return KxLayersEntryAt(m_table, index);
    if (index < 0) return nullptr;
    const std::vector<KxLayer*> layers = VisibleLayers();
    return static_cast<std::size_t>(index) < layers.size() ? layers[static_cast<std::size_t>(index)] : nullptr;
}

KxLayer* KxLayers::GetLayer(const QString& name, int exact)
{
    const int index = GetLayerIndex(name, 0);
    if (index >= 0) return m_table[static_cast<std::size_t>(index)];
    const QString trimmed = name.trimmed();
    if (exact && KeysFollowNames()) return VisibleLayerOfKey(trimmed);
    const unsigned hash = KxLayer::GetHashValue(trimmed);
    KxLayer* nearest = nullptr;
    std::uint32_t nearestDistance = 0;
    for (KxLayer* layer : VisibleLayers()) {
        if (!exact && CompareKeys(layer->GetName(), KxLayersDefaultName()) != 0 && GetLayerIndex(layer) >= 0) continue;
        if (CompareKeys(layer->GetName(), trimmed) == 0) return layer;
        if (exact) continue;
        const unsigned other = layer->GetHashValue();
        const std::uint32_t distance = other > hash ? other - hash : hash - other;
        if (!nearest || distance < nearestDistance) {
            nearest = layer;
            nearestDistance = distance;
        }
    }
    return nearest;
}

KxLayer* KxLayers::GetOrAddLayer(const QString& name)
{
    const int index = GetLayerIndex(name, 0);
    if (index >= 0) return m_table[static_cast<std::size_t>(index)];
    if (!KeysFollowNames()) return AddLayerAndLookUp(name);
    const QString trimmed = name.trimmed();
    UpdateVisibility();
    KxDataMap::iterator place;
    const std::vector<KxDataSet*> sets = GetDataSetsOfKey(trimmed, place);
    if (KxLayer* layer = VisibleLayerAmong(sets, trimmed)) return layer;
    auto layer = std::make_unique<KxLayer>(name, KxLayer::kPlain);
    KxLayer* entered = layer.get();
    const int scope = GetDefaultScope(1);
    // A key without data sets takes the new layer into a scope of the collection as its only one, and so as its
    // visible layer: a file of many new codes does not look each one up again after adding it, nor searches the
    // map again to enter it where the lookup ended.
    const bool alone = sets.empty() && scope >= 0 && entered->GetName() == trimmed;
    if (!alone) {
        AddLayer(std::move(layer), scope);
        return GetLayer(name, 1);
    }
    AddLayerOfNewName(std::move(layer), scope, place);
    UpdateVisibility();
    return entered;
}

void KxLayers::AddLayerOfNewName(std::unique_ptr<KxLayer> layer, int scope, KxDataMap::iterator place)
{
    const int wasModified = GetModified();
    const bool wasCurrent = IsVisibilityCurrent();
    const std::size_t countBefore = GetDataSets().size();
    const QString name = layer->GetName();
    const auto added = AddNewNameAt(place, name, scope, layer.release(), 1);
    if (!UpdateVisibilityAfterAdding(added, wasCurrent, countBefore)) UpdateVisibilityOfKey(name);
    NoteLayerAdded(scope == kTemporary, wasModified);
}

void KxLayers::NoteLayerAdded(bool temporary, int wasModified)
{
    if (temporary) {
        // Adding a temporary layer leaves the modified flag as it was.
        if (!wasModified) SetModified(0);
    } else {
        SetModified(1);
        ++m_addedCount;
    }
    m_dirty = 1;
    Invalidate();
}

KxLayer* KxLayers::AddLayerAndLookUp(const QString& name)
{
    if (KxLayer* layer = GetLayer(name, 1)) return layer;
    AddLayer(std::make_unique<KxLayer>(name, KxLayer::kPlain), GetDefaultScope(1));
    return GetLayer(name, 1);
}

QString KxLayers::GetLayerName(int index)
{
    return KxLayersEntryAt(m_table, index)->GetName();
}

int KxLayers::FindInTable(const QString& name) const
{
    if (m_indexedRenames != KxLayer::GetRenameCount()) IndexTableNames();
    int found = -1;
    const auto [first, last] = m_tableByName.equal_range(KxLayersNameHash(name));
    for (auto it = first; it != last; ++it) {
        const int index = it->second;
        if ((found < 0 || index < found) && CompareKeys(m_table[static_cast<std::size_t>(index)]->GetName(), name) == 0)
            found = index;
    }
    return found;
}

void KxLayers::AppendToTable(KxLayer* layer)
{
    m_tableByName.emplace(KxLayersNameHash(layer->GetName()), static_cast<int>(m_table.size()));
    m_table.push_back(layer);
}

void KxLayers::ClearTable()
{
    m_table.clear();
    m_tableByName.clear();
}

void KxLayers::IndexTableNames() const
{
    m_indexedRenames = KxLayer::GetRenameCount();
    m_tableByName.clear();
    for (std::size_t i = 0; i < m_table.size(); ++i)
        m_tableByName.emplace(KxLayersNameHash(m_table[i]->GetName()), static_cast<int>(i));
}

int KxLayers::GetLayerIndex(const QString& name, int create)
{
    const QString trimmed = name.trimmed();
    const int index = FindInTable(KxLayer::MakeDxfName(trimmed));
    if (index >= 0 || !create) return index;
    AddLayer(CreateBestLayer(trimmed), -1);
    return GetLayerIndex(trimmed, 0);
}

int KxLayers::GetLayerIndex(const KxLayer* layer) const
{
    const auto found = std::find(m_table.begin(), m_table.end(), layer);
    return found == m_table.end() ? -1 : static_cast<int>(found - m_table.begin());
}

int KxLayers::GetLayerIndex(unsigned kind)
{
    const bool special = kind == KxLayer::kInvisible || kind == KxLayer::kBackground;
    const QString name = special ? KxLayer::GetDefaultName(kind) : QString();
    const int index = GetLayerIndex(name, 0);
    if (index >= 0) return index;
    const KxLayer* layer = GetLayer(name, 0);
    if (!layer || layer->GetName() != name) return -1;
    AddLayer(KxLayer::CopyLayer(*layer), -1);
    return GetLayerIndex(name, 0);
}

int KxLayers::AddLayer(std::unique_ptr<KxLayer> layer, int scope)
{
    if (!layer) return -1;
    const int wasModified = GetModified();
    const QString name = layer->GetName();
    // A file of many new codes adds a layer for each and looks the next one up: the visibility stays current without
    // a walk over every layer after each.
    const bool wasCurrent = IsVisibilityCurrent();
    const std::size_t countBefore = GetDataSets().size();
    int result = -1;
    if (scope < 0 || scope == kTemporary) {
        KxLayer* entered = layer.get();
        if (AddTempDataSet(name, entered, 1)) {
            layer.release();
        } else {
            // The name has a layer already: that object stays, so that no pointer to it dangles.
            KxDataSet* visible = GetDataSet(name, -1);
            if (!visible) visible = GetDataSet(name, kTemporary);
            entered = LayerOf(visible);
            if (!entered) return -1;
            if (entered->CompareTo(*layer) != 0) entered->SetProperties(*layer);
        }
        if (!UpdateVisibilityAfterAdding(name, kTemporary, wasCurrent, countBefore)) UpdateVisibilityOfKey(name);
        NoteLayerAdded(true, wasModified);
        if (scope < 0) {
            AppendToTable(entered);
            result = static_cast<int>(m_table.size()) - 1;
        }
    } else {
        if (AddDataSet(name, scope, layer.get(), 1)) layer.release();
        if (!UpdateVisibilityAfterAdding(name, scope, wasCurrent, countBefore)) UpdateVisibilityOfKey(name);
        NoteLayerAdded(false, wasModified);
    }
    return result;
}

int KxLayers::AddLayer(const QString& record)
{
    const QString name = record.section(u'|', 0, 0);
    if (GetLayerIndex(name, 0) >= 0) return -1;
    auto layer = std::make_unique<KxLayer>(name, KxLayer::kPlain);
    layer->SetDefinition(record);
    return AddLayer(std::move(layer), -1);
}

std::unique_ptr<KxLayer> KxLayers::CreateBestLayer(const QString& name)
{
    // Data sets are keyed by their layers' names: the visible layer of the name is among the sets of that key, in
    // key order as the visible layers are, and a drawing of many new layers does not walk all of them for each.
    for (const KxDataSet* set : GetDataSetsOfKey(name)) {
        const KxLayer* layer = LayerOf(set);
        if (set->GetVisible() == 1 && CompareKeys(layer->GetName(), name) == 0) return KxLayer::CopyLayer(*layer);
    }
    return std::make_unique<KxLayer>(name, KxLayer::kPlain);
}

KxLayer* KxLayers::SeekBestLayer(const QString& name)
{
    QString trimmed = name;
    while (!trimmed.isEmpty() && trimmed.back().isSpace())
        trimmed.chop(1);
    if (trimmed.isEmpty()) return nullptr;
    return LayerOf(SeekBestDataSet(KxLayer::MakeDxfName(trimmed)));
}

int KxLayers::HasPermanentLayers()
{
    for (const KxLayer* layer : VisibleLayers())
        if (GetLayerIndex(layer) < 0) return 1;
    return 0;
}

int KxLayers::IsLayerInFile(const KxLayer* layer)
{
    return layer && (GetScopesOfKey(layer->GetName()) & kLayerFileScopeMask) ? 1 : 0;
}

// ---- Drawing table and sorted list ----------------------------------------------------------------------

int KxLayers::GetTempNames(QStringList& names) const
{
    for (const KxLayer* layer : m_table)
        names << layer->GetName();
    return static_cast<int>(m_table.size());
}

int KxLayers::SetTempNames(const QStringList& names)
{
    const int wasModified = GetModified();
    ClearTable();
    int found = 0;
    for (const QString& name : names) {
        const KxDataSet* set = GetDataSet(name, -1);
        if (!set) continue;
        ++found;
        KxLayer* layer = LayerOf(set);
        if (set->GetScope() != kTemporary) {
            auto copy = KxLayer::CopyLayer(*layer);
            if (AddTempDataSet(copy->GetName(), copy.get(), 1)) {
                layer = copy.release();
            } else {
                // A hidden temporary layer of the name stays the drawing's object and takes the definition.
                KxLayer* temporary = LayerOf(GetDataSet(name, kTemporary));
                temporary->SetProperties(*layer);
                layer = temporary;
            }
        }
        AppendToTable(layer);
    }
    if (!wasModified) SetModified(0);
    Invalidate();
    return found;
}

void KxLayers::RebuildTable(const QStringList& names)
{
    ClearTable();
    for (const QString& name : names)
        if (KxLayer* layer = LayerOf(GetDataSet(name, -1))) AppendToTable(layer);
    Invalidate();
}

void KxLayers::RemoveTempLayers()
{
    ClearTable();
    Invalidate();
    if (KxLayer* layer = GetLayer(KxLayersDefaultName(), 1)) AppendToTable(layer);
}

int KxLayers::SortLayers(KxLayer*)
{
    if (m_sortValid) return 0;
    m_sorted = m_table;
    const auto first = std::find_if(m_sorted.begin(), m_sorted.end(),
                                    [](const KxLayer* layer) { return layer->GetName() == KxLayersDefaultName(); });
    if (first != m_sorted.end()) std::rotate(m_sorted.begin(), first, first + 1);
    if (m_sorted.size() > 2)
        std::stable_sort(m_sorted.begin() + 1, m_sorted.end(), [this](const KxLayer* a, const KxLayer* b) {
            return CompareKeys(a->GetName(), b->GetName()) < 0;
        });
    m_sortValid = 1;
    return 1;
}

KxLayer* KxLayers::GetSortLayer(int index)
{
    SortLayers();
    return KxLayersEntryAt(m_sorted, index);
}

int KxLayers::MakeVisibilityPersistent(int keepTable)
{
    QStringList names;
    GetTempNames(names);
    ClearTable();
    // The store copies the data sets shown into the temporary scope and frees the temporary layers it
    // overwrites. Drawing elements point to those: the store works on stand-ins, and the objects take the
    // definitions afterwards.
    std::vector<std::pair<QString, KxLayer*>> temporary;
    KxDataIterator iterator = GetIterator(kTemporary);
    while (KxDataSet* set = iterator.GetNextDataSet()) {
        temporary.emplace_back(set->GetName(), LayerOf(set));
        set->SetData(KxLayer::CopyLayer(*LayerOf(set)).release());
    }
    const int result = KxData::MakeVisibilityPersistent();
    for (const auto& [name, layer] : temporary) {
        KxDataSet* set = GetDataSet(name, kTemporary);
        if (!set) {
            delete layer;
            continue;
        }
        const std::unique_ptr<KxLayer> standIn(LayerOf(set));
        layer->SetProperties(*standIn);
        set->SetData(layer);
    }
    if (keepTable) RebuildTable(names);
    Invalidate();
    return result;
}

void KxLayers::UpdateLineTypePointers(KxLineTypes* lineTypes)
{
    for (const auto& [key, set] : GetDataSets()) {
        KxLayer* layer = LayerOf(&set);
        layer->SetStyle(lineTypes ? lineTypes->GetLineType(layer->GetStyleName(), 1) : nullptr);
    }
}

// ---- Files and flags ------------------------------------------------------------------------------------

int KxLayers::SaveData(int onlyIfAdded)
{
    if (onlyIfAdded && m_addedCount == 0) return 1;
    const int result = KxData::SaveData();
    m_addedCount = 0;
    return result;
}

int KxLayers::IsLayerLocked(const KxLayer* layer) const
{
    return m_globalLock ? 1 : layer->IsLocked();
}

// ---- Data-set operations ----------------------------------------------------------------------------------

void KxLayers::DeleteData(void* data)
{
    delete KxLayersDataOf(data);
}

void* KxLayers::CopyData(const void* data) const
{
    return data ? KxLayer::CopyLayer(*static_cast<const KxLayer*>(data)).release() : nullptr;
}

int KxLayers::CompareData(const void* a, const void* b) const
{
    return static_cast<const KxLayer*>(a)->CompareTo(*static_cast<const KxLayer*>(b));
}

int KxLayers::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    QString text;
    while (ReadRecordLine(file, line, text)) {
        auto layer = std::make_unique<KxLayer>(text.section(u'|', 0, 0), KxLayer::kPlain);
        // A name of blanks or dropped characters only ("**") cannot be looked up, and its record would be
        // written back with an empty name, which reads as "LAYER0": such records are left out.
        if (layer->GetName().isEmpty()) continue;
        layer->SetDefinition(text);
        set->SetName(layer->GetName());
        set->SetData(layer.release());
        return 1;
    }
    return 0;
}

void KxLayers::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    // A record starting with "!" would read back as a comment: a leading blank keeps it a record (the name
    // is trimmed when read).
    QString record = LayerOf(set)->GetDefinition();
    if (record.startsWith(u'!')) record.prepend(u' ');
    file.Write(record, kLayerWriteKept);
}

void KxLayers::SaveComment(KxFile& file, int)
{
    const QString rule = u'!' + QString(98, u'-');
    file.Write(rule, kLayerWriteKept);
    file.Write(kxw::StringTable::Load(kLayerCommentLine2), kLayerWriteKept);
    file.Write(kxw::StringTable::Load(kLayerCommentLine3), kLayerWriteKept);
    file.Write(rule, kLayerWriteKept);
}
