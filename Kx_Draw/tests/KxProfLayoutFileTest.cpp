// The profile layout file: a layout of 2 bands without alignment is byte-identical to the fixture written from the
// file layout and the catalogue (profparam/make_layout_fixture.py); saving one sheet twice gives the same bytes; with
// the alignment drawn the 99 alignment records follow the ":" line and the additions are written lower by the
// alignment bands' height while the sheet and the lists stay; elements on "PROFILE" are written in no section; band
// counts of hand-made files; the sections of files with and without markers; the standard additions and the lowest
// foot line; a write that fails half way leaves the old file and the sheet modified.

#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "api/KxProfParam.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxFile.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxProfLayoutFile.h"
#include "sheet/KxSheetLayoutServices.h"
#include "testsupport/KxFileSizeLimit.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace kxproflayoutfiletest
{
// A fixed text keeps the written bytes independent of the clock; the fixture comparison and the
// comparisons of two saves rely on this.
const QString kComment = QStringLiteral("Folgende Daten wurden von ORTELA am 01.01.2027 um 12:00:00 erzeugt.");

// A file that cannot be opened and an empty file both give an empty array. For this reason the
// tests assert the result of Write, or that the fixture is not empty, before they compare bytes.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The function has to return void because ASSERT_TRUE returns from it; a failure ends this helper
// but not the calling test. The file is closed when the function returns, so the bytes are there
// for the next reader.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The byte-order mark is removed so that the first line can be compared by its beginning. Empty
// lines are dropped, so an index into the result is not a line number of the file.
QStringList Lines(const QString& path)
{
    QString text = QString::fromUtf8(Bytes(path));
    text.remove(QChar(0xFEFF));
    text.remove(QChar(26));
    return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
}

/// The texts of a drawing in order, with their position.
struct Text
{
    QString text;
    double x;
    double y;
    QString layer;
};

// The cast is needed because GetPointersOfElement takes a non-const element; the text is only read
// here. An element without text gives an empty string.
QString TextOf(const tagDRAWDESC* e)
{
    const char16_t* text = KxDrawBase::GetPointersOfElement(const_cast<tagDRAWDESC*>(e), nullptr);
    return text ? QString::fromUtf16(text) : QString();
}

// Follows the chain through pNext and copies what the tests compare, so the result stays usable
// after the sheet is gone. The first two slots of a text element are its x and y. Elements of
// other types are passed over.
std::vector<Text> Texts(const tagDRAWDESC* head)
{
    std::vector<Text> texts;
    for (const tagDRAWDESC* e = head; e; e = e->pNext) {
        if (e->nType != kDrawText) continue;
        texts.push_back({TextOf(e), KxDrawDesc::Slots(e)[0], KxDrawDesc::Slots(e)[1],
                         e->pLayer ? e->pLayer->GetName() : QString()});
    }
    return texts;
}

class KxProfLayoutFileTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps gtest from running the test body, so no test works with an
    // invalid folder.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // The fixture owns both lists. Write only reads them, which is why tests can save twice with
    // the same lists. Tests that set no list leave the pointers null.
    void TearDown() override
    {
        KxDrawBase::DeleteDrawItems(listA, 1);
        KxDrawBase::DeleteDrawItems(listB, 1);
    }
    QString Path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    /// The standard layout for `bands`, each set prepared twice so that values set afterwards stay.
    void Prepare(int bands)
    {
        for (int pass = 0; pass < 2; ++pass) {
            layout.PrepareParams(bands, 0, 0);
            layout.PrepareHorizonParams(bands, 0, 0);
            layout.PrepareAxisParams(bands, 0, 0);
        }
    }
    // The layer is state of the drawing that the next element takes over, so it is set before
    // AddText, as are the pen and the alignment.
    static void AddText(KxDrawBase& drawing, const QString& layer, const QString& text, double x, double y)
    {
        drawing.SetLayer(layer, 0);
        drawing.SetPen(0x02000041u);
        drawing.SetTextAlign(11);
        drawing.AddText(x, y, 0.25, text);
    }
    /// An element list of one text on "LEGENDE", as a layout sheet keeps the additions of another plan type.
    static tagDRAWDESC* List(const QString& text, double x, double y)
    {
        // The scratch sheet ends with this function, so its elements are copied out. The copy
        // belongs to the caller, and the tests put it into listA or listB for TearDown to delete.
        KxDrawSheet scratch(10.0, 10.0, nullptr, 0, QString());
        AddText(scratch, QStringLiteral("LEGENDE"), text, x, y);
        scratch.Close();
        return KxDrawBase::CopyElementList(scratch.GetElements());
    }
    // With type 3 the sheet goes into section 3, listA into section 1 and listB into section 2.
    // With type 1 the sheet is written into section 1.
    int Write(const QString& path, unsigned type = 3)
    {
        return KxProfLayoutFile::Write(path, sheet, layout, listA, listB, type, kComment, feedback);
    }

    QTemporaryDir folder;
    KxProfParam layout;
    KxDrawSheet sheet{60.0, 50.0, nullptr, kSheetProfileLayout, QStringLiteral("Profil-Layout")};
    tagDRAWDESC* listA = nullptr;
    tagDRAWDESC* listB = nullptr;
    KxRecordingFeedback feedback;
};
} // namespace kxproflayoutfiletest

