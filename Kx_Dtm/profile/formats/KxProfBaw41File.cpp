// KxProfBaw41File: reading BAW-41 waterway profiles into alignments and their longitudinal profiles.

#include "profile/formats/KxProfBaw41File.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeReader.h"
#include "utilities/KxNumbers.h"

#include <array>
#include <cmath>
#include <memory>

namespace kxprofbaw41file
{
// Reads waterway profiles in two passes: CheckFile finds the waterway number, and Read keeps only
// the blocks that carry it, so CheckFile or SetWaterway has to come before Read. Read feeds
// upper-cased lines to a Parser, which keeps one state per block value and moves on word by word.
// The alignment and its profile are made only when the first three point values are complete, so a
// block without points leaves nothing in the project. A word that should be a number and is not
// sends false back through Word and Line, which ends Read's loop.
const QString kBlockStart = QStringLiteral("414141");
/// The values of a block, each 0 (not seen), 1 (keyword seen, the value follows) or 2 (read); the waterway
/// number's state is -1 when it is not the checked one.
enum Value
{
    kIdentifier,
    kWaterway,
    kNullEast,
    kNullNorth,
    kDirectionEast,
    kDirectionNorth,
    kValueCount
};
/// The sum of the states when every value is read and the waterway matches.
constexpr int kAllRead = 12;
constexpr unsigned kComplete = 7;
constexpr double kAxisDistance = 0.0;

/// The keyword a word stands for: its first four characters.
int KeywordOf(const QString& word)
{
    // The comparison is case-sensitive and relies on the callers upper-casing the line. Longer
    // words match too, such as "WSTR:".
    const QString key = word.left(4);
    if (key == u"WSTR") return kWaterway;
    if (key == u"PRNY") return kNullEast;
    if (key == u"PRNX") return kNullNorth;
    if (key == u"PRGY") return kDirectionEast;
    if (key == u"PRGX") return kDirectionNorth;
    return -1;
}

bool IsPointKeyword(const QString& word)
{
    // Kept apart from KeywordOf because no single value follows this word; it switches the block
    // to point values.
    return word.left(4) == u"YXZ0";
}

/// The reading of the blocks, word by word.
class Parser
{
public:
    Parser(KxProfilesFacade& profiles, KxAxesFacade* axes, const tag_OBJINFO* info, std::int64_t waterway,
           KxProfExchangeReader& reader)
        : m_profiles(profiles), m_axes(axes), m_info(info), m_waterway(waterway), m_reader(reader)
    {}

    /// One upper-cased line; false when a value is no number (reported).
    bool Line(const QString& line)
    {
        // The starting line itself then runs through the word loop, so its "414141" counts as the
        // block's first word.
        if (line.startsWith(kBlockStart)) StartBlock();
        if (!m_inBlock) return true;
        for (const QString& word : KxProfExchange::Words(line)) {
            if (!Word(word)) return false;
        }
        return true;
    }

    std::int64_t Axes() const { return m_axisCount; }
    std::int64_t Points() const { return m_pointCount; }

private:
    // Resets all that belongs to one block; the two totals run on over the whole file. m_point
    // needs no clearing, because m_filled = 0 lets the next three values overwrite it.
    void StartBlock()
    {
        m_inBlock = true;
        m_states.fill(0);
        m_values.fill(0.0);
        m_wordsInBlock = 0;
        m_pointMode = false;
        m_failed = false;
        m_profile = nullptr;
        m_filled = 0;
        m_number = 0;
        m_name.clear();
    }

    bool Word(const QString& word)
    {
        // The order of the steps matters: a pending value is taken before the word is tested as a
        // keyword, so a keyword is never read as its own value. For "WSTR 1234" the first word
        // sets the state to 1, and the second settles it.
        ++m_wordsInBlock;
        if (!ReadPendingValue(word)) return false;
        if (m_pointMode && !PointValue(word)) return false;
        const int keyword = KeywordOf(word);
        if (keyword >= 0) m_states[keyword] = 1;
        // Comes after the point value step, so "YXZ0" itself is not read as a number. When values
        // are still lacking or the waterway differs, the word has no effect and the numbers after
        // it are passed over.
        if (IsPointKeyword(word) && !m_pointMode && Sum() >= kAllRead) StartPoints();
        // The first word only marks the identifier as pending, which makes the second word the
        // identifier.
        if (m_wordsInBlock == 1 && m_states[kIdentifier] == 0) m_states[kIdentifier] = 1;
        return true;
    }

