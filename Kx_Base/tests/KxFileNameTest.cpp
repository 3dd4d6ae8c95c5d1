// File names, paths and filters: KxFileName, KxFileExtension, KxPathName, KxFullName,
// KxFileFilter, IncrementName. Expected values are the design's edge cases, turned into their Linux form
// where a drive path is involved ("C:\data\job\" is "/data/job/" here, see files/KxPathName.h).

#include "files/KxFileExtension.h"
#include "files/KxFileFilter.h"
#include "files/KxFileName.h"
#include "files/KxFolders.h"
#include "files/KxFullName.h"
#include "files/KxPathName.h"
#include "framework/ui/KxWinApp.h"

#include <QDir>

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace
{
// The test sources are UTF-8, so names such as "Höhen (alt).txt" need fromUtf8; a Latin-1
// conversion would split each umlaut into two characters.
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

/// Installs a working-folder provider for the life of the object.
class WorkingFolder
{
public:
    // The setter returns the provider it replaces, and that one is kept for the destructor. Nested
    // objects therefore have to end in the reverse order of their creation, as locals in a scope
    // do.
    explicit WorkingFolder(KxPathName::WorkingFolderProvider provider)
        : m_Previous(KxPathName::SetWorkingFolderProvider(provider))
    {
    }
    // The provider is set through a static call and outlives a single KxPathName. Without this
    // step a later test such as EmptyPathTakesTheApplicationsWorkingFolder would still get
    // "/work/job/" instead of an empty path.
    ~WorkingFolder() { KxPathName::SetWorkingFolderProvider(m_Previous); }

private:
    KxPathName::WorkingFolderProvider m_Previous;
};

// The closing separator matters: the tests expect the folder as "/work/job/" and join a file name
// straight onto it, giving "/work/job/plan.dxf".
QString JobFolder()
{
    return QStringLiteral("/work/job/");
}
} // namespace

// ---- KxFileName -------------------------------------------------------------------------------------

TEST(KxFileName, TakesTheLastComponentOfAPath)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* withoutExtension;
        const char* extension;
    };
    // The name starts after the last separator of either kind, and the extension after the last
    // dot of the name. "archive.tar.gz" therefore splits into "archive.tar" and "gz", and
    // "readme", which has no dot, stays whole.
    const Case cases[] = {
        {"/data/job/plan.dxf", "plan.dxf", "plan", "dxf"},
        {"C:\\data\\job\\plan.dxf", "plan.dxf", "plan", "dxf"}, // Windows form from a data file
        {"plan.dxf", "plan.dxf", "plan", "dxf"},
        {"/data/archive.tar.gz", "archive.tar.gz", "archive.tar", "gz"},
        {"/data/readme", "readme", "readme", ""},
    };
    for (const Case& c : cases)
    {
        KxFileName name(S(c.path));
        // The first argument is a length limit, with 0 for no limit; the second chooses whether
        // the extension is part of the result.
        EXPECT_EQ(name.GetName(0, 1), S(c.name)) << c.path;
        EXPECT_EQ(name.GetName(0, 0), S(c.withoutExtension)) << c.path;
        EXPECT_EQ(name.GetExtension(0), S(c.extension)) << c.path;
    }
    KxFileName plan(QStringLiteral("/data/job/plan.dxf"));
    // With 1 the dot belongs to the extension, with 0 it is left out.
    EXPECT_EQ(plan.GetExtension(1), QStringLiteral(".dxf"));
}

TEST(KxFileName, SetNameResults)
{
    KxFileName name;
    // A null string is refused with 0, as is a name over the limit. The limit is 256 characters:
    // 256 are accepted, 257 are not.
    EXPECT_EQ(name.SetName(QString(), 1), 0);
    EXPECT_EQ(name.SetName(QStringLiteral(""), 1), 0);
    EXPECT_EQ(name.SetName(QString(257, QLatin1Char('a')), 1), 0);
    EXPECT_EQ(name.SetName(QString(256, QLatin1Char('a')), 1), 1);
    // An argument ending with a separator leaves the name as it was.
    EXPECT_EQ(name.SetName(QStringLiteral("/data/plan.dxf"), 1), 1);
    // The result is 1 although nothing is stored, so a caller can't conclude from it that the name
    // has changed. The call before it supplies the name that must survive.
    EXPECT_EQ(name.SetName(QStringLiteral("/data/other/"), 1), 1);
    EXPECT_EQ(name.GetName(0, 1), QStringLiteral("plan.dxf"));
}

TEST(KxFileName, TrimsOnlyWhenNotTrusted)
{
    // With 0 as the second argument blanks go both at the end of the name and before the dot, so
    // "plan .dxf " becomes "plan.dxf". With 1 the text is taken over character by character,
    // blanks included.
    KxFileName untrusted(QStringLiteral("plan .dxf "), 0);
    EXPECT_EQ(untrusted.GetName(0, 1), QStringLiteral("plan.dxf"));
    KxFileName trusted(QStringLiteral("plan .dxf "), 1);
    EXPECT_EQ(trusted.GetName(0, 1), QStringLiteral("plan .dxf "));
    // A final dot with no extension behind it is dropped too, so the stored name is "plan".
    KxFileName trailingDot(QStringLiteral("plan."), 0);
    EXPECT_EQ(trailingDot.GetName(0, 1), QStringLiteral("plan"));
}

