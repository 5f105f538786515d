#!/usr/bin/python3
"""Renders the knight, its sculpted head on the pedestal, for the program's icon:
seen from the side with the muzzle to the right, flat-shaded, on a see-through
background, as a square RGBA PNG:

    /usr/bin/python3 tools/knight_head/render_icon.py OUT.png [size]

The same input always gives the same file. tools/knight_head/make_artwork.sh
turns the picture into the icon.
"""
import sys

from render_views import pedestal_mesh, read_head_table, render

# A little from the front and above, so that both ears and the pedestal's top
# show.
AZIMUTH_DEG = 18
ELEVATION_DEG = 10
IVORY = (0.96, 0.88, 0.70)
STEEL = (0.62, 0.68, 0.80)


def render_icon(size):
    head_v, head_t = read_head_table()
    pv, pt = pedestal_mesh()
    meshes = [(pv, pt, STEEL), (head_v, head_t, IVORY)]
    return render(meshes, AZIMUTH_DEG, ELEVATION_DEG, size=size, centre=(0.0, 0.0, 0.64),
                  extent=0.72, edges=False, transparent=True)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    size = int(sys.argv[2]) if len(sys.argv) == 3 else 1024
    render_icon(size).save(sys.argv[1])


if __name__ == "__main__":
    main()
