/*
 * Holds one profile layout in memory: the parameter sets for profile, bands and alignment, and for
 * each plan type a sheet of additional drawing elements. The file name and scales are set first,
 * then the sets are prepared, and after that values can be read, changed or drawn. Access to a
 * value turns set, item and band into one index, and a place outside the set is refused there. The
 * alignment set points to the band set, so the bands are made first and the link is renewed after
 * a copy. Additions come from a section of the layout file or are drawn from the prepared values,
 * and their sheets share one layer table.
 */
#include "api/KxProfParam.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/KxFullName.h"
#include "geometry/KxRect.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxHzParams.h"
#include "sheet/KxParamTable.h"
#include "sheet/KxParamTexts.h"
#include "sheet/KxParams.h"
#include "sheet/KxProfLayoutFile.h"
#include "sheet/KxSheetLayoutServices.h"
#include "utilities/KxStrings.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace kxprofparam
{
constexpr unsigned kMarkers = 11800;      ///< ".:Q"
constexpr unsigned kLegendLayer = 11801;  ///< "LEGENDE"
constexpr unsigned kPlanKinds = 11802;    ///< "Linienschnitt|Längsprofil|Querprofil"
constexpr unsigned kParallel = 11803;     ///< "Parallelabstand %.3f"
constexpr unsigned kAxisNameText = 11804; ///< "Achsname: %s"
constexpr unsigned kScaleText = 11805;    ///< "Maßstab 1:%d / 1:%d|..." per plan type
constexpr unsigned kBandCaptions = 11806; ///< "Höhe|Station|Achsabstand"
// Pen value of an element that is not drawn. Read as a double through GetValue, the same pen comes
// out as -1.
constexpr std::uint32_t kNotDrawn = 0xFFFFFFFFu;
// Start value of the search for the lowest foot line. It lies far above real heights, so the first
// drawn line replaces it; GetMinFootHeight returns it unchanged when no foot line is drawn.
constexpr double kNoFoot = 1e20;
/// The list strings of the catalogue and the set each belongs to.
constexpr unsigned kListStrings[KxProfParam::kListCount] = {11828, 11829, 11841, 11842, 11843, 11844};
constexpr int kListSets[KxProfParam::kListCount] = {0, 1, 2, 2, 2, 2};
/// Scales that differ by no more than this are equal.
constexpr double kScaleTolerance = 1e-4;

int ItemCount(int set)
{
    // An unknown set has 0 items, so the range checks in GetItemInfo and IndexOf refuse it without
    // a test of their own.
    return set == KxProfParam::kProfilePlot ? KxProfParam::kProfileItems
           : set == KxProfParam::kBands     ? KxProfParam::kBandItems
           : set == KxProfParam::kAxisPlot  ? KxProfParam::kAxisItems
                                            : 0;
}

/// The band set that an alignment set reads its band heights from (always made as a KxHzParams).
KxHzParams* BandSet(const std::unique_ptr<KxParams>& horizon)
{
    // Holds because both places that fill the band set, Copy and PrepareHorizonParams, create a
    // KxHzParams. Putting a plain KxParams there would make this cast invalid. An empty pointer
    // gives null.
    return static_cast<KxHzParams*>(horizon.get());
}

/// The integer part of a number (0 for one beyond the integers).
int Truncated(double value)
{
    // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2. The range is tested first because
    // converting a double beyond int is undefined; 3e9 gives 0, and so does NaN, which fails the
    // comparison.
    return std::fabs(value) < 2147483647.0 ? static_cast<int>(value) : 0;
}

/// The leading integer of a text ("7", "28 Kreis"); 0 without digits.
int LeadingNumber(const QString& text)
{
    // Walks over one optional sign and the digits behind it: for "28 Kreis" it stops at 2 and
    // converts "28". A lone sign or a number too large for int gives 0 from toInt.
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+')) ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    return text.left(end).toInt();
}
// Picks the layer for additions: the given name, else the catalogue's legend name, else a fixed
// name, so the result is never empty.
QString AdditionsLayer(const QString& layer)
{
    if (!layer.isEmpty()) return layer;
    const QString legend = kxparamtexts::Text(kLegendLayer);
    return legend.isEmpty() ? QStringLiteral("LEGENDE") : legend;
}

// Reads an item as a double at band 0. An item that can't be read, for example because its set
// isn't prepared, counts as 0, so LoadStandard can calculate without checking each value.
double Number(const KxProfParam& layout, int set, int item)
{
    double value = 0.0;
    layout.GetValue(set, item, value, 0);
    return value;
}

std::int64_t CountElements(const KxDrawBase& drawing)
{
    std::int64_t count = 0;
    for (const tagDRAWDESC* e = drawing.GetElements(); e; e = e->pNext)
        ++count;
    return count;
}

/// Halves away from zero.
int Nearest(double value)
{
    return static_cast<int>(std::lround(value));
}

/// A foot line of a band: its pen item and its height item.
struct FootLine
{
    int pen;
    int height;
};
/// The height band (R1/R2), the station band (R3/R4) and the label band (R38/R39).
constexpr FootLine kFootLines[] = {{0, 1}, {2, 3}, {37, 38}};

// Lowers `lowest` to the height of this foot line if that is smaller. A line whose pen is missing
// or not drawn leaves it alone, so the height of an invisible line has no influence.
void TakeFootLine(const KxProfParam& layout, int set, const FootLine& line, int band, double& lowest)
{
    std::uint32_t pen = kNotDrawn;
    if (!layout.GetValue(set, line.pen, pen, band) || pen == kNotDrawn) return;
    double height = 0.0;
    if (layout.GetValue(set, line.height, height, band)) lowest = std::min(lowest, height);
}
} // namespace kxprofparam

