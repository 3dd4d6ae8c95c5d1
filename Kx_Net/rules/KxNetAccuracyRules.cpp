/*
 * Writes the weighting rules of a network type into a report template, one list value per line.
 * The network type selects the lines, and each rule line builds its own KxNetWeightRule, which
 * reads the stored settings and supplies the text. The gyro and slope errors come from the caller
 * and are only formatted here. The template must load before any value is set.
 */
#include "rules/KxNetAccuracyRules.h"

#include "app/KxReports.h"
#include "rules/KxNetWeightRule.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <cmath>

namespace kxnetaccuracyrules
{
enum Label
{
    kDistances,
    kDirections,
    kGyro,
    kLevelled,
    kOther,
    kSlope,
    kZenith,
    kBaselines
};

QString LabelText(Label label)
{
    // The Label enumerators index this list, so both must keep the same order.
    static const QStringList labels =
        QStringLiteral("Strecken:           |Richtungen:         |Kreiselazimute:     |DH (nivelliert):    |"
                       "DH (sonstige):      |Schrägstrecken:     |Zenitwinkel:        |GNSS-Basislinien:    ")
            .split(u'|');
    return labels.at(label);
}

void Line(KxReports& reports, Label label, const QString& text)
{
    reports.SetListValue(QStringLiteral("$RULE"), LabelText(label) + text);
}

void RuleLine(KxReports& reports, Label label, int kind)
{
    // Built as observed, the rule keeps its stored source; a planned rule would be forced to its
    // parameters.
    KxNetWeightRule rule(kind, true);
    Line(reports, label, rule.GetRuleText());
}

QString GyroText(double gyro)
{
    // Gon to mgon: 0.0015 is written as 1.5.
    if (KxNetWeightRule::AngleUnit() == 2) return FormatDouble(gyro * 1000, 3) + QStringLiteral(" [mgon]");
    return FormatDouble(DecToHex(gyro, 1, 9, 360) * 10000, 4) + QStringLiteral(" [\"]");
}

QString SlopeText(double slope)
{
    return FormatDouble(slope * 1000, KxNetWeightRule::Decimals(2, 2)) + QStringLiteral(" [mm]");
}
} // namespace kxnetaccuracyrules

int ListAccuracyRules(KxReports& reports, const QString& templateName, const QString& title, unsigned type, double gyro,
                      double slope)
{
    using namespace kxnetaccuracyrules;
    if (!reports.LoadTemplate(templateName, 1)) return 0;
    reports.SetListValue(QStringLiteral("$TITLE"), title);
    if (type != 1) {
        // The unqualified name is the label of this namespace, the qualified one the observation
        // kind; their numbers differ.
        RuleLine(reports, kDistances, KxNetWeightRule::kDistances);
        RuleLine(reports, kDirections, KxNetWeightRule::kDirections);
        if (std::abs(gyro) > 1e-9) Line(reports, kGyro, GyroText(gyro));
    }
    if (type != 2) {
        RuleLine(reports, kLevelled, KxNetWeightRule::kLevelled);
        RuleLine(reports, kOther, KxNetWeightRule::kOtherHeights);
        if (type == 3) {
            // Metres become millimetres in SlopeText, so 0.005 reads as 5 mm.
            if (std::abs(slope) > 1e-9) Line(reports, kSlope, SlopeText(slope));
            RuleLine(reports, kZenith, KxNetWeightRule::kZenith);
            RuleLine(reports, kBaselines, KxNetWeightRule::kBaselines);
        }
    }
    reports.OutputList(1);
    return 1;
}
