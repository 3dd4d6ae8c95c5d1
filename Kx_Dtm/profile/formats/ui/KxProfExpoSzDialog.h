#pragma once
// KxProfExpoSzDialog: the export of the river cross sections into a Timpan SZ file (template 17081 "Timpan
// Profile exportieren"): whether the channel points and the survey points are written, each told apart by the
// horizon of its point type (INFOR, INFO of "ProfImpoDialog"). CheckProject runs before the dialog and fixes the
// river alignment; OK writes the file and shows the summary. The writing is KxProfSzFile's, handed this dialog's
// feedback.
//
// UI thread only.

#include "profile/formats/ui/KxProfExchangeDialog.h"

class KxAxis;

class KxProfExpoSzDialog : public KxProfExchangeDialog
{
public:
    static constexpr unsigned kTemplateId = 17081;
    static constexpr int kChannel = 17094;
    static constexpr int kChannelType = 17088;
    static constexpr int kChannelPreview = 17089;
    static constexpr int kSurvey = 17095;
    static constexpr int kSurveyType = 17091;
    static constexpr int kSurveyPreview = 17092;

    KxProfExpoSzDialog(KxProfilesFacade& profiles, const QString& path, int openMode, kxw::Wnd* parent = nullptr);

    /// The river alignment of the project; false (after message 17085 or 17086) when there is none to export.
    bool CheckProject();
    const KxAxis* GetRiver() const { return m_river; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnChannelType();
    void OnSurveyType();
    void OnUpdateChannel(kxw::CmdUI* ui);
    void OnUpdateSurvey(kxw::CmdUI* ui);

    int m_openMode;
    const KxAxis* m_river = nullptr;
    QString m_infoR;
    int m_channel = 1;
    int m_survey = 1;
    tag_OBJINFO m_channelInfo;
};
