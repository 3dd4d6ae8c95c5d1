#pragma once
// KxRawFileDialog: the file dialog in which the raw measurement files to load and their raw type are chosen
// ("Rohmessdaten laden", help 6370): the offered raw types, the default raw type preselected, the point-code
// controls 6371 to 6373. Cancel stores the point-code switch as it was at the start.

#include "rawfile/ui/KxPkuFileDialog.h"

class KxRawFileDialog : public KxPkuFileDialog
{
public:
    static constexpr int kPkuCheck = 6371, kPkuButton = 6372, kPkuFile = 6373;

    explicit KxRawFileDialog(kxw::Wnd* parent = nullptr);

    void OnCancel() override;
};
