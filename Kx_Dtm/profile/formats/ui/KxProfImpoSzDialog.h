#pragma once
// KxProfImpoSzDialog: the import of a Timpan SZ file (template 17080 "Timpan Profile importieren"): whether the
// fixed points are added to the project (also those of intermediate lines) with their point type, and, on the
// river alignment chosen in 17001, the channel and the survey points with a point type each and the height
// reference. The values of the point types and of the height reference live in "ProfImpoDialog" (INFOF, INFOR,
// INFO, MSL); the check boxes start from the file and the project. The reading is KxProfSzFile's, handed this
// dialog's feedback.
//
// UI thread only.

#include "profile/formats/KxProfSzFile.h"
#include "profile/formats/ui/KxProfExchangeDialog.h"

#include <memory>
#include <vector>

class KxAxis;

namespace kxw
{
class ComboBox;
}

class KxProfImpoSzDialog : public KxProfExchangeDialog
{
public:
    static constexpr unsigned kTemplateId = 17080;
    static constexpr int kLoadFixed = 17082;
    static constexpr int kIntermediate = 17083;
    static constexpr int kFixedType = 17084;
    static constexpr int kFixedPreview = 17085;
    static constexpr int kPointsGroup = 17086;
    static constexpr int kChannel = 17087;
    static constexpr int kChannelType = 17088;
    static constexpr int kChannelPreview = 17089;
    static constexpr int kSurvey = 17090;
    static constexpr int kSurveyType = 17091;
    static constexpr int kSurveyPreview = 17092;
    static constexpr int kMsl = 17093;
    /// The caption of the fixed points' type question: "Punktart für Hektometerpunkte".
    static constexpr unsigned kFixedCaption = 17080;

    explicit KxProfImpoSzDialog(KxProfilesFacade& profiles, kxw::Wnd* parent = nullptr);

    /// Counts the file's records; true when it holds SZ cross sections (else message 17081).
    bool CheckFile(const QString& path);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnFixedType();
    void OnChannelType();
    void OnSurveyType();
    void OnUpdateFixed(kxw::CmdUI* ui);
    void OnUpdateAxis(kxw::CmdUI* ui);
    void OnUpdateChannel(kxw::CmdUI* ui);
    void OnUpdateSurvey(kxw::CmdUI* ui);
    bool HasAxes() const { return !m_axes.empty(); }
    const KxAxis* SelectedAxis() const;

    std::unique_ptr<KxProfSzFile> m_file;
    std::vector<const KxAxis*> m_axes;
    QString m_infoF;
    QString m_infoR;
    int m_msl = 0;
    int m_loadFixed = 0;
    int m_intermediate = 0;
    int m_channel = 0;
    int m_survey = 0;
    tag_OBJINFO m_fixedInfo;
    tag_OBJINFO m_channelInfo;
};
