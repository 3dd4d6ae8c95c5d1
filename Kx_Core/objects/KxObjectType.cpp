/*
 * Converts an object type between its fields and one text line separated by "|", puts types in
 * order and manages their attribute slots. SetDefinition passes the parsed fields through the
 * setters and AddAttribute, so name conversion, layer binding and duplicate handling work as they
 * do for single edits; GetDefinition writes the fields back in the same order. The attribute
 * getters go through AttributeSource, which picks the type itself or its default type. Layer and
 * line type are held as a name plus a pointer that is not owned. The static text functions near
 * the end work on attribute values, whose positions match the attribute slots.
 */
#include "objects/KxObjectType.h"

#include "app/KxCoreServices.h"
#include "files/KxFileName.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"
#include "utilities/KxTime.h"

#include <QStringList>
#include <cmath>
#include <memory>

namespace
{
constexpr unsigned kObjTypeDefaultParamsId = 6933;
constexpr unsigned kObjTypeEllingParamsId = 6934;
constexpr unsigned kObjTypeDescriptionId = 6935;
constexpr unsigned kObjTypeDuplicateAttId = 6936;
constexpr unsigned kObjTypeUndefinedAttId = 7042;
constexpr unsigned kObjTypeDuplicateHelpId = 7040;
constexpr unsigned kObjTypeWarningPicture = 1050;
// Half a unit in the fourth decimal is the most that GetDefinition's rounding can shift a value,
// so with this tolerance a number written and read back still compares equal: 0.12344 is written
// as 0.1234 and differs by 0.00004.
constexpr double kObjTypeTolerance = 1e-4;
// Fields 0 to 13 are the fixed ones. The number must follow the field list in GetDefinition: a
// fixed field added there moves the first attribute name.
constexpr int kObjTypeFirstAttField = 14;

int ObjTypeCompareDoubles(double a, double b)
{
    if (std::fabs(a - b) <= kObjTypeTolerance) return 0;
    return a < b ? -1 : 1;
}

int ObjTypeSign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Rounds to the nearest integer instead of cutting off, so a field "2.6" gives 3.
int ObjTypeReadInt(const QString& field)
{
    return static_cast<int>(std::lround(GetDouble(field.trimmed())));
}

/// Field i of the split definition, empty past its end.
QString ObjTypeField(const QStringList& fields, int i)
{
    return i < fields.size() ? fields.at(i) : QString();
}
} // namespace

// Both slot vectors have the same length, and type -1 marks a slot as undefined. The length is the
// maximum at the time of construction; GrowAttributeSlots widens an existing type later.
KxObjectType::KxObjectType()
    : m_symbolName(QStringLiteral("99")), m_pen(KxLayer::GetPenOfLayer()),
      m_attNames(static_cast<std::size_t>(KxObjectTypes::GetMaxAtt())),
      m_attTypes(static_cast<std::size_t>(KxObjectTypes::GetMaxAtt()), -1)
{}

KxObjectType::KxObjectType(const QString& definition, KxFeedback* feedback) : KxObjectType()
{
    // Must come before SetDefinition, because AddAttribute may already report a renamed duplicate
    // while the text is being read.
    m_pFeedback = feedback;
    SetDefinition(definition);
}

KxObjectType::~KxObjectType() = default;

// ---- Code and texts ---------------------------------------------------------------------------------------

void KxObjectType::SetCode(const QString& code, int setTexts, int convert)
{
    m_code = convert ? ConvertCode(code) : code;
    if (!setTexts) return;
    // An empty code clears only the description; short description and layer stay as they were.
    if (code.isEmpty()) {
        m_description.clear();
    } else {
        SetShortDesc(code);
        const QString text = kxw::Format(kxw::StringTable::Load(kObjTypeDescriptionId), code);
        SetDescription(text);
        // The layer gets the same text as the description, which the name overload turns into a
        // DXF name and binds.
        SetLayer(text);
    }
    if (m_shortDesc.isEmpty()) SetShortDesc(code);
    // Reached only with setTexts. The loaded text is laid out like a definition, so 6, 7 and 8 are
    // the positions of pattern, factor and rotation in GetDefinition.
    if (KxObjectTypes::IsEllingCode(code, 0)) {
        const QStringList elling = kxw::StringTable::Load(kObjTypeEllingParamsId).split(u'|');
        SetPattern(elling.value(6), GetDouble(elling.value(7)), GetDouble(elling.value(8)));
    }
}

