#!/usr/bin/python3
# Writes epsg-search.sqlite: a small database with the table and column names of the EPSG dataset ("EPSG.mdb") for
# the search over projected systems with their transformations to WGS 84 / ETRS89, the axis check, the extents, the
# concatenated operations and the metadata of an operation.
#
# Projected systems: 31467 DHDN / 3-degree Gauss-Kruger zone 3, 25832 ETRS89 / UTM zone 32N, 27572 NTF (Paris) /
# Lambert zone II (Lambert 1SP, prime meridian Paris), 31287 MGI / Austria Lambert (Lambert 2SP), 32660 and 32760
# WGS 84 / UTM zone 60N and 60S. Operations: 1777 DHDN to WGS 84 (2), 1149 ETRS89 to WGS 84 (1), 1618 MGI to WGS 84
# (3), 15948 DHDN to ETRS89 (grid file), and the concatenated 8094 NTF (Paris) to WGS 84 (1) made of the longitude
# rotation 1763 and the geocentric translations 1193.
#
# Provenance. Conversion and transformation methods, parameters, units, accuracies and versions are parsed from
#     projinfo urn:ogc:def:coordinateOperation:EPSG::<code> -o WKT2:2019 -q
# (PROJ 9.1.1, Debian 12); names, datums, ellipsoids, prime meridians, coordinate systems and their axes, aliases
# (EPSG's own only), usages with extents and scopes, ensemble members, source and target systems and the steps of
# 8094 are copied from that same PROJ database (/usr/share/proj/proj.db), which projinfo prints from.
# Not in that database, and therefore made up here (marked "synthetic"): the change ids, revision and report dates,
# the operations 990001 and 990002 (DHDN to WGS 84 with boxes that only touch the box of 31467 at its west and at
# its north edge) and the concatenated operations 990010 (three steps) and 990011 (first step no longitude
# rotation). Run in this folder.
import os
import re
import sqlite3
import subprocess

PROJ = sqlite3.connect("/usr/share/proj/proj.db")
UNITS = {"metre": 9001, "degree": 9102, "grad": 9105, "arc-second": 9104, "unity": 9201, "parts per million": 9202}


def wkt(code):
    return subprocess.run(["projinfo", "urn:ogc:def:coordinateOperation:EPSG::%d" % code, "-o", "WKT2:2019", "-q"],
                          capture_output=True, text=True, check=True).stdout


def parameters(text):
    rows = []
    for m in re.finditer(r'PARAMETER\["([^"]+)",([-0-9.eE]+),\s*\w+UNIT\["([^"]+)",[-0-9.eE]+\],'
                         r'\s*ID\["EPSG",(\d+)\]\]', text):
        rows.append((m.group(1), float(m.group(2)), UNITS[m.group(3)], int(m.group(4)), None))
    for m in re.finditer(r'PARAMETERFILE\["([^"]+)","([^"]+)"\]', text):
        rows.append((m.group(1), None, None, 8656, m.group(2)))
    return rows


def method(text):
    m = re.search(r'METHOD\["[^"]+",\s*ID\["EPSG",(\d+)\]\]', text)
    return int(m.group(1)) if m else 9615


def proj(sql, *args):
    return PROJ.execute(sql, args).fetchall()


if os.path.exists("epsg-search.sqlite"):
    os.remove("epsg-search.sqlite")
