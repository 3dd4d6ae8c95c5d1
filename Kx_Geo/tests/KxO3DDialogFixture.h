#pragma once
// The frame of the offscreen tests of the 3D objects' list dialogs: a project with its container of 3D objects, a
// host window that counts the dialogs' end messages, the recording feedback and the project's edit lock.

#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "facade/KxObjects3DFacade.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

class KxO3DDialogFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.Create(new QWidget);
        m_objects = KxO3Ddialog::GetObjects3D(m_project.get());
        ASSERT_NE(m_objects, nullptr);
    }
    /// 1 while a task holds the project's edit lock.
    int ProjectLocked() const
    {
        const int locked = m_project->LockEdit(0);
        m_project->LockEdit(locked);
        return locked;
    }
    /// A click on the dialog's button.
    static void Click(kxw::Wnd& dialog, unsigned id)
    {
        dialog.SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(id, kxm::BN_CLICKED), 0);
    }

    KxTestProject m_project;
    KxTaskEndHost m_host;
    KxRecordingFeedback m_feedback;
    KxObjects3DFacade* m_objects = nullptr;
};

/// The field keys of the section of the program's templates (data/ORTELA.GON); "[section]" first when the
/// section exists.
inline QStringList TemplateKeys(const QString& section)
{
    QFile file(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList keys;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'[')) {
            inside = line.mid(1, line.indexOf(u']') - 1) == section;
            if (inside) keys << u'[' + section + u']';
        }
        if (!inside) continue;
        static const QRegularExpression field(QStringLiteral("<([$A-Z0-9]+)>"));
        for (auto match = field.globalMatch(line); match.hasNext();) keys << match.next().captured(1);
    }
    return keys;
}

/// Each key the dialog set after loading a template is a field of that template, the objects' own rows that the
/// model writes among them.
inline void ExpectKeysInTemplates(const QStringList& log)
{
    QString section;
    for (const QString& entry : log) {
        if (entry.startsWith(QStringLiteral("Load "))) {
            section = entry.section(u' ', 1, 1);
            EXPECT_TRUE(TemplateKeys(section).contains(u'[' + section + u']')) << section.toStdString();
            continue;
        }
        if (section.isEmpty() || !entry.contains(u'=')) continue;
        const QString key = entry.section(u'=', 0, 0);
        EXPECT_TRUE(TemplateKeys(section).contains(key)) << section.toStdString() << " " << key.toStdString();
    }
}

