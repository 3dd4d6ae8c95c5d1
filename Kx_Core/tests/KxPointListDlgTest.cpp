// The list dialog of the point store: the templates offered under their aliases, the marked-only switch,
// the list written through the chosen template and shown, and the store's point list with and without
// asking.

#include "KxReportsTesting.h"
#include "KxTextViewTesting.h"
#include "framework/ui/KxTextView.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "points/KxPointReports.h"
#include "points/ui/KxListPointDialog.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
constexpr unsigned kList = KxListPointDialog::kTemplateId;
constexpr int kTemplatesPointListDlg = 5451, kMarkedOnly = 5452;

const QString kTemplateText = QStringLiteral("[CoorBase.ListPoints]\n"
                                             "T  >>>>>>>>  ####.###<$NAME><EAST>\n"
                                             "[CoorBase.ListPoints1]=Kurzliste\n"
                                             "T  >>>>>>>>$NAME>\n"
                                             "[CoorBase.ListPoints2]\n"
                                             "T  >>>>>>>>  ####.###<$NAME><NORTH>\n");

class KxPointListDlgTest : public kxtest::ReportsFixture
{
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        WriteStandard(kTemplateText);
        app.GetReports(1)->SetAppName(QStringLiteral("ORTELA"));
        store.AddPoint(u"10", 3, 1.0, 2.0, 0.0, nullptr, nullptr, -1, nullptr, 0);
        store.AddPoint(u"11", 3, 3.0, 4.0, 0.0, nullptr, nullptr, -1, nullptr, 0);
    }
    QStringList ListLines()
    {
        app.GetReports(1)->CloseFiles();
        QStringList lines = Lines(Work(QStringLiteral("ORTELA.LST")));
        lines.removeAll(QString());
        return lines;
    }

    kxw::test::ModalDriver modal;
    KxPointArray store{1000, 0};
};
} // namespace

TEST_F(KxPointListDlgTest, OffersTheTemplatesUnderTheirAliases)
{
    modal.onModal(kList, [](kxw::test::UiProbe& d) {
        const QStringList items = d.comboItems(kTemplatesPointListDlg);
        ASSERT_EQ(items.size(), 21);
        EXPECT_EQ(items.mid(0, 4), (QStringList{"Standard", "Kurzliste", "Alternative 2", ""}));
        EXPECT_EQ(d.comboSel(kTemplatesPointListDlg), 0);
        EXPECT_EQ(d.text(kMarkedOnly), QStringLiteral("&Nur selektierte Punkte (0) listen"));
        EXPECT_FALSE(d.enabled(kMarkedOnly));
        d.click(IDCANCEL);
    });
    KxListPointDialog dialog(&store, QString(), QString());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(KxListPointDialog::GetTemplateName(0), QStringLiteral("CoorBase.ListPoints"));
    EXPECT_EQ(KxListPointDialog::GetTemplateName(20), QStringLiteral("CoorBase.ListPoints20"));
}

TEST_F(KxPointListDlgTest, ListsTheMarkedPointsThroughTheChosenTemplateAndShowsTheList)
{
    store.SetUserData(1, 1, 1);
    modal.onModal(kList, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(kMarkedOnly), QStringLiteral("&Nur selektierte Punkte (1) listen"));
        EXPECT_TRUE(d.enabled(kMarkedOnly));
        d.select(kTemplatesPointListDlg, 2);
        d.click(kMarkedOnly);
        d.click(IDOK);
    });
    KxListPointDialog dialog(&store, QString(), QString());
    ASSERT_EQ(dialog.DoModal(), IDOK);
    KxTextView* shown = app.GetReports(1)->GetListWnd();
    ASSERT_NE(shown, nullptr) << "the list window is shown";
    QStringList lines = kxtest::ViewText(shown).remove(u'\r').split(u'\n');
    lines.removeAll(QString());
    EXPECT_EQ(lines, QStringList{QStringLiteral("        11     4.000")}) << "template 2 lists the north";
}

TEST_F(KxPointListDlgTest, TheStoreListsAtOnceOrAsksFirst)
{
    KxPointReports(store).Report(0, QString(), QString(), 0);
    EXPECT_EQ(ListLines(),
              (QStringList{QStringLiteral("        10     1.000"), QStringLiteral("        11     3.000")}));
    EXPECT_EQ(app.GetReports(1)->GetListWnd(), nullptr) << "listing at once does not show the list";

    QFile::remove(Work(QStringLiteral("ORTELA.LST")));
    modal.onModal(kList, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    KxPointReports(store).Report(0, QString(), QString(), 1);
    EXPECT_TRUE(ListLines().isEmpty()) << "nothing listed after Cancel";
}
