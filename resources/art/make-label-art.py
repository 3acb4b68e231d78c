#!/usr/bin/env python3
"""Draws the label stock artwork: one small black-on-white PNG per artwork name, a sketch of
what is printed on the stock (a diskette label's band, a CD label's hub, a badge's header, a
folder label's colour bar, tractor holes, tabs). The label design screen stretches the picture
over the label and shows it in light grey behind the objects.

Run from this folder: python3 make-label-art.py (standard library only). It writes NAME.png
for every name below, replacing what is there.
"""
import struct
import zlib

DPI = 40  # pixels per inch of the drawings

# name: (width in inches, height in inches, motif)
ART = {
    "AV12295": (4.0, 3.0, "card"),
    "AV12297": (4.25, 5.5, "card"),
    "AV2180": (2.75, 0.667, "folder"),
    "AV4160": (3.5, 0.9375, "tractor"),
    "AV4161": (3.5, 0.9375, "tractor"),
    "AV4168": (2.17, 4.0, "tractor"),
    "AV4169": (4.0, 2.17, "tractor"),
    "AV4266": (3.5, 0.9375, "tractor"),
    "AV5097": (2.75, 2.75, "diskette"),
    "AV5196": (2.75, 2.75, "diskette"),
    "AV5198": (3.5, 1.667, "cassette"),
    "AV5305": (8.5, 5.5, "tent"),
    "AV5385": (4.0, 2.17, "rotary"),
    "AV5386": (3.0, 5.0, "index"),
    "AV5391": (3.5, 2.0, "card"),
    "AV5766": (3.438, 0.667, "folder"),
    "AV5776": (3.438, 0.667, "folder"),
    "AV5824": (4.625, 4.625, "disc"),
    "AV5895": (3.375, 2.333, "badge"),
    "AV5896": (4.0, 3.0, "badge"),
    "AV8166": (3.438, 0.667, "folder"),
    "AVWSD5": (8.5, 11.0, "dividers"),
    "AVWSD8": (8.5, 11.0, "dividers"),
    "AVWSI13": (8.5, 11.0, "index_tabs"),
    "AVWSI15": (8.5, 11.0, "index_tabs"),
}

WHITE, GREY, BLACK = 255, 150, 0


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [bytearray([WHITE] * w) for _ in range(h)]

    def dot(self, x, y, v=BLACK):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = v

    def fill(self, x0, y0, x1, y1, v=BLACK):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = v

    def frame(self, x0, y0, x1, y1, v=BLACK, t=1):
        self.fill(x0, y0, x1, y0 + t, v)
        self.fill(x0, y1 - t, x1, y1, v)
        self.fill(x0, y0, x0 + t, y1, v)
        self.fill(x1 - t, y0, x1, y1, v)

    def hline(self, x0, x1, y, v=BLACK, dash=0):
        for x in range(x0, x1):
            if not dash or (x // dash) % 2 == 0:
                self.dot(x, y, v)

    def vline(self, x, y0, y1, v=BLACK, dash=0):
        for y in range(y0, y1):
            if not dash or (y // dash) % 2 == 0:
                self.dot(x, y, v)

    def ring(self, cx, cy, r, v=BLACK, t=1.0):
        for y in range(self.h):
            for x in range(self.w):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if r - t <= d <= r:
                    self.px[y][x] = v

    def disc(self, cx, cy, r, v=BLACK):
        self.ring(cx, cy, r, v, r + 1)

    def png(self):
        raw = b"".join(b"\x00" + bytes(row) for row in self.px)
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 0, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw(motif, c):
    w, h, u = c.w, c.h, DPI // 8  # u: an eighth of an inch
    c.frame(0, 0, w, h)
    if motif == "diskette":
        c.fill(0, 0, w, 3 * u, GREY)           # the coloured band along the top
        for y in range(5 * u, h - 2 * u, 2 * u):
            c.hline(2 * u, w - 2 * u, y, GREY)  # writing lines
    elif motif == "cassette":
        c.fill(0, 0, w, 2 * u, GREY)
        c.ring(w // 3, h * 2 // 3, 2 * u, BLACK, 1.5)
        c.ring(w * 2 // 3, h * 2 // 3, 2 * u, BLACK, 1.5)
    elif motif == "disc":
        c.ring(w / 2, h / 2, w / 2 - 1, BLACK, 1.5)
        c.ring(w / 2, h / 2, w * 0.17, BLACK, 1.5)  # the hub
        c.disc(w / 2, h / 2, w * 0.08, GREY)
    elif motif == "badge":
        c.fill(0, 0, w, h // 4, GREY)             # the header band
        c.hline(2 * u, w - 2 * u, h * 3 // 4, BLACK)
    elif motif == "folder":
        c.fill(0, 0, 3 * u, h, GREY)              # the colour bar
        c.hline(4 * u, w - u, h // 2, GREY, dash=3)
    elif motif == "tractor":
        for side in (u, w - u - 1):
            for y in range(u, h, 2 * u):
                c.ring(side, y, u * 0.5, BLACK, 1)
        c.vline(2 * u + 1, 0, h, GREY, dash=2)
        c.vline(w - 2 * u - 2, 0, h, GREY, dash=2)
    elif motif == "tent":
        c.hline(0, w, h // 2, BLACK, dash=4)      # the fold
        c.frame(w // 8, h // 8, w - w // 8, h // 2 - h // 8, GREY)
    elif motif == "rotary":
        c.fill(w // 2 - 3 * u, h - 2 * u, w // 2 - u, h, WHITE)  # the slots of the card file
        c.fill(w // 2 + u, h - 2 * u, w // 2 + 3 * u, h, WHITE)
        c.frame(w // 2 - 3 * u, h - 2 * u, w // 2 - u, h + 1)
        c.frame(w // 2 + u, h - 2 * u, w // 2 + 3 * u, h + 1)
        c.hline(u, w - u, 3 * u, GREY)
    elif motif == "index":
        c.hline(0, w, 4 * u, BLACK)               # the top rule
        for y in range(6 * u, h, 2 * u):
            c.hline(0, w, y, GREY)
    elif motif == "card":
        c.frame(u, u, w - u, h - u, GREY)
        c.fill(2 * u, 2 * u, 2 * u + w // 4, 2 * u + h // 5, GREY)  # a logo's place
    elif motif in ("dividers", "index_tabs"):
        tabs = 5 if motif == "dividers" else 8
        step = h // (tabs + 1)
        for i in range(tabs):
            y = step // 2 + i * step
            c.frame(w - 6 * u, y, w - 1, y + step - u, BLACK)
            c.fill(w - 6 * u + 1, y + 1, w - 2, y + step - u - 1, GREY)
        c.vline(w - 6 * u, 0, h, BLACK)


def main():
    for name, (wi, hi, motif) in ART.items():
        canvas = Canvas(max(8, round(wi * DPI)), max(8, round(hi * DPI)))
        draw(motif, canvas)
        with open(name + ".png", "wb") as out:
            out.write(canvas.png())


if __name__ == "__main__":
    main()
