#pragma once
// KxRefTableDecision: the table dialog of the reference systems, asked by KxRefSystems::Edit. The dialog works on a
// copy of the table; confirmed means the user changed the systems and pressed OK, and `edited` then holds the copy
// (written to its files already and the open projects' systems moved to it). Nobody deciding leaves the table as it
// is.

#include "utilities/KxDecision.h"

#include <QString>
#include <memory>

class KxRefSystems;

class KxRefTableDecision : public KxDecision
{
public:
    KxRefTableDecision(KxRefSystems& systems, const QString& active)
        : KxDecision(0, QString()), table(systems), activeName(active)
    {}

    /// The application's table (not owned).
    KxRefSystems& table;
    /// The name of the system to select first (may be empty).
    QString activeName;
    /// After confirming: the edited copy.
    std::unique_ptr<KxRefSystems> edited;
};
