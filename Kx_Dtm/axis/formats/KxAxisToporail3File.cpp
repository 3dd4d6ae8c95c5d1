/*
 * Reads alignments from a tab-separated text file whose first line begins with "@XTRA".
 * ReadSections cuts it into sections at header and empty lines; a Reading gathers the records of
 * one section, and its Finish decides whether the section is kept. Read then offers the sections
 * in a decision and moves the chosen alignments to the caller. Station gaps and superelevations do
 * not fit into the alignment list, so they wait in m_extras, keyed by alignment, until TakeExtras
 * fetches them after Read.
 */
#include "axis/formats/KxAxisToporail3File.h"

#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisGradeChain.h"
#include "axis/formats/KxAxisTopo3Decision.h"
#include "files/KxFile.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>

namespace kxaxistoporail3file
{
constexpr int kRead = 1;
constexpr int kMaxFields = 12;
constexpr int kNameStart = 9;
constexpr int kStationTabs = 6;
constexpr double kMinRadius = 0.0002;
constexpr unsigned kCheckText = 18047;
constexpr unsigned kCheckHelp = 18045;
constexpr unsigned kStopPicture = 1090;

/// The tab-separated fields of a line (runs of tabs separate, leading tabs passed over; at most kMaxFields kept)
/// and the number of tab characters in it.
struct Fields
{
    // The views point into the line given to the constructor, so a Fields object must not be used
    // after that line changes or is read anew.
    QStringView field[kMaxFields];
    int count = 0;
    int tabs = 0;

    explicit Fields(QStringView line)
    {
        qsizetype i = 0;
        const qsizetype n = line.size();
        while (i < n) {
            while (i < n && line[i] == u'\t') {
                // Every tab is counted, also in a run or at the line's end, because TakeElement
                // tells its two layouts apart by this number. An empty field between two tabs is
                // not kept, so the fields after it move up by one.
                ++tabs;
                ++i;
            }
            if (i >= n) break;
            const qsizetype start = i;
            while (i < n && line[i] != u'\t')
                ++i;
            // count goes on beyond the array, so an index must be tested against kMaxFields as
            // well, as At does.
            if (count < kMaxFields) field[count] = line.mid(start, i - start);
            ++count;
        }
    }
    QStringView At(int k) const { return k < count && k < kMaxFields ? field[k] : QStringView(); }
    double Number(int k) const
    {
        const QStringView text = At(k);
        // The length is passed along because the view has no terminator: the rest of the line
        // follows directly after the field.
        return text.isEmpty() ? 0.0 : GetDouble(reinterpret_cast<const char16_t*>(text.utf16()), 0, text.size(), 1);
    }
    /// The record kind: a first field of exactly one character, else 0.
    char16_t Kind() const { return count > 0 && field[0].size() == 1 ? field[0][0].unicode() : u'\0'; }
};

// Radius 0, also what a missing field reads as, means straight and must not reach the division;
// 500 gives 0.002.
double Curvature(double radius)
{
    return std::fabs(radius) > kMinRadius ? 1.0 / radius : 0.0;
}

/// The section being read: its alignment and what its records gave so far.
struct Reading
{
    KxAxisToporail3File::Section section;
    std::vector<KxAxisGradeChain::Record> gradient;
    // The station where an element without a station of its own begins: the end of the element
    // before it.
    double running = 0.0;
    bool gapPending = false;
    bool first = true;
    bool skipped = false;

    void Take(const Fields& fields)
    {
        const char16_t kind = fields.Kind();
        // Only the first record after the header can mark the section as skipped; a "W" further
        // down is ignored like any unknown record.
        if (first && fields.count > 0 && fields.field[0] == u"W") skipped = true;
        first = false;
        if (skipped) return;
        // The case of the letter matters: "D" and "C" are horizontal elements, "d" and "c"
        // gradient records.
        switch (kind) {
        case u'D':
        case u'C':
        case u'R':
            TakeElement(fields, kind);
            break;
        case u'/':
            gapPending = true;
            break;
        case u'd':
        case u'c':
            // Gradient records are only collected here, since the vertices are formed from the
            // whole chain in Finish.
            gradient.push_back({fields.Number(1), fields.Number(5), fields.Number(3), fields.Number(4),
                                fields.Number(2), kind == u'c'});
            break;
        case u'Q':
            TakeSuperElevation(fields);
            break;
        default:
            break;
        }
    }

