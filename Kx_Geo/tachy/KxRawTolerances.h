#pragma once
// KxRawTolerances: the project's tolerances that the reductions of raw tachymeter data compare with, at the
// program's precision level: distances (m), angles (gon) and heights (m). The maker of a reduction fills them;
// FromCore takes them from the running program.

struct KxRawTolerances
{
    double distance = 0; ///< m
    double angle = 0;    ///< gon
    double height = 0;   ///< m

    /// The tolerances of the running program's core services.
    static KxRawTolerances FromCore();
};
