// Code conversion of 10 MB of Japanese text (Shift_JIS, EUC-JP and 7-bit JIS, each to UTF-8 and
// UTF-16) by the toolkit's converter and by glibc's iconv on the same bytes in the same run, and
// the layout and rendering of a 2,000-character Japanese page with and without the glyph cache.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <nq/image/StrConverter.h>
#include <nq/image/TextImage.h>

#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kTextBytes = 10u << 20;
const char* kFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

std::string iconvAll(const std::string& in, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  std::string out(in.size() * 3 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = &out[0];
  size_t dstLeft = out.size();
  iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return out;
}

// A line of kana, kanji, punctuation and ASCII, repeated to about 10 MB of Shift_JIS, then the
// same text in each encoding.
struct Corpus {
  std::string sjis, euc, jis;
  Corpus() {
    const std::string line =
        "日本語の文章を変換する速さを測ります。ひらがな、カタカナ、漢字と ASCII text 123 が"
        "混ざった行です。東京都新宿区西新宿二丁目８番１号「テスト」（試験）\n";
    std::string sjisLine = iconvAll(line, "UTF-8", "CP932");
    std::string utf8;
    while (utf8.size() / line.size() * sjisLine.size() < kTextBytes) utf8 += line;
    sjis = iconvAll(utf8, "UTF-8", "CP932");
    euc = iconvAll(utf8, "UTF-8", "EUC-JP");
    jis = iconvAll(utf8, "UTF-8", "ISO-2022-JP");
  }
};

const Corpus& corpus() {
  static const Corpus c;
  return c;
}

const std::string& source(int kind) {
  return kind == NQ_STR_SJIS ? corpus().sjis : kind == NQ_STR_EUC ? corpus().euc : corpus().jis;
}

const char* iconvName(int kind) {
  return kind == NQ_STR_SJIS ? "CP932" : kind == NQ_STR_EUC ? "EUC-JP" : "ISO-2022-JP";
}

int slot(int kind, bool utf8) {
  if (kind == NQ_STR_SJIS)
    return utf8 ? nq_StrConverter::SJIS_TO_UTF8 : nq_StrConverter::SJIS_TO_UTF16;
  if (kind == NQ_STR_EUC)
    return utf8 ? nq_StrConverter::EUC_TO_UTF8 : nq_StrConverter::EUC_TO_UTF16;
  return utf8 ? nq_StrConverter::JIS_TO_UTF8 : nq_StrConverter::JIS_TO_UTF16;
}

void BM_Nq(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const bool utf8 = state.range(1) != 0;
  const std::string& in = source(kind);
  nq_StrConverter converter;
  std::string out;
  out.reserve(in.size() * 2);
  for (auto _ : state) {
    out.clear();
    converter.convert(slot(kind, utf8), in.data(), in.size(), out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
  state.counters["out_bytes"] = static_cast<double>(out.size());
}

void BM_Iconv(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const bool utf8 = state.range(1) != 0;
  const std::string& in = source(kind);
  iconv_t cd = iconv_open(utf8 ? "UTF-8" : "UTF-16LE", iconvName(kind));
  std::string out(in.size() * 2 + 16, '\0');
  size_t written = 0;
  for (auto _ : state) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = &out[0];
    size_t dstLeft = out.size();
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    written = out.size() - dstLeft;
    benchmark::DoNotOptimize(out.data());
  }
  iconv_close(cd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
  state.counters["out_bytes"] = static_cast<double>(written);
}

void conversionArgs(benchmark::internal::Benchmark* b) {
  for (int kind : {NQ_STR_SJIS, NQ_STR_EUC, NQ_STR_JIS})
    for (int utf8 : {1, 0}) b->Args({kind, utf8});
  b->ArgNames({"code", "utf8"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Nq)->Apply(conversionArgs);
BENCHMARK(BM_Iconv)->Apply(conversionArgs);

// 40 lines of 50 characters of Japanese text.
nq_UniStr page() {
  const std::string line =
      "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所"
      "でニャー";
  std::string text;
  for (int i = 0; i < 40; ++i) text += line + "\n";
  nq_UniStr s;
  s.convert(text, NQ_STR_UTF8);
  return s;
}

void BM_TextPage(benchmark::State& state) {
  const bool cache = state.range(0) != 0;
  nq_TextImage image;
  image.setSendingMode(static_cast<int>(state.range(1)));
  if (!image.initFont(kFont)) {
    state.SkipWithError("IPA Gothic font missing");
    return;
  }
  image.setDPI(96);
  image.setPTSize(12);
  const nq_UniStr text = page();
  nq_TextImage::setCacheMode(cache);
  nq_TextImage::clearCache();
  for (auto _ : state) {
    benchmark::DoNotOptimize(image.loadUniStr(&text));
    image.finish();  // the sending modes paste the character images here
  }
  state.counters["chars"] = image.getAllCharNum();
  state.counters["width"] = image.getWidth();
  state.counters["height"] = image.getHeight();
  nq_TextImage::setCacheMode(false);
  nq_TextImage::clearCache();
}

// Without and with the glyph cache kept between strings; all at once and line by line.
BENCHMARK(BM_TextPage)
    ->ArgsProduct({{0, 1}, {NQ_SEND_ALL, NQ_SEND_LINE}})
    ->ArgNames({"cache", "mode"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