using namespace kxproflayoutfiletest;

TEST_F(KxProfLayoutFileTest, TwoBandsWithoutAlignmentAreTheFixtureByteForByte)
{
    Prepare(2);
    // The fixture does not contain this text, so the byte comparison also shows that elements on
    // "PROFILE" are left out.
    AddText(sheet, QStringLiteral("PROFILE"), QStringLiteral("made from the parameters"), 1.0, 1.0);
    sheet.Close();
    const QString path = Path("two.PRM");
    ASSERT_EQ(Write(path), 1);
    const QByteArray written = Bytes(path);
    // Checked apart from the whole content so that a missing mark is named in the output instead
    // of showing up as a general difference.
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF")) << "byte-order mark";
    const QByteArray fixture = Bytes(kxtest::DataPath(QStringLiteral("profparam/two_bands.PRM")));
    ASSERT_FALSE(fixture.isEmpty());
    EXPECT_EQ(written, fixture);
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

TEST_F(KxProfLayoutFileTest, EveryRecordIsALineOfItsOwnWithoutTrailingBlanks)
{
    // A line-type value read from a file may end in blanks: its record is written without them, and the record
    // after it still starts a line of its own.
    Prepare(2);
    struct Case
    {
        int set;
        const char* prefix;
        int band;
    };
    // The band argument of SetValue counts from 0 and the record name from 1: band 1 here is
    // written with the prefix "RH2-".
    const Case cases[] = {{KxProfParam::kProfilePlot, "RA", 0}, {KxProfParam::kBands, "RH2-", 1}};
    std::vector<int> lineTypeItems;
    for (const Case& c : cases) {
        int item = 0;
        // Takes the first line-type item from the catalogue, so the test holds no item number of
        // its own. The assertion after the loop checks that the item lies within its set.
        while (KxProfParam::GetItemInfo(c.set, item).type != KxProfParam::kLineType)
            ++item;
        ASSERT_LT(item, c.set == KxProfParam::kBands ? KxProfParam::kBandItems : KxProfParam::kProfileItems);
        ASSERT_EQ(layout.SetValue(c.set, item, QStringLiteral("STRICH   "), c.band), 1);
        lineTypeItems.push_back(item);
    }
    sheet.Close();
    const QString path = Path("blanks.PRM");
    ASSERT_EQ(Write(path), 1);
    const QByteArray written = Bytes(path);
    EXPECT_FALSE(written.contains("STRICH ")) << "trailing blanks were written";
    const QStringList lines = Lines(path);
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        const QString prefix = QString::fromLatin1(c.prefix);
        // Items also count from 0 in the program and from 1 in the file, hence the + 1. The search
        // below includes the line break and the next record's prefix, so it needs another record
        // of the same set after this one.
        const QString record = prefix + QString::number(lineTypeItems[k] + 1) + QStringLiteral("|STRICH");
        EXPECT_TRUE(written.contains((record + QStringLiteral("\r\n") + prefix).toUtf8())) << c.prefix;
        // One line per item that takes a value, counted from the catalogue.
        const int items = c.set == KxProfParam::kBands ? KxProfParam::kBandItems : KxProfParam::kProfileItems;
        // Items of type kFree take no value and get no record, so they are not counted. Two
        // records run together on one line would make the number of matching lines smaller than
        // this.
        int valued = 0;
        for (int item = 0; item < items; ++item)
            valued += KxProfParam::GetItemInfo(c.set, item).type != KxProfParam::kFree ? 1 : 0;
        const QRegularExpression name(QStringLiteral("^%1\\d+\\|").arg(QRegularExpression::escape(prefix)));
        EXPECT_EQ(lines.filter(name).size(), valued) << c.prefix;
    }
    // Reads the file back through the normal loading path: the value of the second band must
    // return without the blanks that were set.
    KxProfParam back;
    back.SetFileName(path, 1);
    ASSERT_EQ(back.SetProfPar(2), 1);
    QString value;
    ASSERT_EQ(back.GetValue(KxProfParam::kBands, lineTypeItems[1], &value, 1), 1);
    EXPECT_EQ(value, QStringLiteral("STRICH"));
}

