// KxDrawView: the profile editing tasks of the plan view - the line, point or horizon identified on the current
// cross-section sheet and the task dialog started on it - and the check for mirrored profiles.

#include "engine/ui/KxDrawView.h"

#include "api/KxProfileSet.h"
#include "api/KxProfiles.h"
#include "data/KxDrawData.h"
#include "document/KxDrawDoc.h"
#include "engine/KxDrawViewTexts.h"
#include "platform/KxCmdUI.h"
#include "profile/ui/KxProfAddLRDialog.h"
#include "profile/ui/KxProfAddSCSDialog.h"
#include "profile/ui/KxProfDelPointsDialog.h"
#include "profile/ui/KxProfInterDialog.h"
#include "profile/ui/KxProfLineEditDialog.h"
#include "profile/ui/KxProfNewDialog.h"
#include "profile/ui/KxProfPointEditDialog.h"
#include "profile/ui/KxProfRemoveDialog.h"
#include "profile/ui/KxProfRenameDialog.h"
#include "profile/ui/KxProfTransferIDDialog.h"
#include "profile/ui/KxProfileSCSCatSaveDialog.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

int KxDrawView::IsMirroredProfile(int warn)
{
    KxDrawDoc* doc = GetDocument();
    KxDrawSheet* sheet = doc ? doc->GetSheet(-1) : m_pSheet;
    KxProfileSet* set = sheet ? sheet->GetProfileSet() : nullptr;
    if (!set || set->GetID() >= 1) return 0;
    if (warn)
        TaskFeedback().Ask(kxdrawview::kModule, kxdrawview::kMirroredHelp, kxdrawview::kNotePicture, 0,
                           kxdrawview::Text(kxdrawview::kMirroredProfile));
    return 1;
}

void KxDrawView::OnAddProfilePointsCommand()
{
    KxDrawDoc* doc = GetDocument();
    if (!doc) return;
    int line = 0;
    int part = -1;
    if (KxProfile* profile = doc->IdentifyProfileLine(&line, &part, 0)) OnAddProfilePoints(profile, line, part, doc);
}

void KxDrawView::OnAddProfilePoints(KxProfile* profile, int line, int part, KxDrawDoc* doc)
{
    if (!m_pSheet || !profile || IsMirroredProfile(1)) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfAddLRDialog> task =
        KxProfAddLRDialog::Start(this, m_pSheet, profile, line, line < 0 ? part : -1, doc, feedback);
    if (task) m_pTaskDialog = std::move(task);
}

void KxDrawView::OnUpdateAddProfilePoints(kxw::CmdUI* ui)
{
    KxDrawDoc* doc = GetDocument();
    ui->Enable(m_pSheet && doc && doc->IsProfileBar() && doc->IdentifyProfileLine(nullptr, nullptr, 0));
}

void KxDrawView::OnEditProfilePointCommand()
{
    KxDrawDoc* doc = GetDocument();
    if (!doc) return;
    KxUIntArray points;
    KxProfile* profile = doc->IdentifyProfPt(&points, nullptr, nullptr, 0);
    if (profile && points.GetSize() > 0) EditProfilePoint(profile, static_cast<int>(points[0]), doc);
}

void KxDrawView::OnDeleteStationPointsCommand()
{
    KxDrawDoc* doc = GetDocument();
    if (!doc) return;
    KxUIntArray points;
    KxProfile* profile = doc->IdentifyProfPt(&points, nullptr, nullptr, 0);
    if (!profile || points.GetSize() == 0) return;
    KxDrawData* data = m_pSheet ? m_pSheet->GetData() : nullptr;
    if (data) data->StartTask(kDeleteStationPointsCommand);
    doc->RemoveProfPt(profile, points);
    if (data) data->CloseTask(kDeleteStationPointsCommand);
}

void KxDrawView::OnSaveStdProfileCommand()
{
    KxDrawDoc* doc = GetDocument();
    if (!doc) return;
    int line = 0;
    int part = -1;
    if (KxProfile* profile = doc->IdentifyProfileLine(&line, &part, 1)) OnSaveStdProfile(profile, line);
}

void KxDrawView::OnSaveStdProfile(KxProfile* profile, int line)
{
    if (!profile || line < 0) return;
    KxProfiles::AddStdProfile(*profile, line, this);
}

void KxDrawView::EditProfilePoint(KxProfile* profile, int pointIndex, KxDrawDoc* doc)
{
    if (!m_pSheet || !profile || IsMirroredProfile(1)) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfPointEditDialog> task =
        KxProfPointEditDialog::Start(this, m_pSheet, profile, pointIndex, doc, feedback);
    if (task) m_pTaskDialog = std::move(task);
}

