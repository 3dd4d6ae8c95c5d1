// Files the registry makes for batch use take the settings their dialogs stored: a Verm/Pro save writes the stored
// position status and a KML export the stored options, with nobody asked.

#include "stdfile/KxStdType.h"

#include "KxDataFoldersFixture.h"
#include "files/KxPersistence.h"
#include "kml/KxKMLSaveDecision.h"
#include "objects/KxObjectType.h"
#include "stdfile/KxStdFile.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxServices.h"
#include "vermpro/KxVermproDecision.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace
{
// Both tests follow one path: a value is stored through the services' persistence, the registry
// makes the file with its dialog switched off, and the opened file must behave as the stored value
// says. The recording feedback then shows that no decision was asked for.
class KxStdTypeStoredSettingsTest : public KxDataFoldersFixture
{
protected:
    /// The file of `type` for `path`, made by the program's registry for batch use.
    std::unique_ptr<KxStdFile> BatchFile(const QString& path, unsigned type)
    {
        std::unique_ptr<KxStdFile> file = app.GetStdType()->CreateStdFile(path, type, nullptr, 0, feedback);
        // A type the registry refuses gives null; the test then stops at its own ASSERT_TRUE
        // instead of crashing here.
        if (file) {
            file->SetFeedback(&feedback);
            file->SetShowDialog(0);
        }
        return file;
    }

    // Belongs to the fixture so that it outlives the files, which are locals of the tests and are
    // given its address.
    KxRecordingFeedback feedback;
};

TEST_F(KxStdTypeStoredSettingsTest, ABatchVermproSaveWritesTheStoredPositionStatus)
{
    QString status = QStringLiteral("250");
    // The value has to be stored before the file is made and opened. The assertion ends the test
    // if it was not stored, as the check of the output would then say nothing.
    ASSERT_EQ(KxServices::Get().GetPersist()->SaveKey(KxVermproDecision::kSettingsScope, KxVermproDecision::Section(),
                                                      KxVermproDecision::Key(), &status, feedback),
              1);
    const QString path = temp.filePath(QStringLiteral("OUT.KVP"));
    std::unique_ptr<KxStdFile> file = BatchFile(path, 48);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->Open(path, 4), 1);
    const tag_OBJINFO info;
    file->Write(u"              P1", 1.0, 2.0, 3.0, 7, &info, nullptr);
    // Closed before it is read back, so that nothing the writer may still hold is missing on disk.
    file->Close();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return on each line, hence the "\r" in the
    // expected text. With fewer than two lines value(1) gives an empty array, so the check fails
    // without reading out of range.
    EXPECT_EQ(written.readAll().split('\n').value(1), QByteArray("Y 250\r"));
    EXPECT_TRUE(feedback.Decisions().isEmpty());
}

TEST_F(KxStdTypeStoredSettingsTest, ABatchKmlExportTakesTheStoredOptions)
{
    int elev = 0;
    ASSERT_EQ(KxServices::Get().GetPersist()->SaveKey(KxKMLSaveDecision::kSettingsScope, KxKMLSaveDecision::Section(),
                                                      QStringLiteral("ELEV"), &elev, feedback),
              1);
    const QString path = temp.filePath(QStringLiteral("OUT.kml"));
    std::unique_ptr<KxStdFile> file = BatchFile(path, 81);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->Open(path, 4), 1);
    // The height flag starts at 1, so the 0 expected below can only come from the stored ELEV
    // value.
    int wgs = 0, heights = 1, keep = 1;
    EXPECT_EQ(file->GetTransParams(&wgs, &heights, &keep), 2u);
    EXPECT_EQ(heights, 0);
    file->Close();
    EXPECT_TRUE(feedback.Decisions().isEmpty());
}
} // namespace
