/*
 * Runs the GNSS traverse as a wizard of three pages on top of the common traverse dialog. The
 * pages are owned here and work on the dialog passed to them, while the base class holds the
 * model. The vector page also draws the chain into the view.
 */
#include "traverse/ui/KxGpsTraverseDialog.h"

#include "platform/KxDC.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "traverse/ui/KxTravPage1.h"
#include "traverse/ui/KxTravPage8.h"
#include "traverse/ui/KxTravPage9.h"

#include <QPainter>

KxGpsTraverseDialog::KxGpsTraverseDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo)
    : KxTraverseDialog(parent, base, geo), m_sequence(std::make_unique<KxTravPage1>(this, true)),
      m_vectors(std::make_unique<KxTravPage8>(this)), m_computation(std::make_unique<KxTravPage9>(this))
{
    // The model is switched to GNSS before the pages are added and the window is created, so they
    // meet it in that state.
    m_model->SetGnss(true);
    SetTitle(kxptcalc::Text(24007));
    AddPage(m_sequence.get());
    AddPage(m_vectors.get());
    AddPage(m_computation.get());
    CreateStepDlg(parent);
}

KxGpsTraverseDialog::~KxGpsTraverseDialog()
{
    // The pages live in the wizard's window: it goes before them.
    DestroyBeforePages();
}

// Left empty so that a page reporting its step does not run the base class's handling.
void KxGpsTraverseDialog::SetStepValid(int /*step*/) {}

void KxGpsTraverseDialog::SetComputed(int pointsChanged)
{
    // The validity is set before the base class handles the result.
    SetValid(pointsChanged ? 1 : 2, 0, 1);
    KxTraverseDialog::SetComputed(pointsChanged);
}

void KxGpsTraverseDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                               std::uint32_t colour, double size)
{
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    if (!painter || GetPage(GetPageIndex()) == m_sequence.get())
        return;
    // The colour holds red in its lowest byte, then green and blue: 0x0000ff is pure red.
    const QColor pen(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
    m_vectors->DrawChain(*painter, [&](double e, double n) { return GetDrawPoint(e, n, pixelX, orgX, pixelY, orgY); },
                         pen, size);
}
