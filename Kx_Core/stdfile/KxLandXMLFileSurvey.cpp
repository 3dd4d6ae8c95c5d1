// Reading the survey set-ups of the Hexagon extension of LandXML documents and the numbers of their attributes.

#include "stdfile/KxLandXMLFile.h"

#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxStdFileTexts.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxFeedback.h"

#include <cctype>
#include <charconv>
#include <exception>

namespace
{
/// The length of the run of digits at `at`.
std::size_t LandXmlSurveyDigits(const std::string& text, std::size_t at)
{
    std::size_t end = at;
    // The cast matters for bytes above 127, as in UTF-8 text: as a negative `char` they would be
    // outside what `isdigit` accepts.
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    return end - at;
}

/// Where the exponent of a number ending at `at` ends: `at` when none follows.
std::size_t LandXmlSurveyExponentEnd(const std::string& text, std::size_t at)
{
    if (at >= text.size() || (text[at] != 'e' && text[at] != 'E'))
        return at;
    std::size_t digitsAt = at + 1;
    if (digitsAt < text.size() && (text[digitsAt] == '+' || text[digitsAt] == '-'))
        ++digitsAt;
    // A letter or sign without digits is no exponent: "5em" and "5e-" end after the 5, while
    // "5e-3" ends after the 3.
    const std::size_t digits = LandXmlSurveyDigits(text, digitsAt);
    return digits ? digitsAt + digits : at;
}
} // namespace

// Takes the number at the start of an attribute and ignores what follows: "12,5 m" and "+12.5"
// both give 12.5, "abc" gives 0. A comma is a decimal sign, so "1,234" is read as 1.234.
double KxLandXMLFile::LeadingNumber(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    std::string number;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        number += text[at++];
    std::size_t digits = LandXmlSurveyDigits(text, at);
    number += text.substr(at, digits);
    at += digits;
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        const std::size_t fraction = LandXmlSurveyDigits(text, at + 1);
        number += '.';
        number += text.substr(at + 1, fraction);
        digits += fraction;
        at += 1 + fraction;
    }
    // Digits are counted on both sides of the decimal sign, so ".5" passes while "-" and "." give
    // 0. Past this point `number` is not empty, which `front()` needs.
    if (!digits)
        return 0.0;
    number += text.substr(at, LandXmlSurveyExponentEnd(text, at) - at);
    double value = 0.0;
    // `from_chars` takes a leading minus but no plus, so a plus is stepped over. It reads a point
    // in any locale, which is why '.' was written for a comma too. A number out of range leaves
    // `value` at 0.
    const char* begin = number.data() + (number.front() == '+' ? 1 : 0);
    std::from_chars(begin, number.data() + number.size(), value);
    return value;
}

// Each set-up gets a copy of the corrections met before it in the document. An error leaves a note
// and returns false, as a stop does without one; set-ups read by then stay in `setups`.
bool KxLandXMLFile::ReadHeXMLSurvey(KxXMLFileReader& reader, KxHeXMLSetups& setups, KxFeedback& feedback)
{
    std::map<std::string, KxHeXMLTPSCorrection> corrections;
    bool going = true;
    try {
        while (going && reader.eOpenToEnd()) {
            const std::string name = reader.eName();
            if (name == "TPSCorrection") {
                KxHeXMLTPSCorrection correction(reader);
                // When an ID repeats, `emplace` keeps the first correction.
                corrections.emplace(correction.uniqueID, std::move(correction));
            } else if (name == "InstrumentSetup") {
                KxHeXMLInstrumentSetup setup(reader);
                setup.corrections = corrections;
                setups.emplace(setup.uniqueID, std::move(setup));
            }
            reader.eClose();
            going = ShowProgress(reader, &feedback);
        }
    } catch (const std::exception& caught) {
        const char* what = caught.what();
        feedback.Note(QStringLiteral("LandXML"),
                      kxw::Format(kxw::LoadString(7402), QString::fromStdWString(reader.GetFilename()),
                                  what && *what ? QString::fromUtf8(what) : kxstdfile::Text(5727)));
        return false;
    }
    return going;
}
