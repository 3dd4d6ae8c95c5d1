// "Verm/Pro speichern" run by a save: the file shown read-only, the stored or default position status, the status
// entered going into the second head line and kept for the next save, and a cancel that writes nothing.

#include "vermpro/ui/KxVermproFileDialog.h"

#include "KxDataFoldersFixture.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"
#include "vermpro/KxVermproFile.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kxvermprofiledialogtest
{
using kxw::test::UiProbe;
using D = KxVermproFileDialog;

// A save here goes through KxDialogFeedback, so the real dialog opens and the scripts registered
// in modal operate it. Each script must be registered before the Save that opens its dialog,
// because Save returns only after the dialog has been closed.
class KxVermproFileDialogTest : public KxDataFoldersFixture
{
protected:
    void TearDown() override
    {
        // The expectations inside a script run only when its dialog appears. Without this check a
        // save that never opened the dialog would skip them and still pass.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxDataFoldersFixture::TearDown();
    }
    /// Saves one point through the dialog; Open's result.
    int Save(const QString& path)
    {
        KxVermproFile file;
        file.SetFeedback(&feedback);
        // A cancelled dialog makes Open return 0, and Write and Close are then not reached.
        if (!file.Open(path, 4))
            return 0;
        const tag_OBJINFO info;
        file.Write(u"              P1", 1.0, 2.0, 3.0, 7, &info, nullptr);
        file.Close();
        return 1;
    }
    QByteArray SecondLine(const QString& path) const
    {
        // Splitting at the line feed leaves the carriage return on the line, hence "Y 250\r"
        // below. A missing file or a single line gives an empty array.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n').value(1) : QByteArray();
    }

    kxw::test::ModalDriver modal;
    KxDialogFeedback feedback;
};

TEST_F(KxVermproFileDialogTest, TheStatusEnteredIsWrittenAndKeptForTheNextSave)
{
    const QString path = temp.filePath(QStringLiteral("OUT.KVP"));
    modal.onModal(D::kTemplateId, [&path](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Verm/Pro speichern"));
        EXPECT_EQ(d.text(D::kFile), path);
        EXPECT_EQ(d.text(D::kStatus), QStringLiteral("100"));
        d.type(D::kStatus, QStringLiteral("250"));
        d.click(IDOK);
    });
    ASSERT_EQ(Save(path), 1);
    EXPECT_EQ(SecondLine(path), QByteArray("Y 250\r"));
    QString stored;
    // Read back from the settings themselves, so the value is known to outlive the file object
    // that Save destroyed.
    KxServices::Get().GetPersist()->LoadKey(KxVermproDecision::kSettingsScope, KxVermproDecision::Section(),
                                            KxVermproDecision::Key(), &stored);
    EXPECT_EQ(stored, QStringLiteral("250"));

    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.text(D::kStatus), QStringLiteral("250"));
        d.click(IDCANCEL);
    });
    const QString cancelled = temp.filePath(QStringLiteral("CANCEL.KVP"));
    EXPECT_EQ(Save(cancelled), 0);
    EXPECT_FALSE(QFile::exists(cancelled));
}
} // namespace kxvermprofiledialogtest
