#include "rawconv/KxRawZeissConverter.h"

#include "rawconv/KxRawConvLog.h"
#include "rawconv/KxRawInfoField.h"
#include "rawconv/KxZeissValue.h"
#include "rawfile/KxRawTexts.h"

#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "utilities/KxNumbers.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace kxzeiss
{
/// The columns (from 0) of one Zeiss line layout.
struct Layout
{
    int markerStart;               ///< eccentricity marker " T" and its number in the information block (-1: none)
    int markerValueStart;
    int markerValueLength;
    std::array<int, 3> labelStart; ///< the labels of the three value blocks
    int labelLength;
    std::array<int, 3> valueStart; ///< the values of the blocks
    std::array<int, 3> valueLength;
    int blankFirst;                ///< an eccentricity line hands its blocks to the next line
    int blankLast;
    int copyLast;
};

const Layout kRec500{23, 27, 8, {36, 51, 67}, 2, {38, 53, 69}, {12, 13, 9}, 36, 76, 81};
const Layout kM5{36, 40, 8, {49, 72, 95}, 2, {52, 75, 98}, {14, 14, 14}, 49, 110, 115};
const Layout kR5{-1, 0, 0, {27, 47, 67}, 3, {29, 49, 69}, {13, 13, 13}, 0, 0, 0};
const Layout kR4{-1, 0, 0, {18, 38, 58}, 3, {20, 40, 60}, {13, 13, 13}, 0, 0, 0};

/// The labels of one line, each with its block (0 to 2), under the two-character names of REC 500. A line has three
/// blocks at most: the labels are compared in place, without a text made for each look-up.
struct Blocks
{
    const Layout* layout = nullptr;
    /// The label of each block, empty where the block has none.
    std::array<QString, 3> labels;

    /// The first block with the label, or -1.
    int BlockOf(QStringView label) const
    {
        for (int b = 0; b < 3; ++b)
            if (labels[b] == label)
                return b;
        return -1;
    }
    int BlockOf(const char* label) const
    {
        for (int b = 0; b < 3; ++b)
            if (labels[b] == QLatin1StringView(label))
                return b;
        return -1;
    }
    bool Has(const char* label) const { return BlockOf(label) >= 0; }
    /// True when block b has a label that no block before it has (each label of a line counts once).
    bool FirstOfItsLabel(int b) const { return !labels[b].isEmpty() && BlockOf(QStringView(labels[b])) == b; }
    /// The value of the label's block (its number and the unit text after it).
    double Value(const QString& line, const char* label) const
    {
        const int b = BlockOf(label);
        if (b < 0)
            throw std::out_of_range("no block of the label");
        return GetZeissValue(line, layout->valueStart[b], layout->valueLength[b]);
    }
    bool HasObservation() const { return Has("E ") || Has("Hz") || Has("V1") || Has("h ") || Has("D "); }

    void Find(const QString& line, const Layout& l)
    {
        layout = &l;
        for (int b = 2; b >= 0; --b) {
            labels[b].clear();
            QString label = line.mid(l.labelStart[b], l.labelLength);
            if (l.labelLength == 3) {
                label = label.trimmed().leftJustified(2);
                if (label == QStringLiteral("SD"))
                    label = QStringLiteral("D ");
                else if (label == QStringLiteral("HD"))
                    label = QStringLiteral("E ");
            } else if (b == 0) {
                static const std::map<QString, QString> synonyms{
                    {QStringLiteral("SD"), QStringLiteral("D ")}, {QStringLiteral("Tv"), QStringLiteral("T1")},
                    {QStringLiteral("Tl"), QStringLiteral("T2")}, {QStringLiteral("Th"), QStringLiteral("T3")},
                    {QStringLiteral("Tr"), QStringLiteral("T4")}};
                const auto it = synonyms.find(label);
                if (it != synonyms.end())
                    label = it->second;
            }
            if (label.size() == 2 && !label.trimmed().isEmpty())
                labels[b] = label;
        }
    }
};
} // namespace kxzeiss

