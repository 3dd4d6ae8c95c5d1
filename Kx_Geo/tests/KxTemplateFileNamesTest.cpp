// The program's standard templates name files whole: every field whose name says it holds a file or a path
// ("$FILE", "$PATH2", "$ZFILE", ...) is a flexible field, which a long name continues on the next line instead of
// being cut at the width of a run. Every section of both template files (gon and degrees) that holds such a field
// is filled with a name longer than any line and listed (but for one table whose file names the program shortens
// to their column itself).

#include "KxObsListFiles.h"
#include "app/KxCoreServices.h"

#include <QRegularExpression>
#include <vector>

namespace kxtemplatefilenamestest
{
/// The fields of one template section: texts ('$' names), numbers, and the texts that hold a file or a path.
struct SectionFields
{
    QString section;
    QStringList texts;
    QStringList numbers;
    QStringList files;
};

/// The name a reference sets: a text field's whole name, a number's name up to its operation.
QString FieldName(const QString& reference)
{
    if (reference.startsWith(u'$')) return reference;
    return reference.section(QRegularExpression(QStringLiteral("[*+\\-/:]")), 0, 0);
}

/// Whether the field holds a file or a path that the list names whole. The gauges' table of the tide correction is
/// handed its file names shortened to their column by the program (KxTideList), so that its columns stay in line.
bool NamesAFileWhole(const QString& section, const QString& name)
{
    static const QRegularExpression fileOrPath(QStringLiteral("FILE|PATH"));
    return name.contains(fileOrPath) && section != QStringLiteral("Sonar.CorrectTidalEffect1");
}

void AddField(SectionFields& fields, const QString& name)
{
    QStringList& kind = !name.startsWith(u'$')                  ? fields.numbers
                        : NamesAFileWhole(fields.section, name) ? fields.files
                                                                : fields.texts;
    if (!kind.contains(name)) kind << name;
}

/// The sections of a template file that hold a file or path field, with all their fields.
std::vector<SectionFields> SectionsNamingFiles(const QString& templates)
{
    static const QRegularExpression reference(QStringLiteral("(?<!<)<([A-Z0-9$()*+\\-./:]+)>(?!>)"));
    std::vector<SectionFields> sections;
    SectionFields current;
    const auto keep = [&] {
        if (!current.files.isEmpty()) sections.push_back(current);
    };
    for (QString line : templates.split(u'\n')) {
        line.remove(u'\r');
        if (line.startsWith(u'[')) {
            keep();
            current = SectionFields{line.mid(1, line.indexOf(u']') - 1), {}, {}, {}};
            continue;
        }
        if (line.startsWith(u'!')) continue;
        for (const QRegularExpressionMatch& match : reference.globalMatch(line.mid(1)))
            AddField(current, FieldName(match.captured(1)));
    }
    keep();
    return sections;
}

/// A name longer than any template line, unique to the section and field: "/" + 150 letters + "/section/FIELD.DAT".
QString LongName(const QString& section, const QString& field)
{
    return u'/' + QString(150, u'v') + u'/' + section + u'/' + field.mid(1) + QStringLiteral(".DAT");
}

class KxTemplateFileNamesTest : public KxObsListFiles, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.DEG")),
                                folders.program + QStringLiteral("ORTELA.DEG")));
        // The angle unit of the test (1 degrees, 2 gon) picks the standard template file.
        app.SetSetting(GetParam(), KxCoreServices::kAngle);
        ASSERT_EQ(Reports().OpenFiles(), 1);
    }
    QString TemplateFile() const
    {
        return kxtest::DataPath(QStringLiteral("../../../data/ORTELA.") +
                                (GetParam() == 2 ? QStringLiteral("GON") : QStringLiteral("DEG")));
    }
    /// Lists the section with every field set: its files and paths to their long names, other texts to "x" and
    /// numbers to 1.
    void ListWithLongNames(const SectionFields& fields)
    {
        ASSERT_EQ(Reports().LoadTemplate(fields.section, 1), 1) << fields.section.toStdString();
        for (const QString& name : fields.files)
            Reports().SetListValue(name, LongName(fields.section, name));
        for (const QString& name : fields.texts)
            Reports().SetListValue(name, QStringLiteral("x"));
        for (const QString& name : fields.numbers)
            Reports().SetListValue(name, 1.0);
        ASSERT_EQ(Reports().OutputList(1), 1) << fields.section.toStdString();
    }
};

TEST_P(KxTemplateFileNamesTest, EveryFileOrPathFieldListsTheWholeName)
{
    const std::vector<SectionFields> sections = SectionsNamingFiles(QString::fromUtf8(Read(TemplateFile())));
    // Raw.StartReduction, Raw.Reformat, Niv.ListTitle, Wgs.ImportPoints1, Trans.CoorFiles, ... in both files.
    ASSERT_GE(sections.size(), 20u);
    for (const SectionFields& fields : sections)
        ListWithLongNames(fields);
    // A broken name goes on in the next line below its field: without the line ends and blanks it is whole.
    const QString list = ListText().remove(QRegularExpression(QStringLiteral("\\s")));
    for (const SectionFields& fields : sections)
        for (const QString& name : fields.files)
            EXPECT_TRUE(list.contains(LongName(fields.section, name)))
                << "[" << fields.section.toStdString() << "] " << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(AngleUnits, KxTemplateFileNamesTest, ::testing::Values(2, 1),
                         [](const ::testing::TestParamInfo<int>& unit) {
                             return std::string(unit.param == 2 ? "Gon" : "Degrees");
                         });
} // namespace kxtemplatefilenamestest