void KxObjectType::SetDescriptionFromCode(const QString& text)
{
    SetDescription(kxw::Format(kxw::StringTable::Load(kObjTypeDescriptionId), text));
}

void KxObjectType::SetDescriptions(const QString& description, const QString& shortDesc)
{
    SetDescription(description);
    SetShortDesc(shortDesc);
}

// ---- Drawing ----------------------------------------------------------------------------------------------

QString KxObjectType::GetSymbol(double* size, double* rotation) const
{
    if (size) *size = m_symbolSize;
    if (rotation) *rotation = m_symbolRotation;
    return m_symbolName;
}

void KxObjectType::SetSymbol(const QString& name, double size, double rotation)
{
    m_symbolName = name;
    m_symbolSize = size;
    m_symbolRotation = rotation;
}

KxLineType* KxObjectType::GetLineType(int fromLayer) const
{
    // The own line type wins. Without one, the layer is consulted only when the caller asks for it
    // and a layer is bound; otherwise the result is null.
    if (m_pLineType || !fromLayer || !m_pLayer) return m_pLineType;
    return m_pLayer->GetStyle();
}

// Name and pointer are stored as given, with no check that they belong together. SetDefinition
// passes null here, so after reading a text the line type has to be bound again.
void KxObjectType::SetLineType(const QString& name, KxLineType* lineType)
{
    m_lineTypeName = name;
    m_pLineType = lineType;
}

QString KxObjectType::GetPattern(double* factor, double* rotation) const
{
    if (factor) *factor = m_patternFactor;
    if (rotation) *rotation = m_patternRotation;
    return m_patternName;
}

void KxObjectType::SetPattern(const QString& name, double factor, double rotation)
{
    m_patternName = name;
    m_patternFactor = factor;
    m_patternRotation = rotation;
}

// ---- Layer ------------------------------------------------------------------------------------------------

QString KxObjectType::GetLayerName() const
{
    // The bound layer is asked for its current name; the stored name counts only while no layer is
    // bound.
    return m_pLayer ? m_pLayer->GetName() : m_layerName;
}

void KxObjectType::SetLayer(KxLayer* layer)
{
    m_pLayer = layer;
    m_layerName = layer ? layer->GetName() : QString();
}

void KxObjectType::SetLayer(const QString& name)
{
    // Reset first, so that each early return below leaves no layer of the previous name bound. The
    // name itself is kept even when no layer table can be reached.
    m_pLayer = nullptr;
    m_layerName = name.trimmed().isEmpty() ? QString() : KxLayer::MakeDxfName(name);
    if (m_layerName.isEmpty() || !KxCoreServices::IsInstalled()) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    if (!layers) return;
    m_pLayer = layers->GetOrAddLayer(m_layerName);
}

// ---- Attributes -------------------------------------------------------------------------------------------

int KxObjectType::AddAttribute(const QString& name, int type)
{
    // A full type returns its unchanged count, which is how a caller can tell that nothing was
    // added.
    if (m_attCount >= static_cast<int>(m_attNames.size())) return m_attCount;
    QString unique = name;
    // CreateUniqueAttName must stand first in the condition: the name has to become unique even
    // when the message was already given. m_warn then limits the message to one per type object,
    // and later duplicates are renamed silently.
    if (CreateUniqueAttName(&unique) && m_warn) {
        m_warn = 0;
        if (KxServices::IsInstalled())
            (m_pFeedback ? *m_pFeedback : KxFeedback::Silent())
                .Ask(QStringLiteral("ObjType"), kObjTypeDuplicateHelpId, kObjTypeWarningPicture, 0,
                     kObjTypeDuplicateAttId, m_code, name, unique);
    }
    // The old count is the index of the free slot: with two attributes present the new one goes
    // into slot 2 and the result is 3.
    m_attNames[static_cast<std::size_t>(m_attCount)] = unique;
    m_attTypes[static_cast<std::size_t>(m_attCount)] = type;
    return ++m_attCount;
}

void KxObjectType::ClearAttributes()
{
    // Runs over all slots, not just the counted ones, so that GetAttributeType, which checks
    // against the slot number, finds -1 everywhere. The number of slots stays.
    for (std::size_t i = 0; i < m_attNames.size(); ++i) {
        m_attNames[i].clear();
        m_attTypes[i] = -1;
    }
    m_attCount = 0;
}

