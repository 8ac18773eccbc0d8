#!/usr/bin/python3
"""Prints EAN-13 numbers with the ISBN-10, ISBN-13 and ISSN that python-stdnum derives from them.

usage: book_numbers.py SEED COUNT

One line per number: the 13 digits, the ISBN-10, the ISBN-13 and the ISSN, separated by spaces; "-" where the
number has none (an ISBN-10 only for prefix 978, an ISBN-13 for 978 and 979, an ISSN for 977).
"""

import random
import sys

from stdnum import ean, isbn, issn


def derived(number):
    isbn10 = isbn.to_isbn10(number) if number.startswith("978") else "-"
    isbn13 = number if isbn.is_valid(number) else "-"
    serial = "-"
    if number.startswith("977"):
        seven = number[3:10]
        serial = seven + issn.calc_check_digit(seven)
        # The ISSN must lead back to the same EAN-13 with the number's issue digits.
        assert issn.is_valid(serial) and issn.to_ean(serial, number[10:12]) == number
    return isbn10, isbn13, serial


def main(argv):
    generator = random.Random(int(argv[1]))
    prefixes = ["978", "979", "977", "590", "000", "400"]
    for _ in range(int(argv[2])):
        body = generator.choice(prefixes) + "".join(generator.choice("0123456789") for _ in range(9))
        number = body + ean.calc_check_digit(body)
        print(number, *derived(number))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
