#include "traverse/ui/KxTraverse2dDialog.h"

#include "api/KxProject.h"
#include "platform/KxDC.h"
#include "platform/KxResourceRegistry.h"
#include "traverse/KxTraverseTexts.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "traverse/ui/KxTravPage1.h"
#include "traverse/ui/KxTravPage2.h"
#include "traverse/ui/KxTravPage3.h"
#include "traverse/ui/KxTravPage5.h"
#include "traverse/ui/KxTravPage6.h"

#include <QPainter>
#include <QPen>
#include <cmath>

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

void KxTraverse2dDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                              std::uint32_t colour, double /*size*/)
{
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    const KxTraverseModel& model = *m_model;
    const qsizetype n = model.GetPointCount();
    if (!painter || GetPageIndex() <= 0 || n < 2)
        return;
    using kxtraverse::kRho;
    const QColor colourOf(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
    auto at = [&](double e, double no) { return GetDrawPoint(e, no, pixelX, orgX, pixelY, orgY); };
    const KxTraversePoints& p = model.Points();
    painter->save();
    painter->setPen(QPen(colourOf, 1, Qt::DotLine));
    for (int end : {1, 2}) {
        if (!model.HasOrientation(end))
            continue;
        const qsizetype i = end == 1 ? 0 : n - 1;
        const double t = model.GetOrientation(end) / kRho;
        painter->drawLine(at(p.east[i], p.north[i]), at(p.east[i] + 500 * std::sin(t), p.north[i] + 500 * std::cos(t)));
    }
    // The legs as measured, from the start point with its orientation, while their distances are there.
    painter->setPen(QPen(colourOf, 1));
    const KxTraverseObs& obs = model.Observations();
    if (model.HasOrientation(1)) {
        double e = p.east[0], no = p.north[0], reference = model.GetOrientation(1);
        for (qsizetype j = 0; j + 1 < n && (obs.flags[j] & kTravHasDistance) && obs.distances[j] > 0; ++j) {
            const double bearing = (reference + obs.angles[j]) / kRho;
            const double e2 = e + obs.distances[j] * std::sin(bearing), n2 = no + obs.distances[j] * std::cos(bearing);
            painter->drawLine(at(e, no), at(e2, n2));
            e = e2;
            no = n2;
            reference = reference + obs.angles[j] - 200;
        }
    }
    painter->restore();
}