TEST(KxFileName, LosesBlankAsterisk)
{
    // The blank and the asterisk go together. An asterisk that is part of a pattern, as in
    // "*.dxf", stays and makes the name a mask.
    KxFileName name(QStringLiteral("plan.dxf *"));
    EXPECT_EQ(name.GetName(0, 1), QStringLiteral("plan.dxf"));
}

TEST(KxFileName, Validity)
{
    // Wildcards, separators, control characters and the characters Windows refuses in names, which
    // Linux would allow: a project holding such a name could not be copied to a share or a Windows machine.
    for (const char* bad : {"a*b", "a?b", "a\tb", "a\x01", "\x1f", "a:b", "a<b", "b>", "a|b", "c:plan.dxf"})
        EXPECT_EQ(KxFileName(S(bad), 0).IsValid(), 0) << bad;
    // Valid: a double quote (as in the design), blanks, umlauts, brackets.
    for (const char* good : {"a\"b.txt", "plan.dxf", "Höhen (alt).txt", "a[1]"})
        EXPECT_EQ(KxFileName(S(good), 0).IsValid(), 1) << good;
    // A trusted name is valid without a check.
    EXPECT_EQ(KxFileName(QStringLiteral("a*b"), 1).IsValid(), 1);
    // An object that was never given a name is not valid, so IsValid also serves as the test for a
    // missing name.
    EXPECT_EQ(KxFileName().IsValid(), 0);
    EXPECT_EQ(KxFileName(QStringLiteral("*.dxf")).IsMask(), 1);
    EXPECT_EQ(KxFileName(QStringLiteral("plan.dxf")).IsMask(), 0);
}

TEST(KxFileName, AbbreviatesByTheFullLength)
{
    // The three dots count towards the limit: with 8, five characters of the name remain and 5 + 3
    // = 8.
    EXPECT_EQ(KxFileName(QStringLiteral("averylongname.txt")).GetName(8, 1), QStringLiteral("avery..."));
    // The full name with its extension decides whether to shorten, even when the extension isn't
    // asked for. "abcdefgh" has 8 characters and would fit into 10, but "abcdefgh.txt" has 12, so
    // the result is seven characters and three dots. With a limit of 12 nothing is cut.
    EXPECT_EQ(KxFileName(QStringLiteral("abcdefgh.txt")).GetName(10, 0), QStringLiteral("abcdefg..."));
    EXPECT_EQ(KxFileName(QStringLiteral("abcdefgh.txt")).GetName(12, 0), QStringLiteral("abcdefgh"));
    EXPECT_EQ(KxFileName(QStringLiteral("abcdefgh.txt")).GetName(12, 1), QStringLiteral("abcdefgh.txt"));
}

TEST(KxFileName, SetExtension)
{
    KxFileName name(QStringLiteral("plan.dxf"));
    // Flag 0 replaces the last extension and flag 1 appends another one. The dot may be given or
    // left out: "bak" and ".old" both end up with exactly one dot.
    EXPECT_EQ(name.SetExtension(QStringLiteral("bak"), 0), 1);
    EXPECT_EQ(name.GetName(0, 1), QStringLiteral("plan.bak"));
    EXPECT_EQ(name.SetExtension(QStringLiteral(".old"), 1), 1);
    EXPECT_EQ(name.GetName(0, 1), QStringLiteral("plan.bak.old"));
    // Replacing by a null extension removes just the last one, so "plan.bak.old" falls back to
    // "plan.bak". These calls build on each other and depend on their order.
    EXPECT_EQ(name.SetExtension(QString(), 0), 1);
    EXPECT_EQ(name.GetName(0, 1), QStringLiteral("plan.bak"));
    EXPECT_EQ(name.SetExtension(QString(257, QLatin1Char('x')), 0), 0);
}

TEST(KxFileName, CompareNamesModeZero)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    // Mode 0 ignores case and is not a plain comparison of character codes: "-" has a lower code
    // than ".", yet "a.txt" comes before "a-b.txt", so that the shorter base name leads. The
    // result is exactly -1, 0 or 1, which the test compares directly.
    const Case cases[] = {
        {"a.txt", "a-b.txt", -1}, {"a.txt", "a_b.txt", -1}, {"a-b.txt", "a.txt", 1}, {"PLAN.DXF", "plan.dxf", 0},
        {"a", "ab", -1},          {"ab", "a", 1},           {"", "", 0},            {"", "a", -1},
        {"a", "", 1},             {"b", "a", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxFileName::CompareNames(S(c.a), S(c.b), 0), c.expected) << c.a << " / " << c.b;
}