KxRawZeissConverter::~KxRawZeissConverter() = default;

QString KxRawZeissConverter::Name(const QString& text) const
{
    const QString name = m_options.dropLeadingZeros ? RawTrimmedName(text) : text.trimmed();
    return name.right(16);
}

double KxRawZeissConverter::Orient(double direction) const
{
    double turned = direction - m_orientation;
    AdaptCyclically(200.0, &turned, 400.0, 200.0);
    return turned;
}

void KxRawZeissConverter::CountLabels(KxFile& source, const kxzeiss::Layout& layout)
{
    m_labelCounts.clear();
    QString line;
    kxzeiss::Blocks blocks;
    for (uint64_t number = 1; source.Read(line, number, 0) >= 0; ++number) {
        blocks.Find(line, layout);
        for (int b = 0; b < 3; ++b)
            if (blocks.FirstOfItsLabel(b))
                ++m_labelCounts[blocks.labels[b]];
    }
}

void KxRawZeissConverter::WarnAboutStandards(KxFile& source)
{
    const auto has = [this](const char* label) { return m_labelCounts.count(QString::fromLatin1(label)) != 0; };
    if ((m_options.columns[8] > 0 || m_options.columns[12] > 0) && (has("ih") || has("th")))
        m_log.Warn(6417, {source.GetName()});
    bool userEccentricity = false;
    for (int slot = 14; slot <= 17; ++slot)
        userEccentricity = userEccentricity || m_options.columns[slot] > 0;
    if (userEccentricity && (has("T1") || has("T2") || has("T3") || has("T4"))) {
        m_log.Warn(6418, {source.GetName()});
        for (int slot = 14; slot <= 17; ++slot) {
            m_options.columns[slot] = 0;
            m_options.conditions[slot].clear();
        }
    }
    if (has("T_") || has("P "))
        m_log.Note(6419, {source.GetName()});
}

void KxRawZeissConverter::ShiftEccentricity(QString& line, const kxzeiss::Layout& layout)
{
    const QString marker = line.mid(layout.markerStart, 3);
    static const QString numbers = QStringLiteral("1234vlhr");
    const qsizetype n = marker.startsWith(QStringLiteral(" T")) && marker.size() == 3 ? numbers.indexOf(marker.at(2)) : -1;
    if (n < 0) {
        if (!m_pendingBlocks.isEmpty()) {
            line = line.leftJustified(layout.copyLast + 1);
            line.replace(layout.blankFirst, m_pendingBlocks.size(), m_pendingBlocks);
            m_pendingBlocks.clear();
        }
        return;
    }
    const int slot = 14 + static_cast<int>(n % 4);
    m_state.values.Set(slot, GetZeissValue(line, layout.markerValueStart, layout.markerValueLength) * 1000.0);
    const QString padded = line.leftJustified(layout.copyLast + 1);
    m_pendingBlocks = padded.mid(layout.blankFirst, layout.copyLast - layout.blankFirst + 1);
    line = padded;
    line.replace(layout.blankFirst, layout.blankLast - layout.blankFirst + 1,
                 QString(layout.blankLast - layout.blankFirst + 1, u' '));
}

void KxRawZeissConverter::ReadConstants(const QString& line, const kxzeiss::Blocks& blocks)
{
    if (blocks.BlockOf("Ts") == 0)
        m_spatialEccentricity = blocks.Value(line, "Ts");
    if (!m_options.checkTargetHeight)
        return;
    const QString text = kxraw::Text(6422);
    for (const auto& [label, part, last] :
         {std::tuple{"A ", 0, &m_lastAddition}, std::tuple{"PK", 1, &m_lastPrism}}) {
        if (blocks.BlockOf(label) != 2)
            continue;
        const double value = blocks.Value(line, label);
        if (std::fabs(value - *last) <= 0.00001)
            continue;
        m_target.SetRemark(kxw::Format(text.section(u'|', part, part), *last * 1000.0, value * 1000.0));
        *last = value;
    }
}

