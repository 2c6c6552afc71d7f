#include <nq/fileio/STLParser.h>
#include <nq/fileio/SimpleParsers.h>
#include <nq/shape/IndexFaceSet.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FileTestUtil.h"
#include "support/ErrorCapture.h"

namespace {

using Reader = std::function<bool(nq_IndexFaceSet&, const std::string&)>;

struct Format {
  const char* name;
  const char* className;
  Reader read;
  std::string valid;  // a small good file
};

std::vector<Format> formats() {
  return {
      {"stl", "nq_STLParser", [](nq_IndexFaceSet& m, const std::string& f) { return m.readSTLFile(f); },
       "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 1 1 0\nendloop\n"
       "endfacet\nendsolid s\n"},
      {"dxf", "nq_DXFParser", [](nq_IndexFaceSet& m, const std::string& f) { return m.readDXFFile(f); },
       "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n"
       "32\n0\n0\nENDSEC\n0\nEOF\n"},
      {"wrl", "nq_VRMLParser", [](nq_IndexFaceSet& m, const std::string& f) { return m.readVRMLFile(f); },
       "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, "
       "1 1 0 ] } coordIndex [ 0, 1, 2, -1 ] } }\n"},
      {"smf", "nq_SMFParser", [](nq_IndexFaceSet& m, const std::string& f) { return m.readSMFFile(f); },
       "#$vertices 3\n#$faces 1\nv 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n"},
      {"hrc", "nq_HRCParser", [](nq_IndexFaceSet& m, const std::string& f) { return m.readHRCFile(f); },
       "HRCH: Softimage 4D Creative Environment v3.00\nmesh\n{\nvertices 3\n{\n[0] position 0 0 0\n"
       "[1] position 1 0 0\n[2] position 1 1 0\n}\npolygons 1\n{\n[0] nodes 3\n{\n[0] vertex 0\n"
       "[1] vertex 1\n[2] vertex 2\n}\n}\n}\n"},
      {"rds", "nq_RDSParser", [](nq_IndexFaceSet& m, const std::string& f) { return m.readRDSFile(f); },
       "3DC\nVrts\nPosn 0 0 0\nPosn 1 0 0\nPosn 1 1 0\nPgns\nPgSz 1\nPgon 0,1,2\n"},
      {"srf", "nq_SRFParser", [](nq_IndexFaceSet& m, const std::string& f) { return m.readSRFFile(f); },
       "SURF\nV 0 0 0\nV 1 0 0\nV 1 1 0\nF\nV 0 1 2\nE\n"},
  };
}

// Replaces the first occurrence of `from` in the format's good file.
std::string variant(const std::string& valid, const std::string& from, const std::string& to) {
  std::string out = valid;
  const std::size_t at = out.find(from);
  if (at != std::string::npos) out.replace(at, from.size(), to);
  return out;
}

// Expects a failed read that left the mesh unbuilt, with one report from the reader (SRF's
// unknown lines print a message of their own instead).
void expectCleanFailure(const Format& f, const std::string& path, ErrorCapture& capture,
                        const std::string& what) {
  nq_IndexFaceSet m;
  EXPECT_FALSE(f.read(m, path)) << f.name << ": " << what;
  EXPECT_EQ(m.getFaceSize(), 0) << f.name << ": " << what;
  EXPECT_EQ(m.getPaletteSize(), 0) << f.name << ": " << what;
  EXPECT_EQ(capture.count(), 1u) << f.name << ": " << what << "\n" << capture.texts();
  if (capture.count() == 1 && capture.last().message != "Error Code 1") {
    EXPECT_EQ(capture.last().className, f.className) << what;
    EXPECT_EQ(capture.last().functionName, "read") << what;
  }
  capture.clear();
}

TEST(ReaderBadInput, GoodFilesReadAndBadOnesFailCleanly) {
  TempFolder dir;
  ErrorCapture capture;
  std::string garbage;
  for (int i = 0; i < 3000; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) % 256));
  for (const Format& f : formats()) {
    const std::string ext = std::string(".") + f.name;
    nq_IndexFaceSet good;
    ASSERT_TRUE(f.read(good, dir.write(std::string("good") + ext, f.valid))) << f.name << capture.texts();
    EXPECT_EQ(good.getFaceSize(), 1) << f.name;
    expectCleanFailure(f, dir.write("empty" + ext, ""), capture, "empty file");
    expectCleanFailure(f, dir.path(), capture, "a directory");
    expectCleanFailure(f, dir.file("missing" + ext), capture, "missing file");
    expectCleanFailure(f, dir.write("garbage" + ext, garbage), capture, "binary garbage");
  }
}

