#include "geoid/KxGeoidLoader.h"

#include "geoid/KxGeoid.h"
#include "geoid/KxGeoidSourceMaker.h"
#include "geoid/KxGeoidTexts.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

namespace
{
/// The program's feedback as the loaded geoid sees it: while its definition is read the questions go nowhere (the
/// loader says once why it failed); afterwards, and for progress and notes always, they reach the program.
class KxGeoidLoadFeedback : public KxFeedback
{
public:
    explicit KxGeoidLoadFeedback(KxGeoidLoader::FeedbackOf outer) : m_outer(std::move(outer)) {}
    bool Progress(double percent) override { return m_outer().Progress(percent); }
    bool Progress(const QString& text) override { return m_outer().Progress(text); }
    void EndProgress() override { m_outer().EndProgress(); }
    std::int64_t Ask(const KxQuestion& question) override { return m_quiet ? 1 : m_outer().Ask(question); }
    void Note(const QString& module, const QString& text) override { m_outer().Note(module, text); }
    using KxFeedback::Ask;
    void SetQuiet(bool quiet) { m_quiet = quiet; }

private:
    KxGeoidLoader::FeedbackOf m_outer;
    bool m_quiet = true;
};

/// A geoid with the copy of its system that it converts through; shared by the copies of the model.
struct KxGeoidLoaded
{
    std::unique_ptr<KxDatum> owner;
    std::unique_ptr<KxGeoidLoadFeedback> feedback;
    std::unique_ptr<KxGeoid> geoid;
};

/// The model of a loaded geoid as the system holds it; the view finds the geoid behind it to draw it and to give
/// its tip.
struct KxGeoidLoadedModel
{
    std::shared_ptr<KxGeoidLoaded> loaded;
    double operator()(double east, double north) const { return loaded->geoid->GetUndulation(east, north); }
};

/// The loaded geoid behind a system's model; null for a model that was not loaded here.
KxGeoid* LoadedGeoidOf(const KxDatum::GeoidModel& model)
{
    const auto* loaded = model.target<KxGeoidLoadedModel>();
    return loaded ? loaded->loaded->geoid.get() : nullptr;
}

int DrawLoadedGeoid(const KxDatum::GeoidModel& model, kxw::DC& dc, const double mapping[4], const KxRect& update,
                    const KxRect* second, std::uint32_t colour, double size)
{
    KxGeoid* geoid = LoadedGeoidOf(model);
    if (!geoid) return 1;
    const KxDtm::View view{dc, mapping[0], mapping[1], mapping[2], mapping[3], update, second, KxFeedback::Silent()};
    return geoid->Draw(view, colour, size);
}

QString LoadedGeoidTip(const KxDatum::GeoidModel& model, double x, double y)
{
    const KxGeoid* geoid = LoadedGeoidOf(model);
    return geoid ? geoid->GetTipText(x, y) : QString();
}

/// How the message names the geoid: its kind's description, else the text as stored.
QString GeoidNameOf(const QString& text)
{
    const QChar delimiter = text.count(u',') >= 7 ? u',' : u'|';
    const auto kind = GetInt(StrPart(text, 0, delimiter.unicode()).trimmed());
    if (kind == KxGeoid::kPointFile)
        return kxw::Format(kxgeoid::Text(23759),
                           StrPart(text, delimiter == u',' ? 2 : 10, delimiter.unicode()).trimmed());
    const QString info = kind >= 0 ? KxGeoid::GetKindInfo(static_cast<unsigned>(kind)) : QString();
    return info.isEmpty() ? KxGeoid::Shown(text) : info;
}
} // namespace

void KxGeoidLoader::Install(FeedbackOf feedback, std::shared_ptr<KxGeoidSourceMaker> maker)
{
    if (!feedback) return;
    KxDatum::SetGeoidOwnerLoader([feedback, maker](const QString& text, const KxDatum& owner) {
        return Load(text, owner, feedback, maker, nullptr);
    });
    KxDatum::SetGeoidReporter([maker](KxReports& reports, const QString& text, const KxDatum& owner) {
        return Report(reports, text, owner, maker, nullptr);
    });
    KxDatum::SetGeoidViewer({DrawLoadedGeoid, LoadedGeoidTip});
}

void KxGeoidLoader::Uninstall()
{
    KxDatum::SetGeoidOwnerLoader(nullptr);
    KxDatum::SetGeoidReporter(nullptr);
    KxDatum::SetGeoidViewer({});
}

KxDatum::GeoidModel KxGeoidLoader::Load(const QString& text, const KxDatum& owner, const FeedbackOf& feedback,
                                        const std::shared_ptr<KxGeoidSourceMaker>& maker, KxRefSystems* systems)
{
    auto loaded = std::make_shared<KxGeoidLoaded>();
    loaded->owner = owner.Copy();
    loaded->feedback = std::make_unique<KxGeoidLoadFeedback>(feedback);
    loaded->geoid = std::make_unique<KxGeoid>(loaded->owner.get(), systems, loaded->feedback.get());
    if (maker) loaded->geoid->SetSourceMaker(maker);
    const int read = loaded->geoid->SetDefinitionText(text);
    // A text of kind 0 defines no geoid: nothing to load and nothing to tell.
    if (read && !loaded->geoid->IsValid()) return nullptr;
    // A point file is read now: one without usable points would otherwise answer 0 everywhere.
    const bool unread = read && loaded->geoid->GetKind() == KxGeoid::kPointFile && !loaded->geoid->UpdateDtm();
    if (!read || unread) {
        const QString& reason = loaded->geoid->GetLastError();
        feedback().Ask(kxgeoid::Module(), kxgeoid::kHelpId, kxgeoid::kPicture, 0, 23779u, GeoidNameOf(text),
                       reason.isEmpty() ? kxgeoid::Text(23778) : reason);
        return nullptr;
    }
    loaded->feedback->SetQuiet(false);
    return KxGeoidLoadedModel{loaded};
}

int KxGeoidLoader::Report(KxReports& reports, const QString& text, const KxDatum& owner,
                          const std::shared_ptr<KxGeoidSourceMaker>& maker, KxRefSystems* systems)
{
    const std::unique_ptr<KxDatum> copy = owner.Copy();
    KxGeoid geoid(copy.get(), systems, nullptr);
    if (maker) geoid.SetSourceMaker(maker);
    geoid.SetDefinitionText(text);
    return geoid.Report(&reports);
}
