#include <nq/platform/DisplayModes.h>

#include <X11/extensions/Xrandr.h>

#include <nq/platform/XDisplay.h>

int nq_EffectiveRefresh(int refresh) { return refresh == 0 ? 60 : refresh; }

bool nq_ChooseDisplayMode(const std::vector<nq_DisplayMode>& modes, int depth, int refresh,
                          int width, int height, nq_DisplayMode* chosen) {
  const nq_DisplayMode* best = nullptr;
  for (const nq_DisplayMode& mode : modes) {
    if (mode.depth != depth || nq_EffectiveRefresh(mode.refresh) != refresh ||
        mode.width < width || mode.height < height) {
      continue;
    }
    const long long area = static_cast<long long>(mode.width) * mode.height;
    const long long bestArea = best ? static_cast<long long>(best->width) * best->height : 0;
    if (!best || area < bestArea || (area == bestArea && mode.width < best->width)) best = &mode;
  }
  if (!best) return false;
  if (chosen) *chosen = *best;
  return true;
}

nq_DisplayModes::~nq_DisplayModes() = default;

bool nq_DisplayModes::enterAtLeast(int width, int height, int* screenWidth, int* screenHeight) {
  nq_DisplayMode now;
  nq_DisplayMode target;
  bool ok = current(&now);
  if (ok && now.width == width && now.height == height) {
    target = now;
  } else {
    // The mode in use may be the one chosen (a server with a single mode): nothing to switch.
    ok = ok && nq_ChooseDisplayMode(list(), now.depth, 60, width, height, &target) &&
         (target == now || change(target));
  }
  if (screenWidth) *screenWidth = ok ? target.width : 0;
  if (screenHeight) *screenHeight = ok ? target.height : 0;
  return ok;
}

namespace {

// The screen configuration of the default screen, freed when it goes.
class ScreenConfig {
 public:
  // Without a display or the extension config_ stays null. Callers must test get() before using
  // depth() or apply(), which rely on a valid display and configuration.
  ScreenConfig() : display_(nq_XDisplay()) {
    int eventBase = 0;
    int errorBase = 0;
    if (display_ && XRRQueryExtension(display_, &eventBase, &errorBase)) {
      config_ = XRRGetScreenInfo(display_, DefaultRootWindow(display_));
    }
  }
  ~ScreenConfig() {
    if (config_) XRRFreeScreenConfigInfo(config_);
  }
  ScreenConfig(const ScreenConfig&) = delete;
  ScreenConfig& operator=(const ScreenConfig&) = delete;

  Display* display() const { return display_; }
  XRRScreenConfiguration* get() const { return config_; }
  int depth() const { return DefaultDepth(display_, DefaultScreen(display_)); }

  // Sets size index, rotation and rate; true when the server accepted it.
  bool apply(int size, Rotation rotation, short rate) {
    nq_XErrorTrap trap(display_);
    const Status status = XRRSetScreenConfigAndRate(display_, config_, DefaultRootWindow(display_),
                                                    size, rotation, rate, CurrentTime);
    // A success status alone is not enough; the error trap set up before the request must report
    // no failure either.
    return status == RRSetConfigSuccess && !trap.failed();
  }

 private:
  Display* display_;
  XRRScreenConfiguration* config_ = nullptr;
};

}  // namespace

nq_XrandrDisplayModes::~nq_XrandrDisplayModes() { restore(); }

bool nq_XrandrDisplayModes::current(nq_DisplayMode* mode) {
  ScreenConfig config;
  if (!config.get()) return false;
  Rotation rotation = 0;
  const int index = XRRConfigCurrentConfiguration(config.get(), &rotation);
  int sizeCount = 0;
  XRRScreenSize* sizes = XRRConfigSizes(config.get(), &sizeCount);
  if (index < 0 || index >= sizeCount) return false;
  if (mode) {
    *mode = nq_DisplayMode{sizes[index].width, sizes[index].height, config.depth(),
                           XRRConfigCurrentRate(config.get())};
  }
  return true;
}

std::vector<nq_DisplayMode> nq_XrandrDisplayModes::list() {
  std::vector<nq_DisplayMode> modes;
  ScreenConfig config;
  if (!config.get()) return modes;
  int sizeCount = 0;
  XRRScreenSize* sizes = XRRConfigSizes(config.get(), &sizeCount);
  for (int i = 0; i < sizeCount; ++i) {
    int rateCount = 0;
    short* rates = XRRConfigRates(config.get(), i, &rateCount);
    const nq_DisplayMode base{sizes[i].width, sizes[i].height, config.depth(), 0};
    // A size without reported rates is still listed, with refresh 0, and change accepts that 0 for
    // it. A size with rates 60 and 75 gives two modes.
    if (rateCount == 0) modes.push_back(base);
    for (int r = 0; r < rateCount; ++r) {
      modes.push_back(base);
      modes.back().refresh = rates[r];
    }
  }
  return modes;
}

bool nq_XrandrDisplayModes::change(const nq_DisplayMode& mode) {
  ScreenConfig config;
  if (!config.get() || mode.depth != config.depth()) return false;  // RandR keeps the depth
  int sizeCount = 0;
  XRRScreenSize* sizes = XRRConfigSizes(config.get(), &sizeCount);
  for (int i = 0; i < sizeCount; ++i) {
    if (sizes[i].width != mode.width || sizes[i].height != mode.height) continue;
    int rateCount = 0;
    short* rates = XRRConfigRates(config.get(), i, &rateCount);
    bool offered = rateCount == 0 && mode.refresh == 0;
    for (int r = 0; r < rateCount; ++r) offered = offered || rates[r] == mode.refresh;
    if (!offered) continue;
    Rotation rotation = 0;
    const int currentSize = XRRConfigCurrentConfiguration(config.get(), &rotation);
    const short currentRate = XRRConfigCurrentRate(config.get());
    if (!saved_) {
      if (currentSize < 0 || currentSize >= sizeCount) return false;
      const nq_ScreenConfig original{sizes[currentSize].width, sizes[currentSize].height,
                                     static_cast<unsigned short>(rotation), currentRate};
      if (!guard_.start(DisplayString(config.display()), original)) return false;
    }
    if (!config.apply(i, rotation, static_cast<short>(mode.refresh))) {
      if (!saved_) guard_.dismiss();
      return false;
    }
    if (!saved_) {
      saved_ = true;
      savedSize_ = currentSize;
      savedRotation_ = rotation;
      savedRate_ = currentRate;
    }
    return true;
  }
  return false;
}

bool nq_XrandrDisplayModes::restore() {
  if (!saved_) return true;
  ScreenConfig config;
  if (!config.get() || !config.apply(savedSize_, savedRotation_, savedRate_)) return false;
  saved_ = false;
  guard_.dismiss();
  return true;
}
