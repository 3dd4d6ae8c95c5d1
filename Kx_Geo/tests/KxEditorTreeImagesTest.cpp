// The pictures of the editors' trees: the field book's root (closed, open while selected), set-ups and "Neu",
// the staves' and the instruments' numbers and their later calibrations, and the prisms, each drawn for every
// screen resolution of the program.

#include "KxTachyTestSupport.h"

#include "files/ui/KxDataSetTreeCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTreeCtrl.h"
#include "staves/KxStaves.h"
#include "staves/ui/KxStavesDialog.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxRawData.h"
#include "tachy/ui/KxInstrDialog.h"
#include "tachy/ui/KxPrismDialog.h"
#include "tachy/ui/KxRawEditDialog.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFile>
#include <QTreeWidgetItem>

namespace kxeditortreeimagestest
{
/// Image and selected image of every item, depth first, as "image/selected".
QStringList Images(const kxw::TreeCtrl& tree)
{
    // Each root is followed by its direct children, so an expected list reads root, its children,
    // next root. Items nested deeper than that are not listed.
    QStringList images;
    for (int r = 0; r < tree.GetRootCount(); ++r) {
        std::vector<kxw::TreeCtrl::Item> items{tree.GetRoot(r)};
        for (int c = 0; c < items.front()->childCount(); ++c)
            items.push_back(items.front()->child(c));
        // The plain image comes before the selected one: "1/0" is an item that shows picture 1 and
        // changes to picture 0 while it is selected.
        for (kxw::TreeCtrl::Item item : items)
            images << QStringLiteral("%1/%2").arg(kxw::TreeCtrl::GetItemImage(item, false))
                          .arg(kxw::TreeCtrl::GetItemImage(item, true));
    }
    return images;
}

/// Whether the bitmaps of the id hold `pictures` pictures of 16 x 15, 24 x 23 and 32 x 31 pixels.
bool DrawnForEveryResolution(unsigned id, int pictures)
{
    // The three strips have consecutive ids: the id itself for 16 x 15, id + 1 for 24 x 23 and id
    // + 2 for 32 x 31. With four pictures they must measure 64 x 15, 96 x 23 and 128 x 31.
    const QSize sizes[] = {{16, 15}, {24, 23}, {32, 31}};
    for (int i = 0; i < 3; ++i) {
        const QImage* strip =
            kxw::ResourceRegistry::Instance().FindAs<QImage>(kxw::ResourceType::Bitmap, int(id) + i);
        // The exact size checks the height and the number of pictures together, since one picture
        // too few or too many changes the width. A bitmap that is not registered counts as not
        // drawn.
        if (!strip || strip->size() != QSize(pictures * sizes[i].width(), sizes[i].height()))
            return false;
    }
    return true;
}

using KxEditorTreeImagesTest = KxTachyReductionFiles;
} // namespace kxeditortreeimagestest

using kxeditortreeimagestest::DrawnForEveryResolution;
using kxeditortreeimagestest::Images;
using kxeditortreeimagestest::KxEditorTreeImagesTest;

