// The option pages of the raw-to-polar conversion driven offscreen in their sheet: the station list and the
// uniting of equally named stations, the used and undefined instruments and prisms with the table dialogs opened
// at the first undefined number, the subtense bar, the refraction and earth radius of the heights page, and number
// fields that refuse letters.
#include "KxTachyTestSupport.h"

#include "app/ui/KxCoreApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRefraction.h"
#include "tachy/ui/KxInstrDialog.h"
#include "tachy/ui/KxRefraDialog.h"
#include "tachy/ui/KxZtoPolarSheet.h"
#include "testsupport/KxModalDriverGTest.h"
#include "utilities/KxArrays.h"

#include <QWidget>

namespace
{
using P1 = KxZtoPolarPage1;
using P5 = KxZtoPolarPage5;
using P6 = KxZtoPolarPage6;

class KxZtoPolarSheetTest : public KxTachyFiles
{
protected:
    void SetUp() override
    {
        KxTachyFiles::SetUp();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        KxTachyFiles::TearDown();
    }

    /// A Z-file of one set-up per name, each with one target, pre-read into `data`.
    bool PreloadStations(KxRawData& data, const QStringList& names)
    {
        QStringList lines{QStringLiteral("! Standpunkte")};
        int n = 2;
        for (const QString& name : names) {
            lines << QStringLiteral("%1 10 0101532 %2                                      |")
                         .arg(n++, 4)
                         .arg(name, 16);
            lines << QStringLiteral("%1 20 0101500               Z1    812.4703    37.50000    98.88404  |").arg(n++, 4);
        }
        const QString path = temp.filePath(QStringLiteral("S.Z"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        file.close();
        return data.Preload(path, 0, nullptr, nullptr, nullptr, 1) == 1;
    }

    static KxZtoPolarSheet& Sheet(kxw::test::UiProbe& s) { return *dynamic_cast<KxZtoPolarSheet*>(s.dialog()); }

    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};

TEST_F(KxZtoPolarSheetTest, UnitingIsOfferedOnlyForEqualStationNames)
{
    struct Case
    {
        QStringList names;
        QStringList listed; // name order
        bool unite;
    };
    const Case cases[] = {
        {{QStringLiteral("P2"), QStringLiteral("P1"), QStringLiteral("P1")},
         {QStringLiteral("P1"), QStringLiteral("P1"), QStringLiteral("P2")}, true},
        {{QStringLiteral("P2"), QStringLiteral("P1")}, {QStringLiteral("P1"), QStringLiteral("P2")}, false},
    };
    for (const Case& c : cases) {
        KxRawData data(feedback, nullptr);
        ASSERT_TRUE(PreloadStations(data, c.names));
        KxZtoPolarSheet sheet(nullptr);
        sheet.SetRawData(&data);
        sheet.m_page1.m_unite = 1; // clear at every start
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& s) {
            KxZtoPolarPage1& page = Sheet(s).m_page1;
            kxw::test::UiProbe p(&page);
            QStringList listed;
            for (int i = 0; i < page.GetList()->GetItemCount(); ++i) {
                listed << page.GetList()->GetItemText(i, 0);
                EXPECT_EQ(page.GetCheck(i), 1);
            }
            EXPECT_EQ(listed, c.listed);
            EXPECT_EQ(p.enabled(P1::kUniteId), c.unite) << c.names.join(u',').toStdString();
            EXPECT_EQ(p.check(P1::kUniteId), 0);
            EXPECT_EQ(p.check(P1::kListId), 1);
            s.click(IDOK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(sheet.m_page1.m_unite, 0);
    }
}

TEST_F(KxZtoPolarSheetTest, UndefinedInstrumentOpensTheTableAtItsNumber)
{
    KxInstruments instruments(0);
    instruments.SetFeedback(&feedback);
    instruments.LoadInstruments();
    auto* three = new KxInstrument(0);
    three->ParseRecord(QStringLiteral("3|0.0|0.00|0.00|0.0|0.0|0.0|0.0|10.0000|0.00|1.0|1.0|0.30|0.30|0.0|0.0|0.0|0|0|"
                                      "0.00000|06.15|TC"));
    ASSERT_TRUE(instruments.AddInstrument(three));
    instruments.SetModified(0); // as if read from the file
    KxIntArray usedInstruments;
    usedInstruments.Add(int64_t(3));
    usedInstruments.Add(int64_t(7));
    KxPrisms prisms(0);
    prisms.SetFeedback(&feedback);
    prisms.LoadPrisms();
    KxIntArray usedPrisms;
    usedPrisms.Add(int64_t(0));
    KxZtoPolarSheet sheet(nullptr);
    sheet.m_page6.SetInstruments(&instruments, &usedInstruments);
    sheet.m_page6.SetPrisms(&prisms, &usedPrisms, 0);
    QString caption;
    modal.onModal(KxInstrDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        caption = d.caption();
        d.click(IDCANCEL); // asks about instrument 7
    });
    modal.onBoxContaining(QStringLiteral("Das gefragte Instrument 7 wurde nicht eingegeben."), 1);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [](kxw::test::UiProbe& s) {
        KxZtoPolarSheet& sheet = Sheet(s);
        sheet.SetActivePage(&sheet.m_page6);
        kxw::test::UiProbe p(&sheet.m_page6);
        EXPECT_EQ(p.text(P6::kUsedInstrumentsId), QStringLiteral("Verwendet wurde(n): Nr. 3, 7"));
        EXPECT_EQ(p.text(P6::kUndefinedInstrumentsId), QStringLiteral("Noch nicht definiert: Nr. 7"));
        EXPECT_EQ(p.text(P6::kUndefinedPrismsId), QString()) << "the standard prism is always defined";
        EXPECT_EQ(p.text(P6::kSubtenseBarUsedId), QStringLiteral("Wurde nicht verwendet"));
        EXPECT_FALSE(p.enabled(P6::kDirectionTolId));
        p.click(P6::kInstrumentsId);
        s.click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(caption, QStringLiteral("Nummer und Einstellungen für Instrument 07"));
    EXPECT_EQ(sheet.m_page6.FirstUndefinedPrism(), -1);
}

TEST_F(KxZtoPolarSheetTest, HeightsPageShowsTheRefractionAndKeepsTheEarthRadius)
{
    KxRefraction refraction(0.13);
    KxZtoPolarSheet sheet(nullptr);
    sheet.m_page5.SetRefraction(&refraction, 0);
    sheet.m_page5.SetEarthRadius(6371000.0);
    EXPECT_EQ(sheet.m_page5.m_earthRadius, QStringLiteral("6371.000"));
    modal.onModal(KxRefraDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_FALSE(d.enabled(KxRefraDialog::kTableButton)) << "the raw file holds no times";
        d.type(KxRefraDialog::kConstantId, QStringLiteral("0.20"));
        d.click(IDOK);
    });
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [](kxw::test::UiProbe& s) {
        KxZtoPolarSheet& sheet = Sheet(s);
        sheet.SetActivePage(&sheet.m_page5);
        kxw::test::UiProbe p(&sheet.m_page5);
        EXPECT_EQ(p.text(P5::kDescriptionId), QStringLiteral("Konstante 0.13"));
        p.click(P5::kRefractionId);
        EXPECT_EQ(p.text(P5::kDescriptionId), QStringLiteral("Konstante 0.20"));
        p.type(P5::kEarthRadiusId, QStringLiteral("6380,5"));
        s.click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(refraction.GetConstant(), 0.20);
    EXPECT_DOUBLE_EQ(sheet.m_page5.GetEarthRadius(), 6380500.0);
}

TEST_F(KxZtoPolarSheetTest, LettersInANumberFieldKeepThePageAndTheLastValue)
{
    struct Case
    {
        int id;
        KxPropertyPage& (*page)(KxZtoPolarSheet&);
        QString& (*value)(KxZtoPolarSheet&);
        const char* typed;
    };
    const Case cases[] = {
        {KxZtoPolarPage2::kDistanceEqualId, [](KxZtoPolarSheet& s) -> KxPropertyPage& { return s.m_page2; },
         [](KxZtoPolarSheet& s) -> QString& { return s.m_page2.m_distanceEqual; }, "O.05"},
        {KxZtoPolarPage4::kDistanceWarnId, [](KxZtoPolarSheet& s) -> KxPropertyPage& { return s.m_page4; },
         [](KxZtoPolarSheet& s) -> QString& { return s.m_page4.m_distanceWarn; }, "0.05 m"},
        {P5::kHeightWarnId, [](KxZtoPolarSheet& s) -> KxPropertyPage& { return s.m_page5; },
         [](KxZtoPolarSheet& s) -> QString& { return s.m_page5.m_heightWarn; }, "dH"},
        {P5::kEarthRadiusId, [](KxZtoPolarSheet& s) -> KxPropertyPage& { return s.m_page5; },
         [](KxZtoPolarSheet& s) -> QString& { return s.m_page5.m_earthRadius; }, "6371 km"},
    };
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, int(std::size(cases)));
    for (const Case& c : cases) {
        KxZtoPolarSheet sheet(nullptr);
        c.value(sheet) = QStringLiteral("0.250");
        bool stayed = false;
        int focus = -1;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& s) {
            KxZtoPolarSheet& opened = Sheet(s);
            opened.SetActivePage(&c.page(opened));
            kxw::test::UiProbe p(&c.page(opened));
            p.type(c.id, QString::fromLatin1(c.typed));
            s.click(IDOK);
            stayed = s.window()->IsWindowVisible();
            focus = p.focusId();
            s.click(IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL) << c.typed;
        EXPECT_TRUE(stayed) << c.typed;
        EXPECT_EQ(focus, c.id) << c.typed;
        EXPECT_EQ(c.value(sheet), QStringLiteral("0.250")) << c.typed;
    }
    EXPECT_EQ(modal.boxes().size(), qsizetype(std::size(cases)));
}
} // namespace

namespace
{
class KxZtoPolarAngleTest : public KxTachyCoreApp
{
protected:
    kxw::test::ModalDriver modal;
};

TEST_F(KxZtoPolarAngleTest, AngleFieldsHoldGonWhateverTheUsersUnit)
{
    struct Case
    {
        int angleUnit;     // core setting 45: 1 degrees, 2 gon
        const char* shown; // what the field shows of 0.0050 gon
    };
    const Case cases[] = {{1, "0°0045"}, {2, "0.0050"}}; // decimal degrees show the degree sign as point
    for (const Case& c : cases) {
        app.SetSetting(c.angleUnit, KxCoreApp::kAngle);
        app.SetSetting(1, 46); // degrees as decimal degrees
        KxZtoPolarSheet sheet(nullptr);
        sheet.m_page2.m_directionWarn = QStringLiteral("0.0050");
        sheet.m_page2.m_zenithEqual = QStringLiteral("0.0100");
        QString shown;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& s) {
            KxZtoPolarSheet& opened = *dynamic_cast<KxZtoPolarSheet*>(s.dialog());
            opened.SetActivePage(&opened.m_page2);
            kxw::test::UiProbe p(&opened.m_page2);
            shown = p.text(KxZtoPolarPage2::kDirectionWarnId);
            EXPECT_EQ(p.check(KxZtoPolarPage2::kCompareId), 1);
            s.click(IDOK);
        });
        ASSERT_EQ(sheet.DoModal(), IDOK);
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.shown))) << shown.toStdString();
        EXPECT_NEAR(sheet.m_page2.m_directionWarn.toDouble(), 0.0050, 1e-9) << c.angleUnit;
        EXPECT_NEAR(sheet.m_page2.m_zenithEqual.toDouble(), 0.0100, 1e-9) << c.angleUnit;
    }
}
} // namespace

