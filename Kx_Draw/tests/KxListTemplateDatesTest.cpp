// The program's own templates (data/ORTELA.GON and ORTELA.DEG) give a date field room for the whole date in the
// application's format: a field one character short cut the last digit of the year, so that the epochs of an
// epoch comparison listed in 2024, 2025 and 2027 all read "03-Jan-202".

#include "KxListFileTestSupport.h"

#include "app/KxReports.h"
#include "utilities/KxTime.h"

#include <QRegularExpression>

#include <map>

#include <gtest/gtest.h>

namespace kxlisttemplatedatestest
{
/// The templates of the file by name, each with the fields its rows take ("$NAME" texts, "NAME" numbers).
std::map<QString, QStringList> TemplateFields(const QString& text)
{
    static const QRegularExpression header(QStringLiteral("^\\[([A-Za-z0-9_.]+)\\]"));
    static const QRegularExpression field(QStringLiteral("<(\\$?[A-Z0-9]+)>"));
    std::map<QString, QStringList> templates;
    QString current;
    for (const QString& line : text.split(u'\n')) {
        const QRegularExpressionMatch match = header.match(line);
        if (match.hasMatch()) {
            current = match.captured(1);
            templates[current];
            continue;
        }
        if (current.isEmpty()) continue;
        for (const QRegularExpressionMatch& name : field.globalMatch(line)) templates[current] << name.captured(1);
    }
    return templates;
}

class KxListTemplateDatesTest : public KxListFileTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(KxListTemplateDatesTest, EveryDateFieldOfTheEpochAndLevellingListsHoldsTheWholeDate)
{
    const QString file = QStringLiteral("../../../data/") + QString::fromLatin1(GetParam());
    UseTemplates(file);
    const std::map<QString, QStringList> templates =
        TemplateFields(QString::fromUtf8(ReadFile(kxtest::DataPath(file))));
    KxTime time;
    time.SetTime(2027, 12, 31, 23, 59, 58);
    const QString date = time.FormatDate();
    ASSERT_GE(date.size(), 11) << date.toStdString();
    KxReports* reports = app.GetReports(1);
    // The lists this guards: the epoch comparison's, the levelling field book, the refraction table and the
    // deformation analysis' titles.
    for (const char* name : {"Geo.CompareMulti2", "Geo.CompareMulti3", "Geo.CompareMulti4PA", "Niv.ListLine1",
                             "Raw.ListRefraction2", "Deform.ListTitle1D"}) {
        const auto found = templates.find(QString::fromLatin1(name));
        ASSERT_NE(found, templates.end()) << name;
        ASSERT_EQ(reports->LoadTemplate(found->first, 1), 1) << name;
        for (const QString& field : found->second) {
            if (field.startsWith(QStringLiteral("$DATE")))
                reports->SetListValue(field, date);
            else if (field.startsWith(u'$'))
                reports->SetListValue(field, QStringLiteral("x"));
            else
                reports->SetListValue(field, 1.0);
        }
        ASSERT_EQ(reports->OutputList(1), 1) << name;
        const QString list = ListText();
        EXPECT_TRUE(list.contains(date)) << name << "\n" << list.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(BothAngleUnits, KxListTemplateDatesTest, ::testing::Values("ORTELA.GON", "ORTELA.DEG"));
} // namespace kxlisttemplatedatestest