TEST_F(KxProfLayoutFileTest, SavingOneSheetTwiceGivesTheSameBytesAndThePROFILELayerIsLeftOut)
{
    Prepare(1);
    AddText(sheet, QStringLiteral("LEGENDE"), QStringLiteral("Querprofil-Legende"), 2.0, 3.0);
    AddText(sheet, QStringLiteral("PROFILE"), QStringLiteral("aus den Parametern"), 1.0, 1.0);
    sheet.Close();
    listA = List(QStringLiteral("Linienschnitt-Legende"), 4.0, 5.0);
    listB = List(QStringLiteral("Längsprofil-Legende"), 6.0, 7.0);
    ASSERT_EQ(Write(Path("a.PRM")), 1);
    ASSERT_EQ(Write(Path("b.PRM")), 1);
    EXPECT_EQ(Bytes(Path("a.PRM")), Bytes(Path("b.PRM")));
    // The text was added to the sheet, so its absence shows that the layer decides what is
    // written.
    EXPECT_FALSE(Bytes(Path("a.PRM")).contains("aus den Parametern"));
    struct Case
    {
        int section;
        const char* text;
        double x;
        double y;
    };
    // Each text has a position of its own, so a mix-up of the sections would show in the
    // coordinates as well as in the text.
    const Case cases[] = {{1, "Linienschnitt-Legende", 4.0, 5.0},
                          {2, "Längsprofil-Legende", 6.0, 7.0},
                          {3, "Querprofil-Legende", 2.0, 3.0}};
    for (const Case& c : cases) {
        KxDrawSheet back(10.0, 10.0, nullptr, 0, QString());
        // With an empty layer name the elements keep the layer stored in the file, which the check
        // for "LEGENDE" below relies on.
        EXPECT_EQ(KxProfParam::LoadMetaFile(Path("a.PRM"), &back, c.section, QString(), feedback), 1) << c.section;
        const std::vector<Text> texts = Texts(back.GetElements());
        ASSERT_EQ(texts.size(), 1u) << c.section;
        EXPECT_EQ(texts[0].text, QString::fromUtf8(c.text));
        EXPECT_NEAR(texts[0].x, c.x, 1e-9);
        EXPECT_NEAR(texts[0].y, c.y, 1e-9);
        EXPECT_EQ(texts[0].layer, QStringLiteral("LEGENDE"));
    }
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    // The sections of a line-section sheet: the sheet first.
    ASSERT_EQ(Write(Path("c.PRM"), 1), 1);
    KxDrawSheet first(10.0, 10.0, nullptr, 0, QString());
    KxProfParam::LoadMetaFile(Path("c.PRM"), &first, 1, QString(), feedback);
    ASSERT_EQ(Texts(first.GetElements()).size(), 1u);
    EXPECT_EQ(Texts(first.GetElements())[0].text, QStringLiteral("Querprofil-Legende"));
}

TEST_F(KxProfLayoutFileTest, TheAlignmentRecordsFollowTheLongSectionMarkerAndTheAdditionsGoLowerByTheBands)
{
    Prepare(2);
    // Bit 0 of this value switches the alignment on. Items count from 0 here, so item 97 of set 2
    // appears in the file as record RX98 with the value 1 set below.
    layout.SetValue(0, 0, 1);
    layout.SetValue(2, 70, 1);
    layout.SetValue(2, 71, 10.0);
    layout.SetValue(2, 84, 1);
    layout.SetValue(2, 85, 16.0);
    layout.SetValue(2, 97, 1);
    AddText(sheet, QStringLiteral("LEGENDE"), QStringLiteral("Querprofil-Legende"), 2.0, 50.0);
    sheet.Close();
    listA = List(QStringLiteral("Linienschnitt-Legende"), 4.0, 60.0);
    ASSERT_EQ(Write(Path("axis.PRM")), 1);
    const QStringList lines = Lines(Path("axis.PRM"));
    const qsizetype marker = lines.indexOf(QStringLiteral(":"));
    ASSERT_GT(marker, 0);
    int records = 0;
    // Counts only the unbroken run of RX records directly after the marker; a record of another
    // kind in between would end the count early.
    for (qsizetype i = marker + 1; i < lines.size() && lines[i].startsWith(QStringLiteral("RX")); ++i)
        ++records;
    // Of the 99 alignment items 21 have type 0 and get no record, which leaves 78.
    EXPECT_EQ(records, 99 - 21) << "every alignment item whose type is not 0";
    EXPECT_EQ(lines[marker + 1], QStringLiteral("RX1|34000000"));
    EXPECT_TRUE(lines.contains(QStringLiteral("RX98|1")));
    // The same number over the whole file means that no RX record stands outside the run counted
    // above.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^RX"))).size(), records) << "only in section 2";
    EXPECT_TRUE(lines.contains(QStringLiteral("RA1|1")));
    KxDrawSheet cross(10.0, 10.0, nullptr, 0, QString());
    KxProfParam::LoadMetaFile(Path("axis.PRM"), &cross, 3, QString(), feedback);
    ASSERT_EQ(Texts(cross.GetElements()).size(), 1u);
    // With these settings the additions go down by 42. The sheet's text moves from 50 to 8 and the
    // list's text from 60 to 18, so both sources are shifted by the same amount.
    EXPECT_NEAR(Texts(cross.GetElements())[0].y, 50.0 - 42.0, 1e-9);
    KxDrawSheet line(10.0, 10.0, nullptr, 0, QString());
    KxProfParam::LoadMetaFile(Path("axis.PRM"), &line, 1, QString(), feedback);
    ASSERT_EQ(Texts(line.GetElements()).size(), 1u);
    EXPECT_NEAR(Texts(line.GetElements())[0].y, 60.0 - 42.0, 1e-9);
    EXPECT_NEAR(Texts(sheet.GetElements())[0].y, 50.0, 1e-12) << "the sheet stays";
    EXPECT_NEAR(Texts(listA)[0].y, 60.0, 1e-12) << "the list stays";
    // A shift left behind in the sheet or the list would put the second file's additions another
    // 42 lower, and the bytes would differ.
    ASSERT_EQ(Write(Path("again.PRM")), 1);
    EXPECT_EQ(Bytes(Path("axis.PRM")), Bytes(Path("again.PRM")));
    // The value 2 sets bit 1 and clears bit 0.
    layout.SetValue(0, 0, 2);
    ASSERT_EQ(Write(Path("bit1.PRM")), 1);
    EXPECT_FALSE(Lines(Path("bit1.PRM")).contains(QStringLiteral("RX1|34000000"))) << "only bit 0 draws the alignment";
}

