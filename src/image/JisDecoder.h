#pragma once

// ISO 2022 decoder of 7-bit JIS text with the designations, locking shifts and single shifts of
// ISO-2022-JP and its extensions: four registers G0..G3, each holding a character class, and the
// classes invoked into the left (GL, 0x20..0x7E) and right (GR, 0xA0..0xFF) halves.
#include <nq/image/CodeModules.h>

namespace nq_codes {

constexpr int kEsc = 0x1B;

inline bool isDoubleByte(int cls) { return cls >= CLS_JIS0208 && cls <= CLS_JIS0212; }

// ISO 8859 part named by the final byte of a 96-character designation; -2 for any other.
inline int isoPartClass(unsigned final) {
  static const unsigned char finals[] = {0x41, 0x42, 0x43, 0x44, 0x4C,
                                         0x47, 0x46, 0x48, 0x4D, 0x56};
  for (int i = 0; i < 10; ++i)
    if (finals[i] == final) return CLS_ISO8859 + i + 1;
  return CLS_INVALID;
}

class JisDecoder {
 public:
  template <class Out>
  void decode(const unsigned char* p, std::size_t n, Out& out) {
    for (std::size_t i = 0; i < n; ++i) {
      unsigned b = p[i];
      // Fast path: a character of the invoked left-half set, no shift or escape pending.
      if (escLength_ == 0 && !glShift_ && !grShift_ && b >= 0x21 && b <= 0x7E) {
        if (first_) {
          if (first_ <= 0x7E) {
            out.put(rec((first_ << 8) | b, gl_));
            first_ = 0;
            continue;
          }
        } else if (isDoubleByte(gl_)) {
          first_ = b;
          continue;
        } else if (gl_ != CLS_KANA) {
          out.put(rec(b, gl_));
          continue;
        }
      }
      byte(b, out);
    }
  }

  template <class Out>
  void finish(Out& out) {
    if (escLength_) out.put(rec(kEsc, CLS_INVALID));
    if (first_) out.put(rec(first_, CLS_INVALID));
    escLength_ = 0;
    first_ = 0;
    out.put(rec(0, CLS_END));
  }

 private:
  void endGLShift() {
    if (glShift_) gl_ = savedGl_;
    glShift_ = false;
  }
  void endGRShift() {
    if (grShift_) gr_ = savedGr_;
    grShift_ = false;
  }
  void singleShiftGL(int reg) {
    endGLShift();
    savedGl_ = gl_;
    gl_ = g_[reg];
    glShift_ = true;
  }
  void singleShiftGR(int reg) {
    endGLShift();
    endGRShift();
    savedGr_ = gr_;
    gr_ = g_[reg];
    grShift_ = true;
  }
  void designate(int reg, int cls) {
    g_[reg] = cls;
    if (reg == 0) gl_ = g_[0];
  }

  template <class Out>
  void byte(unsigned b, Out& out) {
    if (b == kEsc) {
      for (int i = 0; i < escLength_; ++i) out.put(rec(esc_[i], CLS_INVALID));
      endGLShift();
      endGRShift();
      esc_[0] = kEsc;
      escLength_ = 1;
      return;
    }
    if (escLength_) {
      escape(b, out);
      return;
    }
    if (first_) {
      if (b >= 0x20 && b <= 0x7E && first_ <= 0x7E) {
        out.put(rec((first_ << 8) | b, gl_));
      } else if (b >= 0xA0) {
        out.put(rec(((first_ << 8) & 0x7F00) | (b & 0x7F), gr_));
      } else {
        out.put(rec(first_, CLS_INVALID));
        first_ = 0;
        byte(b, out);
        return;
      }
      first_ = 0;
      endGLShift();
      endGRShift();
      return;
    }
    if (b == 0x0E || b == 0x0F) {
      glShift_ = false;
      gl_ = g_[b == 0x0E ? 1 : 0];
    } else if (b == 0x8E || b == 0x8F) {
      singleShiftGR(b == 0x8E ? 2 : 3);
    } else if (b >= 0x20 && b <= 0x7E) {
      endGRShift();
      if (isDoubleByte(gl_)) {
        first_ = b;
      } else {
        out.put(rec(gl_ == CLS_KANA ? b | 0x80 : b, gl_));
        endGLShift();
      }
    } else if (b >= 0xA0) {
      endGLShift();
      if (isDoubleByte(gr_)) {
        first_ = b;
      } else {
        out.put(rec(gr_ == CLS_KANA ? b : b & 0x7F, gr_));
        endGRShift();
      }
    } else {
      endGLShift();
      endGRShift();
      out.put(rec(b, gl_));
    }
  }

  // Collects the bytes after ESC and acts once the sequence is complete.
  template <class Out>
  void escape(unsigned b, Out& out) {
    esc_[escLength_++] = b;
    unsigned b1 = esc_[1];
    if (escLength_ == 2) {
      switch (b1) {
        case 0x24:
        case 0x28:
        case 0x29:
        case 0x2A:
        case 0x2B:
        case 0x2D:
        case 0x2E:
        case 0x2F:
          return;  // a designation: wait for more
        case 0x6E:
        case 0x6F:
          glShift_ = false;
          gl_ = g_[b1 == 0x6E ? 2 : 3];
          break;
        case 0x7E:
        case 0x7D:
        case 0x7C:
          grShift_ = false;
          gr_ = g_[0x7F - b1];
          break;
        case 0x4E:
        case 0x4F:
          singleShiftGL(b1 == 0x4E ? 2 : 3);
          break;
        default:
          escLength_ = 0;
          out.put(rec(kEsc, CLS_INVALID));
          byte(b, out);
          return;
      }
      escLength_ = 0;
      return;
    }
    unsigned b2 = esc_[2];
    if (b1 >= 0x28 && b1 <= 0x2B) {  // 94-character single-byte set into G0..G3
      int cls = b2 == 0x42 ? CLS_ASCII : b2 == 0x4A ? CLS_ROMAN : b2 == 0x49 ? CLS_KANA : 0;
      if (cls)
        designate(static_cast<int>(b1 - 0x28), cls);
      else
        out.put(rec((kEsc << 16) | (b1 << 8) | b2, CLS_INVALID));
    } else if (b1 >= 0x2D && b1 <= 0x2F) {  // 96-character set into G1..G3
      g_[b1 - 0x2C] = isoPartClass(b2);
    } else if (b2 == 0x40 || b2 == 0x42) {  // ESC $ @, ESC $ B
      designate(0, CLS_JIS0208);
    } else if (b2 >= 0x28 && b2 <= 0x2B) {  // ESC $ i F: multi-byte set into G0..G3
      if (escLength_ < 4) return;
      unsigned f = esc_[3];
      designate(static_cast<int>(b2 - 0x28), f == 0x40 || f == 0x42 ? CLS_JIS0208
                                             : f == 0x44            ? CLS_JIS0212
                                                                    : CLS_INVALID);
    } else {
      g_[0] = isoPartClass(b2);
    }
    escLength_ = 0;
  }

  int g_[4] = {CLS_ASCII, CLS_JIS0208, CLS_ISO8859 + 1, CLS_JIS0212};
  int gl_ = CLS_ASCII, gr_ = CLS_ISO8859 + 1;
  int savedGl_ = 0, savedGr_ = 0;
  bool glShift_ = false, grShift_ = false;
  unsigned first_ = 0;
  unsigned esc_[4] = {};
  int escLength_ = 0;
};

}  // namespace nq_codes
