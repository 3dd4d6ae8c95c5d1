// The plan text fields and placeholders: the keyword table and its order, the resolution of frame, profile-sheet
// and pipe-plot texts (all occurrences in one pass, "#" dropped only after a resolution, the aborts, user fields
// with their environment variables, the loop bound, a longer text reallocating the element), "PLANVARS.DAT" read
// and written byte for byte, "PROFDATE.DAT", and the scale bar against a python3 reference of its spacing rule
// (data/plangen/markdiff.py).

#include "plangen/KxPlanVars.h"

#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "pipes/KxPipeShift.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxParams.h"
#include "sheet/KxSheetResources.h"
#include "sheet/KxSheetSetup.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace kxplanvarstest
{
// Builds a text element as a drawing would hold it. The caller owns it and hands it back with
// KxDrawBase::FreeElement. AllocElement gets the length without the terminator, yet the terminator
// is written behind the last character: "<#AMT>" copies 6 units and sets to[6] to 0. The
// allocation therefore has to leave room for one unit more than it is asked for.
tagDRAWDESC* MakeText(const QString& text, int anchor = 11, double x = 0.0, double y = 0.0, double height = 0.25)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, text.size());
    e->nType = kDrawText;
    e->nInfo = std::uint32_t(anchor);
    double* d = KxDrawDesc::Slots(e);
    d[KxDrawDesc::kTextX] = x;
    d[KxDrawDesc::kTextX + 1] = y;
    d[KxDrawDesc::kTextHeight] = height;
    char16_t* to = KxDrawBase::GetPointersOfElement(e, nullptr);
    std::memcpy(to, text.utf16(), sizeof(char16_t) * std::size_t(text.size()));
    to[text.size()] = 0;
    return e;
}

// Reads up to the terminating zero, so the result is the current text even when the element was
// allocated for a longer one. The const_cast is only there for the signature of
// GetPointersOfElement; nothing is written.
QString TextOf(const tagDRAWDESC* e)
{
    return QString::fromUtf16(KxDrawBase::GetPointersOfElement(const_cast<tagDRAWDESC*>(e), nullptr));
}

/// The header of "PLANVARS.DAT" as the suite writes its data files: UTF-8 with its byte-order mark.
QByteArray PlanVarsHeader()
{
    // The save tests compare whole files with these bytes, so a change to the header that SaveData
    // writes has to be repeated here, down to the CR LF line ends.
    return "\xEF\xBB\xBF"
           "!-----------------------------------------------------------------------\r\n"
           "! Diese Datei enth\xC3\xA4lt Feldfunktionen und Werte f\xC3\xBCr die Rahmenerstellung\r\n"
           "! und die Profilpl\xC3\xA4ne.\r\n"
           "!-----------------------------------------------------------------------\r\n"
           "! 1. Eintrag: Bezeichner der Feldfunktion\r\n"
           "!             Trennzeichen '='\r\n"
           "! 2. Eintrag: Wert (auch Umgebungsvariablen z.B. $USERNAME)\r\n"
           "!-----------------------------------------------------------------------\r\n";
}

/// Frame parameters with the margins R3 and R6.
class KxTestFrameParams : public KxParams
{
public:
    // The index counts from zero, so 2 and 5 are the third and sixth parameter. Any other index
    // gives 0.0, and the answer 1 is the same for each of them.
    int GetValue(int index, double* value) const override
    {
        *value = index == 2 ? 1.5 : index == 5 ? 2.0 : 0.0;
        return 1;
    }
};

