#!/usr/bin/python3
# Writes epsg.sqlite: a small database with the table and column names of the EPSG dataset ("EPSG.mdb"), holding
# the rows that the definitions of EPSG 31467 (DHDN / 3-degree Gauss-Kruger zone 3) and 25832 (ETRS89 / UTM zone
# 32N) and the transformations 1777 (DHDN to WGS 84, position vector), 1149 (ETRS89 to WGS 84, geocentric
# translations) and 15948 (DHDN to ETRS89 by a grid file) need. The values are those that
#     projinfo urn:ogc:def:coordinateOperation:EPSG::<code> -o WKT2:2019
# prints from Debian's PROJ database for the conversions 16263 and 16032 and the operations; datums, ellipsoids,
# the ensemble member and units are written as projinfo EPSG:31467 / EPSG:25832 show them. The conversion 19983
# (Terre Adelie Polar Stereographic) stands for the polar stereographic method 9830. The usages and extents of the
# projected systems (31467, 25832 and 32632 WGS 84 / UTM zone 32N) and the members of the ETRS89 and WGS 84 datum
# ensembles are copied from that database itself (/usr/share/proj/proj.db, tables usage, extent,
# geodetic_datum_ensemble_member, geodetic_datum). Run in this folder.
import re
import sqlite3
import subprocess
import os

def wkt(code):
    return subprocess.run(["projinfo", "urn:ogc:def:coordinateOperation:EPSG::%d" % code, "-o", "WKT2:2019", "-q"],
                          capture_output=True, text=True, check=True).stdout

UNITS = {"metre": 9001, "degree": 9102, "arc-second": 9104, "unity": 9201, "parts per million": 9202}


def parameters(text):
    # PARAMETER["name",value, ...UNIT["unit",factor], ID["EPSG",code]]; PARAMETERFILE["name","file"]
    rows = []
    for m in re.finditer(r'PARAMETER\["([^"]+)",([-0-9.eE]+),\s*\w+UNIT\["([^"]+)",[-0-9.eE]+\],'
                         r'\s*ID\["EPSG",(\d+)\]\]', text):
        rows.append((m.group(1), float(m.group(2)), UNITS[m.group(3)], int(m.group(4)), None))
    for m in re.finditer(r'PARAMETERFILE\["([^"]+)","([^"]+)"\]', text):
        rows.append((m.group(1), None, None, 8656, m.group(2)))
    return rows


def method(text):
    # A grid shift that PROJ names by its own method (GeoTIFF grids) is the dataset's NTv2 method 9615.
    m = re.search(r'METHOD\["[^"]+",\s*ID\["EPSG",(\d+)\]\]', text)
    return int(m.group(1)) if m else 9615


if os.path.exists("epsg.sqlite"):
    os.remove("epsg.sqlite")
db = sqlite3.connect("epsg.sqlite")
tables = {
    "COORDINATE REFERENCE SYSTEM": "COORD_REF_SYS_CODE, COORD_REF_SYS_NAME, PROJECTION_CONV_CODE, BASE_CRS_CODE, "
                                   "DATUM_CODE, DEPRECATED, COORD_REF_SYS_KIND",
    "DATUM": "DATUM_CODE, DATUM_NAME, ELLIPSOID_CODE, PRIME_MERIDIAN_CODE",
    "DATUMENSEMBLEMEMBER": "DATUM_ENSEMBLE_CODE, DATUM_CODE, DATUM_SEQUENCE",
    "ELLIPSOID": "ELLIPSOID_CODE, ELLIPSOID_NAME, SEMI_MAJOR_AXIS, SEMI_MINOR_AXIS, INV_FLATTENING, UOM_CODE",
    "PRIME MERIDIAN": "PRIME_MERIDIAN_CODE, PRIME_MERIDIAN_NAME, GREENWICH_LONGITUDE, UOM_CODE",
    "UNIT OF MEASURE": "UOM_CODE, UNIT_OF_MEAS_NAME, FACTOR_B, FACTOR_C",
    "COORDINATE_OPERATION": "COORD_OP_CODE, COORD_OP_TYPE, COORD_OP_METHOD_CODE, TARGET_CRS_CODE",
    "COORDINATE_OPERATION METHOD": "COORD_OP_METHOD_CODE, REVERSE_OP",
    "COORDINATE_OPERATION PARAMETER": "PARAMETER_CODE, PARAMETER_NAME",
    "COORDINATE_OPERATION PARAMETER USAGE": "COORD_OP_METHOD_CODE, PARAMETER_CODE, SORT_ORDER, PARAM_SIGN_REVERSAL",
    "COORDINATE_OPERATION PARAMETER VALUE": "COORD_OP_CODE, COORD_OP_METHOD_CODE, PARAMETER_CODE, PARAMETER_VALUE, "
                                            "UOM_CODE, PARAM_VALUE_FILE_REF",
    "USAGE": "USAGE_CODE, OBJECT_TABLE_NAME, OBJECT_CODE, EXTENT_CODE",
    "EXTENT": "EXTENT_CODE, EXTENT_NAME, BBOX_SOUTH_BOUND_LAT, BBOX_NORTH_BOUND_LAT, BBOX_WEST_BOUND_LON, "
              "BBOX_EAST_BOUND_LON",
}
for name, columns in tables.items():
    db.execute("CREATE TABLE [%s] (%s)" % (name, columns))