TEST_F(KxEditorTreeImagesTest, TheFieldBookShowsRootSetUpsAndNew)
{
    EXPECT_TRUE(DrawnForEveryResolution(KxRawEditDialog::kTreeImages, 4));
    KxRawData data(feedback, nullptr);
    ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1);
    KxRawEditDialog dialog(&data);
    QStringList images;
    // Both results are filled inside the handler, because the dialog can only be inspected while
    // it is open. If the handler does not run, the count stays 0 and the checks after DoModal
    // fail.
    int listed = 0;
    kxw::test::ModalDriver modal;
    // The handler has to be registered before DoModal, which does not return until the dialog is
    // closed; the click on IDCANCEL closes it.
    modal.onModal(KxRawEditDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::TreeCtrl& tree = *dynamic_cast<KxRawEditDialog*>(d.dialog())->GetTree();
        // A tree without an image list is counted as 0 pictures, so it fails the comparison with 4
        // instead of dereferencing null.
        listed = tree.GetImageList() ? tree.GetImageList()->GetImageCount() : 0;
        images = Images(tree);
        d.click(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(listed, 4);
    // The root takes pictures 1 and 0, the three set-ups picture 2 and "Neu" picture 3, so the
    // four pictures of the strip are all in use.
    EXPECT_EQ(images, (QStringList{"1/0", "2/2", "2/2", "2/2", "3/3"}));
}

TEST_F(KxEditorTreeImagesTest, TheStavesShowNumbersAndCalibrations)
{
    EXPECT_TRUE(DrawnForEveryResolution(KxStavesDialog::kTreeImages, 2));
    QFile file(folders.settings + QStringLiteral("STAVES.DAT"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Both records carry number 12 and differ in month and file. The first becomes an ordinary
    // entry with picture 0, the later one an entry with picture 1. The standard staff comes on top
    // of these, hence three items from two lines.
    file.write("12|Mai-2019|NL0012.DAT\r\n12|Mai-2021|NL0013.DAT\r\n");
    file.close();
    KxStaves table(feedback, 1);
    QStringList images;
    kxw::test::ModalDriver modal;
    modal.onModal(KxStavesDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        images = Images(*dynamic_cast<KxStavesDialog*>(d.dialog())->GetTree());
        d.click(IDCANCEL);
    });
    modal.onAnyBox(1);
    table.Edit(-1, nullptr);
    EXPECT_EQ(images, (QStringList{"0/0", "0/0", "1/1"})) << "the standard staff, staff 12 and its later calibration";
}

TEST_F(KxEditorTreeImagesTest, InstrumentsShowTheirLaterCalibrationsAndPrismsTheirPicture)
{
    EXPECT_TRUE(DrawnForEveryResolution(KxInstrDialog::kTreeImages, 2));
    EXPECT_TRUE(DrawnForEveryResolution(KxPrismDialog::kTreeImages, 1));
    QFile file(folders.settings + QStringLiteral("GERAET.DAT"));
    // Appending keeps the records already in the file: the list expected below needs TS2, which
    // the added line does not supply.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("1|1.1|3.00|0.00|0.3|0.0|0.0|0.0|10.0000|280.00|2.0|2.0|0.50|0.50|196.0|196.0|0.0|0|0|0.00110|"
               "07.18|TS1\n");
    file.close();
    KxInstruments instruments(0);
    instruments.SetFeedback(&feedback);
    instruments.LoadInstruments();
    QStringList instrumentImages, prismImages;
    kxw::test::ModalDriver modal;
    // One driver serves both dialogs of this test; the handlers are told apart by their template
    // id.
    modal.onModal(KxInstrDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        instrumentImages = Images(*dynamic_cast<KxInstrDialog*>(d.dialog())->GetTree());
        d.click(IDCANCEL);
    });
    KxInstrDialog(&instruments, -1, nullptr, true).DoModal();
    // The added record stands last in the file but is listed directly after TS1, ahead of TS2,
    // because calibrations are grouped with their instrument.
    EXPECT_EQ(instrumentImages, (QStringList{"0/0", "0/0", "1/1", "0/0"}))
        << "standard, TS1 and its recalibration, TS2";

    KxPrisms prisms(0);
    prisms.SetFeedback(&feedback);
    prisms.LoadPrisms();
    modal.onModal(KxPrismDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        prismImages = Images(*dynamic_cast<KxPrismDialog*>(d.dialog())->GetTree());
        d.click(IDCANCEL);
    });
    KxPrismDialog::RunPrismDialog(prisms, -1, std::nullopt);
    // The prism strip holds a single picture, so 0 is the only valid index, selected or not.
    EXPECT_EQ(prismImages, (QStringList{"0/0", "0/0", "0/0"})) << "the standard prism and two of the table";
}
