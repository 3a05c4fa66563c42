#!/usr/bin/env python3
"""Turns a level in the game's scene format (assets/scenes/NAME.json) into a
Tiled map (.tmx) that loads into the same scene.

    tools/scene2tmx/scene2tmx.py assets/scenes/level4.json assets/scenes/level4.tmx

- Every template instance becomes an object placed from the Tiled kit's
  object template (assets/tiled/templates/NAME.tx), its overrides ("set")
  written as "Component.field" properties typed as the kit's object types
  declare them; lists and records go in as "json:" text. Its tag, layer,
  active, rotation and turned become properties of those names; the scene's
  objects placed under an instance ("children") become objects of their own
  with a "parent" property.
- Ground (an object of colliding boxes drawn by tile grids, nothing else) is
  painted cell by cell: the cells inside the boxes into a colliding tile
  layer, one per kind of box (tag, physics layer, friction), the other cells
  of its drawings (fill under floors, hillsides) into a layer that does not
  collide. Ground off the unit grid by a fraction gets a layer shifted by
  that much; a box reaching part of a cell past its drawing collides on the
  whole cell (said on the console).
- Anything else has no Tiled form: give it a template first. The converter
  stops with the object's name rather than write a map that plays
  differently.

The map is infinite, so the world keeps its coordinates (Tiled's origin is
world (0, 0), one tile one unit, 32 pixels a tile).
"""

import argparse
import json
import math
import os
import sys
from xml.sax.saxutils import quoteattr

TILE = 32   # pixels a tile, the kit's templates being one tile
CHUNK = 16  # Tiled's own chunk size for infinite maps


class ConvertError(Exception):
    pass


def is_ground(obj):
    """An object that is only colliding boxes and the tile grids drawing them."""
    if 'template' in obj:
        return False
    comps = obj.get('components', [])
    boxes = [c for c in comps if c['type'] == 'BoxCollider']
    if not boxes or any(c['type'] not in ('BoxCollider', 'TileLayer') for c in comps):
        return False
    if any(b.get('isTrigger') for b in boxes):
        return False
    for child in obj.get('children', []):
        if 'template' in child or child.get('children'):
            return False
        if not child.get('components') or any(c['type'] != 'TileLayer' for c in child['components']):
            return False
        if child.get('rotation') or child.get('scale'):
            return False
    return not obj.get('rotation') and obj.get('scale', [1, 1]) == [1, 1] and obj.get('active', True)


def whole(v, what):
    r = round(v)
    if abs(v - r) > 1e-4:
        raise ConvertError('%s %s is off the unit grid' % (what, v))
    return int(r)


