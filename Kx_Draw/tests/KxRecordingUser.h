/*
 * Each constructor, destructor and virtual call appends one text to a static list, so a test can
 * compare the whole sequence, "Destroy" included, after the object is gone. Nothing here empties
 * the list: entries of earlier objects stay until the caller clears them. The answers are fixed
 * and do not depend on the project.
 */
#pragma once
// KxRecordingUser: a user extension with three tasks (15001, 15002 and 15099; index 3 answers an id outside the
// user-task range) that records every call in order in a list shared by all its objects.

#include "coorbase/KxUser.h"

#include <QString>
#include <QStringList>

class KxRecordingUser : public KxUser
{
public:
    explicit KxRecordingUser(KxCoorBase* project) : KxUser(project)
    {
        Calls().append(QStringLiteral("Create %1").arg(project ? "project" : "null"));
    }
    ~KxRecordingUser() override { Calls().append(QStringLiteral("Destroy")); }

    int GetTaskCount() const override
    {
        Calls().append(QStringLiteral("GetTaskCount"));
        return 4;
    }
    // The index must be 0 to 3, the range GetTaskCount gives; the table is read without a check.
    unsigned GetTaskID(int index) const override
    {
        Calls().append(QStringLiteral("GetTaskID %1").arg(index));
        static const unsigned ids[] = {15001, 15002, 15099, 15100};
        return ids[index];
    }
    QString GetTaskMenuText(unsigned id) const override
    {
        Calls().append(QStringLiteral("GetTaskMenuText %1").arg(id));
        // The number is the id's distance from 15000: 15002 gives "Aufgabe 2", 15099 "Aufgabe 99".
        return QStringLiteral("Aufgabe %1").arg(id - 15000);
    }
    QString GetTaskHelpText(unsigned id) const override
    {
        Calls().append(QStringLiteral("GetTaskHelpText %1").arg(id));
        return QStringLiteral("Hilfe %1").arg(id - 15000);
    }
    void UpdateTaskUI(unsigned id, kxw::CmdUI* ui) override
    {
        Calls().append(QStringLiteral("UpdateTaskUI %1 %2").arg(id).arg(ui ? "ui" : "null"));
    }
    KxTaskDialog* ExecuteTask(unsigned id, kxw::Wnd* view) override
    {
        Calls().append(QStringLiteral("ExecuteTask %1 %2").arg(id).arg(view ? "view" : "null"));
        // No dialog is made, so the entry in the list is the call's only effect.
        return nullptr;
    }

    static std::unique_ptr<KxUser> Make(KxCoorBase* project) { return std::make_unique<KxRecordingUser>(project); }
    static QStringList& Calls()
    {
        static QStringList calls;
        return calls;
    }
};
