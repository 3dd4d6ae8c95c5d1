/*
 * Reads a GSI file line by line, gathers the words that match the slot codes in m_state, and
 * writes a record from it for measurement lines. Start comes first, as it builds the conditions
 * and clears what an earlier file left. Within a line the station slots come before the
 * orientation word, then the target attributes, then the measurement. With codeBlockAfter a
 * measurement is held back until the next one, so that code lines in between can still add to it;
 * Finish writes the last one held. Distance constants run alongside and end up in remarks, an
 * optional list and closing notes.
 */
#include "rawconv/KxRawLeicaConverter.h"

#include "rawconv/KxGsiLine.h"
#include "rawconv/KxRawConvLog.h"
#include "rawfile/KxRawTexts.h"
#include "rawconv/KxRawInfoField.h"

#include "app/KxReports.h"
#include "instruments/KxLeicaTerm.h"
#include "instruments/KxLeicaWords.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
// The numbers index wordCodes, conditions, m_terms and the values and flags of m_state alike, so
// they must agree with the rows of the option sheet.
enum LeicaSlot : int
{
    kLeicaLineCode = 6,
    kLeicaStation = 7,
    kLeicaInstrumentHeight = 8,
    kLeicaStationType = 10,
    kLeicaTarget = 11,
    kLeicaTargetHeight = 12,
    kLeicaPrism = 13,
    kLeicaBaseStaffOn = 19,
    kLeicaBaseStaffOff = 20,
    kLeicaPointType = 21,
    kLeicaSlope = 30,
    kLeicaDirection = 31,
    kLeicaZenith = 32,
    kLeicaHorizontal = 33,
    kLeicaHeightDiff = 34,
};

constexpr int kLeicaBufferLength = 720;

/// The smallest and largest value of a distance constant from the first one that counts on, with their lines.
struct LeicaRange
{
    bool tracking = false;
    double min = 0.0;
    double max = 0.0;
    int64_t minLine = 0;
    int64_t maxLine = 0;

    // Values within the threshold are skipped only until the first one beyond it; from then on
    // each value counts. With threshold 20, the values 5, 25, 3 leave 5 out, start the range at 25
    // and then lower the minimum to 3.
    void Add(double value, double threshold, int64_t line)
    {
        if (!tracking) {
            if (std::fabs(value) <= threshold)
                return;
            tracking = true;
            min = max = value;
            minLine = maxLine = line;
            return;
        }
        if (value < min) {
            min = value;
            minLine = line;
        }
        if (value > max) {
            max = value;
            maxLine = line;
        }
    }
};

// A longer name keeps its last 16 characters, so names that differ only before them become equal.
QString LeicaName(const QString& text)
{
    return RawTrimmedName(text).right(16);
}
} // namespace

/// ppm and addition constant (mm): the current and previous values and their ranges.
struct KxRawLeicaConverter::Constants
{
    double ppm = 0.0;
    double addition = 0.0;
    double previousPpm = 0.0;
    double previousAddition = 0.0;
    LeicaRange ppmRange;
    LeicaRange additionRange;
};

KxRawLeicaConverter::KxRawLeicaConverter(KxRawFile& target, KxRawConvLog& log)
    : KxRawConverter(target, log), m_constants(std::make_unique<Constants>())
{
}

KxRawLeicaConverter::~KxRawLeicaConverter() = default;

