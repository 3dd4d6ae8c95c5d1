// The receiver and office baseline formats converted as the user converts them: copies of the fixtures of
// data/gpsformats through the option dialog of their type, driven offscreen (the week of a POS file, the date of a
// GeoNAP solution, the Leica point kind and the Trimble point file chosen in it), into 8-files equal to the golden
// files beside the fixtures (the line naming the time of writing aside). Times in UTC, as the golden files were
// written. The GePoS dialog gives every file a date, while its golden file holds a file without one: that
// conversion is compared without the dialog only.

#include "KxGpsReaderTestSupport.h"
#include "KxObsListFiles.h"
#include "gps/KxGpsGeoTracerReader.h"
#include "gps/KxGpsListingReader.h"
#include "gps/KxGpsOfficeReader.h"
#include "gps/KxGpsSolutionReader.h"
#include "gps/ui/KxGeoPosTo8Dialog.h"
#include "gps/ui/KxGpsFormatDialog.h"
#include "gps/ui/KxGpsReformat.h"
#include "gps/ui/KxLeicaTo8Dialog.h"
#include "gps/ui/KxTrimbleTo8Dialog.h"
#include "gps/ui/KxZeissTo8Dialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFileInfo>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

namespace kxgpsdialogconverttest
{
using namespace kxgpsreadertest;

/// The zone of the process set to UTC while the test runs.
class Utc
{
public:
    Utc()
    {
        const char* zone = std::getenv("TZ");
        m_had = zone != nullptr;
        if (m_had) m_zone = zone;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~Utc()
    {
        if (m_had)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_zone;
};

/// The 8-file's lines without the one that names the time of writing.
QStringList Lines8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeIf([](const QString& line) { return line.contains(QStringLiteral(" erzeugt.")); });
    return lines;
}

/// Sets column 1 of the list rows of the dialog the probe shows.
template <class D> void SetColumn(kxw::test::UiProbe& d, const QStringList& texts)
{
    auto* dialog = dynamic_cast<D*>(d.dialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetList(), nullptr);
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (!texts[i].isEmpty()) dialog->GetList()->SetItemText(static_cast<int>(i), 1, texts[i]);
}

QString DateText(double day)
{
    KxTime time;
    time.SetTime(day, 0);
    return time.FormatDate();
}

struct Case
{
    const char* golden;
    unsigned type;
    QStringList fixtures; ///< the first the source, the others copied beside it (or further sources)
    qsizetype sources;
    unsigned templateId;
    std::function<void(kxw::test::UiProbe&)> choose;
    /// The rovers of a station follow the program's name rule, which the installed settings give; the golden file
    /// was written under the rule without settings, which orders a name beginning with a digit otherwise.
    bool anyRoverOrder = false;
};

class KxGpsDialogConvertTest : public KxObsListFiles
{
protected:
    /// The lines of the 8-file the dialog's conversion wrote beside copies of the fixtures in a folder of their
    /// own; empty when it failed.
    static QStringList Convert(const Case& c)
    {
        QTemporaryDir folder;
        QStringList files;
        for (const QString& fixture : c.fixtures) {
            const QString copy = folder.filePath(QFileInfo(fixture).fileName());
            if (!QFile::copy(fixture, copy)) return {};
            files.push_back(copy);
        }
        files = files.mid(0, c.sources);
        kxw::test::ModalDriver modal;
        modal.onModal(c.templateId, [&](kxw::test::UiProbe& d) {
            if (c.choose) c.choose(d);
            d.click(IDOK);
        });
        KxRecordingFeedback feedback;
        QString target;
        const bool converted = KxGpsReformat::Run(c.type, files, nullptr, feedback, nullptr, target);
        EXPECT_EQ(modal.dialogs(), QList<unsigned>{c.templateId}) << c.golden << ": its dialog ran once";
        EXPECT_TRUE(target.startsWith(folder.path())) << c.golden << ": written beside the source";
        return converted ? Lines8(target) : QStringList();
    }
};
} // namespace kxgpsdialogconverttest

using kxgpsdialogconverttest::KxGpsDialogConvertTest;

TEST_F(KxGpsDialogConvertTest, EveryFormatConvertsThroughItsDialogIntoItsGolden8File)
{
    using namespace kxgpsdialogconverttest;
    Utc utc;
    const unsigned common = KxGpsFormatDialog::kTemplateId;
    const double day = Day(2024, 3, 15);
    const Case cases[] = {
        {"geotracer_pos.8",
         KxGpsGeoTracerReader::kPosType,
         {Fixture("geotracer.pos"), Fixture("geotracer.EVT")},
         1,
         KxGeoPosTo8Dialog::kTemplateId,
         [](kxw::test::UiProbe& d) { SetColumn<KxGeoPosTo8Dialog>(d, {QStringLiteral("2306")}); },
         true},
        {"geogenius.8", KxGpsGeoTracerReader::kListingType, {Fixture("geogenius.ttc")}, 1, common, nullptr},
        {"geonap.8",
         KxGpsSolutionReader::kGeoNap,
         {Fixture("geonap.sol")},
         1,
         KxZeissTo8Dialog::kTemplateId,
         [day](kxw::test::UiProbe& d) { SetColumn<KxZeissTo8Dialog>(d, {DateText(day)}); }},
        {"leica.8",
         KxGpsSolutionReader::kLeica,
         {Fixture("leica.asc")},
         1,
         KxLeicaTo8Dialog::kTemplateId,
         [](kxw::test::UiProbe& d) {
             const qsizetype second =
                 d.comboItems(KxLeicaTo8Dialog::kPointKind).indexOf(QStringLiteral("Von Info 2 (@2)"));
             ASSERT_GT(second, 0);
             d.select(KxLeicaTo8Dialog::kPointKind, static_cast<int>(second));
         }},
        {"sercel.8", KxGpsListingReader::kSercel, {Fixture("sercel.txt")}, 1, common, nullptr},
        {"topcon_ts.8", KxGpsListingReader::kTopcon, {Fixture("topcon.ts1")}, 1, common, nullptr},
        {"trimble_report.8",
         KxGpsOfficeReader::kTrimbleReport,
         {Fixture("trimble_report.txt")},
         1,
         KxTrimbleTo8Dialog::kTemplateId,
         [](kxw::test::UiProbe& d) { d.type(KxTrimbleTo8Dialog::kPointFile, Fixture("trimble_points.txt")); }},
        {"tbc.8", KxGpsOfficeReader::kBusinessCenter, {Fixture("tbc.asc")}, 1, common, nullptr},
        {"ashtech.8", KxGpsListingReader::kAshtech, {Fixture("ashtech.v")}, 1, common, nullptr},
        {"topcon_tvf.8", KxGpsOfficeReader::kTopconVector, {Fixture("topcon.tvf")}, 1, common, nullptr},
        {"wasoft.8", KxGpsListingReader::kWa1, {Fixture("wasoft.ext")}, 1, common, nullptr},
    };
    for (const Case& c : cases) {
        QStringList written = Convert(c);
        ASSERT_FALSE(written.isEmpty()) << c.golden;
        QStringList golden = Lines8(Fixture(c.golden));
        if (c.anyRoverOrder) {
            written.sort();
            golden.sort();
        }
        ASSERT_FALSE(golden.isEmpty()) << c.golden;
        EXPECT_EQ(written, golden) << c.golden;
    }
}