    void TakeElement(const Fields& fields, char16_t kind)
    {
        // With exactly six tabs the line is kind, x, y, direction, length, R1, R2. Otherwise field
        // 1 is the station and the same six values begin at field 5.
        const bool stationed = fields.tabs != kStationTabs;
        const int at = stationed ? 4 : 0;
        const double x = fields.Number(at + 1);
        const double y = fields.Number(at + 2);
        const double k1 = Curvature(fields.Number(at + 5));
        // An arc has one radius, so its second radius field is not read. All kinds are stored as
        // kHzLinear, and the two curvatures make the difference.
        const double k2 = kind == u'C' ? k1 : Curvature(fields.Number(at + 6));
        if (stationed) {
            // A station in the file overrides the running one, which is how stations can jump. An
            // element at 1000 with length 50 lets the next one without a station start at 1050.
            running = fields.Number(1);
            // A gap needs the new station, so a "/" stays pending across elements without one
            // until a stationed element gives point and station.
            if (gapPending) {
                section.gaps.push_back({x, y, running});
                gapPending = false;
            }
        }
        const double length = fields.Number(at + 4);
        section.axis->AddHzElement(x, y, fields.Number(at + 3), running, running + length, k1, k2, kHzLinear);
        running += length;
    }

    void TakeSuperElevation(const Fields& fields)
    {
        const double start = fields.Number(1);
        const double startValue = fields.Number(3);
        const double endValue = fields.Number(4);
        KxAxisLoadExtras::SuperElevations& table = section.superElevations;
        // The five lists run in parallel, one entry each per record. Start 100, length 30 and
        // values 0 and 80 give 100 to 130, 0 to 0.08, side 1.
        table.starts.push_back(start);
        table.ends.push_back(start + fields.Number(2));
        table.startValues.push_back(std::fabs(startValue) / 1000.0);
        table.endValues.push_back(std::fabs(endValue) / 1000.0);
        // The values lose their sign above, so the side keeps it: one positive end is enough for
        // 1, and two zeros give -1.
        table.sides.push_back(startValue > 0.0 || endValue > 0.0 ? 1 : -1);
    }

    /// Whether the section gives an alignment: not skipped, an element, and a gradient the model takes whole.
    bool Finish()
    {
        if (skipped || section.axis->GetHzElementCount() == 0) return false;
        if (gradient.empty()) return true;
        // A gradient that cannot be built drops the whole section, not just its gradient; a
        // section without gradient records is kept.
        return KxAxisGradeChain::Build(*section.axis, KxAxisGradeChain::Vertices(gradient), true) != 0;
    }
};

/// The section a header line starts: name, description and track type.
KxAxisToporail3File::Section Header(const Fields& fields)
{
    KxAxisToporail3File::Section section;
    if (fields.At(0) == u"N") {
        const QString id = fields.At(1).toString();
        const QString text = fields.At(2).toString();
        section.description = text + u'_' + id;
        // The name takes nine characters of the text and the description all of it: text
        // "Hauptstrecke" with id 12 gives "Hauptstre_12" and "Hauptstrecke_12".
        section.name = text.left(kNameStart) + u'_' + id;
        section.trackType = fields.At(3).toString();
    } else {
        section.description = fields.At(1).toString();
        section.name = section.description;
        // An "@KILB" line gives no track type here; "N" is not among the narrow types, so
        // HalfWidth returns 0.75.
        section.trackType = QStringLiteral("N");
    }
    section.axis = std::make_unique<KxAxis>(section.name);
    section.axis->SetDescription(section.description);
    section.superElevations.mode = 1;
    section.superElevations.width = KxAxisToporail3File::HalfWidth(section.trackType);
    return section;
}

std::vector<KxAxisTopo3Decision::Row> Rows(const std::vector<KxAxisToporail3File::Section>& sections)
{
    std::vector<KxAxisTopo3Decision::Row> rows;
    rows.reserve(sections.size());
    // One row per section in the same order, because Read matches the answer to the sections by
    // index.
    for (const auto& section : sections) {
        double first = 0.0, last = 0.0;
        section.axis->GetMinMaxStation(&first, &last, 1);
        // The length shown is the span between lowest and highest station, not the sum of the
        // element lengths.
        rows.push_back({section.name, section.description, KxAxisTexts::FormatStation(first, 3, 0),
                        QString::number(last - first, 'f', 3), section.axis->GetHzElementCount(), true});
    }
    return rows;
}
} // namespace kxaxistoporail3file

KXW_REGISTER_RESOURCES(KxAxisToporail3File)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 18047, QStringLiteral("Die Datei %s entspricht nicht dem Format Toporail 3."));
}