// Remembers the section ranges of the last layout file, because additions from a file are loaded
// again at each request and the search goes through all its lines. Only the search is saved: the
// bytes are read each time to see whether the file changed.
struct KxProfParam::SectionMemo
{
    /// The sections of the open layout file `file`: those kept when they were found in the same bytes with the same
    /// markers (the sections follow from the bytes alone, the encoding is the one detected in them), else found in
    /// the file and kept.
    const KxProfLayoutFile::Sections& Of(KxFile& input, const QString& file)
    {
        QFile raw(file);
        QByteArray now = raw.open(QIODevice::ReadOnly) ? raw.readAll() : QByteArray();
        // The marker characters come from the text catalogue, so equal bytes are not enough: with
        // other markers the same file divides into other sections.
        const QString markersNow = kxparamtexts::Text(kxprofparam::kMarkers);
        if (made && now == bytes && markersNow == markers) return sections;
        sections = KxProfLayoutFile::ScanSections(input);
        bytes = std::move(now);
        markers = markersNow;
        made = true;
        return sections;
    }

    // The complete content is kept, not a time or checksum, so a file rewritten within the same
    // second or at the same length is still noticed.
    QByteArray bytes;
    QString markers;
    KxProfLayoutFile::Sections sections;
    // Tells a filled memo from a new one. Without it, an empty file with empty marker text would
    // match the initial members and get sections that were never searched for.
    bool made = false;
};

// ---- Catalogue --------------------------------------------------------------------------------------------------

unsigned KxProfParam::GetListString(int list)
{
    return list >= 0 && list < kListCount ? kxprofparam::kListStrings[list] : 0;
}

// Gives -1 for an unknown list, since 0 is a valid set here; GetListString can use 0 because no
// list has that string number.
int KxProfParam::GetListSet(int list)
{
    return list >= 0 && list < kListCount ? kxprofparam::kListSets[list] : -1;
}

std::vector<KxProfParam::ListRow> KxProfParam::GetList(int list)
{
    std::vector<ListRow> rows;
    const unsigned id = GetListString(list);
    if (!id) return rows;
    // Each row takes three parts of the catalogue string: parts 0 to 2 make the first row, 3 to 5
    // the second. The loop ends only at a blank number, so a gap in the string cuts off the rows
    // behind it.
    for (int part = 0;; part += 3) {
        const QString number = kxparamtexts::TextPart(id, part);
        if (number.trimmed().isEmpty()) break;
        rows.push_back(
            {number.trimmed().toInt(), kxparamtexts::TextPart(id, part + 1), kxparamtexts::TextPart(id, part + 2)});
    }
    return rows;
}

// Reads the item's row in the fixed parameter table, so it works before any set is prepared.
// Outside the set the result is an ItemInfo with its initial values.
KxProfParam::ItemInfo KxProfParam::GetItemInfo(int set, int item)
{
    ItemInfo info;
    if (item < 0 || item >= kxprofparam::ItemCount(set)) return info;
    const KxParamRow& row = KxParamTable::Rows(static_cast<unsigned>(set))[item];
    info.type = QString::fromLatin1(row.type).toInt();
    info.value = QString::fromLatin1(row.value);
    info.min = QString::fromLatin1(row.min);
    info.max = QString::fromLatin1(row.max);
    return info;
}

// ---- Life -------------------------------------------------------------------------------------------------------

KxProfParam::KxProfParam() = default;

// Defined here because SectionMemo is a complete type only in this file, and the smart pointer
// that owns it needs the full type to delete it.
KxProfParam::~KxProfParam() = default;

KxProfParam::KxProfParam(const KxProfParam& other)
{
    Copy(other);
}

KxProfParam& KxProfParam::operator=(const KxProfParam& other)
{
    // Copying onto itself must be stopped here: Copy empties the band set before it reads the
    // source, so the bands would be lost.
    if (this != &other) Copy(other);
    return *this;
}

// The caller owns the new object. The result is null when there is no memory for it.
KxProfParam* KxProfParam::Copy() const
{
    auto* copy = new (std::nothrow) KxProfParam;
    if (copy) copy->Copy(*this);
    return copy;
}

