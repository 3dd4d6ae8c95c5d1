# Writes the lines given after the codec, each ended by CR LF, encoded by Python's codecs into the file; the UTF-16
# codecs without a byte-order mark of their own get one written first, as an editor writes them.
import codecs
import sys

path, codec, lines = sys.argv[1], sys.argv[2], sys.argv[3:]
data = codecs.encode("".join(line + "\r\n" for line in lines), codec)
if codec in ("utf-16-le", "utf-16-be"):
    data = codecs.encode("\ufeff", codec) + data
with open(path, "wb") as out:
    out.write(data)
