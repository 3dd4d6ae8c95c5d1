// User-defined formats of the file-type registry: loading and cleaning the collections "UserCorFile"
// and "UserGeoFile" of the user's settings file, the new-format template, adding a format and how
// the user formats join the category lists.

#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "stdfile/KxStdType.h"
#include "stdfile/KxUniCorFile.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "utilities/KxStrings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
constexpr char16_t kSepUserFormats = 0x7F;

/// A descriptor of `fields` fields named `name` with wildcards and filter description (fields 4 and 5)
/// and `separators` as field 1; the other fields hold their number.
QString Descriptor(const QString& name, int fields, const QString& separators = QStringLiteral(";"))
{
    QStringList parts;
    for (int i = 0; i < fields; ++i)
        parts << QString::number(i);
    parts[0] = name;
    if (fields > 1)
        parts[1] = separators;
    if (fields > 5) {
        parts[4] = QStringLiteral("*.") + name;
        parts[5] = name + QStringLiteral(" (*.") + name + u')';
    }
    return parts.join(kSepUserFormats);
}

class KxUserFormatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        root = temp.path() + QLatin1Char('/');
        kxtest::InstallUnder(app, root);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    QString UserFile() const { return root + QStringLiteral("usr/KxUser.INI"); }

    /// Writes the user's settings file with the collections.
    void Store(const QStringList& columnFormats, const QStringList& geoFormats = {})
    {
        QByteArray text("\xEF\xBB\xBF");
        const auto section = [&text](const char* name, const QStringList& entries) {
            if (entries.isEmpty())
                return;
            text += QByteArray("[") + name + "]\r\nCOUNT=" + QByteArray::number(entries.size()) + "\r\n";
            for (int i = 0; i < entries.size(); ++i)
                text += "File" + QByteArray::number(i + 1) + "=" + entries[i].toUtf8() + "\r\n";
        };
        section("UserCorFile", columnFormats);
        section("UserGeoFile", geoFormats);
        kxtest::WriteFile(UserFile(), text);
    }

    QTemporaryDir temp;
    QString root;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxStdType registry{&app};
};

TEST_F(KxUserFormatsTest, WithoutStoredFormatsTheTemplateIsTheConvertedMessage)
{
    EXPECT_EQ(registry.GetUserCount(), 0);
    EXPECT_EQ(registry.GetUserGeoCount(), 0);
    const QString expected = QString::fromUtf16(u"Mein Format (neu)\x7F \x7F" "1.0\x7F" "1.0\x7F*.?*\x7F"
                                                u"Neues Format (*.?*)\x7F\x7F|||||||||||\x7F\x7F\x7F|||||||||||"
                                                u"\x7F\x7F\x7F|||||||||||\x7F\x7F ");
    EXPECT_EQ(registry.GetUserFormat(200), expected);
    EXPECT_EQ(registry.GetUserGeoFormat(500), expected);
    EXPECT_EQ(StrCountOf(expected, kSepUserFormats), 15);
    EXPECT_EQ(registry.GetUserFormat(201), QString());  // beyond the template
}

TEST_F(KxUserFormatsTest, LoadingDropsUnusableColumnFormatsAndMendsEuroSigns)
{
    QString withEuro = Descriptor(QStringLiteral("E_EURO"), 17);
    withEuro[withEuro.indexOf(u';')] = QChar(0x20AC);
    QString noWildcards = Descriptor(QStringLiteral("C_NOWILD"), 16);
    StrSetPart(noWildcards, 4, QString(), kSepUserFormats);
    QString noFilter = Descriptor(QStringLiteral("D_NOFILTER"), 16);
    StrSetPart(noFilter, 5, QString(), kSepUserFormats);
    Store({Descriptor(QStringLiteral("A_GOOD"), 16), Descriptor(QStringLiteral("B_SHORT"), 15), noWildcards, noFilter,
           withEuro});

    ASSERT_EQ(registry.GetUserCount(), 2);
    EXPECT_EQ(registry.GetUserFormat(200), Descriptor(QStringLiteral("A_GOOD"), 16));
    QString mended = withEuro;
    mended.replace(QChar(0x20AC), QChar(0x80));
    EXPECT_EQ(registry.GetUserFormat(201), mended);
    EXPECT_EQ(registry.GetUserLinCount(), 1);  // 16 separators: lines; 15: none
    // The collection itself is not changed by loading.
    EXPECT_TRUE(kxtest::ReadAll(UserFile()).contains("B_SHORT"));
}

TEST_F(KxUserFormatsTest, TemplateAfterStoredFormatsTakesTheSeparatorsOfTheLastOne)
{
    Store({Descriptor(QStringLiteral("A"), 16, QStringLiteral(",")), Descriptor(QStringLiteral("B"), 16, QStringLiteral("\t"))});
    ASSERT_EQ(registry.GetUserCount(), 2);
    const QString tmpl = registry.GetUserFormat(202);
    EXPECT_EQ(tmpl, QString::fromUtf16(u"Mein Format (neu)\x7F\t\x7F" "1.0\x7F" "1.0\x7F*.?*\x7FNeues Format (*.?*)\x7F"
                                       u" \x7F|||||||||||\x7F \x7F \x7F|||||||||||\x7F \x7F \x7F|||||||||||\x7F \x7F"));
    EXPECT_EQ(StrCountOf(tmpl, kSepUserFormats), 15);
}

