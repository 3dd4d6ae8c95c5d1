/*
 * Lays out the parameters page and ties its fields directly to the parameter texts of the caller.
 * The page keeps no copy, so whatever an exchange reads from the fields is at once what other
 * users of those parameters see. The display mode is applied once, when the dialog is initialised,
 * so it has to be set before that.
 */
#include "plangen/ui/KxContourPage2.h"

#include "plangen/KxContourFormParams.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

// The labels of the sagitta and the minimum length have ids of their own, unlike the others, so
// that they can be hidden together with their fields.
KXW_REGISTER_RESOURCES(KxContourPage2)
{
    using P = KxContourPage2;
    using namespace kxw;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(P::kTemplateId, u"Parameter").font(u"Microsoft Sans Serif", 8)
                    .label(-1, u"&Subdreiecke pro Dreiecksseite (1...100)").at(7, 9, 150, 8)
                    .edit(P::kSubTrianglesId).at(160, 7, 50, 12)
                    .label(-1, u"&Glättungsfaktor (0...1)").at(7, 25, 150, 8)
                    .edit(P::kSmoothingId).at(160, 23, 50, 12)
                    .label(-1, u"&Krümmungsfaktor (0...1)").at(7, 41, 150, 8)
                    .edit(P::kCurvatureId).at(160, 39, 50, 12)
                    .label(-1, u"Gewicht &unsichtbarer Dreiecke (0...1)").at(7, 57, 150, 8)
                    .edit(P::kInvisibleId).at(160, 55, 50, 12)
                    .label(P::kSagittaLabelId, u"&Minimale Pfeilhöhe (m)").at(7, 73, 150, 8)
                    .edit(P::kSagittaId).at(160, 71, 50, 12)
                    .check(P::kBreaklinesId, u"&Bruchkanten berücksichtigen").at(7, 89, 200, 10)
                    .label(P::kMinLengthLabelId, u"&Zeichne Höhenlinien ab Länge (m)").at(7, 107, 150, 8)
                    .edit(P::kMinLengthId).at(160, 105, 50, 12));
}

KxContourPage2::KxContourPage2(KxContourFormParams& params) : KxPropertyPage(kTemplateId), m_params(params) {}

bool KxContourPage2::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    // The order counts, because a mode hides the first entries of this array: the minimum length
    // pair has to stay in front of the sagitta pair.
    const int hidden[] = {kMinLengthLabelId, kMinLengthId, kSagittaLabelId, kSagittaId};
    // Mode 0 hides all four, mode 1 the first two.
    const int count = m_mode == 0 ? 4 : m_mode == 1 ? 2 : 0;
    for (int i = 0; i < count; ++i)
        if (kxw::Wnd* control = GetDlgItem(hidden[i])) control->ShowWindow(kxm::SW_HIDE);
    return result;
}

// Hidden fields are exchanged as well, so their parameters pass through the page with the values
// they had.
void KxContourPage2::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kSubTrianglesId, m_params.subTriangles);
    kxw::DDX_Text(dx, kSmoothingId, m_params.smoothing);
    kxw::DDX_Text(dx, kCurvatureId, m_params.curvature);
    kxw::DDX_Text(dx, kInvisibleId, m_params.invisibleWeight);
    kxw::DDX_Text(dx, kSagittaId, m_params.minSagitta);
    kxw::DDX_Check(dx, kBreaklinesId, m_params.breaklines);
    kxw::DDX_Text(dx, kMinLengthId, m_params.minLength);
}
