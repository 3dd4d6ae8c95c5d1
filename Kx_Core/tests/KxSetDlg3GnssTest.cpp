// The "&GNSS" list of the page "Laden", driven offscreen: the types of the installed GNSS type link listed in its
// order, the key LADGPS shown as its list position and written back as the type of the chosen position, and, with no
// link installed, an empty list that leaves the key as it was.

#include "KxDataFoldersFixture.h"
#include "app/KxGpsTypeLink.h"
#include "files/KxPersistence.h"
#include "platform/KxIds.h"
#include "settings/ui/KxSettingsDialog.h"
#include "tests/KxSettingsFileHelpers.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace kxsetdlg3gnsstest
{
/// Three GNSS types; a type that is not offered shows the first.
class TableLink : public KxGpsTypeLink
{
public:
    int GetTypeCount() const override { return int(m_types.size()); }
    unsigned GetType(int index) const override
    {
        return index >= 0 && index < GetTypeCount() ? m_types[size_t(index)] : 0;
    }
    int GetIndex(unsigned type) const override
    {
        for (int i = 0; i < GetTypeCount(); ++i)
            if (m_types[size_t(i)] == type) return i;
        return 0;
    }
    QString GetDescription(int index) const override { return m_descriptions.value(index); }

private:
    std::vector<unsigned> m_types{5, 10, 24};
    QStringList m_descriptions{QStringLiteral("Standard (8-Datei)"), QStringLiteral("Empfänger A"),
                               QStringLiteral("Büro B")};
};

QString KeyIn(const QString& path, const QString& key)
{
    const QString text = QString::fromUtf8(kxtest::ReadAll(path));
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(?m)^") + key + QStringLiteral("=([^\\r\\n]*)")).match(text);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

class KxSetDlg3GnssTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        m_previous = KxGpsTypeLink::Install(nullptr);
    }
    void TearDown() override
    {
        KxGpsTypeLink::Install(m_previous);
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    QString UserFile() const { return temp.path() + "/usr/KxUser.INI"; }
    void PresetKey(int type)
    {
        kxtest::WriteFile(UserFile(), "[BaseSettings]\r\nLADGPS=" + QByteArray::number(type) + "\r\n");
        app.GetPersist()->ResetChain();
    }

    /// Opens the sheet on "Laden"; `onPage` sees the GNSS list, then OK.
    void RunSheet(const std::function<void(kxw::test::UiProbe&)>& onPage)
    {
        modal.onModal(KxPropertySheet::DefaultTemplateId, [&onPage](kxw::test::UiProbe& d) {
            auto* sheet = static_cast<KxSettingsDialog*>(d.dialog());
            kxw::test::UiProbe page(&sheet->m_page3);
            onPage(page);
            d.click(IDOK);
        });
        KxSettingsDialog sheet(3, 0, nullptr);
        ASSERT_EQ(sheet.DoModal(), IDOK);
    }

    kxw::test::ModalDriver modal;
    TableLink link;
    KxGpsTypeLink* m_previous = nullptr;
};
} // namespace kxsetdlg3gnsstest

using kxsetdlg3gnsstest::KxSetDlg3GnssTest;

TEST_F(KxSetDlg3GnssTest, ListHoldsTheLinkedTypesAndTheChoiceIsSavedAsItsType)
{
    struct Case
    {
        int preset;
        int shownRow;
        int chosenRow; // -1: left as shown
        const char* saved;
    };
    const Case cases[] = {
        {24, 2, -1, "24"},
        {24, 2, 1, "10"},
        {10, 1, 0, "5"},
        {99, 0, -1, "5"}, // not offered: the first type is shown and taken back
    };
    KxGpsTypeLink::Install(&link);
    for (const Case& c : cases) {
        PresetKey(c.preset);
        RunSheet([&c](kxw::test::UiProbe& page) {
            EXPECT_EQ(page.comboItems(KxSetDlg3::kGpsListId),
                      QStringList({"Standard (8-Datei)", "Empfänger A", "Büro B"}));
            EXPECT_EQ(page.comboSel(KxSetDlg3::kGpsListId), c.shownRow) << c.preset;
            if (c.chosenRow >= 0) page.select(KxSetDlg3::kGpsListId, c.chosenRow);
        });
        EXPECT_EQ(kxsetdlg3gnsstest::KeyIn(UserFile(), "LADGPS"), c.saved) << c.preset << " row " << c.chosenRow;
    }
}

TEST_F(KxSetDlg3GnssTest, WithoutLinkTheListIsEmptyAndTheKeyIsKept)
{
    PresetKey(24);
    RunSheet([](kxw::test::UiProbe& page) {
        EXPECT_TRUE(page.has(KxSetDlg3::kGpsListId));
        EXPECT_TRUE(page.comboItems(KxSetDlg3::kGpsListId).isEmpty());
        EXPECT_EQ(page.comboSel(KxSetDlg3::kGpsListId), -1);
    });
    EXPECT_EQ(kxsetdlg3gnsstest::KeyIn(UserFile(), "LADGPS"), "24");
}
