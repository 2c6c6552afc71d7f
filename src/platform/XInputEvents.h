#pragma once

#include <nq/platform/PressRecord.h>

// Keys and mouse buttons as the X server delivers their presses and releases to this
// program's windows. An event filter in FLTK's event stream counts every press and release,
// so one that comes and goes within a single event pass is not lost the way a sampled state
// loses it. The server's auto-repeat sends no releases while a key is held (and the
// release-press pairs of servers that still do are taken for the repeat they are).
//
// Keys reach this program's windows only while one of them has the keyboard focus;
// nq_SyncXKeyboard brings the records in line with the server's whole keyboard (one round
// trip), so keys pressed or released while another program had the focus are seen too.

// Starts counting (idempotent). Needs no X connection yet: events are counted from the first
// one FLTK handles.
void nq_StartXInputEvents();

// The record of a key, named by its FLTK key code (an X keysym: lower-case characters,
// FL_Left, FL_F + 1, ...), from memory. Keys the keyboard does not have stay up.
nq_PressRecord nq_XKeyRecord(int fltkKey);
// The record of mouse button 1 (left), 2 (middle) or 3 (right); other numbers stay up.
nq_PressRecord nq_XButtonRecord(int button);

// Reads the server's keyboard state once and takes every key whose state differs from its
// record as changed. False when no X server can be reached.
bool nq_SyncXKeyboard();