void KxRawZeissConverter::ReadStandardLabels(const QString& line, const kxzeiss::Blocks& blocks)
{
    KxRawValues& v = m_state.values;
    if (blocks.Has("ih")) {
        m_instrumentHeight = blocks.Value(line, "ih");
        v.Set(8, m_instrumentHeight * 1000.0);
    }
    if (blocks.Has("th")) {
        m_targetHeight = blocks.Value(line, "th");
        v.Set(12, m_targetHeight * 1000.0);
    }
    const char* eccentricities[4] = {"T1", "T2", "T3", "T4"};
    for (int i = 0; i < 4; ++i)
        if (blocks.Has(eccentricities[i]))
            v.Set(14 + i, blocks.Value(line, eccentricities[i]) * 1000.0);
    if (blocks.Has("Om")) {
        m_orientation = blocks.Value(line, "Om");
        m_orientationSeen = true;
    }
}

bool KxRawZeissConverter::ReadSlots(const QString& line, int64_t number)
{
    KxRawValues& v = m_state.values;
    bool stationLine = false;
    for (int slot = 0; slot <= 20; ++slot) {
        int start = 0;
        int end = 0;
        if (!m_conditions.GetColumn(slot, line, m_options.columns[slot], start, end))
            continue;
        const QString text = line.mid(start, end - start);
        double value = GetZeissValue(line, start, end - start);
        if (slot <= 3) {
            m_state.SetHeaderText(slot, text.trimmed(), number);
        } else if (slot <= 5) {
            m_state.lines[3] = number;
        } else if (slot == 7) {
            stationLine = true;
            m_state.stationName = Name(text);
            m_state.lines[4] = number;
            v.flag[12] = 0;
            v.flag[13] = 0;
            v.flag[19] = 0;
            m_orientation = 0.0;
        } else if (slot == 10) {
            SetInfoField(m_state.stationInfo, 0, text, false);
        } else if (slot == 11) {
            m_state.targetName = Name(text);
        } else if ((slot == 8 || slot == 12) && (text.contains(u'.') || text.contains(u','))) {
            value *= 1000.0;
        } else if (slot >= 14 && slot <= 17) {
            m_eccentricityRecords = m_options.columns[14] == m_options.columns[12] ? 0 : 1;
        }
        v.Set(slot, value);
    }
    if (v.flag[20] > 0)
        v.flag[19] = 0;
    m_conditions.ReadTargetInfo(line, m_options.columns, m_state.targetInfo, ObjectTypes());
    return stationLine;
}

int KxRawZeissConverter::ReadTarget(const QString& line, const kxzeiss::Blocks& blocks, int64_t number, KxFile& source)
{
    KxRawValues& v = m_state.values;
    const auto take = [&](int slot, const char* label) {
        if (!blocks.Has(label))
            return;
        v.value[slot] = blocks.Value(line, label);
        if (m_options.conditions[slot].trimmed().isEmpty() || m_conditions.Check(slot, line))
            v.flag[slot] = 1;
    };
    take(30, "D ");
    take(31, "Hz");
    take(32, blocks.Has("V1") ? "V1" : "V2");
    take(33, "E ");
    take(34, "h ");
    if (blocks.Has("h "))
        v.value[34] += -m_instrumentHeight + m_targetHeight;
    if (!m_state.HasObservation())
        return 1;
    if (v.flag[31] > 0)
        v.value[31] = Orient(v.value[31]);
    if (v.flag[30] > 0 && std::fabs(m_spatialEccentricity) > 1e-6) {
        m_target.SetRemark(kxw::Format(kxraw::Text(6421), m_spatialEccentricity, v.value[30]));
        v.value[30] += m_spatialEccentricity;
        m_spatialEccentricity = 0.0;
    }
    m_state.lines[5] = number;
    return m_state.Save(m_target, m_eccentricityRecords, source);
}

