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


for make in [numbers, terms, files, mapdata, zips, persistence, native, layers, uni]:
    make()
