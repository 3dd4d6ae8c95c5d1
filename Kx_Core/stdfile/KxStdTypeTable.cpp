// The descriptor tables of the file-type registry: which string holds the descriptor of each type
// number, which kind of file object the factory makes for it, and the list order of each category.
// The strings are this library's string-table entries; "<#127>", "<#128>" and "<#9>" stand for
// U+007F, U+0080 and a tab and are converted on every request.

#include "stdfile/KxStdType.h"

#include "platform/KxResourceRegistry.h"

#include <QString>
#include <iterator>
#include <set>
#include <unordered_map>

namespace
{
using Kind = KxStdType::FileKind;

// One built-in format: the row ties a type number to its descriptor string and its file kind, and
// carries the texts from which SixFields can build that descriptor. Two rows may share a string:
// types 15 and 68 both name 5511, one standing in kPointList and the other in kLineList. Rows that
// share a string must carry the same texts, because registration reads them from the first such
// row alone.
struct TypeRow
{
    // Key of the row, unique in the table. IsUser and IsUserGeo decide by number range alone, and
    // the range of the user-defined geographic formats ends at 799, so a built-in number inside
    // those ranges would pass for a user format. Types 800 to 803 lie just above.
    unsigned type;
    // Type 9 is the row with 0. Registration passes over it, and StringOf gives the same 0 for it
    // as for an unknown number; KindOf still tells the two apart, with Cor against None.
    unsigned string;        ///< 0: the descriptor is empty
    // Becomes field 0 of a six-field descriptor. For a string that is also in kColumnStrings, this
    // text and the next two are not read at all.
    const char16_t* description;
    // Becomes field 4, the same position in which IsUsableColumnFormat expects the wildcards of a
    // user-defined format.
    const char16_t* wildcards;
    // Becomes field 5, directly after the wildcards. It is display text and may abbreviate them:
    // type 15 shows "(*.JOB,RAW,ARE)" for three separate patterns.
    const char16_t* filterDesc;
    // Set for types 17, 43, 50 and 82. It leaves field 1 of the descriptor empty where the other
    // six-field descriptors hold "x".
    bool field1Empty;
    // The rows of kind UniCor are exactly those whose string has a full text in kColumnStrings, so
    // a new UniCor row needs an entry there as well.
    Kind kind;
};

// The order of the rows has no influence on the order in which formats are listed; that comes from
// the lists further down. It matters just for rows sharing a string, where the first one supplies
// the text. A new format therefore needs a row here and an entry in the list of its category, or
// BuiltInList will not deliver it. Type 9 and the drawing types 900 to 904 have rows but stand in
// no list.
const TypeRow kTypes[] = {
    {0, 5500, u"Standard (K-Datei)", u"*.K;*.2;*.3;*.4;*.5;*.E;*.L", u"Standard (*.K;*.L)", false, Kind::Cor},
    {1, 5586, u"Standard-LBh (*.1)", u"*.1", u"Standard-LBh (*.1)", false, Kind::Cor},
    {2, 5570, u"Standard (6-Datei)", u"*.6", u"Standard (*.6)", false, Kind::Profile},
    {4, 5585, u"Standard-XYZ (*.0)", u"*.0", u"Standard-XYZ (*.0)", false, Kind::Cor},
    {6, 5556, u"Standard (L-Datei)", u"*.L", u"Standard (*.L)", false, Kind::Line},
    {7, 5552, u"Standard (V-Datei)", u"*.V", u"Standard (*.V)", false, Kind::Vertex},
    {9, 0, u"", u"", u"", false, Kind::Cor},
    {10, 5538, u"Bathymetrische Punkte", u"*.B", u"Bathymetrische Punkte (*.B)", false, Kind::Sonar},
    {11, 5501, u"CADdy Koordinaten", u"*.KOR", u"CADdy (*.KOR)", false, Kind::UniCor},
    {12, 5506, u"Datenart 001", u"*.D01;*.E01;*.001;*.REB", u"Datenart 001 (*.D01;*.E01;*.001;*.REB)", false, Kind::Reb},
    {14, 5509, u"DXF-Blöcke (Punkte)", u"*.DXF", u"DXF-Zeichnung (*.DXF)", false, Kind::Other},
    {15, 5511, u"Geodimeter Tachymeter", u"*.JOB;*.RAW;*.ARE", u"Geodimeter (*.JOB,RAW,ARE)", false, Kind::Instrument},
    {16, 5512, u"GEOgraf Punktdatei", u"*.PKT", u"GEOgraf Punkte (*.PKT)", false, Kind::UniCor},
    {17, 5514, u"KOO Koordinatenformat", u"*.KOO", u"KOO-Format (*.KOO)", true, Kind::Koo},
    {18, 5517, u"Leica Tachymeter GSI-16", u"*.GSI", u"Leica GSI-16 (*.GSI)", false, Kind::Instrument},
    {19, 5516, u"Leica Tachymeter GSI-8", u"*.GSI", u"Leica GSI-8 (*.GSI)", false, Kind::Instrument},
    {20, 5523, u"SOKKIA Tachymeter SDR 2x", u"*.SDR", u"Sokkia SDR 2x (*.SDR)", false, Kind::Instrument},
    {21, 5524, u"SOKKIA Tachymeter SDR 33", u"*.SDR", u"Sokkia SDR 33 (*.SDR)", false, Kind::Instrument},
    {22, 5525, u"TOPCON Rohdaten", u"*.DAT", u"Topcon Rohdaten (*.DAT)", false, Kind::Instrument},
    {23, 5526, u"TOPCON Koordinaten", u"*.XYZ", u"Topcon Koordinaten (*.XYZ)", false, Kind::Instrument},
    {25, 5531, u"ZEISS Tachymeter REC 500", u"*.DAT", u"Zeiss REC 500 (*.DAT)", false, Kind::Instrument},
    {26, 5532, u"ZEISS Tachymeter REC-E (M5)", u"*.DAT", u"Zeiss REC-E (M5) (*.DAT)", false, Kind::Instrument},
    {27, 5533, u"ZEISS Tachymeter R4-Format", u"*.DAT", u"Zeiss R4-Format (*.DAT)", false, Kind::Instrument},
    {28, 5534, u"ZEISS Tachymeter R5-Format", u"*.DAT", u"Zeiss R5-Format (*.DAT)", false, Kind::Instrument},
    {29, 5535, u"Datenart 045 / 1 Spalte", u"*.D45;*.045;*.REB", u"Datenart 045 / 1 (*.D45;*.045;*.REB)", false, Kind::Reb},
    {30, 5536, u"Datenart 045 / 2 Spalten", u"*.D45;*.045;*.REB", u"Datenart 045 / 2 (*.D45;*.045;*.REB)", false, Kind::Reb},
    {31, 5537, u"Datenart 030", u"*.D30;*.030;*.REB", u"Datenart 030 (*.D30;*.030;*.REB)", false, Kind::Reb},
    {32, 5521, u"Naumann-Format", u"*.DBY", u"Naumann (*.DBY)", false, Kind::Naumann},
    {33, 5503, u"CARD/1-ASCII (alt)", u"*.ASC", u"CARD/1 alt (*.ASC)", false, Kind::UniCor},
    {34, 5522, u"ProVI-Format", u"*.PT", u"ProVI (*.PT)", false, Kind::Provi},
    {35, 5563, u"GEOgraf Auftrag", u"*.PAR;*.PARX", u"GEOgraf Auftrag (*.PAR;*.PARX)", false, Kind::Hhk},
    {36, 5539, u"DESY Punkte", u"*.DES", u"DESY Punkte (*.DES)", false, Kind::Sonar},
    {37, 5528, u"Trimble Koordinaten", u"*.DC", u"Trimble Koordinaten (*.DC)", false, Kind::Instrument},
    {38, 5540, u"Datenart 80", u"*.OBJ;*.OB;*.D80", u"Datenart 80 (*.OBJ,OB,D80)", false, Kind::Reb},
    {39, 5518, u"Leica SKI Punkte", u"*.ASC", u"Leica ASC (*.ASC)", false, Kind::Instrument},
    {40, 5510, u"EDBS-Format", u"*.EDBS;*.EDB", u"EDBS (*.EDBS)", false, Kind::Edbs},
    {41, 5519, u"Microport MAS80", u"*.MAS", u"MAS80-Format (*.MAS)", false, Kind::Mas},
    {42, 5541, u"Access DB", u"*.MDB;*.ACCDB", u"Access DB (*.MDB,*.ACCDB)", false, Kind::Access},
    {43, 5504, u"CARD/1-ASCII V8.x", u"*.ASC", u"CARD/1 V8.x (*.ASC)", true, Kind::Card1},
    {44, 5505, u"CSV-Format", u"*.CSV;*.TXT", u"CSV-Format (*.CSV;*.TXT)", false, Kind::UniCor},
    {45, 5530, u"Verm.esn-Format", u"*.KF", u"Verm.esn (*.KF)", false, Kind::Vermesn},
    {46, 5542, u"LandXML", u"*.XML", u"LandXML (*.XML)", false, Kind::LandXML},
    {47, 5543, u"GND-Edit", u"*.MDB;*.ACCDB;*.DBB", u"GND-Edit / DB AG (*.MDB,*.ACCDB,*.DBB)", false, Kind::Gnd},
    {48, 5544, u"Verm/Pro", u"*.KVP", u"Verm/Pro (*.KVP)", false, Kind::Vermpro},
    {49, 5513, u"Google Earth", u"*.KML", u"Google Earth (*.KML)", false, Kind::KML},
    {50, 5515, u"KSD Koordinatenformat", u"*.KSD", u"KSD-Format (*.KSD)", true, Kind::Koo},
    {51, 5529, u"Trimble JobXML", u"*.JXL", u"Trimble JobXML (*.JXL)", false, Kind::Other},
    {52, 5545, u"RW5 Format", u"*.RW5", u"RW5 Format (*.RW5)", false, Kind::Instrument},
    {53, 5520, u"MDD-Format", u"*.MDD", u"MDD-Format (*.MDD)", false, Kind::Mdd},
    {54, 5546, u"Leica Punktwolken", u"*.PTS;*.XYZ", u"Leica Punktwolken (*.PTS;*.XYZ)", false, Kind::Instrument},
    {55, 5547, u"OKSTRA-Format", u"*.XML;*.CTE", u"OKSTRA (*.XML;*.CTE)", false, Kind::Okstra},
    {56, 5548, u"Toporail 3 (*.XTR)", u"*.XTR", u"Toporail 3 (*.XTR)", false, Kind::UniCor},
    {57, 5507, u"DGM-Punkte im Raster (ASCII)", u"*.XYZ,*.TXT", u"DGM-Punkte im Raster (*.XYZ;*.TXT)", false, Kind::UniCor},
    {58, 5549, u"MTS Punkte", u"*.KOO", u"MTS Punkte (*.KOO)", false, Kind::UniCor},
    {59, 5527, u"TOPCON 3DMC-Projekt", u"*.TP3", u"Topcon 3DMC (*.TP3)", false, Kind::Tp3},
    {60, 5560, u"Linien in Datenart 001", u"*.D01;*.E01;*.001;*.REB", u"Datenart 001 (*.D01;*.E01;*.001;*.REB)", false, Kind::Reb},
    {61, 5561, u"DXF-Polylinien", u"*.DXF", u"DXF-Polylinien (*.DXF)", false, Kind::Other},
    {62, 5562, u"Datenart 030", u"*.D30;*.030;*.REB", u"Datenart 030 (*.D30;*.030;*.REB)", false, Kind::Reb},
    {63, 5563, u"GEOgraf Auftrag", u"*.PAR;*.PARX", u"GEOgraf Auftrag (*.PAR;*.PARX)", false, Kind::Hhk},
    {64, 5564, u"KOO Linienformat", u"*.KOO", u"KOO-Format (*.KOO)", false, Kind::Koo},
    {65, 5565, u"KSD Linienformat", u"*.KSD", u"KSD-Format (*.KSD)", false, Kind::Koo},
    {66, 5566, u"LSS Linienformat", u"*.00?", u"LSS-Format (*.00?)", false, Kind::Lss},
    {67, 5567, u"Microport MAS80", u"*.MAS", u"MAS80-Format (*.MAS)", false, Kind::Mas},
    {68, 5511, u"Geodimeter Tachymeter", u"*.JOB;*.RAW;*.ARE", u"Geodimeter (*.JOB,RAW,ARE)", false, Kind::Instrument},
    {69, 5517, u"Leica Tachymeter GSI-16", u"*.GSI", u"Leica GSI-16 (*.GSI)", false, Kind::Instrument},
    {70, 5516, u"Leica Tachymeter GSI-8", u"*.GSI", u"Leica GSI-8 (*.GSI)", false, Kind::Instrument},
    {71, 5523, u"SOKKIA Tachymeter SDR 2x", u"*.SDR", u"Sokkia SDR 2x (*.SDR)", false, Kind::Instrument},
    {72, 5524, u"SOKKIA Tachymeter SDR 33", u"*.SDR", u"Sokkia SDR 33 (*.SDR)", false, Kind::Instrument},
    {73, 5525, u"TOPCON Rohdaten", u"*.DAT", u"Topcon Rohdaten (*.DAT)", false, Kind::Instrument},
    {74, 5528, u"Trimble Koordinaten", u"*.DC", u"Trimble Koordinaten (*.DC)", false, Kind::Instrument},
    {75, 5531, u"ZEISS Tachymeter REC 500", u"*.DAT", u"Zeiss REC 500 (*.DAT)", false, Kind::Instrument},
    {76, 5532, u"ZEISS Tachymeter REC-E (M5)", u"*.DAT", u"Zeiss REC-E (M5) (*.DAT)", false, Kind::Instrument},
    {77, 5533, u"ZEISS Tachymeter R4-Format", u"*.DAT", u"Zeiss R4-Format (*.DAT)", false, Kind::Instrument},
    {78, 5534, u"ZEISS Tachymeter R5-Format", u"*.DAT", u"Zeiss R5-Format (*.DAT)", false, Kind::Instrument},
    {79, 5557, u"CADdy Punkte und Linien", u"*.KOR", u"CADdy (*.KOR)", false, Kind::UniCor},
    {80, 5542, u"LandXML", u"*.XML", u"LandXML (*.XML)", false, Kind::LandXML},
    {81, 5513, u"Google Earth", u"*.KML", u"Google Earth (*.KML)", false, Kind::KML},
    {82, 5559, u"Linien in CARD/1-ASCII V8.x", u"*.POL", u"CARD/1 V8.x (*.POL)", true, Kind::Card1},
    {83, 5569, u"Linien in NAS XML (ALKIS)", u"*.XML", u"NAS XML (ALKIS) (*.XML)", false, Kind::NAS},
    {84, 5529, u"Trimble JobXML", u"*.JXL", u"Trimble JobXML (*.JXL)", false, Kind::Other},
    {85, 5545, u"RW5 Format", u"*.RW5", u"RW5 Format (*.RW5)", false, Kind::Instrument},
    {86, 5568, u"MDD-Format", u"*.MDD", u"MDD-Format (*.MDD)", false, Kind::Mdd},
    {87, 5547, u"OKSTRA-Format", u"*.XML;*.CTE", u"OKSTRA (*.XML;*.CTE)", false, Kind::Okstra},
    {88, 5527, u"TOPCON 3DMC-Projekt", u"*.TP3", u"Topcon 3DMC (*.TP3)", false, Kind::Tp3},
    {89, 5551, u"TOPCON MaXML", u"*.MXL", u"Topcon MaXML (*.MXL)", false, Kind::Other},
    {90, 5558, u"CADdy Punkte und Linien (Code 3-stellig)", u"*.KOR", u"CADdy - Code 3-stellig (*.KOR)", false, Kind::UniCor},
    {100, 5553, u"GEOgraf Polylinien", u"*.LNE;*.POL", u"GEOgraf (*.LNE;*.POL)", false, Kind::Geograf},
    {101, 5554, u"Datenart 048", u"*.D48;*.048;*.REB", u"Datenart 048 (*.D48;*.048;*.REB)", false, Kind::Reb},
    {102, 5555, u"Datenart 049", u"*.D49;*.049;*.REB", u"Datenart 049 (*.D49;*.049;*.REB)", false, Kind::Reb},
    {800, 5550, u"Punkte in NAS XML (ALKIS)", u"*.XML", u"NAS XML (ALKIS) (*.XML)", false, Kind::NAS},
    {801, 5551, u"TOPCON MaXML", u"*.MXL", u"Topcon MaXML (*.MXL)", false, Kind::Other},
    {802, 5502, u"CADdy Koordinaten (Code 3-stellig)", u"*.KOR", u"CADdy - Code 3-stellig (*.KOR)", false, Kind::UniCor},
    {803, 5508, u"DGM-Punkte im Raster (TIFF)", u"*.TIF;*.TIFF", u"DGM-Punkte im Raster (*.TIF;*.TIFF)", false, Kind::TiffDGM},
    {110, 5572, u"Profile in Datenart 55", u"*.D55;*.055;*.REB", u"Datenart 055 (*.D55;*.055;*.REB)", false, Kind::Other},
    {111, 5573, u"Profile in Datenart 66", u"*.D66;*.066;*.66;*.REB", u"Datenart 066 (*.D66;*.066;*.66;*.REB)", false, Kind::Other},
    {112, 5574, u"BAW-41 Profile", u"*.B41", u"BAW-41 Profile (*.B41)", false, Kind::Other},
    {113, 5575, u"DESY Profile", u"*.DES", u"DESY Profile (*.DES)", false, Kind::Other},
    {114, 5576, u"Profile im ZEISS Format", u"*.DAT", u"Zeiss Profile (*.DAT)", false, Kind::Other},
    {115, 5577, u"Querprofile im CADdy Format", u"*.QUE", u"CADdy Querprofile (*.QUE)", false, Kind::Other},
    {116, 5578, u"Längsprofile im CADdy Format", u"*.LQE", u"CADdy Längsprofile (*.LQE)", false, Kind::Other},
    {117, 5571, u"Profile in Datenart 54", u"*.D54;*.054;*.REB", u"Datenart 054 (*.D54;*.054;*.REB)", false, Kind::Other},
    {118, 5579, u"Profile im Timpan-Format", u"*.SZ", u"Timpan-Profile (*.SZ)", false, Kind::Other},
    {119, 5580, u"Profile im Trimble-Format", u"*.DC", u"Trimble-Profile (*.DC)", false, Kind::Other},
    {120, 5582, u"Profile im LandXML-Format", u"*.XML", u"LandXML-Profile (*.XML)", false, Kind::Other},
    {121, 5581, u"Profile im EWAWI-Format", u"*.STA", u"EWAWI-Profile (*.STA)", false, Kind::Other},
    {122, 5583, u"Gewässerprofile (ASCII)", u"*.PRF", u"Gewässerprofile (ASCII) (*.PRF)", false, Kind::Other},
    {123, 5584, u"Profile für BPO ASPHALT", u"*.CSV", u"Profile für BPO ASPHALT (*.CSV)", false, Kind::Other},
    {180, 5587, u"Ashtech C-File (*.POS)", u"*.POS", u"Ashtech C-File (*.POS)", false, Kind::Other},
    {181, 5588, u"GeoGenius / TTC (*.CPB)", u"*.CPB", u"GeoGenius / TTC (*.CPB)", false, Kind::Other},
    {182, 5589, u"Leica-SKI (*.ASC)", u"*.ASC", u"Leica-SKI (*.ASC)", false, Kind::Other},
    {183, 5590, u"Trimble (*.DC)", u"*.DC", u"Trimble (*.DC)", false, Kind::Other},
    {184, 5591, u"LandXML (*.XML)", u"*.XML", u"LandXML (*.XML)", false, Kind::Other},
    {900, 7800, u"Standard (M-Datei)", u"*.M;*.MFZ", u"Standard (*.M;*.MFZ)", false, Kind::Other},
    {901, 7802, u"DXF R12", u"*.DXF", u"DXF R12 (*.DXF)", false, Kind::Other},
    {902, 7803, u"DXF 2004", u"*.DXF", u"DXF 2004 (*.DXF)", false, Kind::Other},
    {903, 7804, u"DXF 2012", u"*.DXF", u"DXF 2012 (*.DXF)", false, Kind::Other},
    {904, 7805, u"NAS (ALKIS)", u"*.XML", u"NAS (ALKIS) (*.XML)", false, Kind::Other},
    {1000, 7810, u"Standard (G-Datei)", u"*.G", u"Standard (*.G)", false, Kind::Other},
    {1001, 7811, u"Datenart 058 + 045(1)", u"*.058;*.D58;*.REB", u"Datenart 058 + 045(1) (*.058;*.D58;*.REB)", false, Kind::Other},
    {1002, 7812, u"Datenart 058 + 045(2)", u"*.058;*.D58;*.REB", u"Datenart 058 + 045(2) (*.058;*.D58;*.REB)", false, Kind::Other},
    {1003, 7813, u"Datenart 058 + 030", u"*.058;*.D58;*.REB", u"Datenart 058 + 030 (*.058;*.D58;*.REB)", false, Kind::Other},
    {1004, 7814, u"DXF", u"*.DXF", u"DXF (*.DXF)", false, Kind::Other},
    {1005, 7815, u"LandXML", u"*.XML", u"LandXML (*.XML)", false, Kind::Other},
    {1006, 7818, u"Trimble TTM", u"*.TTM", u"Trimble TTM (*.TTM)", false, Kind::Other},
    {1007, 7816, u"OKSTRA", u"*.XML;*.CTE", u"OKSTRA (*.XML;*.CTE)", false, Kind::Other},
    {1008, 7817, u"Topcon 3DMC", u"*.TP3", u"Topcon 3DMC (*.TP3)", false, Kind::Other},
    {2000, 7820, u"Standard (A-Datei)", u"*.A", u"Standard (*.A)", false, Kind::Other},
    {2001, 7821, u"CARD/1 (ASCIBAHN)", u"*.ABA", u"CARD/1 (ASCIBAHN) (*.ABA)", false, Kind::Other},
    {2002, 7822, u"Datenart 040", u"*.D40;*.040;*.REB", u"Datenart 040 (*.D40;*.REB)", false, Kind::Other},
    {2003, 7823, u"Datenart 050", u"*.D50;*.050;*.REB", u"Datenart 050 (*.D50;*.REB)", false, Kind::Other},
    {2004, 7824, u"Trimble GEDO", u"*.TDT;*.HDT", u"Trimble GEDO (*.TDT;*.HDT)", false, Kind::Other},
    {2005, 7825, u"Geodimeter", u"*.ARE;*.JOB", u"Geodimeter (*.ARE;*.JOB)", false, Kind::Other},
    {2006, 7826, u"GND-Edit / DB AG", u"*.MDB;*.ACCDB;*.DBB", u"GND-Edit / DB AG (*.MDB,*.ACCDB,*.DBB)", false, Kind::Other},
    {2007, 7827, u"LandXML", u"*.XML", u"LandXML (*.XML)", false, Kind::Other},
    {2008, 7828, u"Leica GSI-8", u"*.GSI", u"Leica GSI-8 (*.GSI)", false, Kind::Other},
    {2009, 7829, u"Leica GSI-16", u"*.GSI", u"Leica GSI-16 (*.GSI)", false, Kind::Other},
    {2010, 7830, u"Novapoint", u"*.TIT;*.NYL", u"Novapoint (*.TIT)", false, Kind::Other},
    {2011, 7832, u"ProVI", u"A????.*;T????.*", u"ProVI (A????.*)", false, Kind::Other},
    {2012, 7833, u"Sinning", u"*.TRA;*.LGS", u"Sinning (*.TRA)", false, Kind::Other},
    {2013, 7834, u"Toporail 2", u"*.ET;*.EP;*.EKM", u"Toporail 2 (*.ET)", false, Kind::Other},
    {2014, 7835, u"Toporail 3", u"*.XTR", u"Toporail 3 (*.XTR)", false, Kind::Other},
    {2015, 7836, u"Trimble DC", u"*.DC", u"Trimble DC (*.DC)", false, Kind::Other},
    {2016, 7837, u"Verm.esn", u"*.TRA;*.GRA", u"Verm.esn (*.TRA)", false, Kind::Other},
    {2017, 7838, u"VESTRA", u"*.S40", u"VESTRA (*.S40)", false, Kind::Other},
    {2018, 7831, u"OKSTRA", u"*.XML;*.CTE", u"OKSTRA (*.XML;*.CTE)", false, Kind::Other},
    {2019, 7839, u"VMT TUnIS", u"*.VMT", u"VMT TUnIS (*.VMT)", false, Kind::Other},
    {2100, 7850, u"Standard (A-Datei)", u"*.A", u"Standard (*.A)", false, Kind::Other},
    {2101, 7851, u"Datenart 021", u"*.D21;*.021;*.REB", u"Datenart 021 (*.D21;*.REB)", false, Kind::Other},
    {2102, 7852, u"Datenart 040+021", u"*.D40;*.040;*.REB", u"Datenart 040+021 (*.D40;*.REB)", false, Kind::Other},
    {2103, 7853, u"Datenart 050+021", u"*.D50;*.050;*.REB", u"Datenart 050+021 (*.D50;*.REB)", false, Kind::Other},
    {2104, 7854, u"Trimble GEDO", u"*.HDT", u"Trimble GEDO (*.HDT)", false, Kind::Other},
    {2105, 7855, u"LandXML", u"*.XML", u"LandXML (*.XML)", false, Kind::Other},
    {2106, 7856, u"Leica GSI", u"PRF*.GSI", u"Leica GSI (PRF*.GSI)", false, Kind::Other},
    {2107, 7857, u"Novapoint", u"*.NYL", u"Novapoint (*.NYL)", false, Kind::Other},
    {2108, 7858, u"ProVI", u"T????.*", u"ProVI (T????.*)", false, Kind::Other},
    {2109, 7859, u"Sinning", u"*.LGS", u"Sinning (*.LGS)", false, Kind::Other},
    {2110, 7860, u"Toporail 2", u"*.EP", u"Toporail 2 (*.EP)", false, Kind::Other},
    {2111, 7861, u"Toporail 3", u"*.XTR", u"Toporail 3 (*.XTR)", false, Kind::Other},
    {2112, 7862, u"Trimble DC", u"*.DC", u"Trimble DC (*.DC)", false, Kind::Other},
    {2113, 7863, u"Verm.esn", u"*.GRA", u"Verm.esn (*.GRA)", false, Kind::Other},
};

/// Full descriptors of the built-in column formats, by string number.
struct ColumnString
{
    // Matches TypeRow::string, not the type number: the entry 5505 belongs to type 44.
    unsigned string;
    // Replaces the six-field descriptor as a whole. Its name, wildcards and filter description
    // repeat those of the row in kTypes, so a change to one of them has to be made in both tables.
    const char16_t* text;
};

// Fields 0 to 5 are laid out as in a six-field descriptor, except that field 1 holds the
// separators of the columns. Fields 6 to 14 form three groups of condition, column list and output
// pattern. In 5505 the first group asks for columns 2, 3 and 4 to be filled, the second for 2 or 3
// and leaves out column 4, the third for 4 alone. That makes 15 separators, and unused groups
// still keep theirs. The line formats 5557 and 5558 append three more fields, which gives 18;
// HasLineDef recognises a line definition by a count above 15.
const ColumnString kColumnStrings[] = {
    {5501, u"CADdy Koordinaten<#127> ,<#127>1.0<#127>1.0<#127>*.KOR<#127>CADdy (*.KOR)<#127><#127>1|2|3|4|5|6|7|8|9|10|11|12|13<#127>{P} {1#.###} {2#.###} {3#.###} {AA}<#127> <#127> |||||||||||<#127> <#127> <#127> |||||||||||<#127> <#127>"},
    {5502, u"CADdy Koordinaten (Code 3-stellig)<#127> ,<#127>1.0<#127>1.0<#127>*.KOR<#127>CADdy - Code 3-stellig (*.KOR)<#127><#127>1|2|3|4|5|6|7|8|9|10|11|12|13<#127>{P} {1#.###} {2#.###} {3#.###} {AA}<#127> <#127> |||||||||||<#127> <#127> <#127> |||||||||||<#127> <#127>"},
    {5503, u"CARD/1-ASCII (alt)<#127><#127>1<#127>1<#127>*.ASC<#127>CARD/1 alt (*.ASC)<#127>ABS([13-24]) > 0.00001 & ABS([25-36]) > 0.00001 & [37-48] # 0<#127>1-12|13-24|25-36|37-48|56-59|||||||<#127><<<<<<<<<<<<#######.###########.###########.####    0 9>>>><#127>ABS([13-24]) > 0.00001 & ABS([25-36]) > 0.00001<#127>1-12|13-24|25-36||56-59|||||||<#127><<<<<<<<<<<<#######.###########.####      0.0000    0 9>>>><#127>ABS([37-48]) > 0.00001<#127>1-12|13-24|25-36|37-48|56-59|||||||<#127><<<<<<<<<<<<      0.0000      0.0000 ######.####    0 9>>>><#127>"},
    {5505, u"CSV-Format<#127>,<#128>1<#127>1.0<#127>1.0<#127>*.CSV;*.TXT<#127>CSV-Format (*.CSV;*.TXT)<#127>{2} # '' & {3} # '' & {4} # ''<#127>1|2|3|4|5|6|7|8|9|10|11|12|13<#127>{P},{1########.###},{2#######.###},{3####.###},{A},{B},{C},{D},{E},{F},{G},{H},{I}<#127>{2} # '' | {3} # ''<#127>1|2|3||5|6|7|8|9|10|11|12|13<#127>{P},{1########.###},{2#######.###},,{A},{B},{C},{D},{E},{F},{G},{H},{I}<#127>{4} # ''<#127>1|||4|5|6|7|8|9|10|11|12|13<#127>{P},,,{3####.###},{A},{B},{C},{D},{E},{F},{G},{H},{I}<#127>"},
    {5507, u"DGM-Punkte im Raster (ASCII)<#127> ,<#128>0<#127>1.0<#127>1.0<#127>*.XYZ,*.TXT<#127>DGM-Punkte im Raster (*.XYZ;*.TXT)<#127><#127> |1|2|3|||||||||<#127> {1########.###} {2#######.###} {3####.###}<#127><#127> ||||||||||||<#127> <#127> <#127> ||||||||||||<#127> <#127>"},
    {5512, u"GEOgraf Punktdatei<#127> ,<#127>1.0<#127>1.0<#127>*.PKT<#127>GEOgraf Punkte (*.PKT)<#127>[1] # '*' & {5} # ' '<#127>1|3|4|5|2|||||||<#127>{P} {A} {1#######.###} {2#######.###} {3###.###}<#127>[1] # '*' & {5} = ' '<#127>1|3|4||2|||||||<#127>{P} {A} {1#######.###} {2#######.###}<#127> <#127> |||||||||||<#127> <#127>"},
    {5548, u"Toporail 3 (*.XTR)<#127><#9><#128>1<#127>1.0<#127>1.0<#127>*.XTR<#127>Toporail 3 (*.XTR)<#127>{1} = 'P' & {6} # ''<#127>3|4|5|6|2|7|8|9|10|11|||<#127>P<#9>{A}<#9>{P}<#9>{1#######.####}<#9>{2#######.####}<#9>{3###.####}<#9>{B}<#9>{C}<#9>{D}<#9>{E}<#9>{F}<#127>{1} = 'P'<#127>3|4|5||2|7|8|9|10|11|||<#127>P<#9>{A}<#9>{P}<#9>{1#######.####}<#9>{2#######.####}<#9><#9>{B}<#9>{C}<#9>{D}<#9>{E}<#9>{F}<#127><#127> |||||||||||<#127><#127>"},
    {5549, u"MTS Punkte<#127> <#128>0<#127>1.0<#127>1.0<#127>*.KOO<#127>MTS Punkte (*.KOO)<#127>{2} # 0.0 & {3} # 0.0 & {4} # 0.0<#127>1|2|3|4|5||||||||<#127>{P} {1########.###} {2#######.###} {3####.###} {A}<#127>{2} # 0.0 | {3} # 0.0<#127>1|2|3||5||||||||<#127>{P} {1########.###} {2#######.###}  {A}<#127>{4} # 0.0<#127>1|||4|5||||||||<#127>{P}   {3####.###} {A}<#127>"},
    {5557, u"CADdy Punkte und Linien<#127> ,<#127>1.0<#127>1.0<#127>*.KOR<#127>CADdy (*.KOR)<#127><#127>1|2|3|4|5|6|7|8|9|10|11|12|13<#127>{P} {1###.###} {2###.###} {3#.###} 00<#127> <#127> |||||||||||<#127> <#127> <#127> |||||||||||<#127> <#127>5<#127>0<#127>5<#127>"},
    {5558, u"CADdy Punkte und Linien (Code 3-stellig)<#127> ,<#127>1.0<#127>1.0<#127>*.KOR<#127>CADdy - Code 3-stellig (*.KOR)<#127><#127>1|2|3|4|5|6|7|8|9|10|11|12|13<#127>{P} {1###.###} {2###.###} {3#.###} 00<#127> <#127> |||||||||||<#127> <#127> <#127> |||||||||||<#127> <#127>5<#127>0<#127>5<#127>"},
};

// Must stay equal to the string in the row of type 900, since registration takes the number from
// that row and DescriptorString takes it from here.
constexpr unsigned kDrawingString = 7800;     ///< type 900, "Standard (M-Datei)"
// No row names this number, so the loop over kTypes does not reach it and
// RegisterStringsStdTypeTable adds it by hand.
constexpr unsigned kDrawingMfString = 7801;   ///< type 900 when core setting SAVEMF is 1

// The sequence here is the list order, independent of the numbers: 802, the CADdy variant with
// three-digit codes, directly follows 11, the plain CADdy format. As in the other lists, the
// "Standard" format comes first.
const unsigned kPointList[] = {0,  42, 10, 11, 802, 33, 43, 44, 12, 31, 29, 30, 38, 36,  57, 803, 14, 40,
                               15, 35, 16, 47, 49,  17, 50, 46, 19, 18, 39, 54, 41, 53, 58, 800, 32, 55,
                               34, 52, 20, 21, 23,  801, 22, 59, 56, 51, 37, 45, 48, 25, 26, 27, 28};
// Type 2 opens the list although the other profile formats are numbered from 110 to 123;
// membership depends on this array and not on a number range.
const unsigned kProfileList[] = {2, 117, 110, 111, 112, 123, 115, 116, 113, 121, 122, 120, 118, 119, 114};
// The two standard formats 4 and 1 come before the formats 180 to 184. User-defined geographic
// formats are not entered here; they live in the list that LoadUserGeo fills.
const unsigned kGeographicList[] = {4, 1, 180, 181, 184, 182, 183};
// Holds type 6 and each number from 60 to 90. Many of these formats also exist as points under a
// second number, such as GSI-16 with 69 here and 18 in kPointList, and share one descriptor
// string.
const unsigned kLineList[] = {6,  79, 90, 82, 60, 62, 61, 68, 63, 81, 64, 65, 80, 69, 70, 66,
                              67, 86, 83, 87, 85, 71, 72, 89, 73, 88, 74, 84, 75, 76, 77, 78};
const unsigned kVertexList[] = {7, 101, 102, 100};
// 1006 stands last because the list runs by name after the DXF entry: LandXML, OKSTRA, Topcon,
// Trimble.
const unsigned kTerrainList[] = {1000, 1001, 1002, 1003, 1004, 1005, 1007, 1008, 1006};
// 2018, OKSTRA, is placed between Novapoint (2010) and ProVI (2011), so a format with a later
// number can be put where its name belongs without renumbering the others.
const unsigned kAlignmentList[] = {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009,
                                   2010, 2018, 2011, 2012, 2013, 2014, 2015, 2016, 2017, 2019};
const unsigned kGradientList[] = {2100, 2101, 2102, 2103, 2104, 2105, 2106,
                                  2107, 2108, 2109, 2110, 2111, 2112, 2113};

// Ties the constant of the header to the 53 entries of the array: adding or removing a point
// format without adapting kBuiltInPoints stops the build. The other lists have no such check;
// their lengths are taken from the arrays in BuiltInList.
static_assert(std::size(kPointList) == KxStdType::kBuiltInPoints);

// Returns the row of a type, or null for a number that is not in the table, which callers have to
// test. The index is built once, on the first call, and C++ guarantees that this initialisation of
// a local static runs once even with several threads. The pointers stay valid because they refer
// to the constant array kTypes.
const TypeRow* RowOf(unsigned type)
{
    // Asked for every entry of every list and file filter: the rows by type, a type's first row as the table
    // gives it.
    static const std::unordered_map<unsigned, const TypeRow*> rows = [] {
        std::unordered_map<unsigned, const TypeRow*> byType;
        // The loop variable has to be a reference: with a copy, the address stored in the map
        // would be that of a temporary row that is gone after the loop. emplace leaves an existing
        // key untouched, which is why the first row of a number counts.
        for (const TypeRow& row : kTypes)
            byType.emplace(row.type, &row);
        return byType;
    }();
    const auto found = rows.find(type);
    return found == rows.end() ? nullptr : found->second;
}

// Finds the full text of a column format by string number. Null is the normal answer for the other
// formats and tells the registration to build six fields instead. A linear search is enough, as it
// runs over ten entries and once per distinct string.
const char16_t* ColumnText(unsigned string)
{
    for (const ColumnString& column : kColumnStrings)
        if (column.string == string)
            return column.text;
    return nullptr;
}

// Builds the short descriptor: name, field 1, "1", "1", wildcards, filter description. Type 17
// gives "KOO Koordinatenformat<#127><#127>1<#127>1<#127>*.KOO<#127>KOO-Format (*.KOO)". The
// separator is written even around an empty field, because fields are addressed by position;
// dropping it would move the wildcards out of field 4.
QString SixFields(const TypeRow& row)
{
    // Written in the same escaped form as in kColumnStrings, so that both kinds of descriptor can
    // go through the same conversion when they are requested.
    const QString separator = QStringLiteral("<#127>");
    const QString field1 = row.field1Empty ? QString() : QStringLiteral("x");
    return QString::fromUtf16(row.description) + separator + field1 + separator + u'1' + separator + u'1'
           + separator + QString::fromUtf16(row.wildcards) + separator + QString::fromUtf16(row.filterDesc);
}

// Adds one string for each distinct string number in kTypes, then the four strings that no row
// names: 7801, 5592, 5593 and 5594. A number used by DescriptorString or by the user formats has
// to be covered by one of these two steps.
void RegisterStringsStdTypeTable(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // String numbers already added. Without it, 5511 would be added twice, for type 15 and again
    // for type 68.
    std::set<unsigned> done;
    for (const TypeRow& row : kTypes) {
        // The test for 0 comes first, so the row without a descriptor never reaches the set. The
        // second value of insert is false when the number was already present.
        if (!row.string || !done.insert(row.string).second)
            continue;
        // The full text has priority over the row. For type 44 the string 5505 gets its 15
        // separators from kColumnStrings; for type 0 there is no entry, and the string 5500 is
        // assembled with five.
        const char16_t* column = ColumnText(row.string);
        registry.AddString(module, static_cast<int>(row.string),
                           column ? QString::fromUtf16(column) : SixFields(row));
    }
    // Same six fields as SixFields would produce, spelled out because there is no row to build
    // them from. It differs from string 7800 in its name, its filter description and the first
    // wildcard, *.MF instead of *.M.
    registry.AddString(module, kDrawingMfString,
                       QStringLiteral("Standard (MF-Datei)<#127>x<#127>1<#127>1<#127>*.MF;*.MFZ<#127>"
                                      "Standard (*.MF;*.MFZ)"));
    // A plain message, not a descriptor: it contains no field separators and belongs to no type
    // number.
    registry.AddString(module, 5592,
                       QStringLiteral("Das vorgelegte benutzer-definierte Format wurde nicht korrekt definiert."));
    // Template of a new user-defined format, which AppendTemplate puts at the end of each user
    // list. An empty list gets this text whole; otherwise fields 0 to 14 are copied and field 1 is
    // replaced by the separators of the last entry. The text must therefore keep its 15 separators
    // and its non-empty fields 4 and 5, the same conditions IsUsableColumnFormat sets. With
    // exactly 15 it does not count as a line definition.
    registry.AddString(module, 5593,
                       QStringLiteral("Mein Format (neu)<#127> <#127>1.0<#127>1.0<#127>*.?*<#127>Neues Format (*.?*)"
                                      "<#127><#127>|||||||||||<#127><#127><#127>|||||||||||<#127><#127><#127>"
                                      "|||||||||||<#127><#127> "));
    // Decoded with fromUtf8 because this is a narrow literal containing an umlaut; the letter
    // comes out right when the compiler stores the literal as UTF-8.
    registry.AddString(module, 5594,
                       QString::fromUtf8("Der Dateityp *.* (=alle Typen) ist vieldeutig und sollte nie gewählt "
                                         "werden.\n\nVerwenden Sie bitte nur definierte Dateitypen. ORTELA nimmt "
                                         "den vordefinierten Standardtyp an."));
}
} // namespace

