#!/usr/bin/env python3
"""Writes the text fixtures of KxFileTest.cpp from the rules of the design, with Python's codecs as the
oracle for the code pages (cp1252 = "ANSI", cp437 = "DOS").

Golden files (what KxFile writes): the four LINES, each followed by CR LF, in every encoding; UTF files
start with their byte-order mark (UTF-8 EF BB BF, UTF-16 LE FF FE, UTF-16 BE FE FF).
Reading fixtures: the same lines with other line ends and an end-of-file character.
Run from this folder; the files are committed.
"""

LINES = ["Punkt 1", "Höhe ± 0,5 m", "", "Straße ½ µ°"]


def text(end):
    return "".join(line + end for line in LINES)


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


# Golden files, encodings 0..4.
write("enc0_ansi.txt", text("\r\n").encode("cp1252"))
write("enc1_utf8.txt", b"\xef\xbb\xbf" + text("\r\n").encode("utf-8"))
write("enc2_utf16le.txt", b"\xff\xfe" + text("\r\n").encode("utf-16-le"))
write("enc3_utf16be.txt", b"\xfe\xff" + text("\r\n").encode("utf-16-be"))
write("enc4_dos.txt", text("\r\n").encode("cp437"))

# Line ends: CR LF, LF, CR (ANSI), and CR LF followed by one end-of-file character (26).
write("crlf.txt", text("\r\n").encode("cp1252"))
write("lf.txt", text("\n").encode("cp1252"))
write("cr.txt", text("\r").encode("cp1252"))
write("eof26.txt", text("\r\n").encode("cp1252") + b"\x1a")
# The same lines with LF ends in the UTF encodings (marks as above).
write("utf8bom.txt", b"\xef\xbb\xbf" + text("\n").encode("utf-8"))
write("utf16le.txt", b"\xff\xfe" + text("\n").encode("utf-16-le"))
write("utf16be.txt", b"\xfe\xff" + text("\r\n").encode("utf-16-be"))
