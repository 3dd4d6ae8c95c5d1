// The base of the GNSS files: the item protocol by which device readers hand over reference points and rovers,
// the 8-file read and written line by line through the standard line layout with its GNSS text, and the registry
// of the GNSS file types.

#include "KxTestEnv.h"
#include "fieldrep/KxGpsFile.h"
#include "fieldrep/KxGpsType.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kxgpsfilebasetest
{
/// A device reader by hand: each call stores one record's items and hands the record to the protocol.
class HandReader : public KxGpsFile
{
public:
    using Items = std::vector<std::pair<unsigned, QString>>;

    // Answers what is handed over: 0 for nothing yet, 20 for a reference point, 40 for a rover.
    // The point handed over is the one collected before this record, because a point is known to
    // be complete only when the next one begins. The name is filled on a handover.
    unsigned Record(unsigned kind, const Items& items, QString& name)
    {
        TempToData(); // what ReadNext does first: items left pending by the previous call take effect
        // The counter is raised first, so record numbers start at 1.
        SetRecord(++m_record);
        for (const auto& [item, text] : items)
            setTempText(item, text);
        return TryTempToData(kind, name, nullptr);
    }
    /// The end of the file: the last rover, when there is one to hand over.
    unsigned End(QString& name)
    {
        // No further record follows that would push out the last rover, so its pending items are
        // taken over here before it is handed to the caller.
        TempToData();
        return ToUser(40, name, nullptr) ? 40u : 0u;
    }
    QString Rover(unsigned item) const
    {
        QString text;
        // The result of the call is not used; an item without a value shows as the empty text.
        GetRoverItem(item, text, nullptr);
        return text;
    }
    // Only stores the number as pending. It takes effect with the next TempToData, which End or
    // Record calls first.
    void SetNumber(unsigned item, double value) { setTempText(item, value); }
    using KxGpsFile::TempToData;

private:
    std::int64_t m_record = 0;
};

const QString kRef = QStringLiteral("REF1");

/// A reference point read and handed over with the first record of the rover `rover`.
void DeliverReference(HandReader& reader, const HandReader::Items& rover)
{
    QString name;
    // Nothing came before the reference point, so its own record answers 0. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    ASSERT_EQ(reader.Record(20, {{20, kRef}, {28, QStringLiteral("1000.0")}}, name), 0u);
    // The first rover record completes the reference point and hands it over, while the rover's
    // own items stay pending for the next call.
    ASSERT_EQ(reader.Record(40, rover, name), 20u);
    EXPECT_EQ(name, kRef.rightJustified(16));
    // The receiver clears a point once it has taken it; ClearRover does the same for rovers
    // further down.
    reader.ClearRefPoint();
}

TEST(KxGpsFileItems, ARoverWithoutItsNameRecordComesAsAQuestionMarkAfterAReferencePoint)
{
    HandReader reader;
    DeliverReference(reader, {{42, QStringLiteral("500.0")}, {43, QStringLiteral("600.0")}});
    QString name;
    EXPECT_EQ(reader.End(name), 40u);
    // A handed over name is right-aligned in 16 characters, so the question mark follows 15
    // blanks.
    EXPECT_EQ(name, QString(15, u' ') + u'?');
    EXPECT_EQ(reader.Rover(42), QStringLiteral("500.0"));
}

TEST(KxGpsFileItems, RoverDataBeforeAnyReferencePointIsDropped)
{
    HandReader reader;
    QString name;
    // The record carries a name and a coordinate, yet neither this call nor End hands over a
    // rover, and the coordinate is not kept for later.
    EXPECT_EQ(reader.Record(40, {{40, QStringLiteral("P1")}, {42, QStringLiteral("1.0")}}, name), 0u);
    EXPECT_EQ(reader.End(name), 0u);
    EXPECT_TRUE(reader.Rover(42).isEmpty());
}

TEST(KxGpsFileItems, OnlyAChangeOfTheRoversOwnItemsStartsANewRover)
{
    // Items 45 to 47 (the stake-out differences) belong to one rover; antenna height 41, information 48 and the
    // alignment height 52 may change within it.
    const struct
    {
        unsigned item;
        bool newRover;
    } cases[] = {{45, true}, {46, true}, {47, true}, {41, false}, {48, false}, {52, false}};
    for (const auto& c : cases) {
        // Each item gets its own reader, so no state carries over from the case before.
        HandReader reader;
        const QString first = QStringLiteral("0.010"), second = QStringLiteral("0.020");
        DeliverReference(reader, {{40, QStringLiteral("P1")}, {c.item, first}});
        QString name;
        // Both records name P1, so only the changed item can separate them. For item 45 the step
        // from 0.010 to 0.020 hands over the first rover; for item 41 the later value replaces the
        // earlier one and the rover stays the same.
        const unsigned kind = reader.Record(40, {{40, QStringLiteral("P1")}, {c.item, second}}, name);
        if (!c.newRover) {
            EXPECT_EQ(kind, 0u) << c.item;
            EXPECT_EQ(reader.End(name), 40u) << c.item;
            EXPECT_EQ(reader.Rover(c.item), second) << c.item;
            continue;
        }
        EXPECT_EQ(kind, 40u) << c.item;
        EXPECT_EQ(name, QStringLiteral("P1").rightJustified(16)) << c.item;
        EXPECT_EQ(reader.Rover(c.item), first) << "the first rover is handed over with its own values, item " << c.item;
        // Once the first rover is cleared, End finds the second one with its own value 0.020.
        reader.ClearRover();
        EXPECT_EQ(reader.End(name), 40u) << c.item;
        EXPECT_EQ(reader.Rover(c.item), second) << c.item;
    }
}

TEST(KxGpsFileItems, NumbersAreKeptWithNineDecimalsAndTheUnsetValueAsADash)
{
    HandReader reader;
    // The reference point has to come first, since rover data ahead of it would be dropped.
    DeliverReference(reader, {{40, QStringLiteral("P1")}});
    reader.SetNumber(42, 2.5);
    // 1e100 is the marker for an unset number and comes out as a dash, whereas 2.5 becomes
    // 2.500000000.
    reader.SetNumber(43, 1e100);
    QString name;
    EXPECT_EQ(reader.End(name), 40u);
    EXPECT_EQ(reader.Rover(42), QStringLiteral("2.500000000"));
    EXPECT_EQ(reader.Rover(43), QStringLiteral("-"));
}

// ---- The 8-file -------------------------------------------------------------------------------------------------

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One line of the 8-file as Read fills it and Write takes it, so lines that were read can be
// written back unchanged.
struct Line
{
    // The extra element stays zero and ends the name even when exactly kNameLength characters are
    // copied in.
    char16_t name[KxStdFile::kNameLength + 1] = {};
    std::uint32_t flags = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    KxGpsFile::GnssValues gnss;
};

std::vector<Line> ReadAll(const QString& path, KxFeedback& feedback)
{
    KxGpsFile file;
    // Set before Open, so that questions raised while opening are recorded too.
    file.SetFeedback(&feedback);
    std::vector<Line> lines;
    // Mode 1 opens for reading, mode 4 in WriteAll for writing. A failed open gives an empty
    // vector.
    if (file.Open(path, 1) != 1) return lines;
    // Lines are addressed by number from 1, and a negative result ends the loop.
    for (std::int64_t number = 1;; ++number) {
        // A new Line on each pass keeps values of the previous line from showing up where this one
        // has none.
        Line line;
        if (file.Read(line.name, &line.flags, number, &line.x, &line.y, &line.z, &line.info, &line.gnss) < 0) break;
        lines.push_back(line);
    }
    file.Close();
    return lines;
}

bool WriteAll(const QString& path, const std::vector<Line>& lines, int active)
{
    KxGpsFile file;
    if (file.Open(path, 4) != 1) return false;
    bool ok = true;
    for (const Line& line : lines)
        ok = ok && file.Write(line.name, line.x, line.y, line.z, line.flags, &line.info, line.gnss, active) == 1;
    // Close stands first in the condition, so it is called even after a failed write.
    return file.Close() == 1 && ok;
}

TEST(KxGpsFile8File, TheFixtureReadsAsItsColumnsGiveAndWritesBackByteForByte)
{
    // The fixture is written column by column from the layout (data/gps/g1_baselines.py): a station line, a
    // baseline with every value of the GNSS text, baselines with some of them, an unknown station.
    const QString fixture = kxtest::DataPath(QStringLiteral("gps/g1_baselines.8"));
    KxRecordingFeedback feedback;
    const std::vector<Line> lines = ReadAll(fixture, feedback);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_NE(lines[0].flags & KxStdFile::kHeaderRecord, 0u);
    const Line& full = lines[1];
    // The bits add up to 0x7C7. They follow the values present in the line, so the next baseline
    // has only 0x47.
    EXPECT_EQ(full.flags, 0x7u | 0x40 | 0x80 | 0x100 | 0x200 | 0x400);
    EXPECT_DOUBLE_EQ(full.gnss.sigmas[0], 0.00123);
    EXPECT_DOUBLE_EQ(full.gnss.sigmas[2], 0.00345);
    EXPECT_DOUBLE_EQ(full.gnss.further, 12.5);
    // Durations are held in days: one and a half hours are 0.0625.
    EXPECT_DOUBLE_EQ(full.gnss.duration, 1.5 / 24.0);
    EXPECT_DOUBLE_EQ(full.gnss.values[0], 1.5);
    EXPECT_DOUBLE_EQ(full.gnss.values[1], 1.823);
    // 15.03.2026 14:30 as days since 31.12.1949 (python: date(2026,3,15) - date(1949,12,31) = 27833 days).
    EXPECT_NEAR(full.gnss.start, 27833.0 + 14.5 / 24.0, 1e-9);
    EXPECT_EQ(lines[2].flags, 0x7u | 0x40) << "a sigma of 10.5 m fills its field up to the one before";
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.8"));
    ASSERT_TRUE(WriteAll(out, lines, 1));
    EXPECT_EQ(Bytes(out), Bytes(fixture));
}

TEST(KxGpsFile8File, AnInactiveLineIsWrittenCommentedOut)
{
    const QString fixture = kxtest::DataPath(QStringLiteral("gps/g1_baselines.8"));
    KxRecordingFeedback feedback;
    std::vector<Line> lines = ReadAll(fixture, feedback);
    ASSERT_GE(lines.size(), 2u);
    // Keeps the station line and its first baseline.
    lines.resize(2);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("inactive.8"));
    ASSERT_TRUE(WriteAll(out, lines, 0));
    const QList<QByteArray> written = Bytes(out).split('\n');
    const QList<QByteArray> expected = Bytes(fixture).split('\n');
    ASSERT_GE(written.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(written[i].at(0), '!');
        EXPECT_EQ(written[i].mid(1), expected[i].mid(1)) << "only the first name character changes";
    }
    // Commented lines still count as lines when read, so both come back, the baseline with all its
    // flags gone.
    const std::vector<Line> back = ReadAll(out, feedback);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].flags, 0u) << "a commented line reads as no baseline";
}

