// The Access coordinate tables (type 42) on SQLite files made by sqlite3 from tests/data/access/punkte.sql, with
// ".MDB" served by the SQLite driver through the test's settings: reading with ranges and the project filter,
// writing by the validity rules in one transaction, and every way a write is abandoned. sqlite3 is the oracle.

#include "access/KxAccessFile.h"
#include "testsupport/KxOdbcTestDriver.h"
#include "KxTestEnv.h"
#include "access/KxAccessDecision.h"
#include "access/KxAccessValidDecision.h"
#include "objects/KxObjectTypes.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>

namespace
{
class KxAccessFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        const QString missing = KxOdbcTestDriver::Install();
        if (!missing.isEmpty()) GTEST_SKIP() << "missing: " << missing.toStdString();
        m_path = m_folder.filePath(QStringLiteral("punkte.mdb"));
        ASSERT_TRUE(KxOdbcTestDriver::MakeFile(m_path, kxtest::DataPath(QStringLiteral("access/punkte.sql"))));
    }

    /// A file on the fixture with the settings; interactive unless batch.
    std::unique_ptr<KxAccessFile> MakeFile(const KxAccessSettings& settings, bool batch = false)
    {
        auto file = std::make_unique<KxAccessFile>(&m_types);
        KxDatabaseContext context;
        context.drivers.insert(QStringLiteral("MDB"), QStringLiteral("SQLite3"));
        file->SetDatabaseContext(context);
        file->SetSettings(settings);
        file->SetFeedback(&m_feedback);
        file->SetShowDialog(batch ? 0 : 1);
        // the sheet confirms the settings as they are, the validity question writes nothing more
        m_feedback.DecideWith([](KxDecision& decision) {
            return decision.GetDialogId() == KxAccessDecision::kDialogId ||
                   decision.GetDialogId() == KxAccessValidDecision::kDialogId;
        });
        return file;
    }

    QByteArray Bytes() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QByteArray Rows(const char* table) const
    {
        return KxOdbcTestDriver::Sqlite3(m_path, QByteArray("SELECT Name, printf('%.4f', X), printf('%.4f', Y), "
                                                            "quote(Z), Code") +
                                                     (qstrcmp(table, "Koord") == 0 ? ", Projekt" : "") + " FROM " +
                                                     table + " ORDER BY rowid;\n");
    }

    QTemporaryDir m_folder;
    QString m_path;
    KxObjectTypes m_types;
    KxRecordingFeedback m_feedback;
};

/// Punkte with the name in 1-4 and attribute 1 in 5-8 of Kennung, the project in the code column.
KxAccessSettings AccessTestRangeSettings()
{
    KxAccessSettings settings;
    settings.table = QStringLiteral("Punkte");
    settings.withFields = 1;
    settings.columnName = QStringLiteral("Kennung");
    settings.rangeName = QStringLiteral("1-4");
    settings.columnEast = QStringLiteral("Rechts");
    settings.columnNorth = QStringLiteral("Hoch");
    settings.columnHeight = QStringLiteral("Hoehe");
    settings.columns[0] = QStringLiteral("Code");
    settings.columns[1] = QStringLiteral("Kennung");
    settings.ranges[1] = QStringLiteral("5-8");
    settings.projectColumn = QStringLiteral("Code");
    settings.projectName = QStringLiteral("P1");
    settings.validVt = 3; // "> -9999"
    return settings;
}

/// Koord with one column per field; the project column is attribute 1's.
KxAccessSettings AccessTestKoordSettings(const char* table = "Koord")
{
    KxAccessSettings settings;
    settings.table = QString::fromLatin1(table);
    settings.columnName = QStringLiteral("Name");
    settings.columnEast = QStringLiteral("X");
    settings.columnNorth = QStringLiteral("Y");
    settings.columnHeight = QStringLiteral("Z");
    settings.columns[0] = QStringLiteral("Code");
    if (qstrcmp(table, "Koord") == 0) {
        settings.columns[1] = QStringLiteral("Projekt");
        settings.projectColumn = QStringLiteral("Projekt");
        settings.projectName = QStringLiteral("x' OR '1'='1");
    }
    settings.validVt = 2; // "Ungleich 0"
    return settings;
}