class Painter:
    """Cells of the map's tile layers, in world units (bottom-left corners)."""

    def __init__(self, frame_ids):
        self.frame_ids = frame_ids
        self.solid = {}   # kind -> {(x, y): frame}
        self.kinds = []   # in order of first use
        self.fill = {}    # phase -> {(x, y): frame}
        self.fill_orders = set()
        self.solid_orders = set()

    def paint(self, obj):
        name = obj.get('name', '?')
        px, py = obj.get('position', [0, 0])[:2]
        # Ground off the unit grid by a fraction (a ledge half a unit up)
        # keeps its own grid, drawn by a layer shifted by that much.
        phase = self.phase(obj)
        px, py = px - phase[0], py - phase[1]
        kind = (obj.get('tag', 'Untagged'), obj.get('layer', 'Default'), phase)
        inside = set()
        for c in obj['components']:
            if c['type'] != 'BoxCollider':
                continue
            sx, sy = c.get('size', [1, 1])
            ox, oy = c.get('offset', [0, 0])
            edges = (px + ox - sx / 2, py + oy - sy / 2, px + ox + sx / 2, py + oy + sy / 2)
            # A box reaching part of a cell past its drawing takes the whole
            # cell: nothing the hero stood on goes.
            x0, y0 = (math.floor(v + 1e-4) for v in edges[:2])
            x1, y1 = (math.ceil(v - 1e-4) for v in edges[2:])
            if any(abs(a - b) > 1e-4 for a, b in zip(edges, (x0, y0, x1, y1))):
                print('%s: its box %s is off the grid of its drawing; it collides on the whole cells it reaches' %
                      (name, [round(e + f, 4) for e, f in zip(edges, phase * 2)]), file=sys.stderr)
            k = kind + (c.get('friction'),)
            if k not in self.solid:
                self.solid[k] = {}
                self.kinds.append(k)
            for x in range(x0, x1):
                for y in range(y0, y1):
                    inside.add((x, y, k))
        drawn = {}
        for holder in [obj] + obj.get('children', []):
            hx, hy = holder.get('position', [0, 0])[:2]
            if holder is obj:
                hx, hy = px, py
            else:
                hx, hy = px + hx, py + hy
            for c in holder.get('components', []):
                if c['type'] != 'TileLayer':
                    continue
                if c.get('cellSize', 1) != 1 or c.get('color') or c.get('sortingLayer', 'Background') != 'Default':
                    raise ConvertError('%s: only unit cells drawn on the sorting layer Default become tiles' % name)
                rows = c['rows']
                for r, row in enumerate(rows):
                    for col, ch in enumerate(row):
                        if ch in ' .':
                            continue
                        index = int(ch, 36)
                        frame = c['palette'][index]
                        if frame not in self.frame_ids:
                            raise ConvertError('%s: frame "%s" is in no tile of the tileset' % (name, frame))
                        cell = (whole(hx + col, name), whole(hy + len(rows) - 1 - r, name))
                        drawn[cell] = (frame, c.get('order', 0))
        solid_cells = {(x, y): k for x, y, k in inside}
        for cell, k in solid_cells.items():
            if cell not in drawn:
                if not drawn:
                    raise ConvertError('%s: the box covers cell %s that no tile grid draws' % (name, cell))
                # Drawn like the nearest drawn cell, so the ground shows where it collides.
                near = min(drawn, key=lambda d: (abs(d[0] - cell[0]) + abs(d[1] - cell[1]), -d[1], d[0]))
                drawn[cell] = drawn[near]
            # Where boxes of two kinds overlap, the cell stays with the first
            # painted: it is solid either way.
            if any(other != k and cell in self.solid[other] for other in self.kinds):
                continue
            self.put(self.solid[k], cell, drawn[cell][0], name)
            self.solid_orders.add(drawn[cell][1])
        for cell, (frame, order) in drawn.items():
            if cell in solid_cells:
                continue
            self.put(self.fill.setdefault(phase, {}), cell, frame, name)
            self.fill_orders.add(order)

    @staticmethod
    def phase(obj):
        """The fraction of a unit the object's drawing sits off the grid."""
        px, py = obj.get('position', [0, 0])[:2]
        for holder in [obj] + obj.get('children', []):
            if any(c['type'] == 'TileLayer' for c in holder.get('components', [])):
                hx, hy = holder.get('position', [0, 0])[:2]
                if holder is not obj:
                    hx, hy = px + hx, py + hy
                fx, fy = round(hx - math.floor(hx + 1e-6), 4), round(hy - math.floor(hy + 1e-6), 4)
                return (fx % 1, fy % 1)
        return (0.0, 0.0)

    @staticmethod
    def put(grid, cell, frame, name):
        if grid.get(cell, frame) != frame:
            raise ConvertError('%s: cell %s is drawn as both "%s" and "%s"' % (name, cell, grid[cell], frame))
        grid[cell] = frame


def tiled_value(value, declared):
    """(type, text) of a property value."""
    if declared == 'color' and isinstance(value, list) and len(value) in (3, 4) and \
            all(isinstance(v, (int, float)) and 0 <= v <= 1 for v in value):
        r, g, b, a = (list(value) + [1])[:4]
        return 'color', '#%02x%02x%02x%02x' % tuple(round(v * 255) for v in (a, r, g, b))
    if isinstance(value, bool):
        return 'bool', 'true' if value else 'false'
    if isinstance(value, (int, float)):
        kind = declared or ('int' if isinstance(value, int) else 'float')
        if kind == 'int' and not (isinstance(value, int) or float(value).is_integer()):
            kind = 'float'
        return kind, repr(int(value)) if kind == 'int' else repr(float(value))
    if isinstance(value, str):
        if value.startswith('json:'):
            return 'string', 'json:' + json.dumps(value)
        return 'string', value
    return 'string', 'json:' + json.dumps(value)


