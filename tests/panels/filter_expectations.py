#!/usr/bin/python3
"""Computes, from the filters' definitions alone, the pixels the picture filter tests expect, and prints them as
the rows of the table in PictureFiltersTest.cpp. Kept so the table can be checked and remade; the test does not
run it. Definitions: effects on premultiplied colour with channels 0 to 1, each step's result kept within 0 to 1;
luminance 0.2125 R + 0.7154 G + 0.0721 B of straight colour; surface normals from the height map's Sobel
gradient / 4 times the step's height-map scale; lights as in SVG filter lighting (distant, point, spot with
focus 1 and a 90-degree cone), white, diffuse and specular amounts 1, specular alpha the largest colour;
CombineEffect(D, S, src) = src x D + S; the result drawn onto opaque white. Pictures are 8-bit: straight
colour levels are rounded to the nearest, premultiplied 8-bit levels are round(c x a / 255); Saturation's
colour matrix result is stored at 8 bits before its brightness curve."""
import math

PI = 3.141592654
TWO_PI = 6.283185308

# The fixtures, straight ARGB levels (r, g, b, a), row by row; the same as in the test.
A = [[(200, 40, 30, 255), (90, 160, 220, 255), (250, 250, 20, 255)],
     [(10, 200, 90, 255), (120, 80, 200, 200), (60, 60, 60, 255)],
     [(230, 210, 190, 255), (20, 30, 25, 255), (180, 120, 40, 255)]]
OPAQUE_A = [[(r, g, b, 255) for (r, g, b, _) in row] for row in A]
B = [[((5 * x * x + 7 * y + 20) % 256, (5 * y * y + 3 * x + 30) % 256, 9 * x * y + 40, 255) for x in range(7)]
     for y in range(7)]
C = [[(255, 0, 10 * (3 * y + x) + 5, 255) for x in range(3)] for y in range(3)]
FLAT = [[(70, 130, 190, 255)] * 5 for _ in range(5)]


def rnd(v):
    """Nearest level; halves to even, as the 8-bit conversions round."""
    return int(round(v))


def clamp(v):
    return min(max(v, 0.0), 1.0)


def straight(p):
    return [c / 255 for c in p]


def pm8(p):
    """The 8-bit premultiplied levels of a straight pixel."""
    r, g, b, a = p
    return [rnd(r * a / 255), rnd(g * a / 255), rnd(b * a / 255), a]


def flat_pm8(q):
    """Premultiplied 8-bit levels drawn onto white."""
    r, g, b, a = q
    return tuple(min(255, c + 255 - a) for c in (r, g, b))


def flat_unit_pm(q):
    """Premultiplied unit colour (kept within its alpha) stored at 8 bits and drawn onto white."""
    a = min(255, max(0, rnd(q[3] * 255)))
    return flat_pm8([min(min(255, max(0, rnd(c * 255))), a) for c in q[:3]] + [a])


def flat_straight8(p):
    """A straight 8-bit pixel, premultiplied at 8 bits, drawn onto white."""
    return flat_pm8(pm8(p))


def lum(r, g, b):
    return 0.2125 * r + 0.7154 * g + 0.0721 * b


# --- colour matrices and blends (straight colour) ---
def transformed(c, m):
    """m: 5 rows (inputs r, g, b, a, constant) of 4 outputs."""
    return [clamp(c[0] * m[0][k] + c[1] * m[1][k] + c[2] * m[2][k] + c[3] * m[3][k] + m[4][k]) for k in range(4)]


def stored(c):
    """A unit colour as the 8-bit buffer after a colour matrix holds it."""
    return [rnd(v * 255) / 255 for v in c]


def coloration(s1):
    a = (s1 + 180) / 360 * PI
    f = lambda v: float(__import__("numpy").float32(v))
    m = [[f(math.sin(1.46 * a)), f(math.sin(1.22 * a)), f(math.sin(0.87 * a)), 0],
         [f(math.sin(1.42 * a)), f(math.sin(1.15 * a)), f(math.sin(0.79 * a)), 0],
         [f(math.sin(1.29 * a)), f(math.sin(1.03 * a)), f(math.sin(0.71 * a)), 0],
         [0, 0, 0, 1], [0, 0, 0, 0]]
    for k in range(3):
        m[4][k] = (1 - m[0][k] - m[1][k] - m[2][k]) * 0.5
    return m


def blend(bg, fg, difference):
    ab, af = bg[3], fg[3]
    ao = af + ab - af * ab
    out = []
    for cb, cf in zip(bg[:3], fg[:3]):
        if difference:
            mixed = abs(cb - cf)
        elif cb >= 1:
            mixed = 1.0
        elif cf <= 0:
            mixed = 0.0
        else:
            mixed = 1 - min((1 - cb) / cf, 1)
        out.append(clamp((cf * af * (1 - ab) + cb * ab * (1 - af) + mixed * af * ab) / max(ao, 1e-6)))
    return out + [ao]


