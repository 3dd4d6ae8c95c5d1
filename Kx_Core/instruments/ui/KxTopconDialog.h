#pragma once
// KxTopconDialog: the option sheet of the Topcon coordinate files, for reading ("Topcon Import") and writing
// ("Topcon Export"): General (heights read, or only the digits of names written), Coordinates (where name and
// coordinates stand, read-only), Attributes (the columns "from-to" of code and attributes 1 to 8 in the info
// field; no conditions), Lines (line mode only) and Test. OK checks every range in use (5904), stores the
// settings (KxTopconSettings) and applies them to the file.
//
// UI thread only.

#include "instruments/KxTopconSettings.h"
#include "stdfile/ui/KxTachyDialog.h"

class KxTopconFile;

class KxTopconDialog : public KxTachyDialog
{
public:
    KxTopconDialog(KxTopconFile* file, int load, kxw::Wnd* parent = nullptr);
    ~KxTopconDialog() override;

    void LoadParameters() override;
    bool SaveParameters() override;
    std::uint32_t GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                 tag_OBJINFO* info) override;

    /// The settings as the pages show them now.
    KxTopconSettings PageSettings() const;

private:
    bool CheckRange(const QString& text, kxw::PropertyPage& page);

    KxTopconFile* m_topcon = nullptr;
};