    bool ReadPendingValue(const QString& word)
    {
        // At most one value is pending here, since the word after a keyword either settles it or
        // stops the reading.
        for (int k = 0; k < kValueCount; ++k) {
            if (m_states[k] != 1) continue;
            if (k == kWaterway) {
                std::int64_t number = 0;
                if (!KxProfExchange::WordToInt(word, number))
                    return m_reader.Fail(
                        QStringLiteral("Die Nummer der Wasserstraße \"%1\" ist keine Zahl.").arg(word));
                // A different waterway is no error: -1 only keeps the sum too low for points to
                // start.
                m_states[k] = number == m_waterway ? 2 : -1;
                continue;
            }
            double value = 0.0;
            if (!KxProfExchange::WordToDouble(word, value))
                return m_reader.Fail(QStringLiteral("Der Wert \"%1\" ist keine Zahl.").arg(word));
            m_values[static_cast<std::size_t>(k)] = value;
            m_states[k] = 2;
        }
        return true;
    }

    int Sum() const
    {
        // Six values at 2 each give 12. With a foreign waterway the sum is at most 5 * 2 - 1 = 9,
        // and a value still pending or unseen also keeps it below 12.
        int sum = 0;
        for (const int state : m_states)
            sum += state;
        return sum;
    }

    void StartPoints()
    {
        m_pointMode = true;
        m_filled = 0;
        m_number = 0;
        m_name = KxProfBaw41File::BlockName(m_values[kIdentifier]);
    }

    bool PointValue(const QString& word)
    {
        double value = 0.0;
        if (!KxProfExchange::WordToDouble(word, value))
            return m_reader.Fail(QStringLiteral("Der Punktwert \"%1\" ist keine Zahl.").arg(word));
        // The values arrive as Y, X, Z in the slots 0, 1, 2. Of seven values, six make two points
        // and the seventh is dropped when the block ends.
        m_point[static_cast<std::size_t>(m_filled++)] = value;
        if (m_filled < 3) return true;
        m_filled = 0;
        AddPoint();
        return true;
    }

    void AddPoint()
    {
        // Counted before the checks, so a point's name follows its place in the block even if an
        // earlier point was not added.
        ++m_number;
        if (m_failed) return;
        if (!m_profile && !MakeBlock()) {
            // Remembers the failure for the rest of the block; otherwise each further point would
            // try to append the alignment again.
            m_failed = true;
            return;
        }
        const std::int64_t before = m_profile->GetPointCount();
        // The slots are swapped on purpose: the offset X comes before the station Y in this call.
        m_profile->AddPoint(KxProfBaw41File::PointName(m_number), m_point[1], m_point[0], m_point[2], m_info,
                            kComplete);
        // Counts only a point that made the profile longer.
        if (m_profile->GetPointCount() > before) ++m_pointCount;
    }

    /// The block's alignment and longitudinal profile; false when either cannot be had.
    bool MakeBlock()
    {
        if (!m_axes) return false;
        const double x1 = m_values[kNullEast];
        const double y1 = m_values[kNullNorth];
        const double x2 = m_values[kDirectionEast];
        const double y2 = m_values[kDirectionNorth];
        // Both tests are needed: NaN is not <= 0, and very large coordinates can overflow to
        // infinity.
        if (std::hypot(x2 - x1, y2 - y1) <= 0.0 || !std::isfinite(std::hypot(x2 - x1, y2 - y1))) return false;
        const std::int64_t count = m_axes->GetCount();
        m_axes->ReplaceAxis(-1, std::make_unique<KxAxis>(m_name, x1, y1, x2, y2, 0.0, 0.0, 0), -1, 1, nullptr, nullptr,
                            m_reader.Feedback());
        // A growing count is the sign that the alignment was appended; without it no profile is
        // requested.
        if (m_axes->GetCount() <= count) return false;
        ++m_axisCount;
        m_profile = m_profiles.GetProfile(m_name, KxProfile::kLongSection, kAxisDistance, 1);
        return m_profile != nullptr;
    }