namespace
{
using P7 = KxZtoPolarPage7;

TEST_F(KxZtoPolarSheetTest, LineMethodsShowTheirOptions)
{
    struct Case
    {
        int method;
        bool equalTypes, breakOnChange, lineCodes; // shown
        bool vertexCheck;                          // enabled
        bool emptyInfo;
    };
    const Case cases[] = {
        {0, false, false, false, false, false}, {1, false, true, false, true, false},
        {2, true, true, false, true, false},    {3, true, true, true, true, false},
        {5, true, true, false, true, true},
    };
    KxZtoPolarSheet sheet(nullptr);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& s) {
        KxZtoPolarSheet& opened = Sheet(s);
        opened.SetActivePage(&opened.m_page7);
        kxw::test::UiProbe p(&opened.m_page7);
        for (const Case& c : cases) {
            p.select(P7::kMethodId, c.method);
            EXPECT_EQ(p.visible(P7::kEqualTypesId), c.equalTypes) << c.method;
            EXPECT_EQ(p.visible(P7::kBreakId), c.breakOnChange) << c.method;
            EXPECT_EQ(p.visible(P7::kLineCodesId), c.lineCodes) << c.method;
            EXPECT_EQ(p.enabled(P7::kCreateVertexId), c.vertexCheck) << c.method;
            EXPECT_FALSE(p.enabled(P7::kVertexFileId)) << "no vertex file asked for";
            EXPECT_EQ(p.text(P7::kInfoId).isEmpty(), c.emptyInfo) << c.method;
        }
        p.click(P7::kCreateVertexId);
        EXPECT_TRUE(p.enabled(P7::kVertexFileId));
        // The two line options exclude each other.
        p.click(P7::kEqualTypesId);
        EXPECT_EQ(p.check(P7::kBreakId), 0);
        EXPECT_FALSE(p.enabled(P7::kBreakId));
        p.click(P7::kEqualTypesId);
        EXPECT_TRUE(p.enabled(P7::kBreakId));
        p.click(P7::kBreakId);
        EXPECT_FALSE(p.enabled(P7::kEqualTypesId));
        s.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.m_page7.m_method, 5);
    EXPECT_EQ(sheet.m_page7.m_breakOnChange, 1);
    EXPECT_EQ(sheet.m_page7.m_equalTypes, 0);
}