void KxDrawView::OnUpdateEditProfilePoint(kxw::CmdUI* ui)
{
    KxDrawDoc* doc = GetDocument();
    ui->Enable(m_pSheet && doc && doc->IsProfileBar() && doc->IdentifyProfPt(nullptr, nullptr, nullptr, 0));
}

void KxDrawView::OnDeleteProfileLineCommand()
{
    KxDrawDoc* doc = GetDocument();
    if (!doc) return;
    int line = 0;
    int part = -1;
    if (KxProfile* profile = doc->IdentifyProfileLine(&line, &part, 1)) OnDeleteProfileLine(profile, line, part, doc);
}

void KxDrawView::OnDeleteProfileLine(KxProfile* profile, int line, int part, KxDrawDoc* doc)
{
    if (!m_pSheet || !profile) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfRemoveDialog> task =
        KxProfRemoveDialog::Start(this, m_pSheet, profile, line, line < 0 ? part : -1, doc, feedback);
    if (task) m_pTaskDialog = std::move(task);
}

void KxDrawView::OnUpdateDeleteProfileLine(kxw::CmdUI* ui)
{
    KxDrawDoc* doc = GetDocument();
    ui->Enable(m_pSheet && doc && doc->IsProfileBar() && doc->IdentifyProfileLine(nullptr, nullptr, 1));
}

void KxDrawView::OnNewProfileLine()
{
    KxDrawDoc* doc = GetDocument();
    if (!m_pSheet || !doc || !m_pSheet->GetProfileSet()) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfNewDialog> task = KxProfNewDialog::Start(this, m_pSheet, doc, feedback);
    if (task) m_pTaskDialog = std::move(task);
}

void KxDrawView::OnUpdateNewProfileLine(kxw::CmdUI* ui)
{
    KxDrawDoc* doc = GetDocument();
    ui->Enable(m_pSheet && m_pSheet->GetProfileSet() && doc && doc->IsProfileBar());
}

void KxDrawView::OnRenameProfileLineCommand()
{
    KxDrawDoc* doc = GetDocument();
    if (!doc) return;
    int line = 0;
    int part = -1;
    if (KxProfile* profile = doc->IdentifyProfileLine(&line, &part, 1)) OnRenameProfileLine(doc, profile, line, part);
}

void KxDrawView::OnRenameProfileLine(KxDrawDoc* doc, KxProfile* profile, int line, int part)
{
    if (!m_pSheet || !profile) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfRenameDialog> task =
        KxProfRenameDialog::Start(this, m_pSheet, doc, profile, line, line < 0 ? part : -1, feedback);
    if (task) m_pTaskDialog = std::move(task);
}

void KxDrawView::OnDeleteProfilePointsCommand()
{
    KxDrawDoc* doc = GetDocument();
    if (!doc || !m_pSheet) return;
    int line = 0;
    int part = -1;
    KxProfile* profile = doc->IdentifyProfileLine(&line, &part, 0);
    if (!profile) return;
    KxUIntArray points;
    const bool picked = m_pSheet->IdentifyProfPt(&points, nullptr, nullptr, 1) == profile && points.GetSize() > 0;
    OnDeleteProfilePoints(profile, line, part, doc, picked ? static_cast<std::int64_t>(points[0]) : -1);
}

void KxDrawView::OnDeleteProfilePoints(KxProfile* profile, int line, int part, KxDrawDoc* doc, std::int64_t point)
{
    if (!m_pSheet || !profile) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfDelPointsDialog> task =
        KxProfDelPointsDialog::Start(this, m_pSheet, profile, line, line < 0 ? part : -1, doc, point, feedback);
    if (task) m_pTaskDialog = std::move(task);
}

void KxDrawView::OnDeleteInStation()
{
    KxDrawDoc* doc = GetDocument();
    if (!m_pSheet || !doc || !doc->IsProfileBar()) return;
    int line = 0;
    int part = -1;
    if (KxProfile* profile = m_pSheet->IdentifyProfileLine(&line, &part, 1)) {
        OnDeleteProfileLine(profile, line, part, doc);
        return;
    }
    KxUIntArray points;
    KxProfile* profile = m_pSheet->IdentifyProfPt(&points, &line, &part, 1);
    if (profile && points.GetSize() > 0)
        OnDeleteProfilePoints(profile, line, part, doc, static_cast<std::int64_t>(points[0]));
}

int KxDrawView::NewSymbol(tagDRAWDESC* templ, double x, double y, int given)
{
    if (!m_pSheet || !CloseTaskDialog(TaskFeedback())) return 0;
    KxUIntArray points;
    KxProfile* profile = m_pSheet->IdentifyProfPt(&points, nullptr, nullptr, 0);
    if (profile && points.GetSize() > 0 && m_pSheet->GetType() == kSheetCrossSection && !IsMirroredProfile(1)) {
        EditProfilePoint(profile, static_cast<int>(points[0]), GetDocument());
        return 1;
    }
    return KxDrawCore::NewSymbol(templ, x, y, given);
}

