#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into corpus/<Target>/: a few valid inputs (some copied from
the libraries' test fixtures) and a few broken ones. Inputs that once failed are added by hand and stay;
this script only (re)writes the files named seed_*."""
import pathlib
import shutil

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
BASE = ROOT / "Kx_Base/tests/data"
CORE = ROOT / "Kx_Core/tests/data/stdfile"
PART, SUB = "\x7f", "\x80"


def put(target, name, data):
    folder = HERE / target
    folder.mkdir(exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    (folder / ("seed_" + name)).write_bytes(data)


def copy(target, source):
    folder = HERE / target
    folder.mkdir(exist_ok=True)
    shutil.copyfile(source, folder / ("seed_" + source.name))


def numbers():
    put("Numbers", "plain", b"\x00\x00\x00  12.5")
    put("Numbers", "comma", b"\x02\x07\x01 1.234,5-")
    put("Numbers", "exponent", b"\x00\x00\x00-1e+100")
    put("Numbers", "huge", b"\x00\x00\x009223372036854775808")
    put("Numbers", "outside", b"\x7f\x80\x01abc")
    put("Numbers", "broken_utf8", b"\xfe\xff\x00\xff\x80\x00 1 5")


def terms():
    put("MathTerm", "functions", "SIN([5-12])*2\nabcd1234567890")
    put("MathTerm", "columns", "[1-10]+[12-20]/2\n12345678901234567890123")
    put("MathTerm", "line_values", "[LN]*[LL]+[ZM]-[ML]\nx")
    put("MathTerm", "rows", "[2.1-3]+[A1.1-2]\nabc")
    put("MathTerm", "open_brackets", "((((([1-2]\n")
    put("MathTerm", "division", "[0-]/0\n")
    put("LogiTerm", "text", "[5]='ABC'\n1234ABC")
    put("LogiTerm", "numbers", "[1-3]>10 & [LN]<5\n 42")
    put("LogiTerm", "contains", "!([1]#'x') | [2-3]$='ab'\nxab")
    put("LogiTerm", "open_quote", "[1-2]='\n")
    put("LogiTerm", "open_brackets", "((((\n")
    put("LogiTermEx", "field", "{3}='c'\n;\na;b;c")
    put("LogiTermEx", "open_columns", "[2-]>5 & [LN]<3\n\n x 7")
    put("LogiTermEx", "field_mode", "{1}#'' | [LL]>2\n1,;\n,,x")
    put("LogiTermEx", "field_zero", "{0}\n\n")
    put("LogiTermEx", "reversed", "[5-2]='a'\n\nabc")


def files():
    for name in ["enc0_ansi.txt", "enc1_utf8.txt", "enc2_utf16le.txt", "enc3_utf16be.txt", "enc4_dos.txt",
                 "cr.txt", "crlf.txt", "lf.txt", "eof26.txt"]:
        copy("File", BASE / name)
    put("File", "odd_utf16", b"\xff\xfeP\x00u\x00\r")
    put("File", "bom_only", b"\xef\xbb\xbf")
    put("File", "bad_utf8", b"\xef\xbb\xbfa\xc3\r\n\xe2\x82\x1a\x1a")
    put("File", "empty_lines", b"\r\r\n\n\r\x1a\r")


def mapdata():
    copy("MapData", BASE / "mapdata_config.ldx")
    put("MapData", "comments", "[Config]\r\n! comment\r\n\r\n  A|B|x|y|z|w  \r\n")
    put("MapData", "no_ident", "A|B|x\r\n")
    put("MapData", "separators", "[Config]\r\n|||||\r\n|\r\nA\r\n")
    put("MapData", "other_ident", "[Konfig]\r\nA|B|x\r\n")


def zips():
    for source in sorted(BASE.glob("zip_*.zip")) + [BASE / "content.gz"]:
        copy("Zip", source)


def persistence():
    put("Persistence", "chain", "! project settings\r\n[Dlg]\r\nName=M\xfcller\r\nFactor=2.5   \r\nCount=3\r\n"
        "Flags=4294967295\r\nBig=-9223372036854775808\r\nUBig=18446744073709551615\r\n[Other]\r\nX=1\r\n")
    put("Persistence", "collection", "\ufeff[Recent]\r\nCOUNT=2\r\nFile1=P\x7fdat\r\nFile2=Q\r\n")
    put("Persistence", "utf16", "[Dlg]\r\nCount=7\r\n".encode("utf-16"))
    put("Persistence", "broken_header", "[Dlg\r\nCount\r\n=\r\n[]\r\n[Recent]x\r\nCOUNT=99999999\r\n")
    put("Persistence", "huge_count", "[Recent]\r\nCOUNT=2147483647\r\nFile2147483647=X\r\n")


def native():
    for name in ["points.K", "bad_digit.K", "bad_number.K", "old_layout.K", "short_line.K", "network.K"]:
        copy("CorFile", CORE / name)
    copy("LineFile", CORE / "lines.L")
    put("LineFile", "truncated", (CORE / "lines.L").read_bytes()[:150])
    copy("LineFile", CORE / "points.K")
    for name in ["vertices.V", "no_header.V"]:
        copy("VertexFile", CORE / name)
    put("VertexFile", "truncated", (CORE / "vertices.V").read_bytes()[:90])


def layers():
    layer_file = ROOT / "Kx_Core/tests/data/layers/LAYER.DAT"
    copy("LayerFile", layer_file)
    put("LayerFile", "truncated", layer_file.read_bytes()[:420])
    put("LayerFile", "odd_fields", "!\r\n  !x|1\r\n|||||||||\r\n**|-2147483649|9999999999999999999|a|b|\x00|-1|2\r\n")


def uni():
    s = ";"
    csv = PART.join(["CSV-Format", SUB.join([s, "1"]), "1.0", "1.0", "*.CSV;*.TXT", "CSV-Datei",
                     "{2} # '' & {3} # '' & {4} # ''", "1|2|3|4|5|6|7|8|9|10|11|12|13",
                     "{P};{1########.###};{2#######.###};{3####.###};{A};{B};{C}",
                     "{2} # '' | {3} # ''", "1|2|3||5|6|7|8|9|10|11|12|13",
                     "{P};{1########.###};{2#######.###};;{A}", "{4} # ''",
                     "1|||4|5|6|7|8|9|10|11|12|13", "{P};;;{3####.###}", ""])
    line = "PPPPPPPP ########.## ########.## ####.### CCCC AAAAAA"
    fixed = PART.join(["Spalten", "", SUB.join(["1", "0", "1", "0"]), "1", "", "", "",
                       "1-8|10-20|22-32|34-41|43-46|48-53", line, "", "1-8|10-20|22-32||43-46|48-53", line, "",
                       "1-8|||34-41", line, ""])
    put("UniCorFile", "csv", csv + "\nP1;0;0;0\r\nP2;1;0;0;-\r\nP3;2;;\r\n;;;5\r\n")
    put("UniCorFile", "fixed", fixed + "\nP4             12.50      200.00      1.5 0042 Attr1 \r\nP3       abc\r\n")
    put("UniCorFile", "short", PART.join(csv.split(PART)[:-1]) + "\nP1;1;2;3\r\n")
    put("UniCorFile", "bad_positions", csv.replace("1|2|3|4|5", "9-1|0|-|99999999999|5") + "\nP1;1;2;3\r\n")
    geo = PART.join(["Geo", "GEO", SUB.join([s, "1"]), "4|1", "*.GEO", "Geo-Datei", "{4} # ''", "1|2|3|4",
                     "{P};{1###\u00b0##'##\"###};{2###\u00b0##'##\"###};{3####.###}", "", "1|2|3",
                     "{P};{1###\u00b0##'##\"###};{2###\u00b0##'##\"###}", ""])
    xyz = PART.join(["Xyz", "XYZ", "", "0|1", "", "", "", "1-8|10-21|23-34|36-47",
                     "PPPPPPPP ########.### ########.### ########.###", ""])
    put("UniGeoFile", "geo", geo + "\nP1;12\u00b034'56\"789;-51\u00b030'00\"000;101.5\r\nP2;abc;51\u00b030'00\"000\r\n")
    put("UniGeoFile", "xyz", xyz + "\nP1        4000000.000   700000.000  4900000.000\r\nP2   x\r\n")
    put("UniGeoFile", "bad_format", geo.replace("4|1", "99|-5") + "\nP1;1;2\r\n")


DRAW = ROOT / "Kx_Draw/tests/data"
TABLES = ROOT / "Kx_Core/tests/data"
SAMPLE = ROOT / "data/samples/Musterhausen"


def put_named(target, name, source):
    put(target, name, source.read_bytes())


def zipped(entries):
    import io
    import zipfile
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_STORED) as archive:
        for name, data in entries:
            archive.writestr(zipfile.ZipInfo(name, (2024, 3, 5, 14, 7, 0)), data)
    return buffer.getvalue()


def drawings():
    for name in ["three_sheets.M", "old_headers.M", "bad_header.M"]:
        copy("SheetFile", DRAW / "document" / name)
    put("SheetFile", "arcs.M", (DRAW / "document/three_sheets.M").read_bytes().replace(
        b"p  1  20.00000", b"q       5.00000   0.50000   1.00000\r\np  1  20.00000"))
    copy("BackScene", DRAW / "document/three_sheets.M")
    put_named("BackScene", "sample.M", SAMPLE / "Musterhausen.M")
    put("BackScene", "truncated.M", (DRAW / "document/three_sheets.M").read_bytes()[:300])
    three = (DRAW / "document/three_sheets.M").read_bytes()
    put("DrawArchive", "own_name.mfz", zipped([("FUZZ.M", three)]))
    put("DrawArchive", "other_name.mfz", zipped([("GABE.M", three), ("GABE.KX", b"DATA=L\r\n")]))
    put("DrawArchive", "leaving.mfz", zipped([("../FUZZ.M", three)]))


def projects():
    mini = (DRAW / "coorbase/mini.KX").read_bytes()
    copy("ProjectFile", DRAW / "coorbase/mini.KX")
    put_named("ProjectFile", "sample.KX", SAMPLE / "Musterhausen.KX")
    put("ProjectFile", "broken.KX", mini.replace(b"VIEW=2.5000|", b"VIEW=x|||").replace(b"ATTRIBUTES=1011", b"ATTRIBUTES=9")[:700])
    files = [("FUZZ.KX", mini), ("FUZZ.L", (DRAW / "coorbase/mini.L").read_bytes()),
             ("FUZZ.G", (DRAW / "coorbase/mini.G").read_bytes())]
    put("ProjectArchive", "project.kxz", zipped(files))
    put("ProjectArchive", "renamed.kxz", zipped([("mini" + name[4:], data) for name, data in files]))
    copy("ProjectArchive", DRAW / "coorbase/slip_parent.kxz")
    copy("ProjectArchive", DRAW / "coorbase/corrupt.kxz")


def dxf(*sections):
    lines = []
    for section in sections:
        lines += ["0", "SECTION", "2", section[0]] + section[1] + ["0", "ENDSEC"]
    return "\r\n".join(lines + ["0", "EOF", ""])


def dxf_blocks():
    cross = ["0", "BLOCK", "8", "0", "2", "Kreuz", "70", "0", "10", "0", "20", "0", "30", "0", "3", "Kreuz",
             "0", "LINE", "8", "0", "10", "-1", "20", "0", "30", "0", "11", "1", "21", "0", "31", "0",
             "0", "LINE", "8", "0", "10", "0", "20", "-1", "30", "0", "11", "0", "21", "1", "31", "0", "0", "ENDBLK"]
    ring = ["0", "BLOCK", "8", "0", "2", "Ring", "70", "0", "10", "5", "20", "5", "30", "0", "3", "Ring",
            "0", "CIRCLE", "8", "0", "10", "5", "20", "5", "30", "0", "40", "2", "0", "ENDBLK"]
    mast = ["0", "BLOCK", "8", "MAST", "2", "Mast", "70", "0", "10", "0", "20", "0", "30", "0", "3", "Mast",
            "0", "LWPOLYLINE", "8", "MAST", "90", "3", "70", "0", "10", "0", "20", "0", "42", "0.5",
            "10", "2", "20", "0", "10", "2", "20", "2",
            "0", "INSERT", "8", "0", "2", "Kreuz", "10", "1", "20", "1", "30", "0", "41", "0.5", "42", "0.5",
            "50", "30", "0", "INSERT", "8", "0", "2", "Mast", "10", "0", "20", "0", "30", "0", "0", "ENDBLK"]
    put("DxfBlocks", "blocks", "Kreuz|Ring|Mast\n" + dxf(("BLOCKS", cross + ring + mast)))
    put("DxfBlocks", "missing_insert", "A|Leer\n" + dxf(("BLOCKS", ["0", "BLOCK", "2", "A", "10", "0", "20", "0",
        "0", "INSERT", "2", "Fehlt", "10", "0", "20", "0", "0", "ENDBLK", "0", "BLOCK", "2", "Leer", "10", "0",
        "20", "0", "0", "POINT", "10", "1", "20", "1", "0", "ENDBLK"])))
    put("DxfBlocks", "broken", "Kreuz\n" + dxf(("BLOCKS", cross[:30])))


def dxf_import():
    for name in ["reading_r12.dxf", "reading_r2000.dxf", "reading_r2018.dxf", "geometry_r2000.dxf",
                 "prescan_r2000.dxf"]:
        copy("DxfImport", ROOT / "Kx_Core/tests/data/dxf" / name)
    # Counts and indices of 2^31 that a reader must not believe.
    huge = "2147483648"
    for name, pairs in [("lwpolyline_count", ["90", huge]), ("spline_knots", ["72", huge]),
                        ("spline_controls", ["73", huge]), ("spline_fits", ["74", huge]),
                        ("leader_vertices", ["76", huge]), ("hatch_loops", ["91", huge, "92", "1", "93", huge]),
                        ("polyface_indices", ["70", "64", "71", huge, "72", huge])]:
        entity = {"lwpolyline": "LWPOLYLINE", "spline": "SPLINE", "leader": "LEADER", "hatch": "HATCH",
                  "polyface": "POLYLINE"}[name.split("_")[0]]
        body = ["0", entity, "8", "0"] + pairs + ["10", "0", "20", "0", "10", "1", "20", "1"]
        if entity == "POLYLINE":
            body += ["0", "VERTEX", "8", "0", "70", "128"] + pairs[2:] + ["73", huge, "74", huge, "0", "SEQEND"]
        put("DxfImport", name, dxf(("BLOCKS", ["0", "BLOCK", "2", "A", "10", "0", "20", "0"] + body
                                    + ["0", "ENDBLK"]), ("ENTITIES", body)))


def wms():
    report = ('<?xml version="1.0"?>\n<ServiceExceptionReport version="1.3.0"><ServiceException code="InvalidCRS">'
              'Das Bezugssystem wird nicht angeboten</ServiceException></ServiceExceptionReport>')
    put("WmsAnswer", "picture", b"HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 8\r\n"
        b"Connection: close\r\n\r\n\x89PNG\r\n\x1a\n")
    put("WmsAnswer", "exception_report", "HTTP/1.1 200 OK\r\nContent-Type: application/vnd.ogc.se_xml\r\n"
        "Connection: close\r\n\r\n" + report)
    put("WmsAnswer", "error_text", "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/plain\r\n"
        "Connection: close\r\n\r\nServer \xfcberlastet")
    put("WmsAnswer", "entities", "HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n"
        '<!DOCTYPE r [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;">]><ServiceExceptionReport>'
        "<ServiceException>&b;&b;</ServiceException></ServiceExceptionReport>")


def tables():
    for target, folders, name in [("ObjectTypes", ["objtypes", "objtypes/expected"], "OBJTYPE.DAT"),
                                  ("LineTypes", ["linetypes/old", "linetypes/sectioned", "linetypes/expected"],
                                   "LINIEN.DAT"),
                                  ("Symbols", ["symbols/current", "symbols/old", "symbols/nested"], "SYMBOL.DAT"),
                                  ("Patterns", ["patterns/input", "patterns/expected"], "PATTERN.DAT")]:
        for folder in folders:
            put(target, folder.replace("/", "_") + "_" + name, (TABLES / folder / name).read_bytes())
        put(target, "truncated_" + name, (TABLES / folders[0] / name).read_bytes()[:200])
    font = (TABLES / "drawfont/SCRIP1.DAT").read_bytes()
    put("DrawFont", "SCRIP1.DAT", font)
    put("DrawFont", "truncated", font[:150])
    put("DrawFont", "wide", font.replace(b"  0.60", b"999.99").replace(b"   0.1   1.0", b"-1e300 1e300"))


def terrain_models():
    for source in sorted((ROOT / "Kx_Dtm/tests/data/native").glob("*.G")):
        copy("DtmFile", source)


def z_files():
    for target, folder in [("RawFile", "rawfile"), ("NivFile", "nivfile")]:
        for source in sorted((ROOT / "Kx_Geo/tests/data" / folder).glob("*.z")):
            copy(target, source)
        written = (ROOT / "Kx_Geo/tests/data" / folder / "written.z").read_bytes()
        put(target, "truncated", written[:150])
        put(target, "bad_columns", written.replace(b" 2", b" x", 3).replace(b"|", b"*|", 2))


def tachymeter_tables():
    folder = ROOT / "Kx_Geo/tests/data/tachy"
    for target, name in [("InstrumentTable", "GERAET.DAT"), ("PrismTable", "PRISMA.DAT")]:
        table = (folder / name).read_bytes()
        put(target, name, table)
        put(target, "truncated_" + name, table[:40])
        put(target, "bad_fields_" + name, table.replace(b"|", b"||", 3).replace(b".", b",", 2))
    put("RefractionTable", "table.R", b"! Kommentar\r\n19-12-26   08:00  0.10\r\n19-12-26   08:00  0.11\r\n"
        b"xx-12-26   09:00  0.15\r\n19-12-26   10:00  0.20\r\n")
    put("RefractionTable", "wide.R", b"31-02-99   25:61  1e300\r\n01-01-00   00:00 -0.123456789\r\n")
    put("RefractionTable", "truncated.R", b"19-12-26   08:0")


def network_files():
    for source in sorted((ROOT / "Kx_Net/tests/data/nfile").glob("*.N")):
        copy("NetFile", source)
    spatial = (ROOT / "Kx_Net/tests/data/nfile/spatial.N").read_bytes()
    put("NetFile", "truncated.N", spatial[:1400])
    put("NetFile", "bad_number.N", spatial.replace(b"94.3400", b"94,3x00"))
    put("NetFile", "no_reference.N", spatial.replace(b" 7  4000000.1234", b"    4000000.1234"))


def clipboard_blocks():
    for name in ["symbol_sheet.bin", "polyline_sheet.bin"]:
        block = (ROOT / "Kx_Draw/tests/data/clipboard" / name).read_bytes()
        put("DrawClipboard", name, block)
        put("DrawClipboard", "truncated_" + name, block[:120])
        # The global form's mark on the same records, and a length field that claims more than there is.
        put("DrawClipboard", "global_" + name, block[:18] + "=".encode("utf-16-le") + block[20:])
        put("DrawClipboard", "long_" + name, block[:20] + "    999999".encode("utf-16-le") + block[40:])


def device_files_more():
    """A third seed for the device corpora: their fixtures with broken or extreme fields."""
    data = ROOT / "Kx_Geo/tests/data/rawconv"
    put("Card1Converter", "no_station", (data / "fixed/STATION.WSH").read_bytes().replace(b"1  S1", b"2  S1", 1))
    put("Db80Converter", "codes", b" 20 S1\r\n 30 P1" + b" " * 9 + b"x" * 30 + b"\r\n 99\r\n\r\n 30\r\n")
    put("DcConverter", "classes", (data / "dc/STATION.DC").read_bytes().replace(b"5\r\n", b";\r\n", 1)
        .replace(b"4\r\n", b"=\r\n", 1) + b"E4  " + b" " * 60 + b"300.5\r\n")
    put("GeodiConverter", "long_names", "2=" + "S" * 40 + "\r\n5=" + "P" * 40 + " 7=1 7=2 8=3\r\n20=1 19=1\r\n")
    put("GeodiLevellingConverter", "empty_values", "5= 11= 15=\r\n5=\r\n16=x\r\n")
    put("GsiLevellingConverter", "gsi16", "*410000+?..............1 420000+0000000000000001\r\n"
        "*110001+0000000000000BM1 32...0+0000000000025500 331..8+0000000000123450\r\n")
    put("LssConverter", "parameters", "1,DMS,LDHD\r\n3,S1,,,1\r\n4,,1234567,1,2,,P1\r\n5,\r\n0\r\n0,\r\n")
    put("SdrLevellingConverter", "inhg", (data / "sdrniv/LINE.SDR").read_bytes().replace(b"0000\r\n", b"0022\r\n", 1))
    put("SprinterConverter", "no_separator", "Sprinter Fieldbook Report\r\nPtID\r\nA 1\r\nB  2 3\r\n")
    zeissniv = (data / "zeissniv/LINE.DAT").read_bytes()
    copy("ZeissLevellingConverter", data / "zeissniv/LINE.DAT")
    put("ZeissLevellingConverter", "english_alternating", zeissniv.replace(b"  RV", b"a BF").replace(b"LR", b"RB")
        .replace(b"LV", b"RF").replace(b" E ", b" H "))
    put("ZeissLevellingConverter", "marks", zeissniv.replace(b"0001", b"0002", 3).replace(b"BM2", b"###") + b"1\r\n")
    put("TopconRawConverter", "offsets_only", "OF,LR1,HD2\r\nSS,SD5,SD6\r\nOC,--X\r\n")


def instrument_files():
    instruments = ROOT / "Kx_Core/tests/data/instruments"
    for source in sorted(instruments.glob("*.GSI")):
        copy("GsiCoordinateFile", source)
    put("GsiCoordinateFile", "cut", b"*110001+0000000000000001 81..10+00000000000010")
    put("GsiCoordinateFile", "no_separator", b"110001+00000001 81..10+0000100 82..10+00000001 \r\n")
    for source in sorted(instruments.glob("*.DC")):
        copy("DcCoordinateFile", source)
    put("DcCoordinateFile", "short_records", b"00NMSC V10-70\r\n69KI1\r\n88\r\n69\r\n")
    put("StakeOutGsi", "stations_targets",
        b"*110001+0000000000000S1 84..10+0000000001000000 85..10+0000000002000000 88..10+0000000000001550 \r\n"
        b"*110002+0000000000000P7 81..16+0000000010005000 82..16+0000000020001234 87..10+0000000000001300 \r\n"
        b"*410003+0000000000000045 420000+0000000000000012 450000+0000000000000001 \r\n")
    put("StakeOutGsi", "gsi8_cut", b"110001+000000S1 84..10+01000000 85..1")
    put("StakeOutGsi", "no_separator", b"110001+000000S1 84..10+0100000 85..10+02000000 \r\n")
    copy("SprinterCheck", ROOT / "Kx_Geo/tests/data/rawconv/sprinter/REPORT.CSV")
    put("SprinterCheck", "feet", "Sprinter Fieldbook Report,,,,,,,,,,\r\nJob:,A\r\nUnits:,[ft]\r\n")
    put("SprinterCheck", "method", "Sprinter Feldbuch Bericht;;;;;;;;;;\r\n2\r\nEinheiten;[m]\r\n4\r\n5\r\nXX\r\n")


def device_files():
    for source in sorted((ROOT / "Kx_Geo/tests/data/rawconv/gsi").glob("*.GSI")):
        copy("GsiConverter", source)
    station = (ROOT / "Kx_Geo/tests/data/rawconv/gsi/STATION.GSI").read_bytes()
    put("GsiConverter", "gsi8", b"110001+00000S1 84..10+00000000 88..10+00001550 \r\n"
        b"110002+00001001 21.322+10000000 22.322+09500000 31..00+00012345 51..1.+0012-035 25.322+05000000\r\n")
    put("GsiConverter", "truncated", station[:130])
    for source in sorted((ROOT / "Kx_Geo/tests/data/rawconv/minka").glob("*.MES")):
        copy("MinkaConverter", source)
    targets = (ROOT / "Kx_Geo/tests/data/rawconv/minka/TARGETS.MES").read_bytes()
    put("MinkaConverter", "truncated", targets[:200])
    copy("TopconConverter", ROOT / "Kx_Geo/tests/data/rawconv/topcon/RESECTION.GT7")
    copy("TopconConverter", ROOT / "Kx_Geo/tests/data/rawconv/topcon/UNITS.DAT")
    put("TopconConverter", "fc2_framing", "x_ (00000001m\x03\x020000000000000000d_ Wabc`def_ *12345_`_ /_ <_ R_ U_")
    put("TopconConverter", "units_notes", "UNITS F D\r\nDATE 19-12-2026 10:30\r\nSTN S1,5,A\r\nSS P1,1,B,C\r\n"
        "NOTE x\r\nOFFSET -1 -2 3\r\nHD 1 2 3\r\nRES_OBS R1\r\nSD 1 2 3\r\n")
    copy("SprinterConverter", ROOT / "Kx_Geo/tests/data/rawconv/sprinter/REPORT.CSV")
    put("SprinterConverter", "german", "Sprinter Feldbuch Bericht;;;;;;;;;;\r\nPunkt-Nr.;R\r\nA;1;2;3;;;;4;5;6;Aufrecht\r\n"
        + "B;;;1\r\n" * 40)
    gsiniv = ROOT / "Kx_Geo/tests/data/rawconv/gsiniv/LINE.GSI"
    copy("GsiLevellingConverter", gsiniv)
    put("GsiLevellingConverter", "reordered", gsiniv.read_bytes().replace(b"......1", b"......3")
        + b"110001+00000BM9 830002+00001000 \r\n*110001+0000000000000001\r\n")
    copy("GeodiLevellingConverter", ROOT / "Kx_Geo/tests/data/rawconv/geodiniv/LINE.JOB")
    put("GeodiLevellingConverter", "blocks", "2=L1\r\n5=A 15=1\r\n9=12 16=2 17=3\r\n5=B\r\n" + "16=1 " * 13 + "\r\n")
    sdrniv = ROOT / "Kx_Geo/tests/data/rawconv/sdrniv/LINE.SDR"
    copy("SdrLevellingConverter", sdrniv)
    put("SdrLevellingConverter", "feet_no_start", sdrniv.read_bytes().replace(b"0000\r\n", b"0212\r\n", 1)
        .replace(b"61KI0001", b"99XX0001").replace(b"FS", b"IS"))
    copy("TopconRawConverter", ROOT / "Kx_Geo/tests/data/rawconv/topcon/OFFSETS.RAW")
    put("TopconRawConverter", "repeats", "JB,DT12-19-2026,TM10:30\r\nOC,OPS1,OPS2\r\nSS,FP,AR,AR1,ZE0,ZE0,SD1,SD\r\n"
        "OF,LR-1,HD1\r\nBK,BPB,BS1\r\n--,HR2,--3\r\n,,,\r\nSS\r\n")
    zeiss = ROOT / "Kx_Geo/tests/data/rawconv/zeiss"
    for name in ["REC500.DAT", "R5.DAT"]:
        copy("ZeissConverter", zeiss / name)
    rec = (zeiss / "REC500.DAT").read_bytes()
    put("ZeissConverter", "m5", b"For M5|Adr 1|\r\n" + rec.replace(b"        P", b"                     P"))
    put("ZeissConverter", "eccentric", rec.replace(b"P1001      ", b"P1001      " + b" " * 3 + b" T1 0.100")
        .replace(b"D 10.000", b"A 0.035 PK-0.030"))
    fixed = ROOT / "Kx_Geo/tests/data/rawconv/fixed"
    for target, name in [("CaddyConverter", "ROUTE.DAT"), ("Card1Converter", "STATION.WSH"),
                         ("Db80Converter", "STATION.DB"), ("Ef800Converter", "POLAR.DAT")]:
        copy(target, fixed / name)
        put(target, "truncated", (fixed / name).read_bytes()[:70])
    put("CaddyConverter", "separators", "-,-S1,,\r\n- \r\nP1,,,*,*,x,L2L2,v=\r\n,,,\r\n")
    put("Ef800Converter", "modes", (fixed / "POLAR.DAT").read_bytes().replace(b"0     S", b"0     X")
        .replace(b"1     S", b"1     O", 1) + b"1     H  L1    -  1.0\r\n")
    dc = (ROOT / "Kx_Geo/tests/data/rawconv/dc/STATION.DC").read_bytes()
    copy("DcConverter", ROOT / "Kx_Geo/tests/data/rawconv/dc/STATION.DC")
    put("DcConverter", "feet_fahrenheit", dc.replace(b"000000", b"122202").replace(b"20.0", b"-459.7"))
    copy("GeodiConverter", ROOT / "Kx_Geo/tests/data/rawconv/geodi/STATIONS.JOB")
    put("GeodiConverter", "faces", "2=S1\r\n5=P1 7=1 8=2 9=3 24=1 25=2 17=3 18=4\r\n7=5 7=6 C=x 62=P2 21=9\r\n")
    lss = (ROOT / "Kx_Geo/tests/data/rawconv/lss/TARGETS.001").read_bytes()
    copy("LssConverter", ROOT / "Kx_Geo/tests/data/rawconv/lss/TARGETS.001")
    put("LssConverter", "grads_ldhd", lss.replace(b"DDEG,VAHD", b"GRADS,LDHD") + b"5,,,,,,@@..\r\n4\r\n,,,\r\n")
    sdr = (ROOT / "Kx_Geo/tests/data/rawconv/sdr/STATIONS.SDR").read_bytes()
    copy("SdrConverter", ROOT / "Kx_Geo/tests/data/rawconv/sdr/STATIONS.SDR")
    put("SdrConverter", "sdr2_feet", sdr.replace(b"SDR33", b"SDR20").replace(b"000000", b"120212"))
    put("SdrConverter", "resections", sdr.replace(b"02RS", b"13NMResection") + b"92RS  x\r\n")
    put("MinkaConverter", "huge_numbers", targets.replace(b"12.345", b"9e9999").replace(b"1.550", b"-1e99"))


def staves_table():
    folder = ROOT / "Kx_Geo/tests/data/staves"
    calibration = (folder / "NL0012.DAT").read_bytes()
    put("StavesTable", "two_scales", b"12|Mai-2019|NL0012.DAT\n" + calibration)
    put("StavesTable", "fixed_columns", b"  14 05.2018  ../../KAL14.DAT\n"
        b"F 0.00100000 2    0.50000000 0.50000000\r\nU 0.0000000 0.00  3.0150000 0.00\r\n"
        b"T 1.0000000 9.99  4.0150000-1.00\r\nO 3.0000000 1.50  6.0150000 -0.50\r\n")
    put("StavesTable", "equal_marks", b"9999|Dez-1949|C:\\KAL.DAT\n"
        b"F|1e300|2|0|-1\r\nU|1.0|7.0|1.0|\r\nT|1.0|2.0||\r\nT|||1.0|9\r\nO|1.0|-2.0|1,0|1\r\nU\r\n")


def z_record(line, code, field, name, values=None, info=""):
    """A record of the native raw and levelling files: line, code, code field, name right-aligned in 16
    characters, with values three numbers in 12 columns each and the object information after "|"."""
    text = f"{line:4d} {code:02d} {field:>7s} {name:>16s}"
    if values is not None:
        text += "".join(f"{value:>12s}" for value in values) + "  |" + info
    return text + "\r\n"


def levelling_sections():
    for source in ["written.z", "old8.z", "damaged.z", "garbage.z"]:
        copy("NivSections", ROOT / "Kx_Geo/tests/data/nivfile" / source)
    put("NivSections", "empty", b"")
    put("NivSections", "change_points",
        z_record(1, 4, "00000AB", "Linie") + z_record(2, 15, "0000001", "L1")
        + z_record(3, 25, "0000000", "BM1", ["25.0000", "1.23450", "0.0000"])
        + z_record(4, 26, "0000000", "0", ["24.0000", "0.98760", "0.0000"])
        + z_record(5, 25, "0000000", "0", ["30.0000", "1.11110", "0.0000"])
        + z_record(6, 27, "0000000", "Z1", ["12.0000", "1.50000", "0.0000"])
        + z_record(7, 26, "0000000", "BM2", ["20.0000", "1.40000", "0.0000"])
        + z_record(8, 25, "0000000", "BM2", ["30.0000", "1.30000", "0.0000"])
        + z_record(9, 26, "0000000", "BM3", ["0.0000", "1.00000", "0.0000"]))
    put("NivSections", "inverted_and_open",
        z_record(1, 25, "0000000", "BM1", ["25.0000", "1.23450", "0.0000"])
        + z_record(2, 36, "0000000", "0", ["24.0000", "0.98760", "0.0000"])
        + z_record(3, 35, "0000000", "0", ["30.0000", "1.11110", "0.0000"])
        + z_record(4, 36, "0000000", "BM2", ["20.0000", "1.40000", "0.0000"])
        + z_record(5, 25, "0000000", "BM2", ["30.0000", "1.30000", "0.0000"])
        + z_record(6, 15, "0000002", "L2")
        + z_record(7, 26, "0000000", "BM4", ["30.0000", "1.00000", "0.0000"])
        + z_record(8, 28, "0000000", "PR1", ["5.0000", "1.00000", "0.0000"]))


def raw_imports():
    for source in ["written.z", "comments.z", "old8.z", "damaged.z", "garbage.z"]:
        copy("RawImport", ROOT / "Kx_Geo/tests/data/rawfile" / source)
    put("RawImport", "empty", b"")
    put("RawImport", "repeated_station",
        z_record(1, 4, "00000AB", "Auftrag") + z_record(2, 10, "0101550", "S1")
        + z_record(3, 20, "0101300", "P1", ["100.0000", "50.00000", "100.00000"], "L1")
        + z_record(4, 20, "0101300", "P2", ["200.0000", "60.00000", "99.00000"], "L1")
        + z_record(5, 10, "0101600", "S2")
        + z_record(6, 20, "0101300", "S1", ["0.0000", "80.00000", "100.00000"])
        + z_record(7, 10, "0101550", "S1")
        + z_record(8, 20, "0101300", "P1", ["300.0000", "50.00100", "300.00000"], "L1-"))
    put("RawImport", "dated_face_two",
        z_record(1, 5, "0001230", "19.12.2026") + z_record(2, 6, "0000000", "00201013")
        + z_record(3, 10, "0201550", "S1")
        + z_record(4, 20, "0201300", "P1", ["123.4567", "12.34567", "301.23460"])
        + z_record(5, 20, "0201300", "P1", ["323.4567", "12.34567", "98.76540"])
        + z_record(6, 90, "0200000", "P2", ["10.0000", "2.00000", "0"]))


def network_kinds():
    for source in ["levelling.N", "plan.N"]:
        copy("NetPreload", ROOT / "Kx_Net/tests/data/netfile" / source)
    for source in ["planned.N", "spatial.N"]:
        copy("NetPreload", ROOT / "Kx_Net/tests/data/nfile" / source)
    put("NetPreload", "empty", b"")
    levelling = (ROOT / "Kx_Net/tests/data/netfile/levelling.N").read_bytes()
    put("NetPreload", "vertical_with_distances", levelling.replace(b"\r\nF\r\n", b"\r\nE\r\n", 1))
    put("NetPreload", "mixed_points", levelling.replace(b"H2 7", b"H2 3", 1))


def terrain_merges():
    for name in ["square-ansi.G", "square-unicode.G", "square-old.G", "duplicate-row.G", "truncated-point.G"]:
        copy("DtmMerge", ROOT / "Kx_Dtm/tests/data/native" / name)
    put("DtmMerge", "empty", b"")


def observation_stores():
    for name in ["normal.7", "high.7", "names.7"]:
        copy("ObsStations", ROOT / "Kx_Geo/tests/data/obs" / name)
    put("ObsStations", "empty", b"")
    normal = (ROOT / "Kx_Geo/tests/data/obs/normal.7").read_bytes()
    put("ObsStations", "twice", normal + normal)
    lines = normal.split(b"\r\n")
    put("ObsStations", "damaged", b"\r\n".join(lines[:3] + [lines[3][:40], lines[4][:52]] + lines[5:]))


def user_grids():
    grids = HERE / "NTv2Grid"
    entry = ("[{name}]\r\nA|1|0|0|0|0|0|0|0\r\nB|14|0|0|0|0|0|0|0\r\n{grid}\r\n8|9|48|49\r\n")
    put("UserNTv2", "empty", b"")
    put("UserNTv2", "text_grid", ("! Eigene Gitter\r\n" + entry.format(name="Text", grid="USER.GSB")).encode()
        + b"\f" + (grids / "small.gsa").read_bytes())
    put("UserNTv2", "binary_grid", (entry.format(name="Binaer", grid="USER.GSA")
        + "[Fehlt]\r\nA|1|0|0|0|0|0|0|0\r\n\r\n! Kommentar\r\nB|14|0|0|0|0|0|0|0\r\nfehlt.gsb\r\n5|16|47|56\r\n"
        + entry.format(name="Binaer", grid="USER.GSA")).encode() + b"\f" + (grids / "small.gsb").read_bytes())
    put("UserNTv2", "short_entry", "[Kurz]\r\nA|1|0\r\n[]\r\n[Eigen\r\n".encode())


def state_transformation():
    gk = "# GK\r\nP1 2500000 5700000\r\nP2 2501000 5700000\r\nP3 2500000 5701000\r\nP4 2501000 5701000\r\n"
    utm = "P1 32300000 5700000\r\nP2 32301000 5700000\r\nP3 32300000 5701000\r\nP4 32301000 5701000\r\nP9 1 1\r\n"
    csv = ("pkz;lst_start;rechts_start;hoch_start;lst_ziel;east_ziel;north_ziel\r\n"
           "P1;1;2500000;5700000;2;32300000;5700000\r\nP2;1;2501000;5700000;2;32301000;5700000\r\n"
           "P3;1;2500000;5701000;2;32300000;5701000\r\nP4;1;2501000;5701000;2;32301000;5701000\r\n;;;\r\n")
    put("NRWTrans", "empty", b"")
    put("NRWTrans", "point_files", "[Stuetzpunktdateien]\r\nGK=GK.TXT\r\nUTM=UTM.TXT\r\n\f" + gk + "\f" + utm)
    put("NRWTrans", "csv", "[STUETZPUNKTDATEIEN]\r\nCSV= PP.CSV\r\nGK =GK.TXT\r\n\f\f\f" + csv)
    put("NRWTrans", "few_pairs", "[Stuetzpunktdateien]\r\nGK=GK.TXT\r\nUTM=UTM.TXT\r\nCSV=PP.CSV\r\n\f"
        + gk + "\f" + utm.replace("P4", "Q4") + "\f" + csv.replace("east_ziel", "ost"))


def parameter_files():
    helmert = (ROOT / "Kx_Core/tests/data/param-helmert.dat").read_bytes()
    record = ("Affin\r\n 6     1234.5000 1.0001000000000 0.0020000000000 0.0000000000000\r\n"
              " 0     -250.1250-0.0030000000000 0.9998000000000 0.0000000000000\r\n"
              " 0        0.0000 0.0000000000000 0.0000000000000 1.0000000000000\r\n")
    height = ("Hoehe\r\n 5        0.0000 1.0000000000000 0.0000000000000 0.0000000000000\r\n"
              " 0        0.0000 0.0000000000000 1.0000000000000 0.0000000000000\r\n"
              " 0       12.3400 0.0000000000000 0.0000000000000 1.0000000000000\r\n")
    residuals = record.replace("Affin", "Restklaffen").replace(" 6 ", "+6 ", 1) + (
        " 1     2\r\n 1  5000000.0000   500000.0000   0.0120  -0.0030\r\n"
        " 2  5000100.0000   500100.0000  -0.0040   0.0050\r\n")
    for target in ["TransParamFile", "TransTable"]:
        put(target, "empty", b"")
        put(target, "helmert", helmert)
        put(target, "three_records", (record + height + residuals).encode())
        put(target, "announced_residuals", record.replace(" 6 ", "+6 ", 1) + " 1   500\r\n")
        put(target, "same_title", record + record.replace("Affin", "AFFIN").replace(" 6 ", " 1 ", 1))


def xml_documents():
    put("XmlReader", "empty", b"")
    put("XmlReader", "landxml", '<?xml version="1.0" encoding="UTF-8"?>\n<LandXML version="1.2">\n'
        '  <Units><Metric linearUnit="meter"/></Units>\n  <CgPoints>\n'
        '    <CgPoint name="P1">5000.000 3000.000 100.250</CgPoint>\n'
        '    <CgPoint name="P2"> 5010.5 3001.25 </CgPoint>\n  </CgPoints>\n'
        '  <!-- comment --><?pi data?>\n  <Text><![CDATA[a < b]]> &amp; &#x41;</Text>\n</LandXML>\n')
    put("XmlReader", "latin1", '<?xml version="1.0" encoding="ISO-8859-1"?>\n<a><b>Stra\xdfe</b><c/></a>'
        .encode("latin-1"))
    put("XmlReader", "entities", '<?xml version="1.0"?>\n<!DOCTYPE a [<!ENTITY e "text">'
        '<!ENTITY x SYSTEM "file:///etc/passwd">]>\n<a>&e;<b>&x;</b></a>\n')
    put("XmlReader", "deep", "<d>" * 80 + "x" + "</d>" * 80)
    put("XmlReader", "broken", '<?xml version="1.0"?>\n<a><b>text</a></b><c')
    for name in ["utf16le-bom.xml", "bad-bom.xml", "specials.xml", "points.xml"]:
        copy("XmlReader", ROOT / "Kx_Core/tests/data/xml" / name)
    put("XmlReader", "empty_elements", '<?xml version="1.0"?><a><b/><c></c><d x="1"/></a>')
    put("XmlReader", "deep_skip", "<d>" * 1000 + "x" + "</d>" * 1000)
    laughs = '<!DOCTYPE l [<!ENTITY l0 "ha">' + "".join(
        '<!ENTITY l%d "%s">' % (level, ("&l%d;" % (level - 1)) * 10) for level in range(1, 10)) + ']>\n<l>&l9;</l>'
    put("XmlReader", "laughs", laughs)
    put("XmlReader", "quoted", '<a>"offen\n<b>"x</b>"<c"</a>')


def report_templates():
    put("ReportTemplates", "empty", b"")
    put("ReportTemplates", "lists", (ROOT / "Kx_Draw/tests/data/coorbase/lists.tpl").read_bytes())
    put("ReportTemplates", "fields", "! Vorlage\r\n[Project.Open]=Projekt \r\n"
        "A  Projekt <<<<<<<<<<<<<<<<<<<< <$NAME>\r\n"
        "T <$NAME>        ####.### <EAST> ###.## <NORTH*1000> {<EAST>+<NORTH>*2} <>\r\n"
        " Winkel ###.####' <ANGLE> Text >>>>>>>> <$TEXT> $$HOME <$$USER>\r\n"
        "[User.Eigen]\r\n ***.* <VALUE> {<VALUE>/0}\r\n[]\r\n ohne Namen\r\n[Leer] =Titel\r\n")
    put("ReportTemplates", "nested_formulas", "[A.B]\r\n {{{<X>*<Y>}/<Z>}-1e308*10} ##.# <X>\r\n"
        "T <$N> <$N> <$N>\r\n[A.B]\r\n doppelt\r\n[User.]\r\n <$\r\n")


def profile_files():
    for name in ["profiles.6", "bad_header.6"]:
        copy("ProfileFile", CORE / name)
    put("ProfileFile", "empty", b"")
    put("ProfileFile", "lanes_and_coordinates",
        "              A1-2       12.5000\r\n"
        "              P1 7       -2.0000      100.0000    101.23400 |BOR\r\n"
        "              A1-R001     3.5000      100.0000      0.25000     rechts\r\n"
        "              A1-L002    -3.5000      100.0000      0.25000     links\r\n"
        "              P2 1   3000.000000   5000.000000   312.406000 |\r\n")


def section_files():
    def header(first, last):
        return f"{first:>16s}-{last:>16s}\r\n"

    def point(name, distance, provisional, adjusted, mark=" ", leg=" "):
        return (f"{name:>16s}{mark}{distance:>9.3f}{leg}{provisional:>11.4f} {adjusted:>11.4f}"
                f"{3000.0:>12.3f}{5000.0:>12.3f}\r\n")

    put("SectionFile", "empty", b"")
    put("SectionFile", "two_lines", header("A", "D") + point("A", 0, 100.0, 100.0) + point("B", 100, 100.5, 100.504)
        + point("C", 200, 101.2, 101.202, "+") + point("D", 300, 100.8, 100.798, " ", "+")
        + header("D", "E") + point("D", 0, 100.8, 100.798) + point("E", 55.5, 99.1, 99.1003) + "\x1a")
    put("SectionFile", "single_points", header("", "") + point("X", 0, 1, 1) + header("Y", "Y") + point("Y", 0, 5, 5)
        + "kurz\r\n" + point("Z", 1e5, -1e4, 1e4))


def traverse_lists():
    put("TraversePoints", "empty", b"")
    put("TraversePoints", "names", "! Polygonpunkte:\r\n   A1   \r\n\r\nABCDEFGHIJKLMNOPQRS\r\n!B2\r\nP 3\r\n")
    put("TraversePoints", "utf8_names", "! Polygonpunkte:\r\nStraße\r\n\tT1\r\n\u00a0N1\r\n".encode("utf-8"))


def user_formats():
    def first_line(path):
        return (HERE / path).read_bytes().decode("utf-8").split("\n", 1)

    column, column_file = first_line("UniCorFile/seed_csv")
    fixed, _ = first_line("UniCorFile/seed_fixed")
    geographic, geographic_file = first_line("UniGeoFile/seed_geo")
    settings = ("\ufeff[UserCorFile]\r\nCOUNT=2\r\nFormat1=" + column + "\r\nFormat2=" + fixed
                + "\r\n[UserGeoFile]\r\nCOUNT=1\r\nFormat1=" + geographic + "\r\n")
    put("UserFormats", "empty", b"")
    put("UserFormats", "column_file", settings + "\f" + column_file)
    put("UserFormats", "geographic_file", settings + "\f" + geographic_file)
    put("UserFormats", "euro_signs", ("[UserCorFile]\r\nCOUNT=3\r\nFormat1=" + column.replace(SUB, "\u20ac")
                                      + "\r\nFormat2=kurz" + PART + "x\r\nFormat1=doppelt\r\n").encode("cp1252", "replace")
        + b"\f" + column_file.encode("utf-8"))


for make in [numbers, terms, files, mapdata, zips, persistence, native, layers, uni, drawings, projects,
             dxf_blocks, dxf_import, wms, tables, terrain_models, z_files, tachymeter_tables, staves_table, network_files, clipboard_blocks,
             device_files, device_files_more, instrument_files, levelling_sections, raw_imports, network_kinds,
             terrain_merges, observation_stores, user_grids, state_transformation, parameter_files, xml_documents,
             report_templates, profile_files, section_files, traverse_lists,
             user_formats]:
    make()
