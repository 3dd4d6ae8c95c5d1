#!/usr/bin/env python3
"""Writes the text files of the text buffer's tests with python3's own codecs.

Run from this folder: python3 make_fixtures.py. Every file is written byte by byte from the text below,
so the tests compare the buffer's reading and writing against these codecs, not against the buffer.
"""

UMLAUTS = "Punkt äöü ÄÖÜ ß é 12,345"


def write(name, data):
    with open(name, "wb") as out:
        out.write(data)


def main():
    # Windows-1252 with CR LF, the euro sign and the umlauts.
    write("ansi_crlf.txt", (UMLAUTS + " €\r\nZeile 2\r\n\r\nEnde").encode("cp1252"))
    # UTF-8 with byte-order mark and LF line ends, letters beyond Latin-1.
    write("utf8_bom_lf.txt", b"\xef\xbb\xbf" + ("Ωmega π\n" + UMLAUTS + "\nletzte").encode("utf-8"))
    # UTF-8 without byte-order mark, CR LF.
    write("utf8_plain_crlf.txt", ("Höhe 12.5\r\nΔh 0.003\r\n").encode("utf-8"))
    # UTF-16 LE and BE with their marks, a character outside the BMP (surrogate pair).
    text16 = "Gerät \U0001F600 x\r\n" + UMLAUTS + "\r\n"
    write("utf16le_bom.txt", b"\xff\xfe" + text16.encode("utf-16-le"))
    write("utf16be_bom.txt", b"\xfe\xff" + text16.encode("utf-16-be"))
    # Code page 437 with lone CR line ends and box characters.
    write("dos437_cr.txt", ("╔══╗ Höhe\r║ ä ║\r╚══╝ µ").encode("cp437"))
    # A NUL and a form feed inside the text.
    write("nul_ff.txt", "vor\x00NUL\r\n\x0cSeite 2\r\n".encode("cp1252"))
    # First 1000 bytes: 3 CR and 5 LF, so LF is the line-end type although CR LF pairs stand there.
    write("eol_3cr_5lf.txt", b"a\r\nb\r\nc\r\nd\ne\n")
    # One line that runs across the boundary of the first 64000-character block (UTF-8, 2-byte letters).
    long_line = "".join("äbcdefghij"[i % 10] for i in range(64010))
    write("block_boundary_utf8.txt", ("kurz\n" + long_line + "\nschluss\n").encode("utf-8"))


if __name__ == "__main__":
    main()
