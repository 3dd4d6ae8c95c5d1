/*
 * Hosts the preview graph in place of the template's picture control. The page passes on a getter,
 * not a table, so the graph reads whichever table is current when it paints.
 */
#include "tachy/ui/KxRefraPage2.h"

#include "platform/KxResourceRegistry.h"
#include "tachy/ui/KxRefraGraphCtrl.h"

#include <QWidget>

using namespace kxw;

KXW_REGISTER_RESOURCES(KxRefraPage2)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), Dlg(22070, u"Vorschau").font(u"Microsoft Sans Serif", 8)
                                                     .placeholder(KxRefraPage2::kGraphId, Kind::Picture)
                                                     .at(7, 7, 236, 150));
}

KxRefraPage2::KxRefraPage2(std::function<const KxRefraction*()> table)
    : KxPropertyPage(kTemplateId)
    , m_table(std::move(table))
{
}

KxRefraPage2::~KxRefraPage2() = default;

bool KxRefraPage2::OnInitDialog()
{
    m_pGraph = std::make_unique<KxRefraGraphCtrl>(m_table);
    ReplaceControl(kGraphId, m_pGraph.get());
    return KxPropertyPage::OnInitDialog();
}

bool KxRefraPage2::OnSetActive()
{
    // The first page may have changed or replaced its table while this page was hidden; the
    // repaint fetches it.
    if (m_pGraph)
        m_pGraph->Invalidate();
    return KxPropertyPage::OnSetActive();
}
