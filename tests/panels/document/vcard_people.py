"""Reads an address book file with python3-vobject and prints, as JSON, the sixteen contact fields each card
gives: the name (given and family name, or the formatted name of a card without them), the last personal and
work e-mail, the first mobile, home and work phone, and the last home and work address. Kinds: WORK before
HOME; phones CELL (or MOBILE, IPHONE) are mobile and FAX or PAGER none; an e-mail or phone without a kind is
the person's own; an address without a kind is a work address in versions 2.1 and 3.0 and none in 4.0.
The file may be UTF-8 (with or without a byte-order mark) or UTF-16 with one."""
import json
import sys

import vobject

FIELDS = ["Name", "PersonalEmail", "WorkEmail", "MobilePhone", "HomePhone", "WorkPhone", "HomeStreet", "HomeCity",
          "HomeState", "HomeZIP", "HomeCountry", "WorkStreet", "WorkCity", "WorkState", "WorkZIP", "WorkCountry"]
ADDRESS_KINDS = {"home", "work", "other", "dom", "intl", "postal", "parcel"}


def decode(raw):
    if raw.startswith(b"\xff\xfe") or raw.startswith(b"\xfe\xff"):
        return raw.decode("utf-16")
    # Undecodable 8-bit values are vobject's to decode by their CHARSET; keep their bytes.
    return raw.decode("utf-8-sig", errors="surrogateescape")


def text(value):
    if isinstance(value, (list, tuple)):
        return ",".join(text(v) for v in value)
    return "" if value is None else str(value).strip()


def kinds(line, labels):
    found = set()
    for value in line.params.get("TYPE", []):
        found.update(v.strip().strip('"').lower() for v in value.split(","))
    found.update(v.lower() for v in line.singletonparams)
    label = labels.get((line.group or "").lower())
    if label:
        found.update(k for k in ("work", "home", "mobile", "other") if k in label)
    return found


def kind_of(types, phone):
    if phone and types & {"fax", "pager"}:
        return "other"
    if phone and types & {"cell", "mobile", "iphone"}:
        return "mobile"
    for k in ("work", "home", "other"):
        if k in types:
            return k
    return "home"


def people(card):
    c = card.contents
    out = dict.fromkeys(FIELDS, "")
    version = text(c["version"][0].value) if "version" in c else ""
    labels = {}
    for line in card.getChildren():
        if line.group and line.name.upper() == "X-ABLABEL":
            labels[line.group.lower()] = text(line.value).lower()
    if "n" in c:
        n = c["n"][0].value
        out["Name"] = text(n.given) + " " + text(n.family)
    elif "fn" in c:
        out["Name"] = text(c["fn"][0].value)
    else:
        out["Name"] = " "
    for email in c.get("email", []):
        k = kind_of(kinds(email, labels), False)
        if k == "home":
            out["PersonalEmail"] = text(email.value)
        elif k == "work":
            out["WorkEmail"] = text(email.value)
    seen = set()
    for tel in c.get("tel", []):
        k = kind_of(kinds(tel, labels), True)
        number = text(tel.value)
        if number.lower().startswith("tel:"):
            number = number[4:]
        field = {"mobile": "MobilePhone", "home": "HomePhone", "work": "WorkPhone"}.get(k)
        if field and k not in seen:
            seen.add(k)
            out[field] = number
    for adr in c.get("adr", []):
        types = kinds(adr, labels)
        if types & ADDRESS_KINDS:
            k = kind_of(types, False)
        else:
            k = "" if version == "4.0" else "work"
        if k not in ("home", "work"):
            continue
        a = adr.value
        prefix = "Home" if k == "home" else "Work"
        out[prefix + "Street"] = ", ".join(p for p in (text(a.extended), text(a.street)) if p)
        out[prefix + "City"] = text(a.city)
        out[prefix + "State"] = text(a.region)
        out[prefix + "ZIP"] = text(a.code)
        out[prefix + "Country"] = text(a.country)
    return out


sys.stdout.reconfigure(encoding="utf-8")
with open(sys.argv[1], "rb") as f:
    book = decode(f.read())
json.dump([people(card) for card in vobject.readComponents(book, allowQP=True)], sys.stdout, ensure_ascii=False)