class MapWriter:
    def __init__(self, assets, out, tileset, object_types):
        self.assets = assets
        self.out_dir = os.path.dirname(os.path.abspath(out))
        with open(os.path.join(assets, tileset)) as f:
            ts = json.load(f)
        self.tileset = tileset
        self.frame_ids = {}
        for t in ts.get('tiles', []):
            frame = t.get('type') or t.get('class')
            for p in t.get('properties', []):
                if p['name'] == 'frame':
                    frame = p['value']
            if frame:
                self.frame_ids.setdefault(frame, t['id'])
        self.declared = {}
        for ot in object_types:
            self.declared[ot['name']] = {p['name']: p['type'] for p in ot.get('properties', [])}
        self.painter = Painter(self.frame_ids)
        self.objects = []  # (id, template, name, x, y, properties)
        self.next_id = 1

    def rel(self, path):
        return os.path.relpath(os.path.join(self.assets, path), self.out_dir)

    def place(self, inst, base=(0, 0), parent_id=None):
        template = inst['template']
        name = inst.get('name', '')
        if not os.path.exists(os.path.join(self.assets, 'templates', template + '.json')):
            raise ConvertError('%s: no template "%s"' % (name, template))
        known = {'template', 'name', 'tag', 'layer', 'active', 'position', 'rotation', 'scale', 'set', 'children',
                 'comment'}
        for key in inst:
            if key not in known:
                raise ConvertError('%s: unknown key "%s"' % (name, key))
        if inst.get('scale', [1, 1]) != [1, 1]:
            raise ConvertError('%s: a scaled instance has no Tiled form' % name)
        x, y = inst.get('position', [0, 0])[:2]
        x, y = base[0] + x, base[1] + y
        declared = self.declared.get(template, {})
        props = []
        if parent_id is not None:
            props.append(('parent', 'object', str(parent_id)))
        for key in ('tag', 'layer'):
            if key in inst:
                props.append((key, 'string', inst[key]))
        if 'active' in inst:
            props.append(tiled_prop('active', inst['active'], None))
        rot = inst.get('rotation')
        degrees, turned = (rot, False) if isinstance(rot, (int, float)) or rot is None else \
            (rot.get('degrees', 0), rot.get('turned', False))
        if degrees:
            props.append(tiled_prop('rotation', degrees, 'float'))
        if turned:
            props.append(('turned', 'bool', 'true'))
        for comp, fields in inst.get('set', {}).items():
            for field, value in fields.items():
                pname = comp + '.' + field
                if declared.get(pname) == 'object' and isinstance(value, str):
                    props.append((pname, 'object-ref', value))  # an id once every object has one
                else:
                    props.append(tiled_prop(pname, value, declared.get(pname)))
        my_id = self.next_id
        self.next_id += 1
        self.objects.append((my_id, template, name, x, y, props))
        children = inst.get('children', [])
        if children and (degrees or turned):
            raise ConvertError('%s: objects under a rotated or turned instance have no Tiled form' % name)
        for child in children:
            if 'template' not in child:
                raise ConvertError('%s/%s: only template instances can be placed under an instance'
                                   % (name, child.get('name', '?')))
            self.place(child, (x, y), my_id)

    def convert(self, scene):
        for key in scene:
            if key not in ('objects', 'buttons', 'comment'):
                raise ConvertError('the scene key "%s" has no Tiled form' % key)
        for obj in scene['objects']:
            if 'template' in obj:
                self.place(obj)
            elif is_ground(obj):
                self.painter.paint(obj)
            else:
                raise ConvertError('%s: neither a template instance nor ground drawn by tile grids; give it a '
                                   'template' % obj.get('name', '?'))
        self.buttons = scene.get('buttons')

    def layers(self):
        """(name, cells, properties) of each tile layer, bottom first."""
        p = self.painter
        out = []
        for i, (phase, grid) in enumerate(p.fill.items()):
            props = [('collide', 'bool', 'false')]
            if len(p.fill_orders) == 1:
                props.append(('order', 'int', str(next(iter(p.fill_orders)))))
            out.append(('Fill' if i == 0 else 'Fill%d' % (i + 1), grid, props, phase))
        for i, kind in enumerate(p.kinds):
            tag, layer, phase, friction = kind
            props = [('collide', 'bool', 'true')]
            if tag != 'ground':
                props.append(('tag', 'string', tag))
            if layer != 'ground':
                props.append(('physicsLayer', 'string', layer))
            if friction is not None:
                props.append(tiled_prop('friction', friction, 'float'))
            if len(p.solid_orders) == 1:
                props.append(('order', 'int', str(next(iter(p.solid_orders)))))
            out.append(('Ground' if i == 0 else 'Ground%d' % (i + 1), p.solid[kind], props, phase))
        return out

    def resolve_references(self):
        """References to an object placed once at the top become Tiled object
        properties; paths and names used twice stay text, which the game reads
        the same."""
        count = {}
        for _, _, name, _, _, props in self.objects:
            count[name] = count.get(name, 0) + 1
        top = {}
        for oid, _, name, _, _, props in self.objects:
            if count[name] == 1 and not any(p[0] == 'parent' for p in props):
                top[name] = oid
        for i, (oid, template, name, x, y, props) in enumerate(self.objects):
            fixed = []
            for pname, kind, text in props:
                if kind == 'object-ref':
                    kind, text = ('object', str(top[text])) if text in top else ('string', text)
                fixed.append((pname, kind, text))
            self.objects[i] = (oid, template, name, x, y, fixed)

    def write(self, path):
        self.resolve_references()
        layers = self.layers()
        cells = [c for _, grid, _, _ in layers for c in grid]
        # World cell (x, y) is Tiled cell (x, -y - 1).
        tx = [x for x, _ in cells] or [0]
        ty = [-y - 1 for _, y in cells] or [0]
        cx0, cy0 = min(tx) // CHUNK * CHUNK, min(ty) // CHUNK * CHUNK
        cx1, cy1 = (max(tx) // CHUNK + 1) * CHUNK, (max(ty) // CHUNK + 1) * CHUNK
        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
                 'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="1" nextlayerid="%d" '
                 'nextobjectid="%d">' % (cx1 - cx0, cy1 - cy0, TILE, TILE, len(layers) + 2, self.next_id)]
        if self.buttons is not None:
            lines += [' <properties>',
                      '  <property name="buttons" value=%s/>' % quoteattr(json.dumps(self.buttons)),
                      ' </properties>']
        lines.append(' <tileset firstgid="1" source=%s/>' % quoteattr(self.rel(self.tileset)))
        for lid, (name, grid, props, phase) in enumerate(layers, 1):
            shift = ''
            if phase != (0.0, 0.0):
                shift = ' offsetx="%s" offsety="%s"' % (number(phase[0] * TILE), number(-phase[1] * TILE))
            lines.append(' <layer id="%d" name=%s width="%d" height="%d"%s>' % (lid, quoteattr(name), cx1 - cx0,
                                                                                cy1 - cy0, shift))
            lines += properties_xml(props, '  ')
            lines.append('  <data encoding="csv">')
            for cy in range(cy0, cy1, CHUNK):
                for cx in range(cx0, cx1, CHUNK):
                    rows = []
                    for ry in range(cy, cy + CHUNK):
                        rows.append(','.join(str(self.gid(grid, x, -ry - 1)) for x in range(cx, cx + CHUNK)))
                    if all(set(r) <= set('0,') for r in rows):
                        continue
                    lines.append('   <chunk x="%d" y="%d" width="%d" height="%d">' % (cx, cy, CHUNK, CHUNK))
                    lines.append(',\n'.join(rows))
                    lines.append('</chunk>')
            lines.append('  </data>')
            lines.append(' </layer>')
        lines.append(' <objectgroup id="%d" name="Objects">' % (len(layers) + 1))
        for oid, template, name, x, y, props in self.objects:
            tx = os.path.join('tiled', 'templates', template + '.tx')
            if os.path.exists(os.path.join(self.assets, tx)):
                placed = 'template=%s' % quoteattr(self.rel(tx))
            else:
                # A template the kit has no Tiled template for yet: an object
                # of its class, one tile in size, loads the same.
                print('%s: no %s; %s is placed by its class' % (name, tx, template), file=sys.stderr)
                placed = 'type=%s width="%d" height="%d"' % (quoteattr(template), TILE, TILE)
            head = '  <object id="%d" %s name=%s x="%s" y="%s"' % (
                oid, placed, quoteattr(name), number(x * TILE - TILE / 2), number(-y * TILE - TILE))
            if not props:
                lines.append(head + '/>')
                continue
            lines.append(head + '>')
            lines += properties_xml(props, '   ')
            lines.append('  </object>')
        lines.append(' </objectgroup>')
        lines.append('</map>')
        with open(path, 'w') as f:
            f.write('\n'.join(lines) + '\n')

    def gid(self, grid, x, y):
        frame = grid.get((x, y))
        return 0 if frame is None else self.frame_ids[frame] + 1