TEST_F(KxUserFormatsTest, GeographicFormatsAreNotCleaned)
{
    QString geo = Descriptor(QStringLiteral("A_GEO"), 10);
    geo[geo.indexOf(u';')] = QChar(0x20AC);
    Store({}, {geo, Descriptor(QStringLiteral("B_G2"), 3)});
    ASSERT_EQ(registry.GetUserGeoCount(), 2);
    EXPECT_EQ(StrCountOf(registry.GetUserGeoFormat(500), kSepUserFormats), 9);
    EXPECT_EQ(StrPart(registry.GetUserGeoFormat(500), 1, kSepUserFormats), QString(QChar(0x80)));
    EXPECT_EQ(StrPart(registry.GetUserGeoFormat(502), 0, kSepUserFormats), QStringLiteral("Mein Format (neu)"));
    EXPECT_EQ(registry.GetTypeCount(3, 0), 9);
    EXPECT_EQ(registry.GetType(7, 3, 0), 500u);
    EXPECT_EQ(registry.GetType(8, 3, 0), 501u);
    EXPECT_EQ(registry.GetType(9, 3, 0), 502u);  // the new-format entry
}

// An empty entry of the geographic collection (a key without a value, or a line "=" behind a lone CR) was
// counted as a format without a descriptor: the lists offered it with an empty name.
TEST_F(KxUserFormatsTest, AnEmptyGeographicEntryIsNoFormat)
{
    const QByteArray entries[] = {"File1=Geo\r\nFile2=\r\n", "File1=Geo\r=\n", "File1=\r\nFile2=Geo\r\n"};
    for (const QByteArray& entry : entries) {
        kxtest::WriteFile(UserFile(), "[UserGeoFile]\r\nCOUNT=2\r\n" + entry);
        KxStdType types(&app);
        ASSERT_EQ(types.GetUserGeoCount(), 1) << entry.toStdString();
        EXPECT_EQ(types.GetUserGeoFormat(500), QStringLiteral("Geo")) << entry.toStdString();
    }
}

TEST_F(KxUserFormatsTest, UserFormatsFollowTheBuiltInTypesOfTheirCategories)
{
    Store({Descriptor(QStringLiteral("A_P1"), 16), Descriptor(QStringLiteral("B_L1"), 19),
           Descriptor(QStringLiteral("C_P2"), 16), Descriptor(QStringLiteral("D_L2"), 17)});
    EXPECT_EQ(registry.GetTypeCount(0, 1), 57);
    EXPECT_EQ(registry.GetType(53, 0, 1), 200u);
    EXPECT_EQ(registry.GetType(56, 0, 1), 203u);
    EXPECT_EQ(registry.GetType(57, 0, 1), 204u);  // the new-format entry
    EXPECT_EQ(registry.GetTypeCount(6, 1), 34);
    EXPECT_EQ(registry.GetType(32, 6, 1), 201u);
    EXPECT_EQ(registry.GetType(33, 6, 1), 203u);
    EXPECT_EQ(registry.GetType(34, 6, 1), 204u);
    EXPECT_EQ(registry.GetDescription(33, 6, 1), QStringLiteral("D_L2"));
    EXPECT_EQ(registry.GetFilterDesc(54, 0, 1), QStringLiteral("B_L1 (*.B_L1)"));
    int index = 0;
    EXPECT_EQ(registry.GetType(QStringLiteral("C_P2 (*.C_P2)"), &index, 0), 202u);
    EXPECT_EQ(index, 55);
}

TEST_F(KxUserFormatsTest, AddedFormatIsSavedAndListedLast)
{
    Store({Descriptor(QStringLiteral("A"), 16), Descriptor(QStringLiteral("B"), 16), Descriptor(QStringLiteral("C"), 16)});
    ASSERT_EQ(registry.GetUserCount(), 3);
    const QString added = Descriptor(QStringLiteral("NEU"), 16, QStringLiteral(" "));
    EXPECT_EQ(registry.AddUserFormat(added, 0), 1);
    EXPECT_TRUE(kxtest::ReadAll(UserFile()).contains(added.toUtf8()));

    ASSERT_EQ(registry.GetUserCount(), 4);
    EXPECT_EQ(registry.GetUserFormat(203), added);
    EXPECT_EQ(StrPart(registry.GetUserFormat(204), 1, kSepUserFormats), QStringLiteral(" "));

    // A second registry (the next session) reads the same.
    KxStdType next(&app);
    EXPECT_EQ(next.GetUserFormat(203), added);
}