// Gives each test a started plan of known scale, a frame sheet and frame parameters, with field
// files in folders of its own. Frame puts a text through the frame resolver, which takes user
// fields from the shared KxPlanVars, so a test has to write its file before it resolves the first
// text.
class KxPlanVarsTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        KxPlanVars::ReleaseShared();
        // 0.2 cm of paper for a metre gives the scale 0.002, that is 1 : 500. The last two values
        // repeat the size of the sheet.
        const double params[8] = {0.0, 0.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};
        plan.Start(params, 0, 0, 1);
    }
    void TearDown() override
    {
        KxPlanVars::ReleaseShared();
        // The environment belongs to the whole process, so a variable left set would still be
        // there for the tests that follow.
        qunsetenv("KX_PLANVARS_TEST");
    }
    // Writes the bytes as given, without adding a header or a byte-order mark, so a test decides
    // on the encoding and the line ends itself.
    void WriteLocal(const QByteArray& content, const char* name = "PLANVARS.DAT")
    {
        QFile file(settings + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    /// The frame text resolved: its text afterwards, and in result what the resolver answered.
    QString Frame(const QString& text, int* result = nullptr, const std::vector<KxDrawSheet*>* profiles = nullptr)
    {
        // The resolver gets the address of the pointer because it may replace the element by a
        // larger one. Text and release therefore go through e as it stands after the call; a copy
        // of the pointer taken earlier could point to freed memory.
        tagDRAWDESC* e = MakeText(text);
        const int answer = KxPlanVars::ResolvePlaceholder(&e, &plan, &frame, &params, profiles);
        if (result) *result = answer;
        const QString resolved = TextOf(e);
        KxDrawBase::FreeElement(e);
        return resolved;
    }
    KxDrawSheet plan{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    KxDrawSheet frame{42.0, 29.7, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen")};
    KxTestFrameParams params;
};
} // namespace kxplanvarstest

using namespace kxplanvarstest;

// The order of the table decides, not the position in the text: "<#VSCALE> und <#SCALE>" answers 1
// for "<#SCALE>" although the other one stands first. A closed placeholder that is not in the
// table gives 100 and its own text, which makes it a user field. The scale line keywords come back
// without their number.
TEST(KxPlanVarsPlaceholders, TheFirstKeywordOfTheTableOrderWins)
{
    const struct
    {
        const char* text;
        unsigned code;
        const char* keyword;
    } cases[] = {
        {"Maßstab <#SCALE>", 1, "<#SCALE>"},
        {"<#VSCALE> und <#SCALE>", 1, "<#SCALE>"},
        {"<#VSCALE>", 71, "<#VSCALE>"},
        {"<#COORSYSR>", 14, "<#COORSYSR>"},
        {"<#SCALELS>", 5, "<#SCALELS>"},
        {"<#PLANSCALELINE_100>", 69, "<#PLANSCALELINE>"},
        {"x <#VECTORSCALELINE_50> y", 70, "<#VECTORSCALELINE>"},
        {"<#QXTITLE2>", 68, "<#QXTITLE2>"},
        {"Amt: <#AMT> und <#ORT>", 100, "<#AMT>"},
        {"<#>", 100, "<#>"},
        {"<#scale>", 100, "<#scale>"},
        {"ohne Platzhalter", 0, ""},
        {"offen <#AMT", 0, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that the keyword is emptied when no placeholder is found, and
        // not left as it was.
        QString keyword = QStringLiteral("alt");
        EXPECT_EQ(KxPlanVars::GetPlaceholderType(QString::fromUtf8(c.text), keyword), c.code) << c.text;
        EXPECT_EQ(keyword, QString::fromUtf8(c.keyword)) << c.text;
    }
}

TEST_F(KxPlanVarsTest, FrameTextsTakeTheSheetsValues)
{
    // A guard for the texts below: 1 / 0.002 is the 500 they expect.
    ASSERT_NEAR(plan.GetScale(), 0.002, 1e-15);
    EXPECT_EQ(Frame(QStringLiteral("<#SCALE> = <#SCALE>")), QStringLiteral("1 : 500 = 1 : 500"));
    // The sheet's comment carries seven parts divided by "|", in the order PAFILE, PANAME, NAME,
    // QXPROJECT, QXTITLE1, QXTITLE2 and VSCALE. Changing this order would swap the values of the
    // texts checked here.
    plan.SetComment(QStringLiteral("/daten/rahmen.PA|A3 quer|Blatt 7|Projekt|Titel 1|Titel 2|50"));
    EXPECT_EQ(Frame(QStringLiteral("<#NAME>/<#PANAME>/<#QXPROJECT>/<#QXTITLE1>/<#QXTITLE2>")),
              QStringLiteral("Blatt 7/A3 quer/Projekt/Titel 1/Titel 2"));
    EXPECT_EQ(Frame(QStringLiteral("<#PAFILE>")), QStringLiteral("/daten/rahmen.PA"));
    EXPECT_EQ(Frame(QStringLiteral("<#VSCALE>")), QStringLiteral("1 : 50"));
    // 42 - (2 * 1.5 + 0.001) and 29.7 - (2 * 2 + 0.001)
    EXPECT_EQ(Frame(QStringLiteral("<#WIDTH> x <#HEIGHT>")), QStringLiteral("39.0 cm x 25.7 cm"));
    // The area comes from the unrounded sides: 38.999 * 25.699 gives 1002.24, while the printed
    // 39.0 and 25.7 would give 1002.30.
    EXPECT_EQ(Frame(QStringLiteral("<#SIZE>")), QString::fromUtf8("%1 cm²").arg(38.999 * 25.699, 0, 'f', 2));
    // No reference system has been set on this plan, and the keyword then gives an empty text, not
    // "Kein Wert".
    EXPECT_EQ(Frame(QStringLiteral("<#COORSYS>")), QString());
    KxTime now;
    now.SetTime(std::int64_t(QDateTime::currentSecsSinceEpoch()));
    EXPECT_EQ(Frame(QStringLiteral("<#DATE>")), now.FormatDate());
}

// Runs one table of keywords through the three overloads of ResolvePlaceholder. An empty column
// means that the resolver knows the keyword but has no value for it, so it vanishes. "Kein Wert"
// is the answer for a user field without a value and for a missing observation date.
TEST_F(KxPlanVarsTest, EveryKeywordGivesItsValueInEachOfTheThreeResolvers)
{
    // Frames: a plan of 1 : 500 with the seven comment parts and a reference system, no profile sheets.
    plan.SetComment(QStringLiteral("/daten/rahmen.PA|A3 quer|Blatt 7|Projekt|Titel 1|Titel 2|50"));
    KxDatum* datum = plan.GetDatum(1, 0);
    datum->SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    // The system is read back after the ellipsoid is set, and only its name is changed, so its
    // other values go back as they were.
    KxDatumSystem named = datum->GetRefSystem();
    named.name = QStringLiteral("ETRS89");
    datum->SetRefSystem(named);
    datum->SetUtmZone(32, 0);
    // The expected texts are taken from the datum itself. Were they empty, the comparison would
    // also pass for a keyword that gives nothing.
    ASSERT_FALSE(datum->GetInfo(1).isEmpty());
    ASSERT_FALSE(datum->GetInfo(3).isEmpty());
    // Only the part up to and including the first degree sign counts, so "9°0'" would give "9°".
    // Without such a sign the meridian stays empty.
    const QString meridian =
        datum->GetInfo(4).contains(u'°') ? datum->GetInfo(4).section(u'°', 0, 0) + u'°' : QString();
    const QString system =
        datum->GetInfo(1) + QStringLiteral(" - ") + datum->GetInfo(3) + QStringLiteral(" - ") + meridian;
    // Profile sheets: 1 : 1000 / 1 : 100 with a cross profile at 120.5 and all optional values.
    const KxProfile cross(nullptr, QStringLiteral("A 7"), 3, 120.5);
    const double ref[2] = {101.23456, 2.4};
    // The order is east and north of the start, then east and north of the end, as the expected
    // ESTART, NSTART, EEND and NEND show.
    const double extents[5] = {385200.123, 5712300.456, 385700.789, 5712750.5, 1.0};
    const double stations[2] = {0.0, 250.5};
    // Pipe plots: 1 : 100 across, 1 : 500 along, a pipe with its texts and numbers.
    KxDrawSheet pipeSheet(42.0, 29.7, nullptr, kSheetDrawing, QStringLiteral("Rohr"));
    // The two scale values differ, 1.0 across and 0.2 along, so that a resolver mixing up the
    // directions would show: SCALE has to give 1 : 100 and PIPESCLL 1 : 500.
    const double pipeParams[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 0.2, 42.0, 29.7};
    pipeSheet.Start(pipeParams, 0, 0, 1);
    KxPipeShift pipe(KxCoreServices::Get());
    pipe.SetName(QStringLiteral("L 12"));
    pipe.SetDescription(QString::fromUtf8("Düker"));
    pipe.SetDate(QStringLiteral("03.04.2024"));
    // The numbers have more decimals than are printed, to pin the rounding: 45.6789 becomes 45.679
    // in PIPEELEV, and the diameter 150.26 becomes 150.3.
    pipe.SetPosition(385000.12345, 5712000.56789, 45.6789);
    pipe.SetPolar(50.0, 100.0, 12.3456);
    pipe.SetParams(0.0, 150.26);
    // The resolver takes these texts by position: PIPEDATA, PIPEDIMEN, PIPEUNIT, PIPEMODE and
    // PIPEAVG.
    const QStringList texts{QStringLiteral("Daten"), QStringLiteral("DN 150"), QStringLiteral("mm"),
                            QStringLiteral("Modus"), QStringLiteral("Mittel")};
    // The first value shows as 1 : 200 in PIPESCLS. The second is cut and not rounded: -3.7 gives
    // "-3" in PIPEAVGOR.
    const std::vector<double> values{0.5, -3.7};

    // The scales 0.001 and 0.01 give 1 : 1000 and 1 : 100. The axis name is passed with blanks
    // around it, and AXNAME has to come out as "A 7" without them.
    const auto profileText = [&](const QString& text) {
        tagDRAWDESC* e = MakeText(text);
        KxPlanVars::ResolvePlaceholder(&e, nullptr, 0.001, 0.01, QStringLiteral("  A 7 "), QStringLiteral("Titel"),
                                       &cross, ref, extents, stations);
        const QString resolved = TextOf(e);
        KxDrawBase::FreeElement(e);
        return resolved;
    };
    const auto pipeText = [&](const QString& text) {
        tagDRAWDESC* e = MakeText(text);
        KxPlanVars::ResolvePlaceholder(&e, &pipeSheet, &pipe, texts, values);
        const QString resolved = TextOf(e);
        KxDrawBase::FreeElement(e);
        return resolved;
    };
    // Frame, profile sheet, pipe plot; in frames "=" keeps the text (the resolution is aborted), "-" empties it (a
    // scale bar is drawn in its place).
    const struct
    {
        const char* keyword;
        QString frame;
        QString profile;
        QString pipe;
    } cases[] = {
        {"SCALE", "1 : 500", "1 : 1000", "1 : 100"},
        {"VSCALE", "1 : 50", "", ""},
        {"PLANSCALELINE_100", "-", "", ""},
        {"VECTORSCALELINE_100", "-", "", ""},
        {"SCALELS", "=", "", ""},
        {"SCALECS", "=", "1 : 1000 / 1 : 100", ""},
        {"NAME", "Blatt 7", "", ""},
        {"PAFILE", "/daten/rahmen.PA", "", ""},
        {"PANAME", "A3 quer", "", ""},
        {"SIZE", QString::fromUtf8("1002.24 cm²"), "", ""},
        {"WIDTH", "39.0 cm", "", ""},
        {"HEIGHT", "25.7 cm", "", ""},
        {"COORSYS", system, "", ""},
        {"COORSYSR", datum->GetInfo(1), "", ""},
        {"COORSYSP", datum->GetInfo(3), "", ""},
        {"COORSYSM", meridian, "", ""},
        {"COOREPSG", datum->GetInfo(9), "", ""},
        {"COORHZST", datum->GetInfo(10), "", ""},
        {"COORVTST", datum->GetInfo(11), "", ""},
        {"AXNAME", "", "A 7", ""},
        {"AXOFFSET", "", "", ""},
        {"STATION", "", "120.5", ""},
        {"TITLE", "", "Titel", ""},
        {"REFH", "", "101.23", ""},
        {"CSOBSDATE", "", "Kein Wert", ""},
        {"ESTART", "", "385200.1", ""},
        {"EEND", "", "385700.8", ""},
        {"NSTART", "", "5712300.5", ""},
        {"NEND", "", "5712750.5", ""},
        {"STATSTART", "", "0", ""},
        {"STATEND", "", "250.5", ""},
        {"PIPENAME", "", "", "L 12"},
        {"PIPEDESC", "", "", QString::fromUtf8("Düker")},
        {"PIPEDATE", "", "", "03.04.2024"},
        {"PIPEEAST", "", "", "385000.123"},
        {"PIPENORTH", "", "", "5712000.568"},
        {"PIPEELEV", "", "", "45.679"},
        {"PIPELEN", "", "", "12.346"},
        {"PIPEDIAM", "", "", "150.3"},
        {"PIPEDATA", "", "", "Daten"},
        {"PIPESCLS", "", "", "1 : 200"},
        {"PIPESCLL", "", "", "1 : 500"},
        {"PIPEDIMEN", "", "", "DN 150"},
        {"PIPEUNIT", "", "", "mm"},
        {"PIPEMODE", "", "", "Modus"},
        {"PIPEAVG", "", "", "Mittel"},
        {"PIPEAVGOR", "", "", "-3"},
        {"QXPROJECT", "Projekt", "", ""},
        {"QXTITLE1", "Titel 1", "", ""},
        {"QXTITLE2", "Titel 2", "", ""},
        {"BUERO", "Kein Wert", "Kein Wert", "Kein Wert"},
    };
    // Date, time and folder are the same in all three (the date is checked above).
    std::set<QString> keywords{QStringLiteral("DATE"), QStringLiteral("TIME"), QStringLiteral("PATH")};
    for (const auto& c : cases) {
        // The brackets show what happens to the text around the keyword: they stay around an empty
        // value, and they go with the rest where a frame draws a scale bar.
        const QString text = QStringLiteral("[<#%1>]").arg(QString::fromUtf8(c.keyword));
        SCOPED_TRACE(text.toStdString());
        // Collected in a set, so a keyword listed twice would count once and the total at the end
        // would not be reached.
        keywords.insert(QString::fromUtf8(c.keyword));
        const QString framed = c.frame == QStringLiteral("=")   ? text
                               : c.frame == QStringLiteral("-") ? QString()
                                                                : QStringLiteral("[%1]").arg(c.frame);
        EXPECT_EQ(Frame(text), framed);
        EXPECT_EQ(profileText(text), QStringLiteral("[%1]").arg(c.profile));
        EXPECT_EQ(pipeText(text), QStringLiteral("[%1]").arg(c.pipe));
    }
    // The 51 rows above and the three names put in at the start make 54, with BUERO as the user
    // field. The count is a literal, so a keyword added to the table needs a row here and a higher
    // number.
    EXPECT_EQ(keywords.size(), 53u + 1u) << "every keyword of the table and a user field";
}

TEST_F(KxPlanVarsTest, HashesGoOnlyWithAResolutionAndAbortsKeepTheText)
{
    // Neither 0 nor 1, so the first check fails if the answer is not passed on.
    int result = -1;
    EXPECT_EQ(Frame(QStringLiteral("Nr. #12"), &result), QStringLiteral("Nr. #12"));
    EXPECT_EQ(result, 0);
    // The plan has no comment here, so NAME gives an empty text. That still counts as a
    // resolution, and therefore the "#" before 12 is dropped and the blank behind it stays.
    EXPECT_EQ(Frame(QStringLiteral("Nr. #12 <#NAME>"), &result), QStringLiteral("Nr. 12 "));
    EXPECT_EQ(result, 1);
    // "<#SCALELS>" on a site plan, and "<#SCALECS>" without profile sheets: nothing is resolved.
    EXPECT_EQ(Frame(QStringLiteral("<#SCALE> <#SCALELS>"), &result), QStringLiteral("<#SCALE> <#SCALELS>"));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Frame(QStringLiteral("<#SCALECS>"), &result), QStringLiteral("<#SCALECS>"));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Frame(QStringLiteral("<#AMT"), &result), QStringLiteral("<#AMT"));
    EXPECT_EQ(result, 0);
}

TEST_F(KxPlanVarsTest, UserFieldsResolveWithCaseAndInLaterPasses)
{
    // The doubled backslash puts the two characters "\n" into the file, which the resolver turns
    // into CR LF. HEUTE holds a placeholder itself and so needs a second pass.
    WriteLocal("AMT=Vermessungsamt $KX_PLANVARS_TEST$\r\nHEUTE=<#DATE>\r\nSELBST=x<#SELBST>\r\n"
               "PFAD=$HOME$ und $NICHT$DA$\r\nZEILEN=eins\\nzwei\r\n");
    qputenv("KX_PLANVARS_TEST", "Nord");
    EXPECT_EQ(Frame(QStringLiteral("<#AMT>")), QStringLiteral("Vermessungsamt Nord"));
    // Names are compared with their case, so "amt" does not find AMT.
    EXPECT_EQ(Frame(QStringLiteral("<#amt>")), QStringLiteral("Kein Wert"));
    EXPECT_EQ(Frame(QStringLiteral("<#FEHLT>")), QStringLiteral("Kein Wert"));
    KxTime now;
    now.SetTime(std::int64_t(QDateTime::currentSecsSinceEpoch()));
    EXPECT_EQ(Frame(QStringLiteral("<#HEUTE>")), now.FormatDate());
    // Only the listed variables are filled in: a received file cannot print the user's environment.
    EXPECT_EQ(Frame(QStringLiteral("<#PFAD>")), QStringLiteral("$HOME$ und $NICHT$DA$"));
    EXPECT_EQ(Frame(QStringLiteral("<#ZEILEN>")), QStringLiteral("eins\r\nzwei"));
    // A field holding itself ends at the bound, its text as far as it came.
    const QString selbst = Frame(QStringLiteral("<#SELBST>"));
    // Each pass puts one more x in front of the same placeholder: "x<#SELBST>", then "xx<#SELBST>"
    // and so on. Without the bound this would not end.
    EXPECT_TRUE(selbst.startsWith(QStringLiteral("xxxx")));
    // At most one x for each pass and the 9 characters of "<#SELBST>" remain, which stays below
    // kMaxPasses + 10.
    EXPECT_LE(selbst.size(), KxPlanVars::kMaxPasses + 10);
}

// A name runs from one "$" to the next or to the end of the text, so "$KX_A" is filled in as well.
// An unknown name stays, and the sign behind it may open the next one: in "$KX_FEHLT$KX_A$" the
// second "$" starts KX_A, which leaves "$KX_FEHLT1". HOME is not filled in even where the
// environment has it.
TEST(KxPlanVarsEnvironment, VariablesAreFilledInByTheirDollarSigns)
{
    qputenv("KX_A", "1");
    qputenv("KX_LANG", "wert");
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"$KX_A$", "1"},
        {"a$KX_A$b$KX_A$c", "a1b1c"},
        {"$KX_A", "1"},
        {"$KX_FEHLT$KX_A$", "$KX_FEHLT1"},
        {"$HOME$", "$HOME$"},
        {"kein Zeichen", "kein Zeichen"},
        {"$KX_LANG$$KX_A$", "wert1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxPlanVars::GetEnvironmentValue(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
    // Removed again so that later tests in the same process do not find them.
    qunsetenv("KX_A");
    qunsetenv("KX_LANG");
}

TEST_F(KxPlanVarsTest, ALongerTextReallocatesTheElement)
{
    // The umlaut is a single byte and the file has no byte-order mark, so this also checks that
    // such a file is not read as UTF-8.
    WriteLocal("LANG=ein sehr langer Wert, der den Text des Elements weit hinter sich l\xE4sst\r\n");
    // Allocated for the 7 characters of the placeholder, far fewer than the value needs. Writing
    // the value in place would run past the end of the element.
    tagDRAWDESC* e = MakeText(QStringLiteral("<#LANG>"));
    // The resolver may change e here, so only the new pointer is read and freed below.
    ASSERT_EQ(KxPlanVars::ResolvePlaceholder(&e, &plan, &frame, &params, nullptr), 1);
    EXPECT_EQ(TextOf(e), QString::fromUtf8("ein sehr langer Wert, der den Text des Elements weit hinter sich lässt"));
    KxDrawBase::FreeElement(e);
}

TEST_F(KxPlanVarsTest, ProfileSheetTextsTakeTheProfile)
{
    auto resolve = [](const QString& text, const KxProfile* profile, const double* ref, const double* extents,
                      const double* stations) {
        tagDRAWDESC* e = MakeText(text);
        KxPlanVars::ResolvePlaceholder(&e, nullptr, 0.001, 0.01, QStringLiteral("  A 7 "), QStringLiteral("Titel"),
                                       profile, ref, extents, stations);
        const QString resolved = TextOf(e);
        KxDrawBase::FreeElement(e);
        return resolved;
    };
    // The two profiles differ in their type, 3 for the cross profile and 1 for the longitudinal
    // one. Each scale keyword is emptied when the profile is of the other type, and without a
    // profile both scales are given.
    KxProfile cross(nullptr, QStringLiteral("A 7"), 3, 120.5);
    KxProfile length(nullptr, QStringLiteral("A 7"), 1, 12.345);
    EXPECT_EQ(resolve(QStringLiteral("<#SCALECS>"), &length, nullptr, nullptr, nullptr), QString());
    EXPECT_EQ(resolve(QStringLiteral("<#SCALECS>"), nullptr, nullptr, nullptr, nullptr),
              QStringLiteral("1 : 1000 / 1 : 100"));
    EXPECT_EQ(resolve(QStringLiteral("<#SCALELS>"), &cross, nullptr, nullptr, nullptr), QString());
    EXPECT_EQ(resolve(QStringLiteral("[<#AXNAME>] <#TITLE>"), nullptr, nullptr, nullptr, nullptr),
              QStringLiteral("[A 7] Titel"));
    // AXOFFSET has a value for the type 1 profile, with two decimals. For the cross profile it is
    // empty, as the table of keywords above shows.
    EXPECT_EQ(resolve(QStringLiteral("<#AXOFFSET>"), &length, nullptr, nullptr, nullptr), QStringLiteral("12.35"));
    const double ref[2] = {101.23456, 2.4};
    EXPECT_EQ(resolve(QStringLiteral("<#REFH>"), nullptr, ref, nullptr, nullptr), QStringLiteral("101.23"));
    const double extents[5] = {385200.123, 5712300.456, 385700.789, 5712750.5, 1.0};
    EXPECT_EQ(resolve(QStringLiteral("<#ESTART>/<#NSTART>/<#EEND>/<#NEND>"), nullptr, nullptr, extents, nullptr),
              QStringLiteral("385200.1/5712300.5/385700.8/5712750.5"));
    // Only the placeholder is taken out here and the rest of the text stays, while a frame text
    // with a scale bar is emptied altogether.
    EXPECT_EQ(resolve(QStringLiteral("<#PLANSCALELINE_100> Rest"), nullptr, nullptr, nullptr, nullptr),
              QStringLiteral(" Rest"));
}

TEST_F(KxPlanVarsTest, ThePlanVariablesFileLoadsAndSavesByteForByte)
{
    const QByteArray header = PlanVarsHeader();
    // One record for each rule of reading: an empty name is a valid field, blanks at the end
    // belong to the value, and a second "=" ends the value, so "mitte=rest" is read as "mitte".
    const QByteArray records = "=leerer Name\r\nAMT=Vermessung  \r\nB=mitte=rest\r\nORT=Musterhausen\r\n";
    WriteLocal(header + records);
    KxPlanVars vars(1);
    EXPECT_EQ(*vars.GetValue(QString()), QStringLiteral("leerer Name"));
    EXPECT_EQ(*vars.GetValue(QStringLiteral("AMT")), QStringLiteral("Vermessung  "));
    EXPECT_EQ(*vars.GetValue(QStringLiteral("B")), QStringLiteral("mitte"));
    EXPECT_EQ(vars.GetValue(QStringLiteral("amt")), nullptr);
    // No value was set, so the mark is put on by hand to have the save write the file.
    vars.SetModified(1);
    ASSERT_EQ(vars.SaveData(), 1);
    // The local file carries the program's language in its extension, as every local data-set file does.
    QFile saved(vars.GetFileName(3));
    EXPECT_TRUE(vars.GetFileName(3).startsWith(settings + QStringLiteral("PLANVARS.")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // What the second "=" cut off on reading is lost with the save; the other records come back
    // with their bytes unchanged.
    EXPECT_EQ(saved.readAll(), header + "=leerer Name\r\nAMT=Vermessung  \r\nB=mitte\r\nORT=Musterhausen\r\n");
    KxPlanVars again(1);
    EXPECT_EQ(*again.GetValue(QStringLiteral("B")), QStringLiteral("mitte"));
}

TEST_F(KxPlanVarsTest, TheGlobalAndRegionalFilesLoadAndSaveByteForByteBesideTheLocalOne)
{
    const QByteArray header = PlanVarsHeader();
    // In the order global, regional, local. AMT stands in the first two with different values, to
    // show which one is taken and that the hidden one is still saved. The blank behind "Kiel" has
    // to survive as well.
    const QByteArray records[3] = {"AMT=Landesamt\r\nNORD=Kiel \r\n", "=leer\r\nAMT=Kreis\r\nORT=Husum\r\n",
                                   "BUERO=Ingenieurb\xC3\xBCro $USERNAME$\r\n"};
    QStringList names;
    {
        // Serves only to ask for the paths and is gone before the files are written, so its fields
        // cannot stand in for those loaded later.
        const KxPlanVars located(0);
        for (int scope = 1; scope <= 3; ++scope)
            names << located.GetFileName(scope);
    }
    // The arrays count from 0 and the locations from 1, hence the scope + 1 where a location is
    // named.
    for (int scope = 0; scope < 3; ++scope) {
        ASSERT_FALSE(names[scope].isEmpty()) << scope + 1;
        QFile file(names[scope]);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << names[scope].toStdString();
        file.write(header + records[scope]);
    }
    {
        KxPlanVars vars(1);
        // A field of two locations is taken from the nearer one.
        EXPECT_EQ(*vars.GetValue(QStringLiteral("AMT")), QStringLiteral("Kreis"));
        EXPECT_EQ(*vars.GetValue(QStringLiteral("NORD")), QStringLiteral("Kiel "));
        vars.SetModified(1);
        ASSERT_EQ(vars.SaveData(), 1);
        for (int scope = 0; scope < 3; ++scope) {
            QFile saved(vars.GetFileName(scope + 1));
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << scope + 1;
            // The global file must keep "AMT=Landesamt", though the lookup gives "Kreis". A save
            // that wrote only the visible fields would lose it.
            EXPECT_EQ(saved.readAll(), header + records[scope]) << "location " << scope + 1;
        }
    }
    // Edited in the global location only, the other two stay byte for byte.
    KxPlanVars edited(1);
    // The last argument is the location, 1 for the global one. SetValue marks the change itself,
    // so SetModified is not needed before the save.
    edited.SetValue(QStringLiteral("SUED"), QStringLiteral("Lindau"), 1);
    ASSERT_EQ(edited.SaveData(), 1);
    QFile global(edited.GetFileName(1));
    ASSERT_TRUE(global.open(QIODevice::ReadOnly));
    EXPECT_EQ(global.readAll(), header + records[0] + "SUED=Lindau\r\n");
    for (int scope = 1; scope < 3; ++scope) {
        QFile other(edited.GetFileName(scope + 1));
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        EXPECT_EQ(other.readAll(), header + records[scope]) << "location " << scope + 1;
    }
}

TEST_F(KxPlanVarsTest, AFieldReadWithALoneCarriageReturnIsNotSavedAsALineEnd)
{
    // In a file with LF line ends a lone CR is text; the fields file is written with CR LF, where the CR would end
    // the line and the field would be lost.
    // The file, and the field with the CR in its name or in its value.
    const std::pair<QByteArray, QString> cases[] = {{"AMT=Kreis\n \r ]=Wert\n", QStringLiteral(" \r ]")},
                                                    {"AMT=Kreis\nORT=Hu\rsum\n", QStringLiteral("ORT")}};
    for (const auto& [content, field] : cases) {
        SCOPED_TRACE(content.toStdString());
        WriteLocal(content);
        KxPlanVars vars(1);
        // Makes sure that the CR was read as part of the field. Had it ended the line, there would
        // be nothing to refuse and the test would say little.
        ASSERT_NE(vars.GetValue(field), nullptr);
        QFile saved(vars.GetFileName(3));
        // Read after the fields are loaded, since loading renames the file and GetFileName gives
        // the path it has from then on. A file that cannot be opened counts as empty.
        const QByteArray before = saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
        // Closed so that the second open starts at the beginning and sees what is on disk after
        // the save.
        saved.close();
        KxRecordingFeedback feedback;
        vars.SetFeedback(&feedback);
        vars.SetModified(1);
        EXPECT_EQ(vars.SaveData(), 0);
        // The feedback is declared after vars and so destroyed before it; vars must not keep a
        // pointer to it.
        vars.SetFeedback(nullptr);
        EXPECT_EQ(feedback.Questions().size(), 1u) << "the refusal is told";
        EXPECT_NE(vars.GetModified(), 0) << "the fields are not taken as saved";
        const QByteArray after = saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
        EXPECT_EQ(after, before);
        saved.close();
        saved.remove(); // a save of the old code would be read by the next case
    }
}

TEST_F(KxPlanVarsTest, ProfileDatesComeFromTheFirstLineOfAStationUpToAnEmptyLine)
{
    QFile file(work + QStringLiteral("PROFDATE.DAT"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The lines cover a comment, a date with blanks around it, a second line for station 120, a
    // line without a station, a station without a date, and a record behind the empty line that
    // ends the reading.
    file.write("! Aufnahmedaten\r\n120.0| 12.05.2024 \r\n120|13.05.2024\r\n|ohne Station\r\n130.5|\r\n"
               "140|14.05.2024\r\n\r\n150|15.05.2024\r\n");
    file.close();
    KxPlanVars vars(0);
    EXPECT_EQ(vars.GetPrfObsDate(120.0), QStringLiteral("12.05.2024"));
    // Stations have to match closely: a difference of 0.00000001 already counts as another
    // station.
    EXPECT_EQ(vars.GetPrfObsDate(120.00000001), QStringLiteral("Kein Wert"));
    EXPECT_EQ(vars.GetPrfObsDate(130.5), QStringLiteral("Kein Wert"));
    EXPECT_EQ(vars.GetPrfObsDate(140.0), QStringLiteral("14.05.2024"));
    // The file has a date for 150, but it stands after the empty line and is therefore not read.
    EXPECT_EQ(vars.GetPrfObsDate(150.0), QStringLiteral("Kein Wert"));
    // Read once: a file changed later is not read again.
    ASSERT_TRUE(QFile::remove(work + QStringLiteral("PROFDATE.DAT")));
    EXPECT_EQ(vars.GetPrfObsDate(140.0), QStringLiteral("14.05.2024"));
}

// Each line of the reference holds four values divided by single blanks: the input, then the
// expected spacing, step and unit. Empty lines and those starting with "#" are passed over.
TEST(KxPlanVarsScaleBar, TheSpacingFollowsThePythonReference)
{
    QFile file(kxtest::DataPath(QStringLiteral("plangen/markdiff.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    int cases = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(u'#') || line.trimmed().isEmpty()) continue;
        const QStringList f = line.split(u' ');
        double spacing = 0.0;
        double step = 0.0;
        const int unit = KxPlanVars::GetMarkDiff(f[0].toDouble(), spacing, step);
        EXPECT_NEAR(spacing, f[1].toDouble(), 1e-9) << line.toStdString();
        EXPECT_NEAR(step, f[2].toDouble(), 1e-9) << line.toStdString();
        EXPECT_EQ(unit, f[3].toInt()) << line.toStdString();
        ++cases;
    }
    // Without the count, an empty or shortened reference file would let the test pass with few
    // comparisons or none.
    EXPECT_EQ(cases, 24);
}

// 100 m at 1 : 1000 are 10 cm on paper. With a tick for each centimetre, that is every 10 m, the
// ticks stand at 0 to 90 m, so the base line from the first to the last one is 9 cm long.
TEST(KxPlanVarsScaleBar, ABarAtOneToAThousandHasTenTicksACentimetreApart)
{
    KxDrawSheet sheet(42.0, 29.7, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    const double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 42.0, 29.7};
    sheet.Start(params, 0, 0, 1);
    for (const int anchor : {11, 31}) {
        // Removes the bar of the previous anchor, whose ticks and labels would otherwise be
        // counted again.
        sheet.DeleteContents(1);
        tagDRAWDESC* text = MakeText(QStringLiteral("<#PLANSCALELINE_100>"), anchor, 2.0, 3.0, 0.4);
        KxPlanVars::PlotScaleLine(&sheet, &text, 1000.0, 100.0);
        QStringList labels;
        std::vector<double> tickXs;
        double baseLength = 0.0;
        double lowest = 1e100;
        for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
            // A vertex takes four slots: d[0] and d[1] are x and y of the first one, and d[4] is
            // the x of the second.
            const double* d = KxDrawDesc::Slots(e);
            if (e->nType == kDrawText) {
                labels << TextOf(e);
                // The labels are half as high as the text of the placeholder, 0.4 / 2.
                EXPECT_NEAR(d[KxDrawDesc::kTextHeight], 0.2, 1e-12);
                continue;
            }
            ASSERT_EQ(e->nType, unsigned(kDrawPolyline));
            ASSERT_EQ(KxDrawDesc::VertexCount(e), 2u);
            lowest = std::min(lowest, d[1]);
            // Equal x values mean an upright line, which is a tick; the other lines give the
            // length of the base.
            if (d[0] == d[4])
                tickXs.push_back(d[0]);
            else
                baseLength = d[4] - d[0];
        }
        EXPECT_EQ(labels,
                  QStringList({QStringLiteral("0 m"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                               QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("70"),
                               QStringLiteral("80"), QStringLiteral("90")}));
        ASSERT_EQ(tickXs.size(), 10u);
        for (std::size_t i = 0; i < tickXs.size(); ++i)
            EXPECT_NEAR(tickXs[i], 2.0 + double(i), 1e-12);
        EXPECT_NEAR(baseLength, 9.0, 1e-12);
        // A text standing on its top row puts the bar one text height lower.
        EXPECT_NEAR(lowest, anchor == 31 ? 2.6 : 3.0, 1e-12);
        KxDrawBase::FreeElement(text);
    }
}

TEST_F(KxPlanVarsTest, ProfileSheetsResolveThroughTheirLayoutServices)
{
    tagDRAWDESC* e = MakeText(QStringLiteral("<#TITLE> <#SCALELS>"));
    // No profile is passed, so SCALELS gives both scales, 0.001 as 1 : 1000 and 0.01 as 1 : 100,
    // just as a direct call of the profile resolver does.
    EXPECT_EQ(KxSheetResources::ResolvePlaceholder(&e, &plan, 0.001, 0.01, QStringLiteral("A 7"),
                                                   QStringLiteral("Längsschnitt"), nullptr, nullptr, nullptr, nullptr),
              1);
    EXPECT_EQ(TextOf(e), QString::fromUtf8("Längsschnitt 1 : 1000 / 1 : 100"));
    KxDrawBase::FreeElement(e);
}

TEST_F(KxPlanVarsTest, AFieldOfAnUnpairedSurrogateInAUtf16FileReadsBackAfterTheSave)
{
    // A UTF-16 file whose field holds half of a surrogate pair: the saved file is UTF-8, which cannot carry it.
    const QByteArray contents[] = {QByteArray("\xFE\xFF\x7F\xFF\xDD\xFF\xFF\xFF", 8),
                                   QByteArray("\xFF\xFE\x0D\xDC\x11\x01\x0C\x0D\xDC\x11\xFF\xFF\xFF\xFF\x99\x0D\x08", 17)};
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.toHex().toStdString());
        WriteLocal(content);
        QStringList names;
        {
            KxPlanVars vars(1);
            // The first call with 1 starts at the beginning, and the calls with 0 go on from there
            // until a null pointer ends the list.
            for (KxDataSet* set = vars.GetNextDataSet(1, -1); set; set = vars.GetNextDataSet(0, -1))
                names << set->GetName();
            // With no field read, the loop at the end would check nothing and the test would pass
            // without meaning.
            ASSERT_FALSE(names.isEmpty());
            vars.SetModified(1);
            ASSERT_EQ(vars.SaveData(), 1);
        }
        // The names were noted before the save. Finding them in a new instance shows that the name
        // held in memory and the one written to the file are the same.
        KxPlanVars again(1);
        for (const QString& name : names)
            EXPECT_NE(again.GetValue(name), nullptr) << name.toStdString();
    }
}