// Makes deep copies of the parameter sets and the additions, so the two layouts can be changed
// independently. The section memo isn't taken over; the copy searches the file itself when it
// first loads from it.
void KxProfParam::Copy(const KxProfParam& other)
{
    m_planType = other.m_planType;
    m_fileName = other.m_fileName;
    m_fromFile = other.m_fromFile;
    m_profileKey = other.m_profileKey;
    m_horizonKey = other.m_horizonKey;
    std::copy(std::begin(other.m_scales), std::end(other.m_scales), std::begin(m_scales));
    m_pProfile.reset(other.m_pProfile ? other.m_pProfile->Copy() : nullptr);
    m_pHorizon.reset();
    if (other.m_pHorizon) {
        m_pHorizon = std::make_unique<KxHzParams>();
        other.m_pHorizon->CopyTo(*m_pHorizon);
    }
    m_pAxis.reset(other.m_pAxis ? other.m_pAxis->Copy() : nullptr);
    // The copied alignment set must read its heights from this object's bands, not from those of
    // the source, which may be deleted earlier. That is why the bands are copied before it.
    if (m_pAxis) m_pAxis->SetHzParams(kxprofparam::BandSet(m_pHorizon));
    m_axisKey = other.m_axisKey;
    m_axisShown = other.m_axisShown;
    CopyAdditions(other);
}

void KxProfParam::CopyAdditions(const KxProfParam& other)
{
    // A layer table from outside is shared, but one owned by the other layout would vanish with
    // it. In that case the pointer stays null and NewDrawSheet supplies a table of this object.
    m_pLayers = other.m_pLayers == other.m_pOwnLayers.get() ? nullptr : other.m_pLayers;
    for (int slot = 0; slot < 3; ++slot) {
        const Additions& from = other.m_additions[slot];
        Additions& to = m_additions[slot];
        to.sheet.reset();
        // The band count and origin go along with the elements, because GetDrawData decides by
        // them whether the copied sheet can be used as it is.
        to.bands = from.bands;
        to.fromFile = from.fromFile;
        if (!from.sheet) continue;
        to.sheet = NewDrawSheet();
        if (!to.sheet) continue;
        to.sheet->SetElements(KxDrawBase::CopyElementList(from.sheet->GetElements()));
        // The copies take the layers of their own table.
        for (tagDRAWDESC* e = to.sheet->GetElements(); e; e = e->pNext) {
            if (e->pLayer) e->pLayer = to.sheet->GetLayer(e->pLayer->GetName());
        }
    }
}

int KxProfParam::GetFileName(QString& name) const
{
    name = m_fileName;
    return m_fromFile;
}

// Passes the name on to the sets that already exist; sets made later get it when they are
// prepared. The flag is reduced to 0 or 1 because IsCompatible compares it directly with the 0 or
// 1 from ParseLayout.
void KxProfParam::SetFileName(const QString& name, int fromFile)
{
    m_fileName = name;
    m_fromFile = fromFile ? 1 : 0;
    for (KxParams* params : {Set(kProfilePlot), Set(kBands), Set(kAxisPlot)}) {
        if (params) params->SetFileName(name, m_fromFile);
    }
}

// Takes the first two scales from layout[0] and the third from layout[1]; the result says whether
// the layout comes from a file (layout[9] at least 0.5). Without an array the scales are 1000, 100
// and 100 and the result is 0.
int KxProfParam::ParseLayout(const double* layout, double scales[3]) const
{
    if (!layout) {
        scales[0] = 1000.0;
        scales[1] = 100.0;
        scales[2] = 100.0;
        return 0;
    }
    scales[0] = layout[0];
    scales[1] = layout[0];
    scales[2] = layout[1];
    return layout[9] >= 0.5 ? 1 : 0;
}

// A given array needs at least 15 values, as layout[14] says whether the alignment is shown. With
// `reset` the prepared sets count as outdated; without it they stay valid for their band count.
void KxProfParam::SetLayout(const double* layout, int reset)
{
    m_fromFile = ParseLayout(layout, m_scales);
    m_axisShown = layout && layout[14] > 0.5 ? 1 : 0;
    if (!reset) return;
    // No real band count equals -1, so the next Prepare initialises the set again, even when it is
    // called with `keep`.
    m_profileKey.bands = -1;
    m_horizonKey.bands = -1;
    m_axisKey.bands = -1;
}

// Tells whether this layout can serve a request without being set up again. Plan type and scales
// must match in every case; the alignment flag and the file name count only when both sides come
// from a file.
int KxProfParam::IsCompatible(unsigned planType, const QString& fileName, const double* layout) const
{
    if (planType != m_planType) return 0;
    double scales[3];
    const int fromFile = ParseLayout(layout, scales);
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(scales[i] - m_scales[i]) > kxprofparam::kScaleTolerance) return 0;
    }
    // Ends the test unless both sides come from a file: two standard layouts fit, a standard
    // layout and a file never do.
    if (!m_fromFile || fromFile != m_fromFile) return !m_fromFile && !fromFile ? 1 : 0;
    const int axisShown = layout && layout[14] > 0.5 ? 1 : 0;
    if (axisShown != m_axisShown) return 0;
    return KxFullName(m_fileName).IsEqualName(fileName) ? 1 : 0;
}