TEST(KxFileName, CompareNamesLogicalOrder)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    // Mode 1 compares runs of digits as numbers: 2 is less than 10, so "file2" precedes "file10",
    // where a comparison by character would put "1" before "2". This holds for later runs as well,
    // as in "x100y2" and "x100y10".
    const Case cases[] = {
        {"file2", "file10", -1}, {"file10", "file2", 1}, {"File2", "file2", 0}, {"p9.dat", "p10.dat", -1},
        {"a", "b", -1},          {"x100y2", "x100y10", -1}, {"file", "file1", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxFileName::CompareNames(S(c.a), S(c.b), 1), c.expected) << c.a << " / " << c.b;
    // An unknown mode gives 0 even for different names, so 0 means equality just for a mode that
    // exists.
    EXPECT_EQ(KxFileName::CompareNames(QStringLiteral("a"), QStringLiteral("b"), 7), 0);
}

TEST(KxFileName, CompareAndMatch)
{
    KxFileName plan(QStringLiteral("plan.dxf"));
    // The mode tells what the argument is: 0 a whole name, 1 a name of which the extension counts,
    // 2 a bare extension. Case is ignored in each of them.
    EXPECT_EQ(plan.Compare(QStringLiteral("PLAN.DXF"), 0), 0);
    EXPECT_EQ(plan.Compare(QStringLiteral("DXF"), 2), 0);
    EXPECT_EQ(plan.Compare(QStringLiteral("site.DXF"), 1), 0);
    // 999 stands for the same name apart from case. Otherwise the result here is 5, the length of
    // the common start "plan." of "plan.dxf" and "plan.txt".
    EXPECT_EQ(plan.GetMatch(QStringLiteral("PLAN.DXF")), 999);
    EXPECT_EQ(plan.GetMatch(QStringLiteral("plan.txt")), 5);
    // The mask may be a list, and one matching pattern is enough. "*.*" also takes a name without
    // a dot.
    EXPECT_EQ(KxFileName(QStringLiteral("site.DWG")).MatchMask(QStringLiteral("*.dxf;*.dwg")), 1);
    EXPECT_EQ(KxFileName(QStringLiteral("site.txt")).MatchMask(QStringLiteral("*.dxf, *.dwg")), 0);
    EXPECT_EQ(KxFileName(QStringLiteral("anything")).MatchMask(QStringLiteral("*.*")), 1);
}

TEST(KxFileName, CopyMasks)
{
    struct Case
    {
        const char* mask;
        const char* source;
        const char* target;
    };
    const Case cases[] = {
        {"*.bak", "report.txt", "report.bak"},  {"??x.*", "abc.dat", "abx.dat"},
        {"*.*", "report.txt", "report.txt"},    {"*.*", "readme", "readme"},
        {"*.bak", "readme", "readme.bak"},      {"", "plan.dxf", "plan.dxf"},
        {"copy_*", "plan.dxf", "copy_plan.dxf"}, {"*.*", "/data/job/plan.dxf", "plan.dxf"},
        {"????????x.*", "ab.c", "abx.c"},       {"**.*", "ab.c", "ab.c"},
    };
    for (const Case& c : cases)
    {
        KxFileName name;
        EXPECT_EQ(name.SetCopyMask(S(c.mask)), 1);
        EXPECT_EQ(name.GetCopyName(S(c.source)), S(c.target)) << c.mask << " / " << c.source;
    }
    KxFileName name;
    name.SetCopyMask(QStringLiteral("copy_*"));
    // A mask without a dot is completed with ".*" when it is set; that is how "copy_*" keeps the
    // extension of "plan.dxf". Blanks at the end of a mask are dropped.
    EXPECT_EQ(name.GetCopyMask(), QStringLiteral("copy_*.*"));
    name.SetCopyMask(QStringLiteral("*.bak "));
    EXPECT_EQ(name.GetCopyMask(), QStringLiteral("*.bak"));
    EXPECT_EQ(name.GetCopyName(QString()), QString());
}

TEST(KxFileExtension, StoresAndCompares)
{
    // The dot in the folder "job.v2" must not be taken for the start of an extension, so the
    // folders are cut off first; "/data/job.v2/readme" has none. The extension keeps its case when
    // stored, and Compare ignores it.
    KxFileExtension extension(QStringLiteral("/data/job.v2/plan.DXF"));
    EXPECT_EQ(extension.GetName(), QStringLiteral("DXF"));
    EXPECT_EQ(extension.Compare(QStringLiteral("dxf")), 0);
    // Flag 1 says that the argument is a file name whose extension is to be compared.
    EXPECT_EQ(extension.Compare(QStringLiteral("other.dxf"), 1), 0);
    EXPECT_EQ(KxFileExtension(QStringLiteral("/data/job.v2/readme")).GetName(), QString());
}

// ---- IncrementName ----------------------------------------------------------------------------------

