#include <nq/framework/KeyStates.h>

#include <cstddef>

namespace {

// Per key: the state its frame started with and the changes shown up to that frame; and the
// key's record as the frame first looked at it, which fixes what the frame shows.
struct KeySnapshot {
  nq_PressRecord start;
  nq_PressRecord seen;
  bool looked = false;
};

std::array<KeySnapshot, NQUT_CHAR_KEY_COUNT> charSnapshot{};
std::array<KeySnapshot, NQUT_SPECIAL_KEY_COUNT> specialSnapshot{};
bool snapshotFresh = true;  // no snapshot taken since the start or the latest clear

bool inRange(int index, int count) { return index >= 0 && index < count; }

// The state a frame shows: one change further than its start when a change is waiting.
bool shownDown(nq_PressRecord start, const nq_PressRecord& now) {
  return nq_ShowNextChange(start, now);
}

// Changes that come after a frame's first look at a key belong to the next frame, so a look
// can never miss one.
nqut_KeyState edgeState(KeySnapshot& key, const nq_PressRecord& now) {
  if (!key.looked) {
    key.seen = now;
    key.looked = true;
  }
  const bool shown = shownDown(key.start, key.seen);
  return static_cast<nqut_KeyState>((key.start.down ? 1 : 0) + (shown ? 2 : 0));
}

// The frame that ends showed the state shownDown gives for its look (or for the record now,
// when it did not look); if that was a change, it is used up.
void advance(KeySnapshot& key, const nq_PressRecord& now) {
  const nq_PressRecord shown = key.looked ? key.seen : now;
  key.looked = false;
  if (snapshotFresh) {
    key.start = shown;
  } else {
    nq_ShowNextChange(key.start, shown);
  }
}

void advanceAll(nqut_KeySource& source) {
  for (int code = 0; code < NQUT_CHAR_KEY_COUNT; ++code)
    advance(charSnapshot[static_cast<std::size_t>(code)], source.keyRecord(code));
  for (int key = 0; key < NQUT_SPECIAL_KEY_COUNT; ++key)
    advance(specialSnapshot[static_cast<std::size_t>(key)], source.specialKeyRecord(key));
}

nq_PressRecord& entry(std::array<nq_PressRecord, 256>& records, int code) {
  return records[static_cast<std::size_t>(code)];
}

}  // namespace

nqut_KeySource::~nqut_KeySource() = default;

nq_PressRecord nqut_ScriptedKeySource::keyRecord(int code) {
  return inRange(code, 256) ? entry(keys_, code) : nq_PressRecord();
}

nq_PressRecord nqut_ScriptedKeySource::specialKeyRecord(int key) {
  return inRange(key, NQUT_SPECIAL_KEY_COUNT) ? specialKeys_[static_cast<std::size_t>(key)]
                                              : nq_PressRecord();
}

void nqut_ScriptedKeySource::setKeyDown(int code, bool down) {
  if (inRange(code, 256)) nq_RecordState(entry(keys_, code), down);
}

void nqut_ScriptedKeySource::setSpecialKeyDown(int key, bool down) {
  if (inRange(key, NQUT_SPECIAL_KEY_COUNT))
    nq_RecordState(specialKeys_[static_cast<std::size_t>(key)], down);
}

void nqut_ScriptedKeySource::tapKey(int code) {
  setKeyDown(code, true);
  setKeyDown(code, false);
}

void nqut_ScriptedKeySource::releaseAll() {
  for (nq_PressRecord& record : keys_) nq_RecordState(record, false);
  for (nq_PressRecord& record : specialKeys_) nq_RecordState(record, false);
}

void nqut_TakeKeySnapshot(nqut_KeySource& source) {
  // Changes counted up to now could have been shown by the frame that ends; what the read
  // of the keyboard adds belongs to the new frame.
  if (!snapshotFresh) advanceAll(source);
  source.readKeyboard();
  if (snapshotFresh) {
    advanceAll(source);
    snapshotFresh = false;
  }
}

void nqut_ClearKeySnapshot() {
  charSnapshot.fill(KeySnapshot());
  specialSnapshot.fill(KeySnapshot());
  snapshotFresh = true;
}

bool nqut_SnapshotKeyDown(int code) {
  return inRange(code, NQUT_CHAR_KEY_COUNT) &&
         charSnapshot[static_cast<std::size_t>(code)].start.down;
}

bool nqut_SnapshotSpecialKeyDown(int key) {
  return inRange(key, NQUT_SPECIAL_KEY_COUNT) &&
         specialSnapshot[static_cast<std::size_t>(key)].start.down;
}

nqut_KeyState nqut_GetKeyState(nqut_KeySource& source, char key) {
  const int code = static_cast<unsigned char>(key);
  if (!inRange(code, NQUT_CHAR_KEY_COUNT)) return NQUT_KEY_UP;
  return edgeState(charSnapshot[static_cast<std::size_t>(code)], source.keyRecord(code));
}

nqut_KeyState nqut_GetSpecialKeyState(nqut_KeySource& source, int key) {
  if (!inRange(key, NQUT_SPECIAL_KEY_COUNT)) return NQUT_KEY_UP;
  return edgeState(specialSnapshot[static_cast<std::size_t>(key)], source.specialKeyRecord(key));
}
