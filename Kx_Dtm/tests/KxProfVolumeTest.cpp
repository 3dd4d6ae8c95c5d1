// The position set: the position file written against its layout and read back (names, intervals, bounded sides'
// extensions, user limits, hatch styles), horizon lines that name their entries by code or project (and the
// project alias for code 0), unknown horizons, a file of horizon lines only, and the replacement question for a
// position of the same name.

#include "profile_plans/KxProfVolume.h"

#include "KxProfRebTestFixture.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "testsupport/KxTestProject.h"

// One project with the alias "Projekt1" and a set of three horizons in it. Tests that read a file
// back fill a second set with the same horizons, because intervals refer to them by index and only
// then can the positions be compared.
class KxProfVolumeTest : public KxProfRebTest
{
protected:
    void SetUp() override
    {
        KxProfRebTest::SetUp();
        // Finder knows the project under exactly this name, and an entry with code 0 takes it when
        // a file is loaded.
        m_project->SetNameAlias(QStringLiteral("Projekt1"));
        Fill(m_set);
    }
    void Fill(KxProfVolume& set)
    {
        set.SetAxis(QStringLiteral("A1"), QString());
        // Entry 0 has no code, entry 1 is HZ03 and entry 2 is HZ05. The indices expected
        // throughout the tests follow from this order.
        set.GetHorizons() = {{QStringLiteral("Gelände"), 0, &m_projectProfiles},
                             {QStringLiteral("Oberboden"), 3, &m_projectProfiles},
                             {QStringLiteral("Planum"), 5, &m_projectProfiles}};
    }
    std::unique_ptr<KxPosition> Position(KxProfVolume& set, const QString& name, double end)
    {
        auto position = std::make_unique<KxPosition>(set.GetHorizons(), &m_projectProfiles, QStringLiteral("A1"),
                                                     m_feedback, KxCoreServices::Get().GetReports(1));
        position->SetName(name);
        KxPosition::Interval interval;
        interval.end = end;
        // One side has an automatic vertical and the other none at all, so both cases pass through
        // the file. The extension 3.0 belongs to the unbounded side and is not written; a loaded
        // position still counts as equal without it.
        interval.horizons = {1, KxPosition::kAutoVertical, 2, KxPosition::kUnbounded};
        interval.extensions = {1.0, 0.5, -2.0, 3.0};
        position->AddInterval(interval);
        return position;
    }
    KxProfVolume::ProjectFinder Finder()
    {
        // Any other project name gives a null pointer, which makes the loader ask its attach
        // callback. The lambda holds the fixture's address and may not outlive it.
        return [this](const QString& name) { return name == QStringLiteral("Projekt1") ? &m_projectProfiles : nullptr; };
    }
    KxTestProject m_project;
    // Built from m_project and therefore declared after it; the set in turn refers to these
    // profiles and comes last.
    KxProfilesFacade m_projectProfiles{m_project.get()};
    KxProfVolume m_set{m_feedback, KxCoreServices::Get().GetReports(1)};
};

