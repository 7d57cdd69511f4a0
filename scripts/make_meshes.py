#!/usr/bin/env python3
"""Writes the small glTF binary models of content/mesh/: skeletons, the skinned and rigid pieces
dressed on them, the monster bodies and a ground plane with two sets of texture coordinates. Each
body mesh is a box per bone it follows. Run it again after changing a model here; the files it
writes are committed."""
import json
import pathlib
import struct

OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "mesh"

# The humanoid skeleton: name, parent, position relative to the parent.
SKELETON = [
    ("Bip01", None, (0, 0.9, 0)),
    ("Bip01 Spine1", "Bip01", (0, 0.18, 0)),
    ("Bip01 Neck", "Bip01 Spine1", (0, 0.4, 0)),
    ("Bip01 Head", "Bip01 Neck", (0, 0.12, 0)),
    ("Bip01 L UpperArm", "Bip01 Spine1", (0.2, 0.35, 0)),
    ("Bip01 L Hand", "Bip01 L UpperArm", (0.45, 0, 0)),
    ("Bip01 R UpperArm", "Bip01 Spine1", (-0.2, 0.35, 0)),
    ("Bip01 R Hand", "Bip01 R UpperArm", (-0.45, 0, 0)),
    ("Bip01 L Thigh", "Bip01", (0.1, -0.05, 0)),
    ("Bip01 L Foot", "Bip01 L Thigh", (0, -0.8, 0)),
    ("Bip01 R Thigh", "Bip01", (-0.1, -0.05, 0)),
    ("Bip01 R Foot", "Bip01 R Thigh", (0, -0.8, 0)),
]
SMALL_SKELETON = [b for b in SKELETON if b[0] in ("Bip01", "Bip01 Spine1", "Bip01 Neck", "Bip01 Head")]
# A cloth chain hanging from the chest, which the humanoid skeleton lacks.
CHEST_CHAIN = [("chain_1", "Bip01 Spine1", (0, 0.1, -0.15)), ("chain_2", "chain_1", (0, -0.3, 0))]