db = sqlite3.connect("epsg-search.sqlite")
tables = {
    "COORDINATE REFERENCE SYSTEM": "COORD_REF_SYS_CODE, COORD_REF_SYS_NAME, PROJECTION_CONV_CODE, BASE_CRS_CODE, "
                                   "DATUM_CODE, DEPRECATED, COORD_REF_SYS_KIND, COORD_SYS_CODE",
    "COORDINATE SYSTEM": "COORD_SYS_CODE, COORD_SYS_NAME, DEPRECATED",
    "COORDINATE AXIS": "COORD_AXIS_CODE, COORD_SYS_CODE, COORD_AXIS_NAME_CODE, COORD_AXIS_ORIENTATION, "
                       "COORD_AXIS_ABBREVIATION, UOM_CODE, [ORDER]",
    "COORDINATE AXIS NAME": "COORD_AXIS_NAME_CODE, COORD_AXIS_NAME",
    "DATUM": "DATUM_CODE, DATUM_NAME, ELLIPSOID_CODE, PRIME_MERIDIAN_CODE",
    "DATUMENSEMBLEMEMBER": "DATUM_ENSEMBLE_CODE, DATUM_CODE, DATUM_SEQUENCE",
    "ELLIPSOID": "ELLIPSOID_CODE, ELLIPSOID_NAME, SEMI_MAJOR_AXIS, SEMI_MINOR_AXIS, INV_FLATTENING, UOM_CODE",
    "PRIME MERIDIAN": "PRIME_MERIDIAN_CODE, PRIME_MERIDIAN_NAME, GREENWICH_LONGITUDE, UOM_CODE",
    "UNIT OF MEASURE": "UOM_CODE, UNIT_OF_MEAS_NAME, FACTOR_B, FACTOR_C",
    "COORDINATE_OPERATION": "COORD_OP_CODE, COORD_OP_NAME, COORD_OP_TYPE, COORD_OP_METHOD_CODE, SOURCE_CRS_CODE, "
                            "TARGET_CRS_CODE, COORD_TFM_VERSION, COORD_OP_ACCURACY, DEPRECATED, CHANGE_ID, "
                            "REVISION_DATE",
    "COORDINATE_OPERATION PATH": "CONCAT_OPERATION_CODE, SINGLE_OPERATION_CODE, OP_PATH_STEP",
    "COORDINATE_OPERATION METHOD": "COORD_OP_METHOD_CODE, REVERSE_OP",
    "COORDINATE_OPERATION PARAMETER": "PARAMETER_CODE, PARAMETER_NAME",
    "COORDINATE_OPERATION PARAMETER USAGE": "COORD_OP_METHOD_CODE, PARAMETER_CODE, SORT_ORDER, PARAM_SIGN_REVERSAL",
    "COORDINATE_OPERATION PARAMETER VALUE": "COORD_OP_CODE, COORD_OP_METHOD_CODE, PARAMETER_CODE, PARAMETER_VALUE, "
                                            "UOM_CODE, PARAM_VALUE_FILE_REF",
    "USAGE": "USAGE_CODE, OBJECT_TABLE_NAME, OBJECT_CODE, EXTENT_CODE, SCOPE_CODE",
    "EXTENT": "EXTENT_CODE, EXTENT_NAME, BBOX_SOUTH_BOUND_LAT, BBOX_NORTH_BOUND_LAT, BBOX_WEST_BOUND_LON, "
              "BBOX_EAST_BOUND_LON",
    "SCOPE": "SCOPE_CODE, SCOPE",
    "CHANGE": "CHANGE_ID, REPORT_DATE",
    "ALIAS": "ALIAS_CODE, OBJECT_TABLE_NAME, OBJECT_CODE, NAMING_SYSTEM_CODE, ALIAS",
}
for name, columns in tables.items():
    db.execute("CREATE TABLE [%s] (%s)" % (name, columns))


def insert(table, *values):
    db.execute("INSERT INTO [%s] VALUES (%s)" % (table, ",".join("?" * len(values))), values)


def insert_once(table, key_column, *values):
    if not db.execute("SELECT 1 FROM [%s] WHERE [%s] = ?" % (table, key_column), (values[0],)).fetchone():
        insert(table, *values)


usage_code = [1]


def add_usages(proj_tables, dataset_table, code):
    for extent, scope in proj("SELECT extent_code, scope_code FROM usage WHERE object_table_name IN (%s) AND "
                              "object_auth_name = 'EPSG' AND object_code = ?" % ",".join("'%s'" % t for t in proj_tables),
                              str(code)):
        for ecode, ename, south, north, west, east in proj(
                "SELECT code, name, south_lat, north_lat, west_lon, east_lon FROM extent WHERE auth_name = 'EPSG' AND "
                "code = ?", extent):
            insert_once("EXTENT", "EXTENT_CODE", int(ecode), ename, south, north, west, east)
        for scode, stext in proj("SELECT code, scope FROM scope WHERE auth_name = 'EPSG' AND code = ?", scope):
            insert_once("SCOPE", "SCOPE_CODE", int(scode), stext)
        insert("USAGE", usage_code[0], dataset_table, code, int(extent), int(scope))
        usage_code[0] += 1


alias_code = [1]


def add_aliases(proj_table, dataset_table, code):
    for (alias,) in proj("SELECT alt_name FROM alias_name WHERE table_name = ? AND auth_name = 'EPSG' AND code = ? "
                         "AND source = 'EPSG'", proj_table, str(code)):
        insert("ALIAS", alias_code[0], dataset_table, code, 7302, alias)
        alias_code[0] += 1


