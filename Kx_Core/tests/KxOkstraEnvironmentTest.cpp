// KxOkstra's environment over the class library's double: the resources folder and the traces of InitOklabi, the
// library's exception shown as 8000, the schema versions of a schema folder, the input converters with their
// version check and schema location, versions and the enumerators over a data set.

#include "okstra/KxOkstra.h"

#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"
#include "okstra/OklabiAusnahme.h"
#include "okstra/OklabiEingabe.h"
#include "okstra/OklabiEingabeKonverter.h"
#include "okstra/OklabiEnumerator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace
{
using ConverterHandle = std::unique_ptr<Oklabi::EingabeKonverter, void (*)(Oklabi::EingabeKonverter*)>;

// Puts the raw pointer of CreateInputConverter into a handle that ends it with Vernichte, the
// library's own way of release, and not with delete. An exception passes through before a handle
// exists.
ConverterHandle OkstraEnvironmentConverter(Oklabi::Eingabe& input, unsigned kind, int minMajor, int minMinor)
{
    return ConverterHandle(KxOkstra::CreateInputConverter(&input, kind, minMajor, minMinor),
                           [](Oklabi::EingabeKonverter* c) {
                               if (c) c->Vernichte();
                           });
}

// An empty result means the call went through. Only std::runtime_error is turned into text;
// another exception leaves this function and fails the test.
QString OkstraEnvironmentError(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::runtime_error& failure) {
        return QString::fromUtf8(failure.what());
    }
    return QString();
}

// The double has to exist before InitOklabi runs, as the function takes no library argument and
// works on the one in place.
TEST(KxOkstraEnvironmentTest, InitSetsTheResourcesFolderAndTracesTheLibrary)
{
    KxOklabiDouble library;
    // Each setting returns in a trace line below: 24 and 23 in the first, 25 and 26 in the third
    // and 8 in the fourth. Setting 12 is not given here because InitOklabi sets it.
    library.settings = {{23, QStringLiteral("01.02.2020")}, {24, QStringLiteral("2.2.1")},
                        {25, QStringLiteral("7")},          {26, QStringLiteral("OKSTRA-DB")},
                        {8, QStringLiteral("/fb/")}};
    KxRecordingTrace trace;
    KxRecordingFeedback feedback;
    EXPECT_TRUE(KxOkstra::InitOklabi(QStringLiteral("/daten/"), feedback));
    // The folder name is appended without a separator, so the argument has to end with a slash:
    // "/daten/" gives "/daten/OKSTRA".
    EXPECT_EQ(library.settingsSet, QStringList{QStringLiteral("12=/daten/OKSTRA")});
    EXPECT_EQ(trace.Lines(), (QStringList{
                                 QStringLiteral("KxOkstr::InitOklabi() - Oklabi-Version: 2.2.1 from 01.02.2020"),
                                 QStringLiteral("KxOkstr::InitOklabi() - Resources: /daten/OKSTRA"),
                                 QStringLiteral("KxOkstr::InitOklabi() - SchemaDB Version: 7 Name: OKSTRA-DB"),
                                 QStringLiteral("KxOkstr::InitOklabi() - Feature tables: /fb/"),
                             }));
    EXPECT_TRUE(feedback.Questions().isEmpty());

    trace.SetOn(false);
    EXPECT_TRUE(KxOkstra::InitOklabi(QStringLiteral("/anders/"), feedback)) << "it may run again";
    EXPECT_EQ(library.settings[12], QStringLiteral("/anders/OKSTRA"));
    // Still the four lines of the first call, although the second call did its work and changed
    // setting 12.
    EXPECT_EQ(trace.Lines().size(), 4) << "no traces with tracing off";
}

// The library's text "Lizenz fehlt" has to reach both the user's message and the trace, and the
// exception must not leave InitOklabi.
TEST(KxOkstraEnvironmentTest, TheLibrarysExceptionIsShownAsMessage8000AndInitFails)
{
    KxOklabiDouble library;
    library.fail = KxOklabiDouble::ThrowsAusnahme(QStringLiteral("Lizenz fehlt"));
    KxRecordingTrace trace;
    KxRecordingFeedback feedback;
    EXPECT_FALSE(KxOkstra::InitOklabi(QStringLiteral("/daten/"), feedback));
    // Fatal, because the next line takes the first question.
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions()[0].question;
    EXPECT_EQ(question.module, QStringLiteral("Okstra"));
    EXPECT_EQ(question.textId, 8000u);
    EXPECT_EQ(question.picture, 1090u);
    EXPECT_EQ(question.flags, 10u);
    EXPECT_EQ(question.helpId, 0u);
    EXPECT_EQ(question.Message(),
              QStringLiteral("Ausnahme in der Oklabi: Lizenz fehlt\n\nDie Dateioperation wird abgebrochen."));
    // The whole trace is compared, so none of the four lines of a successful start may appear.
    EXPECT_EQ(trace.Lines(),
              QStringList{QStringLiteral("KxOkstra::InitOklabi() - Oklabi::Ausnahme Exception -Lizenz fehlt-")});
}

