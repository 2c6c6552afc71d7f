#include <nq/framework/KeyStates.h>

#include <cstddef>

namespace {

std::array<unsigned char, NQUT_CHAR_KEY_COUNT> charSnapshot{};
std::array<unsigned char, NQUT_SPECIAL_KEY_COUNT> specialSnapshot{};

bool inRange(int index, int count) { return index >= 0 && index < count; }

nqut_KeyState edgeState(bool before, bool now) {
  return static_cast<nqut_KeyState>((before ? 1 : 0) + (now ? 2 : 0));
}

}  // namespace

nqut_KeySource::~nqut_KeySource() = default;

nqut_ScriptedKeySource::nqut_ScriptedKeySource() { releaseAll(); }

bool nqut_ScriptedKeySource::keyDown(int code) {
  ++queryCount_;
  return inRange(code, static_cast<int>(keys_.size())) && keys_[static_cast<std::size_t>(code)];
}

bool nqut_ScriptedKeySource::specialKeyDown(int key) {
  ++queryCount_;
  return inRange(key, NQUT_SPECIAL_KEY_COUNT) && specialKeys_[static_cast<std::size_t>(key)];
}

void nqut_ScriptedKeySource::setKeyDown(int code, bool down) {
  if (inRange(code, static_cast<int>(keys_.size()))) keys_[static_cast<std::size_t>(code)] = down;
}

void nqut_ScriptedKeySource::setSpecialKeyDown(int key, bool down) {
  if (inRange(key, NQUT_SPECIAL_KEY_COUNT)) specialKeys_[static_cast<std::size_t>(key)] = down;
}

void nqut_ScriptedKeySource::releaseAll() {
  keys_.fill(false);
  specialKeys_.fill(false);
}

void nqut_TakeKeySnapshot(nqut_KeySource& source) {
  for (int code = 0; code < NQUT_CHAR_KEY_COUNT; ++code)
    charSnapshot[static_cast<std::size_t>(code)] = source.keyDown(code) ? 1 : 0;
  for (int key = 0; key < NQUT_SPECIAL_KEY_COUNT; ++key)
    specialSnapshot[static_cast<std::size_t>(key)] = source.specialKeyDown(key) ? 1 : 0;
}

void nqut_ClearKeySnapshot() {
  charSnapshot.fill(0);
  specialSnapshot.fill(0);
}

bool nqut_SnapshotKeyDown(int code) {
  return inRange(code, NQUT_CHAR_KEY_COUNT) && charSnapshot[static_cast<std::size_t>(code)] != 0;
}

bool nqut_SnapshotSpecialKeyDown(int key) {
  return inRange(key, NQUT_SPECIAL_KEY_COUNT) &&
         specialSnapshot[static_cast<std::size_t>(key)] != 0;
}

nqut_KeyState nqut_GetKeyState(nqut_KeySource& source, char key) {
  const int code = static_cast<unsigned char>(key);
  if (!inRange(code, NQUT_CHAR_KEY_COUNT)) return NQUT_KEY_UP;
  return edgeState(nqut_SnapshotKeyDown(code), source.keyDown(code));
}

nqut_KeyState nqut_GetSpecialKeyState(nqut_KeySource& source, int key) {
  if (!inRange(key, NQUT_SPECIAL_KEY_COUNT)) return NQUT_KEY_UP;
  return edgeState(nqut_SnapshotSpecialKeyDown(key), source.specialKeyDown(key));
}
