// "LandXML laden" and "LandXML speichern" run by the coordinate file's Open: the pre-scan's counts and header
// rows, the pages for the points-only and the line type, the enabling rules (lines and areas only with lines,
// lines force the points on import, OK only with a choice, the coordinates box only with lines or areas), the
// choices reaching the file, the stored choices taken in batch use, and the load dialog's line page keeping
// both flags.

#include "stdfile/ui/KxLandXMLLoadDlg.h"
#include "stdfile/ui/KxLandXMLSaveDlg.h"

#include "KxDataFoldersFixture.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "stdfile/KxLandXMLFile.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxlandxmldialogtest
{
using kxw::test::UiProbe;
using L = KxLandXMLLoadDlg;
using S = KxLandXMLSaveDlg;

/// Three points, one of them on no line, a plan feature over two points, a parcel over three, a project name
/// and a feature attribute "Zaun|Material" on the points.
const char kLandXmlDialogTestDoc[] = R"(<?xml version="1.0"?>
<LandXML>
  <Project name="Lageplan"/>
  <CgPoints>
    <Feature code="Zaun"><Property label="Material" value="Holz"/></Feature>
    <CgPoint name="1">100.0 200.0 10.0</CgPoint>
    <CgPoint name="2">110.0 200.0 10.0</CgPoint>
    <CgPoint name="3">110.0 210.0 10.0</CgPoint>
  </CgPoints>
  <PlanFeatures>
    <PlanFeature name="Zaun"><CoordGeom><Line><Start pntRef="1"/><End pntRef="2"/></Line></CoordGeom></PlanFeature>
  </PlanFeatures>
  <Parcels>
    <Parcel name="F"><CoordGeom><Line><Start pntRef="1"/><End pntRef="2"/></Line><Line><Start pntRef="2"/>
      <End pntRef="3"/></Line><Line><Start pntRef="3"/><End pntRef="1"/></Line></CoordGeom></Parcel>
  </Parcels>
</LandXML>
)";

class KxLandXMLDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        path = temp.filePath(QStringLiteral("plan.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kLandXmlDialogTestDoc);
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxDataFoldersFixture::TearDown();
    }
    std::unique_ptr<KxLandXMLFile> File(int type, int interactive = 1)
    {
        auto file = std::make_unique<KxLandXMLFile>(type, app.GetObjectTypes(), 3);
        file->SetFeedback(&feedback);
        file->SetShowDialog(interactive);
        return file;
    }
    /// The number of records the file hands out.
    static int Records(KxLandXMLFile& file)
    {
        int n = 0;
        while (file.Read(nullptr, nullptr, n + 1, nullptr, nullptr, nullptr, nullptr, nullptr) >= 0)
            ++n;
        return n;
    }
    int StoredInt(const char* key)
    {
        int value = -1;
        KxServices::Get().GetPersist()->LoadKey(1, KxLandXMLDialog::Section(), QString::fromLatin1(key), &value);
        return value;
    }

    QString path;
    kxw::test::ModalDriver modal;
    KxDialogFeedback feedback;
};

TEST_F(KxLandXMLDialogTest, PointsOnlyFileShowsTheScanWithoutLinePageAndOkFollowsThePoints)
{
    modal.onModal(L::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("LandXML laden"));
        EXPECT_EQ(d.text(L::kPointCountId), QStringLiteral("3"));
        EXPECT_EQ(d.text(L::kLineCountId), QStringLiteral("1"));
        EXPECT_EQ(d.text(L::kAreaCountId), QStringLiteral("1"));
        auto& dialog = dynamic_cast<L&>(*d.dialog());
        ASSERT_NE(dialog.m_page1.GetList(), nullptr);
        EXPECT_EQ(dialog.m_page1.GetList()->GetItemCount(), 1);
        EXPECT_EQ(dialog.m_page1.GetList()->GetItemText(0, 0), QStringLiteral("Project"));
        EXPECT_EQ(dialog.m_page1.GetList()->GetItemText(0, 1), QStringLiteral("Lageplan"));
        EXPECT_FALSE(dialog.m_linePage.IsInitialised());
        EXPECT_FALSE(d.enabled(L::kLinesId));
        EXPECT_FALSE(d.enabled(L::kAreasId));
        EXPECT_TRUE(d.enabled(L::kPointsId));
        EXPECT_TRUE(d.enabled(IDOK));
        d.click(L::kPointsId);
        EXPECT_FALSE(d.enabled(IDOK));
        d.click(L::kPointsId);
        EXPECT_TRUE(d.enabled(IDOK));
        d.click(IDOK);
    });
    const std::unique_ptr<KxLandXMLFile> file = File(46);
    ASSERT_EQ(file->Open(path, 1), 1);
    EXPECT_EQ(Records(*file), 3);
}