void KxObjectType::GrowAttributeSlots(int count)
{
    // Never shrinks, so m_attCount cannot exceed the number of slots. Both vectors must grow
    // together because they share their index.
    if (count <= static_cast<int>(m_attNames.size())) return;
    m_attNames.resize(static_cast<std::size_t>(count));
    m_attTypes.resize(static_cast<std::size_t>(count), -1);
}

// Chooses whose definitions count: the type itself if own is set, if it has attributes or if it is
// the default type; otherwise m_pDefault. That may be null, so callers test the result. One own
// attribute is enough to end inheritance for all slots.
const KxObjectType* KxObjectType::AttributeSource(int own) const
{
    if (own || m_attCount > 0 || IsDefault()) return this;
    return m_pDefault;
}

int KxObjectType::HasAttributes(int own) const
{
    const KxObjectType* source = AttributeSource(own);
    return source && source->m_attCount > 0 ? 1 : 0;
}

int KxObjectType::GetAttributeName(int index, QString* name, int own, int numbered) const
{
    const KxObjectType* source = AttributeSource(own);
    if (!source) return -1;
    // The source is already chosen, so own is 1 here; with 0 the lookup would apply the inheriting
    // rule a second time.
    const int type = source->GetAttributeType(index, 1);
    if (type >= 0) {
        *name = source->m_attNames[static_cast<std::size_t>(index)];
        return type;
    }
    // The loaded text holds two variants separated by "|": the plain one first, then the one with
    // a number. Slots are numbered from 1 for display, so index 0 shows 1. The negative type is
    // still returned, so the caller can tell this text from a real name.
    const QString texts = kxw::StringTable::Load(kObjTypeUndefinedAttId);
    *name = numbered ? kxw::Format(texts.section(u'|', 1, 1), index + 1) : texts.section(u'|', 0, 0);
    return type;
}

int KxObjectType::GetAttributeType(int index, int own) const
{
    const KxObjectType* source = AttributeSource(own);
    // An index out of range, a missing default type and an undefined slot all give -1. The limit
    // is the number of slots, not m_attCount.
    if (!source || index < 0 || index >= static_cast<int>(source->m_attTypes.size())) return -1;
    return source->m_attTypes[static_cast<std::size_t>(index)];
}

int KxObjectType::GetAttributeCount(int own) const
{
    const KxObjectType* source = AttributeSource(own);
    return source ? source->m_attCount : 0;
}