TEST_F(KxProfLayoutFileTest, BandCountsOfFiles)
{
    struct Case
    {
        const char* content;
        int bands;
        int loaderBands;
        const char* what;
    };
    // In the third case only the first record counts, and its lower-case letters do not matter:
    // band 21, item 47, item 0 and a second bar are each refused, so the result is 4. In the
    // fixed-column form "R312" is band 3, item 12. A file with content but no usable band record
    // still gives 1.
    const Case cases[] = {
        {"R0|V1.0\r\nRH3-12|1.000\r\nRH2-5|7\r\n", 3, 3, "the highest band"},
        {"R0|V1.0\r\nRA35|7.0\r\n", 1, 1, "no band records"},
        {"rh4-46|1\r\nRH21-1|1\r\nRH5-47|1\r\nRH6-0|1\r\nRH7-1|2|3\r\n", 4, 4, "band and item ranges, one bar"},
        {"R312   1.5\r\n", 3, 3, "older fixed columns"},
        {"R095   1.5\r\nR2\r\n", 1, 1, "older records outside the ranges"},
    };
    for (const Case& c : cases) {
        const QString path = Path("count.PRM");
        WriteBytes(path, QByteArray(c.content));
        EXPECT_EQ(KxProfLayoutFile::CountBands(path), c.bands) << c.what;
        EXPECT_EQ(KxProfLayoutFile::CountBandsOfLoader(path), c.loaderBands) << c.what;
        KxProfParam fromFile;
        fromFile.SetFileName(path, 1);
        EXPECT_EQ(fromFile.GetBands(), c.bands) << c.what;
        // With 0 as the second argument the layout is not taken from the file, and the same path
        // then gives no bands.
        fromFile.SetFileName(path, 0);
        EXPECT_EQ(fromFile.GetBands(), 0) << "not from file";
    }
    // A missing or an empty file gives 0, which differs from the 1 of a file that has lines but no
    // band records.
    EXPECT_EQ(KxProfLayoutFile::CountBands(Path("missing.PRM")), 0);
    WriteBytes(Path("empty.PRM"), QByteArray());
    EXPECT_EQ(KxProfLayoutFile::CountBands(Path("empty.PRM")), 0);
}

TEST_F(KxProfLayoutFileTest, BandRecordsWhosePartsRunPastTheLineEnd)
{
    struct Case
    {
        const char* line;
        int loaderForm;
        int band;
        int item;
        int valid;
    };
    // The same text can be read differently by the two forms: "R52" is band 5, item 2 in form 0
    // and invalid in form 1, while "R620x" gives band 6, item 20 in both.
    const Case cases[] = {
        {"R52", 0, 5, 2, 1},    {"R52", 1, 0, 0, 0},   {"R7", 0, 7, 0, 0},      {"R620x", 0, 6, 20, 1},
        {"R620x", 1, 6, 20, 1}, {"RH9-|1", 0, 9, 0, 0}, {"RH-3|1", 1, 0, 3, 0}, {"RH8-9|", 1, 8, 9, 1},
        {"R", 0, 0, 0, 0},      {"RH12-", 0, 0, 12, 0},
    };
    for (const Case& c : cases) {
        // Both outputs are written for refused records too: "R7" returns 0 but gives band 7 and
        // item 0. Starting from -1 would reveal an output that was left untouched.
        int band = -1;
        int item = -1;
        EXPECT_EQ(KxProfLayoutFile::ParseBandRecord(QString::fromLatin1(c.line), c.loaderForm, &band, &item), c.valid)
            << c.line << " " << c.loaderForm;
        EXPECT_EQ(band, c.band) << c.line << " " << c.loaderForm;
        EXPECT_EQ(item, c.item) << c.line << " " << c.loaderForm;
    }
}