void KxRawLeicaConverter::Start(int rawType, const KxRawLeicaOptions& options)
{
    // Only the address is kept, so the options must outlive the conversion.
    m_options = &options;
    m_target.ClearLinesWritten();
    const KxGsiLine gsi(rawType);
    kxw::Trace(QStringLiteral("RawFile.ReformatLeica: Prefix=%d WordLen=%d DataLen=%d"), gsi.Prefix(),
               gsi.WordLength(), gsi.DataLength());
    KxReports* reports = m_log.GetReports();
    // True only with a report object whose template was loaded; RemarkConstants and Finish rely on
    // this and use the pointer without a check.
    m_list = options.showConstants && reports && reports->LoadTemplate(QStringLiteral("Raw.ConvertLeica"), 1);
    const auto& codes = options.wordCodes;
    // A code such as 88.0723 lies within 1 of 88 and means the standard height word; a code of 0
    // is further away and counts as a user's own.
    m_userInstrumentHeight = std::fabs(codes[kLeicaInstrumentHeight] - 88.0) > 1.0;
    m_userTargetHeight = std::fabs(codes[kLeicaTargetHeight] - 87.0) > 1.0;
    // 0 only when slots 12 and 14 share one word code of 70 or more, else 1. The presets 87.0723
    // and 71.1223 differ, which gives 1.
    m_eccentricityRecords =
        std::fabs(codes[kLeicaTargetHeight] - codes[14]) < 1e-6 && codes[kLeicaTargetHeight] >= 70 && codes[14] >= 70
            ? 0
            : 1;
    // The reset drops the conditions of an earlier file; a slot keeps a null term when its
    // condition is empty or SetTerm does not accept it.
    for (int slot = 0; slot < KxRawValues::kCount; ++slot) {
        m_terms[slot].reset();
        if (options.conditions[slot].isEmpty())
            continue;
        auto term = std::make_unique<KxLeicaTerm>();
        if (term->SetTerm(options.conditions[slot]))
            m_terms[slot] = std::move(term);
    }
    m_state.Reset(u' ');
    m_state.values.flag[kLeicaStation] = 1;
    // A blank name trims to empty, which the checks before a deferred save take as nothing being
    // held yet.
    m_previousTarget = QString(16, u' ');
    m_orientation = 0.0;
    m_orientationSeen = false;
    m_heightWords = false;
    m_bothPairs = 0;
    *m_constants = Constants();
}

int KxRawLeicaConverter::Reformat(KxFile& source, int rawType, const KxRawLeicaOptions& options)
{
    Start(rawType, options);
    KxGsiLine gsi(rawType);
    QString text;
    // Skipped lines are counted too, so the messages name the line of the source file.
    for (int64_t line = 1; source.Read(text, static_cast<uint64_t>(line), 0) >= 0; ++line) {
        if (text.size() > kLeicaBufferLength)
            text.truncate(kLeicaBufferLength);
        // A line that ends inside a word is damaged: its cut value is not taken, and the line is named.
        if (!gsi.Parse(text) || gsi.Truncated()) {
            m_log.Warn(6408, {source.GetName(), line});
            continue;
        }
        // Only a failed write gives 0; the conversion then stops without the closing notes of
        // Finish.
        if (!ReadLine(gsi, line, source))
            return 0;
    }
    return Finish(source);
}

// The word number k is negative when no word fits; start and end are the columns to cut only after
// a true result.
bool KxRawLeicaConverter::Found(const KxGsiLine& gsi, int slot, int& start, int& end, int& k) const
{
    k = gsi.FindWord(m_options->wordCodes[slot], m_terms[slot].get(), start, end);
    return k >= 0;
}

bool KxRawLeicaConverter::ConditionHolds(const KxGsiLine& gsi, int slot) const
{
    return gsi.ConditionHolds(m_terms[slot].get());
}

int KxRawLeicaConverter::ReadLine(const KxGsiLine& gsi, int64_t line, KxFile& source)
{
    // The position is only remembered here, and the last word 25 of the line wins. The height
    // flag, in contrast, stays set for the rest of the file.
    int orientationWord = -1;
    for (int k = 0; k < gsi.Count(); ++k) {
        if (gsi.Index(k) == 25)
            orientationWord = k;
        else if (gsi.Index(k) == 87 || gsi.Index(k) == 88)
            m_heightWords = true;
    }
    ReadStationSlots(gsi, line);
    // A new station clears the orientation; the word 25 of the station's own line then sets it.
    if (orientationWord >= 0) {
        m_orientation = gsi.Value(orientationWord, true);
        m_orientationSeen = true;
    }
    // Done after all station slots of the line are read, so slot 20 wins when both are flagged.
    if (m_state.values.flag[kLeicaBaseStaffOff] > 0)
        m_state.values.flag[kLeicaBaseStaffOn] = 0;
    ReadTargetInfo(gsi);
    // Other lines only add to the state that a measurement line saves.
    if (gsi.Index(0) != 11)
        return 1;
    // Words are consumed while measurements are assigned, so this works on a copy and leaves the
    // caller's line as it was.
    KxGsiLine measurement = gsi;
    return ReadMeasurement(measurement, line, source);
}

