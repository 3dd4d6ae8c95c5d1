#pragma once
// KxRawTopconDialog: the option sheet of Topcon FC2, FC6/GTS7 and RAW files. Their records name stations and
// targets themselves: the sheet shows the file page only and OK checks the Z-file alone. The nine field numbers
// of the point type and attributes 1 to 8 of FC6/GTS7 (1: from the NOTE records) are kept under `FIELD0` to
// `FIELD8` in section "RawTopconDialog"; the attribute pages that edit them are not part of this sheet yet.

#include "rawconv/ui/KxRawTachyDialog.h"

#include <array>

class KxRawTopconDialog : public KxRawTachyDialog
{
public:
    /// The sheet with the description of the raw type the files were detected as.
    KxRawTopconDialog(const QStringList& files, const QString& description, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;

    /// The field numbers of point type and attributes as the FC6/GTS7 converter takes them.
    std::array<int, 9> GetSettings() const { return m_settings; }

protected:
    int CheckPages() override { return 1; }

private:
    std::array<int, 9> m_settings{};
};
