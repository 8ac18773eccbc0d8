#!/usr/bin/python3
"""Remakes vobject.vcf, the contacts of the vCard reader's tests written by python3-vobject (vCard 3.0, folded
lines, escapes, TYPE lists), and five.vcf (five contacts for the printing tests). The hand-written cards beside
them (v21_qp.vcf, v30_lists.vcf, v40_quoted.vcf, apple_groups.vcf) are kept as they are.
Needs /usr/bin/python3 with vobject; it makes fixtures only."""

from pathlib import Path

import vobject

HERE = Path(__file__).resolve().parent


def card(given, family, emails=(), phones=(), addresses=()):
    c = vobject.vCard()
    c.add("n").value = vobject.vcard.Name(family=family, given=given)
    c.add("fn").value = f"{given} {family}".strip()
    for address, kinds in emails:
        e = c.add("email")
        e.value = address
        e.type_paramlist = list(kinds)
    for number, kinds in phones:
        t = c.add("tel")
        t.value = number
        t.type_paramlist = list(kinds)
    for (street, city, region, code, country), kinds in addresses:
        a = c.add("adr")
        a.value = vobject.vcard.Address(street=street, city=city, region=region, code=code, country=country)
        a.type_paramlist = list(kinds)
    return c.serialize()


def main():
    text = card("Zoë", "Ångström-Lefèvre",
                emails=[("zoe.home@example.org", ["INTERNET", "HOME"]), ("zoe.work@example.com", ["INTERNET", "WORK"]),
                        ("zoe.second@example.org", ["HOME"])],
                phones=[("+33 1 23 45 67 89", ["CELL"]), ("+33 9 99 99 99 99", ["CELL"]),
                        ("+33 1 11 11 11 11", ["HOME", "VOICE"]), ("+33 2 22 22 22 22", ["WORK"])],
                addresses=[(("12, rue de la Paix; bât. B", "Paris", "Île-de-France", "75002", "France"), ["HOME"]),
                           (("1 Long Street Name That Goes On And On Beyond Seventy-Five Octets", "Lyon", "", "69001",
                             "France"), ["WORK"])])
    text += card("Ola", "Nordmann", emails=[("ola@example.no", ["WORK"])], phones=[("+47 22 22 22 22", ["FAX"])])
    (HERE / "vobject.vcf").write_text(text, encoding="utf-8", newline="")

    five = ""
    for n, (given, family) in enumerate([("Ada", "Lovelace"), ("Alan", "Turing"), ("Grace", "Hopper"),
                                         ("Edsger", "Dijkstra"), ("Barbara", "Liskov")], start=1):
        five += card(given, family, emails=[(f"{given.lower()}@example.org", ["HOME"])],
                     phones=[(f"+1 555 010{n}", ["CELL"])])
    (HERE / "five.vcf").write_text(five, encoding="utf-8", newline="")


if __name__ == "__main__":
    main()
