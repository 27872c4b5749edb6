#pragma once

// Temporary files (TemporaryFile) that writers killed before they finished
// left in a folder, each under its hidden name and whole: the next writer in
// the folder removes them. A temporary holds its lock while its writer
// lives; one whose lock can be taken is a leftover.

// Removes the leftover temporaries of this user in the open folder. A live
// writer's file, another user's file and everything else stay.
void RemoveLeftoverTemporaries(int folder);

// The same, for each folder (by device and inode) once per process: the
// first write of a process into a folder clears it, and a run of many files
// into one folder pays for that once.
void RemoveLeftoverTemporariesOnce(int folder);