TEST_F(KxUserFormatsTest, AddingAKnownFormatKeepsItOnce)
{
    Store({Descriptor(QStringLiteral("A"), 16), Descriptor(QStringLiteral("B"), 16), Descriptor(QStringLiteral("C"), 16)});
    EXPECT_EQ(registry.AddUserFormat(Descriptor(QStringLiteral("A"), 16), 0), 1);
    ASSERT_EQ(registry.GetUserCount(), 3);
    int found = 0;
    for (unsigned type = 200; type < 203; ++type)
        found += registry.GetUserFormat(type) == Descriptor(QStringLiteral("A"), 16);
    EXPECT_EQ(found, 1);
}

TEST_F(KxUserFormatsTest, AddedGeographicFormatIsSaved)
{
    const QString geo = Descriptor(QStringLiteral("GK"), 13);
    EXPECT_EQ(registry.AddUserGeoFormat(geo), 1);
    ASSERT_EQ(registry.GetUserGeoCount(), 1);
    EXPECT_EQ(registry.GetUserGeoFormat(500), geo);
    EXPECT_EQ(registry.GetDescriptor(500), geo);
}

TEST_F(KxUserFormatsTest, FactoryUsesTheStoredDescriptorOfAUserFormat)
{
    // The built-in CSV layout under another name, once as it is and once with a plan factor of zero.
    QString points = registry.GetDescriptor(44);
    StrSetPart(points, 0, QStringLiteral("A_MEIN"), kSepUserFormats);
    QString broken = points;
    StrSetPart(broken, 0, QStringLiteral("B_KAPUTT"), kSepUserFormats);
    StrSetPart(broken, 2, QStringLiteral("0"), kSepUserFormats);
    Store({points, broken});
    ASSERT_EQ(registry.GetUserCount(), 2);

    const QString path = root + QStringLiteral("punkte.txt");
    std::unique_ptr<KxStdFile> file = registry.CreateStdFile(path, 200, nullptr, 0, KxFeedback::Default());
    ASSERT_NE(dynamic_cast<KxUniCorFile*>(file.get()), nullptr);
    EXPECT_EQ(file->GetType(), 200);
    EXPECT_EQ(file->GetFileName(), path);
    EXPECT_TRUE(modal.boxes().isEmpty());

    // Lines asked of a format without a line definition: only the editor could add one.
    modal.onBoxId(1003, 1);
    EXPECT_EQ(registry.CreateStdFile(path, 200, nullptr, 1, KxFeedback::Default()), nullptr);
    // A descriptor the file rejects.
    modal.onBoxId(5592, 1);
    EXPECT_EQ(registry.CreateStdFile(path, 201, nullptr, 0, KxFeedback::Default()), nullptr);
    // The new-format number.
    modal.onBoxId(1003, 1);
    EXPECT_EQ(registry.CreateStdFile(path, 202, nullptr, 0, KxFeedback::Default()), nullptr);
    EXPECT_EQ(modal.boxes().size(), 3);
}

// The line list takes the user formats with a line definition as the user list holds them after every change.
TEST_F(KxUserFormatsTest, TheLineListFollowsAddedAndReloadedFormats)
{
    Store({Descriptor(QStringLiteral("A_P1"), 16), Descriptor(QStringLiteral("B_L1"), 17)});
    ASSERT_EQ(registry.GetTypeCount(6, 1), 33);
    EXPECT_EQ(registry.GetType(32, 6, 1), 201u);
    EXPECT_EQ(registry.GetType(33, 6, 1), 202u);  // the new-format entry
    EXPECT_TRUE(registry.GetFileFilter(6, 0, 1, u'|').endsWith(QStringLiteral("|B_L1 (*.B_L1)|*.B_L1|")));

    // Added last: a line format after the one loaded.
    ASSERT_EQ(registry.AddUserFormat(Descriptor(QStringLiteral("C_L2"), 18), 0), 1);
    EXPECT_EQ(registry.GetUserLinCount(), 2);
    EXPECT_EQ(registry.GetType(33, 6, 1), 202u);
    EXPECT_EQ(registry.GetDescription(33, 6, 1), QStringLiteral("C_L2"));
    EXPECT_EQ(registry.GetType(34, 6, 1), 203u);

    // Loaded again from a file whose only format has no line definition.
    Store({Descriptor(QStringLiteral("D_P2"), 16)});
    registry.FreeUser();
    EXPECT_EQ(registry.GetUserLinCount(), 0);
    EXPECT_EQ(registry.GetType(32, 6, 1), 201u);  // the new-format entry after one user format
    const QString filter = registry.GetFileFilter(6, 0, 1, u'|');
    EXPECT_FALSE(filter.contains(QStringLiteral("_L"))) << filter.toStdString();
}

TEST_F(KxUserFormatsTest, FreedListIsLoadedAgain)
{
    Store({Descriptor(QStringLiteral("A"), 16)});
    ASSERT_EQ(registry.GetUserCount(), 1);
    Store({Descriptor(QStringLiteral("A"), 16), Descriptor(QStringLiteral("B"), 16)});
    EXPECT_EQ(registry.GetUserCount(), 1);  // still the list loaded before
    registry.FreeUser();
    EXPECT_EQ(registry.GetUserCount(), 2);
}
} // namespace
