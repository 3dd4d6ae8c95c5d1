// ORTELA: the autosave tick and its deferral while something runs.

#include "CMainFrame.h"
#include "ORTELA.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "platform/KxModalLoop.h"
#include "project/ui/KxCoorDoc.h"
#include "recovery/KxBackupIndex.h"

#include <QDir>
#include <QFileInfo>

bool ORTELA::IsAutoSaveDeferred() const
{
    // One of the three is enough to wait. The frame is tested first because it may not exist.
    return m_nBusy > 0 || kxw::ModalLoop::Depth() > 0 || (m_pMainFrame && m_pMainFrame->IsProcessRunning());
}

void ORTELA::TryAutoSave()
{
    if (IsAutoSaveDeferred()) {
        // A flag, not a count: several ticks during a long command lead to one backup afterwards.
        m_bAutoSavePending = true;
        return;
    }
    // Cleared before the backup, so that a tick deferred while it runs can set the flag again.
    m_bAutoSavePending = false;
    SaveBackups();
}

bool ORTELA::OnIdle(long count)
{
    const bool more = KxDrawApp::OnIdle(count);
    if (count == 0 && m_bAutoSavePending && !IsAutoSaveDeferred())
        TryAutoSave();
    return more;
}

void ORTELA::SaveBackups()
{
    const int active = GetCoorDocIndex();
    KxCoorDoc* activeDoc = active >= 0 ? GetCoorDoc(active) : nullptr;
    // The output precision is one value that follows the active project: each project saves with its own.
    if (activeDoc)
        activeDoc->GetBase()->UpdateParameters(0);
    // Each project is made current before its save and gets its index plus one as number, so the
    // first has 1. A save that returns false ends the loop, but the steps after it still run.
    for (int i = 0; i < GetCoorDocCount(); ++i) {
        KxCoorDoc* doc = GetCoorDoc(i);
        Trace(QStringLiteral("ORTELA::TryAutoSave: Doc=%d Name=%s"), i, doc->GetTitle());
        doc->GetBase()->UpdateParameters(1);
        if (!doc->SaveAuto(i + 1))
            break;
    }
    // The loop leaves the shared values at the last project it handled, so the active one is
    // applied again.
    if (activeDoc)
        activeDoc->GetBase()->UpdateParameters(1);
    KxDrawDoc* drawing = GetDrawDoc(0);
    if (drawing)
        drawing->SaveAuto(GetFeedback());
    RecordBackupFolders(drawing);
}

void ORTELA::RecordBackupFolders(KxDrawDoc* drawing)
{
    // The next start after a crash looks for the backups there.
    KxBackupIndex index(m_backupIndexPath);
    for (int i = 0; i < GetCoorDocCount(); ++i) {
        const KxCoorDoc* doc = GetCoorDoc(i);
        // A project without a path has no folder of its own, so the current folder is recorded for
        // it.
        if (doc->GetBackupNumber() > 0)
            index.Add(doc->GetPathName().isEmpty() ? QDir::currentPath() : QFileInfo(doc->GetPathName()).absolutePath());
    }
    if (drawing && !drawing->GetAutoPath().isEmpty())
        index.Add(QFileInfo(drawing->GetAutoPath()).absolutePath());
}
