#pragma once
// ListAccuracyRules: the accuracy assumptions of a planned network as a list - one line per observation kind of
// the network type, the kind's label followed by the weighting rule as its set-up dialog describes it (a rule may
// read "Std.error from observation storage"), plus the standard errors of gyro azimuths and slope distances where
// the caller gives them. The network design writes it as the head of its plan; the prognosis before its results.
//
// The template gets "$TITLE" once and "$RULE" for every line; the lines come in this order: distances, directions,
// gyro azimuths (not for vertical networks), levelled and other height differences (not for plan networks), slope
// distances, zenith angles and GNSS baselines (spatial networks only). A zero gyro or slope-distance standard
// error leaves its line out.

#include <QString>

class KxReports;

/// Writes the list through the template (a new list); 1 when written, 0 when the template cannot be loaded.
/// type: 1 vertical, 2 plan, 3 spatial; gyro in gon, slope in metres.
int ListAccuracyRules(KxReports& reports, const QString& templateName, const QString& title, unsigned type, double gyro,
                      double slope);
