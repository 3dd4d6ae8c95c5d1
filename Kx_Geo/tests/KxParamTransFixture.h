#pragma once
// KxParamTransFixture: the base of the tests of the given-parameter tasks: a program with data folders and the
// standard report templates (KxObsListFiles), a project of the project database with a few points and a recording
// feedback for the task's messages and the project's questions.

#include "KxObsListFiles.h"
#include "api/KxProject.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>

class KxParamTransFixture : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        m_project.SetUndoFeedback(&m_feedback);
    }
    void TearDown() override
    {
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    /// Adds a point (validity 3 position, 4 height, 7 both); its index.
    std::int64_t AddPoint(const char* name, std::uint32_t validity, double x, double y, double z = 1e100)
    {
        int mode = 0;
        const QString n = QString::fromLatin1(name);
        m_project->LockView(1);
        const std::int64_t index = m_project->GetPointArray()->AddPoint(
            reinterpret_cast<const char16_t*>(n.utf16()), validity, x, y, z, nullptr, nullptr, -1, &mode, 1);
        m_project->LockView(0);
        return index;
    }
    std::int64_t Find(const char* name) const { return m_project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    KxPoint3D At(const char* name) const { return m_project->GetPoint3D(Find(name)); }

    KxTestProject m_project;
    KxRecordingFeedback m_feedback;
};