int KxAxisToporail3File::Read(const QString& path, const int* /*options*/, KxFeedback& feedback,
                              std::vector<std::unique_ptr<KxAxis>>& axes)
{
    using namespace kxaxistoporail3file;
    // Cleared before anything can fail, so TakeExtras never hands out the extras of an earlier
    // read.
    m_extras.Clear();
    // An empty or missing file skips the format message; ReadSections then finds no section and
    // the decision is shown without rows.
    if (QFileInfo(path).size() > 0 && !CheckFile(path, feedback)) return 0;
    std::vector<Section> sections = ReadSections(path);
    KxAxisTopo3Decision decision(path, Rows(sections));
    // Rows and sections are paired by index below, so an answer with a different number of rows is
    // refused.
    if (!feedback.Decide(decision) || decision.rows.size() != sections.size()) return 0;
    KxReports* reports = m_reports;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const KxAxisTopo3Decision::Row& row = decision.rows[i];
        if (!row.take) continue;
        Section& section = sections[i];
        section.axis->SetName(row.name.left(KxAxis::kNameLength));
        section.axis->SetDescription(row.description);
        section.axis->SetReports(reports);
        // The result is not used: the check can write its findings to the reports, but the
        // alignment is added in either case.
        section.axis->CheckLoaded(0);
        section.axis->SetReports(nullptr);
        // This must come before the move below, which leaves section.axis null. The pointer stays
        // valid as a key, since only the ownership changes hands.
        m_extras.Add(section.axis.get(), std::move(section.gaps), std::move(section.superElevations));
        axes.push_back(std::move(section.axis));
    }
    return 1;
}

void KxAxisToporail3File::TakeExtras(KxAxisLoadExtras& extras)
{
    extras = std::move(m_extras);
    // A moved-from object is only in some valid state; clearing it makes a second call return
    // empty extras.
    m_extras.Clear();
}

bool KxAxisToporail3File::CheckFile(const QString& path, KxFeedback& feedback)
{
    using namespace kxaxistoporail3file;
    KxFile file;
    if (!file.Open(path, kRead)) return false;
    QString line;
    const bool read = file.Read(line, 1, 0) >= 0;
    // Closed before the message is shown. A file that cannot be opened returns false above without
    // this message.
    file.Close(1);
    if (read && Fields(line).At(0) == u"@XTRA") return true;
    feedback.Ask(QStringLiteral("AxisFile"), kCheckHelp, kStopPicture, 0, kCheckText, path);
    return false;
}

std::vector<KxAxisToporail3File::Section> KxAxisToporail3File::ReadSections(const QString& path)
{
    using namespace kxaxistoporail3file;
    std::vector<Section> sections;
    KxFile file;
    if (!file.Open(path, kRead)) return sections;
    QString line;
    if (file.Read(line, 1, 0) < 0 || Fields(line).At(0) != u"@XTRA") {
        file.Close(1);
        return sections;
    }
    std::unique_ptr<Reading> current;
    bool named = false;
    auto finish = [&]() {
        if (current && current->Finish()) sections.push_back(std::move(current->section));
        current.reset();
    };
    for (std::uint64_t n = 2; file.Read(line, n, 0) >= 0; ++n) {
        const Fields fields(line);
        const QStringView head = fields.At(0);
        // "@KILB" opens a section only while none is open and no "N" has been seen; otherwise it
        // is passed on as an ordinary record and ignored. An "N" line closes the open section
        // itself, so no empty line is needed between two sections.
        if (head == u"N" || (head == u"@KILB" && !named && !current)) {
            finish();
            named = named || head == u"N";
            current = std::make_unique<Reading>();
            current->section = Header(fields);
            continue;
        }
        // A line that is empty or holds only tabs ends the section; what follows is dropped until
        // the next header.
        if (fields.count == 0) {
            finish();
            continue;
        }
        if (current) current->Take(fields);
    }
    // The last section may end with the file instead of an empty line.
    finish();
    file.Close(1);
    MakeNamesUnique(sections);
    return sections;
}

double KxAxisToporail3File::HalfWidth(const QString& trackType)
{
    static const QSet<QString> narrow = {QStringLiteral("M"), QStringLiteral("3S"), QStringLiteral("4S"),
                                         QStringLiteral("S")};
    // The comparison is exact, so an empty or unknown track type gets the wider value.
    return narrow.contains(trackType) ? 0.55 : 0.75;
}

void KxAxisToporail3File::MakeNamesUnique(std::vector<Section>& sections)
{
    QSet<QString> used;
    QHash<QString, int> suffixes;
    for (Section& section : sections) {
        QString name = section.name;
        if (used.contains(name)) {
            // The counter belongs to the original name and is kept between sections, so the search
            // goes on from the last suffix: A, A, A become A, A_01, A_02. The loop also avoids
            // names from the file itself: A, A_01, A become A, A_01, A_02.
            int& k = suffixes[section.name];
            do
                name = section.name + QStringLiteral("_%1").arg(++k, 2, 10, QLatin1Char('0'));
            while (used.contains(name));
            // Both names must change together: the rows of the decision show section.name, while
            // the alignment carries its own.
            section.name = name;
            section.axis->SetName(name);
        }
        used.insert(name);
    }
}
