/*
 * Carries the GNSS baselines from the model into a list and from there back into the model as
 * observations, then has the traverse computed. OnSetActive drives this: Fill and HandOver run as
 * a pair while step 1 is not valid, and the calculation follows if the model has no misclosures.
 * Their presence is the sign of a finished computation, which OnOK requires before going on.
 */
#include "traverse/ui/KxTravPage8.h"

#include "app/KxCoreServices.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "traverse/ui/KxTraverseDialog.h"
#include "utilities/KxNumbers.h"

#include <QPainter>
#include <QPen>
#include <cmath>

KXW_REGISTER_RESOURCES(KxTravPage8)
{
    using Page = KxTravPage8;
    kxw::Dlg d(Page::kTemplate, u"&Vektoren");
    d.font(u"Microsoft Sans Serif", 8).size(230, 154);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(7, 7, 216, 104);
    d.label(-1, u"Die angezeigten Vektorkomponenten der GNSS-Basislinien sind bereits in das terrestrische System "
                u"transformiert.")
        .at(7, 114, 216, 16);
    d.defButton(IDOK, u"&Weiter >>").at(164, 133, 60, 14);
    d.end();
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxTravPage8::KxTravPage8(KxTraverseDialog* wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

// The list's window has to go before m_list frees the object. The pointer is null if OnInitDialog
// never ran.
KxTravPage8::~KxTravPage8()
{
    if (m_list)
        m_list->DestroyWindow();
}

bool KxTravPage8::OnInitDialog()
{
    KxStepPage::OnInitDialog();
    m_list = KxTraverseDialog::MakeList(this, kList, 24011);
    return true;
}

bool KxTravPage8::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    if (!m_list || !m_wizard->GetValid(0))
        return active;
    if (!m_wizard->GetValid(1)) {
        Fill();
        HandOver();
    }
    KxTraverseModel& model = m_wizard->Model();
    // HandOver clears the computation when a component changed, so this test covers a first entry
    // as well as changed vectors; unchanged ones keep the existing result.
    if (!model.GetMisclosures(nullptr)) {
        model.CalculateGps(m_wizard->Feedback(), true);
        m_wizard->NotifyChanged(0, nullptr);
    }
    return active;
}

// Writes one row per point: the name, then the components of the leg to the next point. Four
// points give four rows but three legs, so the last row holds a name only, as does a row without a
// baseline.
void KxTravPage8::Fill()
{
    const KxTraverseModel& model = m_wizard->Model();
    const qsizetype n = model.GetPointCount();
    m_list->DeleteAllItems();
    const int decimals = std::max(KxCoreServices::Get().GetDecimals(5), 0);
    for (qsizetype i = 0; i < n; ++i) {
        QString row = model.GetPointName(i) + QLatin1Char('|');
        double components[3] = {};
        if (i + 1 < n && model.GetBaseline(model.GetPointName(i), model.GetPointName(i + 1), components))
            for (double c : components)
                row += QString::number(c, 'f', decimals) + QLatin1Char('|');
        m_list->InsertItem(int(i), row);
    }
    m_list->SetCurSel(0);
}

// Reads back the displayed text, so the traverse is computed with rounded components: at three
// decimals 12.34567 enters as 12.346. An empty cell counts as 0.
void KxTravPage8::HandOver()
{
    KxTraverseModel& model = m_wizard->Model();
    bool changed = false;
    for (int i = 0; i + 1 < m_list->GetItemCount(); ++i) {
        double values[3] = {};
        for (int c = 0; c < 3; ++c) {
            const QString text = m_list->GetItemText(i, c + 1).trimmed();
            values[c] = text.isEmpty() ? 0 : GetDouble(text, 0, 0, 0, nullptr);
        }
        // The call stands left of || so that it still runs for the legs after the first change.
        changed = model.SetObservation(i, values[0], values[1], values[2]) == 1 || changed;
    }
    if (changed)
        model.ClearComputed();
}

void KxTravPage8::OnOK()
{
    if (!m_wizard->Model().GetMisclosures(nullptr)) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    KxStepPage::OnOK();
}

void KxTravPage8::DrawChain(QPainter& painter, const ViewMap& at, const QColor& colour, double size) const
{
    const KxTraverseModel& model = m_wizard->Model();
    const KxTraversePoints& p = model.Points();
    const int plane = kTravGivenPlane;
    if (model.GetKind() == 1 || p.Count() <= 2 || (p.given[0] & plane) != plane)
        return;
    painter.save();
    painter.setFont(KxTraverseDialog::PreviewFont(size));
    painter.setPen(QPen(colour, 1));
    // The chain ends at the first point without a plane position: if of four points only number 2
    // lacks one, just the line from 0 to 1 is drawn. The first point gets no name.
    for (qsizetype i = 1; i < p.Count() && (p.given[i] & plane) == plane; ++i) {
        const QPoint to = at(p.east[i], p.north[i]);
        painter.drawLine(at(p.east[i - 1], p.north[i - 1]), to);
        painter.drawText(to + QPoint(4, 3), p.names[i]);
    }
    painter.restore();
}