TEST(IncrementName, CountsUpLikeACounter)
{
    struct Case
    {
        const char* before;
        const char* after;
        int result;
    };
    // The size of the result is the number of characters changed, and a minus sign reports that
    // the counter wrapped round. In "P099" both nines become 0 and the 0 becomes 1, so the result
    // is 3; "99" has no place for the carry and gives "00" with -2. A blank serves as a free
    // place: " 9" becomes "10", and in " -99" the sign moves into the blank to make room for the
    // 1. The dot in "A.9" is stepped over and not counted.
    const Case cases[] = {
        {"P099", "P100", 3}, {"ZZ", "AA", -2}, {"A9", "B0", 2}, {" 9", "10", 2}, {" -99", "-100", 4},
        {"a", "b", 1},       {"zz", "aa", -2}, {"A.9", "B.0", 2}, {"99", "00", -2}, {"P1", "P2", 1},
    };
    for (const Case& c : cases)
    {
        QString name = S(c.before);
        // The name is changed in place, so this call has to come before the check of the text.
        EXPECT_EQ(IncrementName(name), c.result) << c.before;
        EXPECT_EQ(name, S(c.after)) << c.before;
    }
    EXPECT_EQ(IsDirSeparator(QLatin1Char('/')), 1);
    EXPECT_EQ(IsDirSeparator(QLatin1Char('\\')), 1);
    EXPECT_EQ(IsDirSeparator(QLatin1Char(':')), 0);
}

// ---- KxPathName -------------------------------------------------------------------------------------

TEST(KxPathName, NormalisesAndCountsLevels)
{
    struct Case
    {
        const char* input;
        const char* normalised;
        int level;
    };
    // The level counts the folders below the root. For a share the root is "//server/share/", so
    // "dir" is level 1. Repeated separators shrink to one except at the start, where two of them
    // mark a share and must stay.
    const Case cases[] = {
        {"/data//job", "/data/job/", 2},
        {"/data/job/", "/data/job/", 2},
        {"\\data\\\\job", "/data/job/", 2},   // Windows separators
        {"/", "/", 0},
        {"/data /job  /", "/data/job/", 2},     // trailing blanks of each folder name
        {"//server/share/dir/", "//server/share/dir/", 1},
        {"\\\\server\\share\\dir\\", "//server/share/dir/", 1},
    };
    for (const Case& c : cases)
    {
        // The last argument says that the text is a folder, so "job" in "/data//job" is kept as a
        // folder although no separator follows it.
        KxPathName path(S(c.input), 0, 1);
        // The arguments are the number of levels, with -1 for the whole path, then whether the
        // closing separator is wanted, then a length limit, with 0 for none.
        EXPECT_EQ(path.GetName(-1, 1, 0), S(c.normalised)) << c.input;
        EXPECT_EQ(path.GetLevel(), c.level) << c.input;
    }
}

TEST(KxPathName, PartsAndRoots)
{
    KxPathName path(QStringLiteral("/data//job"), 0, 1);
    EXPECT_EQ(path.GetName(-1, 1, 0), QStringLiteral("/data/job/"));
    EXPECT_EQ(path.GetLevel(), 2);
    // Parts are numbered from 1, and 0 is the root. A number past the last level gives an empty
    // string, not an error.
    EXPECT_EQ(path.GetPart(1, 0), QStringLiteral("data"));
    EXPECT_EQ(path.GetPart(2, 1), QStringLiteral("job/"));
    EXPECT_EQ(path.GetPart(3, 1), QString());
    EXPECT_EQ(path.GetPart(0, 1), QStringLiteral("/"));
    EXPECT_EQ(path.GetRoot(1), QStringLiteral("/"));
    // The root "/" is nothing but its separator, so without the closing separator an empty string
    // remains.
    EXPECT_EQ(path.GetRoot(0), QString());
    EXPECT_EQ(path.GetPrevPart(1, 1), QStringLiteral("/data/"));
    EXPECT_EQ(path.GetPrevPart(1, 0), QStringLiteral("/data"));
    EXPECT_EQ(path.GetName(1, 1, 0), QStringLiteral("/data/"));
    // More levels than the path has are cut down to those it has: 5 on a path with two levels
    // gives the whole path.
    EXPECT_EQ(path.GetName(5, 0, 0), QStringLiteral("/data/job"));
    EXPECT_EQ(path.IsValid(), 1);

    KxPathName unc(QStringLiteral("//server/share/dir/"), 0, 1);
    EXPECT_EQ(unc.GetLevel(), 1);
    EXPECT_EQ(unc.GetRoot(1), QStringLiteral("//server/share/"));
    EXPECT_EQ(unc.GetPart(1, 0), QStringLiteral("dir"));
    EXPECT_EQ(unc.IsUNC(), 1);
    EXPECT_EQ(unc.IsDrive(), 0);
    EXPECT_EQ(unc.IsValid(), 1);
}

TEST(KxPathName, WindowsDriveFormIsRelativeOnLinux)
{
    // "c:/data//job" is a relative name here: a folder may be called "c:". Normalised, not valid.
    KxPathName path(QStringLiteral("c:/data//job"), 0, 1);
    EXPECT_EQ(path.GetName(-1, 1, 0), QStringLiteral("c:/data/job/"));
    EXPECT_EQ(path.IsValid(), 0);
    EXPECT_EQ(path.IsDrive(), 0);
}

