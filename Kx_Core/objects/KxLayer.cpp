/*
 * Builds a layer from a name and kind, reads and writes its "|"-separated record, and does the
 * arithmetic of pen words and line weights. Names given by a caller pass through MakeDxfName, both
 * in the constructor and in SetName, so the text that serves as table key follows one rule. Line
 * types are held as a name plus a pointer looked up from it, so creating a layer already needs the
 * application's line types in KxCoreServices. A process-wide rename counter links the layers to
 * the tables: KxLayers compares it with its last seen value to decide whether its name index still
 * holds.
 */
#include "objects/KxLayer.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/KxData.h"
#include "objects/KxLineTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxBitmap.h"
#include "utilities/KxNameMask.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace
{
// Two entries depend on order: 6850 to 6852 must stay consecutive because GetDefaultName computes
// the id from the kind, and the labels of 6895 must stay in step with kLayerWeightWidths, since
// GetBestWeight uses one index for both.
const kxw::ResourceRegistry::StringEntry kStringsLayer[] = {
    {6850, "LAYER0"},
    {6851, "UNSICHTBAR"},
    {6852, "HINTERGRUND"},
    {6853, "! Jede Zeile enthält einen Layer mit:"},
    {6854, "! Name| RGB-Farbe| Sichtbar?| Stiftstärke 0-9| Drucken?| Linienart (Name)| Priorität 0-9| Gesperrt?"},
    {6893, "Von Layer"},
    {6894, "Von Original"},
    {6895, "1 Pixel|0.13 mm|0.18 mm|0.25 mm|0.35 mm|0.50 mm|0.70 mm|1.00 mm|1.40 mm|2.00 mm"},
    {6911, "Die Priorität des Layers %s liegt ausserhalb des gültigen Bereichs von 0-9 und wurde auf die Priorität 1 "
           "gesetzt."},
};

constexpr unsigned kLayerNameId = 6850;
constexpr unsigned kWeightLabelsId = 6895;
constexpr unsigned kByLayerId = 6893;
constexpr unsigned kByOriginalId = 6894;
constexpr unsigned kPriorityMessageId = 6911;
constexpr int kLayerNameMax = 255;
constexpr int kLayerRecordFields = 8;
/// Nominal widths (mm) of the line-weight scale; index 0 is the thinnest line.
constexpr double kLayerWeightWidths[KxLayer::kWeightCount] = {0, 0.13, 0.18, 0.25, 0.35, 0.50, 0.70, 1.00, 1.40, 2.00};

/// Colours of the old pen numbers' units digit 1 to 7.
constexpr std::uint32_t kOldPenColors[8] = {0, 0x00FFFF, 0x0000FF, 0x0080FF, 0xFF0000, 0x008000, 0xFF00FF, 0x000080};

void RegisterStringsLayer(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddStrings(module, kStringsLayer);
}

/// One bit per ASCII character that a layer name drops (NUL and the characters " * , / : ; < = > ? \ ` |), the
/// first 64 and the next 64: layers are looked up by name for every code read, so the test is a shift, no search.
constexpr std::uint64_t kDroppedLayerCharsLow = (1ULL << 0) | (1ULL << '"') | (1ULL << '*') | (1ULL << ',') |
                                                (1ULL << '/') | (1ULL << ':') | (1ULL << ';') | (1ULL << '<') |
                                                (1ULL << '=') | (1ULL << '>') | (1ULL << '?');
// Bit n stands for character 64 + n, hence the subtraction in each shift.
constexpr std::uint64_t kDroppedLayerCharsHigh = (1ULL << ('\\' - 64)) | (1ULL << ('`' - 64)) | (1ULL << ('|' - 64));

bool IsDroppedLayerChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 128) return false;
    const std::uint64_t bits = u < 64 ? kDroppedLayerCharsLow : kDroppedLayerCharsHigh;
    // Masking with 63 gives the bit position in either half: '|' is 124, so bit 60 of the high
    // word.
    return (bits >> (u & 63)) & 1;
}

