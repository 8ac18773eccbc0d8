"""Reads one vCard on stdin with python3-vobject and prints its fields as JSON, keyed by the panel's box names."""
import json
import sys

import vobject


def text(value):
    if isinstance(value, (list, tuple)):
        return ",".join(text(v) for v in value)
    return "" if value is None else str(value)


def types(line):
    found = []
    for value in line.params.get("TYPE", []):
        found.extend(v.strip().upper() for v in value.split(","))
    return frozenset(found)


card = vobject.readOne(sys.stdin.read())
out = {}
contents = card.contents
if "n" in contents:
    n = card.n.value
    out.update(LNTB=text(n.family), FNTB=text(n.given), MNTB=text(n.additional), TitleTB=text(n.prefix),
               SuffixTB=text(n.suffix))
single = {"fn": "FullNTB", "nickname": "NNTB", "photo": "PhotoTB", "title": "JobTitleTB", "role": "RoleTB",
          "logo": "LogoTB", "email": "EmailTB", "url": "WebsiteTB"}
for name, box in single.items():
    if name in contents:
        out[box] = text(contents[name][0].value)
if "org" in contents:
    out["OrganizationTB"] = ";".join(text(v) for v in contents["org"][0].value)
for adr in contents.get("adr", []):
    prefix = "H" if "HOME" in types(adr) else "W"
    a = adr.value
    out.update({prefix + "ATB": text(a.street), prefix + "CTB": text(a.city), prefix + "STB": text(a.region),
                prefix + "ZTB": text(a.code), prefix + "CountryTB": text(a.country)})
phones = {frozenset({"VOICE", "HOME"}): "HPTB", frozenset({"VOICE", "WORK"}): "WPTB",
          frozenset({"FAX", "WORK"}): "FaxTB", frozenset({"VOICE", "MSG", "CELL"}): "MobileTB"}
for tel in contents.get("tel", []):
    out[phones[types(tel)]] = text(tel.value)
json.dump(out, sys.stdout)
