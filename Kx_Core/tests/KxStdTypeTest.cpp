// File-type registry: the lists of the categories, descriptors, preset formats, the file-dialog
// filter, guessing a point format and the factory's refusals. The expected lists and texts are the
// registry's published tables; the application has a temporary installation without user formats.

#include "app/ui/KxCoreApp.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxWnd.h"
#include "stdfile/KxCorFile.h"
#include "stdfile/KxLineFile.h"
#include "stdfile/KxProfileFile.h"
#include "stdfile/KxStdType.h"
#include "stdfile/KxUniCorFile.h"
#include "stdfile/KxVertexFile.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxStrings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// Separates the fields of a descriptor. Counted from 0, field 0 is the description, 1 the column
// separator, 4 the wildcards and 5 the text for the file dialog.
constexpr char16_t kSep = 0x7F;

/// A registry whose offered-formats mask is given by the test.
class MaskedStdType : public KxStdType
{
public:
    using KxStdType::KxStdType;
    // One character for each position of the point list: '-' takes the entry out, and positions
    // behind the end of the mask stay offered. The empty mask a test starts with therefore offers
    // everything.
    QString mask;

protected:
    // Tests change the mask between two calls and expect the new counts at once, so the registry
    // has to ask here again and must not keep an earlier answer.
    QString ReadOfferedMask() override { return mask; }
};

// Each test gets its own registry on an application installed in a temporary directory. Message
// boxes are answered by scripts in the modal driver, so a test that provokes a box has to queue
// the answer before the call.
class KxStdTypeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without a directory.
        ASSERT_TRUE(temp.isValid());
        kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        // A script left over means that an announced box never came up. This catches missing
        // warnings that the test body does not count itself.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    // Reads a category the way a dialog would, by count and position. Both calls must get the same
    // `all`, because a position is valid only within the list which that flag selects.
    std::vector<unsigned> List(unsigned category, int all)
    {
        std::vector<unsigned> types;
        const int count = registry.GetTypeCount(category, all);
        for (int i = 0; i < count; ++i)
            types.push_back(registry.GetType(i, category, all));
        return types;
    }

    // Members are destroyed in reverse order: the registry goes before the application it points
    // to, and the directory goes last.
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    MaskedStdType registry{&app};
};

// Both ends are included, so Range(2011, 2017) gives seven numbers; a first number above the last
// gives an empty list.
std::vector<unsigned> Range(unsigned first, unsigned last)
{
    std::vector<unsigned> types;
    for (unsigned t = first; t <= last; ++t)
        types.push_back(t);
    return types;
}