struct AccessTestPoint
{
    const char16_t* name;
    std::uint32_t validity;
    double x, y, z;
    const char* attribute;
};

void AccessTestWrite(KxAccessFile& file, KxObjectTypes& types, const AccessTestPoint& point)
{
    std::array<char16_t, 17> name{};
    for (int i = 0; i < 16 && point.name[i]; ++i)
        name[i] = point.name[i];
    tag_OBJINFO info;
    info.pObjType = types.GetObjectType(QStringLiteral("C2"), 1, 0);
    info.attributes = QString::fromUtf8(point.attribute);
    file.Write(name.data(), point.x, point.y, point.z, point.validity, &info, nullptr);
}
} // namespace

// Reading: ranges cut in the program, blanks at both ends as no-break spaces, blanks inside kept, only project P1,
// a NULL and a -9999 height invalid under "> -9999", a height of 0 valid; attribute 1 from characters 5 to 8.
TEST_F(KxAccessFileTest, ReadsRangesAndTheProject)
{
    auto file = MakeFile(AccessTestRangeSettings());
    EXPECT_EQ(file->GetType(), 42);
    EXPECT_EQ(file->CanBatch(), 0);
    EXPECT_EQ(file->HasLoadDialog(), 1);
    EXPECT_EQ(file->HasSaveDialog(), 1);
    ASSERT_EQ(file->Open(m_path, 1), 1);
    const QChar nb(0xA0);
    struct Expected
    {
        QString name;
        double x;
        std::uint32_t validity;
        QString attribute;
    } expected[] = {
        {QStringLiteral("A1") + nb + nb, 100.5, 7, QStringLiteral("X1")},
        {nb + QStringLiteral("B2") + nb, 101.5, 7, QStringLiteral("Y2")},
        {QStringLiteral("C3"), 102.5, 3, QString()},
        {QStringLiteral("D4"), 103.5, 3, QString()},
        {QStringLiteral("A B") + nb, 105.5, 7, QStringLiteral("W6")},
    };
    std::int64_t line = 1;
    for (const Expected& e : expected) {
        std::array<char16_t, 17> name{};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        ASSERT_EQ(file->Read(name.data(), &validity, line, &x, &y, &z, &info, nullptr), line);
        EXPECT_EQ(QString::fromUtf16(name.data(), 16), e.name.leftJustified(16, QLatin1Char(' '))) << line;
        EXPECT_DOUBLE_EQ(x, e.x);
        EXPECT_EQ(validity, e.validity) << line;
        ASSERT_NE(info.pObjType, nullptr);
        EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("P1"));
        EXPECT_EQ(info.attributes.section(QLatin1Char('|'), 0, 0), e.attribute) << line;
        ++line;
    }
    EXPECT_EQ(file->Read(nullptr, nullptr, line, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(file->Close(), 1);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

// A table without rows: message 6754 with the query; a stored column the table lacks: 6750, in batch the
// integrity note and no question.
TEST_F(KxAccessFileTest, OpenRefusesEmptyTablesAndUnknownNames)
{
    auto empty = MakeFile(AccessTestKoordSettings("Leer"));
    EXPECT_EQ(empty->Open(m_path, 1), 0);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxAccessFile::kNoRowsText);
    EXPECT_TRUE(m_feedback.Messages()[0].contains(QStringLiteral("FROM")));

    KxAccessSettings unknown = AccessTestKoordSettings();
    unknown.columns[3] = QStringLiteral("Fehlt");
    auto file = MakeFile(unknown);
    EXPECT_EQ(file->Open(m_path, 1), 0);
    ASSERT_EQ(m_feedback.Questions().size(), 2);
    EXPECT_EQ(m_feedback.Questions()[1].question.textId, KxAccessSettings::kMissingColumnText);
    auto batch = MakeFile(unknown, true);
    EXPECT_EQ(batch->Open(m_path, 1), 0);
    EXPECT_EQ(m_feedback.Questions().size(), 2);
}

// Writing ten points with the project "x' OR '1'='1" fed by attribute 1 and "Ungleich 0": updates of the rows of
// the name in the project, inserts of the others (a name twice both times), a point without position left out after
// the validity question, values and names stored as text, the row of N1 in another project untouched.
TEST_F(KxAccessFileTest, WritesUpdatesAndInsertsByTheRules)
{
    auto file = MakeFile(AccessTestKoordSettings());
    ASSERT_EQ(file->Open(m_path, 4), 1);
    const AccessTestPoint points[] = {
        {u"N1", 7, 10.12345, 20.5, 30.25, ""},
        {u"N2", 7, 11.0, 21.0, 0.0, "x' OR '1'='1"},
        {u"Q']", 7, 12.0, 22.0, 32.0, ""},
        {u"NEU1", 3, 13.0, 23.0, 33.0, ""},
        {u"NEU2", 7, 14.0, 24.0, 34.0, "other"},
        {u"N1", 7, 15.0, 25.0, 35.0, "third"},
        {u"N5", 7, 16.0, 26.0, 36.0, "other"},
        {u"NEU3", 0, 17.0, 27.0, 37.0, ""},
        {u"NEU4", 7, 18.0, 28.0, -38.0, "x' OR '1'='1"},
        {u"NEU1", 7, 19.0, 29.0, 39.0, ""},
    };
    for (const AccessTestPoint& point : points)
        AccessTestWrite(*file, m_types, point);
    m_feedback.AnswerNext(1); // 6755
    m_feedback.AnswerNext(1); // 6756 "&Ja"
    EXPECT_EQ(file->Close(), 1);
    ASSERT_EQ(m_feedback.Decisions().size(), 2) << m_feedback.Decisions().join(QLatin1Char(';')).toStdString();
    ASSERT_EQ(m_feedback.Questions().size(), 2);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxAccessFile::kProjectFilledText);
    EXPECT_EQ(m_feedback.Messages()[0],
              QStringLiteral("Für 4 Punkte ohne Projekteintrag wird der Wert x' OR '1'='1 verwendet."));
    EXPECT_EQ(m_feedback.Questions()[1].question.textId, KxAccessFile::kCommitText);
    EXPECT_TRUE(m_feedback.Messages()[1].startsWith(QStringLiteral("3 Datensätze werden aktualisiert,\n6 Datensätze")));
    // 10.12345 rounds half to even at the fourth decimal (decimal.Decimal quantize ROUND_HALF_EVEN: 10.1234)
    EXPECT_EQ(Rows("Koord"), QByteArray("N1|10.1234|20.5000|30.25|C2|x' OR '1'='1\n"
                                        "N2|11.0000|21.0000|1.0e-06|C2|x' OR '1'='1\n"
                                        "N1|9.0000|9.0000|9.0|C9|other\n"
                                        "Q']|12.0000|22.0000|32.0|C2|x' OR '1'='1\n"
                                        "NEU1|13.0000|23.0000|0.0|C2|x' OR '1'='1\n"
                                        "NEU2|14.0000|24.0000|34.0|C2|other\n"
                                        "N1|15.0000|25.0000|35.0|C2|third\n"
                                        "N5|16.0000|26.0000|36.0|C2|other\n"
                                        "NEU4|18.0000|28.0000|-38.0|C2|x' OR '1'='1\n"
                                        "NEU1|19.0000|29.0000|39.0|C2|x' OR '1'='1\n"));
}