// Moves the sheets over to the given table, which must then live as long as they use it. Sheets
// made later take it too, because NewDrawSheet finds m_pLayers set. Null changes nothing.
void KxProfParam::UpdateLayerPointers(KxLayers* layers)
{
    if (!layers) return;
    m_pLayers = layers;
    for (Additions& slot : m_additions) {
        if (!slot.sheet) continue;
        slot.sheet->UpdateLayerPointers(layers, nullptr);
        slot.sheet->SetLayers(layers);
    }
}

// ---- Preparation ------------------------------------------------------------------------------------------------

namespace kxprofparam
{
/// The set's values for `bands`: from the given lines of the layout file, else from the file when `fromFile` is set.
int InitSet(KxParams& params, int bands, int fromFile, const QStringList* lines)
{
    // Lines already read are used only for values from the file. With `fromFile` 0 they are
    // ignored, and the set gets its values through the other overload.
    return fromFile && lines ? params.InitParameters(bands, *lines) : params.InitParameters(bands, fromFile);
}
} // namespace kxprofparam

// Initialises an existing set only when needed. For a key of 5 bands from the file, a call with 5
// bands and `fromFile` 0 keeps the values if `keep` is set and initialises them again if not; a
// call with 6 bands does so in both cases, and changes made in memory are replaced.
int KxProfParam::Prepare(KxParams* params, Key& key, int bands, int fromFile, int keep, const QStringList* lines)
{
    if (bands == key.bands && (fromFile == key.fromFile || keep)) return 1;
    key.bands = bands;
    key.fromFile = fromFile;
    params->SetFileName(m_fileName, 0);
    return kxprofparam::InitSet(*params, bands, fromFile, lines);
}

int KxProfParam::PrepareParams(int bands, int fromFile, int keep, const QStringList* lines)
{
    if (m_pProfile) return Prepare(m_pProfile.get(), m_profileKey, bands, fromFile, keep, lines);
    m_pProfile.reset(new (std::nothrow) KxParams(KxParams::kProfilePlot));
    if (!m_pProfile) return 0;
    if (fromFile) m_pProfile->SetFileName(m_fileName, 0);
    return kxprofparam::InitSet(*m_pProfile, bands, fromFile, lines);
}

int KxProfParam::PrepareHorizonParams(int bands, int fromFile, int keep, const QStringList* lines)
{
    if (m_pHorizon) return Prepare(m_pHorizon.get(), m_horizonKey, bands, fromFile, keep, lines);
    m_pHorizon.reset(new (std::nothrow) KxHzParams);
    if (!m_pHorizon) return 0;
    if (fromFile) m_pHorizon->SetFileName(m_fileName, 0);
    return kxprofparam::InitSet(*m_pHorizon, bands, fromFile, lines);
}

// The alignment set takes its band heights from the band set, so that one must exist first. If the
// alignment set is already there, only its pointer is renewed, since the band set may have been
// made since.
int KxProfParam::PrepareAxisParams(int bands, int fromFile, int keep, const QStringList* lines)
{
    if (m_pAxis) {
        m_pAxis->SetHzParams(kxprofparam::BandSet(m_pHorizon));
        return Prepare(m_pAxis.get(), m_axisKey, bands, fromFile, keep, lines);
    }
    if (!PrepareHorizonParams(bands, fromFile, 0, lines)) return 0;
    m_pAxis.reset(new (std::nothrow) KxParams(KxParams::kAxisPlot));
    if (!m_pAxis) return 0;
    m_pAxis->SetHzParams(kxprofparam::BandSet(m_pHorizon));
    if (fromFile) m_pAxis->SetFileName(m_fileName, 0);
    return kxprofparam::InitSet(*m_pAxis, bands, fromFile, lines);
}

// Reads all three sets from the layout file again, whatever was prepared before, and returns 1
// only when each of them succeeded. The order profile, bands, alignment matters because the last
// one builds on the bands.
int KxProfParam::SetProfPar(int bands)
{
    m_profileKey.bands = -1;
    m_horizonKey.bands = -1;
    m_axisKey.bands = -1;
    // The file is read once: each of the three sets takes the records of its kind from its lines.
    const QStringList lines = KxParams::ReadParameterLines(m_fileName);
    if (!PrepareParams(bands, 1, 0, &lines) || !PrepareHorizonParams(bands, 1, 0, &lines)) return 0;
    // The band set was read from the file just now: an axis set made afresh takes it as it is instead of having it
    // read a second time.
    m_horizonKey = Key{bands, 1};
    return PrepareAxisParams(bands, 1, 0, &lines) ? 1 : 0;
}

// The flag is not kept here: before the profile set exists the call has no effect, and a set made
// later doesn't learn of it.
void KxProfParam::SetAddAx(int flag)
{
    if (m_pProfile) m_pProfile->SetAddAx(flag);
}

