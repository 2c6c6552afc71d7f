#pragma once

#include <cstdint>

// A key's or mouse button's state and how many times it went down or up so far. Two records
// of the same key taken at different times tell every press and release in between, however
// short, so readers compare change counts rather than sampling the state. Presses and
// releases alternate, so a count and a starting state give every state in between.
struct nq_PressRecord {
  bool down = false;
  uint32_t changes = 0;
};

// Records a state: a change of down counts once, the same state again not at all.
inline void nq_RecordState(nq_PressRecord& record, bool down) {
  if (record.down == down) return;
  record.down = down;
  ++record.changes;
}

// Moves a reader's view of a key one change towards the key's record: the view is what the
// reader was shown so far (a state and the changes it has seen). Each call shows at most one
// change not shown yet, so a reader that looks again and again sees every press and release,
// however short, once and in order. A record with fewer changes than the view comes from
// another source; the view then takes its state. Returns the state to show.
inline bool nq_ShowNextChange(nq_PressRecord& view, const nq_PressRecord& record) {
  if (record.changes < view.changes) {
    view = record;
  } else if (record.changes != view.changes) {
    view.down = !view.down;
    ++view.changes;
  }
  return view.down;
}