TEST_F(KxProfLayoutFileTest, SectionsWithAndWithoutMarkers)
{
    const QByteArray text1 = "t  11   1.00000   2.00000   0.25000   0.00000 Eins\r\n";
    WriteBytes(Path("plain.PRM"), "R0|V1.0\r\nRA29|9.0\r\n" + text1);
    {
        KxFile file;
        ASSERT_EQ(file.Open(Path("plain.PRM"), 0), 1);
        const KxProfLayoutFile::Sections sections = KxProfLayoutFile::ScanSections(file);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(sections.first[s], 1) << s;
            EXPECT_EQ(sections.last[s], 3) << s;
        }
    }
    // Markers in the order "Q", ".", ":": the cross section from its marker to the line before ".".
    WriteBytes(Path("order.PRM"), "! Kopf\r\nQ\r\nq-Zeile\r\n.\r\nPunkt\r\n:\r\nLang\r\nq\r\nZwei\r\n");
    KxFile file;
    ASSERT_EQ(file.Open(Path("order.PRM"), 0), 1);
    const KxProfLayoutFile::Sections sections = KxProfLayoutFile::ScanSections(file);
    EXPECT_EQ(sections.lines, 9);
    EXPECT_EQ(sections.first[0], 4);
    EXPECT_EQ(sections.last[0], 5);
    EXPECT_EQ(sections.first[1], 6);
    EXPECT_EQ(sections.last[1], 7) << "to the line before the later q marker";
    EXPECT_EQ(sections.first[2], 8) << "the last line q alone is the marker";
    EXPECT_EQ(sections.last[2], 9);
    // A slope record after the marker stays in the cross section.
    WriteBytes(Path("slope.PRM"), ".\r\nPunkt\r\nQ\r\nq    1.00000   2.00000\r\nZwei\r\n");
    KxFile slope;
    ASSERT_EQ(slope.Open(Path("slope.PRM"), 0), 1);
    const KxProfLayoutFile::Sections withSlope = KxProfLayoutFile::ScanSections(slope);
    EXPECT_EQ(withSlope.first[2], 3);
    EXPECT_EQ(withSlope.last[2], 5);
    EXPECT_EQ(withSlope.last[0], 2);
}