    KxProfilesFacade& m_profiles;
    KxAxesFacade* m_axes;
    const tag_OBJINFO* m_info;
    std::int64_t m_waterway;
    KxProfExchangeReader& m_reader;
    bool m_inBlock = false;
    std::array<int, kValueCount> m_states{};
    std::array<double, kValueCount> m_values{};
    std::int64_t m_wordsInBlock = 0;
    bool m_pointMode = false;
    bool m_failed = false;
    // Null until the block's first point is complete, which is how AddPoint knows that MakeBlock
    // is still due.
    KxProfile* m_profile = nullptr;
    std::array<double, 3> m_point{};
    int m_filled = 0;
    std::int64_t m_number = 0;
    QString m_name;
    std::int64_t m_axisCount = 0;
    std::int64_t m_pointCount = 0;
};
} // namespace kxprofbaw41file

KxProfBaw41File::KxProfBaw41File(KxFeedback& feedback) : m_feedback(feedback) {}

bool KxProfBaw41File::CheckFile(const QString& path)
{
    KxProfExchangeReader reader(m_feedback);
    if (!reader.Open(path)) return false;
    bool inBlocks = false;
    bool numberFollows = false;
    QString line;
    while (reader.Next(line, kCheckWidth, true)) {
        line = line.toUpper();
        inBlocks = inBlocks || line.startsWith(kxprofbaw41file::kBlockStart);
        if (!inBlocks) continue;
        for (const QString& word : KxProfExchange::Words(line, QStringLiteral(" ,"))) {
            // The flag outlives the line, so the number may stand at the start of the next one.
            // Only the first such word is tried: if it is no number, the check fails without
            // searching on.
            if (numberFollows) return KxProfExchange::WordToInt(word, m_waterway);
            numberFollows = kxprofbaw41file::KeywordOf(word) == kxprofbaw41file::kWaterway;
        }
    }
    return false;
}

bool KxProfBaw41File::Read(const QString& path, KxProfilesFacade& profiles, const tag_OBJINFO* info)
{
    m_axes = 0;
    m_points = 0;
    KxProfExchangeReader reader(m_feedback);
    m_opened = reader.Open(path);
    if (!m_opened) return false;
    KxAxesFacade* axes = m_pAxes;
    KxProject* project = profiles.GetCoorBase();
    // Without a project or its alignments axes stays null; the file is still read to check its
    // numbers, but MakeBlock refuses every block.
    if (!axes && project) axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    kxprofbaw41file::Parser parser(profiles, axes, info, m_waterway, reader);
    QString line;
    bool good = true;
    while (good && reader.Next(line, kLineWidth))
        good = parser.Line(line.toUpper());
    // Taken over after a failed reading too, because what was made before the bad word stays in
    // the project.
    m_axes = parser.Axes();
    m_points = parser.Points();
    return good;
}

QString KxProfBaw41File::BlockName(double identifier)
{
    QString text = QStringLiteral("#####.####");
    SetDouble(identifier, text, 0, text.size());
    // Dropping the first character loses the ten-thousands digit, so 12345.6 and 22345.6 both
    // become "2345.600"; 12.5 becomes "12.500".
    return text.mid(1, 8).trimmed();
}

QString KxProfBaw41File::PointName(std::int64_t number)
{
    // The inner text pads with zeros to two digits, the outer one with blanks on the left to the
    // name length: 7 ends in "07", 123 stays "123".
    return QStringLiteral("%1").arg(QStringLiteral("%1").arg(number, 2, 10, QChar(u'0')), KxProfile::kNameLength);
}