// The saved text is checked first and then read into a second set, so an error that writing and
// reading share cannot hide.
TEST_F(KxProfVolumeTest, SavedPositionsLoadBackEqual)
{
    auto first = Position(m_set, QStringLiteral("Boden"), 100.0);
    // A range and a single limit appear in one BORDER line: the range as "20.000;30.000", the
    // limit after the bar as "45.000".
    first->AddLimitRange(20.0, 30.0, false);
    first->AddLimit(45.0, KxPosition::kUserLimit, false);
    first->SetStyle(QStringLiteral("ERDE"), 0.25, 30.0);
    ASSERT_EQ(m_set.AddPosition(std::move(first)), nullptr);
    ASSERT_EQ(m_set.AddPosition(Position(m_set, QStringLiteral("Kies"), 60.0)), nullptr);
    const QString path = Temp("positions.H");
    ASSERT_EQ(m_set.SavePositions(path), 1);
    // A successful save clears the mark for changes.
    EXPECT_FALSE(m_set.IsModified());
    const QByteArray text = Bytes(path);
    // The file opens with the UTF-8 byte order mark, and its lines end in CR LF. Only the
    // beginning is compared, up to the heading of "Kies"; what follows it is covered by reading
    // the file back.
    EXPECT_TRUE(text.startsWith("\xEF\xBB\xBFH|Gel\xC3\xA4nde||\r\nH|Oberboden||HZ03\r\nH|Planum||HZ05\r\n[Boden]\r\n"
                                "POSITION=0.000|100.000|||Oberboden|||1.000|Planum|||-2.000||||AUTOVERTICAL||0.500\r\n"
                                "BORDER=20.000;30.000|45.000\r\nSTYLE=ERDE|0.250|30.000\r\n[Kies]\r\n"))
        << text.toStdString();

    KxProfVolume again(m_feedback, KxCoreServices::Get().GetReports(1));
    // The horizons have to stand in the set before loading, as the POSITION lines name them and
    // are resolved against this list.
    Fill(again);
    // No attach callback is given. Every horizon in the file is known, so there is nothing to ask.
    ASSERT_EQ(again.LoadPositions(path, &m_projectProfiles, 0.0, 0.0, Finder(), {}), 1);
    ASSERT_EQ(again.GetPositionCount(), 2);
    for (std::int64_t i = 0; i < 2; ++i)
        EXPECT_EQ(again.GetPosition(i)->IsEqual(*m_set.GetPosition(i)), 1) << i;
    double factor = 0.0;
    double angle = 0.0;
    EXPECT_EQ(again.GetPosition(0)->GetStyle(factor, angle), QStringLiteral("ERDE"));
    EXPECT_DOUBLE_EQ(factor, 0.25);
    // The file says "Gelände", but the entry has code 0 and so takes the alias of its project.
    // This renaming does not mark the set as changed.
    EXPECT_EQ(again.GetHorizons()[0].name, QStringLiteral("Projekt1"));
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    EXPECT_FALSE(again.IsModified());
}

// In a file of LF lines a CR inside a line is text; a position's name holding one was saved into CR LF lines,
// which ended there, and the rest of the name read back as further positions.
TEST_F(KxProfVolumeTest, ACarriageReturnInsideAPositionNameReadsAsABlankAndTheSavedFileHoldsAsManyPositions)
{
    const QString path = Temp("cr.H");
    // Only LF ends a line here, so the third line runs from the first "[" to the last "]" and
    // holds two CR characters between them. Read as blanks, they give the name "Erde ] [Kies".
    WriteBytes(path, "H|Oberboden||HZ03\nH|Planum||HZ05\n[Erde\r]\r[Kies]\nPOSITION=0|50|||Oberboden|||1|Planum|||1||||||\n");
    ASSERT_EQ(m_set.LoadPositions(path, &m_projectProfiles, 0, 0, Finder(), {}), 1);
    ASSERT_EQ(m_set.GetPositionCount(), 1);
    EXPECT_EQ(m_set.GetPosition(0)->GetName(), QStringLiteral("Erde ] [Kies"));
    const QString saved = Temp("cr-saved.H");
    ASSERT_EQ(m_set.SavePositions(saved), 1);
    KxProfVolume again(m_feedback, KxCoreServices::Get().GetReports(1));
    Fill(again);
    // The saved file uses CR LF. A CR left in the name would split the heading there, so the
    // single position found again shows that none was written.
    ASSERT_EQ(again.LoadPositions(saved, &m_projectProfiles, 0, 0, Finder(), {}), 1);
    ASSERT_EQ(again.GetPositionCount(), 1);
    EXPECT_EQ(again.GetPosition(0)->IsEqual(*m_set.GetPosition(0)), 1);
}