// No double is constructed here. The caller learns of the failure by the result alone, unlike the
// exception case, which also asks the user.
TEST(KxOkstraEnvironmentTest, WithoutALibraryInitFailsSilently)
{
    KxRecordingFeedback feedback;
    EXPECT_FALSE(KxOkstra::InitOklabi(QStringLiteral("/daten/"), feedback));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// The dot goes in after the first digit: "1010" becomes "1.010" and "10101" becomes "1.0101".
// "neu" and "1.5" are not pure digits and are passed over, which leaves 2.
TEST(KxOkstraEnvironmentTest, SchemaVersionsAreTheNumberedFoldersOfTheSchemaFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    for (const char* name : {"1010", "10101", "neu", "1.5"}) ASSERT_TRUE(QDir(root.path()).mkdir(QString::fromLatin1(name)));
    QFile plain(root.filePath(QStringLiteral("2017")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly)) << "a file of a numbered name is no schema folder";
    plain.close();
    KxOklabiDouble library;
    library.settings[0] = root.path();
    // The entry "alt" shows that the list is replaced and not added to.
    QStringList versions{QStringLiteral("alt")};
    EXPECT_EQ(KxOkstra::LoadXMLSchemaVersions(versions), 2);
    // Sorted because the test does not rely on the order in which the folders are found.
    versions.sort();
    EXPECT_EQ(versions, (QStringList{QStringLiteral("1.010"), QStringLiteral("1.0101")}));

    // A folder that does not exist gives 0 and also empties the list, which still held the two
    // versions from above.
    library.settings[0] = root.filePath(QStringLiteral("fehlt"));
    EXPECT_EQ(KxOkstra::LoadXMLSchemaVersions(versions), 0);
    EXPECT_TRUE(versions.isEmpty());
}

TEST(KxOkstraEnvironmentTest, ConvertersCheckTheMinimumVersion)
{
    struct Case
    {
        int major, minor;
        bool passes;
    };
    // The minimum is 1.7, compared by major first and then by minor as a number: 2.0 passes in
    // spite of its minor 0, 0.9 fails in spite of its 9, and 1.14 passes because 14 is more than
    // 7.
    const Case cases[] = {{1, 7, true}, {1, 6, false}, {0, 9, false}, {2, 0, true}, {1, 14, true}};
    for (const Case& c : cases) {
        KxOklabiDouble library;
        const QString path = QStringLiteral("/in/a.xml");
        library.AddInput(path, Oklabi::Version(c.major, c.minor));
        Oklabi::Eingabe input(path);
        const QString version = Oklabi::Version(c.major, c.minor).GibText(false);
        // The handle is dropped at once, since only the error text matters here.
        const QString error = OkstraEnvironmentError([&] { OkstraEnvironmentConverter(input, 1, 1, 7); });
        const QString expected =
            c.passes ? QString() : QStringLiteral("Die OKSTRA-Version %1 wird nicht unterstützt!").arg(version);
        EXPECT_EQ(error, expected) << version.toStdString();
    }
}

// Version 1.9 has the digits "1009" in the namespace but the folder "10094", and 1.10 has "1010"
// and "10101", so the one cannot be derived from the other. For 1.14 both are "1014".
TEST(KxOkstraEnvironmentTest, XmlConvertersGetTheSchemaLocationOfTheirVersion)
{
    struct Case
    {
        int minor;
        const char* folder;
        const char* digits;
    };
    const Case cases[] = {{9, "10094", "1009"}, {10, "10101", "1010"}, {14, "1014", "1014"}};
    for (const Case& c : cases) {
        KxOklabiDouble library;
        // The space is there on purpose: a schema location is a list separated by blanks, so a
        // blank inside the path has to be written as %20.
        library.settings[0] = QStringLiteral("/opt/okstra schemas");
        const QString path = QStringLiteral("/in/a b.xml");
        KxOklabiDouble::Input& described = library.AddInput(path, Oklabi::Version(1, c.minor));
        Oklabi::Eingabe input(path);
        ConverterHandle converter = OkstraEnvironmentConverter(input, 1, 1, 7);
        ASSERT_NE(converter, nullptr);
        // QString::arg reads %20 as place marker 20. The two arguments fill the lowest markers, %1
        // and %2, so it stays as it is; a third argument would replace it.
        EXPECT_EQ(described.locations,
                  QStringList{QStringLiteral("http://schema.okstra.de/%1/okstra /opt/okstra%20schemas/%2/okstra.xsd")
                                  .arg(QString::fromLatin1(c.digits), QString::fromLatin1(c.folder))});
        EXPECT_EQ(library.converters, QStringList{QStringLiteral("XML")});
    }
}

// Kind 0 makes a CTE converter and sets no location even though a schema folder is known.
TEST(KxOkstraEnvironmentTest, CteConvertersGetNoLocationAndOtherKindsFail)
{
    KxOklabiDouble library;
    library.settings[0] = QStringLiteral("/opt/schemas");
    const QString path = QStringLiteral("/in/a.cte");
    KxOklabiDouble::Input& described = library.AddInput(path, Oklabi::Version(1, 13));
    Oklabi::Eingabe input(path);
    EXPECT_NE(OkstraEnvironmentConverter(input, 0, 1, 7), nullptr);
    EXPECT_TRUE(described.locations.isEmpty());
    EXPECT_EQ(library.converters, QStringList{QStringLiteral("CTE")});

    EXPECT_EQ(OkstraEnvironmentError([&] { OkstraEnvironmentConverter(input, 2, 1, 7); }),
              QStringLiteral("KxOkstra::CreateInputConverter() failed"));
    // The list of created converters still holds just the CTE one, so an unknown kind is turned
    // down before the library is asked.
    EXPECT_EQ(library.converters.size(), 1) << "kind 2 creates nothing";
    // This path was never added to the double, so the library cannot describe the input; the error
    // text is the same as for a wrong kind.
    Oklabi::Eingabe unknown(QStringLiteral("/in/fehlt.xml"));
    EXPECT_EQ(OkstraEnvironmentError([&] { OkstraEnvironmentConverter(unknown, 1, 1, 7); }),
              QStringLiteral("KxOkstra::CreateInputConverter() failed"));
}

TEST(KxOkstraEnvironmentTest, VersionsOfConvertersAndDataSets)
{
    KxOklabiDouble library;
    const QString path = QStringLiteral("/in/a.xml");
    library.AddInput(path, Oklabi::Version(2, 17), Oklabi::FblVersion(2, 17, QStringLiteral("Alle")));
    Oklabi::Eingabe input(path);
    ConverterHandle converter = OkstraEnvironmentConverter(input, 1, 1, 7);
    int major = 0;
    int minor = 0;
    QString text;
    EXPECT_TRUE(KxOkstra::GetVersion(converter.get(), &major, &minor, text));
    EXPECT_EQ(major, 2);
    EXPECT_EQ(minor, 17);
    // The minor number is filled up to three digits in the text, while the number itself stays 17.
    EXPECT_EQ(text, QStringLiteral("2.017"));
    EXPECT_TRUE(KxOkstra::GetFblVersion(converter.get(), &major, &minor, text));
    // For the feature meaning list the text is the list's name alone; its version comes back in
    // the two numbers.
    EXPECT_EQ(text, QStringLiteral("Alle"));

    // The data set has another version than the converter, so values left over from the calls
    // above cannot satisfy the checks.
    KxOklabiDoubleData data(library, Oklabi::Version(1, 14));
    EXPECT_TRUE(KxOkstra::GetVersion(&data, &major, &minor, text));
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 14);
    EXPECT_EQ(text, QStringLiteral("1.014"));
}