/// A name that MakeDxfName keeps as it is: no character dropped, not too long, no blank at either end.
bool IsPlainLayerName(const QString& name)
{
    // front() and back() need a non-empty name; MakeDxfName handles the empty one before it asks
    // here.
    if (name.size() > kLayerNameMax || name.front().isSpace() || name.back().isSpace()) return false;
    return std::none_of(name.begin(), name.end(), IsDroppedLayerChar);
}

std::atomic<std::uint64_t>& LayerRenames()
{
    static std::atomic<std::uint64_t> renames{0};
    return renames;
}

/// The default line type's name, also for a record without one.
const QString& LayerDefaultLineTypeName()
{
    static const QString name = QStringLiteral("1");
    return name;
}

/// Binds a line type by name through the application's line types (a temporary one for a name they lack).
KxLineType* LookUpLayerLineType(const QString& name)
{
    return KxCoreServices::Get().GetLineTypes()->GetLineType(name, 1);
}
} // namespace

KXW_REGISTER_RESOURCES(KxLayer)
{
    RegisterStringsLayer(r);
}

// An unknown kind falls through to the field defaults with an empty name. The kind is stored
// straight into the flags, so visible and locked come from the switch and not from SetFlags.
KxLayer::KxLayer(const QString& name, unsigned kind)
{
    switch (kind) {
    case kPlain:
        m_name = MakeDxfName(name);
        break;
    case kInvisible:
        m_name = GetDefaultName(kind);
        m_color = 0x00FF00;
        m_visible = 0;
        break;
    case kBackground:
        m_name = GetDefaultName(kind);
        m_color = 0xC0C0C0;
        m_locked = 1;
        break;
    default:
        break;
    }
    m_name = m_name.trimmed();
    m_flags = kind;
    SetStyleName(LayerDefaultLineTypeName());
}

KxLayer::~KxLayer() = default;

void KxLayer::SetName(const QString& name)
{
    m_name = MakeDxfName(name).trimmed();
    // Counted even when the name comes out unchanged, which costs the tables a needless recheck
    // but never leaves an index stale.
    ++LayerRenames();
}

std::uint64_t KxLayer::GetRenameCount()
{
    return LayerRenames().load(std::memory_order_relaxed);
}

void KxLayer::SetStyleName(const QString& name)
{
    m_styleName = name.isEmpty() ? LayerDefaultLineTypeName() : name;
    m_pStyle = LookUpLayerLineType(m_styleName);
}

// Works one way only: clearing a bit later does not make the layer visible or unlocked again.
void KxLayer::SetFlags(unsigned flags)
{
    m_flags = flags;
    if (flags & kInvisible) m_visible = 0;
    if (flags & kBackground) m_locked = 1;
}

// Leaving the name out lets KxLayers::AddLayer overwrite a layer already entered without parting
// it from its key. Flags are copied as they are, because the visible and locked values of the
// source are copied too.
void KxLayer::SetProperties(const KxLayer& other)
{
    m_color = other.m_color;
    m_visible = other.m_visible;
    m_weight = other.m_weight;
    m_print = other.m_print;
    m_pStyle = other.m_pStyle;
    m_styleName = other.m_styleName;
    m_flags = other.m_flags;
    m_priority = other.m_priority;
    m_locked = other.m_locked;
}

int KxLayer::SetDefinition(const QString& line)
{
    const QStringList fields = line.split(u'|');
    // A short record yields empty text for its missing fields, so a missing line type becomes "1"
    // through SetStyleName.
    const auto field = [&](int i) { return i < fields.size() ? fields[i] : QString(); };
    const auto number = [&](int i) { return static_cast<int>(GetInt(field(i))); };
    m_color = static_cast<std::uint32_t>(number(1));
    m_visible = number(2);
    m_weight = number(3);
    m_print = number(4);
    SetStyleName(field(5));
    m_priority = number(6);
    // The unsigned comparison also catches negative values: -1 turns into 4294967295.
    if (static_cast<unsigned>(m_priority) > 9) {
        m_priority = 1;
        if (KxReports* reports = KxCoreServices::Get().GetReports(1))
            reports->WriteError(2, QStringLiteral("Layer"),
                                kxw::Format(kxw::StringTable::Load(kPriorityMessageId), m_name));
    }
    m_locked = number(7);
    if (static_cast<unsigned>(m_locked) > 1) m_locked = 0;
    return 1;
}

