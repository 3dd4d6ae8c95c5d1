// KxCommandLineInfo: flags, positional parameters and the start folders of the two panes, fed through
// the platform's argument walk as a program's start would.

#include "framework/KxCommandLineInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Copies the parsed file list into a QStringList, so that one EXPECT_EQ checks number, order and
// text together and prints both lists when they differ.
QStringList Files(const KxCommandLineInfo& info)
{
    QStringList files;
    for (int64_t i = 0; i < info.m_aFiles.GetSize(); ++i)
        files.append(info.m_aFiles[i]);
    return files;
}

// Parses into a fresh object on each call, so flags and counters of one case cannot reach the
// next.
KxCommandLineInfo Parsed(const QStringList& arguments)
{
    KxCommandLineInfo info;
    info.Parse(arguments);
    return info;
}
} // namespace

TEST(KxCommandLineInfo, PositionalParameters)
{
    // One argument list with the state expected after it. The rows are filled by position, and the
    // last five fields are all strings, so swapping two of them still compiles; keep the order
    // file, macro, output, compare1, compare2.
    struct Case
    {
        const char* name;
        QStringList arguments;
        QStringList files;
        // 0 for plain files, 1 once the second parameter ends in .cer in either case, 2 after the
        // C flag.
        int mode;
        // Counts more than the files list holds. For "/C x.txt y.txt z.txt" it is 4: the flag, the
        // two compare files and z.txt, while files holds z.txt alone. In batch mode out.txt counts
        // too, though it goes to output instead of files. The trace flag adds nothing.
        int params;
        int trace;
        QString file, macro, output, compare1, compare2;
    };
    const Case cases[] = {
        {"three files", {"a.txt", "b.txt", "c.txt"}, {"a.txt", "b.txt", "c.txt"}, 0, 3, 0, "a.txt", "", "", "", ""},
        {"batch mode", {"a.txt", "conv.cer", "out.txt"}, {"a.txt", "conv.cer"}, 1, 3, 0, "a.txt", "conv.cer",
         "out.txt", "", ""},
        {"batch mode, upper case, fourth parameter", {"a.txt", "CONV.Cer", "out.txt", "d.txt"},
         {"a.txt", "CONV.Cer", "d.txt"}, 1, 4, 0, "a.txt", "CONV.Cer", "out.txt", "", ""},
        {".CER only in second place", {"conv.cer", "a.txt", "b.cer"}, {"conv.cer", "a.txt", "b.cer"}, 0, 3, 0,
         "conv.cer", "", "", "", ""},
        {"compare mode", {"/C", "x.txt", "y.txt"}, {}, 2, 3, 0, "", "", "", "x.txt", "y.txt"},
        {"compare mode, lower case, fourth parameter", {"-c", "x.txt", "y.txt", "z.txt"}, {"z.txt"}, 2, 4, 0, "",
         "", "", "x.txt", "y.txt"},
        {"C that is no flag is a file", {"C", "x.txt"}, {"C", "x.txt"}, 0, 2, 0, "C", "", "", "", ""},
        {"trace flag is not counted", {"-t", "a.txt"}, {"a.txt"}, 0, 1, 1, "a.txt", "", "", "", ""},
        {"trace flag after the files", {"a.txt", "conv.cer", "/T"}, {"a.txt", "conv.cer"}, 1, 2, 1, "a.txt",
         "conv.cer", "", "", ""},
        {"absolute path is no flag", {"/tmp/nowhere/a.KX"}, {"/tmp/nowhere/a.KX"}, 0, 1, 0, "/tmp/nowhere/a.KX",
         "", "", "", ""},
        {"nothing", {}, {}, 0, 0, 0, "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const KxCommandLineInfo info = Parsed(c.arguments);
        EXPECT_EQ(Files(info), c.files) << c.name;
        EXPECT_EQ(info.m_nMode, c.mode) << c.name;
        EXPECT_EQ(info.m_nParams, c.params) << c.name;
        EXPECT_EQ(info.m_bTrace, c.trace) << c.name;
        EXPECT_EQ(info.m_strFile, c.file) << c.name;
        EXPECT_EQ(info.m_strMacroFile, c.macro) << c.name;
        EXPECT_EQ(info.m_strOutputFile, c.output) << c.name;
        EXPECT_EQ(info.m_strCompareFile1, c.compare1) << c.name;
        EXPECT_EQ(info.m_strCompareFile2, c.compare2) << c.name;
    }
}

TEST(KxCommandLineInfo, PaneFoldersAndFiles)
{
    QTemporaryDir temp;
    // The blank inside the folder name has to survive, while blanks around the quoted value are
    // dropped.
    const QString folder = temp.path() + QStringLiteral("/left side");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = temp.path() + QStringLiteral("/right/data.txt");
    ASSERT_TRUE(QDir().mkpath(temp.path() + QStringLiteral("/right")));
    {
        // The inner block closes the file before the parse. The file is really created, because
        // this case is about a value that names an existing file and is split into its folder and
        // "data.txt".
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // The left value arrives as two blanks, a quoted path and one more blank, with a slash before
    // the letter; the right one has a dash, a small letter and no quotes. Both spellings must give
    // clean paths.
    const KxCommandLineInfo info =
        Parsed({QStringLiteral("/L=  \"") + folder + QStringLiteral("\" "), QStringLiteral("-r=") + file,
                QStringLiteral("a.txt")});
    EXPECT_EQ(info.m_strLeftFolder, folder);
    // A value that names a folder leaves the file part empty.
    EXPECT_EQ(info.m_strLeftFile, QString());
    EXPECT_EQ(info.m_strRightFolder, temp.path() + QStringLiteral("/right"));
    EXPECT_EQ(info.m_strRightFile, QStringLiteral("data.txt"));
    EXPECT_EQ(info.m_nParams, 1);  // "L=" and "R=" are not counted
    EXPECT_EQ(Files(info), QStringList{QStringLiteral("a.txt")});

    // A value ending with a separator is a folder even when it does not exist.
    const KxCommandLineInfo missing = Parsed({QStringLiteral("/R=/nowhere/at all/")});
    // The closing separator is kept here, whereas the folder split off from a file path above has
    // none.
    EXPECT_EQ(missing.m_strRightFolder, QStringLiteral("/nowhere/at all/"));
    EXPECT_EQ(missing.m_strRightFile, QString());
}

TEST(KxCommandLineInfo, FrameworkParametersStay)
{
    // The trace flag stands last on purpose: it must neither replace the file name nor disturb the
    // open command.
    const KxCommandLineInfo open = Parsed({QStringLiteral("a.KX"), QStringLiteral("/T")});
    EXPECT_EQ(open.m_strFileName, QStringLiteral("a.KX"));
    EXPECT_EQ(open.m_nShellCommand, kxw::CmdLineInfo::FileOpen);

    // With a flag but no file the start counts as a new document, so the flag must not be taken
    // for a file name.
    const KxCommandLineInfo none = Parsed({QStringLiteral("-t")});
    EXPECT_EQ(none.m_nShellCommand, kxw::CmdLineInfo::FileNew);

    // The four values after the flag are told apart by position alone: file, printer, driver,
    // port.
    const KxCommandLineInfo printTo = Parsed({QStringLiteral("/pt"), QStringLiteral("a.KX"), QStringLiteral("Laser"),
                                              QStringLiteral("drv"), QStringLiteral("LPT1")});
    EXPECT_EQ(printTo.m_nShellCommand, kxw::CmdLineInfo::FilePrintTo);
    EXPECT_EQ(printTo.m_strFileName, QStringLiteral("a.KX"));
    EXPECT_EQ(printTo.m_strPrinterName, QStringLiteral("Laser"));
    EXPECT_EQ(printTo.m_strDriverName, QStringLiteral("drv"));
    EXPECT_EQ(printTo.m_strPortName, QStringLiteral("LPT1"));

    // The two registration switches are given in mixed and in small letters, and both must be
    // recognised.
    EXPECT_EQ(Parsed({QStringLiteral("/RegServer")}).m_nShellCommand, kxw::CmdLineInfo::AppRegister);
    EXPECT_EQ(Parsed({QStringLiteral("/unregister")}).m_nShellCommand, kxw::CmdLineInfo::AppUnregister);
    EXPECT_EQ(Parsed({QStringLiteral("/P"), QStringLiteral("a.KX")}).m_nShellCommand,
              kxw::CmdLineInfo::FileOpen);  // the shell's verbs keep their case
}