// Each H line takes another way to its entry: by code, by project without code, through the attach
// callback for a project that is not known, and in the fixed column layout.
TEST_F(KxProfVolumeTest, HorizonLinesNameTheirEntriesByCodeOrProject)
{
    const QString path = Temp("named.H");
    WriteBytes(path, "H|Boden|Projekt1|3\r\nH|Gelaende|Projekt1|\r\nH|Fels|Projekt9|\r\n"
                                       "HKies            Projekt1.6                      HZ05,x\r\n"
                                       "[Erde]\r\nPOSITION=0|50|||Boden|||1|Kies|||1||||||\r\n");
    std::vector<std::pair<QString, std::int64_t>> asked;
    const auto attach = [&](const QString& name, std::int64_t line) {
        asked.emplace_back(name, line);
        // Attaches the unknown horizon to entry 2, which was "Planum" until now.
        return 2;
    };
    ASSERT_EQ(m_set.LoadPositions(path, &m_projectProfiles, 0, 0, Finder(), attach), 1);
    EXPECT_EQ(m_set.GetHorizons()[1].name, QStringLiteral("Boden"));
    // Code 0 takes the project's alias whatever the file says.
    EXPECT_EQ(m_set.GetHorizons()[0].name, QStringLiteral("Projekt1"));
    ASSERT_EQ(asked.size(), 1u);
    // The callback gets the line number counted from 1, and it is asked only for "Fels", whose
    // project the finder does not know.
    EXPECT_EQ(asked[0], (std::pair<QString, std::int64_t>{QStringLiteral("Fels"), 3}));
    // The attached name, then the earlier column line with HZ05 named entry 2 before: the attach came last.
    EXPECT_EQ(m_set.GetHorizons()[2].name, QStringLiteral("Fels"));
    // Attaching has changed the assignment in the set, so it counts as modified after the load.
    EXPECT_TRUE(m_set.IsModified());
    // The position names "Kies" as its lower side, but entry 2 is called "Fels" by now. The name
    // is undefined and the position is dropped, yet the load returns 1 because the file does
    // contain a position.
    EXPECT_EQ(m_set.GetPositionCount(), 0);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxPosition::kUndefinedHorizonText);
}

// The return value tells two cases apart: a file whose positions are partly unusable still loads
// with 1, while one without any position gives 0.
TEST_F(KxProfVolumeTest, UnknownHorizonsDropTheirPositionAndHorizonLinesAloneAreNoPositions)
{
    const QString path = Temp("unknown.H");
    WriteBytes(path, "[Erde]\r\nPOSITION=0|50|||Oberboden|||1|Planum|||1||||||\r\n"
                                       "[Lehm]\r\nPOSITION=0|50|||Lehm|||1|Planum|||1||||||\r\n"
                                       "[Sand]\r\nPOSITION=0|50|||Oberboden|||1|Planum|||2||||||\r\n");
    ASSERT_EQ(m_set.LoadPositions(path, &m_projectProfiles, 0, 0, Finder(), {}), 1);
    // "Lehm" names a horizon that does not exist and is dropped with a message. "Sand" after it is
    // not in the set either and adds no message of its own.
    ASSERT_EQ(m_set.GetPositionCount(), 1);
    EXPECT_EQ(m_set.GetPosition(0)->GetName(), QStringLiteral("Erde"));
    ASSERT_EQ(m_feedback.Messages().size(), 1);
    EXPECT_EQ(m_feedback.Messages()[0], QStringLiteral("Der Horizont Lehm in Position Lehm ist nicht definiert."));

    const QString only = Temp("only.H");
    WriteBytes(only, "H|Boden|Projekt1|3\r\n");
    KxProfVolume other(m_feedback, KxCoreServices::Get().GetReports(1));
    Fill(other);
    EXPECT_EQ(other.LoadPositions(only, &m_projectProfiles, 0, 0, Finder(), {}), 0);
    // Both sets share one feedback object, so the message about this file is the second one.
    ASSERT_EQ(m_feedback.Messages().size(), 2);
    EXPECT_EQ(m_feedback.Messages()[1],
              QStringLiteral("Die Datei %1 enthält keine Position (Zeile, die mit 'P' beginnt).").arg(only));
}

