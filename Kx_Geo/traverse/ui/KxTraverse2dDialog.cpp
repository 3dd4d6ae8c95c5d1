#include "traverse/ui/KxTraverse2dDialog.h"

#include "platform/KxResourceRegistry.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "traverse/ui/KxTravPage1.h"
#include "traverse/ui/KxTravPage2.h"
#include "traverse/ui/KxTravPage3.h"
#include "traverse/ui/KxTravPage5.h"
#include "traverse/ui/KxTravPage6.h"

KXW_REGISTER_RESOURCES(KxTraverse2dDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), 23906, QStringLiteral("Polygonzug in Lage"));
    r.AddString(QStringLiteral(KXW_MODULE_NAME), 23907, QStringLiteral("Polygonzug in Lage und Höhe"));
}

KxTraverse2dDialog::KxTraverse2dDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo, int kind)
    : KxTraverseDialog(parent, base, geo), m_sequence(std::make_unique<KxTravPage1>(this)),
      m_start(std::make_unique<KxTravPage2>(this, 1)), m_end(std::make_unique<KxTravPage2>(this, 2)),
      m_values(std::make_unique<KxTravPage3>(this)),
      m_heights(kind == 3 ? std::make_unique<KxTravPage6>(this, 4) : nullptr),
      m_limits(std::make_unique<KxTravPage4>(this)), m_computation(std::make_unique<KxTravPage5>(this))
{
    m_model->SetKind(kind);
    SetTitle(kxptcalc::Text(kind == 3 ? 23907 : 23906));
    for (KxStepPage* page : std::initializer_list<KxStepPage*>{m_sequence.get(), m_start.get(), m_end.get(),
                                                              m_values.get(), m_heights.get(), m_limits.get(),
                                                              m_computation.get()})
        if (page)
            AddPage(page);
    CreateStepDlg(parent);
}

KxTraverse2dDialog::~KxTraverse2dDialog()
{
    // The pages live in the wizard's window: it goes before them.
    DestroyBeforePages();
}

void KxTraverse2dDialog::SetComputed(int pointsChanged)
{
    SetValid(pointsChanged ? 3 : (m_heights ? 6 : 5), 0, 1);
    KxTraverseDialog::SetComputed(pointsChanged);
}

int KxTraverse2dDialog::CatchPoint(std::int64_t index)
{
    KxStepPage* page = GetPage(GetPageIndex());
    if (page == m_start.get() || page == m_end.get())
        return static_cast<KxTravPage2*>(page)->CatchPoint(index);
    return KxTraverseDialog::CatchPoint(index);
}