def add_datum(code):
    for name, ellipsoid, meridian in proj("SELECT name, ellipsoid_code, prime_meridian_code FROM geodetic_datum WHERE "
                                          "auth_name = 'EPSG' AND code = ?", str(code)):
        insert_once("DATUM", "DATUM_CODE", int(code), name, int(ellipsoid), int(meridian))
        for ename, a, b, invf, uom in proj("SELECT name, semi_major_axis, semi_minor_axis, inv_flattening, uom_code "
                                           "FROM ellipsoid WHERE auth_name = 'EPSG' AND code = ?", ellipsoid):
            insert_once("ELLIPSOID", "ELLIPSOID_CODE", int(ellipsoid), ename, a, b, invf, int(uom))
        for pname, lon, uom in proj("SELECT name, longitude, uom_code FROM prime_meridian WHERE auth_name = 'EPSG' "
                                    "AND code = ?", meridian):
            insert_once("PRIME MERIDIAN", "PRIME_MERIDIAN_CODE", int(meridian), pname, lon, int(uom))
        if not db.execute("SELECT 1 FROM [USAGE] WHERE OBJECT_TABLE_NAME = 'Datum' AND OBJECT_CODE = ?",
                          (int(code),)).fetchone():
            add_usages(["geodetic_datum"], "Datum", int(code))
            add_aliases("geodetic_datum", "Datum", int(code))


def add_geographic(code):
    for name, datum in proj("SELECT name, datum_code FROM geodetic_crs WHERE auth_name = 'EPSG' AND code = ?", str(code)):
        insert_once("COORDINATE REFERENCE SYSTEM", "COORD_REF_SYS_CODE", code, name, None, None, int(datum), 0,
                    "geographic 2D", None)
        add_datum(int(datum))


def add_projected(code):
    for name, cs, base, conversion in proj("SELECT name, coordinate_system_code, geodetic_crs_code, conversion_code "
                                           "FROM projected_crs WHERE auth_name = 'EPSG' AND code = ?", str(code)):
        insert("COORDINATE REFERENCE SYSTEM", code, name, int(conversion), int(base), None, 0, "projected", int(cs))
        add_geographic(int(base))
        add_usages(["projected_crs"], "Coordinate Reference System", code)
        add_aliases("projected_crs", "Coordinate Reference System", code)
        for csname, in proj("SELECT type FROM coordinate_system WHERE auth_name = 'EPSG' AND code = ?", cs):
            insert_once("COORDINATE SYSTEM", "COORD_SYS_CODE", int(cs), csname, 0)
        for acode, aname, abbrev, orientation, order, uom in proj(
                "SELECT code, name, abbrev, orientation, coordinate_system_order, uom_code FROM axis WHERE "
                "coordinate_system_auth_name = 'EPSG' AND coordinate_system_code = ?", cs):
            insert_once("COORDINATE AXIS", "COORD_AXIS_CODE", int(acode), int(cs), int(acode) + 9900, orientation,
                        abbrev, int(uom), order)
            insert_once("COORDINATE AXIS NAME", "COORD_AXIS_NAME_CODE", int(acode) + 9900, aname)
        return int(conversion)


for crs in (31467, 25832, 27572, 31287, 32660, 32760):
    add_projected(crs)
for ensemble in (6258, 6326):
    for member, sequence in proj("SELECT member_code, sequence FROM geodetic_datum_ensemble_member WHERE "
                                 "ensemble_auth_name = 'EPSG' AND ensemble_code = ?", str(ensemble)):
        insert("DATUMENSEMBLEMEMBER", ensemble, int(member), sequence)
        add_datum(int(member))

for row in [(9001, "metre", 1, 1), (9102, "degree", 3.14159265358979, 180), (9105, "grad", 3.14159265358979, 200),
            (9104, "arc-second", 3.14159265358979, 648000), (9110, "sexagesimal DMS", None, None),
            (9201, "unity", 1, 1), (9202, "parts per million", 1, 1000000)]:
    insert("UNIT OF MEASURE", *row)

