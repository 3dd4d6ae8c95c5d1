#pragma once
// The pavement book's lists written through the program's own report templates (data/ORTELA.GON) in a temporary
// installation: what the report writer complains of and the list written.

#include "tests/KxReportsTesting.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <gtest/gtest.h>

class KxSurfaceListFixture : public kxtest::ReportsFixture
{
protected:
    /// The report writer over the program's templates, telling `complaints`.
    KxReports* ProgramReports()
    {
        QFile::remove(folders.program + QStringLiteral("ORTELA.GON"));
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                                folders.program + QStringLiteral("ORTELA.GON")));
        KxReports* reports = app.GetReports(1);
        reports->SetFeedback(&complaints);
        return reports;
    }
    /// Closes the files, expects no complaint and no error-file entry, and answers the list.
    QString ListWithoutNotes(KxReports* reports)
    {
        reports->SetFeedback(nullptr);
        reports->CloseFiles();
        EXPECT_EQ(complaints.Messages().join(u'\n').toStdString(), "");
        EXPECT_TRUE(Lines(reports->GetErrorName()).join(QString()).trimmed().isEmpty())
            << Lines(reports->GetErrorName()).join(u'\n').toStdString();
        return Lines(reports->GetListName()).join(u'\n');
    }
    KxRecordingFeedback complaints;
};