QString KxLayer::GetDefinition() const
{
    QStringList fields;
    fields.reserve(kLayerRecordFields);
    // The field order must match the indices in SetDefinition. A new invisible layer gives
    // "UNSICHTBAR|65280|0|2|1|1|1|0".
    fields << m_name << QString::number(static_cast<int>(m_color)) << QString::number(m_visible)
           << QString::number(m_weight) << QString::number(m_print) << m_styleName << QString::number(m_priority)
           << QString::number(m_locked);
    return fields.join(u'|');
}

int KxLayer::CompareTo(const KxLayer& other) const
{
    const int names = KxData::CompareKeys(m_name, other.m_name, 1);
    if (names != 0) return names;
    // These differences give -1 whichever layer is on the left, so the result tells equal from
    // different but cannot serve as a sort order.
    if (m_color != other.m_color || m_weight != other.m_weight || m_visible != other.m_visible ||
        m_locked != other.m_locked || m_print != other.m_print || m_priority != other.m_priority)
        return -1;
    return KxData::CompareKeys(m_styleName, other.m_styleName, 1);
}

// Case counts here, unlike in the key rule: "AB" gives 65 * 131 + 66 = 8581, "ab" gives 12805.
// KxLayers::GetLayer takes the smallest distance between two such values as the nearest layer.
unsigned KxLayer::GetHashValue(const QString& name)
{
    std::uint32_t hash = 0;
    for (QChar c : name)
        hash = hash * 131u + c.unicode();
    return hash;
}

std::unique_ptr<KxLayer> KxLayer::CopyLayer(const KxLayer& layer)
{
    auto copy = std::make_unique<KxLayer>(layer.m_name, kPlain);
    copy->SetProperties(layer);
    copy->m_drawIndex = -1;
    return copy;
}

QString KxLayer::GetDefaultName(unsigned kind)
{
    switch (kind) {
    case kPlain:
    case kInvisible:
    case kBackground:
        // Kinds 0, 2 and 4 halve to 0, 1 and 2, the offsets from 6850.
        return kxw::StringTable::Load(kLayerNameId + kind / 2);
    default:
        return QString();
    }
}

QString KxLayer::MakeDxfName(const QString& name)
{
    return MakeDxfName(name, nullptr);
}

// The caret is first counted in kept characters, then shifted by the leading blanks trimmed off.
// For " a*b" with the caret at 3, two characters are kept before it and one blank is cut, so it
// ends at 1 in "ab".
QString KxLayer::MakeDxfName(const QString& name, int* caret)
{
    if (name.isEmpty()) {
        if (caret) *caret = 0;
        return GetDefaultName(kPlain);
    }
    // Drawing code looks layers up by name for every element: a name that needs no change is not rebuilt.
    if (!caret && IsPlainLayerName(name)) return name;
    QString kept;
    int caretKept = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (caret && i == *caret) caretKept = static_cast<int>(kept.size());
        // The limit applies before trimming, so leading blanks use up part of the 255. The loop
        // runs on after that so that a caret in the cut tail lands at the end.
        if (!IsDroppedLayerChar(name[i]) && kept.size() < kLayerNameMax) kept += name[i];
    }
    if (caret && *caret >= name.size()) caretKept = static_cast<int>(kept.size());
    qsizetype lead = 0;
    while (lead < kept.size() && kept[lead].isSpace())
        ++lead;
    const QString result = kept.trimmed();
    // A caret inside the trimmed leading blanks would come out negative; the clamp puts it at 0.
    if (caret) *caret = std::clamp(caretKept - static_cast<int>(lead), 0, static_cast<int>(result.size()));
    return result;
}