void KxRawLeicaConverter::ReadStationSlots(const KxGsiLine& gsi, int64_t line)
{
    m_stationLine = false;
    // The ascending order matters: slot 7 clears the flags of slots 12, 13 and 19, and values for
    // these on the same line are read afterwards and set them again. A slot without a matching
    // word can still be flagged by its condition alone, as the preset of slot 19 needs.
    for (int slot = 0; slot <= kLeicaBaseStaffOff; ++slot) {
        int start = 0;
        int end = 0;
        int k = -1;
        if (Found(gsi, slot, start, end, k))
            ReadSlot(gsi, slot, start, end, k, line);
        else if (ConditionHolds(gsi, slot))
            m_state.values.flag[slot] = 1;
    }
}

void KxRawLeicaConverter::ReadSlot(const KxGsiLine& gsi, int slot, int start, int end, int k, int64_t line)
{
    const QString text = gsi.Columns(start, end);
    const bool height = slot == kLeicaInstrumentHeight || slot == kLeicaTargetHeight;
    // A flagged instrument height is kept and later ones are ignored. SaveLeicaValues clears the
    // flag of the standard word, so that the next 88 is read again.
    if (slot == kLeicaInstrumentHeight && m_state.values.flag[slot] > 0)
        return;
    // Heights are held in millimetres. A standard word comes as metres and is scaled, 1.55 to
    // 1550.
    if (height && !(slot == kLeicaInstrumentHeight ? m_userInstrumentHeight : m_userTargetHeight)) {
        m_state.values.value[slot] = gsi.Value(k, true) * 1000.0;
    } else {
        int error = 0;
        double number = GetDouble(text, 0, static_cast<int>(text.size()), 1, &error);
        // In a user's own word the decimal mark decides the unit: "1.55" is taken as metres and
        // gives 1550, while "1550" is already millimetres.
        if (height && (text.contains(u'.') || text.contains(u',')))
            number *= 1000.0;
        m_state.values.value[slot] = number;
    }
    if (slot <= 3) {
        m_state.SetHeaderText(slot, RawTrimmedName(text), line);
    } else if (slot == 4 || slot == 5) {
        m_state.lines[3] = line;
    } else if (slot == kLeicaStation) {
        m_state.stationName = LeicaName(text);
        m_state.lines[4] = line;
        // Target height, prism and base staff belong to the previous station and must not carry
        // over; the orientation returns to 0 until a word 25 sets it.
        m_state.values.flag[kLeicaTargetHeight] = 0;
        m_state.values.flag[kLeicaPrism] = 0;
        m_state.values.flag[kLeicaBaseStaffOn] = 0;
        m_orientation = 0.0;
        m_stationLine = true;
        if (m_options->resetAttributes) {
            KxObjectTypes::ResetLineInfo(&m_state.stationInfo);
            KxObjectTypes::ResetLineInfo(&m_state.targetInfo);
        }
    } else if (slot == kLeicaStationType) {
        SetInfoField(m_state.stationInfo, 0, text, true);
    } else if (slot == kLeicaTarget) {
        // The old name is saved before it is overwritten, because the held measurement is written
        // under it.
        if (m_options->codeBlockAfter)
            m_previousTarget = m_state.targetName;
        m_state.targetName = LeicaName(text);
    }
    m_state.values.flag[slot] = 1;
}

// Slots 21 to 29 fill the attribute fields 0 to 8, so slot 23 goes to field 2. Slot 21 is handled
// first, hence its reset cannot wipe attributes from the same line.
void KxRawLeicaConverter::ReadTargetInfo(const KxGsiLine& gsi)
{
    KxObjectTypes* types = ObjectTypes();
    for (int slot = kLeicaPointType; slot <= 29; ++slot) {
        int start = 0;
        int end = 0;
        int k = -1;
        if (!Found(gsi, slot, start, end, k))
            continue;
        if (slot == kLeicaPointType && m_options->resetAttributes)
            KxObjectTypes::ResetLineInfo(&m_state.targetInfo);
        SetInfoField(m_state.targetInfo, slot - kLeicaPointType, gsi.Columns(start, end), true);
    }
    int start = 0;
    int end = 0;
    int k = -1;
    // The line code is evaluated only when object types exist and their link method is not 0.
    if (types && types->GetLinkMethod(nullptr, nullptr, nullptr) != 0 && Found(gsi, kLeicaLineCode, start, end, k))
        GetRecordField(m_state.targetInfo, gsi.Columns(start, end));
}