// Three attempts follow the first position of 100 m: an equal one, a change to 90 that is declined
// and a change to 80 that is accepted. A position that is not taken comes back as a non-null
// pointer.
TEST_F(KxProfVolumeTest, APositionOfTheSameNameReplacesOnlyWhenTheUserSaysSo)
{
    ASSERT_EQ(m_set.AddPosition(Position(m_set, QStringLiteral("Boden"), 100.0)), nullptr);
    // Equal: not taken, nobody asked.
    EXPECT_NE(m_set.AddPosition(Position(m_set, QStringLiteral("Boden"), 100.0)), nullptr);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    // The answer has to be queued before the call that asks. -2 declines the replacement and 1
    // below accepts it.
    m_feedback.AnswerNext(-2);
    EXPECT_NE(m_set.AddPosition(Position(m_set, QStringLiteral("Boden"), 90.0)), nullptr);
    m_feedback.AnswerNext(1);
    EXPECT_EQ(m_set.AddPosition(Position(m_set, QStringLiteral("Boden"), 80.0)), nullptr);
    ASSERT_EQ(m_set.GetPositionCount(), 1);
    EXPECT_DOUBLE_EQ(m_set.GetPosition(0)->GetInterval(0).end, 80.0);
    // Two questions for three attempts, because the equal position is turned away without asking.
    ASSERT_EQ(m_feedback.Questions().size(), 2);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxProfVolume::kReplaceText);
}

TEST_F(KxProfVolumeTest, AFailedSaveKeepsTheSetModifiedAndSaysSo)
{
    ASSERT_EQ(m_set.AddPosition(Position(m_set, QStringLiteral("Boden"), 100.0)), nullptr);
    // Set explicitly, so the check after the save shows that the failure left the mark alone.
    m_set.SetModified(true);
    // The folders do not exist, so the file cannot be created.
    EXPECT_EQ(m_set.SavePositions(Temp("missing/folder/x.H")), 0);
    EXPECT_TRUE(m_set.IsModified());
    EXPECT_TRUE(m_feedback.Messages().back().startsWith(QStringLiteral("Die Positionen konnten nicht")));
}

namespace kxprofvolumetest
{
/// A data type 068 record: position number, begin and end (mm), upper and lower horizon numbers (-1: blank).
QString Record068(int number, int begin, int end, int upper, int lower)
{
    // The number stands in columns 3 to 9, the begin in 10 to 18, the end in 22 to 30, the upper
    // horizon in 41 and 42 and the lower one in 51 and 52. With a negative lower number the record
    // simply ends after column 42.
    QString record = QStringLiteral("68") + QString::number(number).rightJustified(7) +
                     QString::number(begin).rightJustified(9) + QStringLiteral("   ") +
                     QString::number(end).rightJustified(9) + QString(10, u' ') + QString::number(upper).rightJustified(2);
    if (lower >= 0) record += QString(8, u' ') + QString::number(lower).rightJustified(2);
    return record;
}
} // namespace kxprofvolumetest