TEST(KxPathName, StaticTests)
{
    struct Case
    {
        const char* text;
        int drive;
        int unc;
    };
    // One separator at the start counts as a drive path here, two equal ones as a share. The two
    // groups exclude each other, and a mixed start such as "/\" belongs to neither.
    const Case cases[] = {
        {"/data", 1, 0}, {"/", 1, 0}, {"\\data", 1, 0}, {"//server/share", 0, 1}, {"\\\\server", 0, 1},
        {"data", 0, 0},  {"", 0, 0},  {"C:\\x", 0, 0},   {"/\\x", 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(KxPathName::IsDrive(S(c.text)), c.drive) << c.text;
        EXPECT_EQ(KxPathName::IsDriveToG(S(c.text)), c.drive) << c.text;
        EXPECT_EQ(KxPathName::IsUNC(S(c.text)), c.unc) << c.text;
    }
}

TEST(KxPathName, SetNameResults)
{
    KxPathName path;
    EXPECT_EQ(path.SetName(QString(), 1, 1), 0);
    // An object without a path has level -1, which tells it apart from the root with level 0.
    EXPECT_EQ(path.GetLevel(), -1);
    EXPECT_EQ(path.SetName(QStringLiteral("a"), 1, 1), 0);  // a single character that is no root
    EXPECT_EQ(path.GetRawPath(), QStringLiteral("a"));      // stored all the same
    KxPathName root;
    EXPECT_EQ(root.SetName(QStringLiteral("/"), 1, 1), 1);
    EXPECT_EQ(root.GetName(-1, 1, 0), QStringLiteral("/"));
    // Folder flag 0: the text up to the last separator.
    KxPathName file;
    EXPECT_EQ(file.SetName(QStringLiteral("/data/job/plan.dxf"), 0, 0), 1);
    EXPECT_EQ(file.GetName(-1, 1, 0), QStringLiteral("/data/job/"));
    KxPathName top;
    // The separator found last is also the root, so it has to be kept; cutting it off would leave
    // an empty path.
    EXPECT_EQ(top.SetName(QStringLiteral("/plan.dxf"), 0, 0), 1);
    EXPECT_EQ(top.GetName(-1, 1, 0), QStringLiteral("/"));
    // A bare file name leaves the path as it was.
    EXPECT_EQ(file.SetName(QStringLiteral("other.dxf"), 0, 0), 1);
    EXPECT_EQ(file.GetName(-1, 1, 0), QStringLiteral("/data/job/"));
    // An absolute path replaces the held one.
    EXPECT_EQ(file.SetName(QStringLiteral("/other//place"), 0, 1), 1);
    EXPECT_EQ(file.GetName(-1, 1, 0), QStringLiteral("/other/place/"));
}

TEST(KxPathName, ResolvesRelativeNames)
{
    struct Case
    {
        const char* relative;
        const char* resolved;
        int result;
    };
    // The names are resolved against "/a/b/". Two dots go up one level and three dots go up two,
    // so ".../x" ends at "/x/". "../../../x" asks for three levels where there are two: the path
    // stops at the root and is stored as "/x/", and the result 0 reports it. A name that starts at
    // a root replaces the base.
    const Case cases[] = {
        {"../x", "/a/x/", 1},          {".../x", "/x/", 1},        {"../../../x", "/x/", 0},
        {"..\\..\\..\\x", "/x/", 0},   {"./y", "/a/b/y/", 1},      {"y/z", "/a/b/y/z/", 1},
        {"/abs", "/abs/", 1},          {"//srv/share", "//srv/share/", 1}, {"..", "/a/", 1},
        {"y  ", "/a/b/y/", 1},
    };
    for (const Case& c : cases)
    {
        // SetName moves the object to the resolved path, so each case needs a fresh base.
        KxPathName path(QStringLiteral("/a/b/"), 1, 1);
        EXPECT_EQ(path.SetName(S(c.relative), 0, 1), c.result) << c.relative;
        EXPECT_EQ(path.GetName(-1, 1, 0), S(c.resolved)) << c.relative;
    }
    // Against a held path that is not valid the result is 0.
    KxPathName relative(QStringLiteral("rel/dir"), 0, 1);
    EXPECT_EQ(relative.SetName(QStringLiteral("x"), 0, 1), 0);
}

TEST(KxPathName, Abbreviates)
{
    // The design's C:\data\projects\job\ (21 characters) as a Linux path of the same length.
    KxPathName path(QStringLiteral("/c/data/projects/job/"), 1, 1);
    // The limits below are worked out from this length, so the test stops here if it differs.
    ASSERT_EQ(path.GetName(-1, 1, 0).size(), 21);
    EXPECT_EQ(path.GetName(-1, 1, 10), QStringLiteral("/c/data...")); // no room for an end part
    // The dots and a piece of the end share the limit: 12 characters from the start, 3 dots and 3
    // from the end make 18. With 10 the end part is left out, so 7 + 3. Below 3 even the dots are
    // cut.
    EXPECT_EQ(path.GetName(-1, 1, 18), QStringLiteral("/c/data/proj...ob/"));
    EXPECT_EQ(path.GetName(-1, 1, 6), QStringLiteral("/c/..."));
    EXPECT_EQ(path.GetName(-1, 1, 3), QStringLiteral("..."));
    EXPECT_EQ(path.GetName(-1, 1, 2), QStringLiteral(".."));
    EXPECT_EQ(path.GetName(-1, 1, 21), QStringLiteral("/c/data/projects/job/"));
}

TEST(KxPathName, EmptyPathBecomesTheWorkingFolder)
{
    // The provider must be in place before the first GetName, since that call fills the empty
    // path.
    WorkingFolder folder(&JobFolder);
    KxPathName empty;
    EXPECT_EQ(empty.GetName(-1, 1, 0), QStringLiteral("/work/job/"));
    // GetRawPath has to be read after GetName: it shows that the folder found there was kept and
    // not just returned.
    EXPECT_EQ(empty.GetRawPath(), QStringLiteral("/work/job/")); // stored in the object
    KxPathName dot(QStringLiteral("."), 0, 1);
    EXPECT_EQ(dot.GetName(-1, 0, 0), QStringLiteral("/work/job"));
}

TEST(KxPathName, EmptyPathTakesTheApplicationsWorkingFolder)
{
    // Without a suite application an empty path stays empty.
    KxPathName none;
    // This must run before the application object below exists, because that object supplies the
    // working folder.
    EXPECT_EQ(none.GetName(-1, 1, 0), QString());
    // With one, it becomes KxFolders::GetCurrentDir (0, 1) of the application's folders.
    KxWinApp app;
    KxFolders* folders = app.GetFolders();
    // The expected text follows the path's own source: the application's folders if it has them,
    // otherwise the current folder of Qt, to which the closing separator is added.
    const QString expected = folders ? folders->GetCurrentDir(0, 1) : QDir::currentPath() + QLatin1Char('/');
    KxPathName empty;
    EXPECT_EQ(empty.GetName(-1, 1, 0), expected);
    EXPECT_TRUE(expected.endsWith(QLatin1Char('/')));
}

TEST(KxPathName, ValidityChecksEveryFolderName)
{
    // Folder names are held to the characters allowed in file names, and the path must also start
    // at a root. The bad character is placed in the first, a middle and the last folder so that a
    // loop that misses one end is noticed.
    EXPECT_EQ(KxPathName(QStringLiteral("/data/job/"), 0, 1).IsValid(), 1);
    EXPECT_EQ(KxPathName(QStringLiteral("/data/j*b/"), 0, 1).IsValid(), 0);
    EXPECT_EQ(KxPathName(QStringLiteral("data/job/"), 0, 1).IsValid(), 0);
    EXPECT_EQ(KxPathName(QStringLiteral("/data/job:2/"), 0, 1).IsValid(), 0) << "a folder name Windows refuses";
    EXPECT_EQ(KxPathName(QStringLiteral("/data/job 2 (alt)/"), 0, 1).IsValid(), 1);
    EXPECT_EQ(KxPathName(QStringLiteral("/d?ta/job/"), 0, 1).IsValid(), 0) << "the first folder name";
    EXPECT_EQ(KxPathName(QStringLiteral("//server/share/d<r/job/"), 0, 1).IsValid(), 0) << "a folder below a share";
    EXPECT_EQ(KxPathName(QStringLiteral("//server/share/dir/j|b/"), 0, 1).IsValid(), 0) << "the last folder name";
    EXPECT_EQ(KxPathName(QStringLiteral("//ser?ver/share/dir/"), 0, 1).IsValid(), 1) << "the share is the root";
    EXPECT_EQ(KxPathName().IsValid(), 0);
}

// ---- KxFullName -------------------------------------------------------------------------------------

TEST(KxFullName, SplitsAndJoins)
{
    struct Case
    {
        const char* input;
        const char* folder;
        const char* name;
        const char* full;
    };
    // The split is at the last separator, and the folder goes through the same normalising as a
    // KxPathName. For "/plan.dxf" the root stays as the folder, and joining must not double its
    // separator.
    const Case cases[] = {
        {"/data/job/plan.dxf", "/data/job/", "plan.dxf", "/data/job/plan.dxf"},
        {"/data//job/plan.dxf", "/data/job/", "plan.dxf", "/data/job/plan.dxf"},
        {"\\data\\job\\plan.dxf", "/data/job/", "plan.dxf", "/data/job/plan.dxf"},
        {"/plan.dxf", "/", "plan.dxf", "/plan.dxf"},
        {"//server/share/plan.dxf", "//server/share/", "plan.dxf", "//server/share/plan.dxf"},
    };
    for (const Case& c : cases)
    {
        KxFullName full(S(c.input), 0);
        EXPECT_EQ(full.PathPart().GetName(-1, 1, 0), S(c.folder)) << c.input;
        EXPECT_EQ(full.FilePart().GetName(0, 1), S(c.name)) << c.input;
        EXPECT_EQ(full.GetName(0, 1), S(c.full)) << c.input;
    }
    KxFullName plan(QStringLiteral("/data/job/plan.dxf"));
    EXPECT_EQ(plan.GetName(0, 0), QStringLiteral("/data/job/plan"));
    EXPECT_EQ(plan.IsValid(), 1);
}

TEST(KxFullName, AbbreviatesFolderFirst)
{
    KxFullName full(QStringLiteral("/c/data/projects/job/plan.dxf"));
    EXPECT_EQ(full.GetName(0, 1).size(), 29);
    // The file name keeps its 8 characters and the folder gets the other 10, which gives the same
    // "/c/data..." as KxPathName with a limit of 10. When the name alone is over the limit the
    // folder is dropped and the name is shortened: 2 + 3 = 5.
    EXPECT_EQ(full.GetName(18, 1), QStringLiteral("/c/data...plan.dxf"));
    EXPECT_EQ(full.GetName(5, 1), QStringLiteral("pl...")); // the name alone is longer
    EXPECT_EQ(full.GetName(29, 1), QStringLiteral("/c/data/projects/job/plan.dxf"));
}

TEST(KxFullName, BareNameTakesTheWorkingFolder)
{
    WorkingFolder folder(&JobFolder);
    KxFullName bare;
    // The result 0 says that the text held no folder; the name is stored all the same and is
    // completed from the working folder.
    EXPECT_EQ(bare.SetName(QStringLiteral("plan.dxf"), 1), 0);
    EXPECT_EQ(bare.GetName(0, 1), QStringLiteral("/work/job/plan.dxf"));
}

TEST(KxFullName, EqualNamesHonourCase)
{
    KxFullName plan(QStringLiteral("/data/plan.dxf"));
    // The member form honours case. In the static form the last argument decides: 0 ignores case,
    // 1 honours it.
    EXPECT_EQ(plan.IsEqualName(QStringLiteral("/data/plan.dxf")), 1);
    EXPECT_EQ(plan.IsEqualName(QStringLiteral("/DATA/PLAN.DXF")), 0); // two files on Linux
    EXPECT_EQ(KxFullName::IsEqualName(QStringLiteral("a.TXT"), QStringLiteral("A.txt"), 0), 1);
    EXPECT_EQ(KxFullName::IsEqualName(QStringLiteral("a.TXT"), QStringLiteral("A.txt"), 1), 0);
    EXPECT_EQ(KxFullName::IsEqualName(QStringLiteral("a"), QStringLiteral("ab"), 0), 0);
}

TEST(KxFullName, CopyMasks)
{
    struct Case
    {
        const char* target;
        const char* path;
        const char* copyName;
    };
    // The target is split at its last separator into a folder and a mask. A relative folder is
    // resolved against the object's own: "../x_*" goes from "/data/job/" up to "/data/", and the
    // mask makes "x_plan.dxf" out of "plan.dxf". Where copyName is null, path holds the joined
    // text.
    const Case cases[] = {
        {"/target/*.bak", "/target/", "plan.bak"},
        {"/target/", "/target/", "plan.dxf"},
        {"/", "/", "plan.dxf"},
        {"sub/*.bak", "/data/job/sub/", "plan.bak"},
        {"../x_*", "/data/x_plan.dxf", nullptr},
        {"*.bak", "/data/job/", "plan.bak"}, // a mask alone keeps the own folder
        {"", "/data/job/", "plan.dxf"},
    };
    for (const Case& c : cases)
    {
        KxFullName full(QStringLiteral("/data/job/plan.dxf"));
        EXPECT_EQ(full.SetCopyMask(S(c.target)), 1);
        if (c.copyName)
        {
            EXPECT_EQ(full.GetCopyPath(), S(c.path)) << c.target;
            EXPECT_EQ(full.FilePart().GetCopyName(QStringLiteral("plan.dxf")), S(c.copyName)) << c.target;
        }
        else
            EXPECT_EQ(full.GetCopyPath() + full.FilePart().GetCopyName(QStringLiteral("plan.dxf")), S(c.path));
    }
}

// ---- KxFileFilter -----------------------------------------------------------------------------------

TEST(KxFileFilter, MatchesWildcardPatterns)
{
    struct Case
    {
        const char* filter;
        const char* name;
        int expected;
    };
    // Case is ignored, for umlauts too, and blanks before a name are skipped. A question mark
    // needs exactly one character, so "*.k?o" refuses "p.ko". "readme.*" also takes "readme"
    // without a dot but not "readme2". "p*1*.dat" on "p01x1.dat" needs an asterisk that can match
    // different lengths.
    const Case cases[] = {
        {"*.dxf;*.dwg", "site.DXF", 1},  {"*.dxf;*.dwg", "site.dwg", 1}, {"*.dxf;*.dwg", "site.txt", 0},
        {"readme.*", "readme", 1},       {"readme.*", "README.TXT", 1}, {"readme.*", "readme2", 0},
        {"*.*", "anything", 1},          {"a?c.txt", "abc.txt", 1},     {"a?c.txt", "abbc.txt", 0},
        {"*", "x", 1},                   {"*b*", "abc", 1},             {"*b*", "acd", 0},
        {"site.dxf", "  site.dxf", 1},   {"site.dxf", "xsite.dxf", 0},  {"*.dxf *.dwg", "a.dwg", 1},
        {"*.k?o", "p.koo", 1},           {"*.k?o", "p.ko", 0},          {"p*1*.dat", "p01x1.dat", 1},
        {"ä*.txt", "Äpfel.txt", 1},      {"/*.dxf", "site.dxf", 1},    {"C:*.txt", "c1.txt", 1},
        {"*.dxf", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxFileFilter(S(c.filter)).MatchFile(S(c.name)), c.expected) << c.filter << " / " << c.name;
}

TEST(KxFileFilter, SpecialFilters)
{
    KxFileFilter none;
    EXPECT_EQ(none.IsAllFilter(), 1);
    EXPECT_EQ(none.GetFilter(), QStringLiteral("*.*"));
    EXPECT_EQ(none.MatchFile(QStringLiteral("x")), 1);

    // A filter with no patterns is not the same as a default filter: it is active and matches
    // nothing, while the default one matches as "*.*".
    KxFileFilter empty(QStringLiteral(""));
    EXPECT_EQ(empty.GetFilterCount(), 0);
    EXPECT_EQ(empty.IsActive(), 1);
    EXPECT_EQ(empty.MatchFile(QStringLiteral("x.txt")), 0);

    KxFileFilter inactive(QStringLiteral("*.dxf"));
    // Switching a filter off lets names pass but keeps its patterns, as the copy made further down
    // shows.
    inactive.SetActive(0);
    EXPECT_EQ(inactive.MatchFile(QStringLiteral("x.txt")), 1);

    // One "*.*" anywhere in the list turns the whole into an all filter, and then no extension is
    // reported although "*.dxf" comes first.
    KxFileFilter all(QStringLiteral("*.dxf;*.*"));
    EXPECT_EQ(all.IsAllFilter(), 1);
    EXPECT_EQ(all.MatchFile(QStringLiteral("x.txt")), 1);
    EXPECT_EQ(all.GetExtension(), QString());

    KxFileFilter copy(&inactive);
    EXPECT_EQ(copy.IsActive(), 0);
    EXPECT_EQ(copy.GetFilter(), QStringLiteral("*.dxf"));
}

TEST(KxFileFilter, PatternTextAndLimits)
{
    // Comma, semicolon and blank separate patterns, and a run of them counts as one, so ";;  "
    // creates no empty pattern. GetFilter puts the list together again with semicolons.
    KxFileFilter filter(QStringLiteral("*.dxf, *.dwg;;  *.txt"));
    EXPECT_EQ(filter.GetFilterCount(), 3);
    EXPECT_EQ(filter.GetFilter(), QStringLiteral("*.dxf;*.dwg;*.txt"));
    // Patterns are numbered from 0, so 3 is already past the end here and gives an empty string.
    // GetExtension looks at the first pattern.
    EXPECT_EQ(filter.GetFilter(1), QStringLiteral("*.dwg"));
    EXPECT_EQ(filter.GetFilter(3), QString());
    EXPECT_EQ(filter.GetExtension(), QStringLiteral("dxf"));
    EXPECT_EQ(filter.GetDelimiters(), QStringLiteral(",; "));

    QStringList patterns;
    // The extensions run from e0 to e59; the first 50 patterns are kept, so e49 is the last that
    // matches. The surplus is dropped without an error.
    for (int i = 0; i < 60; ++i)
        patterns << QStringLiteral("*.e%1").arg(i);
    KxFileFilter many(patterns.join(QLatin1Char(';')));
    EXPECT_EQ(many.GetFilterCount(), 50);
    EXPECT_EQ(many.MatchFile(QStringLiteral("x.e49")), 1);
    EXPECT_EQ(many.MatchFile(QStringLiteral("x.e50")), 0); // beyond the 50th pattern

    // Delimiters given by the caller replace the default ones, so the blank in "a b" is part of
    // the pattern.
    KxFileFilter own(QStringLiteral("a b|c"), QStringLiteral("|"));
    EXPECT_EQ(own.GetFilterCount(), 2);
    EXPECT_EQ(own.GetFilter(0), QStringLiteral("a b"));
    EXPECT_EQ(own.GetDelimiters(), QStringLiteral("|"));
}

TEST(KxFileFilter, AddWildcard)
{
    // Flag 0 treats the words as extensions and flag 1 as names. The result is in capitals and
    // joined with semicolons, whatever the delimiter was.
    EXPECT_EQ(KxFileFilter::AddWildcard(QStringLiteral("txt dxf"), QStringLiteral(" "), 0), QStringLiteral("*.TXT;*.DXF"));
    EXPECT_EQ(KxFileFilter::AddWildcard(QStringLiteral("readme plan"), QStringLiteral(" "), 1),
              QStringLiteral("README.*;PLAN.*"));
    // A word that already has its "*." doesn't get a second one.
    EXPECT_EQ(KxFileFilter::AddWildcard(QStringLiteral("*.koo;dat"), QStringLiteral(";"), 0),
              QStringLiteral("*.KOO;*.DAT"));
    // A null list stands for no restriction. Without delimiters the text is returned as it is,
    // neither completed nor put into capitals.
    EXPECT_EQ(KxFileFilter::AddWildcard(QString(), QStringLiteral(" "), 0), QStringLiteral("*.*"));
    EXPECT_EQ(KxFileFilter::AddWildcard(QStringLiteral("txt"), QString(), 0), QStringLiteral("txt"));
}