int KxRawLeicaConverter::ReadMeasurement(KxGsiLine& gsi, int64_t line, KxFile& source)
{
    // The held measurement must go out before the new values of slots 30 to 34 replace it; the
    // line number below is also changed only afterwards.
    if (m_options->codeBlockAfter && !m_previousTarget.trimmed().isEmpty() &&
        !SaveLeicaValues(m_previousTarget, source))
        return 0;
    m_state.lines[5] = line;
    std::array<bool, 5> found{};
    // All five slots are settled before the first word is consumed, so that an assignment cannot
    // change what a later slot finds.
    for (int slot = kLeicaSlope; slot <= kLeicaHeightDiff; ++slot) {
        int start = 0;
        int end = 0;
        int k = -1;
        found[slot - kLeicaSlope] = Found(gsi, slot, start, end, k) || ConditionHolds(gsi, slot);
    }
    // Word 0 is the point number 11 that brought the line here. The inner loop ends once the word
    // is consumed, so one word serves one slot; index keeps its number for the constants below.
    for (int k = 1; k < gsi.Count(); ++k) {
        const int index = gsi.Index(k);
        for (int slot = kLeicaSlope; slot <= kLeicaHeightDiff && gsi.Index(k) > 0; ++slot) {
            int first = 0;
            int end = 0;
            if (!found[slot - kLeicaSlope] || DecodeLeicaWordCode(m_options->wordCodes[slot], first, end) != index)
                continue;
            m_state.values.Set(slot, gsi.Value(k, true));
            gsi.Consume(k);
            // A measured value on a line that also names a station is reported and its flag
            // cleared, so it does not count.
            if (m_stationLine) {
                m_log.Warn(6409, {source.GetName(), line});
                m_state.values.flag[slot] = 0;
            }
        }
        if (index == 51 || index == 58 || index == 59)
            ReadConstants(gsi, k, line);
    }
    RemarkConstants(line);
    if (m_state.values.flag[kLeicaDirection] > 0) {
        // The orientation is taken off and the result brought back into the 400 gon circle: 10 -
        // 30 = -20 becomes 380.
        double direction = m_state.values.value[kLeicaDirection] - m_orientation;
        AdaptCyclically(200.0, &direction, 400.0, 200.0);
        m_state.values.value[kLeicaDirection] = direction;
    }
    if (m_options->codeBlockAfter) {
        // Nothing is written yet; the name is held until the next measurement line or Finish.
        m_previousTarget = m_state.targetName;
        m_state.values.flag[kLeicaTarget] = 1;
        return 1;
    }
    return SaveLeicaValues(m_state.targetName, source);
}

void KxRawLeicaConverter::ReadConstants(const KxGsiLine& gsi, int k, int64_t line)
{
    Constants& c = *m_constants;
    const int index = gsi.Index(k);
    if (index == 51) {
        // Word 51 holds both constants, each with its sign. The search starts at column 7 because
        // the sign in column 6 belongs to the ppm: "51....+0020+034" gives ppm 20 and addition
        // constant 34.
        const QString word = gsi.Columns(gsi.Start(k), gsi.Start(k) + gsi.WordLength() - 1);
        qsizetype sign = -1;
        for (qsizetype i = 7; i < word.size() && sign < 0; ++i)
            if (word.at(i) == u'+' || word.at(i) == u'-')
                sign = i;
        // Without a second sign the whole field is the ppm and the text for the addition constant
        // is empty.
        if (sign < 0)
            sign = word.size();
        int error = 0;
        c.ppm = GetDouble(word, 6, static_cast<int>(sign - 6), 0, &error);
        c.addition = GetDouble(word, static_cast<int>(sign), static_cast<int>(word.size() - sign), 0, &error);
        // A size above 100 is taken as tenths of a millimetre, so 344 becomes 34.4.
        if (std::fabs(c.addition) > 100.0)
            c.addition *= 0.1;
    } else if (index == 58) {
        c.addition = gsi.Value(k, true) * 1000.0;
    } else {
        c.ppm = gsi.Value(k, true);
    }
    // Word 58 carries no ppm and word 59 no addition constant, so each range receives only values
    // just read.
    if (index != 58)
        c.ppmRange.Add(c.ppm, 20.0, line);
    if (index != 59)
        c.additionRange.Add(c.addition, 1.0, line);
}

