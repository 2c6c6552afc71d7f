#pragma once

#include <string>

#include <nq/fileio/ParserBase.h>

// Readers of four small line-based mesh formats. Each turns a file into vertex positions and
// polygons for its target and closes the surface.

// SMF: "#$vertices n" and "#$faces m" (both positive) mark the file; "v x y z" adds a vertex,
// "f i j k ..." a face, whose corner order is reversed. Indices count from the smallest one
// met, which becomes 1 (so files counting from 0 are read as well).
class nq_SMFParser : public nq_ParserBase {
 public:
  bool read(const std::string& fileName);

 protected:
  const char* className() const override { return "nq_SMFParser"; }
};

// Softimage HRC: the first line begins with "HRCH: Softimage 4D Creative Environment". Each
// "vertices n { ... }" block gives n "position x y z" lines; each "polygons m { ... }" block
// gives m "nodes k { ... }" blocks of k "vertex i" lines (0-based within the mesh). Counts
// must match what follows; other blocks (edges, materials, ...) are skipped.
class nq_HRCParser : public nq_ParserBase {
 public:
  bool read(const std::string& fileName);

 protected:
  const char* className() const override { return "nq_HRCParser"; }
};

// RDS text: the first line begins with "3DC". After "Vrts" each "Posn" line gives a vertex
// (three numbers from its first digit, sign or point on); after "Pgns", "PgSz" gives the
// polygon count and each "Pgon" line lists 0-based indices separated by commas.
class nq_RDSParser : public nq_ParserBase {
 public:
  bool read(const std::string& fileName, bool merge = true);

 protected:
  const char* className() const override { return "nq_RDSParser"; }
};

// SRF surface text: the first line contains "SURF"; "V x y z" lines give vertices until the
// first "F"; then "F" opens a face, "V i ..." lines give its 0-based indices and "E" ends it.
// Blank lines are skipped; any other line prints "Error Code 1" and fails the read.
class nq_SRFParser : public nq_ParserBase {
 public:
  bool read(const std::string& fileName);

 protected:
  const char* className() const override { return "nq_SRFParser"; }
};
