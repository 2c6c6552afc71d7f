#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class nq_MeshLists;
class nq_ParserData;

// Closes a C file when its owner goes.
struct nq_FileCloser {
  void operator()(std::FILE* file) const {
    if (file) std::fclose(file);
  }
};
using nq_FilePtr = std::unique_ptr<std::FILE, nq_FileCloser>;

// Base of every file reader (and of the native file writer): the target shape, the comment
// markers, and the text and binary utilities the readers share.
//
// Lines. getLine reads at most NQ_MAX_LINE characters; the rest of a longer line comes back
// as the next line(s). The line ending (LF, CR LF or a lone CR before LF) is not part of the
// line. A file whose last line has no line end still yields that line.
//
// Words. A word ends at a blank, tab, CR, LF or comma, or at one of the caller's extra
// delimiters; an extra delimiter standing first is a word of its own ("{" in "{a").
//
// Numbers. toInt, toFloat and toDouble convert the leading number of a text as the C
// conversions do (leading blanks skipped, the rest ignored, 0 when there is no number). The
// readers use the strict forms (takeInt, takeDouble), which say whether a number was there,
// reject values out of range and, for reals, NaN and infinities.
//
// Binary. Arrays of 32-bit integers and 64-bit doubles move in the machine's byte order; each
// call says whether the whole count was transferred. The byte-order reversals work in place.
//
// Reports. Readers report their failures with their own class name, the function "read" and
// these codes (see reportError):
//   1 "No Target."         no target shape was set
//   2 "File Open Error."   the file cannot be opened, or is not a regular file
//   3 "Format Error."      the file is not of the reader's format
//   4 "Data Error."        a record is malformed, a number or index out of range, a block cut off
//   5 "Size Error."        the file asks for more memory than nq_GetAllocationLimit allows
//   6 "Build Error."       the target rejected the polygon data
class nq_ParserBase {
 public:
  static constexpr std::size_t NQ_MAX_LINE = 65535;

  enum ErrorCode {
    NO_TARGET = 1,
    FILE_OPEN_ERROR = 2,
    FORMAT_ERROR = 3,
    DATA_ERROR = 4,
    SIZE_ERROR = 5,
    BUILD_ERROR = 6
  };

  nq_ParserBase() = default;
  virtual ~nq_ParserBase();
  nq_ParserBase(const nq_ParserBase&) = delete;
  nq_ParserBase& operator=(const nq_ParserBase&) = delete;

  // Not owned; null means no target, and every reader then fails.
  void setTarget(nq_ParserData* target) { target_ = target; }
  nq_ParserData* getTarget() const { return target_; }

  // --- Comments ----------------------------------------------------------------------------
  // Adds a marker unless it is already there (an empty marker is ignored).
  void addCommentMarker(const std::string& marker);
  const std::vector<std::string>& getCommentMarkers() const { return commentMarkers_; }
  // Cuts the text at the first of the comment markers found in it.
  void removeComments(std::string& text) const;

  // --- Lines ---------------------------------------------------------------------------------
  // Replaces `line` with the next line of `file`; false at the end of the file (line empty).
  static bool getLine(std::FILE* file, std::string& line);
  // Reads the next line, cuts its comments and appends the rest to `text`; false at the end.
  bool getLineNoComment(std::FILE* file, std::string& text) const;

  // --- Words ---------------------------------------------------------------------------------
  // Takes the first word off `text` (the word and everything before it are removed); empty
  // when only delimiters are left. Costs the length of the text: for long texts use the
  // string_view form, which only moves the view.
  static std::string popWord(std::string& text, const std::string& extraDelimiters = "");
  static std::string_view popWord(std::string_view& text, std::string_view extraDelimiters = "");
  // popWord, reading further lines (comments cut) while `text` has no word left; empty at the
  // end of the file.
  std::string popWordNextLine(std::FILE* file, std::string& text,
                              const std::string& extraDelimiters = "") const;
  // Position of `word` at or after `from` where it stands alone (the neighbours are absent or
  // one of blank, tab, LF, CR, comma, braces or brackets); -1 when there is none.
  static int findWord(std::string_view text, std::string_view word, int from = 0);

  // --- Text --------------------------------------------------------------------------------
  static void trim(std::string& text);
  static std::string_view trim(std::string_view text);
  static void toLower(std::string& text);
  // Case-insensitive (ASCII) equality.
  static bool equalsNoCase(std::string_view a, std::string_view b);
  // Only characters of "-0123456789 \t" (isInteger) or "-0123456789. Ee\t" (isNumber).
  static bool isInteger(std::string_view text);
  static bool isNumber(std::string_view text);
  static int countChars(std::string_view text, std::string_view set);
  static void removeChars(std::string& text, std::string_view set);

  // --- Numbers -------------------------------------------------------------------------------
  static int toInt(std::string_view text);
  static float toFloat(std::string_view text);
  static double toDouble(std::string_view text);
  // Skips blanks, tabs, CR, LF and commas, then converts the number that follows and removes
  // it from `text`. False (text unchanged) when no number stands there, when it is out of
  // range, or (reals) when it is NaN or infinite. A leading "+" is accepted.
  static bool takeInt(std::string_view& text, int& value);
  static bool takeDouble(std::string_view& text, double& value);

  // --- Binary ------------------------------------------------------------------------------
  static bool readInts(std::FILE* file, std::int32_t* values, std::size_t count);
  static bool readDoubles(std::FILE* file, double* values, std::size_t count);
  static bool writeInts(std::FILE* file, const std::int32_t* values, std::size_t count);
  static bool writeDoubles(std::FILE* file, const double* values, std::size_t count);
  static void reverseBytes(std::int32_t* values, std::size_t count);
  static void reverseBytes(double* values, std::size_t count);

  // --- Files -------------------------------------------------------------------------------
  // Opens a regular file (a directory or device gives null) with the fopen mode.
  static nq_FilePtr openFile(const std::string& fileName, const char* mode);
  // Size in bytes of an open file, -1 when unknown; the position is kept.
  static long long fileSize(std::FILE* file);

 protected:
  // The reader's class name in its reports.
  virtual const char* className() const { return "nq_ParserBase"; }
  // Reports code (with its message from the table above) from this reader's "read"; false.
  bool reportError(int code) const;
  // Start of a read: null (reported) without a target or when the file cannot be opened (as
  // binary); otherwise the open file, with the target's caches dropped.
  nq_FilePtr beginRead(const std::string& fileName);
  // Hands the lists to the target's makeIFSet with the closed flag: every index is checked
  // first (DATA_ERROR, also for no polygon at all), a rejected build is BUILD_ERROR. An
  // indexed face set holds all-triangle or all-quad meshes only, so for one the polygons of a
  // mixed list (or with more than four corners) are split into triangle fans first.
  bool buildTarget(nq_MeshLists& lists, int closed);

 private:
  nq_ParserData* target_ = nullptr;
  std::vector<std::string> commentMarkers_;
};
