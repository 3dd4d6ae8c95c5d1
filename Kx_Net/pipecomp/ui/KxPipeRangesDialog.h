#pragma once
// KxPipeRangesDialog: "Data Extents", the ten extent texts of the single-pipe diagrams' scale type "From extent":
// minimum and maximum of the pipe length, the displacement, its rate, the distortion and its rate. The texts are
// edited as they are; the diagrams read them as numbers. On cancel the caller keeps its own.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <array>

class KxPipeRangesDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 29110,
        kFirstEdit = 29111,
    };
    using Texts = std::array<QString, 10>;

    KxPipeRangesDialog(const Texts& extents, kxw::Wnd* parent);
    const Texts& Extents() const { return m_extents; }

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    Texts m_extents;
};
