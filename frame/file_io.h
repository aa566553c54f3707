// Whole-file reads and safe writes of the game's int images (little-endian
// 32-bit ints), for the settings, records, replays and spawn tables.
#pragma once

#include <cstdint>

// Reads the game's own file (working directory, never the archives) into
// ints[0..count). The image is first set to fill so that a short or missing
// file leaves nothing stale; only whole ints are taken and a longer file is
// read to count ints. Returns the number of ints read, or -1 when the file
// cannot be opened (ints are then all fill).
int read_int_file(const char* path, int32_t* ints, int count, int32_t fill = 0);

// The same through the kit's file layer (data folders or their archives).
int read_data_int_file(const char* path, int32_t* ints, int count, int32_t fill = 0);

// Writes ints[0..count) to a temporary file beside the target and renames it
// into place, so a failed or interrupted save never leaves a truncated file
// and never destroys the one saved before. The parent folder is created when
// missing; a symbolic link is written through (the file it names is
// replaced, the link stays), and the new file keeps the old one's
// permissions. A target the user made read-only is not written. Returns 0,
// or -1 when anything fails (the old file is untouched).
int write_int_file(const char* path, const int32_t* ints, int count);

// Removes the file a save to path made: through a symbolic link, the file it
// names (the link stays). 0, or -1 when nothing could be removed.
int remove_written_file(const char* path);

// The steps of a save, for tests that stop one part-way as a kill would:
// the observer is called with the target after its temporary file is
// written (SAVE_STEP_TEMP_WRITTEN), after the rename (SAVE_STEP_RENAMED)
// and after a removal (SAVE_STEP_REMOVED). nullptr: none.
enum SaveStep { SAVE_STEP_TEMP_WRITTEN = 0, SAVE_STEP_RENAMED = 1, SAVE_STEP_REMOVED = 2 };
using SaveStepObserver = void (*)(const char* target, int step);
void set_save_step_observer(SaveStepObserver observer);

// True when the file exists and is read-only: no write permission bit at
// all, or none for this user.
bool int_file_is_read_only(const char* path);

// Little-endian conversion of the file images.
void ints_from_bytes(const unsigned char* bytes, int32_t* ints, int count);
void ints_to_bytes(const int32_t* ints, int count, unsigned char* bytes);