// The same file is imported twice and then replaced by a changed one, so the test also covers what
// the set remembers: the assignment of 91 and the positions already taken.
TEST_F(KxProfVolumeTest, A068FileBecomesOnePositionPerNumberAskingAnUnknownHorizonOnce)
{
    using kxprofvolumetest::Record068;
    const QString path = Temp("import.D68");
    // This record ends after the upper horizon and has no lower field at all. Position 30
    // therefore ends up without an interval and is reported in the notes.
    const QString unknownShort = (QStringLiteral("68     30    10000       20000") + QString(10, u' ') + QStringLiteral("77")).left(43);
    // The second record begins and ends at 25000 and becomes a limit at 25.0 instead of an
    // interval. The two records of position 20 touch at 50000 and have the same sides, which lets
    // them merge.
    const QStringList records{Record068(10, 10000, 30000, 3, 5), Record068(10, 25000, 25000, 0, -1),
                              Record068(20, 0, 50000, 3, 91), Record068(20, 50000, 80000, 3, 91), unknownShort};
    WriteBytes(path, (records.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    std::vector<std::pair<QString, std::int64_t>> asked;
    const auto attach = [&](const QString& name, std::int64_t line) {
        asked.emplace_back(name, line);
        // Attaches the horizon to entry 0. A refusal would be -1, as in the test with the wide
        // characters.
        return 0;
    };
    // The import returns 1 although position 30 is missing. The user learns of it through the
    // warnings question.
    ASSERT_EQ(m_set.ImportDataType68(path, &m_projectProfiles, attach), 1);
    EXPECT_EQ(asked, (std::vector<std::pair<QString, std::int64_t>>{{QStringLiteral("91"), 3}}))
        << "91 once with its first line; 77 stands in a line of 43 characters";
    ASSERT_EQ(m_set.GetPositionCount(), 2) << "position 30 has no interval (HZ77 is no entry)";
    EXPECT_TRUE(m_feedback.Notes().join(u'\n').contains(QStringLiteral("In Position 30 fehlt der obere bzw. untere")));
    ASSERT_FALSE(m_feedback.Questions().empty());
    EXPECT_EQ(m_feedback.Questions().back().question.textId, KxProfVolume::kWarningsText);
    const KxPosition& first = *m_set.GetPosition(0);
    EXPECT_EQ(first.GetName(), QStringLiteral("10"));
    ASSERT_EQ(first.GetIntervalCount(), 1);
    // The file holds horizon codes and the interval holds indices, so 3 becomes entry 1 and 5
    // becomes entry 2.
    EXPECT_EQ(first.GetInterval(0).horizons[KxPosition::kUpper], 1);
    EXPECT_EQ(first.GetInterval(0).horizons[KxPosition::kLower], 2);
    ASSERT_EQ(first.GetLimitCount(), 1);
    EXPECT_DOUBLE_EQ(first.GetLimit(0).begin, 25.0);
    const KxPosition& second = *m_set.GetPosition(1);
    ASSERT_EQ(second.GetIntervalCount(), 1) << "0-50 and 50-80 with the same sides are one interval";
    EXPECT_DOUBLE_EQ(second.GetInterval(0).end, 80.0);
    EXPECT_EQ(second.GetInterval(0).horizons[KxPosition::kLower], 0) << "91 attached to the first entry";

    asked.clear();
    ASSERT_EQ(m_set.ImportDataType68(path, &m_projectProfiles, attach), 1);
    EXPECT_EQ(m_set.GetPositionCount(), 2) << "the same positions again add nothing";
    EXPECT_TRUE(asked.empty()) << "91 is assigned now";
    const auto replaces = [&]() {
        // Counts over all questions asked so far, not just those since the last import. The step
        // from 0 to 1 below is what belongs to the changed file.
        return std::count_if(m_feedback.Questions().begin(), m_feedback.Questions().end(),
                             [](const auto& q) { return q.question.textId == KxProfVolume::kReplaceText; });
    };
    EXPECT_EQ(replaces(), 0);
    // The same name with the end at 40 m instead of 30 m, so the position is no longer equal and
    // the user has to decide.
    WriteBytes(path, (Record068(10, 10000, 40000, 3, 5) + QStringLiteral("\r\n")).toLatin1());
    m_feedback.AnswerNext(-2);
    ASSERT_EQ(m_set.ImportDataType68(path, &m_projectProfiles, attach), 1);
    EXPECT_EQ(replaces(), 1) << "changed geometry under the same name asks 17723";
    EXPECT_DOUBLE_EQ(m_set.GetPosition(0)->GetInterval(0).end, 30.0) << "declined: the old one stays";
    EXPECT_EQ(m_set.ImportDataType68(Temp("missing.D68"), &m_projectProfiles, attach), 0);
}
TEST_F(KxProfVolumeTest, Lines068BeyondLatin1ReadAsTheyStand)
{
    using kxprofvolumetest::Record068;
    // UTF-8 with characters beyond Latin-1 (kept two bytes a character) beside Latin-1 ones (one byte): a comment
    // line, remarks past column 80 of two records and a record whose position number holds one.
    const QString remark = QString(28, u' ') + QStringLiteral("Bemerkung \u20ac und \u00e4");
    // The padding to 80 characters puts the remarks behind the last column of the record. Horizons
    // 3 and 5 change places in the second record of position 10, since equal sides from 0 to 10
    // and 10 to 20 would merge into one interval.
    const QStringList lines{QStringLiteral("Kommentar \u20ac \u00e4"),
                            Record068(10, 0, 10000, 3, 5).leftJustified(80) + remark,
                            Record068(10, 10000, 20000, 5, 3).leftJustified(80) + QStringLiteral("\u00e4"),
                            Record068(10, 20000, 30000, 3, 77),
                            QStringLiteral("68") + QStringLiteral("\u20ac1").rightJustified(7) + Record068(10, 0, 10000, 3, 5).mid(9)};
    const QString path = Temp("wide.D68");
    // The byte order mark comes first and the text is written as UTF-8, unlike the plain Latin-1
    // files of the other imports.
    WriteBytes(path, QByteArray("\xEF\xBB\xBF") + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    std::vector<std::pair<QString, std::int64_t>> asked;
    const auto attach = [&](const QString& name, std::int64_t line) {
        asked.emplace_back(name, line);
        // Refuses the horizon, so the record that uses it is left out instead of being attached to
        // an entry.
        return -1;
    };
    ASSERT_EQ(m_set.ImportDataType68(path, &m_projectProfiles, attach), 1);
    EXPECT_EQ(asked, (std::vector<std::pair<QString, std::int64_t>>{{QStringLiteral("77"), 4}}));
    ASSERT_EQ(m_set.GetPositionCount(), 2);
    const KxPosition& first = *m_set.GetPosition(0);
    EXPECT_EQ(first.GetName(), QStringLiteral("10"));
    ASSERT_EQ(first.GetIntervalCount(), 2) << "the record with the unknown lower horizon is dropped";
    EXPECT_DOUBLE_EQ(first.GetInterval(0).end, 10.0);
    EXPECT_EQ(first.GetInterval(1).horizons[KxPosition::kUpper], 2);
    EXPECT_EQ(first.GetInterval(1).horizons[KxPosition::kLower], 1);
    // The euro sign takes three bytes in UTF-8 but one column in the record. The name comes out
    // right only if the columns are counted in characters and not in bytes.
    EXPECT_EQ(m_set.GetPosition(1)->GetName(), QStringLiteral("\u20ac1"));
    ASSERT_EQ(m_set.GetPosition(1)->GetIntervalCount(), 1);
}
TEST_F(KxProfVolumeTest, ALarge068FileReadsEveryRecordOfItsPositionsInOrder)
{
    using kxprofvolumetest::Record068;
    // 30000 records of two positions, about 1.6 million characters: the lines are kept in several blocks of text,
    // and a position runs across a block's end. Upper and lower swap from record to record, so none merges.
    constexpr int kRecords = 30000;
    QByteArray bytes;
    for (int k = 0; k < kRecords; ++k) {
        const int number = k < kRecords / 2 ? 10 : 20;
        // The begin restarts at 0 for the second position. The last record of each runs from
        // 149990000 to 150000000 mm, nine digits that just fill the field, so more records per
        // position would shift the columns.
        const int begin = (k % (kRecords / 2)) * 10000;
        bytes += (Record068(number, begin, begin + 10000, k % 2 ? 5 : 3, k % 2 ? 3 : 5) + QStringLiteral("\r\n")).toLatin1();
    }
    const QString path = Temp("large.D68");
    WriteBytes(path, bytes);
    // A null callback is enough here, since only the known codes 3 and 5 occur.
    ASSERT_EQ(m_set.ImportDataType68(path, &m_projectProfiles, nullptr), 1);
    ASSERT_EQ(m_set.GetPositionCount(), 2);
    for (std::int64_t p = 0; p < 2; ++p) {
        const KxPosition& position = *m_set.GetPosition(p);
        EXPECT_EQ(position.GetName(), p == 0 ? QStringLiteral("10") : QStringLiteral("20"));
        ASSERT_EQ(position.GetIntervalCount(), kRecords / 2);
        // Deviations are counted and tested once for each position, so a fault gives one failure
        // and not up to 15000.
        int wrong = 0;
        for (std::int64_t k = 0; k < position.GetIntervalCount(); ++k) {
            const KxPosition::Interval& interval = position.GetInterval(k);
            const int lower = interval.horizons[KxPosition::kLower];
            // The stations are whole metres, which a double holds exactly, so they are compared
            // without a tolerance. 15000 is even, so the second position also starts with lower
            // code 5, entry 2, and the same rule for odd and even serves both.
            if (interval.begin != 10.0 * static_cast<double>(k) || interval.end != interval.begin + 10.0 ||
                lower != (k % 2 ? 1 : 2))
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << position.GetName().toStdString();
    }
}

