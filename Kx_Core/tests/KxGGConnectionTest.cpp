// The connection to GEOgraf's library: its folder from the installation entry (the 32-bit view, a trailing
// separator, the ".x64" sibling), its loading through the loader double and initialisation, and the messages of a
// missing installation, a missing library and a build below 3758.

#include "geograf/GGFUNCTIONS.h"

#include "testsupport/KxGGLibraryDouble.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxggconnectiontest
{
// Checks how a GEOgraf installation is found, loaded and judged, with a loader double in place of
// the real library. The double is told which files exist, which version the library reports and
// which entries it lacks; the check then either passes with the library loaded or leaves one
// message. The function table is shared by the whole program, so the fixture puts the loader in
// before a test and afterwards takes it out and unloads the table.
class KxGGConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override { GGFUNCTIONS::SetLoader(&loader); }
    void TearDown() override
    {
        // The loader is a member of the fixture and dies with it, so the shared pointer must not
        // keep its address.
        GGFUNCTIONS::SetLoader(nullptr);
        GGFUNCTIONS::Table().Unload();
    }

    KxGGLoaderDouble loader;
};

TEST_F(KxGGConnectionTest, TheCheckSaysWhyGEOgrafCannotBeUsed)
{
    const QString native = QStringLiteral("HEY_LOCAL_MACHINE\\SOFTWARE\\HHK Datentechnik\\GEOgraf\\Path");
    const QString wow = QStringLiteral("HEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\HHK Datentechnik\\GEOgraf\\Path");
    // An installation holds two paths, first the one of the native key, then the one of the 32-bit
    // view. An empty message stands for a check that has to pass.
    struct Case
    {
        KxGGInstallation installation;
        QStringList files;
        QString version;
        bool withVersion;
        QString message;
        /// An entry the library lacks besides the version's.
        QString missing = {};
    };
    const QString lib = QStringLiteral("/opt/gg/GEOGRAFR.dll");
    // Build 3758 passes and 3757 does not. A version without a bracketed number, or with the
    // bracket in front of the name, is refused with the same message. A library that lacks an
    // entry is reported like a file that was not found.
    const Case cases[] = {
        {{}, {lib}, QStringLiteral("GEOgraf 8.1 (3758)"), true,
         QString::fromUtf8("GEOgraf ist auf Ihrem Rechner anscheinend nicht installiert, da der Registry-Eintrag ") +
             native + QStringLiteral(" fehlt.")},
        {{QString(), QStringLiteral("/opt/gg")}, {}, QStringLiteral("GEOgraf 8.1 (3758)"), true,
         QStringLiteral("Die Datei GEOgrafR.DLL wurde im Verzeichnis /opt/gg (Registry-Eintrag: ") + wow +
             QStringLiteral(") nicht gefunden.")},
        {{QStringLiteral("/opt/gg"), {}}, {lib}, QStringLiteral("GEOgraf 8.1 (3758)"), false,
         QStringLiteral("Die Datei GEOgrafR.DLL wurde im Verzeichnis /opt/gg (Registry-Eintrag: ") + native},
        {{QStringLiteral("/opt/gg"), {}}, {lib}, QStringLiteral("GEOgraf 8.1 (3758)"), true,
         QStringLiteral("Die Datei GEOgrafR.DLL wurde im Verzeichnis /opt/gg (Registry-Eintrag: ") + native,
         QStringLiteral("gg_putlin")},
        {{QStringLiteral("/opt/gg"), {}}, {lib}, QStringLiteral("GEOgraf 8.1 (3757)"), true,
         QString::fromUtf8("Die GEOgraf-Version GEOgraf 8.1 (3757) auf Ihrem Rechner ist zu alt (Buildnummer muss "
                           "größer als 3758 sein).")},
        {{QStringLiteral("/opt/gg"), {}}, {lib}, QStringLiteral("GEOgraf 8.1"), true,
         QStringLiteral("Die GEOgraf-Version GEOgraf 8.1 auf")},
        {{QStringLiteral("/opt/gg"), {}}, {lib}, QStringLiteral("(3758) GEOgraf"), true,
         QStringLiteral("Die GEOgraf-Version (3758) GEOgraf auf")},
        {{QStringLiteral("/opt/gg"), {}}, {lib}, QStringLiteral("GEOgraf 8.1 (3758)"), true, QString()},
        // only the first run of digits after "(" is the build
        {{QStringLiteral("/opt/gg"), {}}, {lib}, QStringLiteral("GEOgraf (Build 3757) 2024"), true,
         QStringLiteral("Die GEOgraf-Version GEOgraf (Build 3757) 2024 auf")},
    };
    for (const Case& c : cases) {
        loader.files = c.files;
        loader.model.version = c.version;
        // The set is assigned anew for each case, which also drops the entries of the case before;
        // the extra entry may only be inserted after that.
        loader.model.missing = c.withVersion ? QSet<QString>() : QSet<QString>{QStringLiteral("gg_getversionex")};
        if (!c.missing.isEmpty()) loader.model.missing.insert(c.missing);
        KxRecordingFeedback feedback;
        const bool passed = CheckGEOgrafConnection(GGFUNCTIONS::Table(), 7, c.installation, feedback);
        EXPECT_EQ(passed, c.message.isEmpty()) << c.version.toStdString();
        // The last case follows one that passed and left its library loaded, so a failing check
        // also has to drop a library from an earlier call.
        EXPECT_EQ(GGFUNCTIONS::Table().library != nullptr, passed) << "a failed check leaves no library loaded";
        if (c.message.isEmpty()) {
            EXPECT_TRUE(feedback.Messages().isEmpty());
            continue;
        }
        // Stops the test before front() would be called on an empty list.
        ASSERT_EQ(feedback.Messages().size(), 1) << c.message.toStdString();
        // Several cases give only the beginning of the message, so the rest of its wording is not
        // compared.
        EXPECT_TRUE(feedback.Messages().front().startsWith(c.message)) << feedback.Messages().front().toStdString();
        EXPECT_EQ(feedback.Questions().front().question.helpId, GGFUNCTIONS::kHelpId);
    }
}

