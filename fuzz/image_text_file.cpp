// nq_UniStr::readFile: the same bytes read as a file in each of the five encodings (the file is
// fed to the decoders in chunks ending at line feeds).
#include <cstddef>
#include <cstdint>

#include <nq/image/UniStr.h>
#include "support/FuzzSupport.h"
#include "support/TextDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  const std::string& path = nq_fuzz::writeScratchFile(data, size);
  for (int code : {NQ_STR_UTF16, NQ_STR_UTF8, NQ_STR_JIS, NQ_STR_SJIS, NQ_STR_EUC}) {
    nq_UniStr text;
    if (text.readFile(path, code)) nq_fuzz::touchString(text);
  }
  return 0;
}
