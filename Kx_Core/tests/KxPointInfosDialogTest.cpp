// The point's object-type choice: the caption by the name's length, a typed code choosing its type (or "?"), a
// chosen description writing its code, OK making a new type for an unknown code or taking the default type, the
// line-code form, the symbol painted, and the table's decisions that the dialog answers.

#include "objects/ui/KxPointInfosDialog.h"

#include "KxObjectTypeChoiceFixture.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "objects/ui/KxObjectTypeDlgSingle.h"
#include "platform/KxIds.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxFeedback.h"

#include <QImage>
#include <QWidget>

namespace
{
// Runs the object-type dialog for a point against the types of the fixture's table (tree, fence,
// mast), both directly and through KxObjectTypes::QueryPointInfos. Scripts queued on the modal
// driver act while the dialog is open, and the chosen type is read after DoModal has returned. An
// OK with an unknown code leads on to the single object-type dialog, which then needs a script of
// its own. Types are compared by pointer, so a result has to be the table's own object and not a
// copy with the same code.
class KxPointInfosDialogTest : public KxObjectTypeChoiceFixture
{
protected:
    // The cast is unchecked and therefore valid only in a script for this dialog's templates. It
    // gives access to the type chosen so far, before OK.
    static KxPointInfosDialog* Dialog(kxw::test::UiProbe& d) { return static_cast<KxPointInfosDialog*>(d.dialog()); }
};
} // namespace

// The limit lies at 16 characters: the second name has exactly 16 and is put into the sentence,
// the first has 17 and stands alone as the caption.
TEST_F(KxPointInfosDialogTest, TheCaptionHoldsAShortNameAndIsALongOne)
{
    const struct
    {
        const char* name;
        const char* caption;
    } cases[] = {
        {"P1234567890123456", "P1234567890123456"},
        {"P123456789012345", "Objektart für Punkt P123456789012345"},
    };
    for (const auto& c : cases) {
        QString caption;
        modal.onModal(KxPointInfosDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            caption = d.caption();
            // Closing does end this dialog; the caption was copied out before, as it is checked
            // only after DoModal.
            d.close();
        });
        KxPointInfosDialog dialog(QString::fromUtf8(c.name), tree, false, QString(), nullptr, nullptr);
        dialog.DoModal();
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
}

TEST_F(KxPointInfosDialogTest, ACodeChoosesItsTypeAndADescriptionWritesItsCode)
{
    modal.onModal(KxPointInfosDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxPointInfosDialog::kCode), QStringLiteral("BAUM"));
        EXPECT_EQ(d.text(KxPointInfosDialog::kTypes), QStringLiteral("Laubbaum"));
        EXPECT_EQ(d.text(KxPointInfosDialog::kLayer), QStringLiteral("VEGETATION"));
        d.type(KxPointInfosDialog::kCode, QStringLiteral("zaun"));
        EXPECT_EQ(Dialog(d)->GetObjectType(), fence) << "codes compare as keys, without case";
        EXPECT_EQ(d.text(KxPointInfosDialog::kTypes), QStringLiteral("Zaun"));
        EXPECT_EQ(d.text(KxPointInfosDialog::kLayer), QStringLiteral("ZAEUNE"));
        // A code without a type clears the choice instead of keeping the fence found before; the
        // type itself is made at OK, not while typing.
        d.type(KxPointInfosDialog::kCode, QStringLiteral("HYDRANT"));
        EXPECT_EQ(Dialog(d)->GetObjectType(), nullptr);
        EXPECT_EQ(d.text(KxPointInfosDialog::kTypes), QStringLiteral("?"));
        EXPECT_EQ(d.text(KxPointInfosDialog::kLayer), QString());
        // The entry is found by its text, so the test does not depend on the order of the list.
        d.select(KxPointInfosDialog::kTypes, d.comboItems(KxPointInfosDialog::kTypes).indexOf(QStringLiteral("Mast")));
        EXPECT_EQ(d.text(KxPointInfosDialog::kCode), QStringLiteral("MAST"));
        EXPECT_EQ(Dialog(d)->GetObjectType(), mast);
        d.click(IDOK);
    });
    KxPointInfosDialog dialog(QStringLiteral("P1"), tree, false, QString(), nullptr, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetObjectType(), mast);
}

