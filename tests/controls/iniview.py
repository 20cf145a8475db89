"""Prints what Python's own INI reader finds in a file: one line
"section key value" for every entry, in the file's order, section names
without the spaces inside their brackets."""
import configparser
import sys


def main(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # keys keep their case
    with open(path, encoding="ascii") as source:
        parser.read_file(source)
    for section in parser.sections():
        for key, value in parser.items(section, raw=True):
            print(section.strip(), key, value)


if __name__ == "__main__":
    main(sys.argv[1])