class glb:
    def __init__(self):
        self.g = {"asset": {"version": "2.0"}, "scenes": [{"nodes": []}], "scene": 0, "nodes": [],
                  "meshes": [], "skins": [], "accessors": [], "bufferViews": [], "buffers": []}
        self.bin = bytearray()

    def accessor(self, fmt, values, count, type_, component):
        while len(self.bin) % 4:
            self.bin.append(0)
        data = struct.pack("<" + fmt * len(values), *values)
        self.g["bufferViews"].append({"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)})
        self.bin += data
        a = {"bufferView": len(self.g["bufferViews"]) - 1, "componentType": component, "count": count,
             "type": type_}
        if type_ == "VEC3" and fmt == "f":
            a["min"] = [min(values[i::3]) for i in range(3)]
            a["max"] = [max(values[i::3]) for i in range(3)]
        self.g["accessors"].append(a)
        return len(self.g["accessors"]) - 1

    def node(self, name, parent=None, position=(0, 0, 0)):
        n = {"name": name}
        if any(position):
            n["translation"] = list(position)
        self.g["nodes"].append(n)
        index = len(self.g["nodes"]) - 1
        if parent is None:
            self.g["scenes"][0]["nodes"].append(index)
        else:
            self.g["nodes"][parent].setdefault("children", []).append(index)
        return index

    def skeleton(self, bones):
        ids, world = {}, {}
        for name, parent, pos in bones:
            ids[name] = self.node(name, ids[parent] if parent else None, pos)
            base = world[parent] if parent else (0, 0, 0)
            world[name] = tuple(b + p for b, p in zip(base, pos))
        return ids, world

    def boxes(self, name, centres, size):
        """A box around each centre; returns positions, the box each vertex belongs to, indices."""
        positions, owners, indices = [], [], []
        for k, (cx, cy, cz) in enumerate(centres):
            first = len(positions) // 3
            for dx in (-size, size):
                for dy in (-size, size):
                    for dz in (-size, size):
                        positions += [cx + dx, cy + dy, cz + dz]
                        owners.append(k)
            for a, b, c in ((0, 1, 3), (0, 3, 2), (4, 6, 7), (4, 7, 5), (0, 4, 5), (0, 5, 1),
                            (2, 3, 7), (2, 7, 6), (0, 2, 6), (0, 6, 4), (1, 5, 7), (1, 7, 3)):
                indices += [first + a, first + b, first + c]
        return positions, owners, indices

    def mesh(self, name, centres, size, skinned):
        positions, owners, indices = self.boxes(name, centres, size)
        count = len(owners)
        attributes = {"POSITION": self.accessor("f", positions, count, "VEC3", 5126)}
        if skinned:
            joints = [v for o in owners for v in (o, 0, 0, 0)]
            weights = [v for o in owners for v in (1.0, 0.0, 0.0, 0.0)]
            attributes["JOINTS_0"] = self.accessor("B", joints, count, "VEC4", 5121)
            attributes["WEIGHTS_0"] = self.accessor("f", weights, count, "VEC4", 5126)
        prim = {"attributes": attributes, "indices": self.accessor("H", indices, len(indices), "SCALAR", 5123)}
        self.g["meshes"].append({"name": name, "primitives": [prim]})
        return len(self.g["meshes"]) - 1

    def skinned(self, node_name, ids, world, joints, size=0.08):
        mesh = self.mesh(node_name, [world[j] for j in joints], size, True)
        binds = []
        for j in joints:
            x, y, z = world[j]
            binds += [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1]
        inverse = self.accessor("f", binds, len(joints), "MAT4", 5126)
        self.g["skins"].append({"joints": [ids[j] for j in joints], "skeleton": ids[joints[0]],
                                "inverseBindMatrices": inverse})
        n = self.node(node_name)
        self.g["nodes"][n].update(mesh=mesh, skin=len(self.g["skins"]) - 1)

    def rigid(self, node_name, centres, size):
        n = self.node(node_name)
        self.g["nodes"][n]["mesh"] = self.mesh(node_name, centres, size, False)

    def plane(self, node_name, half):
        """A square on the ground, its two texture-coordinate sets alike."""
        positions = [-half, 0, -half, half, 0, -half, half, 0, half, -half, 0, half]
        uvs = [0, 0, 1, 0, 1, 1, 0, 1]
        attributes = {"POSITION": self.accessor("f", positions, 4, "VEC3", 5126),
                      "TEXCOORD_0": self.accessor("f", uvs, 4, "VEC2", 5126),
                      "TEXCOORD_1": self.accessor("f", uvs, 4, "VEC2", 5126)}
        prim = {"attributes": attributes, "indices": self.accessor("H", [0, 2, 1, 0, 3, 2], 6, "SCALAR", 5123)}
        self.g["meshes"].append({"name": node_name, "primitives": [prim]})
        n = self.node(node_name)
        self.g["nodes"][n]["mesh"] = len(self.g["meshes"]) - 1

    def write(self, path):
        while len(self.bin) % 4:
            self.bin.append(0)
        self.g["buffers"] = [{"byteLength": len(self.bin)}]
        if not self.g["skins"]:
            del self.g["skins"]
        text = json.dumps(self.g, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(self.bin), 0x004E4942)
        body += self.bin
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body)


def skinned_model(path, bones, node_name, joints, size=0.08):
    m = glb()
    ids, world = m.skeleton(bones)
    m.skinned(node_name, ids, world, joints, size)
    m.write(OUT / path)


def rigid_model(path, node_name, centres, size):
    m = glb()
    m.rigid(node_name, centres, size)
    m.write(OUT / path)


def plane_model(path, node_name, half):
    m = glb()
    m.plane(node_name, half)
    m.write(OUT / path)


skinned_model("hero.glb", SKELETON, "hero_skin", ["Bip01 Head", "Bip01 L Hand", "Bip01 R Hand"], 0.06)
skinned_model("monster.glb", SMALL_SKELETON, "monster_body", ["Bip01", "Bip01 Spine1", "Bip01 Head"], 0.2)
skinned_model("part/head.glb", SKELETON, "head_mesh", ["Bip01 Head"], 0.14)
skinned_model("part/shoulder.glb", SKELETON, "shoulder_mesh", ["Bip01 L UpperArm", "Bip01 R UpperArm"], 0.1)
skinned_model("part/glov.glb", SKELETON, "glov_mesh", ["Bip01 L Hand", "Bip01 R Hand"], 0.07)
skinned_model("part/body.glb", SKELETON, "body_mesh", ["Bip01", "Bip01 Spine1", "Bip01 L Thigh", "Bip01 R Thigh"], 0.2)
skinned_model("part/shoe.glb", SKELETON, "shoe_mesh", ["Bip01 L Foot", "Bip01 R Foot"], 0.08)
skinned_model("part/cape.glb", SMALL_SKELETON, "mantle_mesh", ["Bip01 Spine1"], 0.25)
skinned_model("part/coat.glb", SMALL_SKELETON + CHEST_CHAIN, "cloak_mesh", ["Bip01 Spine1", "chain_1", "chain_2"], 0.15)
rigid_model("part/sword.glb", "blade", [(0, 0, 0.3), (0, 0, 0.6)], 0.04)
rigid_model("part/clasp.glb", "clasp", [(0, 0, 0.1)], 0.03)
plane_model("plane.glb", "plane_mesh", 1.0)
