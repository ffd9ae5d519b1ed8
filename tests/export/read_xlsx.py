#!/usr/bin/env python3
"""Reads an .xlsx file with zipfile and the XML parser alone and prints what it holds as JSON:
per sheet its name, frozen rows, column widths, formula count and every cell's type, value,
number format and boldness."""
import json
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
REL = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id"
BUILTIN_FORMATS = {0: "General", 1: "0", 2: "0.00"}


def texts(element):
    return "".join(t.text or "" for t in element.iter("{%s}t" % NS["m"]))


def column_index(ref):
    letters = re.match(r"[A-Z]+", ref).group(0)
    index = 0
    for letter in letters:
        index = index * 26 + ord(letter) - ord("A") + 1
    return index - 1


def main(path):
    book = zipfile.ZipFile(path)
    rels = ET.fromstring(book.read("xl/_rels/workbook.xml.rels"))
    targets = {r.get("Id"): r.get("Target") for r in rels}
    strings = []
    if "xl/sharedStrings.xml" in book.namelist():
        sst = ET.fromstring(book.read("xl/sharedStrings.xml"))
        strings = [texts(si) for si in sst.findall("m:si", NS)]
    styles = ET.fromstring(book.read("xl/styles.xml"))
    formats = dict(BUILTIN_FORMATS)
    for f in styles.findall("m:numFmts/m:numFmt", NS):
        formats[int(f.get("numFmtId"))] = f.get("formatCode")
    fonts = [f.find("m:b", NS) is not None for f in styles.findall("m:fonts/m:font", NS)]
    xfs = [(formats.get(int(x.get("numFmtId", 0)), "?"), fonts[int(x.get("fontId", 0))])
           for x in styles.findall("m:cellXfs/m:xf", NS)]

    workbook = ET.fromstring(book.read("xl/workbook.xml"))
    sheets = []
    for sheet in workbook.findall("m:sheets/m:sheet", NS):
        xml = ET.fromstring(book.read("xl/" + targets[sheet.get(REL)]))
        pane = xml.find("m:sheetViews/m:sheetView/m:pane", NS)
        frozen = int(float(pane.get("ySplit", 0))) if pane is not None and \
            pane.get("state") == "frozen" else 0
        widths = {}
        for col in xml.findall("m:cols/m:col", NS):
            for c in range(int(col.get("min")), int(col.get("max")) + 1):
                widths[c - 1] = float(col.get("width"))
        rows = []
        for row in xml.findall("m:sheetData/m:row", NS):
            cells = []
            for c in row.findall("m:c", NS):
                while len(cells) < column_index(c.get("r")):
                    cells.append(None)
                kind = c.get("t", "n")
                v = c.find("m:v", NS)
                value = v.text if v is not None else ""
                if kind == "s":
                    value = strings[int(value)]
                elif kind == "inlineStr":
                    value = texts(c.find("m:is", NS))
                fmt, bold = xfs[int(c.get("s", 0))]
                cells.append({"t": kind, "v": value, "fmt": fmt, "bold": bold})
            rows.append(cells)
        sheets.append({"name": sheet.get("name"), "frozen_rows": frozen,
                       "widths": [widths.get(i, 0) for i in range(max(widths) + 1)]
                       if widths else [],
                       "formulas": len(xml.findall(".//m:f", NS)), "rows": rows})
    json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