// Counts the bands in the layout file itself, at each call, and not in the prepared sets. A
// standard layout or an empty name gives 0.
int KxProfParam::GetBands() const
{
    if (!m_fromFile || m_fileName.isEmpty()) return 0;
    return KxProfLayoutFile::CountBands(m_fileName);
}

int KxProfParam::GetBands(int set) const
{
    const KxParams* params = Set(set);
    return params ? params->GetBands() : 0;
}

// ---- Values -----------------------------------------------------------------------------------------------------

KxParams* KxProfParam::Set(int set) const
{
    switch (set) {
    case kProfilePlot:
        return m_pProfile.get();
    case kBands:
        return m_pHorizon.get();
    case kAxisPlot:
        return m_pAxis.get();
    default:
        return nullptr;
    }
}

KxParams* KxProfParam::GetParams(int set) const
{
    return Set(set);
}

namespace kxprofparam
{
/// The index of the item in its set, -1 outside it.
int IndexOf(int set, int item, int band)
{
    // All value access passes through this check. The band matters only for the band set, where
    // band and item together form the index; the other sets ignore it, so callers can pass any
    // band there.
    if (item < 0 || item >= ItemCount(set)) return -1;
    if (set != KxProfParam::kBands) return item;
    if (band < 0 || band >= KxProfParam::kMaxBands) return -1;
    return KxParams::FlatIndex(band, item);
}
} // namespace kxprofparam

int KxProfParam::GetType(int set, int item, int band) const
{
    const KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, band);
    return params && index >= 0 ? static_cast<int>(params->GetType(index)) : kFree;
}

// Reads an item of nearly any type as an integer: a length of 2.9 gives 2, the symbol "28 Kreis"
// gives 28. For an item outside the set or of another type the result is 0 and `value` stays as it
// was.
int KxProfParam::GetValue(int set, int item, int& value, int band) const
{
    const KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, band);
    if (!params || index < 0) return 0;
    switch (params->GetType(index)) {
    case kSwitch:
    case kInteger:
    case kColour:
        return params->GetValue(index, &value);
    case kLength:
    case kAngle:
    case kSize: {
        double number = 0.0;
        params->GetValue(index, &number);
        value = kxprofparam::Truncated(number);
        return 1;
    }
    case kLineType:
    case kSymbol: {
        QString text;
        params->GetValue(index, &text);
        value = kxprofparam::LeadingNumber(text);
        return 1;
    }
    default:
        return 0;
    }
}

int KxProfParam::GetValue(int set, int item, std::uint32_t& colour, int band) const
{
    const KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, band);
    if (!params || index < 0) return 0;
    // Read into a local first, so the caller's colour is unchanged when the item can't be read.
    // TakeFootLine counts on its preset pen in this way.
    std::uint32_t value = 0;
    if (!params->GetValue(index, &value)) return 0;
    colour = value;
    return 1;
}

int KxProfParam::GetValue(int set, int item, double& value, int band) const
{
    const KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, band);
    if (!params || index < 0) return 0;
    switch (params->GetType(index)) {
    case kLength:
    case kAngle:
    case kSize:
        return params->GetValue(index, &value);
    case kColour: {
        std::uint32_t pen = 0;
        params->GetValue(index, &pen);
        // The pen for "not drawn" becomes -1 instead of 4294967295, so a caller working with
        // doubles can tell it by its sign.
        value = pen == 0xFFFFFFFFu ? -1.0 : pen;
        return 1;
    }
    case kSwitch:
    case kInteger:
    case kLineType:
    case kSymbol: {
        // The int type picks the integer overload, which also extracts the number from line type
        // and symbol texts.
        int number = 0;
        GetValue(set, item, number, band);
        value = number;
        return 1;
    }
    default:
        return 0;
    }
}

int KxProfParam::GetValue(int set, int item, KxLineType** lineType, int* fromLayer, int band) const
{
    const KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, band);
    return params && index >= 0 ? params->GetValue(index, lineType, fromLayer) : 0;
}

int KxProfParam::GetValue(int set, int item, KxSymbol** symbol, int band, int* fromObjectType) const
{
    const KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, band);
    return params && index >= 0 ? params->GetValue(index, symbol, fromObjectType) : 0;
}

int KxProfParam::GetValue(int set, int item, QString* value, int band) const
{
    const KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, band);
    return params && index >= 0 ? params->GetValue(index, value) : 0;
}

int KxProfParam::SetValue(int set, int item, double value, int band)
{
    KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, band);
    if (!params || index < 0) return 0;
    // Line types and symbols are kept as text that starts with their number, so the number is
    // written as text: 28.6 becomes "28", which GetValue reads back as 28.
    const unsigned type = params->GetType(index);
    if (type == kLineType || type == kSymbol)
        return params->SetValue(index, QString::number(kxprofparam::Truncated(value)));
    return params->SetValue(index, value);
}

