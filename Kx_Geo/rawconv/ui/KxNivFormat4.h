#pragma once
// KxNivFormat4: the attribute page of the levelling option sheets: the point code and eight attributes, each a
// use box, a where text and a condition text. On import a row is in use when its where text is not empty; a
// row not in use keeps its texts read-only. The heading tells "Importieren?" or "Exportieren?"; without a
// condition caption the condition column is hidden and disabled.

#include "rawconv/ui/KxRawTachyRowPage.h"

#include <array>

class KxNivFormat4 : public KxRawTachyRowPage
{
public:
    KxNivFormat4();

    static constexpr int kRows = 9;

    int import = 1; ///< 0 export
    std::array<int, kRows> used{};

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The use box of a row (its control id) decides whether its texts can be edited.
    void OnToggle(unsigned useId);

    KXW_DECLARE_MAP();

private:
    void ApplyUse(int row);
};
