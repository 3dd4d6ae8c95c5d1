#pragma once
// KxNivFormat1: the file page of the levelling option sheets: the input files (6573, read-only; View 6571 and
// Edit 6572), the levelling type's description (6574), the Z-file (6576, with the file choice 6575), overwrite or
// append (6577, 6578), one format option whose check box shows only with a caption (6579) and the report (6580).

#include "rawconv/ui/KxZFilePage.h"

class KxNivFormat1 : public KxZFilePage
{
public:
    KxNivFormat1();

    /// Set by the device sheet before the sheet runs.
    QString optionCaption;
    int optionState = 0;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();
};
