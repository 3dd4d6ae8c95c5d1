// The texts of the network wizards in German: every page template of the set-up, adjustment and prognosis
// wizards, the set-up wizard's captions, the names of the network kinds, observation types and non-observed
// distance kinds and the quality classes of the reliability lists hold none of a list of English words that a
// German surveyor would see.

#include "KxNetRegisterResources.h"
#include "KxNetTestProject.h"
#include "adjust/KxNetNonObserved.h"
#include "adjust/KxNetObsTest.h"
#include "adjust/ui/KxAmatDialog.h"
#include "adjust/ui/KxBaardaDialog.h"
#include "adjust/ui/KxMatOutDialog.h"
#include "adjust/ui/KxNetUnknownDialog.h"
#include "adjust/ui/KxNmatDialog.h"
#include "adjust/ui/KxQmatDialog.h"
#include "app/KxCoreServices.h"
#include "display/ui/KxViewNetDialog.h"
#include "facade/ui/KxAnalyzeDialog.h"
#include "facade/ui/KxEditObsDialog.h"
#include "facade/ui/KxEditSigmaDialog.h"
#include "network/KxNetwork.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "rules/ui/KxStanBlDialog.h"
#include "rules/ui/KxStanDiDialog.h"
#include "rules/ui/KxStanHoDialog.h"
#include "rules/ui/KxStanNiDialog.h"
#include "rules/ui/KxStanRiDialog.h"
#include "rules/ui/KxStanZwDialog.h"
#include "wizard/ui/KxAdjust3Page1.h"
#include "wizard/ui/KxAdjustLager.h"
#include "wizard/ui/KxAdjustPage1.h"
#include "wizard/ui/KxAdjustPage2.h"
#include "wizard/ui/KxAdjustPage3.h"
#include "wizard/ui/KxAdjustPage4.h"
#include "wizard/ui/KxAdjustPage5.h"
#include "wizard/ui/KxDatumSelDialog.h"
#include "wizard/ui/KxDesignDialog.h"
#include "wizard/ui/KxGraphPage1D.h"
#include "wizard/ui/KxGraphPage2D.h"
#include "wizard/ui/KxGraphPage3D.h"
#include "wizard/ui/KxNetPlanDialog.h"
#include "wizard/ui/KxPrognosPage1.h"
#include "wizard/ui/KxPrognosPage2.h"
#include "wizard/ui/KxRefPointDialog.h"
#include "wizard/ui/KxSetupDialog.h"
#include "wizard/ui/KxSetupPage1.h"
#include "wizard/ui/KxSetupPage2.h"
#include "wizard/ui/KxSetupPage3.h"
#include "wizard/ui/KxSetupPage4.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace kxnetwizardtextstest
{
/// English words that the wizards showed; none of them is a German word as well.
const QSet<QString>& EnglishWords()
{
    // Built once, on the first call, and then shared by reference. The entries must be in lower
    // case, because EnglishWordsOf lowers a word before it looks it up; an entry with a capital
    // would never match.
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const QString& w :
             QStringLiteral("the and of to is are with for from by not be can cannot your this that which "
                            "network networks adjustment preanalysis bad feeble sufficient good deviation error errors "
                            "settings next title parameters unknown unknowns determine globally query correction scale "
                            "output equations coordinate coordinates report apply point points station stations "
                            "distance distances direction directions height heights observation observations control "
                            "vertical spatial create select check mark please provide value level probability weight "
                            "ellipse ellipses reliability external compute diagrams residuals analysis "
                            "accuracy displacement rotation about defects proposed following modify reason "
                            "adjusted elevation elevations invalidate soft datum points non zenith angles baselines "
                            "reduce measured values write press button generate close save cancel symbols names "
                            "remark target average horizontal east north further blunder deweight font size weighting "
                            "accuracy constant part centring")
                 .split(u' ', Qt::SkipEmptyParts))
            set.insert(w);
        // "Datum" and "Horizontal" are German words too; the German texts use them.
        set.remove(QStringLiteral("datum"));
        set.remove(QStringLiteral("horizontal"));
        return set;
    }();
    return words;
}