// The replacements of a height by the height validity, into an empty table: "Nicht leer" NULL, "Ungleich 0" 0.0 and
// 0.000001, "> -9999" -9999.0; "Nie" writes NULL for the point without height and leaves out the other.
TEST_F(KxAccessFileTest, HeightReplacementsByValidity)
{
    struct Case
    {
        int validVt;
        QByteArray rows;
    } cases[] = {
        {1, "A|1.0000|2.0000|NULL|C2\nB|1.0000|2.0000|0.0|C2\n"},
        {2, "A|1.0000|2.0000|0.0|C2\nB|1.0000|2.0000|1.0e-06|C2\n"},
        {3, "A|1.0000|2.0000|-9999.0|C2\nB|1.0000|2.0000|0.0|C2\n"},
        {4, "A|1.0000|2.0000|NULL|C2\n"},
    };
    for (const Case& c : cases) {
        KxOdbcTestDriver::Sqlite3(m_path, "DELETE FROM Leer;\n");
        KxAccessSettings settings = AccessTestKoordSettings("Leer");
        settings.validVt = c.validVt;
        auto file = MakeFile(settings, true);
        ASSERT_EQ(file->Open(m_path, 4), 1);
        AccessTestWrite(*file, m_types, {u"A", 3, 1.0, 2.0, 5.0, ""});
        AccessTestWrite(*file, m_types, {u"B", 7, 1.0, 2.0, 0.0, ""});
        EXPECT_EQ(file->Close(), 1);
        EXPECT_EQ(Rows("Leer"), c.rows) << c.validVt;
    }
}