TEST_F(KxPointInfosDialogTest, OkMakesATypeOfAnUnknownCodeAndTakesTheDefaultWithoutACode)
{
    const struct
    {
        const char* typed;
        const char* code;
    } cases[] = {{"HYDRANT", "HYDRANT"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        modal.onModal(KxPointInfosDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            d.type(KxPointInfosDialog::kCode, QString::fromUtf8(c.typed));
            // The result is IDOK in both cases, but by different ways: the unknown code gets a new
            // type, and the empty field falls back to the default type.
            d.click(IDOK);
        });
        // A new code's type is completed in the single object-type dialog first.
        if (*c.typed) modal.onModal(KxObjectTypeDlgSingle::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
        KxPointInfosDialog dialog(QStringLiteral("P1"), tree, false, QString(), nullptr, nullptr);
        ASSERT_EQ(dialog.DoModal(), IDOK) << "OK always ends with a type";
        ASSERT_NE(dialog.GetObjectType(), nullptr);
        EXPECT_EQ(dialog.GetObjectType()->GetCode(), QString::fromUtf8(c.code));
        // Looking the code up again proves that a new type was really entered in the table and
        // that the dialog returns that very object.
        EXPECT_EQ(app.GetObjectTypes()->GetObjectType(QString::fromUtf8(c.code), 0, 1), dialog.GetObjectType())
            << "the type is the table's";
    }
}

TEST_F(KxPointInfosDialogTest, ACancelledNewTypeGivesTheDefaultType)
{
    modal.onModal(KxPointInfosDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(KxPointInfosDialog::kCode, QStringLiteral("SCHACHT"));
        d.click(IDOK);
    });
    // Closing the second dialog cancels only the new type. The first dialog still ends with OK, so
    // its caller gets a type even then.
    modal.onModal(KxObjectTypeDlgSingle::kTemplateId, [](kxw::test::UiProbe& d) { d.close(); });
    KxPointInfosDialog dialog(QStringLiteral("P1"), tree, false, QString(), nullptr, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetObjectType(), app.GetObjectTypes()->GetDefObjectType(0));
    // The lookup must not add a type by itself, or this check could not show that the cancelled
    // one was left out.
    EXPECT_EQ(app.GetObjectTypes()->GetObjectType(QStringLiteral("SCHACHT"), 0, 1), nullptr) << "nothing added";
}

TEST_F(KxPointInfosDialogTest, TheSymbolOfTheTypeIsPaintedInItsColour)
{
    int red = 0;
    modal.onModal(KxPointInfosDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        const QRect frame = d.rect(KxPointInfosDialog::kSymbol);
        const QImage shot = d.dialog()->GetWidget()->grab().toImage();
        // The frame is in the dialog's logical coordinates, the grabbed image in device pixels. At
        // a ratio of 2 the place (10, 20) is read at pixel (20, 40); without the factor the wrong
        // part of the image would be searched on a scaled screen.
        const double ratio = shot.devicePixelRatio();
        // The end is top plus height because QRect::bottom() is one less than that. Only the
        // symbol's frame is searched, so red elsewhere in the dialog does not count.
        for (int y = frame.top(); y < frame.top() + frame.height(); ++y)
            for (int x = frame.left(); x < frame.left() + frame.width(); ++x)
            {
                // The circle may be smoothed: red enough is red.
                const QColor c = shot.pixelColor(int(x * ratio), int(y * ratio));
                // The limits on green and blue keep out a white or light grey background, whose
                // red part is above 150 as well.
                red += c.red() > 150 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
            }
        d.click(IDOK);
    });
    // The symbol is set before the dialog is built; the script queued above runs only within
    // DoModal and so sees it.
    tree->SetSymbol(QStringLiteral("1"), 0.2, 0.0);
    KxPointInfosDialog dialog(QStringLiteral("P1"), tree, false, QString(), nullptr, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_GT(red, 10);
}

TEST_F(KxPointInfosDialogTest, TheTableAsksThroughTheDialogInBothForms)
{
    modal.onModal(KxPointInfosDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(KxPointInfosDialog::kCode, QStringLiteral("MAST"));
        d.click(IDOK);
    });
    modal.onModal(KxPointInfosDialog::kLineTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxPointInfosDialog::kLineCode), QStringLiteral("2"));
        d.type(KxPointInfosDialog::kLineCode, QStringLiteral("3"));
        d.type(KxPointInfosDialog::kCode, QStringLiteral("ZAUN"));
        d.click(IDOK);
    });
    // A second script for the same template: the first answers the first point query with MAST,
    // this one cancels the last query.
    modal.onModal(KxPointInfosDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.close(); });
    // Silent feedback with just the decisions redirected, so that the table's question is put
    // through the real dialogs.
    struct DialogFeedback : KxSilentFeedback
    {
        bool Decide(KxDecision& decision) override { return KxDecisionDialogs::Show(decision); }
    } feedback;
    KxObjectTypes& types = *app.GetObjectTypes();
    // The info starts with the tree, so finding the mast afterwards shows that the answer was
    // written back. The attributes are not touched by the dialog and must come through as given.
    tag_OBJINFO info{tree, QStringLiteral("A")};
    EXPECT_EQ(types.QueryPointInfos(QStringLiteral("P1"), &info, feedback), 1);
    EXPECT_EQ(info.pObjType, mast);
    EXPECT_EQ(info.attributes, QStringLiteral("A"));
    tag_LINEINFO line{tree, QStringLiteral("B"), QStringLiteral("2")};
    // The kind of info passed selects the form: with a tag_LINEINFO the line template opens, shows
    // the line code "2" and writes the typed "3" back.
    EXPECT_EQ(types.QueryPointInfos(QStringLiteral("P1"), &line, feedback), 1);
    EXPECT_EQ(line.pObjType, fence);
    EXPECT_EQ(line.lineCode, QStringLiteral("3"));
    EXPECT_EQ(line.attributes, QStringLiteral("B"));
    EXPECT_EQ(types.QueryPointInfos(QStringLiteral("P1"), &info, feedback), 0) << "cancelled";
    // Cancel returns 0 and leaves the info alone: it still holds the mast from the first query.
    EXPECT_EQ(info.pObjType, mast);
}
