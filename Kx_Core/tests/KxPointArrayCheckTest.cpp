// The check after loading a point file: the grid for height points without position, the choice of one
// zone when the eastings lie in several, the summary in the error file, and the critical points noted
// with core setting EQUAL.

#include "KxReportsTesting.h"

#include "app/ui/KxSelectDialog.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"

namespace
{
using namespace kxtest;
using kxw::test::ModalDriver;
using kxw::test::UiProbe;

void Add(KxPointArray& store, const char* name, std::uint32_t validity, double x, double y, double z = 0.0)
{
    store.AddPoint(QString::fromUtf8(name).toStdU16String().c_str(), validity, x, y, z, nullptr, nullptr, -1,
                   nullptr, 1);
}

class KxPointArrayCheckTest : public ReportsFixture
{
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        WriteStandard(QStringLiteral("[Other]\n x\n"));
        app.GetReports(1)->SetAppName(QStringLiteral("ORTELA"));
    }
    /// The message lines of the error file without prefixes, empty lines and header.
    QStringList Messages()
    {
        app.GetReports(1)->CloseFiles();
        QStringList messages;
        for (const QString& line : Lines(Work(QStringLiteral("ORTELA.ERR"))))
            if (!line.trimmed().isEmpty() && !line.startsWith(u'*'))
                messages << line.mid(21).trimmed();
        return messages;
    }
    /// Points A (zone 32) and B (zone 33) twice each, and a height point H.
    void FillZones()
    {
        Add(store, "A1", 3, 32500000.0, 5800000.0);
        Add(store, "B1", 3, 33400000.0, 5800000.0);
        Add(store, "A2", 3, 32500010.0, 5800000.0);
        Add(store, "B2", 3, 33400010.0, 5800000.0);
    }
    QStringList Names() const
    {
        QStringList names;
        for (std::int64_t i = 0; i < store.GetCount(); ++i)
            names << store.GetName(i).trimmed();
        return names;
    }

    KxPointArray store{1000, 0};
};

TEST_F(KxPointArrayCheckTest, HeightPointsGoOnAGridBesideTheLocatedPoints)
{
    // Located points fill the square (1000, 2000) to (1020, 2020): the area is (949.999, 1960) to
    // (999.999, 2060), W = H = 100, spacing 31.62, dx = 50, dy = 25 (worked example of the grid).
    for (const auto& [x, y] : {std::pair{1000.0, 2000.0}, {1020.0, 2000.0}, {1000.0, 2020.0}, {1020.0, 2020.0}})
        Add(store, QStringLiteral("L%1%2").arg(x).arg(y).toUtf8().constData(), 3, x, y);
    for (const char* name : {"H1", "H2", "H3", "H4", "H5"})
        Add(store, name, 4, 0.0, 0.0, 10.0);
    EXPECT_EQ(store.CheckAfterLoad(0, 0, nullptr, 0, KxFeedback::Default(), 0, 1), 9);
    const struct
    {
        const char* name;
        double x, y;
    } expected[] = {{"H1", 924.999, 1947.5}, {"H2", 974.999, 1947.5}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const std::int64_t i = store.GetIndex(QString::fromUtf8(e.name).rightJustified(16).toStdU16String().c_str());
        ASSERT_GE(i, 0);
        double x = 0, y = 0, z = 0;
        EXPECT_EQ(store.GetPoint(i, &x, &y, &z), 4u);
        EXPECT_NEAR(x, e.x, 1e-9);
        EXPECT_NEAR(y, e.y, 1e-9);
    }
}

TEST_F(KxPointArrayCheckTest, KeepingOneZoneRemovesTheOthersAndSaysSo)
{
    app.SetSetting(1, KxReports::kErrLong); // each point's line, not one line with a count
    FillZones();
    ModalDriver modal;
    QStringList rows;
    modal.onModal(KxSelectDialog::kTemplateId, [&rows](UiProbe& ui) {
        auto& dialog = *dynamic_cast<KxSelectDialog*>(ui.dialog());
        EXPECT_EQ(dialog.GetWindowText(), QStringLiteral("Punkte wählen"));
        KxListCtrl& list = *dialog.GetCheckListCtrl();
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows << list.GetItemText(row, 0) + u'|' + list.GetItemText(row, 1);
        list.SetCurSel(1);
        ui.click(IDOK);
    });
    QString told;
    OnReportBox(modal, told);
    std::vector<std::int64_t> removed;
    EXPECT_EQ(store.CheckAfterLoad(1, 1, &removed, 5450, KxFeedback::Default(), 0, 1), 2);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("32|2 x"), QStringLiteral("33|2 x")}));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
    EXPECT_EQ(removed, (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(told, QStringLiteral("Es konnten nicht alle Punkte geladen werden."));
    EXPECT_EQ(Messages(), (QStringList{QStringLiteral("Punkt A1 liegt in Zone 32 (nicht in vorheriger 33)"),
                                       QStringLiteral("Punkt A2 liegt in Zone 32 (nicht in vorheriger 33)")}));
}

TEST_F(KxPointArrayCheckTest, CancellingTheZoneChoiceKeepsAllPoints)
{
    FillZones();
    ModalDriver modal;
    modal.onModal(KxSelectDialog::kTemplateId, [](UiProbe& ui) { ui.click(IDCANCEL); });
    std::vector<std::int64_t> removed{7};
    EXPECT_EQ(store.CheckAfterLoad(1, 1, &removed, 5450, KxFeedback::Default(), 0, 1), 4);
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(Messages(), QStringList());
}

/// With core setting EQUAL the check notes same names far apart and different names close together,
/// as long as the findings stay below 30 points; without it the error file stays silent.
TEST_F(KxPointArrayCheckTest, CriticalPointsAreNotedOnlyWithEqual)
{
    const QStringList notes{
        QStringLiteral("2 Punkte mit gleichem Namen 5 gefunden. Der gegenseitige Abstand beträgt (bis zu) 0.100 m."),
        QStringLiteral("Die Punkte A und B beziehen sich vielleicht auf denselben physikalischen Punkt (Abstand "
                       "0.020 m).")};
    const struct
    {
        const char* note;
        int equal;
        int extraPairs; ///< further same-named pairs far apart
        QStringList notes;
    } cases[] = {
        {"EQUAL on", 1, 0, notes},
        {"EQUAL off", 0, 0, {}},
        {"30 findings and more are not noted", 1, 14, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        QFile::remove(Work(QStringLiteral("ORTELA.ERR")));
        app.SetSetting(c.equal, KxCoreApp::kEqual);
        store.Empty();
        Add(store, "5", 7, 100.0, 100.0, 1.0);
        Add(store, "5", 7, 100.1, 100.0, 1.0);
        Add(store, "A", 7, 200.0, 200.0, 1.0);
        Add(store, "B", 7, 200.02, 200.0, 1.0);
        Add(store, "C", 7, 300.0, 300.0, 1.0);
        for (int i = 0; i < c.extraPairs; ++i) {
            const QByteArray name = QByteArray("P") + QByteArray::number(i);
            Add(store, name.constData(), 3, 1000.0 + i, 0.0);
            Add(store, name.constData(), 3, 1000.0 + i, 1.0);
        }
        EXPECT_EQ(store.CheckAfterLoad(1, 0, nullptr, 0, KxFeedback::Default(), 0, 1), 5 + 2 * c.extraPairs);
        QStringList messages = Messages();
        for (QString& m : messages)
            m = m.simplified();
        EXPECT_EQ(messages.join(u' '), c.notes.join(u' '));
    }
}
} // namespace