TEST_F(KxProfLayoutFileTest, AFileWithoutMarkersIsOneSectionAndTheLayerIsTheGivenOne)
{
    Prepare(0);
    AddText(sheet, QStringLiteral("LEGENDE"), QStringLiteral("Eins"), 1.0, 2.0);
    sheet.Close();
    ASSERT_EQ(Write(Path("w.PRM")), 1);
    // The same records without markers and comments: every section reads them.
    QStringList lines = Lines(Path("w.PRM"));
    // Lines has already removed the byte-order mark, so a comment in the first line is recognised
    // by its "!" as well.
    lines.removeIf([](const QString& l) { return l.startsWith(u'!') || l == u"." || l == u":" || l == u"Q"; });
    WriteBytes(Path("plain.PRM"), lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    for (int section = 1; section <= 3; ++section) {
        KxDrawSheet back(10.0, 10.0, nullptr, 0, QString());
        EXPECT_EQ(KxProfParam::LoadMetaFile(Path("plain.PRM"), &back, section, QStringLiteral("ZUSATZ"), feedback), 1);
        ASSERT_EQ(Texts(back.GetElements()).size(), 1u);
        EXPECT_EQ(Texts(back.GetElements())[0].text, QStringLiteral("Eins"));
    }
    // The same sheet serves the missing and the empty file, so the last check shows that neither
    // failed call added an element to it.
    KxDrawSheet none(10.0, 10.0, nullptr, 0, QString());
    EXPECT_EQ(KxProfParam::LoadMetaFile(Path("missing.PRM"), &none, 1, QString(), feedback), 0);
    EXPECT_EQ(KxProfParam::LoadMetaFile(Path("plain.PRM"), nullptr, 1, QString(), feedback), 0);
    WriteBytes(Path("empty.PRM"), QByteArray());
    EXPECT_EQ(KxProfParam::LoadMetaFile(Path("empty.PRM"), &none, 1, QString(), feedback), 0);
    EXPECT_FALSE(none.GetElements());
}

TEST_F(KxProfLayoutFileTest, TheAdditionsOfALayoutFileAreTheSectionOfThePlanType)
{
    Prepare(1);
    AddText(sheet, QStringLiteral("LEGENDE"), QStringLiteral("Quer"), 1.0, 2.0);
    sheet.Close();
    listB = List(QStringLiteral("Lang"), 3.0, 4.0);
    ASSERT_EQ(Write(Path("l.PRM")), 1);
    KxProfParam fromFile;
    fromFile.SetFileName(Path("l.PRM"), 1);
    // The second argument is the plan type, which picks the section of the file: 3 the cross
    // section, 2 the long section, 1 the line section. The returned sheet is not deleted here.
    const KxDrawSheet* cross = fromFile.GetDrawData(1, 3, 1, 100.0, 100.0, QString(), QString(), feedback);
    ASSERT_TRUE(cross);
    ASSERT_EQ(Texts(cross->GetElements()).size(), 1u);
    EXPECT_EQ(Texts(cross->GetElements())[0].text, QStringLiteral("Quer"));
    EXPECT_EQ(Texts(cross->GetElements())[0].layer, QStringLiteral("LEGENDE"));
    // The comparison is by pointer: plan type 7 gets the very sheet already made for type 3, not
    // an equal copy.
    const KxDrawSheet* other = fromFile.GetDrawData(1, 7, 1, 100.0, 100.0, QString(), QString(), feedback);
    EXPECT_EQ(other, cross) << "other plan types use the cross-section sheet";
    const KxDrawSheet* longSection = fromFile.GetDrawData(1, 2, 1, 1000.0, 100.0, QString(), QString(), feedback);
    ASSERT_EQ(Texts(longSection->GetElements()).size(), 1u);
    EXPECT_EQ(Texts(longSection->GetElements())[0].text, QStringLiteral("Lang"));
    // listA was not set, so section 1 has no elements. A sheet is still returned, which the
    // chained call depends on; only its element list is null.
    EXPECT_FALSE(fromFile.GetDrawData(1, 1, 1, 1000.0, 100.0, QString(), QString(), feedback)->GetElements())
        << "an empty section: no additions";
}

TEST_F(KxProfLayoutFileTest, ALayoutFileRewrittenWithItsSectionsElsewhereGivesItsNewAdditions)
{
    // The second file has as many bytes as the first, its sections in another order: the layout reads the sections
    // where the file now has them.
    const auto text = [](const char* name) {
        return "t     1.00000   2.00000   0.00000   2.00000   0.000 " + QByteArray(name) + "\r\n";
    };
    const QByteArray first = ".\r\n" + text("Eins") + ":\r\n" + text("Zwei") + "Q\r\n" + text("Drei");
    const QByteArray second = "Q\r\n" + text("Drei") + ".\r\n" + text("Vier") + ":\r\n" + text("Zwei");
    ASSERT_EQ(first.size(), second.size());
    struct Case
    {
        unsigned planType;
        const char* before;
        const char* after;
    };
    const Case cases[] = {{1, "Eins", "Vier"}, {2, "Zwei", "Zwei"}, {3, "Drei", "Drei"}};
    WriteBytes(Path("r.PRM"), first);
    KxProfParam fromFile;
    fromFile.SetFileName(Path("r.PRM"), 1);
    for (const bool rewritten : {false, true}) {
        if (rewritten) WriteBytes(Path("r.PRM"), second);
        for (const Case& c : cases) {
            const KxDrawSheet* additions =
                fromFile.GetDrawData(0, c.planType, 1, 1000.0, 100.0, QString(), QString(), feedback);
            ASSERT_TRUE(additions);
            const std::vector<Text> texts = Texts(additions->GetElements());
            ASSERT_EQ(texts.size(), 1u) << c.planType << (rewritten ? " rewritten" : "");
            EXPECT_EQ(texts[0].text, QString::fromLatin1(rewritten ? c.after : c.before)) << c.planType;
        }
    }
}

TEST_F(KxProfLayoutFileTest, StandardLongSectionAdditionsSitWhereTheReferenceComputesThem)
{
    Prepare(2);
    layout.SetType(2);
    const double foot = layout.GetMinFootHeight();
    EXPECT_DOUBLE_EQ(foot, 1.0) << "the station band's R4 of two default bands";
    const KxDrawSheet* additions =
        layout.GetDrawData(2, 2, 0, 1000.0, 100.0, QStringLiteral("A1"), QString(), feedback);
    ASSERT_TRUE(additions);
    // Takes the record number, which counts from 1, while GetValue counts from 0: item(29) reads
    // item 28 of set 0. The script thus works with the layout's actual values instead of copies in
    // the test.
    const auto item = [&](int number) {
        double value = 0.0;
        layout.GetValue(0, number - 1, value);
        return QString::number(value, 'g', 17);
    };
    QString missing, error;
    const QStringList rows = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("profparam/additions_oracle.py")),
        {item(29), item(32), item(33), item(35), QString::number(foot, 'g', 17)}, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The rows are used by position: 0 to 3 are the corners of the title box, 4 to 7 the four
    // texts, 8 and 9 the ends of the upright and 10 the symbol. Column 0 is x and column 1 is y.
    ASSERT_EQ(rows.size(), 11);
    const auto at = [&](int row, int column) { return rows[row].split(u' ')[column].toDouble(); };
    const std::vector<Text> texts = Texts(additions->GetElements());
    const char* const expected[] = {"Längsprofil", "A1", "Parallelabstand 0.000", "Maßstab 1:1000 / 1:100"};
    // The first four texts are compared with the script's rows; "Station" comes last and is
    // measured from the foot line instead, 0.3 above it.
    ASSERT_EQ(texts.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i].text, QString::fromUtf8(expected[i]));
        EXPECT_NEAR(texts[i].x, at(4 + i, 0), 1e-9) << i;
        EXPECT_NEAR(texts[i].y, at(4 + i, 1), 1e-9) << i;
        EXPECT_EQ(texts[i].layer, QStringLiteral("LEGENDE"));
    }
    EXPECT_EQ(texts[4].text, QStringLiteral("Station"));
    EXPECT_NEAR(texts[4].y, foot + 0.3, 1e-9);
    std::vector<const tagDRAWDESC*> lines;
    const tagDRAWDESC* marker = nullptr;
    // The polylines are collected in drawing order, and the checks below depend on it: the title
    // box comes first, the upright second.
    for (const tagDRAWDESC* e = additions->GetElements(); e; e = e->pNext) {
        if (e->nType == kDrawPolyline) lines.push_back(e);
        if (e->nType == kDrawSymbol) marker = e;
    }
    ASSERT_EQ(lines.size(), 2u) << "the title box and the reference line's upright";
    // The number of slots from one vertex to the next, so vertex n has its x at n * step and its y
    // one slot later.
    const std::int64_t step = KxDrawDesc::LineFactorSlot(1);
    // Five vertices describe the four-sided box, of which the four corners are compared.
    ASSERT_EQ(KxDrawDesc::VertexCount(lines[0]), 5);
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_NEAR(KxDrawDesc::Slots(lines[0])[corner * step], at(corner, 0), 1e-9) << corner;
        EXPECT_NEAR(KxDrawDesc::Slots(lines[0])[corner * step + 1], at(corner, 1), 1e-9) << corner;
    }
    EXPECT_NEAR(KxDrawDesc::Slots(lines[1])[0], at(8, 0), 1e-9);
    EXPECT_NEAR(KxDrawDesc::Slots(lines[1])[1], at(8, 1), 1e-9);
    EXPECT_NEAR(KxDrawDesc::Slots(lines[1])[step + 1], at(9, 1), 1e-9);
    ASSERT_TRUE(marker);
    EXPECT_NEAR(KxDrawDesc::Slots(marker)[0], at(10, 0), 1e-9);
    EXPECT_NEAR(KxDrawDesc::Slots(marker)[1], at(10, 1), 1e-9);
    // At 1 : 100 only the scale line differs; the cached sheet is rebuilt only for a new band count or a layer.
    const KxDrawSheet* again = layout.GetDrawData(2, 2, 0, 100.0, 100.0, QStringLiteral("A1"), QString(), feedback);
    EXPECT_EQ(Texts(again->GetElements())[3].text, QString::fromUtf8("Maßstab 1:1000 / 1:100")) << "cached";
    // Naming a layer forces the rebuild, and now the new scale appears. The element pointers
    // collected above lead into the cached sheet, so all checks that use them stand before this
    // call.
    again = layout.GetDrawData(2, 2, 0, 100.0, 100.0, QStringLiteral("A1"), QStringLiteral("LEGENDE"), feedback);
    EXPECT_EQ(Texts(again->GetElements())[3].text, QString::fromUtf8("Maßstab 1:100 / 1:100"));
    const KxDrawSheet* cross = layout.GetDrawData(2, 3, 0, 100.0, 100.0, QStringLiteral("A1"), QString(), feedback);
    const std::vector<Text> crossTexts = Texts(cross->GetElements());
    ASSERT_EQ(crossTexts.size(), 4u) << "no alignment line of its own";
    EXPECT_EQ(crossTexts[0].text, QStringLiteral("Querprofil"));
    EXPECT_EQ(crossTexts[1].text, QStringLiteral("Achsname: A1"));
    EXPECT_EQ(crossTexts[3].text, QStringLiteral("Achsabstand"));
}

