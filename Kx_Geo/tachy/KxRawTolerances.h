#pragma once
// KxRawTolerances: the project's tolerances that the reductions of raw tachymeter data compare with, at the
// program's precision level: distances (m), angles (gon) and heights (m). The maker of a reduction fills them:
// Of takes them from the services it is handed, Standard gives those of the standard precision level.

class KxCoreServices;

struct KxRawTolerances
{
    double distance = 0; ///< m
    double angle = 0;    ///< gon
    double height = 0;   ///< m

    /// The tolerances at the precision level of `core`.
    static KxRawTolerances Of(KxCoreServices& core);
    /// The tolerances at the standard precision level.
    static KxRawTolerances Standard();
};