TEST(KxGpsFile8File, DurationsOfOneMinuteAndOfNoneAsTheTextHoldsThem)
{
    const struct
    {
        double days;
        const char* columns; ///< columns 42-47 of the text
        std::uint32_t flag;
    } cases[] = {{1.0 / 1440.0, "  0001", 0x200}, {0.0, "  0000", 0}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        // The station line goes first, which puts the baseline at index 1 of both the written and
        // the read lines.
        Line station, baseline;
        std::copy_n(u"            1001", KxStdFile::kNameLength, station.name);
        station.flags = KxStdFile::kHeaderRecord | 0x7;
        std::copy_n(u"            2001", KxStdFile::kNameLength, baseline.name);
        // The duration flag is set in both cases. A zero duration is written as 0000 and read back
        // without the flag, so none and zero are the same after a round trip.
        baseline.flags = 0x7 | 0x200;
        baseline.gnss.duration = c.days;
        // The flag value makes the file names differ: d512.8 and d0.8.
        const QString out = dir.filePath(QStringLiteral("d%1.8").arg(c.flag));
        ASSERT_TRUE(WriteAll(out, {station, baseline}, 1));
        const QList<QByteArray> written = Bytes(out).split('\n');
        ASSERT_GE(written.size(), 2);
        // The GNSS text starts at offset 59 of the line, so its columns 42 to 47 are the six
        // characters from offset 101.
        EXPECT_EQ(written[1].mid(59 + 42, 6), QByteArray(c.columns));
        KxRecordingFeedback feedback;
        const std::vector<Line> back = ReadAll(out, feedback);
        ASSERT_EQ(back.size(), 2u) << feedback.Questions().size();
        EXPECT_EQ(back[1].flags & 0x200, c.flag);
        EXPECT_NEAR(back[1].gnss.duration, c.flag ? c.days : 0.0, 1e-12);
    }
}

