#!/usr/bin/python3
"""Makes a pseudo-translation for the tests: every text of a .ts file given
accents on each letter and made a third longer, placeholders (%1, %n) kept.
Anything the game shows or says in plain ASCII letters under it escaped
translation. Built with the tests, never installed.

Usage: pseudo.py FROM.ts TO.ts"""

import re
import sys
import xml.etree.ElementTree as ET

ACCENTED = dict(zip("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
                    "áƀçďéƒĝĥíĵķĺɱñóþʠŕšťúṽŵẋýžÁƁÇĎÉƑĜĤÍĴĶĹṀÑÓÞɊŔŠŤÚṼŴẊÝŽ"))


def pseudo(text):
    # placeholders (%1 .. %99, %n, %L1) are left as they are
    parts = re.split(r"(%L?\d+|%n)", text)
    out = "".join(p if re.fullmatch(r"%L?\d+|%n", p) else "".join(ACCENTED.get(c, c) for c in p) for p in parts)
    letters = sum(c.isalpha() for c in text)
    return "[" + out + "·" * (letters // 3) + "]"


def main(source, target):
    tree = ET.parse(source)
    root = tree.getroot()
    root.set("language", "en")
    for message in root.iter("message"):
        text = "".join(message.find("source").itertext())
        translation = message.find("translation")
        for child in list(translation):
            translation.remove(child)
        translation.attrib.pop("type", None)
        translation.text = None
        if message.get("numerus") == "yes":
            for _ in range(2):
                ET.SubElement(translation, "numerusform").text = pseudo(text)
        else:
            translation.text = pseudo(text)
    tree.write(target, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
