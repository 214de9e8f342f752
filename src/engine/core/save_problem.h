// Save problems: why the game's saved state could not be written (a folder that cannot be written,
// a full disk), as the preference store and the file layer report it, so that the game can tell
// the player once. Safe to call from any thread.
#pragma once

namespace atelier::saving {

enum class Problem { None, NotWritable, Full };

// The problem an errno stands for: ENOSPC and EDQUOT are a full disk; EROFS, EACCES and EPERM a
// place that cannot be written; anything else None (a fault of one file, not of the storage).
Problem fromErrno(int error);

// A failed write reports its problem; None is ignored.
void report(Problem problem);
Problem first();  // the first problem reported in this run, None while every write succeeded
const char* describe(Problem problem);

void reset();  // a new run (tests run several games in one process)

}  // namespace atelier::saving