TEST(KxGpsFile8File, TheOlderLayoutWithoutABarInColumn121Reads)
{
    KxRecordingFeedback feedback;
    const std::vector<Line> lines = ReadAll(kxtest::DataPath(QStringLiteral("gps/g1_oldlayout.8")), feedback);
    ASSERT_GE(lines.size(), 3u);
    // The same full set of flags, 0x7C7, as in the current layout: the missing bar costs no value.
    EXPECT_EQ(lines[2].flags, 0x7u | 0x40 | 0x80 | 0x100 | 0x200 | 0x400);
    EXPECT_DOUBLE_EQ(lines[2].gnss.sigmas[1], 0.00234);
    EXPECT_DOUBLE_EQ(lines[2].gnss.values[1], 1.823);
}

// ---- The type registry ----------------------------------------------------------------------------------------

TEST(KxGpsFileTypes, IndicesOutsideTheListAndUnofferedTypes)
{
    const KxGpsType types;
    EXPECT_EQ(types.GetTypeCount(), 20);
    EXPECT_EQ(types.GetType(0), 5u);
    EXPECT_EQ(types.GetType(19), 27u);
    // Valid indices run from 0 to 19, and 0 is the answer on either side of them.
    EXPECT_EQ(types.GetType(20), 0u);
    EXPECT_EQ(types.GetType(-1), 0u);
    EXPECT_EQ(types.GetIndex(21), 15);
    // An unknown type gives the default index instead of an error value, so the index alone does
    // not tell whether the type was found.
    EXPECT_EQ(types.GetIndex(99), types.GetDefaultIndex());
}

TEST(KxGpsFileTypes, TheFieldBookReaderIsNotYetImplementedForAnyType)
{
    const KxGpsType types;
    for (unsigned type : {26u, 21u, 5u}) {
        // A fresh recorder for each type, so the count of one question belongs to that type alone.
        KxRecordingFeedback feedback;
        // The answer is nullptr together with question 1003, while KxGpsFieldbook::CreateReader
        // answers nullptr for type 5 without asking.
        EXPECT_EQ(types.CreateGpsFileFieldbook(QStringLiteral("a.jxl"), type, feedback), nullptr);
        ASSERT_EQ(feedback.Questions().size(), 1) << type;
        EXPECT_EQ(feedback.Questions()[0].question.textId, 1003u) << type;
    }
}
} // namespace kxgpsfilebasetest