TEST(KxOkstraEnvironmentTest, DataSetEnumeratorsWalkOneTypeOrEveryObject)
{
    KxOklabiDouble library;
    KxOklabiDoubleData data(library, Oklabi::Version(2, 17));
    Oklabi::Fachobjekt* a = data.Add(QStringLiteral("Baum"));
    Oklabi::Fachobjekt* b = data.Add(QStringLiteral("Punkt"));
    Oklabi::Fachobjekt* c = data.Add(QStringLiteral("Baum"));
    // Erstes has to set the enumerator on the first object before IstAmEnde and GibObjekt are
    // used, and Vernichte ends it after the loop. An empty type stands for all objects, in the
    // order they were added.
    const auto walk = [&](const QString& type) {
        std::vector<Oklabi::Fachobjekt*> seen;
        Oklabi::Enumerator* e = KxOkstra::GetEnumerator(&data, type);
        for (e->Erstes(); !e->IstAmEnde(); e->Naechstes()) seen.push_back(e->GibObjekt());
        e->Vernichte();
        return seen;
    };
    EXPECT_EQ(walk(QString()), (std::vector<Oklabi::Fachobjekt*>{a, b, c}));
    EXPECT_EQ(walk(QStringLiteral("Baum")), (std::vector<Oklabi::Fachobjekt*>{a, c}));
    // A type the catalogue knows but the data set lacks gives an empty walk; only an unknown name
    // such as "Baume" throws.
    EXPECT_TRUE(walk(QStringLiteral("Beschriftung")).empty());
    EXPECT_THROW(walk(QStringLiteral("Baume")), Oklabi::Ausnahme) << "a type outside the catalogue";
}
} // namespace
