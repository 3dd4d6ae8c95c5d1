#pragma once
// KxDtmReb58Model: a terrain model built from one horizon of an REB file's 058 and 049 records over the file's
// points, and a model written as 058 triangle and 049 line records (the records: KxDtmReb58File; the model:
// KxDtmExchangeImport).
//
// Loading: fewer than 3 points or two points of one name are refused with message 16164 and leave the model as it
// was; a corner name that is no point is written to the error file (16166) and refused with message 16165; a 049
// name that is no point is written to the error file (16189) and ends its line there. Saving writes each visible
// triangle once, from the line of its two lowest point numbers, and the outer-border, hole and breakline chains;
// with two model points of one name every point is written under its model point number. UI thread only.

#include "model/KxDtmNativeFile.h"

#include <QStringList>

#include <vector>

class KxDtmBase;
class KxFeedback;

class KxDtmReb58Model
{
public:
    /// "Das DGM kann nicht geladen werden. ... mindestens 3 Punkte ... eindeutige Namen ..."
    static constexpr unsigned kTooFewOrAmbiguous = 16164;
    /// "Das DGM kann nicht geladen werden. ... Einige Dreieckspunkte wurden nicht gefunden. ..."
    static constexpr unsigned kCornersMissing = 16165;
    /// "Der Dreieckspunkt %s wurde nicht gefunden."
    static constexpr unsigned kCornerNotFound = 16166;
    /// "Eine Linie verweist auf den Punkt %s. ..."
    static constexpr unsigned kLinePointNotFound = 16189;

    /// Builds `model` from the triangles and lines of `horizon` in `lines` over `points`. 0 when built or refused
    /// with message 16164 (model unchanged); -2 on every other failure (model unchanged, reason noted).
    static int Load(KxDtmBase& model, const std::vector<KxDtmFilePoint>& points, const QStringList& lines,
                    int horizon, KxFeedback& feedback);
    /// The 058 records of the visible triangles and, with a 049 layout of 1 or 2, the 049 records of the chains.
    /// 0, or -1 when the model has 2 or fewer points or no lines or the progress was stopped.
    static int Save(KxDtmBase& model, int horizon, int layout, QStringList& records, KxFeedback& feedback);
};
