#pragma once
// JobXMLInit: the GNSS initialisation in force for a JobXML point; only the field-book report fills it.

#include <cstdint>
#include <string>

struct JobXMLInit
{
    std::string initId;           ///< the "ID" attribute of the initialisation record
    std::string initType;
    std::string initSurveyType;
    std::int32_t initCounter = 0;
};