# The conversions, and the operations with their parameters (projinfo) and their metadata (the PROJ database).
CONVERSIONS = [16263, 16032, 18082, 19947, 16060, 16160]
OPERATIONS = [1777, 1149, 1618, 15948, 1763, 1193]
CHANGES = {1777: ("2001.551 2006.750", "2006-10-16", "2006-10-30"), 1618: ("2002.151", "2002-06-22", "2002-06-05")}
methods, names, usages = {}, {}, set()


def add_parameters(code, m, text, transformation):
    methods[m] = 1 if transformation else 0
    for order, (name, value, uom, parameter, file) in enumerate(parameters(text), 1):
        names[parameter] = name
        if (m, parameter) not in usages:
            usages.add((m, parameter))
            insert("COORDINATE_OPERATION PARAMETER USAGE", m, parameter, order,
                   "Yes" if 8605 <= parameter <= 8611 else "No")
        insert("COORDINATE_OPERATION PARAMETER VALUE", code, m, parameter, value, uom, file)


for code in CONVERSIONS:
    text = wkt(code)
    m = method(text)
    name = re.search(r'CONVERSION\["([^"]+)"', text).group(1)
    insert("COORDINATE_OPERATION", code, name, "conversion", m, None, None, None, None, 0, None, None)
    add_parameters(code, m, text, False)
for code in OPERATIONS:
    text = wkt(code)
    m = method(text)
    (table, name, source, target, accuracy, deprecated), = proj(
        "SELECT table_name, name, source_crs_code, target_crs_code, accuracy, deprecated FROM coordinate_operation_view "
        "WHERE auth_name = 'EPSG' AND code = ?", str(code))
    version = re.search(r'VERSION\["([^"]+)"\]', text)
    change, revised, reported = CHANGES.get(code, (None, None, None))
    insert("COORDINATE_OPERATION", code, name, "transformation", m, int(source), int(target),
           version.group(1) if version else None, accuracy, deprecated, change, revised)
    if reported:
        insert("CHANGE", float(change.split(" ")[0]), reported)
    add_parameters(code, m, text, True)
    add_usages([table], "Coordinate_Operation", code)
    add_aliases(table, "Coordinate_Operation", code)
    add_geographic(int(source))
    add_geographic(int(target))
(name, source, target, accuracy, deprecated), = proj(
    "SELECT name, source_crs_code, target_crs_code, accuracy, deprecated FROM concatenated_operation WHERE auth_name = "
    "'EPSG' AND code = '8094'")
insert("COORDINATE_OPERATION", 8094, name, "concatenated operation", None, int(source), int(target),
       re.search(r'VERSION\["([^"]+)"\]', wkt(8094)).group(1), accuracy, deprecated, None, None)
add_usages(["concatenated_operation"], "Coordinate_Operation", 8094)
for step, single in proj("SELECT step_number, step_code FROM concatenated_operation_step WHERE operation_auth_name = "
                         "'EPSG' AND operation_code = '8094' ORDER BY step_number"):
    insert("COORDINATE_OPERATION PATH", 8094, int(single), step)
for m, reverse in methods.items():
    insert("COORDINATE_OPERATION METHOD", m, reverse)
for parameter, name in names.items():
    insert("COORDINATE_OPERATION PARAMETER", parameter, name)

# Synthetic rows (see the head of this file).
(south, north, west, east), = db.execute(
    "SELECT BBOX_SOUTH_BOUND_LAT, BBOX_NORTH_BOUND_LAT, BBOX_WEST_BOUND_LON, BBOX_EAST_BOUND_LON FROM [EXTENT] E JOIN "
    "[USAGE] U ON U.EXTENT_CODE = E.EXTENT_CODE WHERE U.OBJECT_CODE = 31467 AND U.OBJECT_TABLE_NAME = "
    "'Coordinate Reference System'").fetchall()
for code, box in ((990001, (south, north, west - 2.0, west)), (990002, (north, north + 2.0, west, east))):
    insert("EXTENT", code, "synthetic %d" % code, *box)
    insert("COORDINATE_OPERATION", code, "synthetic %d" % code, "transformation", 9603, 4314, 4326, None, 1.0, 0,
           None, None)
    insert("USAGE", usage_code[0], "Coordinate_Operation", code, code, 1024)
    usage_code[0] += 1
for step, single in enumerate((1763, 1193, 1777), 1):
    insert("COORDINATE_OPERATION PATH", 990010, single, step)
for step, single in enumerate((1193, 1618), 1):
    insert("COORDINATE_OPERATION PATH", 990011, single, step)
db.commit()
