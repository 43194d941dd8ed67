#!/usr/bin/env python3
"""Writes the golden data-set files of tests/data from the file layout alone.

The files are made without the program's own code, so that the tests which load them check the
layout (offsets, byte order, float bit patterns, checksum) and not just that writer and reader agree.
The values here are repeated in DataSetGoldenTest.cpp. Run it from anywhere:

    python3 tests/core/dataset/make_golden_datasets.py
"""
import pathlib
import struct

DATA = pathlib.Path(__file__).resolve().parents[2] / "data"


def crc16_arc(data: bytes) -> int:
    """CRC-16/ARC, bit by bit: reflected polynomial 0xA001, initial value 0, no final inversion."""
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


assert crc16_arc(b"123456789") == 0xBB3D


def short_string(length: int, chars: bytes) -> bytes:
    """string[15]: the length byte, then 15 character bytes kept as found after the used length."""
    assert len(chars) == 15
    return bytes([length]) + chars


def data_set(fields: dict, with_output_range: bool) -> bytes:
    payload = struct.pack("<4B", fields["HdrType"], fields["HdrVariant"], fields["HdrCodeLow"], fields["HdrCodeHigh"])
    payload += fields["MessStelle"]
    payload += struct.pack("<II", fields["SpareLong2"], fields["SerialNo"])
    payload += fields["DeviceText"]
    payload += struct.pack("<HHB", fields["Firmware"], fields["FirmwareAux"], fields["LoadStatus"])
    payload += struct.pack("<BBffHff", fields["Sensor"], fields["Anschluss"], fields["MbAnfang"], fields["MbEnde"],
                           fields["RangeAux"], fields["ManTemp"], fields["Ofs2Wire"])
    payload += struct.pack("<BBHB", fields["Kennlinie"], fields["Ausgang"], fields["OutputAux"], fields["Fehler"])
    assert len(fields["KlText"]) == 16
    payload += fields["KlText"] + struct.pack("<BB", fields["KlCode"], fields["KlSignal"])
    assert len(fields["KlPunkte"]) == 21
    for x, y in fields["KlPunkte"]:
        payload += struct.pack("<if", x, y)
    if with_output_range:
        payload += struct.pack("<ff", fields["OutAnfang"], fields["OutEnde"])
    assert len(payload) == (268 if with_output_range else 260)
    image = struct.pack("<BH", 1, len(payload)) + payload
    return image + struct.pack("<H", crc16_arc(image))


# Every value is exact in single precision, so the C++ test can spell the same numbers.
UNIVERSAL = dict(
    HdrType=2, HdrVariant=0, HdrCodeLow=0x34, HdrCodeHigh=0x12,
    MessStelle=short_string(6, b"TT 101" + b"rest-9byt"),
    SpareLong2=0xDEADBEEF, SerialNo=20261211,
    DeviceText=short_string(8, b"KV 73000" + bytes(7)),
    Firmware=0x0210, FirmwareAux=0x1370, LoadStatus=1,
    Sensor=21, Anschluss=1, MbAnfang=-50.0, MbEnde=150.5, RangeAux=250, ManTemp=23.25, Ofs2Wire=1.5,
    Kennlinie=1, Ausgang=9, OutputAux=250, Fehler=2,
    KlText=b"Ni1000 custom   ", KlCode=3, KlSignal=1,
    KlPunkte=[(-200 + 50 * i, 18.5 + 20.25 * i) for i in range(21)],
    OutAnfang=4.0, OutEnde=20.0,
)

UNIVERSAL_OLD = dict(
    HdrType=2, HdrVariant=0, HdrCodeLow=0x01, HdrCodeHigh=0x00,
    MessStelle=short_string(3, b"TIC" + bytes(12)),
    SpareLong2=0, SerialNo=1234,
    DeviceText=short_string(1, b" " + bytes(14)),
    Firmware=0x0150, FirmwareAux=0x1370, LoadStatus=1,
    Sensor=0, Anschluss=2, MbAnfang=0.0, MbEnde=100.0, RangeAux=250, ManTemp=0.0, Ofs2Wire=0.75,
    Kennlinie=0, Ausgang=1, OutputAux=250, Fehler=0,
    KlText=b"Pt100" + b" " * 11, KlCode=0, KlSignal=0,
    KlPunkte=[(-100 + 25 * i, 60.0 + 9.5 * i) for i in range(21)],
)

PT = dict(
    HdrType=2, HdrVariant=2, HdrCodeLow=0x02, HdrCodeHigh=0x01,
    MessStelle=short_string(15, b"PT-LINE-7 HALL2"),
    SpareLong2=7, SerialNo=0x12345678,
    DeviceText=short_string(8, b"KV 73200" + b"\xff" * 7),
    Firmware=0x0103, FirmwareAux=0x1370, LoadStatus=1,
    Sensor=9, Anschluss=1, MbAnfang=-20.0, MbEnde=120.0, RangeAux=250, ManTemp=0.0, Ofs2Wire=0.0,
    Kennlinie=0, Ausgang=2, OutputAux=250, Fehler=1,
    KlText=b"Pt100" + b" " * 11, KlCode=0, KlSignal=0,
    KlPunkte=[(-200 + 50 * i, 20.0 + 0.25 * i) for i in range(21)],
)

TC = dict(
    HdrType=2, HdrVariant=8, HdrCodeLow=0x08, HdrCodeHigh=0x02,
    MessStelle=short_string(4, b"TC 7" + b"\x01\x02\x03" + bytes(8)),
    SpareLong2=0x01020304, SerialNo=99,
    DeviceText=short_string(8, b"KV 73800" + bytes(7)),
    Firmware=0x0101, FirmwareAux=0x1370, LoadStatus=1,
    Sensor=3, Anschluss=2, MbAnfang=0.0, MbEnde=1200.0, RangeAux=250, ManTemp=25.5, Ofs2Wire=0.0,
    Kennlinie=1, Ausgang=3, OutputAux=250, Fehler=0,
    KlText=b"Typ K" + bytes(11), KlCode=0, KlSignal=1,
    KlPunkte=[(-270 + 80 * i, -6.5 + 2.75 * i) for i in range(21)],
)

FILES = {
    "dataset-universal.dat": data_set(UNIVERSAL, with_output_range=True),
    "dataset-universal-old.dat": data_set(UNIVERSAL_OLD, with_output_range=False),
    "dataset-pt.dat": data_set(PT, with_output_range=False),
    "dataset-tc.dat": data_set(TC, with_output_range=False),
}

if __name__ == "__main__":
    for name, image in FILES.items():
        (DATA / name).write_bytes(image)
        print(f"{name}: {len(image)} bytes")
