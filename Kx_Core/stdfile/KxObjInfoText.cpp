#include "stdfile/KxObjInfoText.h"

#include "app/KxCoreServices.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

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

/// The codes and attribute texts met last, by a hash of their characters, so that the records of a file, which
/// repeat a few of them, are read without making a text per record. A code keeps its type: the pool only grows,
/// and a type is added only for a code that matches none of the pool. The slots are many enough that the few dozen
/// codes of a survey file seldom share one (with 64, half of 50 codes turned each other out record by record).
struct KxObjInfoRecentTexts
{
    static constexpr std::size_t kSlots = 1024;
    struct Code
    {
        QString code;
        KxObjectType* type = nullptr;
    };
    std::array<Code, kSlots> codes;
    std::array<QString, kSlots> attributes;
    /// The slots used since they were last forgotten (each once, marked in `used`), so that forgetting them does
    /// not walk all.
    std::vector<std::size_t> usedCodes;
    std::vector<std::size_t> usedAttributes;
    std::array<bool, kSlots> codeUsed{};
    std::array<bool, kSlots> attributeUsed{};

    static void NoteUsed(std::array<bool, kSlots>& used, std::vector<std::size_t>& list, std::size_t slot)
    {
        if (used[slot]) return;
        used[slot] = true;
        list.push_back(slot);
    }

    static std::size_t SlotOf(QStringView text) { return qHash(text) % kSlots; }
};

KxObjInfoRecentTexts& KxObjInfoRecent()
{
    static auto* recent = new KxObjInfoRecentTexts;
    return *recent;
}

void KxObjInfoForgetLayers(const std::unordered_set<const KxLayer*>& layers);

/// Never destroyed, as the handler that a layer table calls when it goes may run at program end.
KxObjInfoTypePool& KxObjInfoPool()
{
    static auto* pool = new KxObjInfoTypePool;
    static const bool watching = (KxLayers::AddGoneHandler(&KxObjInfoForgetLayers), true);
    (void)watching;
    return *pool;
}

/// Layers go (with their table, or those an input entered): the pooled types bound to one forget it and remember its
/// name.
void KxObjInfoForgetLayers(const std::unordered_set<const KxLayer*>& layers)
{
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

/// Empties the slots of the recent codes and texts (the texts they hold go).
void KxObjInfoForgetRecentTexts()
{
    KxObjInfoRecentTexts& recent = KxObjInfoRecent();
    for (const std::size_t slot : recent.usedCodes) {
        recent.codes[slot] = KxObjInfoRecentTexts::Code();
        recent.codeUsed[slot] = false;
    }
    for (const std::size_t slot : recent.usedAttributes) {
        recent.attributes[slot] = QString();
        recent.attributeUsed[slot] = false;
    }
    recent.usedCodes.clear();
    recent.usedAttributes.clear();
}

/// The attributes without their empty last fields: bars and the blanks between them, which a written line loses at
/// its end, so that a read text reads back from its own writing.
QStringView WithoutTrailingBars(QStringView text)
{
    while (!text.isEmpty() && (text.back() == u'|' || text.back().isSpace()))
        text.chop(1);
    return text;
}

/// The type of a code of the new form (trimmed, not empty) through the recent codes.
KxObjectType* KxObjInfoRecentType(QStringView code)
{
    KxObjInfoRecentTexts& recent = KxObjInfoRecent();
    const std::size_t index = KxObjInfoRecentTexts::SlotOf(code);
    KxObjInfoRecentTexts::Code& slot = recent.codes[index];
    if (slot.type && slot.code == code) {
        KxObjInfoBindLayerAgain(KxObjInfoPool(), slot.type);
        return slot.type;
    }
    KxObjInfoRecentTexts::NoteUsed(recent.codeUsed, recent.usedCodes, index);
    const QString text = code.toString();
    KxObjectType* type = KxObjInfoText::TypeOfCode(text);
    slot.code = text;
    slot.type = type;
    return type;
}

/// The attribute text through the recent texts: an equal text is shared.
QString KxObjInfoRecentAttributes(QStringView attributes)
{
    KxObjInfoRecentTexts& recent = KxObjInfoRecent();
    const std::size_t index = KxObjInfoRecentTexts::SlotOf(attributes);
    QString& slot = recent.attributes[index];
    KxObjInfoRecentTexts::NoteUsed(recent.attributeUsed, recent.usedAttributes, index);
    if (slot.isNull() || slot != attributes)
        slot = attributes.toString();
    return slot;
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

std::size_t KxObjInfoText::PooledTypeCount()
{
    return KxObjInfoPool().types.size();
}

void KxObjInfoText::ForgetPooledTypesFrom(std::size_t count)
{
    KxObjInfoTypePool& pool = KxObjInfoPool();
    KxObjInfoForgetRecentTexts();
    if (pool.types.size() <= count) return;
    std::unordered_set<const KxObjectType*> going;
    for (std::size_t i = count; i < pool.types.size(); ++i)
        going.insert(pool.types[i].get());
    for (auto it = pool.byKey.begin(); it != pool.byKey.end();)
        it = going.count(it.value()) ? pool.byKey.erase(it) : std::next(it);
    for (const KxObjectType* type : going)
        pool.layerToBind.remove(const_cast<KxObjectType*>(type));
    pool.types.resize(count);
}

KxObjectType* KxObjInfoText::TypeOfFieldCode(QStringView code)
{
    return code.isEmpty() ? nullptr : KxObjInfoRecentType(code);
}

QString KxObjInfoText::ToString(const tag_OBJINFO& info)
{
    const QString code = KxObjectTypes::CodeFromObjInfo(info);
    return info.attributes.isEmpty() ? code : code + u'|' + info.attributes;
}

void KxObjInfoText::FromString(const QString& text, tag_OBJINFO* info, int oldFixed)
{
    FromString(QStringView(text), info, oldFixed);
}

void KxObjInfoText::FromString(QStringView text, tag_OBJINFO* info, int oldFixed)
{
    KxObjectTypes::ResetObjInfo(info);
    if (text.trimmed().isEmpty())
        return;
    if (oldFixed) {
        info->pObjType = TypeOfCode(WithoutLeadingBlanksAndZeros(text.left(kOldCodeLength).toString()));
        const QStringView rest = text.mid(std::min<qsizetype>(kOldCodeLength, text.size())).trimmed();
        if (!rest.isEmpty())
            info->attributes = rest.toString() + u'|';
        return;
    }
    const qsizetype bar = text.indexOf(u'|');
    const QStringView code = (bar < 0 ? text : text.left(bar)).trimmed();
    info->pObjType = code.isEmpty() ? nullptr : KxObjInfoRecentType(code);
    if (bar >= 0)
        info->attributes = KxObjInfoRecentAttributes(WithoutTrailingBars(text.mid(bar + 1)));
}