TEST_F(KxProfLayoutFileTest, TheLowestFootLine)
{
    // The steps build on each other: one layout is changed from call to call, so a new check in
    // between must leave its values as the next one expects them.
    EXPECT_DOUBLE_EQ(layout.GetMinFootHeight(), 0.0) << "no horizon set";
    layout.PrepareHorizonParams(0, 0, 0);
    EXPECT_DOUBLE_EQ(layout.GetMinFootHeight(), 0.0) << "no bands and no alignment set";
    Prepare(0);
    EXPECT_DOUBLE_EQ(layout.GetMinFootHeight(), 1.0) << "the alignment's station band (R4)";
    // A value of -1 takes a band out of the search. Without the station band at 1.0 the height
    // band at 3.0 is the lowest; once that is removed too, the result is 1e20 and not the 0 of a
    // layout that was not set.
    layout.SetValue(2, 2, -1.0);
    EXPECT_DOUBLE_EQ(layout.GetMinFootHeight(), 3.0) << "its height band (R2)";
    layout.SetValue(2, 0, -1.0);
    EXPECT_DOUBLE_EQ(layout.GetMinFootHeight(), 1e20) << "nothing drawn";
    KxProfParam bands;
    bands.PrepareHorizonParams(2, 0, 0);
    EXPECT_DOUBLE_EQ(bands.GetMinFootHeight(), 1.0);
    // Both bands lose their station band here, as the last argument is the band counted from 0.
    bands.SetValue(1, 2, -1.0, 0);
    bands.SetValue(1, 2, -1.0, 1);
    EXPECT_DOUBLE_EQ(bands.GetMinFootHeight(), 3.0) << "without station bands: band 2's height band";
    bands.SetValue(1, 37, 0x34000000u, 1);
    // Item 38 is record R39. Its 0.75 lies below the 3.0 found before and therefore becomes the
    // new minimum.
    bands.SetValue(1, 38, 0.75, 1);
    EXPECT_DOUBLE_EQ(bands.GetMinFootHeight(), 0.75) << "a drawn label band's R39";
}