TEST_F(KxLandXMLDialogTest, LinesForceThePointsOnImportAndAllOffDisablesOk)
{
    modal.onModal(L::kTemplateId, [](UiProbe& d) {
        auto& dialog = dynamic_cast<L&>(*d.dialog());
        EXPECT_EQ(d.check(L::kPointsId), 1);
        EXPECT_FALSE(d.enabled(L::kPointsId)) << "lines and areas are on: the points are locked";
        d.click(L::kLinesId);
        d.click(L::kAreasId);
        EXPECT_TRUE(d.enabled(L::kPointsId));
        EXPECT_FALSE(d.enabled(L::kLineCountId));
        d.click(L::kPointsId);
        EXPECT_FALSE(d.enabled(IDOK));
        EXPECT_FALSE(d.enabled(L::kPointCountId));
        d.click(L::kLinesId);
        EXPECT_EQ(d.check(L::kPointsId), 1) << "lines need their points";
        EXPECT_FALSE(d.enabled(L::kPointsId));
        EXPECT_TRUE(d.enabled(IDOK));
        // The line page lists the feature attributes that may carry the line information.
        EXPECT_TRUE(dialog.m_linePage.m_lineAttributes == std::vector<QString>{QStringLiteral("Material")});
        d.click(IDOK);
    });
    const std::unique_ptr<KxLandXMLFile> file = File(80);
    ASSERT_EQ(file->Open(path, 1), 1);
    // Points 3 (the plan feature's 1 and 2 held back), the line header and its two vertices.
    EXPECT_EQ(Records(*file), 1 + 1 + 2);
    EXPECT_EQ(StoredInt("POINTS"), 1);
    EXPECT_EQ(StoredInt("LINES"), 1);
    EXPECT_EQ(StoredInt("PARCELS"), 0);
    EXPECT_GT(StoredInt("WIDTH"), 0) << "the load dialog keeps its size";
}

TEST_F(KxLandXMLDialogTest, BatchTakesTheChoicesLastConfirmed)
{
    modal.onModal(L::kTemplateId, [](UiProbe& d) {
        d.click(L::kLinesId);
        d.click(L::kAreasId);
        d.click(IDOK);
    });
    ASSERT_EQ(File(80)->Open(path, 1), 1);
    // No dialog is scripted now: one shown would fail the test.
    const std::unique_ptr<KxLandXMLFile> batch = File(80, 0);
    ASSERT_EQ(batch->Open(path, 1), 1);
    EXPECT_EQ(Records(*batch), 3) << "points only";
    EXPECT_TRUE(batch->GetLines().empty());
}

TEST_F(KxLandXMLDialogTest, CancelledLoadOpensNothing)
{
    modal.onModal(L::kTemplateId, [](UiProbe& d) { d.click(IDCANCEL); });
    const std::unique_ptr<KxLandXMLFile> file = File(80);
    EXPECT_EQ(file->Open(path, 1), 0);
    EXPECT_EQ(Records(*file), 0);
}

TEST_F(KxLandXMLDialogTest, TheLinePageKeepsBothFlagsAfterOkAndReopening)
{
    const struct
    {
        int equal, divide;
    } cases[] = {{1, 0}, {0, 1}};
    for (const auto& c : cases) {
        modal.onModal(L::kTemplateId, [&c](UiProbe& d) {
            auto& dialog = dynamic_cast<L&>(*d.dialog());
            ASSERT_TRUE(dialog.m_linePage.IsInitialised());
            UiProbe page(&dialog.m_linePage);
            page.select(KxTachyPageL::kMethodId, 2);
            // The two exclude each other: the one to clear first.
            if (page.check(KxTachyPageL::kEqualId) != c.equal)
                page.click(KxTachyPageL::kEqualId);
            if (page.check(KxTachyPageL::kDivideId) != c.divide)
                page.click(KxTachyPageL::kDivideId);
            EXPECT_EQ(page.comboItems(KxTachyPageL::kCodingPartId), QStringList{QStringLiteral("Material")});
            EXPECT_TRUE(page.visible(KxTachyPageL::kCodingPartId));
            EXPECT_FALSE(page.visible(KxTachyPageL::kCodingWordId));
            d.click(IDOK);
        });
        ASSERT_EQ(File(80)->Open(path, 1), 1);
        modal.onModal(L::kTemplateId, [&c](UiProbe& d) {
            UiProbe page(&dynamic_cast<L&>(*d.dialog()).m_linePage);
            EXPECT_EQ(page.comboSel(KxTachyPageL::kMethodId), 2);
            EXPECT_EQ(page.check(KxTachyPageL::kEqualId), c.equal);
            EXPECT_EQ(page.check(KxTachyPageL::kDivideId), c.divide);
            d.click(IDCANCEL);
        });
        EXPECT_EQ(File(80)->Open(path, 1), 0);
    }
    int first = -1, second = -1;
    app.GetObjectTypes()->GetLinkMethod(&first, &second, nullptr);
    // The object types keep the flags in the places the import reads them: first divide, second equal.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    QString lineInfo;
    KxServices::Get().GetPersist()->LoadKey(1, KxLandXMLDialog::Section(), QStringLiteral("LINEINFO"), &lineInfo);
    EXPECT_EQ(lineInfo, QStringLiteral("Material"));
}

