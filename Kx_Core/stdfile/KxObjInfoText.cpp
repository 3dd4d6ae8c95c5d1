#include "stdfile/KxObjInfoText.h"

#include "app/KxCoreServices.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"

#include <QHash>

#include <deque>
#include <memory>
#include <unordered_set>

namespace
{
constexpr int kOldCodeLength = 4;

/// The object types of the codes met in files, in the order made, and beside them an index by a key
/// that is equal for codes that compare equal ignoring case. The pool outlives every application: the types
/// whose layer went with its table keep the layer's name here, to be bound again in the table of the
/// application that finds them next.
struct KxObjInfoTypePool
{
    std::deque<std::unique_ptr<KxObjectType>> types;
    QMultiHash<QString, KxObjectType*> byKey;
    QHash<KxObjectType*, QString> layerToBind;
};

void KxObjInfoForgetLayersOf(KxLayers& table);

KxObjInfoTypePool& KxObjInfoPool()
{
    // Never freed, as it outlives every application: the core services' layer table goes at the exit of the
    // program, after the statics made later than the services, and its handler still uses the pool.
    static auto* pool = new KxObjInfoTypePool;
    static const bool watching = (KxLayers::AddGoneHandler(&KxObjInfoForgetLayersOf), true);
    (void)watching;
    return *pool;
}

/// A layer table goes: the pooled types bound to one of its layers forget it and remember its name.
void KxObjInfoForgetLayersOf(KxLayers& table)
{
    std::unordered_set<const KxLayer*> layers;
    KxDataIterator sets(&table, 0);
    for (int scope = 1; scope <= KxLayers::kTemporary; ++scope) {
        sets.Rewind(scope);
        while (void* data = sets.GetNextData())
            layers.insert(static_cast<const KxLayer*>(data));
    }
    KxObjInfoTypePool& pool = KxObjInfoPool();
    for (const auto& type : pool.types) {
        KxLayer* layer = type->GetLayer();
        if (!layer || !layers.count(layer)) continue;
        pool.layerToBind.insert(type.get(), layer->GetName());
        type->SetLayer(static_cast<KxLayer*>(nullptr));
    }
}

/// Binds the layer that the type lost with an earlier table in the application's table, when one runs.
void KxObjInfoBindLayerAgain(KxObjInfoTypePool& pool, KxObjectType* type)
{
    const auto pending = pool.layerToBind.constFind(type);
    if (pending == pool.layerToBind.cend() || !KxCoreServices::IsInstalled()) return;
    const QString name = pending.value();
    pool.layerToBind.erase(pending);
    type->SetLayer(name);
}

/// The index key of a code: every UTF-16 unit case-folded as the case-insensitive comparison folds it,
/// surrogates all as one mark (that comparison folds them by code point). Codes that compare equal
/// ignoring case have the same key; the comparison decides among the codes of a key.
QString KxObjInfoFoldedKey(const QString& code)
{
    QString key(code.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(key.data());
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = code.at(i).unicode();
        out[i] = QChar::isSurrogate(c) ? char16_t(0xD800) : static_cast<char16_t>(QChar::toCaseFolded(char32_t(c)));
    }
    return key;
}

QString WithoutTrailingBars(QString text)
{
    while (text.endsWith(u'|'))
        text.chop(1);
    return text;
}

QString WithoutLeadingBlanksAndZeros(const QString& text)
{
    int start = 0;
    while (start < text.size() && (text.at(start) == u' ' || text.at(start) == u'0'))
        ++start;
    return text.mid(start).trimmed();
}
} // namespace

KxObjectType* KxObjInfoText::TypeOfCode(const QString& code)
{
    if (code.isEmpty())
        return nullptr;
    KxObjInfoTypePool& pool = KxObjInfoPool();
    const QString key = KxObjInfoFoldedKey(code);
    for (auto it = pool.byKey.constFind(key); it != pool.byKey.cend() && it.key() == key; ++it) {
        if (it.value()->GetCode().compare(code, Qt::CaseInsensitive) != 0) continue;
        KxObjInfoBindLayerAgain(pool, it.value());
        return it.value();
    }
    auto type = std::make_unique<KxObjectType>();
    type->SetCode(code, 1, 0);
    KxObjectType* made = type.get();
    pool.types.push_back(std::move(type));
    pool.byKey.insert(key, made);
    return made;
}

QString KxObjInfoText::ToString(const tag_OBJINFO& info)
{
    const QString code = KxObjectTypes::CodeFromObjInfo(info);
    return info.attributes.isEmpty() ? code : code + u'|' + info.attributes;
}

void KxObjInfoText::FromString(const QString& text, tag_OBJINFO* info, int oldFixed)
{
    KxObjectTypes::ResetObjInfo(info);
    if (text.trimmed().isEmpty())
        return;
    if (oldFixed) {
        info->pObjType = TypeOfCode(WithoutLeadingBlanksAndZeros(text.left(kOldCodeLength)));
        const QString rest = text.mid(kOldCodeLength).trimmed();
        if (!rest.isEmpty())
            info->attributes = rest + u'|';
        return;
    }
    const int bar = text.indexOf(u'|');
    info->pObjType = TypeOfCode((bar < 0 ? text : text.left(bar)).trimmed());
    if (bar >= 0)
        info->attributes = WithoutTrailingBars(text.mid(bar + 1));
}