/// The English words of a text, in order ("&Next >>" gives "next").
QStringList EnglishWordsOf(const QString& text)
{
    // Takes runs of plain ASCII letters, so digits, signs and umlauts end a word: "Höhe" gives "H"
    // and "he". A new entry in the word list must therefore not equal such a fragment of a German
    // word. Whole words are compared, so "Parameter" does not match "parameters".
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QStringList found;
    QString plain = text;
    // Removes the mnemonic marks first; otherwise "S&ave" would fall apart into "S" and "ave" and
    // go unnoticed.
    plain.remove(u'&');
    // The loop has no step of its own, since next() moves the iterator on.
    for (auto it = word.globalMatch(plain); it.hasNext();) {
        const QString w = it.next().captured().toLower();
        // Repeated words are kept, so the message shows a text's English words as often as they
        // occur.
        if (EnglishWords().contains(w)) found << w;
    }
    return found;
}

/// Caption and control texts of a registered template, one per line.
QStringList TemplateTexts(unsigned id)
{
    const kxw::DialogTemplate* tpl = kxw::ResourceRegistry::Instance().FindDialog(id);
    if (!tpl) return {QStringLiteral("<no template %1>").arg(id)};
    // The caption comes first and the controls follow in template order.
    QStringList texts{tpl->caption};
    for (const kxw::ControlSpec& c : tpl->controls)
        texts << c.text;
    return texts;
}

// Reports a text that holds a listed word, together with the words found. It can only detect words
// of the list, so a text in another language or with an unlisted English word passes.
void ExpectGerman(const QStringList& texts, const QString& where)
{
    for (const QString& text : texts) {
        const QStringList english = EnglishWordsOf(text);
        // EXPECT and not ASSERT, so that one run names the offending texts of the whole list and
        // not just the first. The place goes into the message because a text alone does not tell
        // which template it belongs to.
        EXPECT_TRUE(english.isEmpty()) << where.toStdString() << ": \"" << text.toStdString() << "\" ("
                                       << english.join(u',').toStdString() << ")";
    }
}