// Every abandon leaves the file byte for byte: "&Nein" at 6756, the validity question cancelled, a value the table
// refuses after rows were written (with the German message 6758); a write through MDBTools is refused at Open.
TEST_F(KxAccessFileTest, AbandonedWritesLeaveTheFile)
{
    const QByteArray before = Bytes();
    {
        auto file = MakeFile(AccessTestKoordSettings());
        ASSERT_EQ(file->Open(m_path, 4), 1);
        AccessTestWrite(*file, m_types, {u"N9", 7, 1.0, 2.0, 3.0, "p"});
        m_feedback.AnswerNext(-2); // "&Nein"
        EXPECT_EQ(file->Close(), 1);
        EXPECT_EQ(m_feedback.Questions().last().question.textId, KxAccessFile::kCommitText);
    }
    EXPECT_EQ(Bytes(), before);
    {
        auto file = MakeFile(AccessTestKoordSettings());
        m_feedback.DecideWith(
            [](KxDecision& decision) { return decision.GetDialogId() == KxAccessDecision::kDialogId; });
        ASSERT_EQ(file->Open(m_path, 4), 1);
        AccessTestWrite(*file, m_types, {u"N9", 0, 1.0, 2.0, 3.0, "p"});
        EXPECT_EQ(file->Close(), 0);
    }
    EXPECT_EQ(Bytes(), before);
    const qsizetype asked = m_feedback.Questions().size();
    {
        auto file = MakeFile(AccessTestKoordSettings());
        ASSERT_EQ(file->Open(m_path, 4), 1);
        AccessTestWrite(*file, m_types, {u"N8", 7, 1.0, 2.0, 3.0, "p"});
        AccessTestWrite(*file, m_types, {u"N9", 7, 2e6, 2.0, 3.0, "p"});
        EXPECT_EQ(file->Close(), 0);
    }
    EXPECT_EQ(Bytes(), before);
    ASSERT_EQ(m_feedback.Questions().size(), asked + 1);
    EXPECT_EQ(m_feedback.Questions().last().question.textId, KxAccessFile::kDatabaseErrorText);
    EXPECT_TRUE(m_feedback.Messages().last().startsWith(QStringLiteral("Die Datenbank meldet einen Fehler")));

    auto file = std::make_unique<KxAccessFile>(&m_types);
    file->SetFeedback(&m_feedback);
    file->SetSettings(AccessTestKoordSettings());
    file->SetDatabaseContext(
        KxDatabaseContext{nullptr, QString(), {{QStringLiteral("MDB"), QStringLiteral("MDBTools")}}});
    m_feedback.DecideWith([](KxDecision&) {
        ADD_FAILURE() << "asked before the refusal";
        return false;
    });
    EXPECT_EQ(file->Open(m_path, 4), 0);
    EXPECT_EQ(m_feedback.Questions().last().question.textId, KxAccessFile::kReadOnlyDriverText);
    EXPECT_EQ(Bytes(), before);
}

