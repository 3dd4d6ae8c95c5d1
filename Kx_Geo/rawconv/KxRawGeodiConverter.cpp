/*
 * Collects labelled values in the shared state until a label shows that another target begins,
 * then saves what is pending. A line is searched in three passes, slots 0 to 20, 21 to 29 and the
 * measurements 30 to 38, so the order of the slots and not that of the line decides what is
 * handled first. The last target has no label after it and is saved at the end of the file.
 */
#include "rawconv/KxRawGeodiConverter.h"

#include "rawconv/KxGeodiLabels.h"
#include "rawconv/KxRawConvLog.h"
#include "rawconv/KxRawInfoField.h"

#include "objects/KxObjectTypes.h"
#include "utilities/KxNumbers.h"

namespace
{
constexpr int kGeodiLineLength = 128;

/// The slots whose label closes the pending target.
bool GeodiClosesTarget(int slot)
{
    return slot <= 5 || (slot >= 7 && slot <= 9) || slot == 11;
}
} // namespace

int KxRawGeodiConverter::Reformat(KxFile& source, const KxRawGeodiOptions& options)
{
    m_options = &options;
    m_state.StartFile(m_target);
    m_targetInLine = false;
    QString line;
    std::vector<KxGeodiWord> words;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(kGeodiLineLength);
        if (!ParseGeodiLabels(line, words) || words.empty())
            continue;
        if (!ReadLine(line, words, number, source))
            return 0;
    }
    if (!SavePending(source))
        return 0;
    m_log.EndOfFile(m_target, source);
    return 1;
}

int KxRawGeodiConverter::SavePending(KxFile& source)
{
    // Only a measurement makes a target pending; without one nothing is written and 1 is returned,
    // so a name or a height alone makes no record.
    for (int slot = 30; slot <= 38; ++slot)
        if (m_state.values.flag[slot] > 0)
            return m_state.Save(m_target, m_state.targetName, 1, source, m_options->secondSetFirst);
    return 1;
}

int KxRawGeodiConverter::ReadLine(const QString& line, const std::vector<KxGeodiWord>& words, int64_t number,
                                  KxFile& source)
{
    const auto& labels = m_options->labels;
    KxRawValues& v = m_state.values;
    m_targetInLine = false;
    int start = 0;
    int end = 0;
    for (int slot = 0; slot <= 20; ++slot) {
        if (labels[slot] < 0 || !FindGeodiLabel(words, labels[slot], start, end))
            continue;
        // Saving comes before ReadSlot, which would overwrite the station or name that the pending
        // target was measured with. The name is then blank until slot 11 gives a new one.
        if (GeodiClosesTarget(slot)) {
            if (!SavePending(source))
                return 0;
            m_state.targetName = QString(16, u' ');
            m_targetInLine = false;
        }
        ReadSlot(slot, line.mid(start, end - start), number);
    }
    if (v.flag[20] > 0)
        v.flag[19] = 0;
    KxObjectTypes* types = ObjectTypes();
    for (int slot = 21; slot <= 29; ++slot) {
        if (labels[slot] < 0 || !FindGeodiLabel(words, labels[slot], start, end))
            continue;
        SetInfoField(m_state.targetInfo, slot - 21, line.mid(start, end - start));
        v.flag[slot] = 1;
    }
    if (types && types->GetLinkMethod(nullptr, nullptr, nullptr) != 0 && labels[6] >= 0 &&
        FindGeodiLabel(words, labels[6], start, end))
        GetRecordField(m_state.targetInfo, line.mid(start, end - start));
    for (int slot = 30; slot <= 38; ++slot) {
        if (labels[slot] < 0 || !FindGeodiLabel(words, labels[slot], start, end))
            continue;
        // A measurement whose slot is still filled starts a new record, so the filled one is saved
        // first. When the target name stood in this same line, flag 11 is set for the new record
        // too.
        if (v.flag[slot] > 0) {
            if (!SavePending(source))
                return 0;
            if (m_targetInLine)
                v.flag[11] = 1;
        }
        int error = 0;
        v.Set(slot, GetDouble(line, start, end - start, 1, &error));
        m_state.lines[5] = number;
    }
    return 1;
}

void KxRawGeodiConverter::ReadSlot(int slot, const QString& text, int64_t number)
{
    KxRawValues& v = m_state.values;
    int error = 0;
    double value = GetDouble(text, 0, static_cast<int>(text.size()), 1, &error);
    if (slot <= 3) {
        m_state.SetHeaderText(slot, text.trimmed(), number);
    } else if (slot <= 5) {
        m_state.lines[3] = number;
    } else if (slot == 7) {
        m_state.lines[4] = number;
        m_state.stationName = text.trimmed().right(16);
        // Values read under the former station do not carry over. Clearing flag 10 also lets the
        // next slot 10 text set the object type of the station.
        v.flag[10] = 0;
        v.flag[12] = 0;
        v.flag[13] = 0;
        v.flag[19] = 0;
    } else if (slot == 10 && v.flag[10] <= 0) {
        SetInfoField(m_state.stationInfo, 0, text, false);
    } else if (slot == 11) {
        m_state.targetName = text.trimmed().right(16);
        m_targetInLine = true;
    }
    // The metres of the file become the millimetres of these slots: 1.65 becomes 1650.
    if (slot == 8 || slot == 12 || (slot >= 14 && slot <= 17))
        value *= 1000.0;
    v.Set(slot, value);
}
