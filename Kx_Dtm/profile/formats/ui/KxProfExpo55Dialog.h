#pragma once
// KxProfExpo55Dialog (template 17010, "Profil-Export im Format DA 055"): the export of every cross section of the
// collection as REB data type 055 (KxProfReb55File) to the path with the open mode the caller chose. It has no
// options; it shows the count of cross sections. OK writes the file and ends the dialog; a file that could not be
// written keeps it open.

#include "profile/formats/ui/KxProfRebExpoDialog.h"

class KxProfExpo55Dialog : public KxProfRebExpoDialog
{
public:
    static constexpr unsigned kTemplateId = 17010;

    KxProfExpo55Dialog(KxProfilesFacade& profiles, const QString& path, int openMode, kxw::Wnd* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
};