QString KxLayer::GetNameFromMask(const QString& mask, const QString& name)
{
    if (mask.isEmpty()) return name.trimmed();
    KxMask evaluator(mask);
    evaluator.SetName(name);
    const QString result = evaluator.GetResultCString();
    // An unchanged result is taken to mean that the mask had no effective tag; only then does "*"
    // stand for the name, so "A_*" with "7" becomes "A_7". The result is not passed through
    // MakeDxfName here.
    if (result != mask) return result;
    QString replaced = mask.trimmed();
    replaced.replace(u'*', name);
    return replaced.trimmed();
}

// The colour is merged without masking, so rgb must have bits 24 to 31 clear. Red 0x0000FF with
// its own colour, weight 3 and information gives 0x730000FF.
std::uint32_t KxLayer::ComposeWeightColor(std::uint32_t rgb, int colorByLayer, int weight, int weightByLayer,
                                          int withInfo)
{
    std::uint32_t pen = rgb;
    if (!colorByLayer) pen |= kPenColorGiven;
    if (withInfo) pen |= kPenInfo;
    if (!weightByLayer) pen |= kPenWeightGiven;
    if (withInfo && !weightByLayer) {
        const int index = weight >= 0 && weight < kWeightCount ? weight : 1;
        pen |= static_cast<std::uint32_t>(index) << 24;
    }
    return pen;
}

int KxLayer::ExtractWeightInfo(std::uint32_t pen)
{
    if (!(pen & kPenInfo)) return -2;
    if (!(pen & kPenWeightGiven)) return -1;
    return static_cast<int>((pen >> 24) & 0x0Fu);
}

// Pen 32 splits into weight 3 and digit 2 (red): the composed word 0x33000000 gains the colour
// flag and 0x0000FF, giving 0x730000FF. Digits 0, 8 and 9 leave the colour to the layer.
std::uint32_t KxLayer::ConvertOldPen(int pen)
{
    if (pen < 10) return 0;
    const int digit = pen % 10;
    std::uint32_t word = ComposeWeightColor(0, 1, pen / 10, 0, 1);
    if (digit >= 1 && digit <= 7) word |= kPenColorGiven | kOldPenColors[digit];
    return word;
}

std::uint32_t KxLayer::GetContrast(std::uint32_t color, std::uint32_t background)
{
    return KxBitmap::GetContrast(color, background);
}

int KxLayer::GetWeights(QString& labels, bool withByLayer, bool withOriginal)
{
    labels = kxw::StringTable::Load(kWeightLabelsId);
    int count = kWeightCount;
    if (withByLayer) {
        labels = kxw::StringTable::Load(kByLayerId) + u'|' + labels;
        ++count;
    }
    if (withOriginal) {
        labels += u'|' + kxw::StringTable::Load(kByOriginalId);
        ++count;
    }
    // The count is computed and not taken from the text, so string 6895 must hold exactly
    // kWeightCount labels.
    return count;
}

// "0.4" matches no label and lies nearest to 0.35, index 4; with withByLayer the position is 5,
// and the label is "0.35 mm" either way.
int KxLayer::GetBestWeight(const QString& text, QString& label, bool withByLayer)
{
    QString joined;
    GetWeights(joined, withByLayer, false);
    const QStringList labels = joined.split(u'|');
    const qsizetype exact = labels.lastIndexOf(text);
    if (exact >= 0) {
        label = text;
        return static_cast<int>(exact);
    }
    const double width = GetDouble(text);
    int best = 0;
    for (int i = 1; i < kWeightCount; ++i)
        if (std::abs(kLayerWeightWidths[i] - width) < std::abs(kLayerWeightWidths[best] - width)) best = i;
    const int position = withByLayer ? best + 1 : best;
    label = labels.value(position);
    return position;
}