namespace
{
/// Layout services that write the layout into a fixed file, as the save dialog would after its choice.
class FixedFileServices : public KxSheetLayoutServices
{
public:
    // Passes the result of Write on to the sheet, whose SaveLayoutParams is expected to return 0
    // or 1 accordingly. The path must be set before the first save.
    int SaveProfileLayoutParams(KxDrawSheet* sheet, KxProfParam* layout, tagDRAWDESC* chain1, tagDRAWDESC* chain2,
                                unsigned kind) override
    {
        return KxProfLayoutFile::Write(path, *sheet, *layout, chain1, chain2, kind, kComment, KxFeedback::Silent());
    }
    QString path;
};
} // namespace

TEST_F(KxProfLayoutFileTest, AWriteThatFailsHalfWayLeavesTheOldFileAndTheSheetModified)
{
    auto* owned = new KxProfParam;
    for (int pass = 0; pass < 2; ++pass) {
        // Twenty bands make the file far longer than the 2000 bytes allowed below, so the limit is
        // reached in the middle of the writing and not after it.
        owned->PrepareParams(20, 0, 0);
        owned->PrepareHorizonParams(20, 0, 0);
        owned->PrepareAxisParams(20, 0, 0);
    }
    sheet.SetProfileLayout(owned, nullptr, nullptr, 3, 1);
    FixedFileServices services;
    services.path = Path("old.PRM");
    WriteBytes(services.path, "alt\r\n");
    // Install returns the services that were active before; they are kept so that they can be put
    // back at the end.
    KxSheetLayoutServices* previous = KxSheetLayoutServices::Install(&services);
    {
        // The limit lasts only for this block, so the second save further down runs without it.
        const KxFileSizeLimit limit(2000);
        EXPECT_EQ(sheet.SaveLayoutParams(), 0);
    }
    // The old content is intact after the failed save, so an incomplete file has not taken its
    // place.
    EXPECT_EQ(Bytes(services.path), QByteArray("alt\r\n"));
    EXPECT_EQ(sheet.GetModified(), 1);
    // The same sheet saves without further preparation once the limit is gone, and only this
    // success clears the modified flag.
    EXPECT_EQ(sheet.SaveLayoutParams(), 1);
    EXPECT_EQ(sheet.GetModified(), 0);
    EXPECT_GT(Lines(services.path).size(), 900);
    // The services object is local to this test, so it must be uninstalled before it is destroyed.
    // Only EXPECT checks follow the installation, so this line is also reached when one of them
    // fails.
    KxSheetLayoutServices::Install(previous);
}
