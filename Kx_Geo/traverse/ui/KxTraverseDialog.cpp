/*
 * Runs a traverse wizard around one model, made in the constructor, which the pages reach through
 * Model(). OK goes to the active page; Finish ends the task and then reports the end through
 * PostNcDestroy, while OnCancel only reports it. DestroyBeforePages raises a flag that leaves this
 * report out.
 */
#include "traverse/ui/KxTraverseDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "api/KxProject.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "ptcalc/ui/KxPointDialog.h"
#include "traverse/ui/KxTravPage1.h"
#include "utilities/KxServices.h"

#include <algorithm>
#include <cmath>

KxTraverseDialog::KxTraverseDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo)
    : KxTaskDialog(parent), m_geo(geo), m_feedback(this)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    m_model = std::make_unique<KxTraverseModel>(*GetProject(), geo, KxCoreServices::Get());
    m_model->SetSettings(KxServices::Get().GetPersist());
}

KxTraverseDialog::~KxTraverseDialog()
{
    // The list of a computation that was not accepted disappears.
    if (KxReports* reports = KxCoreServices::Get().GetReports(0))
        reports->CloseAllTmpLists(0);
}

void KxTraverseDialog::SetStepValid(int step)
{
    SetValid(step, 0, 1);
}

void KxTraverseDialog::SetComputed(int /*pointsChanged*/)
{
    m_model->ClearComputed();
}

bool KxTraverseDialog::OnInitDialog()
{
    SetArrowStyle(3);
    SetIconStyle(1);
    ReduceSheet(-12, 0);
    return KxTaskDialog::OnInitDialog();
}

void KxTraverseDialog::OnOK()
{
    if (KxStepPage* page = GetPage(GetPageIndex()))
        page->OnOK();
}

void KxTraverseDialog::OnCancel()
{
    PostNcDestroy();
}

int KxTraverseDialog::CatchPoint(std::int64_t index)
{
    // Only a KxTravPage1 page takes points; while another page is active the cast gives null and
    // the result is 0.
    if (auto* sequence = dynamic_cast<KxTravPage1*>(GetPage(GetPageIndex())))
        return sequence->CatchPoint(index);
    return 0;
}

void KxTraverseDialog::Finish()
{
    EndTask();
    PostNcDestroy();
}

void KxTraverseDialog::DestroyBeforePages()
{
    // The flag must be set before DestroyWindow, or a PostNcDestroy on the way would still reach
    // the base class.
    m_deleting = true;
    DestroyWindow();
}

void KxTraverseDialog::PostNcDestroy()
{
    if (!m_deleting)
        KxTaskDialog::PostNcDestroy();
}

void KxTraverseDialog::QueryPointType(kxw::Dialog* page, unsigned preview)
{
    tag_OBJINFO info = m_model->GetPointType();
    // Index 1 is the second point; with fewer than two points the question shows only "...".
    const QString name = m_model->GetPointCount() > 1 ? m_model->GetPointName(1) : QString();
    if (!GetProject()->QueryPointType(name + QStringLiteral("..."), info, m_feedback))
        return;
    m_model->SetPointType(info);
    page->SetDlgItemText(int(preview), KxPointDialog::ObjectTypeText(info));
}

void KxTraverseDialog::ShowResult()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(1))
        reports->ShowListReport();
}

QFont KxTraverseDialog::PreviewFont(double size)
{
    KxWinApp* app = KxWinApp::Current();
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Medium);
    // 8 points at 96 dots per inch and size 1 give 8 * 96 / 72 = 10.67, rounded to 11 pixels. At
    // least 1 is kept because QFont needs a pixel size above zero. Without an application object
    // 96 is assumed.
    font.setPixelSize(std::max(1, int(std::lround(8 * (app ? app->GetScreenResolution(1) : 96) / 72.0 * size))));
    return font;
}

std::unique_ptr<KxListCtrl> KxTraverseDialog::MakeList(kxw::Wnd* page, unsigned id, unsigned titles)
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(id, page, nullptr))
        return nullptr;
    list->SetTitle(titles, 1.0);
    return list;
}