TEST(ReaderBadInput, IndicesNumbersAndCountsFromTheFileAreChecked) {
  TempFolder dir;
  ErrorCapture capture;
  struct Case {
    const char* format;
    const char* from;
    const char* to;
    const char* what;
  } cases[] = {
      {"stl", "vertex 1 0 0", "vertex 1 nan 0", "NaN"},
      {"stl", "vertex 1 0 0", "vertex 1 inf 0", "infinity"},
      {"stl", "vertex 1 0 0", "vertex 1 1e999 0", "huge number"},
      {"stl", "vertex 1 0 0", "vertex 1 0", "missing coordinate"},
      {"stl", "endloop", "outer loop", "second outer"},
      {"stl", "endloop\nendfacet\nendsolid s\n", "", "cut inside a facet"},
      {"stl", "vertex 1 1 0\n", "", "two corners"},
      {"dxf", "22\n1\n", "22\n1e400\n", "huge number"},
      {"dxf", "12\n1\n22\n1\n32\n0\n", "", "two corners"},
      {"dxf", "21\n0\n", "21\nx\n", "not a number"},
      {"dxf", "0\nENDSEC\n0\nEOF\n", "0", "cut after a code"},
      {"wrl", "0, 1, 2, -1", "0, 1, 3, -1", "index past the points"},
      {"wrl", "0, 1, 2, -1", "0, -2, 1, -1", "negative index"},
      {"wrl", "0, 1, 2, -1", "0, 1, -1", "two corners"},
      {"wrl", "1 1 0 ]", "1 1 ]", "points not in triples"},
      {"wrl", "1 1 0 ]", "1 nan 0 ]", "NaN"},
      {"wrl", "-1 ] } }", "-1 ] }", "unbalanced braces"},
      {"wrl", "#VRML V2.0", "#VRML V1.0", "version 1"},
      {"smf", "f 1 2 3", "f 1 2 4", "index past the vertices"},
      {"smf", "f 1 2 3", "f 1 2 x", "not an index"},
      {"smf", "v 1 1 0", "v 1 1 inf", "infinity"},
      {"smf", "#$faces 1", "#$faces 0", "no face count"},
      {"hrc", "[2] vertex 2", "[2] vertex 3", "index past the mesh"},
      {"hrc", "[2] vertex 2", "[2] vertex -1", "negative index"},
      {"hrc", "nodes 3", "nodes 4", "lying corner count"},
      {"hrc", "polygons 1", "polygons 2000000000", "lying polygon count"},
      {"hrc", "}\n}\n}\n", "}\n", "cut inside the mesh"},
      {"rds", "Pgon 0,1,2", "Pgon 0,1,3", "index past the vertices"},
      {"rds", "Pgon 0,1,2", "Pgon 0,-1,2", "negative index"},
      {"rds", "Posn 1 1 0", "Posn 1 1", "missing coordinate"},
      {"srf", "V 0 1 2", "V 0 1 3", "index past the vertices"},
      {"srf", "V 0 1 2", "V 0 -1 2", "negative index"},
      {"srf", "E\n", "", "face not ended"},
  };
  for (const Case& c : cases) {
    for (const Format& f : formats()) {
      if (std::string(f.name) != c.format) continue;
      const std::string bad = variant(f.valid, c.from, c.to);
      ASSERT_NE(bad, f.valid) << c.format << ": " << c.what;
      expectCleanFailure(f, dir.write(std::string("bad.") + f.name, bad), capture, c.what);
    }
  }
}

// Every cut of every good file either reads (when only trailing matter was lost) or fails
// cleanly; nothing crashes or hangs.
TEST(ReaderBadInput, EveryTruncationIsSafe) {
  TempFolder dir;
  ErrorCapture capture;
  for (const Format& f : formats()) {
    for (std::size_t cut = 0; cut < f.valid.size(); ++cut) {
      const std::string path = dir.write(std::string("cut.") + f.name, f.valid.substr(0, cut));
      nq_IndexFaceSet m;
      if (!f.read(m, path)) {
        EXPECT_EQ(m.getFaceSize(), 0) << f.name << " cut at " << cut;
        EXPECT_EQ(capture.count(), 1u) << f.name << " cut at " << cut;
      }
      capture.clear();
    }
  }
}

TEST(ReaderBadInput, AReaderWithoutTargetFails) {
  ErrorCapture capture;
  nq_STLParser stl;
  EXPECT_FALSE(stl.read("any.stl"));
  EXPECT_REPORT(capture, "nq_STLParser", "read", 1, "No Target.");
  nq_SRFParser srf;
  EXPECT_FALSE(srf.read("any.srf"));
  EXPECT_REPORT(capture, "nq_SRFParser", "read", 1, "No Target.");
}

TEST(ReaderBadInput, AFailedReadKeepsThePreviousMesh) {
  TempFolder dir;
  ErrorCapture capture;
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeBlock(1, 1, 1));
  EXPECT_FALSE(m.readSTLFile(dir.write("bad.stl", "solid\nouter loop\nvertex 0 0 0\n")));
  EXPECT_EQ(m.getFaceSize(), 6);
  EXPECT_EQ(m.getFaceType(), NQ_IF_QUADS);
}

}  // namespace