def insert(table, *values):
    db.execute("INSERT INTO [%s] VALUES (%s)" % (table, ",".join("?" * len(values))), values)

insert("COORDINATE REFERENCE SYSTEM", 31467, "DHDN / 3-degree Gauss-Kruger zone 3", 16263, 4314, None, 0, "projected")
insert("COORDINATE REFERENCE SYSTEM", 25832, "ETRS89 / UTM zone 32N", 16032, 4258, None, 0, "projected")
insert("COORDINATE REFERENCE SYSTEM", 4314, "DHDN", None, None, 6314, 0, "geographic 2D")
insert("COORDINATE REFERENCE SYSTEM", 4258, "ETRS89", None, None, 6258, 0, "geographic 2D")
insert("COORDINATE REFERENCE SYSTEM", 32632, "WGS 84 / UTM zone 32N", 16032, 4326, None, 0, "projected")
insert("COORDINATE REFERENCE SYSTEM", 4326, "WGS 84", None, None, 6326, 0, "geographic 2D")
insert("DATUM", 6314, "Deutsches Hauptdreiecksnetz", 7004, 8901)
insert("ELLIPSOID", 7004, "Bessel 1841", 6377397.155, None, 299.1528128, 9001)
insert("ELLIPSOID", 7019, "GRS 1980", 6378137.0, None, 298.257222101, 9001)
insert("ELLIPSOID", 7030, "WGS 84", 6378137.0, None, 298.257223563, 9001)
proj = sqlite3.connect("/usr/share/proj/proj.db")
for ensemble in (6258, 6326):
    for code, name, ellipsoid in proj.execute("SELECT code, name, ellipsoid_code FROM geodetic_datum WHERE "
                                              "auth_name = 'EPSG' AND code = ?", (str(ensemble),)):
        insert("DATUM", int(code), name, int(ellipsoid), 8901)
    for member, sequence in proj.execute("SELECT member_code, sequence FROM geodetic_datum_ensemble_member WHERE "
                                         "ensemble_auth_name = 'EPSG' AND ensemble_code = ?", (str(ensemble),)):
        insert("DATUMENSEMBLEMEMBER", ensemble, int(member), sequence)
        for code, name, ellipsoid in proj.execute("SELECT code, name, ellipsoid_code FROM geodetic_datum WHERE "
                                                  "auth_name = 'EPSG' AND code = ?", (member,)):
            insert("DATUM", int(code), name, int(ellipsoid), 8901)
usage = 1
for crs in (31467, 25832, 32632):
    for code, name, south, north, west, east in proj.execute(
            "SELECT e.code, e.name, e.south_lat, e.north_lat, e.west_lon, e.east_lon FROM usage u JOIN extent e ON "
            "e.auth_name = u.extent_auth_name AND e.code = u.extent_code WHERE u.object_table_name = 'projected_crs' "
            "AND u.object_auth_name = 'EPSG' AND u.object_code = ?", (str(crs),)):
        insert("USAGE", usage, "Coordinate Reference System", crs, int(code))
        usage += 1
        if not db.execute("SELECT 1 FROM [EXTENT] WHERE [EXTENT_CODE] = ?", (int(code),)).fetchone():
            insert("EXTENT", int(code), name, south, north, west, east)
insert("PRIME MERIDIAN", 8901, "Greenwich", 0.0, 9102)
for row in [(9001, "metre", 1, 1), (9102, "degree", 3.14159265358979, 180), (9104, "arc-second", 3.14159265358979, 648000),
            (9110, "sexagesimal DMS", None, None), (9108, "degree minute second hemisphere", None, None),
            (9201, "unity", 1, 1), (9202, "parts per million", 1, 1000000)]:
    insert("UNIT OF MEASURE", *row)

OPERATIONS = [(16263, "conversion", None), (16032, "conversion", None), (19983, "conversion", None),
              (1777, "transformation", 4326),
              (1149, "transformation", 4326), (15948, "transformation", 4258)]
methods, names, usages = {}, {}, set()
for code, kind, target in OPERATIONS:
    text = wkt(code)
    m = method(text)
    insert("COORDINATE_OPERATION", code, kind, m, target)
    methods[m] = 1 if kind == "transformation" else 0
    for order, (name, value, uom, parameter, file) in enumerate(parameters(text), 1):
        names[parameter] = name
        if (m, parameter) not in usages:
            usages.add((m, parameter))
            reversal = "Yes" if 8605 <= parameter <= 8611 else "No"
            insert("COORDINATE_OPERATION PARAMETER USAGE", m, parameter, order, reversal)
        insert("COORDINATE_OPERATION PARAMETER VALUE", code, m, parameter, value, uom, file)
for m, reverse in methods.items():
    insert("COORDINATE_OPERATION METHOD", m, reverse)
for parameter, name in names.items():
    insert("COORDINATE_OPERATION PARAMETER", parameter, name)
db.commit()
for row in db.execute("SELECT * FROM [COORDINATE_OPERATION PARAMETER VALUE]"):
    print(row)
