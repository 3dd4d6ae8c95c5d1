/*
 * Opens the shared rule dialog for distances without adding behaviour of its own.
 */
#include "rules/ui/KxStanDiDialog.h"

KxStanDiDialog::KxStanDiDialog(const std::optional<QPoint>& position, kxw::Wnd* parent, bool observed)
    : KxNetRuleDialog(kTemplateId, KxNetWeightRule::kDistances, position, parent, observed)
{}