int KxObjectType::GetAttributePos(const QString& name) const
{
    const KxObjectType* source = AttributeSource(0);
    for (int i = 0; source && i < source->m_attCount; ++i)
        if (source->m_attNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

// Gives just the first slot of the type; GetCountOfAttrType tells whether there are more.
int KxObjectType::GetAttributePos(int type) const
{
    const KxObjectType* source = AttributeSource(0);
    for (int i = 0; source && i < source->m_attCount; ++i)
        if (source->m_attTypes[static_cast<std::size_t>(i)] == type) return i;
    return -1;
}

int KxObjectType::GetCountOfAttrType(int type, int own) const
{
    const KxObjectType* source = AttributeSource(own);
    int count = 0;
    for (int i = 0; source && i < source->m_attCount; ++i)
        if (source->m_attTypes[static_cast<std::size_t>(i)] == type) ++count;
    return count;
}

// Compares with the type's own attributes only, not with inherited ones. Each new candidate is
// checked against all of them again, since counting up may hit another name in use. The loop ends
// because the names taken are finite.
int KxObjectType::CreateUniqueAttName(QString* name) const
{
    int changed = 0;
    QString start = *name;
    for (;;) {
        bool taken = false;
        for (int i = 0; i < m_attCount && !taken; ++i)
            taken = m_attNames[static_cast<std::size_t>(i)] == *name;
        if (!taken) return changed;
        // A name without a character to count up, or counted round to where it started, grows by a digit:
        // otherwise it would never leave the names already taken.
        if (IncrementName(*name) == 0 || *name == start) {
            name->append(u'1');
            // The longer name starts a new round of counting, so the test for having come full
            // circle must compare with it from now on.
            start = *name;
        }
        changed = 1;
    }
}

// ---- Default type -----------------------------------------------------------------------------------------

void KxObjectType::SetDefault(const QString& definition)
{
    SetDefinition(definition.isEmpty() ? kxw::StringTable::Load(kObjTypeDefaultParamsId) : definition);
}

// Copies by way of the definition text, so only what the text holds is taken over: numbers arrive
// rounded to four decimals, and the line type arrives by name without its pointer.
void KxObjectType::SetDefault(const KxObjectType* other)
{
    if (other) SetDefault(other->GetDefinition());
}

// ---- Definition text --------------------------------------------------------------------------------------

QString KxObjectType::GetDefinition() const
{
    const auto number = [](double value) { return QString::number(value, 'f', 4); };
    // A pen without a colour of its own is written as -1, which SetDefinition reads as colour from
    // the layer.
    const int color = KxLayer::HasRgbColor(m_pen) ? static_cast<int>(m_pen & KxLayer::kPenRgbMask) : -1;
    QStringList fields;
    fields.reserve(14 + 2 * static_cast<qsizetype>(m_attCount)); // the fixed fields, two for each attribute
    QString code = m_code;
    while (code.startsWith(u' '))
        code.remove(0, 1);
    // Empty names are written as "0", which SetDefinition reads as none for line type and pattern.
    // For the symbol it reads "0" as "99", so an empty symbol name does not survive the round
    // trip.
    fields << code << (m_symbolName.isEmpty() ? QStringLiteral("0") : m_symbolName) << number(m_symbolSize)
           << number(m_symbolRotation) << (m_lineTypeName.isEmpty() ? QStringLiteral("0") : m_lineTypeName)
           << QString::number(m_spline) << (m_patternName.isEmpty() ? QStringLiteral("0") : m_patternName)
           << number(m_patternFactor) << number(m_patternRotation) << QString::number(color)
           << QString::number(KxLayer::ExtractWeightInfo(m_pen)) << m_shortDesc << m_description << GetLayerName();
    for (int i = 0; i < m_attCount; ++i)
        fields << m_attNames[static_cast<std::size_t>(i)] << QString::number(m_attTypes[static_cast<std::size_t>(i)]);
    return fields.join(u'|');
}

int KxObjectType::SetDefinition(const QString& definition)
{
    if (definition.isEmpty()) return 0;
    const QStringList fields = definition.split(u'|');
    // Missing fields read as empty, so a shortened text is accepted.
    const auto text = [&fields](int i) { return ObjTypeField(fields, i).trimmed(); };
    const auto orNone = [&text](int i) { return text(i) == u"0" ? QString() : text(i); };
    m_code = text(0);
    const QString symbol = text(1);
    const double size = GetDouble(text(2));
    // A size of practically zero becomes 0.1, the constructor's value; the pattern factor below is
    // replaced by 1.0 in the same way.
    SetSymbol(symbol.isEmpty() || symbol == u"0" ? QStringLiteral("99") : symbol, std::fabs(size) < 1e-5 ? 0.1 : size,
              GetDouble(text(3)));
    SetLineType(orNone(4), nullptr);
    m_spline = ObjTypeReadInt(text(5));
    const double factor = GetDouble(text(7));
    SetPattern(orNone(6), std::fabs(factor) < 1e-5 ? 1.0 : factor, GetDouble(text(8)));
    const int color = ObjTypeReadInt(text(9));
    const int weight = ObjTypeReadInt(text(10));
    // Negative values are flags, not numbers, and must not reach the pen word. Colour 255 with
    // weight -1 gives rgb 255 without the layer flag, and weight 0 with the layer flag set.
    const std::uint32_t rgb = color < 0 ? 0 : static_cast<std::uint32_t>(color);
    // -2 is a pen without pen information: it keeps only its colour.
    m_pen = weight == -2 ? KxLayer::ComposeWeightColor(rgb, color < 0, 0, 1, 0)
                         : KxLayer::ComposeWeightColor(rgb, color < 0, weight < 0 ? 0 : weight, weight < 0, 1);
    SetShortDesc(text(11));
    SetDescription(text(12));
    SetLayer(text(13));
    const QStringList attFields = fields.mid(kObjTypeFirstAttField);
    // Reads name and type in pairs. The first blank name ends the list even if more pairs follow,
    // and pairs beyond the last free slot are ignored.
    for (int i = 0; i < attFields.size() && m_attCount < static_cast<int>(m_attNames.size()); i += 2) {
        const QString name = attFields.at(i).trimmed();
        if (name.isEmpty()) break;
        // Goes through AddAttribute, so a name that occurs twice in the text is renamed rather
        // than stored twice.
        AddAttribute(name, ObjTypeReadInt(ObjTypeField(attFields, i + 1)));
    }
    return 1;
}

// The caller owns the new object; `type` must not be null. Layer, line type and default type are
// shared with the source, not duplicated. Feedback and the warning state are not taken over, so
// the copy uses the silent feedback until SetFeedback is called and may give its own duplicate
// message.
KxObjectType* KxObjectType::Copy(const KxObjectType* type)
{
    auto copy = new KxObjectType;
    copy->m_code = type->m_code;
    copy->SetSymbol(type->m_symbolName, type->m_symbolSize, type->m_symbolRotation);
    copy->m_pen = type->m_pen;
    copy->SetLineType(type->m_lineTypeName, type->m_pLineType);
    copy->m_spline = type->m_spline;
    copy->SetPattern(type->m_patternName, type->m_patternFactor, type->m_patternRotation);
    copy->m_shortDesc = type->m_shortDesc;
    copy->m_description = type->m_description;
    copy->m_pLayer = type->m_pLayer;
    copy->m_layerName = type->m_layerName;
    copy->m_attNames = type->m_attNames;
    copy->m_attTypes = type->m_attTypes;
    copy->m_attCount = type->m_attCount;
    copy->m_pDefault = type->m_pDefault;
    copy->m_isDefault = type->m_isDefault;
    return copy;
}

// The code decides first, so sorted types are ordered by code; the other fields only separate
// types of equal code. The result is -1, 0 or 1. IsEqual relies on 0, so a new field that matters
// for equality has to be compared here too.
int KxObjectType::CompareTo(const KxObjectType& a, const KxObjectType& b)
{
    if (const int c = KxData::CompareKeys(a.m_code, b.m_code, 1)) return ObjTypeSign(c);
    if (const int c = a.m_symbolName.compare(b.m_symbolName)) return ObjTypeSign(c);
    if (const int c = ObjTypeCompareDoubles(a.m_symbolSize, b.m_symbolSize)) return c;
    if (const int c = ObjTypeCompareDoubles(a.m_symbolRotation, b.m_symbolRotation)) return c;
    if (const int c = KxLayer::ExtractWeightInfo(a.m_pen) - KxLayer::ExtractWeightInfo(b.m_pen)) return ObjTypeSign(c);
    if (const int c = KxLayer::HasRgbColor(a.m_pen) - KxLayer::HasRgbColor(b.m_pen)) return c;
    const std::uint32_t colorA = KxLayer::ExtractColorInfo(a.m_pen);
    const std::uint32_t colorB = KxLayer::ExtractColorInfo(b.m_pen);
    // Compared rather than subtracted, because the difference of unsigned values would wrap
    // around.
    if (colorA != colorB) return colorA < colorB ? -1 : 1;
    if (const int c = a.m_lineTypeName.compare(b.m_lineTypeName)) return ObjTypeSign(c);
    if (a.m_spline != b.m_spline) return a.m_spline < b.m_spline ? -1 : 1;
    if (const int c = a.m_patternName.compare(b.m_patternName)) return ObjTypeSign(c);
    if (const int c = ObjTypeCompareDoubles(a.m_patternFactor, b.m_patternFactor)) return c;
    if (const int c = ObjTypeCompareDoubles(a.m_patternRotation, b.m_patternRotation)) return c;
    // Layers are compared by name, so a bound layer and an unbound one of the same name count as
    // equal.
    if (const int c = KxData::CompareKeys(a.GetLayerName(), b.GetLayerName(), 1)) return ObjTypeSign(c);
    if (const int c = a.m_shortDesc.compare(b.m_shortDesc)) return ObjTypeSign(c);
    if (const int c = a.m_description.compare(b.m_description)) return ObjTypeSign(c);
    // Must precede the loop, which uses a's count as the limit for both types.
    if (a.m_attCount != b.m_attCount) return a.m_attCount < b.m_attCount ? -1 : 1;
    for (std::size_t i = 0; i < static_cast<std::size_t>(a.m_attCount); ++i) {
        if (a.m_attTypes[i] != b.m_attTypes[i]) return a.m_attTypes[i] < b.m_attTypes[i] ? -1 : 1;
        if (const int c = a.m_attNames[i].compare(b.m_attNames[i])) return ObjTypeSign(c);
    }
    return 0;
}

// ---- Texts ------------------------------------------------------------------------------------------------

QString KxObjectType::ConvertName(const QString& text)
{
    QString result = text;
    // A "|" inside a text would split the field in the definition and shift all that follow. The
    // replacement keeps the length: "A|B" becomes "AIB".
    result.replace(u'|', u'I');
    return result;
}

QString KxObjectType::ConvertCode(const QString& code)
{
    QString result;
    for (const QChar c : code) {
        const bool sign = c == u'+' || c == u'-';
        // As long as nothing has been kept, signs are skipped, so "+-12" gives "12" and a code
        // made only of signs becomes empty.
        if (sign && result.isEmpty()) continue;
        if (c == u'-' && result.size() == code.size() - 1) continue;
        result += c;
    }
    return ConvertName(result);
}

int KxObjectType::GetMaxUsedAttribs(const QString& text)
{
    const QStringList parts = text.split(u'|');
    const int count = std::min(static_cast<int>(parts.size()), KxObjectTypes::GetMaxAtt());
    int last = 0;
    // Gaps count, since the position identifies the slot: "a||b|" gives 3, although only two
    // fields are filled.
    for (int i = 0; i < count; ++i)
        if (!parts.at(i).trimmed().isEmpty()) last = i + 1;
    return last;
}

int KxObjectType::AttributesToStrings(const QString& text, std::vector<QString>& parts)
{
    const int maxAtt = KxObjectTypes::GetMaxAtt();
    // The vector always gets the full number of slots, whatever the text holds, so callers can
    // index every slot. Values beyond the maximum are dropped.
    parts.assign(static_cast<std::size_t>(maxAtt), QString());
    const QStringList split = text.split(u'|');
    int last = 0;
    for (int i = 0; i < maxAtt && i < split.size(); ++i) {
        parts[static_cast<std::size_t>(i)] = split.at(i).trimmed();
        if (!parts[static_cast<std::size_t>(i)].isEmpty()) last = i + 1;
    }
    return last;
}

QString KxObjectType::StringsToAttributes(const std::vector<QString>& parts)
{
    int last = 0;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!parts[i].trimmed().isEmpty()) last = static_cast<int>(i) + 1;
    QString text;
    // Empty parts in between keep their separator so that later values stay in their slots: "a",
    // "", "b", "" gives "a||b|" and, after the trim, "a||b".
    for (int i = 0; i < last; ++i)
        text += parts[static_cast<std::size_t>(i)].trimmed() + u'|';
    while (text.endsWith(u'|'))
        text.chop(1);
    return text;
}

int KxObjectType::ValidateAttributes(const QString& text) const
{
    std::vector<QString> parts;
    AttributesToStrings(text, parts);
    // Checks against the type's own slots, not inherited ones; undefined slots accept anything.
    // Slots the text does not reach are checked with an empty value. Both limits are needed
    // because the two vectors are sized independently.
    for (std::size_t i = 0; i < parts.size() && i < m_attTypes.size(); ++i)
        if (m_attTypes[i] >= 0 && !ValidateAttribute(parts[i], m_attTypes[i])) return 0;
    return 1;
}

// Types 0 and 2 take any text, 3 a time, 8 a number of either sign, and the remaining known types
// a number that is not negative: "-1.5" passes for 8 but fails for 1. Of GetDouble's error codes
// only 2 rejects a value. An unknown type accepts nothing.
int KxObjectType::ValidateAttribute(const QString& value, int type)
{
    int error = 0;
    switch (type) {
    case 0:
    case 2:
        return 1;
    case 3: {
        KxTime time;
        return time.SetTime(value, QStringLiteral("HMS")) ? 1 : 0;
    }
    case 8:
        GetDouble(value, 0, 0, 0, &error);
        return error != 2 ? 1 : 0;
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9: {
        const double number = GetDouble(value, 0, 0, 0, &error);
        return error != 2 && number >= 0 ? 1 : 0;
    }
    default:
        return 0;
    }
}
