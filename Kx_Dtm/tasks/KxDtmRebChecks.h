#pragma once
// KxDtmRebChecks: what the check computation of REB procedure 22.013 demands of the two surveys of a volume run
// before their data are written: the same computation border in both, point names of at most seven digits, unique
// within each survey, a name in both surveys for one and the same point only, and at most 8000 points in all. The
// findings are collected into one warning; only differing borders keep the file from being written.
//
// The points of both models are paired by name (the nearest among equal names): user slot 2 of the later model's
// points then holds the store index of the partner in the earlier model, or a negative value for none - the later
// points without partner are the ones the file adds to the earlier ones. UI thread only.

#include <QString>

#include <cstdint>

class KxDtmBase;
class KxFeedback;

class KxDtmRebChecks
{
public:
    /// The texts of the findings; %s the project name of the model checked.
    static constexpr unsigned kBordersDiffer = 16397;
    static constexpr unsigned kAlphaNames = 16398;
    static constexpr unsigned kMultipleNames = 16399;
    static constexpr unsigned kSharedNameMoved = 16400;
    static constexpr unsigned kTooManyPoints = 16401;
    static constexpr unsigned kWrittenAnyway = 16402;
    /// The most points the check computation takes.
    static constexpr std::int64_t kPointLimit = 8000;
    /// The user slot of the pairing.
    static constexpr int kPairSlot = 2;
    /// Partners whose positions or heights differ by more than this (m) are not the same point.
    static constexpr double kPairTolerance = 1e-4;

    /// One survey: its model, its project's name and whether its outer border bounds it.
    struct Survey
    {
        KxDtmBase* model = nullptr;
        QString name;
        bool border = false;
    };
    /// The outcome of the checks.
    struct Findings
    {
        /// The findings separated by "\n\n\n"; empty when everything is in order.
        QString warning;
        /// False when the borders differ: no file then.
        bool bordersIdentical = true;
        /// False when the user stopped the pairing: the output stops.
        bool paired = true;
        /// The points the file will hold.
        std::int64_t total = 0;
    };

    /// The checks of the later survey against the earlier one (null: the plane, no pairing; slot 2 of the later
    /// points is cleared). Progress of the pairing through the feedback, a stop ending it.
    static Findings Run(const Survey& later, const Survey* earlier, KxFeedback& feedback);
    /// The warning as shown (module "DtmDlgs"), with the note that the file is written all the same when it is;
    /// nothing for an empty warning.
    static void Show(const Findings& findings, KxFeedback& feedback);
    /// The name findings of one model (long, alphanumeric and repeated names), each closed by "\n\n\n".
    static QString NameFindings(KxDtmBase& model, const QString& projectName);

private:
    /// Pairs the points by name; false when stopped. alone receives the earlier points without partner, moved
    /// whether a pair differs by more than the tolerance.
    static bool PairPoints(KxDtmBase& later, KxDtmBase& earlier, KxFeedback& feedback, std::int64_t* alone,
                           bool* moved);
    static void Add(QString& warning, const QString& finding);
};
