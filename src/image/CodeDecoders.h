#pragma once

// Decoders of Shift_JIS, EUC-JP, UTF-8 and UTF-16: bytes in, character records out through
// out.put(record). Each keeps its state between calls; finish() flushes what it holds as invalid
// records and then puts the end record. Templates over the output, so that a pipeline's modules
// and encoder are compiled into the decoding loop.
#include <nq/image/CodeModules.h>

#include <cstddef>

namespace nq_codes {

class SjisDecoder {
 public:
  template <class Out>
  void decode(const unsigned char* p, std::size_t n, Out& out) {
    for (std::size_t i = 0; i < n; ++i) {
      unsigned b = p[i];
      if (lead_) {
        out.put(rec((lead_ << 8) | b, CLS_RAW));
        lead_ = 0;
      } else if (b >= 0xA1 && b <= 0xDF) {
        out.put(rec(b, CLS_KANA));
      } else if (b >= 0x80 && b < 0xFD) {
        lead_ = b;
      } else {
        out.put(rec(b, CLS_ASCII));
      }
    }
  }
  template <class Out>
  void finish(Out& out) {
    if (lead_) out.put(rec(lead_, CLS_INVALID));
    lead_ = 0;
    out.put(rec(0, CLS_END));
  }

 private:
  unsigned lead_ = 0;
};

class EucDecoder {
 public:
  template <class Out>
  void decode(const unsigned char* p, std::size_t n, Out& out) {
    for (std::size_t i = 0; i < n; ++i) {
      unsigned b = p[i];
      if (held_ == 0) {
        if (b < 0x80)
          out.put(rec(b, CLS_ASCII));
        else
          bytes_[held_++] = b;
        continue;
      }
      bytes_[held_++] = b;
      if (bytes_[0] == 0x8E) {
        out.put(b >= 0xA1 && b <= 0xDF ? rec(b, CLS_KANA) : rec(b, CLS_INVALID));
      } else if (bytes_[0] == 0x8F) {
        if (held_ < 3) continue;
        out.put(rec((bytes_[1] << 8) | bytes_[2], CLS_JIS0212));
      } else {
        out.put(rec((bytes_[0] << 8) | b, CLS_RAW));
      }
      held_ = 0;
    }
  }
  template <class Out>
  void finish(Out& out) {
    if (held_) out.put(rec(bytes_[0], CLS_INVALID));
    held_ = 0;
    out.put(rec(0, CLS_END));
  }

 private:
  unsigned bytes_[3] = {};
  int held_ = 0;
};

class Utf8Decoder {
 public:
  template <class Out>
  void decode(const unsigned char* p, std::size_t n, Out& out) {
    for (std::size_t i = 0; i < n; ++i) {
      unsigned b = p[i];
      if (remaining_) {
        if (b >= 0x80 && b <= 0xBF) {
          value_ = (value_ << 6) | (b & 0x3F);
          if (--remaining_ == 0) out.put(rec(value_, CLS_RAW));
          continue;
        }
        out.put(rec(value_, CLS_INVALID));
        remaining_ = 0;
      }
      if (b < 0x80) {
        out.put(rec(b, CLS_ASCII));
      } else if (b >= 0xC0 && b <= 0xFD) {
        remaining_ = b < 0xE0 ? 1 : b < 0xF0 ? 2 : b < 0xF8 ? 3 : b < 0xFC ? 4 : 5;
        value_ = b & (0x3F >> remaining_);
      }  // stray continuation bytes, 0xFE and 0xFF are skipped
    }
  }
  template <class Out>
  void finish(Out& out) {
    if (remaining_) out.put(rec(value_, CLS_INVALID));
    remaining_ = 0;
    out.put(rec(0, CLS_END));
  }

 private:
  unsigned value_ = 0;
  int remaining_ = 0;
};

class Utf16Decoder {
 public:
  template <class Out>
  void decode(const unsigned char* p, std::size_t n, Out& out) {
    for (std::size_t i = 0; i < n; ++i) {
      if (!haveByte_) {
        byte_ = p[i];
        haveByte_ = true;
        continue;
      }
      haveByte_ = false;
      unsigned unit = lowFirst_ ? (p[i] << 8) | byte_ : (byte_ << 8) | p[i];
      if (!started_) {
        started_ = true;
        if (unit == 0xFFFE) lowFirst_ = true;
        if (unit == 0xFFFE || unit == 0xFEFF) continue;
      }
      unit_(unit, out);
    }
  }
  template <class Out>
  void finish(Out& out) {
    if (high_) out.put(rec(high_, CLS_INVALID));
    if (haveByte_) out.put(rec(byte_, CLS_INVALID));
    high_ = 0;
    haveByte_ = false;
    out.put(rec(0, CLS_END));
  }

 private:
  template <class Out>
  void unit_(unsigned unit, Out& out) {
    if (high_) {
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        out.put(rec(0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00), CLS_RAW));
        high_ = 0;
        return;
      }
      out.put(rec(high_, CLS_INVALID));
      high_ = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF)
      high_ = unit;
    else if (unit >= 0xDC00 && unit <= 0xDFFF)
      out.put(rec(unit, CLS_INVALID));
    else
      out.put(rec(unit, CLS_RAW));
  }

  unsigned byte_ = 0, high_ = 0;
  bool haveByte_ = false, lowFirst_ = false, started_ = false;
};

}  // namespace nq_codes
