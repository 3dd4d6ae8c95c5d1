#pragma once
// KxLandXMLTargetSetup: one TargetSetup of an instrument set-up of a LandXML raw measurement document: the
// target height and prism constant that the observations naming it take (document units).

#include <string>

class KxXMLReader;

struct KxLandXMLTargetSetup
{
    KxLandXMLTargetSetup() = default;
    /// The record of the TargetSetup element the reader has just opened.
    explicit KxLandXMLTargetSetup(const KxXMLReader& reader);

    std::string id;
    double targetHeight = 0.0;
    double prismConstant = 0.0;
};
