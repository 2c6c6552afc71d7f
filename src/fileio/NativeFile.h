#pragma once

#include <cstdio>
#include <string>

#include <nq/fileio/ParserBase.h>

class nq_DataBase;
class nq_Palette;

// The toolkit's own data file: a topology store saved element by element, every link and ID
// kept, in a text form (mode 0) and a binary form (mode 1) of the same content, or a palette
// (the palette block). The file-name forms write and expect the header (the "$NQ_DATA_FILE$"
// line and the version line in text, the magic number and version in binary); the handle
// forms write or read the body alone.
//
// Text positions, sizes and widths are written with all 17 significant digits, so a text file
// loses nothing either.
constexpr int NQ_DATA_TEXT = 0;
constexpr int NQ_DATA_BINARY = 1;
constexpr int NQ_DATA_NEITHER = 2;
constexpr int NQ_DATA_MAGIC = 0x0556B00B;

class nq_FileOutput : public nq_ParserBase {
 public:
  void setDataBase(const nq_DataBase* store) { store_ = store; }
  void setPalette(const nq_Palette* palette) { palette_ = palette; }
  // 1: vertex records carry the draw size, edge records the draw width.
  void setSizeFlag(int flag) { sizeFlag_ = flag != 0; }

  // False when there is no store, the mode is neither 0 nor 1, or the file cannot be written.
  bool write(const std::string& fileName, int mode);
  bool write(std::FILE* file, int mode);
  // The palette block (with the header in the file-name form).
  bool writePalette(const std::string& fileName, int mode);
  bool writePalette(std::FILE* file, int mode);

 private:
  bool writeText(std::FILE* out) const;
  bool writeBinary(std::FILE* out) const;

  const nq_DataBase* store_ = nullptr;
  const nq_Palette* palette_ = nullptr;
  bool sizeFlag_ = true;
};

// Reads what nq_FileOutput wrote. Nothing in the store changes unless the whole file is good:
// the records are read and checked first (every count against what the file can hold, every
// ID and link against the counts, the free lists against the slots), then the store is sized
// and filled. Record failures are reported from "GetElem" with the codes 1 "vTag Error",
// 2 "VertexData Error", 3 "hTag Error", 4 "HalfData Error", 5 "eTag Error", 6 "EdgeData
// Error", 7 "lTag Error", 8 "LoopData Error" and 9 "Count Error" (a negative count, or more
// records than the file can hold); a file that is neither form, or whose header is broken, is
// reported from "read" with 1 "Format Error."; broken free lists fail without a report.
class nq_FileInput : public nq_ParserBase {
 public:
  void setDataBase(nq_DataBase* store) { store_ = store; }
  void setPalette(nq_Palette* palette) { palette_ = palette; }
  // Must match a binary file; a text file with sizes is also read with the flag off.
  void setSizeFlag(int flag) { sizeFlag_ = flag != 0; }

  bool read(const std::string& fileName);
  bool read(std::FILE* file, int mode);
  bool readPalette(const std::string& fileName);
  bool readPalette(std::FILE* file, int mode);

  // NQ_DATA_TEXT, NQ_DATA_BINARY or NQ_DATA_NEITHER (also for a file that cannot be opened).
  static int detectFormat(const std::string& fileName);

 protected:
  const char* className() const override { return "nq_FileInput"; }

 private:
  // Opens the file in its form and reads the header; null (reported) when that fails.
  nq_FilePtr openWithHeader(const std::string& fileName, int& mode);

  nq_DataBase* store_ = nullptr;
  nq_Palette* palette_ = nullptr;
  bool sizeFlag_ = true;
};