// Both constants start at 0, so a first value of 34.4 is already remarked as a change. The
// previous values follow at every measurement, even with the display off; steps of 0.05 therefore
// never give a remark, however far they add up.
void KxRawLeicaConverter::RemarkConstants(int64_t line)
{
    Constants& c = *m_constants;
    if (m_options->showConstants) {
        bool remark = false;
        if (std::fabs(c.ppm - c.previousPpm) > 0.1) {
            m_target.SetRemark(kxw::Format(kxraw::Text(6412).section(u'|', 0, 0), c.previousPpm, c.ppm));
            remark = true;
        }
        if (std::fabs(c.addition - c.previousAddition) > 0.1) {
            m_target.SetRemark(kxw::Format(kxraw::Text(6412).section(u'|', 1, 1), c.previousAddition, c.addition));
            remark = true;
        }
        if (m_list && remark) {
            KxReports* reports = m_log.GetReports();
            reports->SetListValue(QStringLiteral("LINE"), line);
            reports->SetListValue(QStringLiteral("$SNAME"), m_state.stationName.trimmed());
            reports->SetListValue(QStringLiteral("$TNAME"), m_state.targetName.trimmed());
            reports->SetListValue(QStringLiteral("ADDOLD"), c.previousAddition);
            reports->SetListValue(QStringLiteral("ADD"), c.addition);
            reports->SetListValue(QStringLiteral("PPMOLD"), c.previousPpm);
            reports->SetListValue(QStringLiteral("PPM"), c.ppm);
        }
    }
    c.previousPpm = c.ppm;
    c.previousAddition = c.addition;
}

// Having no observation is not an error and gives 1; 0 means that writing the record failed.
int KxRawLeicaConverter::SaveLeicaValues(const QString& targetName, KxFile& source)
{
    KxRawValues& v = m_state.values;
    if (!m_state.HasObservation())
        return 1;
    // Slope distance and zenith angle take precedence; the horizontal distance and height
    // difference would repeat them and are dropped and counted for note 6416.
    if (v.flag[kLeicaSlope] > 0 && v.flag[kLeicaZenith] > 0 &&
        (v.flag[kLeicaHorizontal] > 0 || v.flag[kLeicaHeightDiff] > 0)) {
        v.flag[kLeicaHorizontal] = 0;
        v.flag[kLeicaHeightDiff] = 0;
        ++m_bothPairs;
    }
    // With height words in the file, the height difference is turned from ground to ground into
    // instrument axis to target: 2.0 m with heights of 1500 and 1700 mm becomes 2.0 - 1.5 + 1.7 =
    // 2.2 m.
    if (m_heightWords && v.flag[kLeicaHeightDiff] > 0) {
        if (v.flag[kLeicaInstrumentHeight] > 0)
            v.value[kLeicaHeightDiff] -= v.value[kLeicaInstrumentHeight] / 1000.0;
        if (v.flag[kLeicaTargetHeight] > 0)
            v.value[kLeicaHeightDiff] += v.value[kLeicaTargetHeight] / 1000.0;
    }
    if (!m_state.Save(m_target, targetName, m_eccentricityRecords, source))
        return 0;
    if (!m_userInstrumentHeight)
        v.flag[kLeicaInstrumentHeight] = 0;
    return 1;
}

int KxRawLeicaConverter::Finish(KxFile& source)
{
    // No further measurement line will release the last one held, so it is written here, before
    // the list and the notes.
    if (m_options->codeBlockAfter && !m_previousTarget.trimmed().isEmpty() &&
        !SaveLeicaValues(m_previousTarget, source))
        return 0;
    KxReports* reports = m_log.GetReports();
    if (m_list)
        reports->OutputList(reports->GotListValues(1));
    const QString name = source.GetName();
    const Constants& c = *m_constants;
    if (m_orientationSeen)
        m_log.Note(6413, {name});
    // A range that never passed its threshold has no extremes to name.
    if (c.ppmRange.tracking)
        m_log.Note(6411, {name, c.ppmRange.min, c.ppmRange.minLine, c.ppmRange.max, c.ppmRange.maxLine});
    if (c.additionRange.tracking)
        m_log.Note(6410, {name, c.additionRange.min, c.additionRange.minLine, c.additionRange.max,
                          c.additionRange.maxLine});
    if (m_bothPairs > 0)
        m_log.Note(6416, {name, m_bothPairs});
    m_log.EndOfFile(m_target, source);
    return 1;
}