int KxProfParam::SetValue(int set, int item, std::uint32_t value, int band)
{
    KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, band);
    return params && index >= 0 ? params->SetValue(index, value) : 0;
}

int KxProfParam::SetValue(int set, int item, int value, int band)
{
    KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, band);
    if (!params || index < 0) return 0;
    const unsigned type = params->GetType(index);
    if (type == kLineType || type == kSymbol) return params->SetValue(index, QString::number(value));
    return params->SetValue(index, value);
}

int KxProfParam::SetValue(int set, int item, KxLineType* lineType, int fromLayer, int band)
{
    KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, band);
    return params && index >= 0 ? params->SetValue(index, lineType, fromLayer) : 0;
}

int KxProfParam::SetValue(int set, int item, KxSymbol* symbol, int band, int fromObjectType)
{
    KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, band);
    return params && index >= 0 ? params->SetValue(index, symbol, fromObjectType) : 0;
}

int KxProfParam::SetValue(int set, int item, const QString& value, int band)
{
    KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, band);
    return params && index >= 0 ? params->SetValue(index, value) : 0;
}

int KxProfParam::GetMinMax(int set, int item, double* min, double* max) const
{
    const KxParams* params = Set(set);
    // The limits are looked up at band 0 for every band; the caller passes no band.
    const int index = kxprofparam::IndexOf(set, item, 0);
    if (!params || index < 0) return 0;
    params->GetMinMax(index, min, max);
    return 1;
}

int KxProfParam::GetMinMax(int set, int item, int* min, int* max) const
{
    const KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, 0);
    if (!params || index < 0) return 0;
    params->GetMinMax(index, min, max);
    return 1;
}

QString KxProfParam::FormatItem(int set, int item, int band) const
{
    const KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, band);
    if (!params || index < 0) return QString();
    return set == kBands ? params->FormatBandItem(band, item) : params->FormatItem(index);
}

QString KxProfParam::FormatListItem(int set, int item, int band) const
{
    const KxParams* params = Set(set);
    const int index = kxprofparam::IndexOf(set, item, band);
    if (!params || index < 0) return QString();
    return set == kBands ? params->FormatBandListItem(band, item) : params->FormatListItem(index);
}

int KxProfParam::IsModified(int set) const
{
    const KxParams* params = Set(set);
    return params ? params->IsModified() : 0;
}

// ---- Additions --------------------------------------------------------------------------------------------------

int KxProfParam::SlotOf(unsigned planType)
{
    // Any plan type other than the line and long section falls into slot 2, so the result is
    // always a valid index into the additions.
    return planType == kLineSection ? 0 : planType == kLongSection ? 1 : 2;
}

// Makes an empty sheet on the common layer table. If none was given, an own table is made at first
// need and then used for all sheets, so layers found by name are the same in each. Returns null
// when there is no memory for the sheet.
std::unique_ptr<KxDrawSheet> KxProfParam::NewDrawSheet()
{
    if (!m_pLayers) {
        if (!m_pOwnLayers) m_pOwnLayers.reset(new (std::nothrow) KxLayers(0));
        m_pLayers = m_pOwnLayers.get();
    }
    std::unique_ptr<KxDrawSheet> sheet(new (std::nothrow) KxDrawSheet(10.0, 10.0, nullptr, 0, QString()));
    if (!sheet) return sheet;
    sheet->SetLayers(m_pLayers);
    sheet->Start(m_frame, 0, 0, 1);
    return sheet;
}

const KxDrawSheet* KxProfParam::GetAdditions(unsigned planType) const
{
    return m_additions[SlotOf(planType)].sheet.get();
}

// Returns the additions of one plan type, filling the sheet if needed. The sheet stays owned by
// this object, and the next call for the same plan type may empty and refill it, so its elements
// shouldn't be held across calls.
KxDrawSheet* KxProfParam::GetDrawData(int bands, unsigned planType, int fromFile, double hScale, double vScale,
                                      const QString& axisName, const QString& layer, KxFeedback& feedback)
{
    Additions& slot = m_additions[SlotOf(planType)];
    if (!slot.sheet) slot.sheet = NewDrawSheet();
    if (!slot.sheet) return nullptr;
    // Only standard additions are reused, for the same band count and without a layer name.
    // Additions from a file are loaded at every call, so a file saved in the meantime is taken up.
    if (bands == slot.bands && fromFile == slot.fromFile && !fromFile && layer.isEmpty()) return slot.sheet.get();
    slot.sheet->DeleteContents(1);
    slot.bands = bands;
    slot.fromFile = fromFile;
    if (fromFile && !m_pSectionMemo) m_pSectionMemo = std::make_unique<SectionMemo>();
    if (fromFile)
        LoadMetaFile(m_fileName, slot.sheet.get(), SlotOf(planType) + 1, layer, feedback, m_pSectionMemo.get());
    else
        LoadStandard(slot.sheet.get(), bands, planType, hScale, vScale, axisName, layer);
    return slot.sheet.get();
}