TEST_F(KxGGConnectionTest, TheFolderPrefersItsX64SiblingAndTheLibraryIsInitialised)
{
    struct Case
    {
        const char* path;
        QStringList files;
        const char* folder;
    };
    // Trailing separators of either kind are cut. The folder ending in ".x64" wins when both hold
    // the library, as in the third case; when only the plain folder holds it, as in the second,
    // the loading falls back to that one.
    const Case cases[] = {
        {"/opt/gg.x64\\", {QStringLiteral("/opt/gg.x64/GEOGRAFR.dll")}, "/opt/gg.x64"},
        {"/opt/gg.x64", {QStringLiteral("/opt/gg/GEOGRAFR.dll")}, "/opt/gg"},
        {"/opt/gg//", {QStringLiteral("/opt/gg.x64/GEOGRAFR.dll"), QStringLiteral("/opt/gg/GEOGRAFR.dll")},
         "/opt/gg.x64"},
    };
    for (const Case& c : cases) {
        loader.files = c.files;
        QString version, entry, folder;
        LoadGEOgrafLibrary(GGFUNCTIONS::Table(), 42, {QString::fromLatin1(c.path), {}}, version, entry, folder);
        EXPECT_EQ(folder, QString::fromLatin1(c.folder)) << c.path;
        ASSERT_NE(GGFUNCTIONS::Table().library, nullptr) << c.path;
        const auto* library = static_cast<const KxGGLibraryDouble*>(GGFUNCTIONS::Table().library.get());
        // The log shows the order of the initialisation: parent, then path, then format. It holds
        // the entries of one load only, so each case gets a fresh library.
        EXPECT_EQ(library->log, QStringList({QStringLiteral("parent 42"),
                                             QStringLiteral("path ") + folder + QStringLiteral("/GEOGRAFR.dll"),
                                             QStringLiteral("format 4")}));
        EXPECT_EQ(version, QStringLiteral("GEOgraf 8.1 (3758)"));
    }
}
} // namespace kxggconnectiontest
