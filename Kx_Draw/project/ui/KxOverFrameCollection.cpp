// KxOverFrame: writing the open projects into a project collection.

#include "project/ui/KxOverFrame.h"

#include "coorbase/KxCoorBase.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "project/KxProjectCollection.h"
#include "project/KxProjectTexts.h"
#include "project/ui/KxCoorFrame.h"
#include "utilities/KxFrameworkText.h"

#include <QMdiArea>
#include <QMdiSubWindow>

// Gathers the open projects and writes them as a collection file. The dialog supplies the path and
// SaveCollection does the work, so a caller that already has a path needs no dialog. Projects with
// unsaved work are offered for saving before the list is built, because the collection records
// file paths.
void KxOverFrame::OnSaveCollection()
{
    KxFileDialog dialog(0, QString(), kxproject::TextPart(kxproject::kCollectionTitles, 2),
                        KxFileDialog::kOverwritePrompt, kxframework::Text(kxproject::kCollectionFilter, QString()),
                        this);
    dialog.m_pTitle = kxproject::TextPart(kxproject::kCollectionTitles, 0);
    dialog.SetHelpID(kxproject::kHelp);
    if (dialog.DoModal() != IDOK) return;
    SaveCollection(dialog.GetPathName());
}

int KxOverFrame::SaveCollection(const QString& path)
{
    const std::vector<KxCoorFrame*> frames = GetProjectFrames();
    std::vector<KxCoorFrame*> unsaved;
    // A window without a base is judged by its path alone. With three projects open, one changed
    // and one without a file, the box below gets 3 and 2.
    for (KxCoorFrame* frame : frames)
        if (frame->GetPathName().isEmpty() || (frame->GetBase() && frame->GetBase()->GetModified(nullptr, 0)))
            unsaved.push_back(frame);
    // An answer other than 1 skips the saving, but the collection is still written.
    if (!unsaved.empty() && QueryBox(QStringLiteral("OverFrm"), 0, 1075, 0, kxproject::kUnsavedProjects,
                                     int(frames.size()), int(unsaved.size())) == 1) {
        for (KxCoorFrame* frame : unsaved) {
            if (auto* child = qobject_cast<QMdiSubWindow*>(frame->GetWidget()); child && GetMdiArea())
                GetMdiArea()->setActiveSubWindow(child);
            frame->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(ID_FILE_SAVE), 0);
        }
    }
    std::vector<KxProjectCollection::Project> projects;
    // The frames are read again after saving, since a save can give a project its first path.
    for (KxCoorFrame* frame : GetProjectFrames())
        projects.push_back({frame->GetPathName(), frame->GetBase() ? frame->GetBase()->GetName(0) : frame->GetTitle()});
    return KxProjectCollection::Write(path, projects, m_pApp ? m_pApp->GetFeedback() : KxFeedback::Default());
}