TEST_F(KxZtoPolarSheetTest, ExistingVertexFileIsOverwrittenOrAppendedAfterAsking)
{
    const QString path = temp.filePath(QStringLiteral("S.V"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1 2\n");
    }
    const QString question = QStringLiteral("Die V-Datei %1 existiert bereits. Wie sollen die neuen Verbindungslinien "
                                            "gespeichert werden?")
                                 .arg(path);
    struct Case
    {
        int method;
        std::int64_t answer; // 1 "Überschreiben", -2 "Anhängen", -3 "Abbrechen", 0 not asked
        int result;
        int writeMode;
    };
    const Case cases[] = {{3, 1, 1, P7::kOverwrite}, {3, -2, 1, P7::kAppend}, {3, -3, 0, P7::kOverwrite},
                          {0, 0, 1, P7::kOverwrite}};
    for (const Case& c : cases) {
        KxZtoPolarPage7 page;
        page.m_method = c.method;
        page.m_createVertex = 1;
        page.m_vertexPath = path;
        if (c.answer != 0)
            modal.onBox(question, c.answer);
        const qsizetype before = modal.boxes().size();
        EXPECT_EQ(page.ConfirmVertexFile(), c.result) << c.answer;
        EXPECT_EQ(page.m_writeMode, c.writeMode) << c.answer;
        EXPECT_EQ(modal.boxes().size() - before, c.answer != 0 ? 1 : 0);
    }
    KxZtoPolarPage7 chosen;
    chosen.m_method = 3;
    chosen.m_createVertex = 1;
    chosen.m_vertexPath = path;
    chosen.m_fileChosen = 1;
    EXPECT_EQ(chosen.ConfirmVertexFile(), 1) << "a file chosen in the file dialog was asked about there";
}
} // namespace
