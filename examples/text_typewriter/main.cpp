// Japanese and Latin text drawn into text images and shown as sprites: the lines appear one
// after another, typewriter-style, through the line sending mode. Fonts: IPA Gothic
// (Debian package fonts-ipafont-gothic) and DejaVu Sans (fonts-dejavu-core).
#include <nq/framework/Application.h>
#include <nq/framework/SnapshotRun.h>
#include <nq/framework/SpriteModel.h>
#include <nq/image/TextImage.h>

#include <cstdio>
#include <fstream>

namespace {

const char* kJapaneseFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const int kFramesPerLine = 5;

bool fileExists(const char* path) { return std::ifstream(path).good(); }

// A text image in the line sending mode, its lines still to be sent, shown by a sprite whose
// centre sits (x, y) pixels from the window centre (+y up).
bool setUp(nq_TextImage& text, nqut_SpriteModel& sprite, const char* font, const char* utf8,
           double x, double y) {
  if (!text.initFont(font)) {
    std::fprintf(stderr, "text_typewriter: cannot open the font %s\n", font);
    return false;
  }
  text.setDPI(96);
  text.setPTSize(20);
  text.setLineSkip(6);
  text.setOffset(8, 8, 12, 12);
  text.setForeColor(1.0, 0.9, 0.3, 1.0);
  text.setBackColor(0.1, 0.1, 0.25, 1.0);
  text.setShadowMode(true);
  text.setShadowOffset(2, 2);
  text.setShadowColor(0.0, 0.0, 0.0, 1.0);
  text.setSendingMode(NQ_SEND_LINE);
  nq_UniStr str;
  str.convert(utf8, NQ_STR_UTF8);
  if (!text.loadUniStr(&str)) return false;
  sprite.getTexture()->setImage(&text);
  sprite.setSpriteSize(text.getWidth(), text.getHeight());
  sprite.glMove(x, y, 0.0);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  nqut_SnapshotRun snapshot(argc, argv);  // `text_typewriter --snapshot FILE.png` saves a picture
  for (const char* font : {kJapaneseFont, kLatinFont}) {
    if (!fileExists(font)) {
      std::fprintf(stderr,
                   "text_typewriter: font file %s is missing (install fonts-ipafont-gothic "
                   "and fonts-dejavu-core)\n",
                   font);
      return 2;
    }
  }
  nqut_Application app;
  app.setWindowSize(640, 480);
  app.setBGColor(0.05, 0.05, 0.1);

  nq_TextImage japanese, latin;
  nqut_SpriteModel japaneseSprite, latinSprite;
  if (!setUp(japanese, japaneseSprite, kJapaneseFont,
             "■ 日本語のテキスト\nひらがな・カタカナ・漢字\n一行ずつ表示します", 0.0, 100.0) ||
      !setUp(latin, latinSprite, kLatinFont,
             "I Latin text in DejaVu Sans\nline by line, like a typewriter", 0.0, -110.0)) {
    return 2;
  }
  app.addSprite(&japaneseSprite);
  app.addSprite(&latinSprite);
  app.open();

  int frame = 0;
  while (app.update() && snapshot.keepRunning(app)) {
    // A new line of each text every few frames; when both are complete, start again.
    if (++frame % kFramesPerLine != 0) continue;
    bool more = japanese.send();
    more = latin.send() || more;
    if (!more && frame % (kFramesPerLine * 12) == 0) {
      japanese.clear();
      latin.clear();
    }
  }
  app.removeModel(&japaneseSprite);
  app.removeModel(&latinSprite);
  return snapshot.exitCode();
}