TEST_F(KxLandXMLDialogTest, TheLoadDialogKeepsItsSizeAndTheSaveDialogOpensAtItsOwn)
{
    QSize loadSize, saveSize;
    modal.onModal(L::kTemplateId, [&](UiProbe& d) {
        QWidget* window = d.window()->GetWidget();
        QWidget* page = dynamic_cast<L&>(*d.dialog()).m_page1.GetWidget();
        const int pageWidth = page->width();
        loadSize = window->size() + QSize(120, 80);
        window->resize(loadSize);
        QCoreApplication::processEvents();
        EXPECT_GT(page->width(), pageWidth) << "the sheet grows with the dialog";
        d.click(IDOK);
    });
    modal.onModal(S::kTemplateId, [&](UiProbe& d) {
        QWidget* window = d.window()->GetWidget();
        saveSize = window->size();
        window->resize(saveSize + QSize(120, 80));
        d.click(IDOK);
    });
    ASSERT_EQ(File(80)->Open(path, 1), 1);
    ASSERT_EQ(File(80)->Open(temp.filePath(QStringLiteral("out.xml")), 4), 1);
    modal.onModal(L::kTemplateId, [&](UiProbe& d) {
        EXPECT_EQ(d.window()->GetWidget()->size(), loadSize);
        d.click(IDCANCEL);
    });
    modal.onModal(S::kTemplateId, [&](UiProbe& d) {
        EXPECT_EQ(d.window()->GetWidget()->size(), saveSize);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(File(80)->Open(path, 1), 0);
    EXPECT_EQ(File(80)->Open(temp.filePath(QStringLiteral("out.xml")), 4), 0);
}

TEST_F(KxLandXMLDialogTest, SaveDialogEnablesByItsChoices)
{
    const struct
    {
        int type;
        bool linesEnabled;
    } cases[] = {{46, false}, {80, true}};
    for (const auto& c : cases) {
        modal.onModal(S::kTemplateId, [&c](UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("LandXML speichern"));
            EXPECT_EQ(d.enabled(S::kLinesId), c.linesEnabled);
            EXPECT_EQ(d.enabled(S::kAreasId), c.linesEnabled);
            EXPECT_TRUE(d.enabled(S::kPointsId)) << "the points are never forced on export";
            if (!c.linesEnabled) {
                d.click(S::kPointsId);
                EXPECT_FALSE(d.enabled(IDOK));
                d.click(IDCANCEL);
                return;
            }
            EXPECT_TRUE(d.enabled(S::kCoordinatesId));
            d.click(S::kLinesId);
            EXPECT_TRUE(d.enabled(S::kCoordinatesId));
            d.click(S::kAreasId);
            EXPECT_FALSE(d.enabled(S::kCoordinatesId));
            d.click(S::kPointsId);
            EXPECT_FALSE(d.enabled(IDOK));
            d.click(S::kAreasId);
            EXPECT_TRUE(d.enabled(IDOK));
            EXPECT_TRUE(d.enabled(S::kCoordinatesId));
            d.click(S::kCoordinatesId);
            d.click(IDOK);
        });
        const std::unique_ptr<KxLandXMLFile> file = File(c.type);
        EXPECT_EQ(file->Open(temp.filePath(QStringLiteral("out.xml")), 4), c.linesEnabled ? 1 : 0);
    }
    EXPECT_EQ(StoredInt("POINTS"), 0);
    EXPECT_EQ(StoredInt("LINES"), 0);
    EXPECT_EQ(StoredInt("PARCELS"), 1);
    EXPECT_EQ(StoredInt("WITHCOORDS"), 0);
    EXPECT_EQ(StoredInt("WIDTH"), -1) << "only the load dialog keeps its size";
}
} // namespace kxlandxmldialogtest
