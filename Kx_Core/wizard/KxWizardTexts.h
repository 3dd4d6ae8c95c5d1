#pragma once
// The strings of the step wizards and the form view: the abort questions and the warning shown when a
// window goes while a process runs. Asking for one through Text keeps their registration linked.

#include <QString>

namespace kxwizard
{
/// String 5390 (form view question), 5391 (window closed under a process) or 5470 (wizard question).
QString Text(unsigned id);
} // namespace kxwizard