// Looks up the dialog templates and strings by their ids and requires them to be free of the
// listed English words, that is, to be German.
TEST(KxNetWizardTextsTest, TheNetworkWizardsHaveEnglishTexts)
{
    // Must come before the lookups, which search the registry.
    KxNetRegisterResources();
    // The ids are listed by hand, so a new page or dialog is covered only once its id is added
    // here. Pages that differ by network kind appear with one id for each of their templates.
    const unsigned templates[] = {// set-up wizard
                                  KxSetupPage1::kTemplate, KxSetupPage2::kPlanTemplate, KxSetupPage2::kHeightTemplate,
                                  KxSetupPage3::kPlanTemplate, KxSetupPage3::kVerticalTemplate,
                                  KxSetupPage3::kSpatialTemplate, KxSetupPage4::kTemplate, KxRefPointDialog::kTemplate,
                                  // adjustment wizard, its data snooping, unknowns question and plan pages
                                  KxAdjustPage1::kVerticalTemplate, KxAdjustPage1::kPlanTemplate,
                                  KxAdjustPage1::kSpatialTemplate, KxAdjust3Page1::kTemplate, KxAdjustLager::kTemplate,
                                  KxDatumSelDialog::kTemplate, KxAdjustPage2::kTemplate, KxAdjustPage3::kTemplate,
                                  KxAdjustPage4::kTemplate, KxAdjustPage5::kTemplate, KxBaardaDialog::kTemplate,
                                  KxNetUnknownDialog::kTemplateId, KxGraphPage1D::kTemplate, KxGraphPage2D::kTemplate,
                                  KxGraphPage3D::kTemplate, KxNetPlanDialog::kTemplate,
                                  // planned network and the accuracy rules of both wizards
                                  KxDesignDialog::kTemplate, KxStanDiDialog::kTemplateId, KxStanRiDialog::kTemplateId,
                                  KxStanNiDialog::kTemplateId, KxStanHoDialog::kTemplateId, KxStanZwDialog::kTemplateId,
                                  KxStanBlDialog::kTemplateId,
                                  // the network menu's observation dialogs
                                  KxEditObsDialog::kTemplate, KxEditSigmaDialog::kTemplate, KxAnalyzeDialog::kTemplate,
                                  KxViewNetDialog::kTemplateId, KxMatOutDialog::kTemplateId, KxAmatDialog::kTemplateId,
                                  KxNmatDialog::kTemplateId, KxQmatDialog::kTemplateId,
                                  // prognosis wizard
                                  KxPrognosPage1::kVerticalTemplate, KxPrognosPage1::kPlanTemplate,
                                  KxPrognosPage1::kSpatialTemplate, KxPrognosPage2::kTemplate};
    // The loop goes on after a failure, and the id in the label leads to the template.
    for (const unsigned id : templates)
        ExpectGerman(TemplateTexts(id), QStringLiteral("template %1").arg(id));
    const kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
    // Texts that lie in the string resources and not in a template: the captions of the set-up
    // wizard, its message about too few points and the texts of the data snooping dialog.
    const int strings[] = {KxSetupDialog::kCaptionVertical, KxSetupDialog::kCaptionPlan, KxSetupDialog::kCaptionSpatial,
                           KxSetupDialog::kTooFewPoints,    KxBaardaDialog::kFirstText,  KxBaardaDialog::kFurtherText,
                           KxBaardaDialog::kDeweightText};
    // A string is wrapped in a list of one, so that it takes the same check as the texts of a
    // template.
    for (const int id : strings)
        ExpectGerman({registry.FindString(id).value_or(QStringLiteral("<no string>"))},
                     QStringLiteral("string %1").arg(id));
}

// Collects names that the code returns and that no template holds, and puts them through the same
// check for English words.
TEST(KxNetWizardTextsTest, TheNetworkListsNameKindsTypesAndQualitiesInEnglish)
{
    // One list for the whole test. The quality classes have to be added last, because the final
    // check takes the last four entries.
    QStringList texts;
    // Network kinds are named without a network object, unlike the observation types below.
    for (const unsigned kind : {KxNetwork::kVertical, KxNetwork::kPlan, KxNetwork::kSpatial})
        texts << KxNetwork::GetNetworkKindText(kind);
    KxNetTestProject project;
    // Needed only to ask for the type names; it holds no points and no observations.
    const KxNetwork network(project, KxNetwork::kSpatial, KxCoreServices::Get());
    // Both forms of a type's name are taken, with the flag off and on, so 11 codes give 22 texts.
    for (int code = 1; code <= 11; ++code)
        texts << network.GetObsTypeText(code, false) << network.GetObsTypeText(code, true);
    // The kinds of non-observed distances count from 1, the quality classes below from 0.
    for (unsigned kind = 1; kind <= 5; ++kind)
        texts << KxNetNonObserved::KindText(kind);
    // The class names are converted from UTF-8, so an umlaut in one of them would arrive intact.
    for (int quality = 0; quality < 4; ++quality)
        texts << QString::fromUtf8(KxNetObsTest::QualityText(quality));
    ExpectGerman(texts, QStringLiteral("names"));
    // Pins the exact words and their order, from class 0 as the worst to class 3 as the best. The
    // word list alone could not notice two classes that had changed places.
    EXPECT_EQ(texts.mid(texts.size() - 4).join(u'|'), QStringLiteral("Schlecht|Schwach|Ausreichend|Gut"));
}
} // namespace kxnetwizardtextstest
