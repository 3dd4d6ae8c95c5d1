#pragma once
// The strings of the single-point computations (22852 to 23443), registered in the string table of the geodetic
// library, and the one way their messages reach the user: through the feedback the caller hands in.

#include <QString>

class KxFeedback;

namespace kxptcalc
{
/// ρ: gon per radian, in the truncated form the suite computes with.
constexpr double kRho = 63.66197723;

/// String `id` of the string table.
QString Text(unsigned id);
/// The module tag of the messages of the single-point computations.
const QString& PointModule();
/// Shows message `textId` (module "PointDlg", picture 1050, no beep) when `messages` is not null; a routine
/// called without messages stays silent.
void Tell(KxFeedback* messages, unsigned helpId, unsigned textId);
} // namespace kxptcalc
