#pragma once
// KxNivFileDialog: the file dialog in which the levelling files to load and their levelling type are chosen
// ("Nivellement laden", help 6560): the levelling types, the default levelling type preselected, the point-code
// controls 6561 to 6563, whose switch the raw file dialog shares.

#include "rawfile/ui/KxPkuFileDialog.h"

class KxNivFileDialog : public KxPkuFileDialog
{
public:
    static constexpr int kPkuCheck = 6561, kPkuButton = 6562, kPkuFile = 6563;

    explicit KxNivFileDialog(kxw::Wnd* parent = nullptr);
};