// Puts copies of the additions into the drawing and leaves the sheet unchanged for further use.
// Returns how many were added; if a copy fails, it stops, and the elements added so far stay in
// the drawing.
int KxProfParam::AddDrawData(KxDrawBase& drawing, int bands, unsigned planType, int fromFile, double hScale,
                             double vScale, const QString& axisName, const QString& layer, KxFeedback& feedback,
                             const KxProfPlanTexts* texts)
{
    const KxDrawSheet* additions = GetDrawData(bands, planType, fromFile, hScale, vScale, axisName, layer, feedback);
    int copied = 0;
    for (const tagDRAWDESC* e = additions ? additions->GetElements() : nullptr; e; e = e->pNext) {
        tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 0);
        if (!copy) break;
        copy->pNext = nullptr;
        copy->pPrev = nullptr;
        // The drawing's layer of the name; a drawing without a layer table takes it on its current layer.
        KxLayer* layer = e->pLayer ? drawing.GetLayer(e->pLayer->GetName()) : nullptr;
        if (layer) copy->pLayer = layer;
        // Placeholders are filled in the copy only, so the sheet keeps them for the next plan. The
        // pointer goes by address, and AddElement then takes the element the resolver leaves
        // there.
        if (texts && copy->nType == kDrawText) ResolvePlanTexts(&copy, *texts);
        drawing.AddElement(copy, layer ? 0 : 1);
        ++copied;
    }
    return copied;
}

double KxProfParam::GetDrawDataTop(int bands, unsigned planType, int fromFile, double hScale, double vScale,
                                   const QString& axisName, KxFeedback& feedback)
{
    const KxDrawSheet* additions = GetDrawData(bands, planType, fromFile, hScale, vScale, axisName, QString(), feedback);
    // This value lies below any real height, so a caller that takes the maximum of several tops
    // isn't affected by a layout without additions.
    if (!additions || !additions->GetElements()) return -1e100;
    KxRect box;
    additions->GetBoundingBox(&box);
    return box.top;
}

void KxProfParam::ResolvePlanTexts(tagDRAWDESC** text, const KxProfPlanTexts& texts)
{
    // The resolver of profile sheets, which the plan generation installs; it only reads the values.
    KxProfPlanTexts values = texts;
    // Extents and stations are passed only when their flags are set, otherwise null. The resolver
    // works on a local copy, so the caller's values can't be changed through these arguments.
    KxSheetLayoutServices::Get().ResolvePlaceholder(text, nullptr, values.hScale, values.vScale, values.axisName,
                                                    values.title, const_cast<KxProfile*>(values.profile),
                                                    values.refHeight, values.hasExtents ? values.extents : nullptr,
                                                    values.hasStations ? values.stations : nullptr);
}

int KxProfParam::LoadMetaFile(const QString& file, KxDrawBase* drawing, int section, const QString& layer,
                              KxFeedback& feedback)
{
    return LoadMetaFile(file, drawing, section, layer, feedback, nullptr);
}

int KxProfParam::LoadMetaFile(const QString& file, KxDrawBase* drawing, int section, const QString& layer,
                              KxFeedback& feedback, SectionMemo* memo)
{
    // Sections count from 1 here, while the ranges are stored from 0. The size is a floating-point
    // number, so below 0.5 means an empty file.
    if (!drawing || section < 1 || section > 3 || KxFileAPI::SizeOf(file) < 0.5) return 0;
    KxFile input;
    input.SetFeedback(&feedback);
    if (!input.Open(file, 0, 13, 26)) {
        input.SetFeedback(nullptr);
        return 0;
    }
    // Must come before the search for sections, so that the search and the later loading read the
    // lines in the same encoding.
    if (input.GetDetectedEncoding() == 0) input.SetEncoding(1);
    const KxProfLayoutFile::Sections sections = memo ? memo->Of(input, file) : KxProfLayoutFile::ScanSections(input);
    drawing->SetLayer(kxprofparam::AdditionsLayer(layer), 0);
    // The drawing may already hold elements, so the result comes from comparing the counts before
    // and after: 1 only if the section added something.
    const std::int64_t before = kxprofparam::CountElements(*drawing);
    int ask = 1;
    const std::int64_t first = sections.first[section - 1];
    const std::int64_t last = sections.last[section - 1];
    // A range whose last line lies before its first, like the initial 1 to 0, is an empty section
    // and nothing is loaded.
    if (last >= first) drawing->LoadMetaFile(&input, first, last, 1, &ask, feedback);
    drawing->Close();
    input.Close(1);
    input.SetFeedback(nullptr);
    return kxprofparam::CountElements(*drawing) > before ? 1 : 0;
}