void KxDrawView::OnEditProfileLineCommand()
{
    KxDrawDoc* doc = GetDocument();
    if (!doc) return;
    int line = -100;
    int part = -1;
    KxProfile* profile = doc->IdentifyProfileLine(&line, &part, 1);
    EditProfileLine(profile, line, part, 0.0, 0.0);
}

void KxDrawView::EditProfileLine(KxProfile* profile, int line, int part, double x, double y)
{
    if (!m_pSheet || !m_pSheet->GetProfileSet() || IsMirroredProfile(1)) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfLineEditDialog> task =
        KxProfLineEditDialog::Start(this, m_pSheet, x, y, profile, line, line < 0 ? part : -1, feedback);
    if (task) m_pTaskDialog = std::move(task);
}

void KxDrawView::OnUpdateEditProfileLine(kxw::CmdUI* ui)
{
    KxDrawDoc* doc = GetDocument();
    ui->Enable(m_pSheet && m_pSheet->GetProfileSet() && doc && doc->IsProfileBar());
}

int KxDrawView::NewPolyline(tagDRAWDESC* templ, double x, double y, int given)
{
    if (!m_pSheet || !CloseTaskDialog(TaskFeedback())) return 0;
    KxProfileSet* set = m_pSheet->GetProfileSet();
    int line = -100;
    int part = -1;
    KxProfile* profile = templ && m_pSheet->GetType() == kSheetCrossSection && set && set->GetID() > 0
                             ? m_pSheet->IdentifyProfileLine(&line, &part, 1)
                             : nullptr;
    if (profile) {
        EditProfileLine(profile, line, part, x, y);
        return 1;
    }
    return KxDrawCore::NewPolyline(templ, x, y, given);
}

int KxDrawView::NewArea(tagDRAWDESC* templ, double x, double y, int given)
{
    if (!m_pSheet || !CloseTaskDialog(TaskFeedback())) return 0;
    int position = 0;
    int sub = 0;
    KxProfile* profile =
        templ && m_pSheet->GetType() == kSheetCrossSection ? m_pSheet->IdentifyElling(&position, &sub, 1) : nullptr;
    if (profile) {
        EditProfileLine(profile, -position, sub, x, y);
        return 1;
    }
    return KxDrawCore::NewArea(templ, x, y, given);
}

void KxDrawView::OnTransferPlanId()
{
    KxDrawDoc* doc = GetDocument();
    if (!m_pSheet || !doc || !m_pSheet->GetProfileSet()) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfTransferIDDialog> task = KxProfTransferIDDialog::Start(this, m_pSheet, doc, feedback);
    if (task) m_pTaskDialog = std::move(task);
}

void KxDrawView::OnUpdateTransferPlanId(kxw::CmdUI* ui)
{
    KxDrawDoc* doc = GetDocument();
    KxProfileSet* set = m_pSheet ? m_pSheet->GetProfileSet() : nullptr;
    ui->Enable(set && set->GetType() == KxProfileSet::kCrossSections && doc && doc->IsProfileBar());
}

void KxDrawView::OnInterpolateProfilesCommand()
{
    KxDrawDoc* doc = GetDocument();
    if (!doc || !m_pSheet) return;
    int line = 0;
    int part = -1;
    KxProfile* profile = doc->IdentifyProfileLine(&line, &part, 1);
    if (!profile) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfInterDialog> task =
        KxProfInterDialog::Start(this, m_pSheet, profile, line, line < 0 ? part : -1, doc, feedback);
    if (task) m_pTaskDialog = std::move(task);
}

void KxDrawView::OnInsertStandardSection()
{
    KxDrawDoc* doc = GetDocument();
    if (!m_pSheet || !doc || !m_pSheet->GetProfileSet()) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxProfAddSCSDialog> task = KxProfAddSCSDialog::Start(this, m_pSheet, doc, feedback);
    if (task) m_pTaskDialog = std::move(task);
}

void KxDrawView::OnSaveStandardSection()
{
    if (!m_pSheet || !m_pSheet->GetProfileSet()) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    if (std::unique_ptr<KxProfileSCSCatSaveDialog> task = KxProfileSCSCatSaveDialog::Start(this, m_pSheet, feedback))
        m_pTaskDialog = std::move(task);
}

void KxDrawView::OnUpdateSaveStandardSection(kxw::CmdUI* ui)
{
    KxDrawDoc* doc = GetDocument();
    ui->Enable(m_pSheet && m_pSheet->GetProfileSet() && doc && doc->IsProfileBar() && doc->HasHZEP(0));
}