int KxRawZeissConverter::Reformat(KxFile& source, const KxRawZeissOptions& options)
{
    m_options = options;
    m_target.ClearLinesWritten();
    QString first;
    if (source.Read(first, 1, 0) < 0) {
        m_log.EndOfFile(m_target, source);
        return 1;
    }
    const kxzeiss::Layout& layout = first.left(12).startsWith(QStringLiteral("For M5")) ? kxzeiss::kM5 : kxzeiss::kRec500;
    CountLabels(source, layout);
    const auto has = [this](const char* label) { return m_labelCounts.count(QString::fromLatin1(label)) != 0; };
    if (!has("E ") && !has("Hz") && !has("V1") && !has("h ") && !has("D ")) {
        m_log.EndOfFile(m_target, source);
        return 1;
    }
    WarnAboutStandards(source);
    m_conditions.SetTerms(m_options.conditions);
    m_state.StartFile(m_target);
    m_lastAddition = m_lastPrism = 0.0;
    m_eccentricityRecords = 1;
    QString line;
    kxzeiss::Blocks blocks;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(119);
        ShiftEccentricity(line, layout);
        blocks.Find(line, layout);
        ReadConstants(line, blocks);
        ReadStandardLabels(line, blocks);
        const bool coordinates = blocks.Has("Y ") || blocks.Has("X ") || blocks.Has("Z ");
        const bool stationLine =
            (blocks.HasObservation() || coordinates || m_options.allLines) && ReadSlots(line, number);
        if (blocks.HasObservation() && !stationLine && !ReadTarget(line, blocks, number, source))
            return 0;
    }
    if (m_orientationSeen)
        m_log.Note(6420, {source.GetName()});
    m_log.EndOfFile(m_target, source);
    return 1;
}

int KxRawZeissConverter::ReformatR45(KxFile& source, const KxRawZeissOptions& options)
{
    m_options = options;
    m_conditions.SetTerms(m_options.conditions);
    m_state.StartFile(m_target);
    KxRawValues& v = m_state.values;
    bool targetLast = false;
    QString line;
    kxzeiss::Blocks blocks;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(87);
        blocks.Find(line, line.startsWith(QStringLiteral("For R4")) ? kxzeiss::kR4 : kxzeiss::kR5);
        ReadStandardLabels(line, blocks);
        int start = 0;
        int end = 0;
        if (m_conditions.GetColumn(7, line, m_options.columns[7], start, end)) {
            m_state.StartStation(Name(line.mid(start, end - start)), number);
            if (m_conditions.GetColumn(10, line, m_options.columns[10], start, end))
                SetInfoField(m_state.stationInfo, 0, line.mid(start, end - start), false);
            m_orientation = 0.0;
            targetLast = false;
        }
        if (m_conditions.GetColumn(11, line, m_options.columns[11], start, end)) {
            m_state.NameTarget(Name(line.mid(start, end - start)), number);
            if (m_conditions.GetColumn(21, line, m_options.columns[21], start, end))
                SetInfoField(m_state.targetInfo, 0, line.mid(start, end - start), false);
            targetLast = true;
        } else if (!targetLast) {
            continue;
        } else {
            // A line without a name adds its observations to the last target.
            v.flag[11] = 1;
        }
        const char* zeniths[4] = {"V1", "V2", "V3", "V4"};
        bool any = false;
        for (const auto& [slot, label] : {std::pair{30, "D "}, std::pair{33, "E "}, std::pair{31, "Hz"}}) {
            if (blocks.Has(label)) {
                v.Set(slot, blocks.Value(line, label));
                any = true;
            }
        }
        for (const char* zenith : zeniths) {
            if (blocks.Has(zenith)) {
                v.Set(32, blocks.Value(line, zenith));
                any = true;
            }
        }
        if (blocks.Has("h ")) {
            v.Set(34, blocks.Value(line, "h ") - m_instrumentHeight + m_targetHeight);
            any = true;
        }
        if (!any)
            continue;
        if (v.flag[31] > 0)
            v.value[31] = Orient(v.value[31]);
        if (!m_state.Save(m_target, 1, source))
            return 0;
    }
    if (m_orientationSeen)
        m_log.Note(6420, {source.GetName()});
    m_log.EndOfFile(m_target, source);
    return 1;
}
