// KxPlanVars: the placeholders of drawing texts and their three resolvers (frames, profile sheets, pipe plots).

#include "plangen/KxPlanVars.h"

#include "api/KxCorridorAxisLink.h"
#include "api/KxDatum.h"
#include "api/KxProfile.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxFolders.h"
#include "files/KxFullName.h"
#include "files/KxPathName.h"
#include "pipes/KxPipeShift.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "plangen/KxPlanVarsTexts.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxParams.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"
#include "utilities/KxTime.h"

#include <QDateTime>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

namespace kxplanvarsresolve
{
// One entry of the placeholder table: what is looked for in a text, the code it stands for and the
// text the caller has to replace.
struct Keyword
{
    // Complete with its ">", except for the two scale bars, where a length follows the "_". The
    // closing ">" keeps "<#SCALE>" from matching inside "<#SCALELS>".
    const char16_t* searched;
    unsigned code;
    // Null when it equals the searched text. The scale bars report a form without the length,
    // which does not occur in the text as such, so their resolvers must set the keyword to the
    // real passage before it is replaced.
    const char16_t* reported;
};

// In the order they are tested: the first one found in a text wins.
constexpr std::array<Keyword, 53> kKeywords{{
    {u"<#SCALE>", 1, nullptr},         {u"<#VSCALE>", 71, nullptr},
    {u"<#PLANSCALELINE_", 69, u"<#PLANSCALELINE>"},
    {u"<#VECTORSCALELINE_", 70, u"<#VECTORSCALELINE>"},
    {u"<#DATE>", 2, nullptr},          {u"<#TIME>", 3, nullptr},        {u"<#PATH>", 4, nullptr},
    {u"<#SCALELS>", 5, nullptr},       {u"<#SCALECS>", 6, nullptr},     {u"<#NAME>", 7, nullptr},
    {u"<#PAFILE>", 8, nullptr},        {u"<#PANAME>", 9, nullptr},      {u"<#SIZE>", 10, nullptr},
    {u"<#WIDTH>", 11, nullptr},        {u"<#HEIGHT>", 12, nullptr},     {u"<#COORSYS>", 13, nullptr},
    {u"<#COORSYSR>", 14, nullptr},     {u"<#COORSYSP>", 15, nullptr},   {u"<#COORSYSM>", 16, nullptr},
    {u"<#COOREPSG>", 17, nullptr},     {u"<#COORHZST>", 18, nullptr},   {u"<#COORVTST>", 19, nullptr},
    {u"<#AXNAME>", 20, nullptr},       {u"<#AXOFFSET>", 21, nullptr},   {u"<#STATION>", 22, nullptr},
    {u"<#TITLE>", 23, nullptr},        {u"<#REFH>", 24, nullptr},       {u"<#CSOBSDATE>", 25, nullptr},
    {u"<#ESTART>", 26, nullptr},       {u"<#EEND>", 27, nullptr},       {u"<#NSTART>", 28, nullptr},
    {u"<#NEND>", 29, nullptr},         {u"<#STATSTART>", 30, nullptr},  {u"<#STATEND>", 31, nullptr},
    {u"<#PIPENAME>", 50, nullptr},     {u"<#PIPEDESC>", 51, nullptr},   {u"<#PIPEDATE>", 52, nullptr},
    {u"<#PIPEEAST>", 53, nullptr},     {u"<#PIPENORTH>", 54, nullptr},  {u"<#PIPEELEV>", 55, nullptr},
    {u"<#PIPELEN>", 56, nullptr},      {u"<#PIPEDIAM>", 57, nullptr},   {u"<#PIPEDATA>", 58, nullptr},
    {u"<#PIPESCLS>", 59, nullptr},     {u"<#PIPESCLL>", 60, nullptr},   {u"<#PIPEDIMEN>", 61, nullptr},
    {u"<#PIPEUNIT>", 62, nullptr},     {u"<#PIPEMODE>", 63, nullptr},   {u"<#PIPEAVG>", 64, nullptr},
    {u"<#PIPEAVGOR>", 65, nullptr},    {u"<#QXPROJECT>", 66, nullptr},  {u"<#QXTITLE1>", 67, nullptr},
    {u"<#QXTITLE2>", 68, nullptr},
}};

/// The value of a code in one resolver. The text is the whole working text; a resolver may widen what is replaced
/// (keyword), as the scale bars do, or abort the resolution.
using ValueOf = std::function<QString(unsigned code, QString& keyword, const QString& text, bool& abort)>;

// The element's text as a copy of its own, which stays valid when the element is reallocated. A
// null element or one that is no text gives an empty string, so that Resolve finds no placeholder
// and returns 0.
QString TextOf(tagDRAWDESC* e)
{
    if (!e || e->nType != kDrawText) return QString();
    const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
    return text ? QString::fromUtf16(text) : QString();
}

QString Scale(double factor)
{
    return KxDrawBase::FormatScale(factor, 1);
}

QString Now(bool date)
{
    KxTime now;
    now.SetTime(std::int64_t(QDateTime::currentSecsSinceEpoch()));
    return date ? now.FormatDate() : now.FormatTime();
}

// Empty when there is no folder service; a path placeholder then has no folder to show.
QString ProjectFolder()
{
    KxFolders* folders = KxServices::Get().GetFolders();
    return folders ? folders->GetCurFolder(0, 0) : QString();
}

// The sheet comment is a list separated by "|", counted from 0; a part beyond its end is empty.
// The frame resolver takes the file from part 0, two names from parts 1 and 2, three titles from
// parts 3 to 5 and the vector scale number from part 6.
QString CommentPart(const KxDrawSheet* sheet, int part)
{
    return sheet->GetComment().section(u'|', part, part);
}

/// A number with the decimals given as a double (rounded).
QString WithDecimals(double value, double decimals)
{
    // The decimals arrive as a double because they share an array with the values. Adding 0.5
    // before the floor turns 2.9999 into 3, where a plain cast would give 2.
    return FormatDouble(value, int(std::floor(decimals + 0.5)));
}

// Formats with three decimals and then shortens: "12.500" becomes "12.5", and "100.000" loses its
// zeros and then the bare point to become "100".
QString StationText(double station)
{
    KxCorridorAxisLink* link = KxCorridorAxisLink::Get();
    QString text = link ? link->FormatStation(station, 3) : KxCorridorAxisLink::PlainStation(station, 3);
    // Without a decimal point the zeros at the end belong to the number itself; stripping them
    // would turn "100" into "1".
    if (!text.contains(u'.')) return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

// One piece of the plan datum's description, empty without a datum. Kind 4 is cut after its first
// degree sign, and comes out empty when it has none.
QString DatumInfo(KxDrawSheet* sheet, unsigned kind)
{
    KxDatum* datum = sheet->GetDatum(0, 0);
    if (!datum) return QString();
    QString info = datum->GetInfo(kind);
    if (kind != 4) return info;
    const qsizetype degree = info.indexOf(u'°');
    return degree < 0 ? QString() : info.left(degree + 1);
}

// Parameters are numbered from 1 here but indexed from 0 in KxParams, so R3 is read at index 2 and
// R6 at index 5. Without parameters the margin is 0.
double FrameMargin(const KxParams* params, int parameter)
{
    double value = 0.0;
    if (params) params->GetValue(parameter - 1, &value);
    return value;
}

/// The length in millimetres of a scale-bar text: the number at the start of its second "_" part.
double BarLength(const QString& text)
{
    // For "<#PLANSCALELINE_100>" the second part is "100>", which gives 100.
    return GetDouble(text.section(u'_', 1, 1));
}

/// Writes the resolved text into the element, reallocated when it grows; false when memory is short.
bool StoreText(tagDRAWDESC** element, const QString& text, const QString& old)
{
    tagDRAWDESC* e = *element;
    // The element already has room for its old text, so it is reallocated only for a longer one.
    // If that fails, the caller's pointer and the old text stay as they were.
    if (text.size() > old.size()) {
        tagDRAWDESC* grown = KxDrawBase::ReAllocElement(e, text.size());
        if (!grown) return false;
        e = grown;
        *element = e;
    }
    double* data = nullptr;
    // The pointers must be taken after the reallocation, since the element may have moved.
    char16_t* target = KxDrawBase::GetPointersOfElement(e, &data);
    std::memcpy(target, text.utf16(), sizeof(char16_t) * std::size_t(text.size()));
    target[text.size()] = 0;
    // The stored outline belongs to the old wording, so it is marked for a new computation.
    if (data) data[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    return true;
}

/// The loop that all three resolvers share: value by value until no placeholder is left (or the bounds end it),
/// then every "#" dropped.
int Resolve(tagDRAWDESC** element, const ValueOf& valueOf)
{
    // The element itself is not written before StoreText, so valueOf still sees its old content
    // and position in each pass. Every exit before that leaves the drawing unchanged.
    if (!element || !*element) return 0;
    const QString old = TextOf(*element);
    QString text = old;
    QString keyword;
    unsigned code = KxPlanVars::GetPlaceholderType(text, keyword);
    if (code == 0) return 0;
    // A field A with the value "x<#A>" would grow by one character per pass for ever; the pass
    // limit ends it with 64 times "x" before the keyword.
    for (int pass = 0; code != 0 && pass < KxPlanVars::kMaxPasses; ++pass) {
        bool abort = false;
        const QString value = valueOf(code, keyword, text, abort);
        // An abort also discards what earlier passes have replaced, because those results exist
        // only in the local text.
        if (abort) return 0;
        QString next = text;
        // Replaces every occurrence of the keyword at once, so a date used twice in a text takes
        // one pass and shows the same value.
        next.replace(keyword, value);
        // The result is built in a copy so that an overlong one can be dropped and the last text
        // that fitted is kept.
        if (next.size() > KxPlanVars::kMaxTextLength) break;
        text = next;
        code = KxPlanVars::GetPlaceholderType(text, keyword);
    }
    // What is left unresolved turns from "<#OFFICE>" into "<OFFICE>" and is no longer a
    // placeholder. A "#" that came in with a value goes as well.
    text.remove(u'#');
    return StoreText(element, text, old) ? 1 : 0;
}

/// What the profile-sheet and pipe resolvers replace of a scale-bar form, which they cannot draw: the form up to
/// its ">" (or the end of the text), so that it goes and the loop ends.
QString BarForm(const QString& text, const QString& keyword)
{
    // "<#PLANSCALELINE>" loses its ">" and gains a "_", which gives back the prefix that was
    // searched in the table.
    const QString prefix = keyword.left(keyword.size() - 1) + u'_';
    const qsizetype at = text.indexOf(prefix);
    if (at < 0) return keyword;
    const qsizetype end = text.indexOf(u'>', at);
    // In "Bar <#PLANSCALELINE_50> m" this is "<#PLANSCALELINE_50>", the closing ">" included. A
    // second bar form with another length is taken in a later pass.
    return text.mid(at, (end < 0 ? text.size() : end + 1) - at);
}
} // namespace kxplanvarsresolve

using namespace kxplanvarsresolve;

// Table entries win over user fields wherever they stand: "<#OFFICE> <#DATE>" reports the date
// first and the office only when no table entry is left. The comparison heeds case, so "<#date>"
// is taken for a user field.
unsigned KxPlanVars::GetPlaceholderType(const QString& text, QString& keyword)
{
    keyword.clear();
    const qsizetype open = text.indexOf(QStringLiteral("<#"));
    if (open < 0) return 0;
    for (const Keyword& k : kKeywords) {
        if (!text.contains(QString::fromUtf16(k.searched))) continue;
        keyword = QString::fromUtf16(k.reported ? k.reported : k.searched);
        return k.code;
    }
    // The search begins behind the "<#". Without a closing ">" there is nothing to replace, and
    // code 0 ends the loop in Resolve.
    const qsizetype close = text.indexOf(u'>', open + 2);
    if (close < 0) return 0;
    keyword = text.mid(open, close - open + 1);
    return kUserField;
}

QString KxPlanVars::FormatScaleLS(const std::vector<KxDrawSheet*>& sheets)
{
    for (KxDrawSheet* sheet : sheets) {
        // Null entries and sheets without a scale text are passed over; if none has one, the empty
        // result simply removes the placeholder.
        const QString text = sheet ? sheet->FormatScaleLS(nullptr) : QString();
        if (!text.isEmpty()) return text;
    }
    return QString();
}

QString KxPlanVars::FormatScaleCS(const std::vector<KxDrawSheet*>& sheets)
{
    for (KxDrawSheet* sheet : sheets) {
        const QString text = sheet ? sheet->FormatScaleCS(nullptr) : QString();
        if (!text.isEmpty()) return text;
    }
    return QString();
}

int KxPlanVars::ResolvePlaceholder(tagDRAWDESC** text, KxDrawSheet* plan, KxDrawSheet* frame,
                                   const KxParams* params, const std::vector<KxDrawSheet*>* profileSheets)
{
    if (!plan) return 0;
    const bool profilePlan = plan->GetType() == kSheetProfilePlan;
    const bool withProfiles = profileSheets && !profileSheets->empty();
    // The margin comes off on both sides, R3 for the width and R6 for the height. A frame 59.4
    // high with a margin of 1.5 leaves 59.4 - 3.001 = 56.399, shown as 56.4 cm.
    auto usable = [&](bool width) {
        double w = 0.0;
        double h = 0.0;
        if (frame) frame->GetSize(&w, &h);
        return width ? w - (2.0 * FrameMargin(params, 3) + 0.001) : h - (2.0 * FrameMargin(params, 6) + 0.001);
    };
    return Resolve(text, [&](unsigned code, QString& keyword, const QString& whole, bool& abort) -> QString {
        switch (code) {
        case 1: return Scale(plan->GetScale());
        case 2: return Now(true);
        case 3: return Now(false);
        case 4: return KxPathName(ProjectFolder(), 1, 1).GetName(-1, 0, 0);
        case 5:
            // The longitudinal scale needs a profile plan that has profile sheets. Otherwise the
            // whole text stays unresolved, where other missing values just become empty.
            abort = !profilePlan || !withProfiles;
            return abort ? QString() : FormatScaleLS(*profileSheets);
        case 6:
            abort = !withProfiles;
            return abort ? QString() : FormatScaleCS(*profileSheets);
        case 7: return profilePlan ? QString() : CommentPart(plan, 2);
        case 8: {
            if (profilePlan) return QString();
            const QString file = CommentPart(plan, 0);
            return file.isEmpty() ? file : KxFullName(file, 1).GetName(0, 1);
        }
        case 9: return profilePlan ? QString() : CommentPart(plan, 1);
        case 10: return kxw::Format(kxw::LoadString(kxplanvarstexts::kUsableArea), usable(true) * usable(false));
        case 11: return kxw::Format(kxw::LoadString(kxplanvarstexts::kUsableLength), usable(true));
        case 12: return kxw::Format(kxw::LoadString(kxplanvarstexts::kUsableLength), usable(false));
        case 13:
            // Needed because the format would otherwise leave its two dashes standing between
            // empty parts.
            if (!plan->GetDatum(0, 0)) return QString();
            return kxw::Format(QStringLiteral("%s - %s - %s"), DatumInfo(plan, 1), DatumInfo(plan, 3),
                               DatumInfo(plan, 4));
        case 14: return DatumInfo(plan, 1);
        case 15: return DatumInfo(plan, 3);
        case 16: return DatumInfo(plan, 4);
        case 17: return DatumInfo(plan, 9);
        case 18: return DatumInfo(plan, 10);
        case 19: return DatumInfo(plan, 11);
        case 66:
        case 67:
        // Codes 66 to 68 map to the comment parts 3 to 5.
        case 68: return profilePlan ? QString() : CommentPart(plan, int(code) - 63);
        case kPlanScaleLine:
            // The bar wants a scale number, hence the reciprocal: 0.002 gives 500. It is drawn at
            // the place of the text element, which still holds its old content.
            if (frame && plan->GetScale() != 0.0) PlotScaleLine(frame, text, 1.0 / plan->GetScale(), BarLength(whole));
            // The bar takes the place of the whole text, so any words beside the placeholder
            // vanish with it, even when no bar could be drawn.
            keyword = whole;
            return QString();
        case kVectorScaleLine:
            // Part 6 already is a scale number and is passed on as it stands; PlotScaleLine draws
            // nothing for 0.
            if (frame) PlotScaleLine(frame, text, GetDouble(CommentPart(plan, 6)), BarLength(whole));
            keyword = whole;
            return QString();
        case 71: {
            const double v = GetDouble(CommentPart(plan, 6));
            return v != 0.0 ? Scale(1.0 / v) : QString();
        }
        case kUserField: return GetUserValue(keyword);
        // A known code that does not apply to a frame, such as a pipe name, must become empty: if
        // it stayed in the text it would be found again in every pass.
        default: return QString();
        }
    });
}

int KxPlanVars::ResolvePlaceholder(tagDRAWDESC** text, KxDrawSheet*, double xScale, double yScale,
                                   const QString& axisName, const QString& title, const KxProfile* profile,
                                   const double* refHeight, const double* extents, const double* stations)
{
    // Type 3 is taken as a cross profile. The profile decides which of the two scale placeholders
    // is filled; without a profile both are.
    const bool cross = profile && profile->GetType() == 3;
    const QString scales = Scale(xScale) + QStringLiteral(" / ") + Scale(yScale);
    return Resolve(text, [&](unsigned code, QString& keyword, const QString& whole, bool&) -> QString {
        switch (code) {
        case 1: return Scale(xScale);
        case 2: return Now(true);
        case 3: return Now(false);
        case 4: return ProjectFolder();
        case 5: return profile && cross ? QString() : scales;
        case 6: return profile && !cross ? QString() : scales;
        case 20: return axisName.trimmed();
        case 21: return profile && !cross ? FormatDouble(profile->GetAxisDist(), 2) : QString();
        case 22: return cross ? StationText(profile->GetStation()) : QString();
        case 23: return title;
        case 24: return refHeight ? WithDecimals(refHeight[0], refHeight[1]) : QString();
        case 25: return profile ? GetProfileObsDate(profile->GetStation()) : QString();
        case 26:
        case 27:
        case 28:
        case 29: {
            if (!extents) return QString();
            // The extents are stored as start east, start north, end east, end north and decimals,
            // while the codes run by coordinate: code 27, the end east, reads slot 2.
            static constexpr int kSlot[] = {0, 2, 1, 3}; // start east, end east, start north, end north
            return WithDecimals(extents[kSlot[code - 26]], extents[4]);
        }
        case 30: return stations ? StationText(stations[0]) : QString();
        case 31: return stations ? StationText(stations[1]) : QString();
        case kPlanScaleLine:
        case kVectorScaleLine: keyword = BarForm(whole, keyword); return QString();
        case kUserField: return GetUserValue(keyword);
        default: return QString();
        }
    });
}

int KxPlanVars::ResolvePlaceholder(tagDRAWDESC** text, KxDrawSheet* sheet, KxPipeShift* pipe, const QStringList& texts,
                                   const std::vector<double>& values)
{
    if (!sheet) return 0;
    // Both lists may be shorter than expected; a missing text is empty and a missing number 0.
    auto textAt = [&](int i) { return i < texts.size() ? texts[i] : QString(); };
    auto valueAt = [&](std::size_t i) { return i < values.size() ? values[i] : 0.0; };
    return Resolve(text, [&](unsigned code, QString& keyword, const QString& whole, bool&) -> QString {
        double v[3] = {0.0, 0.0, 0.0};
        switch (code) {
        case 1: return Scale(sheet->GetXScale());
        case 2: return Now(true);
        case 3: return Now(false);
        case 4: return ProjectFolder();
        case 50: return pipe ? pipe->GetName() : QString();
        case 51: return pipe ? pipe->GetDescription() : QString();
        case 52: return pipe ? pipe->GetDate() : QString();
        case 53:
        case 54:
        case 55:
            if (!pipe) return QString();
            pipe->GetPosition(&v[0], &v[1], &v[2], 1);
            // Codes 53 to 55 pick east, north and elevation from one call.
            return FormatDouble(v[code - 53], 3);
        case 56:
            if (!pipe) return QString();
            pipe->GetPolar(&v[0], &v[1], &v[2]);
            return FormatDouble(v[2], 3);
        case 57:
            if (!pipe) return QString();
            pipe->GetParams(&v[0], &v[1]);
            return FormatDouble(v[1], 1);
        case 58: return textAt(0);
        // The pipe scale is a factor on the sheet's own: 2 on a sheet of 0.002 gives 0.004, that
        // is 1 : 250.
        case 59: return Scale(valueAt(0) * sheet->GetXScale());
        case 60: return Scale(sheet->GetYScale());
        case 61:
        case 62:
        case 63:
        // Codes 61 to 64 read the entries 1 to 4; entry 0 belongs to code 58.
        case 64: return textAt(int(code) - 60);
        case 65: return kxw::Format(QStringLiteral("%d"), int(std::trunc(valueAt(1))));
        case kPlanScaleLine:
        case kVectorScaleLine: keyword = BarForm(whole, keyword); return QString();
        case kUserField: return GetUserValue(keyword);
        default: return QString();
        }
    });
}