def saturation_matrix(s):
    rows = [[0.213 + 0.787 * s, 0.715 - 0.715 * s, 0.072 - 0.072 * s],
            [0.213 - 0.213 * s, 0.715 + 0.285 * s, 0.072 - 0.072 * s],
            [0.213 - 0.213 * s, 0.715 - 0.715 * s, 0.072 + 0.928 * s]]
    return matrix_of(rows)


def hue_matrix(angle):
    c, s = math.cos(angle), math.sin(angle)
    rows = [[0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928],
            [0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283],
            [0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072]]
    return matrix_of(rows)


def matrix_of(rows):
    m = [[0] * 4 for _ in range(5)]
    for out in range(3):
        for i in range(3):
            m[i][out] = rows[out][i]
    m[3][3] = 1
    return m


def per_pixel(picture, x, y, fn):
    """A per-pixel filter's straight result at 8 bits, then drawn as the premultiplied picture is."""
    out = fn(straight(picture[y][x]))
    return flat_straight8([rnd(clamp(v) * 255) for v in out])


# --- neighbourhood filters (premultiplied 8-bit) ---
def convolve_centre(picture, x, y, kernel):
    """kernel[dy][dx] centred; premultiplied 8-bit sums, saturated."""
    r = len(kernel) // 2
    sums = [0.0] * 4
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            q = pm8(picture[y + dy][x + dx])
            for k in range(4):
                sums[k] += kernel[dy + r][dx + r] * q[k]
    return flat_pm8([min(255, max(0, rnd(v))) for v in sums])


def morphology_centre(picture, x, y, fn):
    pixels = [pm8(picture[y + dy][x + dx]) for dy in (-1, 0, 1) for dx in (-1, 0, 1)]
    return flat_pm8([fn(p[k] for p in pixels) for k in range(4)])


def gaussian(sigma, radius):
    w = [math.exp(-(t * t) / (2 * sigma * sigma)) for t in range(-radius, radius + 1)]
    s = sum(w)
    return [v / s for v in w]


def directional_kernel(angle, amount):
    radius = min(math.ceil(3 * amount), 300)
    size = 2 * radius + 1
    k = [[0.0] * size for _ in range(size)]
    c, s = math.cos(angle), math.sin(angle)
    for t in range(-radius, radius + 1):
        w = math.exp(-(t * t) / (2 * amount * amount))
        k[radius - int(round_away(t * s))][radius + int(round_away(t * c))] += w
    total = sum(map(sum, k))
    return [[v / total for v in row] for row in k]


def round_away(v):
    return math.floor(v + 0.5) if v >= 0 else -math.floor(-v + 0.5)


# --- lighting ---
def heights(picture):
    return [[lum(*straight(p)[:3]) for p in row] for row in picture]


def gradient(h, x, y):
    gx = ((h[y - 1][x + 1] + 2 * h[y][x + 1] + h[y + 1][x + 1]) - (h[y - 1][x - 1] + 2 * h[y][x - 1] + h[y + 1][x - 1])) / 4
    gy = ((h[y + 1][x - 1] + 2 * h[y + 1][x] + h[y + 1][x + 1]) - (h[y - 1][x - 1] + 2 * h[y - 1][x] + h[y - 1][x + 1])) / 4
    return gx, gy


def unit(v):
    n = math.sqrt(sum(c * c for c in v))
    return [c / n for c in v] if n > 0 else [0, 0, 1]


def dot(a, b):
    return sum(p * q for p, q in zip(a, b))


def lit(picture, x, y, light, diffuse_scale, specular_scale, exponent):
    """(diffuse, specular) at (x, y)."""
    h = heights(picture)
    gx, gy = gradient(h, x, y)

    def towards(scale):
        if light["kind"] == "distant":
            az, el = light["azimuth"], light["elevation"]
            return [math.cos(az) * math.cos(el), math.sin(az) * math.cos(el), math.sin(el)], 1.0
        p = light["position"]
        l = unit([p[0] - x, p[1] - y, p[2] - scale * h[y][x]])
        strength = 1.0
        if light["kind"] == "spot":
            axis = unit([t - q for t, q in zip(light["target"], p)])
            strength = max(0.0, -dot(l, axis))
        return l, strength

    def normal(scale):
        return unit([-scale * gx, -scale * gy, 1])

    ld, sd = towards(diffuse_scale)
    diffuse = clamp(dot(normal(diffuse_scale), ld) * sd)
    ls, ss = towards(specular_scale)
    half = unit([ls[0], ls[1], ls[2] + 1])
    specular = clamp(max(0.0, dot(normal(specular_scale), half)) ** exponent * ss)
    return diffuse, specular


def lighting(picture, x, y, light, diffuse_scale, specular_scale, exponent, mix):
    r_, g_, b_, a_ = straight(picture[y][x])
    s = [r_ * a_, g_ * a_, b_ * a_, a_]
    d, p = lit(picture, x, y, light, diffuse_scale, specular_scale, exponent)
    r = [clamp(s[k] * d + p) for k in range(3)] + [clamp(s[3] + p)]
    t = r
    if mix == "squared":
        t = [clamp(s[k] * s[k] + r[k]) for k in range(4)]
    elif mix == "engraved":
        la = lum(*[min(c / r[3], 1) for c in r[:3]]) if r[3] > 0 else 0
        t = r[:3] + [clamp(s[3] * la + r[3])]
    return flat_unit_pm(t)


