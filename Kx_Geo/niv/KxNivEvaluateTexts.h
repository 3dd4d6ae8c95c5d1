#pragma once
// The messages of the evaluation of levelling lines and of the heights computed from them (22410 to 22421),
// registered in the string table of the geodetic library. They go to the error file of the section's reports as
// warnings (level 2, module "NivData") and never stop the work.

#include "app/KxReports.h"
#include "platform/KxFormat.h"

#include <QString>

namespace kxnivevaluate
{
/// String `id` of the string table.
QString Text(unsigned id);

/// Writes message `id` with its arguments to the error file of `reports` as a warning of the levelling data;
/// nothing without reports. The whole text goes to the writer, so that a sum report counts it.
template <class... A> void Warn(KxReports* reports, unsigned id, const A&... args)
{
    if (reports) reports->WriteError(2, QStringLiteral("NivData"), kxw::Format(Text(id), args...));
}
} // namespace kxnivevaluate
