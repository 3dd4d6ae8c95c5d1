#pragma once
// KxNetSRDiagram: the distribution diagram of standardized residuals - for a selection of the last test pass's
// standardized residuals (all, one kind, one group of a kind) a histogram of 5 to 21 classes around the mean, the
// normal curve of the sample's mean and standard deviation, ticks at the mean and one standard deviation either
// side, a title block and a legend, as one new drawing sheet of 21 x 29.7 cm. Plan units of the sheet are the
// diagram's: SR values across (xs cm each, the t classes span 16 cm), counts up (ys cm each, the highest bar
// 19 cm); the frame, texts and their heights are given in centimetres and brought into plan units.
//
// Selections of fewer than kMinimum values give no diagram.

#include "adjust/KxNetObsTest.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class KxNetSheetTarget;

class KxNetSRDiagram
{
public:
    static constexpr std::int64_t kMinimum = 30;
    using Standardized = KxNetObsTest::Standardized;

    /// The statistics and classes of one selection.
    struct Classes
    {
        std::int64_t n = 0;
        double mean = 0;                       ///< c
        double sigma = 0;                      ///< sample standard deviation s (n - 1)
        double halfRange = 0;                  ///< m: the classes span c - m to c + m
        int classes = 0;                       ///< t
        double width = 0;                      ///< w = 2m / t
        std::array<std::int64_t, 21> counts{}; ///< slot 10 holds the mean's class
        std::int64_t largest = 0;              ///< v
    };
    /// The kind's plural text for a code 1 to 11.
    using KindText = std::function<QString(int code)>;

    /// The SR values of a selection: code 0 all, else that code; group below 0 all groups, else that group.
    static std::vector<double> Select(std::span<const Standardized> list, int code, int group);
    /// Mean, standard deviation, classes and counts; n below 2 gives no classes.
    static Classes Classify(std::span<const double> values);
    /// True when the list holds at least kMinimum values.
    static bool CanShow(std::span<const Standardized> list) { return std::ssize(list) >= kMinimum; }

    /// One diagram of the selection (group -1: "(all groups)", 0 to 9 "(group %d)", -2 no group line) on a new
    /// sheet; false when the selection is too small or no sheet was made.
    static bool Draw(KxNetSheetTarget& target, std::span<const Standardized> list, int code, int group,
                     const KindText& kindText, const QString& networkTitle);
    /// The diagrams of every selection with enough values: all observations, each kind, and each group of a kind
    /// that has values in more than one group. The number of sheets made.
    static int DrawAll(KxNetSheetTarget& target, std::span<const Standardized> list, const KindText& kindText,
                       const QString& networkTitle);
};