// Finds the lowest foot line that is drawn in any band. With drawn heights of -3 and -5 the result
// is -5. Without a band set it is 0.
double KxProfParam::GetMinFootHeight() const
{
    if (!m_pHorizon) return 0.0;
    double lowest = kxprofparam::kNoFoot;
    const int bands = std::clamp(GetBands(kBands), 0, kMaxBands);
    for (int band = 0; band < bands; ++band) {
        for (const kxprofparam::FootLine& line : kxprofparam::kFootLines)
            kxprofparam::TakeFootLine(*this, kBands, line, band, lowest);
    }
    // Only a layout without bands goes on to the alignment set, where just the height and station
    // lines count. With bands the result stands, even if none of their foot lines is drawn.
    if (bands != 0) return lowest;
    if (!m_pAxis) return 0.0;
    for (int line = 0; line < 2; ++line)
        kxprofparam::TakeFootLine(*this, kAxisPlot, kxprofparam::kFootLines[line], 0, lowest);
    return lowest;
}

// Draws the standard additions: a title box above the profile with plan kind, names and scales, a
// caption at the lowest foot line, and a vertical line and a symbol if their pens are drawn. The
// positions come from the parameter sets, so these must be prepared before.
int KxProfParam::LoadStandard(KxDrawSheet* sheet, int /*bands*/, unsigned planType, double hScale, double vScale,
                              const QString& axisName, const QString& layer)
{
    using kxprofparam::Number;
    if (!sheet) return 0;
    const double x0 = Number(*this, kProfilePlot, 32);
    const double x1 = Number(*this, kProfilePlot, 28) - 1.0;
    const double xm = (x0 + x1) / 2.0;
    const double reference = Number(*this, kProfilePlot, 34);
    // The box starts 5 above the reference height plus item 31 and is 4 high. With reference 0 and
    // item 31 at 10 it runs from 15 to 19, and the texts sit at 18, 17, 16.2 and 15.6, all inside.
    const double yb = reference + Number(*this, kProfilePlot, 31) + 5.0;
    const double yt = yb + 4.0;
    const double foot = GetMinFootHeight();
    sheet->SetLayer(kxprofparam::AdditionsLayer(layer), 0);
    sheet->SetLineStyle(1, 1.0);
    sheet->SetOldPen(38);
    sheet->AddToLine(x0, yb, 0);
    sheet->AddToLine(x0, yt, 1);
    sheet->AddToLine(x1, yt, 1);
    sheet->AddToLine(x1, yb, 1);
    // Repeats the first corner to close the rectangle before the collected points become a
    // polyline.
    sheet->AddToLine(x0, yb, 1);
    sheet->AddNewPolyLine();
    // The catalogue texts hold one part for each plan type, counted from 0, while plan types count
    // from 1.
    const int part = static_cast<int>(planType) - 1;
    sheet->SetTextAlign(12);
    sheet->AddText(xm, yt - 1.0, 0.5, kxparamtexts::TextPart(kxprofparam::kPlanKinds, part));
    if (planType == kLineSection || planType == kLongSection) sheet->AddText(xm, yt - 2.0, 0.5, axisName);
    if (planType == kLongSection)
        sheet->AddText(xm, yt - 2.8, 0.25, kxw::Format(kxparamtexts::Text(kxprofparam::kParallel), 0.0));
    if (planType == kCrossSection)
        sheet->AddText(xm, yt - 2.8, 0.25, kxw::Format(kxparamtexts::Text(kxprofparam::kAxisNameText), axisName));
    const int h = kxprofparam::Nearest(hScale);
    const int v = kxprofparam::Nearest(vScale);
    kxw::Trace(QStringLiteral("ProfPar.LoadStandard: xscl=%d yscl=%d"), h, v);
    // The text holds a pair of scales for each plan type, so both numbers are given three times
    // and the wanted part is cut out afterwards. For plan type 2, part 1 takes the second pair; a
    // scale of 99.6 appears as 100.
    const QString scales = kxw::Format(kxparamtexts::Text(kxprofparam::kScaleText), h, v, h, v, h, v);
    sheet->AddText(xm, yt - 3.4, 0.25, StrPart(scales, part, u'|'));
    sheet->SetTextAlign(11);
    const double labelX = Number(*this, kBands, 4);
    const double labelHeight = Number(*this, kBands, 7);
    sheet->AddText(labelX, foot + 0.3, labelHeight,
                   kxparamtexts::TextPart(kxprofparam::kBandCaptions, planType == kCrossSection ? 2 : 1));
    std::uint32_t pen = kxprofparam::kNotDrawn;
    // This line joins the lowest foot line to the reference height at the right edge. It is left
    // out when the item can't be read or its pen is not drawn.
    if (GetValue(kProfilePlot, 35, pen) && pen != kxprofparam::kNotDrawn) {
        sheet->SetPen(pen);
        sheet->AddToLine(x1, foot, 0);
        sheet->AddToLine(x1, reference, 1);
        sheet->AddNewPolyLine();
    }
    if (GetValue(kProfilePlot, 39, pen) && pen != kxprofparam::kNotDrawn) {
        sheet->SetPen(pen);
        sheet->AddSymbol(7, x0, reference + 0.3, 0.5, 180.0);
    }
    sheet->Close();
    return 1;
}