// The checks of the sheet's OK.
TEST(KxAccessSettingsTest, CheckRefusesByTheRules)
{
    struct Case
    {
        const char* what;
        void (*change)(KxAccessSettings&);
        unsigned refusal;
    } cases[] = {
        {"complete", [](KxAccessSettings&) {}, 0},
        {"no code column", [](KxAccessSettings& s) { s.columns[0].clear(); }, 6750},
        {"no table", [](KxAccessSettings& s) { s.table.clear(); }, 6750},
        {"name column twice", [](KxAccessSettings& s) { s.columns[2] = s.columnName; }, 6752},
        {"coordinate twice with ranges",
         [](KxAccessSettings& s) {
             s.withFields = 1;
             s.columns[2] = s.columnEast;
         },
         6752},
        {"name twice with ranges",
         [](KxAccessSettings& s) {
             s.withFields = 1;
             s.columns[2] = s.columnName;
         },
         0},
        {"project column of no field", [](KxAccessSettings& s) { s.projectColumn = QStringLiteral("X"); }, 6753},
        {"range reversed",
         [](KxAccessSettings& s) {
             s.withFields = 1;
             s.rangeName = QStringLiteral("8-5");
         },
         6751},
        {"range from 0",
         [](KxAccessSettings& s) {
             s.withFields = 1;
             s.ranges[1] = QStringLiteral("0-4");
         },
         6751},
        {"single number",
         [](KxAccessSettings& s) {
             s.withFields = 1;
             s.ranges[1] = QStringLiteral("5");
         },
         6751},
        {"past 1023",
         [](KxAccessSettings& s) {
             s.withFields = 1;
             s.ranges[1] = QStringLiteral("1000-1024");
         },
         6751},
        {"project range of 100",
         [](KxAccessSettings& s) {
             s.withFields = 1;
             s.projectRange = QStringLiteral("1-100");
         },
         6751},
        {"project range from 101",
         [](KxAccessSettings& s) {
             s.withFields = 1;
             s.projectRange = QStringLiteral("101-102");
         },
         6751},
        {"ranges off ignores them", [](KxAccessSettings& s) { s.rangeName = QStringLiteral("8-5"); }, 0},
    };
    for (const Case& c : cases) {
        KxAccessSettings settings = AccessTestKoordSettings();
        c.change(settings);
        EXPECT_EQ(settings.Check(), c.refusal) << c.what;
    }
}

// Slots, ranges and owners: the first slot of a column owns the later ones; ranges only with WITHFIELDS.
TEST(KxAccessSettingsTest, ColumnsGetRangesAndOwners)
{
    const std::array<ACCESSCOL, KxAccessSettings::kSlots> columns = AccessTestRangeSettings().Columns();
    EXPECT_EQ(columns[KxAccessSettings::kName].first, 1);
    EXPECT_EQ(columns[KxAccessSettings::kName].last, 4);
    EXPECT_EQ(columns[KxAccessSettings::kName].owner, -1);
    EXPECT_EQ(columns[KxAccessSettings::kFirstAttribute].first, 5);
    EXPECT_EQ(columns[KxAccessSettings::kFirstAttribute].owner, KxAccessSettings::kName);
    EXPECT_EQ(columns[KxAccessSettings::kProject].owner, KxAccessSettings::kCode);
    EXPECT_EQ(columns[KxAccessSettings::kProject].first, -1);
    KxAccessSettings off = AccessTestRangeSettings();
    off.withFields = 0;
    EXPECT_EQ(off.Columns()[KxAccessSettings::kFirstAttribute].first, -1);
}

namespace
{
// The driver hands whole coordinates of round millions ("3e+06") and small heights ("1e-05") with an exponent.
TEST_F(KxAccessFileTest, CoordinatesTheDriverWritesWithAnExponentKeepTheirValue)
{
    KxOdbcTestDriver::Sqlite3(m_path, "CREATE TABLE Rund (Name VARCHAR(16), X DOUBLE, Y DOUBLE, Z DOUBLE, Code "
                                      "VARCHAR(16));\nINSERT INTO Rund VALUES ('R1', 3000000.0, 100000000.0, 0.00001, "
                                      "'C1');\n");
    auto file = MakeFile(AccessTestKoordSettings("Rund"));
    ASSERT_EQ(file->Open(m_path, 1), 1);
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    ASSERT_EQ(file->Read(nullptr, &validity, 1, &x, &y, &z, nullptr, nullptr), 1);
    EXPECT_DOUBLE_EQ(x, 3000000.0);
    EXPECT_DOUBLE_EQ(y, 100000000.0);
    EXPECT_DOUBLE_EQ(z, 0.00001);
    EXPECT_EQ(file->Close(), 1);
}
} // namespace