def tiled_prop(name, value, declared):
    kind, text = tiled_value(value, declared)
    return name, kind, text


def number(v):
    v = round(v, 4)
    return str(int(v)) if float(v).is_integer() else repr(v)


def properties_xml(props, indent):
    out = [indent + '<properties>']
    for name, kind, text in props:
        kind_attr = '' if kind == 'string' else ' type="%s"' % kind
        if '\n' in text:
            raise ConvertError('property %s: values run on one line' % name)
        out.append('%s <property name=%s%s value=%s/>' % (indent, quoteattr(name), kind_attr, quoteattr(text)))
    out.append(indent + '</properties>')
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('scene', help='a scene file, e.g. assets/scenes/level4.json')
    ap.add_argument('out', help='the map to write, e.g. assets/scenes/level4.tmx')
    ap.add_argument('--assets', default=None, help='the assets folder (default: the scene\'s parent folder\'s parent)')
    ap.add_argument('--tileset', default='tilesets/tiles.tsj', help='the tileset the ground is painted from, '
                    'relative to the assets folder (default tilesets/tiles.tsj)')
    args = ap.parse_args()
    assets = args.assets or os.path.dirname(os.path.dirname(os.path.abspath(args.scene)))
    try:
        with open(args.scene) as f:
            scene = json.load(f)
        with open(os.path.join(assets, 'tiled', 'objecttypes.json')) as f:
            object_types = json.load(f)
        writer = MapWriter(assets, args.out, args.tileset, object_types)
        writer.convert(scene)
        writer.write(args.out)
    except (ConvertError, OSError, ValueError, KeyError) as e:
        print('%s: %s' % (args.scene, e), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
