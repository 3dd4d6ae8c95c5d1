#pragma once
// KxGeoidLoader: builds the geoid model of a coordinate reference system from its geoid text when an undulation
// is first asked for, and is what the program installs into KxDatum at start-up. The model holds a KxGeoid over a
// copy of the system, so it stays valid when the system is copied or moved.
//
// A geoid that cannot be loaded (missing or unreadable data, an unknown kind, a text that cannot be read) is told
// once, with the geoid and the reason (23779), instead of undulations of 0 without a word; the system then has no
// model (KxDatum::HasGeoidModel is false) and is not asked again for the same text.

#include "api/KxDatum.h"

#include <QString>
#include <functional>
#include <memory>

class KxFeedback;
class KxGeoidSourceMaker;
class KxRefSystems;
class KxReports;

class KxGeoidLoader
{
public:
    /// Where the messages of a loaded geoid go, asked at each message (the program's feedback may be replaced).
    using FeedbackOf = std::function<KxFeedback&()>;
    /// Installs the loader into KxDatum: messages through `feedback`, sources from `maker` (null: the readers of
    /// the geodetic library), systems of the program's table.
    static void Install(FeedbackOf feedback, std::shared_ptr<KxGeoidSourceMaker> maker = nullptr);
    /// Removes the installed loader.
    static void Uninstall();
    /// The model of the geoid text for the owner; null, after the message, when it cannot be built.
    static KxDatum::GeoidModel Load(const QString& text, const KxDatum& owner, const FeedbackOf& feedback,
                                    const std::shared_ptr<KxGeoidSourceMaker>& maker, KxRefSystems* systems);
    /// The geoid's part of the owner's definition report (KxGeoid::Report) for its geoid text, without questions:
    /// a text that defines no geoid that can be used reports "Kein Geoid definiert.". The writer's answer.
    static int Report(KxReports& reports, const QString& text, const KxDatum& owner,
                      const std::shared_ptr<KxGeoidSourceMaker>& maker = nullptr, KxRefSystems* systems = nullptr);
};
