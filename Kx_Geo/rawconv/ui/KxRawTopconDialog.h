#pragma once
// KxRawTopconDialog: the option sheet of Topcon FC2, FC6/GTS7 and RAW files. Their records name stations and
// targets themselves: the sheet shows the file page, and for FC6/GTS7 the attribute and line pages, and OK checks
// no station or target. On the attribute page of FC6/GTS7 the code and attributes 1 to 8 each name where their
// text comes from: "XS.n" word n of the observation record, "NOTE" the text of a following NOTE record, nothing
// not used; they are kept as "INFO1" (at first "XS.3") to "INFO9" in section "RawTopcon6", the line settings in
// "RawTopconDialog". OK refuses a text that is neither (5910) on the attribute page.

#include "rawconv/ui/KxRawTachyDialog.h"

#include <array>

class KxRawTopconDialog : public KxRawTachyDialog
{
public:
    /// The sheet of raw type 7, 17 or 20 with the description of that type.
    KxRawTopconDialog(const QStringList& files, unsigned rawType, const QString& description, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;

    /// The field numbers of point type and attributes as the FC6/GTS7 converter takes them: n for "XS.n", 1 for
    /// "NOTE", 0 for none; all 0 for the other types. Valid after OK.
    std::array<int, 9> GetSettings() const { return m_settings; }

    /// The field number of an info text (see GetSettings); -1 for a text that is neither.
    static int ParseInfo(const QString& text);

protected:
    int CheckPages() override;

private:
    unsigned m_rawType;
    std::array<int, 9> m_settings{};
};
