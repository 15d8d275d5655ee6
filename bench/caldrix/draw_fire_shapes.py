#!/usr/bin/env python3
"""Draws fires grown by `ashvale grow` as arrival-time pictures (PNG) with the analytic outline of
Huygens' principle over them: the FBP ellipse of the whole burn under a constant wind, and the
Minkowski sum of the hourly ellipses under a veering wind. Grey lines are the grown fire's front
at every hour.

Usage: draw_fire_shapes.py ASHVALE_BINARY OUTPUT_FOLDER
Needs the GDAL command-line tools (gdaldem, gdal_contour, gdal_translate, gdal_rasterize).
"""
import csv
import io
import json
import math
import os
import subprocess
import sys

XLL, YLL = 500000.0, 6000000.0
FIRST_HOUR = {8: 12, 6: 13}  # first burning hour of a day of 8 or 6 hours, as the program centres them


def run(*args, **kwargs):
    return subprocess.run([str(a) for a in args], check=True, capture_output=True, text=True, **kwargs)


def hourly_ellipses(ashvale, folder, wind_from, speed):
    """ROS, BROS, LB and RAZ of C-2 for each hour's wind, from the program's FBP calculator."""
    table = os.path.join(folder, "fbp.csv")
    with open(table, "w") as out:
        out.write("ID,FuelType,FFMC,BUI,WS,WD,GS,LAT,LONG,DJ,ELV,ACCEL,BUIEFF\n")
        for k, wd in enumerate(wind_from):
            out.write(f"{k},C2,90,60,{speed},{wd},0,55,-120,182,0,0,1\n")
    rows = list(csv.DictReader(io.StringIO(run(ashvale, "fbp", table).stdout)))
    return [(float(r["ROS"]), float(r["BROS"]), float(r["LB"]), float(r["RAZ"])) for r in rows]


def outline(ellipses, normals=720):
    """Boundary (metres from the ignition) of the Minkowski sum of one-hour ellipses: its point of
    each outward normal is the sum of theirs."""
    points = []
    for k in range(normals):
        phi = 2 * math.pi * k / normals
        nx, ny = math.sin(phi), math.cos(phi)
        sx = sy = 0.0
        for ros, bros, lb, raz in ellipses:
            ux, uy = math.sin(math.radians(raz)), math.cos(math.radians(raz))
            vx, vy = -uy, ux
            a = 0.5 * (ros + bros) * 60.0
            b, c = a / lb, 0.5 * (ros - bros) * 60.0
            nu, nv = nx * ux + ny * uy, nx * vx + ny * vy
            s = math.sqrt(a * a * nu * nu + b * b * nv * nv)
            sx += c * ux + (a * a * nu * ux + b * b * nv * vx) / s
            sy += c * uy + (a * a * nu * uy + b * b * nv * vy) / s
        points.append((sx, sy))
    return points


def draw(ashvale, folder, name, wind_from, speed=20.0, cell=25.0):
    hours = len(wind_from)
    shape = outline(hourly_ellipses(ashvale, folder, wind_from, speed))
    margin = 8 * cell
    west = -min(x for x, _ in shape) + margin
    south = -min(y for _, y in shape) + margin
    columns = int(math.ceil((west + max(x for x, _ in shape) + margin) / cell))
    rows = int(math.ceil((south + max(y for _, y in shape) + margin) / cell))
    ix, iy = XLL + west + 0.3 * cell, YLL + south + 0.6 * cell

    fuel = os.path.join(folder, name + "_fuel.asc")
    with open(fuel, "w") as out:
        out.write(f"ncols {columns}\nnrows {rows}\nxllcorner {XLL}\nyllcorner {YLL}\ncellsize {cell}\n"
                  "NODATA_value -9999\n")
        line = " ".join(["2"] * columns) + "\n"
        out.write(line * rows)
    stream = os.path.join(folder, name + "_weather.txt")
    with open(stream, "w") as out:
        out.write("hourly  hour  temp  rh  wd  ws  precip  ffmc  dmc  dc  BUI  HISI  HFWI\n")
        first = FIRST_HOUR[hours]
        for h in range(24):
            wd = wind_from[min(max(h - first, 0), hours - 1)]
            out.write(f"01/07/2026 {h} 25.00 30.00 {wd:.0f} {speed:.2f} 0.0000 90.00 40.00 300.00 60.00 10.00 25.00\n")
    arrival = os.path.join(folder, name + "_arrival.asc")
    grown = json.loads(run(ashvale, "grow", "--fuel", fuel, "--ignition", f"{ix},{iy}", "--weather", stream,
                           "--hours", hours, "--no-accel", "--start", "2026-07-01", "--json",
                           "--arrival", arrival).stdout)

    # Arrival minutes from the start of burning, coloured from dark red (ignition) to pale yellow.
    start = 60 * FIRST_HOUR[hours]
    colours = os.path.join(folder, "colours.txt")
    with open(colours, "w") as out:
        out.write(f"nv 255 255 255\n{start} 120 0 0\n{start + 30 * hours} 230 60 0\n"
                  f"{start + 60 * hours} 255 240 150\n")
    rgb = os.path.join(folder, name + "_rgb.tif")
    run("gdaldem", "color-relief", "-q", arrival, colours, rgb)
    big = os.path.join(folder, name + "_big.tif")
    run("gdal_translate", "-q", "-r", "nearest", "-outsize", "400%", "400%", rgb, big)
    line = os.path.join(folder, name + "_outline.geojson")
    ring = [[ix + x, iy + y] for x, y in shape] + [[ix + shape[0][0], iy + shape[0][1]]]
    with open(line, "w") as out:
        json.dump({"type": "FeatureCollection", "features": [{"type": "Feature", "properties": {},
                   "geometry": {"type": "LineString", "coordinates": ring}}]}, out)
    # The front at every hour in grey, the analytic outline of the whole burn in blue.
    fronts = os.path.join(folder, name + "_fronts.geojson")
    if os.path.exists(fronts):
        os.remove(fronts)
    run("gdal_contour", "-q", "-i", 60, "-off", start, arrival, fronts)
    run("gdal_rasterize", "-q", "-b", 1, "-b", 2, "-b", 3, "-burn", 90, "-burn", 90, "-burn", 90, fronts, big)
    run("gdal_rasterize", "-q", "-b", 1, "-b", 2, "-b", 3, "-burn", 0, "-burn", 0, "-burn", 255, line, big)
    png = os.path.join(folder, name + ".png")
    run("gdal_translate", "-q", "-of", "PNG", big, png)
    # Analytic area: shoelace of the outline.
    area = 0.5 * abs(sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(shape, shape[1:] + shape[:1])))
    print(f"{png}: {grown['cells']} cells, area {grown['area_ha']:.1f} ha, analytic {area / 1e4:.1f} ha "
          f"({grown['area_ha'] * 1e4 / area:.4f})")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    ashvale, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    draw(ashvale, folder, "constant_wind_8h", [250] * 8)
    draw(ashvale, folder, "veering_wind_6h", [(240 + 30 * k) % 360 for k in range(6)])


if __name__ == "__main__":
    main()
