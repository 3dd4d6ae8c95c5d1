#!/usr/bin/env python3
"""What a pre-scan of a LandXML coordinate document must find, read with xml.etree.

    landxml_scan_oracle.py FILE

Prints "points N", "planFeatures N", "parcels N" (CgPoint elements at any depth of the CgPoints sections,
PlanFeature children of PlanFeatures, Parcel children of Parcels), then one "key K" per feature key in sorted
order: a Property of a Feature is prefix + code + "|" + label + "|", a DocFileRef prefix + code + "||", an inner
Feature extends the prefix by code + "|"; the features of points (any depth of CgPoints) and of plan features
count, those of parcels do not; a CgPoint with a non-empty timeStamp adds ".|timeStamp|"."""
import sys
import xml.etree.ElementTree as ElementTree


def local(tag):
    return tag.rsplit("}", 1)[-1]


def feature_keys(feature, prefix, keys):
    prefix += feature.get("code", "")
    for child in feature:
        if local(child.tag) == "Property":
            keys.add(prefix + "|" + child.get("label", "") + "|")
        elif local(child.tag) == "DocFileRef":
            keys.add(prefix + "||")
        elif local(child.tag) == "Feature":
            feature_keys(child, prefix + "|", keys)


def scan_points(group, counts, keys):
    for child in group:
        name = local(child.tag)
        if name == "CgPoint":
            counts["points"] += 1
            if child.get("timeStamp", ""):
                keys.add(".|timeStamp|")
        elif name == "CgPoints":
            scan_points(child, counts, keys)
        elif name == "Feature":
            feature_keys(child, "", keys)


def main(path):
    root = ElementTree.parse(path).getroot()
    counts = {"points": 0, "planFeatures": 0, "parcels": 0}
    keys = set()
    for section in root:
        name = local(section.tag)
        if name == "CgPoints":
            scan_points(section, counts, keys)
        elif name == "PlanFeatures":
            for feature in section:
                if local(feature.tag) == "PlanFeature":
                    counts["planFeatures"] += 1
                    for child in feature:
                        if local(child.tag) == "Feature":
                            feature_keys(child, "", keys)
        elif name == "Parcels":
            counts["parcels"] += sum(1 for parcel in section if local(parcel.tag) == "Parcel")
    for name in ("points", "planFeatures", "parcels"):
        print("%s %d" % (name, counts[name]))
    for key in sorted(keys):
        print("key " + key)


main(sys.argv[1])