KXW_REGISTER_RESOURCES(KxStdTypeTable)
{
    // The registry r is supplied by the macro, which turns this body into the registration routine
    // of the table.
    RegisterStringsStdTypeTable(r);
}

// Gives the string number as it stands in the table. For type 900 that is 7800 whatever the
// setting says; callers that need the descriptor in effect go through DescriptorString.
unsigned KxStdType::StringOf(unsigned type)
{
    const TypeRow* row = RowOf(type);
    return row ? row->string : 0;
}

// An unknown number gives None, and so does a user-defined type unless its number has a row here,
// since user formats are kept in separate lists and not in kTypes.
KxStdType::FileKind KxStdType::KindOf(unsigned type)
{
    const TypeRow* row = RowOf(type);
    return row ? row->kind : FileKind::None;
}

// Resolves the one type whose descriptor depends on a setting before falling back to the table.
// The setting is asked on each call and not kept here. A value other than 1 selects the M-Datei
// descriptor; types 901 to 904 are not affected. The result is 0 for type 9 and for unknown
// numbers.
unsigned KxStdType::DescriptorString(unsigned type)
{
    if (type == 900)
        return Setting(kSaveMf) == 1 ? kDrawingMfString : kDrawingString;
    return StringOf(type);
}

// Hands out the array of a category and its length. The array is static and stays the property of
// this file, so the caller must neither free it nor change it. count is written on both paths and
// must not be null.
const unsigned* KxStdType::BuiltInList(unsigned category, int* count)
{
    struct List
    {
        unsigned category;
        const unsigned* types;
        int count;
    };
    // Each length is taken from its own array, so lengthening a list needs no change here. A new
    // category needs a line in this table, or it is reported as empty.
    static const List kLists[] = {
        {kPoints, kPointList, static_cast<int>(std::size(kPointList))},
        {kProfiles, kProfileList, static_cast<int>(std::size(kProfileList))},
        {kGeographic, kGeographicList, static_cast<int>(std::size(kGeographicList))},
        {kLines, kLineList, static_cast<int>(std::size(kLineList))},
        {kVertices, kVertexList, static_cast<int>(std::size(kVertexList))},
        {kTerrainModels, kTerrainList, static_cast<int>(std::size(kTerrainList))},
        {kAlignments, kAlignmentList, static_cast<int>(std::size(kAlignmentList))},
        {kGradients, kGradientList, static_cast<int>(std::size(kGradientList))},
    };
    // Compares the category values instead of using them as an index, so they need not be
    // consecutive or start at 0.
    for (const List& list : kLists) {
        if (list.category == category) {
            *count = list.count;
            return list.types;
        }
    }
    *count = 0;
    // An unknown category gives null together with a count of 0, so a loop bounded by the count
    // does not touch the pointer.
    return nullptr;
}
