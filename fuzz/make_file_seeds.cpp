// Writes the seed corpora of the file, text and topology fuzz targets: files from our own
// writers (native data file, palette, STL, DXF, VRML, MQO), small hand-made files in the forms
// other programs write, text in each encoding, and topology programs.
// Usage: nq_fuzz_make_file_seeds <corpus folder>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <nq/appearance/Material.h>
#include <nq/appearance/Palette.h>
#include <nq/fileio/NativeFile.h>
#include <nq/image/StrConverter.h>
#include <nq/shape/IndexFaceSet.h>
#include <nq/solid/Operation.h>
#include "../tests/solid/SolidTestUtil.h"

namespace {

std::string corpus;
const std::string scratch = "nq_fuzz_seed.tmp";

void save(const std::string& target, const std::string& name, const std::string& bytes) {
  const std::string path = corpus + "/" + target + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// What a writer left in the scratch file (which is then removed).
std::string written(bool ok) {
  if (!ok) {
    std::fprintf(stderr, "a writer failed\n");
    std::exit(1);
  }
  std::string out;
  std::FILE* file = std::fopen(scratch.c_str(), "rb");
  if (file == nullptr) std::exit(1);
  int c;
  while ((c = std::fgetc(file)) != EOF) out.push_back(static_cast<char>(c));
  std::fclose(file);
  std::remove(scratch.c_str());
  return out;
}

nq_Material material(double r, double g, double b) {
  nq_Material m;
  m.setDiffuse(r, g, b);
  m.setAlpha(0.5);
  m.setShininess(20.0);
  return m;
}

void nativeSeeds() {
  TestSolid solid;
  makePolygon(solid, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  nq_Vertex* lone = solid.makeVertex({5, 5, 5});
  nq_Loop* triangle = makePolygon(solid, {{0.1, 0.2, 0.3}, {2, 2, 3}, {-4.25, 5, 6}});
  solid.makeLoop(triangle->getOneHalf()->getMate());  // both sides: a closed double face
  solid.DeleteVertex(lone);
  solid.GetVData(1)->setDrawSize(2.5);
  solid.GetEData(1)->setDrawWidth(1.5);
  solid.GetLData(1)->setMaterialID(1);
  nq_Palette palette;
  palette.pushPalette(material(1, 0, 0));
  palette.pushPalette(material(0, 0.5, 1));
  palette.setColorID(1);
  for (int mode : {NQ_DATA_TEXT, NQ_DATA_BINARY}) {
    nq_FileOutput out;
    out.setDataBase(&solid.db);
    out.setPalette(&palette);
    const std::string store = written(out.write(scratch, mode));
    const std::string colours = written(out.writePalette(scratch, mode));
    if (mode == NQ_DATA_TEXT) {
      save("fileio_native_text", "store.txt", store);
      save("fileio_native_text", "palette.txt", colours);
    } else {
      // The binary target writes the 16-byte header itself.
      save("fileio_native_binary", "store.bin", store.substr(16));
      save("fileio_native_binary", "palette.bin", colours.substr(16));
      save("fileio_native_text", "store.bin", store);
    }
  }
  nq_FileOutput out;
  TestSolid empty;
  out.setDataBase(&empty.db);
  out.setSizeFlag(0);
  save("fileio_native_text", "empty-nosize.txt", written(out.write(scratch, NQ_DATA_TEXT)));
}

std::string binarySTL(const std::string& header, const std::vector<std::vector<float>>& facets) {
  std::string out(80, ' ');
  std::memcpy(out.data(), header.data(), header.size());
  const std::uint32_t count = static_cast<std::uint32_t>(facets.size());
  out.append(reinterpret_cast<const char*>(&count), 4);
  for (const std::vector<float>& f : facets) {
    out.append(12, '\0');
    out.append(reinterpret_cast<const char*>(f.data()), 36);
    out.append(2, '\0');
  }
  return out;
}

void meshSeeds() {
  nq_IndexFaceSet block, sphere;
  block.makeBlock(1, 2, 3);
  sphere.makeSphere(2, 2.0);
  for (int f = 0; f < sphere.getFaceSize(); ++f) sphere.setElemMaterialID(f, f % 2);
  sphere.pushPalette(material(1, 0, 0));
  sphere.pushPalette(material(0, 1, 0));
  const nq_Material red = material(1, 0, 0);
  save("fileio_stl_text", "block.stl", written(block.writeSTLFile(scratch)));
  save("fileio_dxf", "block.dxf", written(block.writeDXFFile(scratch)));
  save("fileio_dxf", "sphere-three.dxf", written(sphere.writeDXFFile(scratch, true)));
  save("fileio_vrml", "block.wrl", written(block.writeVRMLFile(scratch, &red, true)));
  save("fileio_vrml", "animated.wrl",
       written(block.writeVRMLFile(scratch, {0.0, 1.0}, {nq_Vector(0, 0, 0), nq_Vector(1, 2, 3)})));
  const std::string mqo = written(sphere.writeMQOFile(scratch));
  save("fileio_mqo_file", "sphere.mqo", mqo);
  save("fileio_mqo_data", "sphere.mqo", mqo);
  save("fileio_stl_binary", "two.stl",
       binarySTL("solid binary export", {{0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 0, 0, 1, 1, 0, 0, 1, 0}}));
  save("fileio_stl_binary", "one-odd.stl", "\x01" + binarySTL("exported", {{0, 0, 0, 1, 0, 0, 0, 0, 1}}).substr(1));
}

void handMadeSeeds() {
  save("fileio_smf", "zero-based.smf",
       "#$SMF 1.0\n#$vertices 4\n#$faces 2\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 0 1 2\n  f 0 2 3\n");
  save("fileio_smf", "quad.smf", "#$vertices 4\r\n#$faces 1\r\nv 0 0 0\r\nv 1 0 0\r\nv 1 1 0\r\nv 0 1 0\r\nf 1 2 3 4\r\n");
  save("fileio_hrc", "mesh.hrc",
       "HRCH: Softimage 4D Creative Environment v3.00\n\n"
       "model\n{\n  name \"tri\"\n  mesh\n  {\n    flag ( PROCESS )\n"
       "    vertices 4\n    {\n      [0] position 0.0 0.0 0.0\n      [1] position 1.0 0.0 0.0\n"
       "      [2] position 1.0 1.0 0.0\n      [3] position 0.0 1.0 0.0\n    }\n"
       "    polygons 2\n    {\n"
       "      [0] nodes 3\n      {\n        [0] vertex 0\n            normal 0 0 1\n"
       "        [1] vertex 1\n        [2] vertex 2\n      }\n"
       "      [1] nodes 4\n      {\n        [0] vertex 0\n        [1] vertex 1\n"
       "        [2] vertex 2\n        [3] vertex 3\n      }\n    }\n"
       "    edges 1\n    {\n      [0] vertices 0 1\n    }\n  }\n}\n");
  save("fileio_rds", "blocks.rds",
       "3DC RDS\nVrts\n vmda\n VerS\n Posn 0 0 0\n Posn 1,0,0\n Posn (1, 1, 0)\n Posn 0 1 0\n"
       " Posn 0 0 0\nPgns\n PgSz 3\n Pgon 0,1,2\n Pgon 4, 2, 3\n Pgon 0,1,2,3\n");
  save("fileio_srf", "faces.srf",
       "SURF\nV 0 0 0\nV 1 0 0\nV 1 1 0\nV 0 1 0\n\nF\nV 0 1 2\nE\nF\nV 0\nV 2 3\nE\nF\nV 0 1 2 3\nE\n");
  save("fileio_bvh", "arm.bvh",
       "HIERARCHY\nROOT Hips\n{\n  OFFSET 1 2 3\n"
       "  CHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation\n"
       "  JOINT Chest\n  {\n    OFFSET 0 5 0\n    CHANNELS 3 Zrotation Xrotation Yrotation\n"
       "    End Site\n    {\n      OFFSET 0 9 9\n    }\n  }\n"
       "  JOINT Leg\n  {\n    OFFSET 0 -5 0\n    CHANNELS 3 Xrotation Yrotation Zrotation\n"
       "    JOINT Site\n    {\n      OFFSET 0 -4 0\n    }\n  }\n}\n"
       "MOTION\nFrames: 3\nFrame Time: 0.05\n"
       "10 20 30 0 0 0 0 0 0 1 2 3\n11 21 31 0 0 90 0 0 0 4 5 6\n12 22 32 0 0 0 30 40 50 7 8 9\n");
  save("fileio_bvh", "crlf-no-time.bvh",
       "HIERARCHY\r\nROOT\tHips\r\n{\r\n\tOFFSET 0 0 0\r\n\tCHANNELS 3 Xposition Yposition Zposition\r\n"
       "\tEnd Site\r\n\t{\r\n\t\tOFFSET 0 1 0\r\n\t}\r\n}\r\nMOTION\r\nFrames:\t2\r\n0 0 0\r\n1 1 1\r\n");
  save("fileio_d3dx", "rigid.x",
       "xof 0303txt 0032\n"
       "Frame Body {\n  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 5,0,0,1;; }\n"
       "  Mesh { 4; 0;0;0;, 1;0;0;, 0;1;0;, 1;1;0;; 2; 3; 0,1,2;, 4; 0,1,3,2;;\n"
       "    MeshTextureCoords { 4; 0;0;, 1;0;, 0;1;, 1;1;; }\n"
       "    MeshMaterialList { 2; 2; 0, 1;; }\n  }\n}\n"
       "AnimationSet {\n  Animation { { Body }\n"
       "    AnimationKey { 2; 2; 0;3;5,0,0;;, 10;3;5,10,0;;; }\n"
       "    AnimationKey { 0; 2; 0;4;1,0,0,0;;, 10;4;0,0,1,0;;; }\n  }\n}\n");
  save("fileio_mqo_data", "exporter.mqo",
       "Metasequoia Document\r\nFormat Text Ver 1.0\r\n\r\n"
       "Scene {\r\n\tpos 0 0 1500\r\n\tdirlights 1 {\r\n\t\tlight {\r\n\t\t\tdir 0 1 0\r\n\t\t}\r\n\t}\r\n}\r\n"
       "Material 2 {\r\n\t\"red mat\" shader(3) col(1.000 0.000 0.000 0.500) dif(0.800) amb(0.500) "
       "emi(0.100) spc(0.200) power(30.00) tex(\"a.png\")\r\n\t\"blue\" col(0.000 0.000 1.000 1.000)\r\n}\r\n"
       "Object \"body\" {\r\n\tdepth 0\r\n\tvertexattr {\r\n\t\tuid {\r\n\t\t\t1\r\n\t\t}\r\n\t}\r\n"
       "\tvertex 6 {\r\n\t\t0.0000 0.0000 0.0000\r\n\t\t1.0000 0.0000 0.0000\r\n"
       "\t\t1.0000 1.0000 0.0000\r\n\t\t0.0000 1.0000 0.0000\r\n\t\t7.0000 7.0000 7.0000\r\n"
       "\t\t2.0000 0.0000 -1.5E0\r\n\t}\r\n\tface 3 {\r\n"
       "\t\t4 V(0 1 2 3) M(0) UV(0 0 1 0 1 1 0 1)\r\n\t\t3 V(1 5 2) M(1) UV(0.5 0 0.5 0.5 1 1)\r\n"
       "\t\t2 V(0 5)\r\n\t}\r\n}\r\nEof\r\n");
}

void textSeeds() {
  // "Japanese text, ｶﾅ, ～ and ①" with a line break, in UTF-8 first.
  const std::string utf8 =
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E text,\r\n\xEF\xBD\xB6\xEF\xBE\x85 \xEF\xBD\x9E \xE2\x91\xA0\n";
  nq_StrConverter converter;
  std::string sjis, utf16;
  converter.convert(nq_StrConverter::UTF8_TO_SJIS, utf8.data(), utf8.size(), sjis);
  converter.convert(nq_StrConverter::UTF8_TO_UTF16, utf8.data(), utf8.size(), utf16);
  save("image_text_utf8", "japanese.txt", utf8);
  save("image_text_utf8", "overlong-and-cut.txt", "a\xC0\xAF b\xF0\x9F\x98\x80 c\xE6\x97");
  save("image_text_sjis", "japanese.txt", sjis);
  save("image_text_utf16", "japanese-le.txt", "\xFF\xFE" + utf16);
  std::string big = "\xFE\xFF";
  for (std::size_t i = 0; i + 1 < utf16.size(); i += 2) big += {utf16[i + 1], utf16[i]};
  save("image_text_utf16", "japanese-be-surrogates.txt", big + std::string("\x3D\xD8\x00\xDE\x00\xD8", 6));
  // EUC-JP: kanji, half-width kana (SS2) and a JIS X 0212 character (SS3).
  save("image_text_euc", "japanese.txt", "\xC6\xFC\xCB\xDC\xB8\xEC text\n\x8E\xB6\x8E\xC5 \x8F\xB0\xA1\n");
  // JIS: JIS X 0208, ASCII, JIS X 0201 kana by escape and by shift-out, JIS X 0212, Roman.
  save("image_text_jis", "japanese.txt",
       "\x1B$B\x46\x7C\x4B\x5C\x38\x6C\x1B(B text\r\n\x1B(I\x36\x45\x1B(B \x0E\x36\x45\x0F "
       "\x1B$(D\x30\x21\x1B(J\\~\x1B(B\n");
  const std::string mixed = utf8 + sjis;
  save("image_text_file", "utf8-then-sjis.txt", mixed);
  save("image_text_file", "utf16-bom.txt", "\xFF\xFE" + utf16);
}

// Topology programs (see solid_operations.cpp): polygons, loop and edge splits, unions, undo
// and redo; then a few random ones.
void programSeeds() {
  const std::vector<unsigned char> build = {
      19, 1, 128, 128, 128,           // a square
      19, 3, 160, 128, 140,           // a hexagon
      14, 0, 2, 1,                    // split the first loop by an edge
      16, 3, 1,                       // split an edge at its midpoint
      17, 7,                          // unite the edges at a vertex
      15, 4, 255,                     // unite two loops
      240, 240, 248, 248, 248,        // undo twice, redo
      2, 5, 130, 131, 132,            // move a vertex
      0, 100, 100, 100, 200,          // a vertex under identifier 9 (refused: never issued)
      3, 8, 9, 255, 255, 255,         // a wire edge
      18, 254, 255, 240, 248};        // negate, tessellation off and on, undo, redo
  save("solid_operations", "build.bin", std::string(build.begin(), build.end()));
  std::mt19937 random(7);
  for (int i = 0; i < 4; ++i) {
    std::string program;
    for (int b = 0; b < 300; ++b) program.push_back(static_cast<char>(random() % 256));
    save("solid_operations", "random" + std::to_string(i) + ".bin", program);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  corpus = argv[1];
  nativeSeeds();
  meshSeeds();
  handMadeSeeds();
  textSeeds();
  programSeeds();
  return 0;
}
