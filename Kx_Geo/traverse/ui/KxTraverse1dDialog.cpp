/*
 * Builds the height traverse wizard from its three pages, added in working order, and sets the
 * model to kind 1 before the window is created.
 */
#include "traverse/ui/KxTraverse1dDialog.h"

#include "platform/KxResourceRegistry.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "traverse/ui/KxTravPage1.h"
#include "traverse/ui/KxTravPage6.h"
#include "traverse/ui/KxTravPage7.h"

KXW_REGISTER_RESOURCES(KxTraverse1dDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), 23986, QStringLiteral("Polygonzug in Höhe"));
}

KxTraverse1dDialog::KxTraverse1dDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo)
    : KxTraverseDialog(parent, base, geo), m_sequence(std::make_unique<KxTravPage1>(this)),
      m_heights(std::make_unique<KxTravPage6>(this, 1)), m_computation(std::make_unique<KxTravPage7>(this))
{
    m_model->SetKind(1);
    SetTitle(kxptcalc::Text(23986));
    AddPage(m_sequence.get());
    AddPage(m_heights.get());
    AddPage(m_computation.get());
    CreateStepDlg(parent);
}

// The page members are destroyed before the base destructor runs, so removing the window cannot be
// left to the base.
KxTraverse1dDialog::~KxTraverse1dDialog()
{
    // The pages live in the wizard's window: it goes before them.
    DestroyBeforePages();
}

void KxTraverse1dDialog::SetStepValid(int /*step*/) {}

void KxTraverse1dDialog::SetComputed(int pointsChanged)
{
    // Pages count from 0: changed points refer to the height differences, page 1, otherwise to the
    // computation, page 2.
    SetValid(pointsChanged ? 1 : 2, 0, 1);
    KxTraverseDialog::SetComputed(pointsChanged);
}