TEST_F(KxStdTypeTest, EveryCategoryListsItsBuiltInTypesInTheirFixedOrder)
{
    // The list is not in numerical order: 2018 stands between 2010 and 2011, and 2019 ends it.
    // That makes 11 + 1 + 7 + 1 = 20 types.
    std::vector<unsigned> alignments = Range(2000, 2010);
    alignments.push_back(2018);
    for (unsigned t : Range(2011, 2017))
        alignments.push_back(t);
    alignments.push_back(2019);
    const struct
    {
        unsigned category;
        // The order counts, not only the content: dialogs address types by position, and guessing
        // a type from a file name takes the first match. Categories 1 and 5 are known to have no
        // types.
        std::vector<unsigned> types;
    } cases[] = {
        {0, {0,  42, 10, 11, 802, 33, 43, 44, 12, 31, 29, 30, 38, 36,  57, 803, 14, 40,
             15, 35, 16, 47, 49,  17, 50, 46, 19, 18, 39, 54, 41, 53, 58, 800, 32, 55,
             34, 52, 20, 21, 23,  801, 22, 59, 56, 51, 37, 45, 48, 25, 26, 27, 28}},
        {2, {2, 117, 110, 111, 112, 123, 115, 116, 113, 121, 122, 120, 118, 119, 114}},
        {3, {4, 1, 180, 181, 184, 182, 183}},
        {6, {6,  79, 90, 82, 60, 62, 61, 68, 63, 81, 64, 65, 80, 69, 70, 66,
             67, 86, 83, 87, 85, 71, 72, 89, 73, 88, 74, 84, 75, 76, 77, 78}},
        {7, {7, 101, 102, 100}},
        {10, {1000, 1001, 1002, 1003, 1004, 1005, 1007, 1008, 1006}},
        {11, alignments},
        {12, Range(2100, 2113)},
        {1, {}},
        {5, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(List(c.category, 1), c.types) << "category " << c.category;
        // With an empty mask the offered list and the full list have the same length.
        EXPECT_EQ(registry.GetTypeCount(c.category, 0), static_cast<int>(c.types.size())) << c.category;
    }
}

TEST_F(KxStdTypeTest, OfferedMaskFiltersOnlyThePointList)
{
    // Only position 2 is masked out, so 53 entries become 52 and the types behind it move up by
    // one: type 11 goes from position 3 to 2. With `all` set the mask is ignored.
    registry.mask = QStringLiteral("XX-X");
    EXPECT_EQ(registry.GetTypeCount(0, 0), 52);
    EXPECT_EQ(registry.GetTypeCount(0, 1), 53);
    EXPECT_EQ(registry.GetType(1, 0, 0), 42u);
    EXPECT_EQ(registry.GetType(2, 0, 0), 11u);  // type 10 is not offered
    EXPECT_EQ(registry.GetType(2, 0, 1), 10u);
    // The third argument chooses the load or the save preset, the fourth whether masked types
    // count. With 0 there, type 10 is not found and the preset type 0 at position 0 answers.
    EXPECT_EQ(registry.GetIndex(10, 0, 1, 0), 0);  // not listed: the preset load format's place

    // The seven surplus characters must not be subtracted as well, or the count would fall below
    // zero.
    registry.mask = QString(60, u'-');  // longer than the list: only the first 53 count
    EXPECT_EQ(registry.GetTypeCount(0, 0), 0);
    // A mask shorter than the list hides only what it names: type 0 goes, and type 42 takes
    // position 0.
    registry.mask = QStringLiteral("-");
    EXPECT_EQ(registry.GetTypeCount(0, 0), 52);
    EXPECT_EQ(registry.GetType(0, 0, 0), 42u);
}

TEST_F(KxStdTypeTest, PositionsOutsideAListGiveTypeZero)
{
    // Category 7 has four types at positions 0 to 3 and no template behind them, so 4 is already
    // outside.
    EXPECT_EQ(registry.GetType(4, 7, 1), 0u);
    EXPECT_EQ(registry.GetType(-1, 2, 1), 0u);
    // The category is empty, so even position 0 is outside. Type 0 is also a real type, so a
    // caller cannot tell the two apart by this result alone.
    EXPECT_EQ(registry.GetType(0, 5, 1), 0u);
    EXPECT_EQ(registry.GetDescription(9, 7, 1), QString());
}

TEST_F(KxStdTypeTest, PositionAfterTheUserFormatsIsTheNewFormatTemplate)
{
    // The installation has no user formats, so the template directly follows the built-in types:
    // position 53 after 53 point types, 7 after 7 and 32 after 32.
    EXPECT_EQ(registry.GetType(53, 0, 1), 200u);
    EXPECT_EQ(registry.GetType(7, 3, 1), 500u);
    EXPECT_EQ(registry.GetType(32, 6, 1), 200u);
    // Positions in front of the template are not affected: the first entry of category 3 is still
    // type 4.
    EXPECT_EQ(registry.GetType(0, 3, 1), 4u);
}

TEST_F(KxStdTypeTest, DescriptorsOfTheSixFieldFormats)
{
    // The literals are split after "\x7F" because a hexadecimal escape takes in every hex digit
    // that follows: "\x7F1" would be one character and not a separator and a 1. An empty text is
    // expected for numbers without a descriptor, such as 9, although the factory does make a file
    // for 9.
    const struct
    {
        unsigned type;
        const char16_t* text;
    } cases[] = {
        {0, u"Standard (K-Datei)\x7Fx\x7F" "1\x7F" "1\x7F*.K;*.2;*.3;*.4;*.5;*.E;*.L\x7FStandard (*.K;*.L)"},
        {43, u"CARD/1-ASCII V8.x\x7F\x7F" "1\x7F" "1\x7F*.ASC\x7F" "CARD/1 V8.x (*.ASC)"},
        {19, u"Leica Tachymeter GSI-8\x7Fx\x7F" "1\x7F" "1\x7F*.GSI\x7FLeica GSI-8 (*.GSI)"},
        {1006, u"Trimble TTM\x7Fx\x7F" "1\x7F" "1\x7F*.TTM\x7FTrimble TTM (*.TTM)"},
        {9, u""},
        {3, u""},
        {91, u""},
        {150, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registry.GetDescriptor(c.type), QString::fromUtf16(c.text)) << c.type;
}

// A descriptor is the text of its string number with the escapes converted: a program that defines the number
// itself changes the descriptor from then on, and once the program's text is gone the built-in one holds again.
TEST_F(KxStdTypeTest, DescriptorsFollowTheTextOfTheirStringNumber)
{
    const QString builtIn = QString::fromUtf16(u"Standard (K-Datei)\x7Fx\x7F" "1\x7F" "1\x7F*.K;*.2;*.3;*.4;*.5;*.E;*.L"
                                               u"\x7FStandard (*.K;*.L)");
    const QString module = QStringLiteral("KxStdTypeTestProgram");
    // There is one resource registry for the whole process, so the module added here is seen by
    // every descriptor lookup until it is removed.
    kxw::ResourceRegistry& resources = kxw::ResourceRegistry::Instance();
    struct Case
    {
        const char* table; ///< the program's strings; empty: the program is gone
        QString descriptor;
        QString description, wildcards, filterDesc; ///< of the first entry of the point list (type 0)
    };
    // The cases build on each other: built-in text, a full replacement, a replacement with only
    // two fields, and the built-in text again after the program is gone. In the tables <#127>
    // stands for the field separator and <#252> for the letter ü, so "*.P<#252>" becomes "*.Pü".
    const Case cases[] = {
        {"", builtIn, QStringLiteral("Standard (K-Datei)"), QStringLiteral("*.K;*.2;*.3;*.4;*.5;*.E;*.L"),
         QStringLiteral("Standard (*.K;*.L)")},
        {"5500\tEigene Punkte<#127>x<#127>1<#127>1<#127>*.P<#252><#127>Eigene (*.P)\n",
         QString::fromUtf16(u"Eigene Punkte\x7Fx\x7F" "1\x7F" "1\x7F*.P\u00FC\x7F" "Eigene (*.P)"),
         QStringLiteral("Eigene Punkte"), QString::fromUtf16(u"*.P\u00FC"), QStringLiteral("Eigene (*.P)")},
        {"5500\tAndere<#127>x\n", QString::fromUtf16(u"Andere\x7Fx"), QStringLiteral("Andere"), QString(), QString()},
        {"", builtIn, QStringLiteral("Standard (K-Datei)"), QStringLiteral("*.K;*.2;*.3;*.4;*.5;*.E;*.L"),
         QStringLiteral("Standard (*.K;*.L)")},
    };
    for (const Case& c : cases) {
        // Clears the text of the case before, so that each case starts from the built-in
        // descriptor. A case with an empty table then registers nothing.
        resources.RemoveModule(module);
        if (*c.table) {
            resources.RegisterModule(module, kxw::ResourceRegistry::ModuleKind::Program);
            ASSERT_TRUE(kxw::StringTable::Parse(QByteArray(c.table), module).ok()) << c.table;
        }
        // Asked twice: the second answer is no older than the first.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(registry.GetDescriptor(0), c.descriptor) << c.table;
            EXPECT_EQ(registry.GetDescription(0, KxStdType::kPoints, 1), c.description) << c.table;
            EXPECT_EQ(registry.GetFilter(0, KxStdType::kPoints, 1), c.wildcards) << c.table;
            EXPECT_EQ(registry.GetFilterDesc(0, KxStdType::kPoints, 1), c.filterDesc) << c.table;
            // For the descriptor with only two fields both parts are empty, so the filter has to
            // start with "||": an entry keeps its two places even without text.
            EXPECT_TRUE(registry.GetFileFilter(KxStdType::kPoints, 0, 1, u'|').startsWith(c.filterDesc + u'|' +
                                                                                         c.wildcards + u'|'))
                << c.table;
        }
    }
    // Without this the replaced text could reach later tests in the same process.
    resources.RemoveModule(module);
}

TEST_F(KxStdTypeTest, BuiltInCsvDescriptorHasCommaAndFlagAsSeparatorField)
{
    const QString csv = registry.GetDescriptor(44);
    // Behind the six head fields come three groups of condition, column order and line template:
    // for a point with all coordinates, for one without height and for a height alone. A column
    // that is left out keeps its empty place, as column 4 does in "1|2|3||5".
    EXPECT_EQ(csv,
              QString::fromUtf16(u"CSV-Format\x7F,\x80" "1\x7F" "1.0\x7F" "1.0\x7F*.CSV;*.TXT\x7F"
                                 u"CSV-Format (*.CSV;*.TXT)\x7F{2} # '' & {3} # '' & {4} # ''\x7F"
                                 u"1|2|3|4|5|6|7|8|9|10|11|12|13\x7F"
                                 u"{P},{1########.###},{2#######.###},{3####.###},{A},{B},{C},{D},{E},{F},{G},{H},{I}\x7F"
                                 u"{2} # '' | {3} # ''\x7F" "1|2|3||5|6|7|8|9|10|11|12|13\x7F"
                                 u"{P},{1########.###},{2#######.###},,{A},{B},{C},{D},{E},{F},{G},{H},{I}\x7F"
                                 u"{4} # ''\x7F" "1|||4|5|6|7|8|9|10|11|12|13\x7F"
                                 u"{P},,,{3####.###},{A},{B},{C},{D},{E},{F},{G},{H},{I}\x7F"));
    // Six head fields and three groups of three make 15 fields, and each one is closed by a
    // separator, the last one too.
    EXPECT_EQ(StrCountOf(csv, kSep), 15);
    EXPECT_FALSE(KxStdType::HasLineDef(csv));
}

TEST_F(KxStdTypeTest, ColumnDescriptorsKeepTheirEscapedCharacters)
{
    const QString toporail = registry.GetDescriptor(56);
    // The separator field holds the column separator itself, here a real tab, then the character
    // 0x80 and a flag.
    EXPECT_EQ(StrPart(toporail, 1, kSep), QString::fromUtf16(u"\t\x80" "1"));
    EXPECT_TRUE(StrPart(toporail, 8, kSep).startsWith(QStringLiteral("P\t{A}\t{P}\t")));
    const QString card = registry.GetDescriptor(33);
    // The four blanks in the middle are part of the template. If they were trimmed or merged,
    // everything behind them would move to other columns.
    EXPECT_EQ(StrPart(card, 8, kSep), QStringLiteral("<<<<<<<<<<<<#######.###########.###########.####    0 9>>>>"));
    // The CADdy formats with lines have a line definition, the point formats none.
    EXPECT_TRUE(KxStdType::HasLineDef(registry.GetDescriptor(79)));
    EXPECT_TRUE(KxStdType::HasLineDef(registry.GetDescriptor(90)));
    EXPECT_FALSE(KxStdType::HasLineDef(registry.GetDescriptor(11)));
    // The wildcards of this type are separated by a comma and not a semicolon; the field is handed
    // out exactly as it is written.
    EXPECT_EQ(StrPart(registry.GetDescriptor(57), 4, kSep), QStringLiteral("*.XYZ,*.TXT"));
}

TEST_F(KxStdTypeTest, DrawingDescriptorFollowsTheMfSetting)
{
    EXPECT_EQ(StrPart(registry.GetDescriptor(900), 0, kSep), QStringLiteral("Standard (M-Datei)"));
    // The registry is not made anew after the change, so the descriptor has to look at the setting
    // at each request.
    app.SetSetting(1, 36);  // SAVEMF
    EXPECT_EQ(StrPart(registry.GetDescriptor(900), 0, kSep), QStringLiteral("Standard (MF-Datei)"));
    EXPECT_EQ(StrPart(registry.GetDescriptor(900), 4, kSep), QStringLiteral("*.MF;*.MFZ"));
}

TEST_F(KxStdTypeTest, TypeByFilterDescription)
{
    // The same text can stand in several categories, so the category decides: "CADdy (*.KOR)" is
    // type 79 among the line formats and type 11 among the points.
    const struct
    {
        const char* filter;
        unsigned category;
        unsigned type;
        int index;
    } cases[] = {
        {"Standard (*.L)", 6, 6, 0},
        {"CADdy (*.KOR)", 6, 79, 1},
        {"CADdy (*.KOR)", 0, 11, 3},       // the first of two equal texts
        {"Leica GSI-16 (*.GSI)", 0, 18, 27},
        {"Topcon 3DMC (*.TP3)", 10, 1008, 7},
        {"Standard (*.L)", 7, 0, -1},
        {"", 2, 0, -1},
    };
    for (const auto& c : cases) {
        // Starts at a value that no case expects, so an index the call does not write is noticed.
        // The index is also what tells a miss (type 0, index -1) from a hit on type 0 (index 0).
        int index = 99;
        EXPECT_EQ(registry.GetType(QString::fromUtf8(c.filter), &index, c.category), c.type) << c.filter;
        EXPECT_EQ(index, c.index) << c.filter;
    }
}

TEST_F(KxStdTypeTest, PresetFormatsComeFromTheCoreSettings)
{
    // The three settings are chosen so that load and save differ and none is the first type of its
    // list. The other categories are left alone and show their defaults.
    app.SetSetting(79, 19);  // LADLIN
    app.SetSetting(60, 31);  // SAVLIN
    app.SetSetting(1005, 20);  // LADDTM
    // Types are numbers and indices are places in the list: line type 79 is at place 1 and type 60
    // at place 4. Category 12 has no preset for saving and category 5 no types, so both give type
    // 0 and index 0.
    const struct
    {
        unsigned category;
        int load;
        unsigned type;
        int index;
    } cases[] = {
        {0, 1, 0, 0},    {6, 1, 79, 1},  {6, 0, 60, 4},   {3, 1, 4, 0},     {3, 0, 4, 0},
        {7, 1, 7, 0},    {2, 0, 2, 0},   {10, 1, 1005, 5}, {11, 1, 2000, 0}, {12, 1, 2100, 0},
        {12, 0, 0, 0},   {5, 1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(registry.GetDefaultType(c.category, c.load), c.type) << c.category << "/" << c.load;
        EXPECT_EQ(registry.GetDefaultIndex(c.category, c.load, 1), c.index) << c.category << "/" << c.load;
    }
    // A number that is not a line format falls back to the preset load line format.
    EXPECT_EQ(registry.GetIndex(9999, 6, 1, 1), 1);
    // With 0 as third argument the fallback is the save preset, type 60 at position 4, and no
    // longer the load preset.
    EXPECT_EQ(registry.GetIndex(9999, 6, 0, 1), 4);
    // A type that is in the list is found at its own place, whatever the presets are.
    EXPECT_EQ(registry.GetIndex(82, 6, 1, 1), 3);
}

TEST_F(KxStdTypeTest, FieldsAtListPositions)
{
    EXPECT_EQ(registry.GetDescription(2, 7, 1), QStringLiteral("Datenart 049"));
    EXPECT_EQ(registry.GetFilter(2, 7, 1), QStringLiteral("*.D49;*.049;*.REB"));
    EXPECT_EQ(registry.GetFilterDesc(2, 7, 1), QStringLiteral("Datenart 049 (*.D49;*.049;*.REB)"));
    // Position 11 of this category is type 2018, because it directly follows the eleven types 2000
    // to 2010.
    EXPECT_EQ(registry.GetFilterDesc(11, 11, 1), QStringLiteral("OKSTRA (*.XML;*.CTE)"));
}

TEST_F(KxStdTypeTest, FileFilterListsEveryEntryAndTheTemplateWhenAsked)
{
    // The second argument asks for the template, but category 7 has none, so the filter ends with
    // its fourth type.
    EXPECT_EQ(registry.GetFileFilter(7, 1, 1, u'|'),
              QStringLiteral("Standard (*.V)|*.V|Datenart 048 (*.D48;*.048;*.REB)|*.D48;*.048;*.REB|"
                             "Datenart 049 (*.D49;*.049;*.REB)|*.D49;*.049;*.REB|GEOgraf (*.LNE;*.POL)|*.LNE;*.POL|"));
    const QString points = registry.GetFileFilter(0, 1, 1, u'|');
    // Each entry gives a description and its wildcards, both followed by the separator. For 53
    // types and the template that is 2 * 54 = 108.
    EXPECT_EQ(points.count(u'|'), 2 * (registry.GetTypeCount(0, 1) + 1));
    EXPECT_TRUE(points.startsWith(QStringLiteral("Standard (*.K;*.L)|*.K;*.2;*.3;*.4;*.5;*.E;*.L|Access DB")));
    EXPECT_TRUE(points.endsWith(QStringLiteral("|Neues Format (*.?*)|*.?*|")));
    EXPECT_FALSE(registry.GetFileFilter(0, 0, 1, u'|').contains(QStringLiteral("Neues Format")));
    EXPECT_TRUE(registry.GetFileFilter(3, 1, 1, u'|').endsWith(QStringLiteral("|Neues Format (*.?*)|*.?*|")));
}

TEST_F(KxStdTypeTest, GuessingWarnsFirstAndPrefersThePresetThenTheListOrder)
{
    // With preset 0 the wildcards of the preset do not fit "job.GSI", so the list decides: type 19
    // is at position 26, type 18 at 27. The lower-case name shows that case does not matter.
    const struct
    {
        const char* path;
        int preset;
        unsigned type;
    } cases[] = {
        {"/data/job.GSI", 0, 19},      // GSI-8 comes before GSI-16
        {"/data/job.gsi", 18, 18},     // the preset matches first
        {"/data/punkte.K", 0, 0},
        {"/data/netz.KOR", 0, 11},
        {"/data/what.unknown", 4, 4},  // nothing matches: the preset
    };
    for (const auto& c : cases) {
        app.SetSetting(c.preset, 17);  // LADCOR
        // Every guess shows the warning first, even when the preset fits, so each pass needs its
        // own answer.
        modal.onBoxId(5594, 1);
        EXPECT_EQ(registry.GuessCoorType(QString::fromUtf8(c.path), KxFeedback::Default()), c.type) << c.path;
    }
    // Has to be fatal: front() on an empty list in the next line would be undefined.
    ASSERT_EQ(modal.boxes().size(), 5);
    EXPECT_TRUE(modal.boxes().front().text.startsWith(QStringLiteral("Der Dateityp *.* (=alle Typen) ist vieldeutig")));
}

TEST_F(KxStdTypeTest, FactoryMakesTheNativeFilesWithTheirTypeAndName)
{
    const QString path = QStringLiteral("/data/projekt/punkte.K");
    // Several numbers share one class: 0, 1, 4 and 9 all give a KxCorFile.
    const struct
    {
        unsigned type;
        const char* kind;
    } cases[] = {{0, "cor"}, {1, "cor"}, {4, "cor"}, {9, "cor"}, {2, "profile"}, {6, "line"}, {7, "vertex"}};
    for (const auto& c : cases) {
        std::unique_ptr<KxStdFile> file = registry.CreateStdFile(path, c.type, nullptr, 0, KxFeedback::Default());
        ASSERT_NE(file, nullptr) << c.type;
        // The casts are tried in order and the first class that fits gives the name.
        const std::string kind = dynamic_cast<KxCorFile*>(file.get())       ? "cor"
                                 : dynamic_cast<KxProfileFile*>(file.get()) ? "profile"
                                 : dynamic_cast<KxLineFile*>(file.get())    ? "line"
                                 : dynamic_cast<KxVertexFile*>(file.get())  ? "vertex"
                                                                            : "other";
        EXPECT_EQ(kind, c.kind) << c.type;
        EXPECT_EQ(file->GetFileName(), path) << c.type;
    }
    // Although these numbers share a class with type 0, the file keeps the number it was asked for
    // and does not report 0.
    EXPECT_EQ(registry.CreateStdFile(path, 9, nullptr, 0, KxFeedback::Default())->GetType(), 9);
    EXPECT_EQ(registry.CreateStdFile(path, 4, nullptr, 0, KxFeedback::Default())->GetType(), 4);
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxStdTypeTest, FactoryRefusesNumbersWithoutAFileClassHere)
{
    // 200 and 500: templates of the user formats, which only the description editor can fill.
    const unsigned types[] = {3, 5, 13, 95, 150, 1004, 900, 1000, 2000, 2113, 9999, 200, 500};
    for (const unsigned type : types) {
        // Each refusal reports itself in exactly one box. Thirteen numbers need thirteen answers,
        // and the count after the loop rules out a second box.
        modal.onBoxId(1003, 1);
        EXPECT_EQ(registry.CreateStdFile(QStringLiteral("/data/x.dat"), type, nullptr, 0, KxFeedback::Default()),
                  nullptr) << type;
    }
    EXPECT_EQ(modal.boxes().size(), static_cast<int>(std::size(types)));
}

TEST_F(KxStdTypeTest, CsvFileIsReadWithTheSeparatorOfItsFirstLine)
{
    // The descriptor of type 44 names the comma, yet semicolon, tab and blank must work as well.
    // In the last case leading blanks are skipped and a run of blanks counts as one separator;
    // otherwise empty columns would push the coordinates out of place.
    const struct
    {
        const char* content;
        double east;
    } cases[] = {
        {"P1;3512060.5;5805930.25;45.123\r\n", 3512060.5},
        {"P1\t3512060.5\t5805930.25\t45.123\r\n", 3512060.5},
        {"P1,3512060.5,5805930.25,45.123\r\n", 3512060.5},
        {"P1 3512060.5 5805930.25 45.123\r\n", 3512060.5},
        {"  P1   3512060.5    5805930.25  45.123\r\n", 3512060.5},
    };
    for (const auto& c : cases) {
        // Every pass writes the same path again, which is why the file is closed at the end of
        // each pass.
        const QString path = temp.filePath(QStringLiteral("punkte.csv"));
        kxtest::WriteFile(path, c.content);
        std::unique_ptr<KxStdFile> file = registry.CreateStdFile(path, 44, nullptr, 0, KxFeedback::Default());
        ASSERT_NE(file, nullptr) << c.content;
        ASSERT_EQ(file->Open(path, 1), 1) << c.content;
        // Sixteen characters for the name and a terminating zero.
        char16_t name[17] = {};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        EXPECT_GT(file->Read(name, &validity, 1, &x, &y, &z, nullptr, nullptr), 0) << c.content;
        EXPECT_NEAR(x, c.east, 1e-6) << c.content;
        EXPECT_NEAR(y, 5805930.25, 1e-6) << c.content;
        EXPECT_NEAR(z, 45.123, 1e-6) << c.content;
        file->Close();
    }
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxStdTypeTest, BlankSeparatedListReadsItsPointsAndSkipsItsBadLines)
{
    // "Name East North Height" with a title line, a point without height and a line whose north and height are
    // no numbers: the title and the bad line are skipped and counted, the others read as written.
    const QString path = temp.filePath(QStringLiteral("liste.txt"));
    kxtest::WriteFile(path, "Punkt Rechtswert Hochwert Hoehe\r\n"
                            "P1 4500010.123 5600020.456 101.5\r\n"
                            "P2   4500030.000   5600040.000\r\n"
                            "P3 irgendwo nirgends hoch\r\n"
                            "P4 4500070.250 5600080.500 104.125\r\n");
    KxRecordingFeedback feedback; // outlives the file, which ends its progress through it
    std::unique_ptr<KxStdFile> file = registry.CreateStdFile(path, 44, nullptr, 0, KxFeedback::Default());
    ASSERT_NE(file, nullptr);
    file->SetFeedback(&feedback);
    ASSERT_EQ(file->Open(path, 1), 1);
    QStringList read;
    // The loop has no upper bound of its own: a negative result of Read ends it. The variables are
    // made anew for each line, so a missing height shows as 0 and not as the height of the line
    // before.
    for (std::int64_t line = 1;; ++line) {
        char16_t name[17] = {};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        if (file->Read(name, &validity, line, &x, &y, &z, nullptr, nullptr) < 0)
            break;
        // The validity has one bit each for x, y and z, so a full point has 1 + 2 + 4 = 7 and P2
        // without height 3. A line that yields no point leaves it at 0 and is not collected.
        if (validity)
            read << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(QString::fromUtf16(name, 16).trimmed())
                        .arg(validity)
                        .arg(x, 0, 'f', 3)
                        .arg(y, 0, 'f', 3)
                        .arg(z, 0, 'f', 3);
    }
    EXPECT_EQ(read, (QStringList{"P1 7 4500010.123 5600020.456 101.500", "P2 3 4500030.000 5600040.000 0.000",
                                 "P4 7 4500070.250 5600080.500 104.125"}));
    // The count of skipped lines belongs to the column file class, not to the general file, hence
    // the cast.
    auto* columns = dynamic_cast<KxUniCorFile*>(file.get());
    ASSERT_NE(columns, nullptr);
    // The title line and P3. P2 is not counted, since a point without height is still a point.
    EXPECT_EQ(columns->GetSkippedLineCount(), 2);
    file->Close();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions()[0].question.Message().contains(u"2 Zeilen der Datei"));
}

TEST_F(KxStdTypeTest, FactoryMakesColumnFilesForTheBuiltInColumnFormats)
{
    const unsigned types[] = {11, 16, 33, 44, 56, 57, 58, 79, 90, 802};
    for (const unsigned type : types) {
        // The path does not exist. Making the object neither needs the file nor reports its
        // absence; the disk matters only once the file is opened.
        std::unique_ptr<KxStdFile> file = registry.CreateStdFile(QStringLiteral("/data/nicht/da.txt"), type, nullptr,
                                                                 0, KxFeedback::Default());
        EXPECT_NE(dynamic_cast<KxUniCorFile*>(file.get()), nullptr) << type;
    }
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxStdTypeTest, UserRangesAreSeparate)
{
    // The pairs stand at the edges of the two ranges, 200 to 499 and 500 to 799, where a wrong
    // comparison would show first.
    const struct
    {
        unsigned type;
        int user;
        int userGeo;
    } cases[] = {{199, 0, 0}, {200, 1, 0}, {499, 1, 0}, {500, 0, 1}, {799, 0, 1},
                 {800, 0, 0}, {900, 0, 0}, {2000, 0, 0}, {2113, 0, 0}};
    for (const auto& c : cases) {
        // Both sides are turned into a truth value, so any result other than 0 counts as yes.
        EXPECT_EQ(KxStdType::IsUser(c.type) != 0, c.user != 0) << c.type;
        EXPECT_EQ(KxStdType::IsUserGeo(c.type) != 0, c.userGeo != 0) << c.type;
    }
}

TEST_F(KxStdTypeTest, ApplicationOwnsOneRegistry)
{
    // The pointer stays the application's: it is the same at every call, and the caller must not
    // delete it.
    KxStdType* first = app.GetStdType();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(app.GetStdType(), first);
    EXPECT_EQ(first->GetTypeCount(7, 0), 4);
}

TEST(KxStdTypeWithoutApp, UsesTheSettingsDefaultsAndHasNoUserFormats)
{
    // Without an application there are no stored settings to read, so the presets are the first
    // types of their lists and no mask applies. User formats are absent without an error: the
    // lookup gives an empty text and adding one gives 0.
    KxStdType registry(nullptr);
    EXPECT_EQ(registry.GetDefaultType(6, 1), 6u);
    EXPECT_EQ(registry.GetDefaultType(10, 0), 1000u);
    EXPECT_EQ(registry.GetTypeCount(0, 0), 53);
    EXPECT_EQ(registry.GetUserCount(), 0);
    EXPECT_EQ(registry.GetUserFormat(200), QString());
    EXPECT_EQ(registry.AddUserFormat(QStringLiteral("x"), 0), 0);
}
} // namespace
