"""The check that a generated table in src/ is what its generator writes.

`check` makes the table again and compares it with the stored one byte for
byte. A generator that takes long ends its table with a stamp line naming a digest of the sources it
was run from (with the Python and numpy versions, which can change the
numbers) and a digest of the table above the stamp. `check` compares a stored
table with what the generator makes today: when the stamp names today's
sources and matches the table above it, the stored table is what those
sources made, so the slow generation is skipped; otherwise the table is made
again and compared byte for byte.
"""
import difflib
import hashlib
import platform

STAMP_PREFIX = "// Stamp: sources "


def _digest(chunks):
    h = hashlib.sha256()
    for c in chunks:
        h.update(c)
        h.update(b"\0")
    return h.hexdigest()[:16]


def sources_digest(paths):
    import numpy
    chunks = [platform.python_version().encode(), numpy.__version__.encode()]
    for p in sorted(paths):
        with open(p, "rb") as fh:
            chunks.append(fh.read())
    return _digest(chunks)


def with_stamp(text, paths):
    """The table text followed by its stamp line."""
    return text + "%s%s, table %s\n" % (STAMP_PREFIX, sources_digest(paths), _digest([text.encode()]))


def _stamp_holds(stored, paths):
    body, sep, stamp = stored.rpartition("\n" + STAMP_PREFIX)
    if not sep:
        return False
    return stamp == "%s, table %s\n" % (sources_digest(paths), _digest([(body + "\n").encode()]))


def check(path, make_text, paths=None):
    """0 when the file at path is what make_text() gives today, else 1 after
    printing the first differences; paths: the sources named by the stamp
    of a stamped table."""
    with open(path) as fh:
        stored = fh.read()
    if paths and _stamp_holds(stored, paths):
        print("%s: its stamp names today's sources and matches the table" % path)
        return 0
    made = make_text()
    if made == stored:
        print("%s is what the generator makes" % path)
        return 0
    print("%s differs from what the generator makes:" % path)
    diff = difflib.unified_diff(stored.splitlines(), made.splitlines(), "stored", "generated", lineterm="", n=0)
    for i, line in enumerate(diff):
        if i == 40:
            print("...")
            break
        print(line)
    return 1
