#pragma once
// KxRawTachy1: the file page of the raw option sheets: the input files (5711, read-only; View 5622 and Edit
// 5623), the raw type's description (5712), the Z-file (5714, with the file choice 5713), overwrite or append
// (5715, 5716), four format options whose check boxes show only with a caption (5717 to 5720) and the report
// (5721).

#include "rawconv/ui/KxZFilePage.h"

#include <array>

class KxRawTachy1 : public KxZFilePage
{
public:
    KxRawTachy1();

    /// Set by the device sheet before the sheet runs.
    std::array<QString, 4> optionCaptions;
    std::array<int, 4> optionStates{};

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();
};
