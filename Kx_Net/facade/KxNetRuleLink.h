#pragma once
// KxNetRuleLink: the seam through which the facade formats a weighting rule given as numbers. The weighting-rule
// classes install their formatter at registration; without one the facade's rule text is empty.

#include <QString>

/// The one-line text of the rule of the observation kind (2, 3 distances, 4 directions, 6 levelled and 7 other
/// height differences, 8 zenith angles, else GNSS baselines) from its values and its mode.
using KxNetRuleFormatter = QString (*)(unsigned kind, const double* values, int mode);

void KxNetSetRuleFormatter(KxNetRuleFormatter formatter);
KxNetRuleFormatter KxNetGetRuleFormatter();
