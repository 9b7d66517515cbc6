"""What a shared library exports and imports, read with the standard library
alone: ELF (Linux .so) and PE (Windows .pyd, .dll), whichever the file is."""
import struct

SHT_DYNSYM = 11
SHN_UNDEF = 0
STB_LOCAL = 0

IMAGE_FILE_MACHINE_I386 = 0x14C
IMAGE_FILE_DLL = 0x2000
PE32_MAGIC = 0x10B
PE32_PLUS_MAGIC = 0x20B
EXPORT_DIRECTORY, IMPORT_DIRECTORY, DELAY_IMPORT_DIRECTORY = 0, 1, 13


def _string(data, at):
    return data[at:data.index("\0", at)]


def elf_exports(data):
    """Names of the defined, non-local symbols of an ELF file's dynamic
    symbol table."""
    wide = {1: False, 2: True}[ord(data[4])]
    order = {1: "<", 2: ">"}[ord(data[5])]
    if wide:
        shoff, = struct.unpack_from(order + "Q", data, 0x28)
        shentsize, shnum = struct.unpack_from(order + "HH", data, 0x3A)
        section = order + "IIQQQQIIQQ"
    else:
        shoff, = struct.unpack_from(order + "I", data, 0x20)
        shentsize, shnum = struct.unpack_from(order + "HH", data, 0x2E)
        section = order + "IIIIIIIIII"
    sections = [struct.unpack_from(section, data, shoff + i * shentsize) for i in range(shnum)]
    names = []
    for sh in sections:
        if sh[1] != SHT_DYNSYM:
            continue
        offset, size, link, entsize = sh[4], sh[5], sh[6], sh[9]
        strings = sections[link][4]
        for at in range(offset, offset + size, entsize):
            if wide:
                name, info, _other, shndx = struct.unpack_from(order + "IBBH", data, at)
            else:
                name, _value, _size, info, _other, shndx = struct.unpack_from(order + "IIIBBH", data, at)
            if shndx == SHN_UNDEF or info >> 4 == STB_LOCAL:
                continue
            names.append(_string(data, strings + name))
    return sorted(names)


class PortableExecutable(object):
    """The parts of a PE image the checks need: its header fields, sections,
    export table and import tables."""

    def __init__(self, data):
        if data[:2] != "MZ":
            raise ValueError("not a PE file (no MZ header)")
        self.data = data
        pe, = struct.unpack_from("<I", data, 0x3C)
        if data[pe:pe + 4] != "PE\0\0":
            raise ValueError("not a PE file (no PE signature)")
        (self.machine, count, _time, _symbols, _nsymbols, optional_size,
         self.characteristics) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        self.magic, = struct.unpack_from("<H", data, optional)
        directories = optional + (96 if self.magic == PE32_MAGIC else 112)
        ndirectories, = struct.unpack_from("<I", data, directories - 4)
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i)
                            for i in range(ndirectories)]
        table = optional + optional_size
        self.sections = []
        for i in range(count):
            name, vsize, vaddr, rawsize, rawptr = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((name.rstrip("\0"), vaddr, max(vsize, rawsize), rawptr, rawsize))

    def offset(self, rva):
        for _name, vaddr, size, rawptr, _rawsize in self.sections:
            if vaddr <= rva < vaddr + size:
                return rva - vaddr + rawptr
        raise ValueError("address 0x%x is in no section" % rva)

    def directory(self, index):
        """(rva, size) of a data directory; (0, 0) when absent."""
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def section_bytes(self):
        """The stored contents of every section, in order."""
        return [(name, self.data[rawptr:rawptr + rawsize])
                for name, _vaddr, _size, rawptr, rawsize in self.sections]

    def exports(self):
        """(number of exported functions, their names)."""
        rva, size = self.directory(EXPORT_DIRECTORY)
        if not size:
            return 0, []
        at = self.offset(rva)
        functions, nnames, _addresses, names = struct.unpack_from("<IIIII", self.data, at + 20)[:4]
        found = []
        for i in range(nnames):
            name_rva, = struct.unpack_from("<I", self.data, self.offset(names) + 4 * i)
            found.append(_string(self.data, self.offset(name_rva)))
        return functions, found

    def imports(self):
        """{DLL name: [imported names, '#<ordinal>' for those by ordinal]}."""
        rva, size = self.directory(IMPORT_DIRECTORY)
        found = {}
        if not size:
            return found
        at = self.offset(rva)
        wide = self.magic == PE32_PLUS_MAGIC
        entry, flag = ("<Q", 1 << 63) if wide else ("<I", 1 << 31)
        while True:
            lookup, _time, _chain, name, first = struct.unpack_from("<IIIII", self.data, at)
            if not (lookup or name or first):
                return found
            names = found.setdefault(_string(self.data, self.offset(name)), [])
            thunk = self.offset(lookup or first)
            while True:
                value, = struct.unpack_from(entry, self.data, thunk)
                if not value:
                    break
                if value & flag:
                    names.append("#%d" % (value & 0xFFFF))
                else:
                    names.append(_string(self.data, self.offset(value & 0x7FFFFFFF) + 2))
                thunk += 8 if wide else 4
            at += 20


def read(path):
    with open(path, "rb") as f:
        return f.read()


def exported_names(path):
    """The names a shared library exports, ELF or PE."""
    data = read(path)
    if data[:4] == "\x7fELF":
        return elf_exports(data)
    return sorted(PortableExecutable(data).exports()[1])