def f32(v):
    import numpy
    return float(numpy.float32(v))


def rows():
    out = []
    add = lambda name, n, s1, s2, fixture, x, y, rgb, tol=0: out.append((name, n, s1, s2, fixture, x, y, rgb, tol))
    # 0 Blur: the Gaussian of deviation s1 (OpenCV sums 8-bit pictures in fixed point: one level).
    g = gaussian(0.8, 3)
    add("Blur", 0, 0.8, 0, "B", 3, 3, convolve_centre(B, 3, 3, [[g[i] * g[j] for j in range(7)] for i in range(7)]), 1)
    # 1 Displacement by the picture's own red (x) and green (y): red 1 and green 0 move by (+1, -1) at amount 2.
    for x, y in ((1, 1), (0, 1), (2, 0)):
        sx, sy = x + 1, y - 1
        rgb = flat_pm8(pm8(C[sy][sx])) if 0 <= sx < 3 and 0 <= sy < 3 else (255, 255, 255)
        add("Displacement", 1, 2, 0, "C", x, y, rgb)
    add("Dilate", 2, 3, 3, "A", 1, 1, morphology_centre(A, 1, 1, max))
    add("Erode", 3, 3, 3, "A", 1, 1, morphology_centre(A, 1, 1, min))
    add("Wavy", 4, 0, 0, "A", 1, 1, flat_straight8(A[1][1]))
    add("Wavy", 4, 100, 0, "Flat", 2, 2, flat_straight8(FLAT[2][2]))
    for n, s1 in ((5, 0), (6, 90)):
        m = coloration(s1)
        for x, y in ((0, 0), (1, 1)):
            add("Coloration %d" % (n - 4), n, s1, 0, "A", x, y,
                per_pixel(A, x, y, lambda c: blend(c, transformed(c, m), n == 5)))
    k = [[-1, -1.85, -1], [-1.9, 12.5, -1.9], [-1, -1.85, -1]]
    add("Edge Sharpen", 7, 0, 0, "B", 3, 3, convolve_centre(B, 3, 3, k))
    add("Edge Sharpen", 7, 0, 0, "OpaqueA", 1, 1, convolve_centre(OPAQUE_A, 1, 1, k))
    az = f32(20 / 180 * TWO_PI)
    el = f32(f32(math.sin(0 / 360 * PI * 2 + 10)) * 0.3926991 + 1)
    add("Diffuse", 8, 20, 0, "A", 1, 1,
        lighting(A, 1, 1, {"kind": "distant", "azimuth": az, "elevation": el}, 2, 1, 14, "combine"))
    for s1 in (200, 190):
        pos = [f32((s1 - 190) * 48), f32(f32(math.sin(s1)) * 120 - 200), 120]
        add("Tone", 9, s1, 0, "A", 1, 1, lighting(A, 1, 1, {"kind": "point", "position": pos}, 2, 1, 10, "squared"))
    add("Original", 10, 0, 0, "A", 1, 1,
        tuple((c * A[1][1][3] + 255 * (255 - A[1][1][3]) + 127) // 255 for c in A[1][1][:3]))
    for s1, s2 in ((0, 50), (150, 70)):
        m = saturation_matrix(s1 / 100)
        wy = s2 / 100
        curve = lambda c: clamp(wy + (c - 0.5) * ((1 - wy) / 0.5) if c > 0.5 else c * (wy / 0.5))
        for x, y in ((0, 0), (1, 1)):
            add("Saturation", 11, s1, s2, "A", x, y,
                per_pixel(A, x, y, lambda c: [rnd(curve(v) * 255) / 255 for v in stored(transformed(c, m))[:3]]
                                                + [transformed(c, m)[3]]))
    m = hue_matrix(f32(45 / 90 * PI))
    for x, y in ((0, 0), (1, 1)):
        add("Rotate Hue", 12, 45, 0, "A", x, y, per_pixel(A, x, y, lambda c: transformed(c, m)))
    for s1 in (0, 45):
        add("Directional Blur", 13, s1, 1, "B", 3, 3, convolve_centre(B, 3, 3, directional_kernel(f32(s1 / 90 * PI), 1)))
    for n, s1, s2 in ((14, 20, 50), (14, 60, 10), (15, 100, 70), (15, 40, 20)):
        target = [1.5, 1.5, 0]
        spot = {"kind": "spot", "position": [0, 0, 0], "target": target}
        scale = s1 / 20 if n == 14 else s1 / 10
        add("Spot Light" if n == 14 else "Engraved", n, s1, s2, "A", 1, 1,
            lighting(A, 1, 1, spot, scale, 1, (100 - s2) * 0.0625, "squared" if n == 14 else "engraved"))
    return out


for name, n, s1, s2, fixture, x, y, rgb, tol in rows():
    print('        {"%s", %d, %g, %g, Fixture::%s, %d, %d, qRgb(%d, %d, %d), %d},' % (name, n, s1, s2, fixture, x, y,
                                                                                   *rgb, tol))
